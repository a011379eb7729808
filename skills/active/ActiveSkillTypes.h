#pragma once
// The active skills' enumerations and records: one SkillParsedInfo per document row (fixed
// once read) and one ActiveSkillInfo per skill at run time (state, level, timers, stacks).
#include <optional>
#include <string>
#include <vector>

#include "foundation/EnumNames.h"
#include "foundation/ZVDouble.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusType.h"

// Values 7 and 12-20 are unused; names double as save, server, bonus and text keys. The
// members are listed in the order every-value walks visit them (-1 last).
#define ACTIVE_SKILL_ID_MEMBERS(X)                                                          \
  X(None, 0) X(TapBoost, 1) X(HelperBoost, 2) X(CritBoost, 3) X(ShadowClone, 4)             \
      X(BurstDamage, 5) X(HandOfMidas, 6) X(PowerOfSwipe, 8) X(DoubleDamage, 9)             \
          X(ManaPotion, 10) X(Doom, 11) X(GoldCostReduction, 21) X(VideoAllDamage, 22)      \
              X(DualPet, 23) X(StreamOfBlades, 24) X(ThunderVolley, 25) X(TwilightFairy, 26) \
                  X(AllDamageFairy, 27) X(AllGoldFairy, 28) X(GoldenMissile, 29)            \
                      X(SeventhSkill, -1)
ZV_ENUM(ActiveSkillID, ACTIVE_SKILL_ID_MEMBERS)

#define SKILL_STATUS_MEMBERS(X) \
  X(None, -1) X(Locked, 0) X(Ready, 1) X(Active, 2) X(OnCooldown, 3) X(Blocked, 4)
ZV_ENUM(SkillStatus, SKILL_STATUS_MEMBERS)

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
