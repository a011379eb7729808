/*
 * Scores, leaderboard, rewards and retirement are separate requests, and just the score takes a
 * stage.
 */
#pragma once
// The server API's builders for tournaments.
#include "server/ServerAPI.h"

namespace ServerAPI {

void TournamentSaveScore(int currentStage, Callback callback, Sender sender);
void TournamentLeaderboard(Callback callback, Sender sender);
void TournamentGetNext(Callback callback, Sender sender);
void TournamentClaimRewards(Callback callback, Sender sender);
// The forced flag comes last here, after the sender, not between callback and sender.
void TournamentGetPrizeID(Callback callback, Sender sender, bool forced);
void TournamentRetire(Callback callback, Sender sender);

}  // namespace ServerAPI
