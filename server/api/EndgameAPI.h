#pragma once
// The server API's builders for the endgame season's scores.
#include "server/ServerAPI.h"

namespace ServerAPI {

void EndgameSaveScore(int currentStage, Callback callback, Sender sender);
void EndgameLeaderboard(Callback callback, bool forced, Sender sender);
void EndgamePreviousLeaderboard(Callback callback, bool forced, Sender sender);

}  // namespace ServerAPI
