/*
 * Gives every account request the same shape: credentials or tokens first, if there are any, then
 * the Callback and the Sender. Creation, login and both import families pair a general function
 * with variants for one way of signing in.
 */
#pragma once
// The server API's builders for accounts: creation, login, linking, import, reset and deletion.
#include <string>

#include "server/ServerAPI.h"

namespace ServerAPI {

void SendPasswordReset(const std::string& requestedPlayerEmail, Callback callback, Sender sender);
// Four OptText parameters stand side by side, so the compiler does not notice swapped arguments;
// keep the order email, password, language, Facebook token.
void CreateAccount(const OptText& email, const OptText& password, const OptText& language,
                   const OptText& facebookToken, Callback callback, Sender sender);
void CreateAccountEmail(const std::string& email, const std::string& password,
                        const std::string& language, Callback callback, Sender sender);
void CreateAccountFacebook(const OptText& facebookToken, Callback callback, Sender sender);
void CreateAccountApple(const std::string& appleToken, Callback callback, Sender sender);
void CreateAccountGoogle(const std::string& googleGamesToken, Callback callback, Sender sender);
void ResetAccount(Callback callback, Sender sender);
// The password comes before the Facebook token, and both have the same type.
void Login(const OptText& password, const OptText& facebookToken, Callback callback, Sender sender);
void LoginPassword(const std::string& password, Callback callback, Sender sender);
void LoginFacebook(const OptText& facebookToken, Callback callback, Sender sender);
void LinkFacebook(const std::string& facebookToken, Callback callback, Sender sender);
void ChangePassword(const std::string& password, Callback callback, Sender sender);
// Has the same parameter list as ImportAccount below, as do the variants of the two families. A
// call to the wrong family compiles, so the name is the only thing that tells them apart.
void ImportAccountStats(const OptText& email, const OptText& password, const OptText& facebookToken,
                        Callback callback, Sender sender);
void ImportAccountStatsEmail(const std::string& email, const std::string& password,
                             Callback callback, Sender sender);
void ImportAccountStatsFacebook(const OptText& facebookToken, Callback callback, Sender sender);
void ImportAccountStatsApple(const std::string& appleToken, Callback callback, Sender sender);
void ImportAccountStatsGoogle(const std::string& googleGamesToken, Callback callback,
                              Sender sender);
void ImportAccount(const OptText& email, const OptText& password, const OptText& facebookToken,
                   Callback callback, Sender sender);
void ImportAccountEmail(const std::string& email, const std::string& password, Callback callback,
                        Sender sender);
void ImportAccountFacebook(const OptText& facebookToken, Callback callback, Sender sender);
// The Apple and Google variants both take one plain string, so a token passed to the wrong one is
// not caught by its type.
void ImportAccountApple(const std::string& appleToken, Callback callback, Sender sender);
void ImportAccountGoogle(const std::string& googleGamesToken, Callback callback, Sender sender);
void UnlinkAccountGoogle(Callback callback, Sender sender);
// Request and cancellation are separate calls with identical signatures; neither takes a flag for
// the direction.
void AccountDeletionRequest(Callback callback, Sender sender);
void AccountDeletionCancelRequest(Callback callback, Sender sender);

}  // namespace ServerAPI
