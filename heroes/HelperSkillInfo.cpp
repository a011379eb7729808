/*
 * Works out a hero skill's bonus size, price and icon name from its own fields, asking the bonus
 * model how bonuses stack and the roster for the owner's purchase cost.
 */
#include "heroes/HelperSkillInfo.h"

#include <cmath>

#include "heroes/HelperModel.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"

// At ascension 2 an additive base of 0.1 gives 0.3, while a multiplying base of 1.5 gives 1.5^3 =
// 3.375. Without a bonus model the multiplying form is used.
double HelperSkillInfo::GetSkillMagnitude(int ascension) const {
  BonusModel* bonuses = BonusModel::instance();
  bool additive = bonuses && bonuses->IsBonusAdditive(bonusType);
  if (additive) return baseMagnitude * (ascension + 1);
  return std::pow(baseMagnitude, ascension + 1);
}

ZVDouble HelperSkillInfo::GetSkillCost(int ascension, int level) const {
  HelperModel* roster = HelperModel::instance();
  HelperInfo* info = roster ? roster->GetHelperInfo(owner) : nullptr;
  // An unknown owner prices the skill at zero, so a zero here can mean that no hero was found.
  if (!info) return ZVDouble::Zero;
  double power = std::pow(static_cast<double>(ServerVarsModel::helperUpgradeBase), level - 1);
  return info->GetPurchaseCost(ascension) * ZVDouble(power) *
         ZVDouble(static_cast<double>(ServerVarsModel::helperSkillCostMultiplier));
}

std::string HelperSkillInfo::GetHelperIconSpriteName() const {
  // Ids 1 to 10 map to 0 to 9 and 11 starts again at 0. The second remainder keeps the index from
  // going negative: id 0 gives 9, not -1.
  int index = ((skillID - 1) % 10 + 10) % 10;
  return "HelperIcon" + std::string(EnumName(owner)) + "_" + std::to_string(index);
}
