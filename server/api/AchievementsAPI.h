#pragma once
// The server API's builders for daily achievements and milestones.
#include <string>

#include "server/ServerAPI.h"

namespace ServerAPI {

void DailyAchievementsGetProgress(Callback callback, Sender sender);
void CollectDailyAchievement(const std::string& achievementType, Callback callback, Sender sender);
void GetCurrentMilestone(Callback callback, Sender sender);
void CollectMilestone(Callback callback, int playerEndgameSeason, Sender sender);

}  // namespace ServerAPI
