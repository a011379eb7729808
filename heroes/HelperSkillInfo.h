#pragma once
// One hero skill: unlocked when its hero reaches the required level, it posts one bonus whose
// magnitude grows with the hero's ascension.
#include <string>

#include "foundation/ZVDouble.h"
#include "heroes/HelperTypes.h"
#include "player/bonus/BonusType.h"

struct ParsedHelperSkillInfo {
  int skillID = 0;
  HelperID owner = HelperID::None;
  BonusType bonusType = BonusType::None;
  std::string name;
  double baseMagnitude = 0;
  int requiredLevel = 0;
};

class HelperSkillInfo : public ParsedHelperSkillInfo {
 public:
  HelperSkillInfo() = default;
  explicit HelperSkillInfo(const ParsedHelperSkillInfo& parsed) : ParsedHelperSkillInfo(parsed) {}

  bool isUnlocked = false;

  // Additive types grow linearly with the ascension, the others as powers.
  double GetSkillMagnitude(int ascension) const;
  ZVDouble GetSkillCost(int ascension) const { return GetSkillCost(ascension, requiredLevel); }
  ZVDouble GetSkillCost(int ascension, int requiredLevel) const;
  ZVDouble GetUnlockCost() const { return ZVDouble::Zero; }
  std::string GetHelperIconSpriteName() const;
};
