#pragma once
// The server API's builders for minigames and their leaderboards.
#include "server/ServerAPI.h"

namespace ServerAPI {

void MinigamesGet(Callback callback, Sender sender);
void MinigameClanPrestigeLeaderboard(Callback callback, Sender sender);
void MinigameClanPrestigeContributionLeaderboard(Callback callback, Sender sender);
void MinigamePrestigeRaceLeaderboard(Callback callback, Sender sender);

}  // namespace ServerAPI
