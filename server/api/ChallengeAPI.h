/*
 * Declares the requests for taking part in a challenge tournament, reading its standings and
 * buying from its two shops.
 */
#pragma once
// The server API's builders for challenge tournaments and their shops.
#include <string>

#include "server/ServerAPI.h"

namespace ServerAPI {

// The one function here without a Sender parameter.
void RegisterChallenge(Callback callback);
void ChallengeLeaderboard(Callback callback, bool forced, Sender sender);
void ChallengeTournamentSubmitScore(int currentStage, Callback callback, Sender sender);
void GetChallengeTournament(Callback callback, Sender sender);
void ChallengeTournamentShop(Callback callback, Sender sender);
void ChallengeTournamentShopRefresh(Callback callback, Sender sender);
// The forced flag comes last here but before the Sender in ChallengeLeaderboard.
void ChallengeTournamentPointsShop(Callback callback, Sender sender, bool forced);
void ChallengeTournamentCollectReward(Callback callback, Sender sender);
// The section comes before the product, and both are strings, so a swap compiles. The points
// shop's purchase takes the same list.
void ChallengeTournamentShopPurchase(const std::string& sectionId, const std::string& productId,
                                     Callback callback, Sender sender);
void ChallengeTournamentPointsShopPurchase(const std::string& sectionId,
                                           const std::string& productId, Callback callback,
                                           Sender sender);
void ChallengeTournamentCurrencyLeaderboard(Callback callback, Sender sender);

}  // namespace ServerAPI
