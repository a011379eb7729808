/*
 * Reads raid bonuses out of JSON dictionaries and merges lists of them without repeating a pair of
 * type and amount.
 */
#include "raid/RaidBonusInfo.h"

#include <algorithm>

#include "foundation/ZVTool.h"
#include "platform/net/Json.h"

void RaidBonusInfo::UpdateBonus(const platform::Json& dict) {
  bonusType = ZVTool::GetValueOrDefault<BonusType>("BonusType", dict, BonusType::None);
  bonusAmount = ZVTool::GetValueOrDefault<double>("BonusAmount", dict, 0.0);
}

RaidBonusInfo RaidBonusInfo::FromDict(const platform::Json& dict) {
  RaidBonusInfo info;
  info.UpdateBonus(dict);
  return info;
}

std::vector<RaidBonusInfo> RaidBonusInfo::ListFromJson(const platform::Json* list) {
  std::vector<RaidBonusInfo> out;
  if (list == nullptr || !list->is_array()) return out;
  for (const platform::Json& element : *list) {
    if (element.is_object()) out.push_back(FromDict(element));
  }
  return out;
}

void AppendDistinctBonuses(std::vector<RaidBonusInfo>& to,
                           const std::vector<RaidBonusInfo>& from) {
  for (const RaidBonusInfo& bonus : from) {
    // Entries already in `to` count as met. Equality needs both fields to match, so one type with
    // amounts 0.1 and 0.2 gives two entries, while a second 0.1 is dropped.
    if (bonus.bonusType == BonusType::None) continue;
    if (std::find(to.begin(), to.end(), bonus) == to.end()) to.push_back(bonus);
  }
}
