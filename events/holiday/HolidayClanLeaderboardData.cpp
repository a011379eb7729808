/*
 * Fills one member's entry from a JSON dictionary and writes it back under the same three keys, so
 * what GetDict returns can be read in again. A missing name or code becomes an empty string and a
 * missing amount becomes 0.
 */
#include "events/holiday/HolidayClanLeaderboardData.h"

#include "foundation/ZVTool.h"
#include "platform/net/Json.h"

HolidayClanLeaderboardData::HolidayClanLeaderboardData(const platform::Json& dict) {
  Init(ZVTool::GetValueOrDefault<std::string>("name", dict, std::string()),
       ZVTool::GetValueOrDefault<std::string>("player_code", dict, std::string()),
       ZVTool::GetValueOrDefault<int>("current_contribution_amount", dict, 0));
}

void HolidayClanLeaderboardData::Init(std::string name, std::string playerCode,
                                      int currentContributionAmount) {
  Name = std::move(name);
  PlayerCode = std::move(playerCode);
  CurrentContributionAmount = currentContributionAmount;
}

platform::Json HolidayClanLeaderboardData::GetDict() const {
  return {{"name", Name},
          {"player_code", PlayerCode},
          {"current_contribution_amount", CurrentContributionAmount}};
}
