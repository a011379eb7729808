#pragma once
// Google Play Games: the silent sign-in with a one-time server auth code, and the start-up
// lookup that asks the game server whether the signed-in games account already belongs to a
// game account: when it does, the player is offered that account's progress (once per process);
// when it does not, this account is linked to it; an account already linked asks nothing.
#include <functional>
#include <string>

class ServerResponse;

class GooglePlayGamesHelper {
 public:
  using SignInCallback = std::function<void(bool signedIn, const std::string& serverAuthCode)>;

  // A reply to the lookup has arrived in this process. Never cleared, not even by a restart of
  // the game, so the import is offered at most once per process.
  static inline bool didInitialSignIn = false;

  // The start-up sign-in and lookup, run when the load chain has finished.
  static void Login();
  static void SignIn(SignInCallback onComplete);
  // Signs in silently and delivers (true, code), or (false, "") when that fails or the code is
  // empty.
  static void LoginGooglePlayGames(SignInCallback onComplete);
  // A fresh server auth code for the signed-in player; empty when none can be had.
  static void GetGoogleGamesAccessToken(std::function<void(const std::string& code)> callback);
  static std::string GetDisplayName();

 private:
  static void LookupCallBack(const ServerResponse& response);
};
