#pragma once
// The active skills' enumerations and records: one SkillParsedInfo per document row (fixed
// once read) and one ActiveSkillInfo per skill at run time (state, level, timers, stacks).
#include <optional>
#include <string>
#include <vector>

#include "foundation/EnumNames.h"
#include "foundation/ZVDouble.h"
#include "platform/net/JsonFwd.h"
#include "player/SkillIds.h"
#include "player/bonus/BonusType.h"

#define SKILL_TYPE_MEMBERS(X) X(None, -1) X(ActiveSkill, 0) X(Perk, 1) X(Fairy, 2)
ZV_ENUM(SkillType, SKILL_TYPE_MEMBERS)

#define SPELL_SELECT_STATE_MEMBERS(X)                                                   \
  X(None, 0) X(StageLocked, 1) X(ConditionalLockedPrestige, 2)                          \
      X(ConditionalLockedNearMaxStage, 3) X(Usable, 4)
ZV_ENUM(SpellSelectState, SPELL_SELECT_STATE_MEMBERS)

// Every value in the walk order (0, 1 ... 29, then -1).
const std::vector<ActiveSkillID>& AllActiveSkillIDs();

// One row of "ActiveSkillInfo" with its "ActiveSkillMultiCastInfo" row.
struct SkillParsedInfo {
  ActiveSkillID ID = ActiveSkillID::None;
  BonusType bonusTypeA = BonusType::None;
  BonusType bonusTypeB = BonusType::None;
  std::vector<double> amounts;
  std::vector<double> secondaryAmounts;
  std::vector<double> costs;
  float cooldown = 0;
  float duration = 0;
  int unlockLevel = 0;
  std::vector<double> manaCosts;
  bool runWhileInactive = false;
  bool canFairyRandomDrop = false;
  SkillType skillType = SkillType::None;
  int defaultSkillCap = 1;
  // The skill tree's talent by name; "None" needs none. The tree sits above this folder.
  std::string requiredTalent = "None";
  int unlockStage = 0;
  std::optional<std::vector<double>> MultiCastManaCost;
  BonusType MultiCastBonusTypeA = BonusType::None;
  BonusType MultiCastBonusTypeB = BonusType::None;
  std::vector<double> MultiCastBonusValueA;
  std::vector<double> MultiCastBonusValueB;

  float GetDuration() const;
  BonusType GetSkillDurationBonusType() const;
  BonusType GetSkillDurationMultBonusType() const;
  void SetDurationFromInfoDoc(float amount) { duration = amount; }
  std::string ToString() const;
};

// The run-time record of one skill.
struct ActiveSkillInfo {
  ActiveSkillID ID = ActiveSkillID::None;
  SkillStatus status = SkillStatus::None;
  BonusType bonusTypeA = BonusType::None;
  BonusType bonusTypeB = BonusType::None;
  int level = 0;
  int upgradeLevel = 0;
  float activeTimer = 0;
  float cooldownTimer = 0;
  float lastUpdateTime = 0;
  ZVDouble cost;
  ZVDouble maxCost;
  float cooldown = 0;
  bool runWhileInactive = false;
  bool canFairyRandomDrop = true;
  bool isFairy = false;
  int unlockLevel = 0;
  SkillType skillType = SkillType::None;
  std::string requiredTalent = "None";
  int unlockStage = 0;
  int MultiCastStackBuffer = 0;
  bool bufferSkill = false;
  int MultiCastStack = 0;
  bool IsZeroCastFlag = false;

  ActiveSkillInfo();

  double amount() const;
  int manaCost() const;
  float GetDuration(bool includeDurationCalc, bool isMulticast) const;
  float GetHSBurstDuration(bool isMulticast) const;
  float GetGoldenMissileDuration() const;
  std::string GetLocalizedCooldownString() const;
  std::string ToString() const;

  platform::Json GetSaveDict() const;
  void LoadSaveDict(const platform::Json& dict, bool resetTimers);
};
