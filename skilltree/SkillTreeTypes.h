#pragma once
// The talents' definitions as the tree reads them from "SkillTreeInfo2.0", and the enumerations
// whose member names are the keys of branches and talent states. The talents' own ids live
// below the battle (battle/swordmaster/SwordMasterIds.h), which reads their names.
#include <string>
#include <vector>

#include "battle/swordmaster/SwordMasterIds.h"
#include "foundation/EnumNames.h"
#include "player/bonus/BonusType.h"

#define SKILL_TREE_BRANCH_TYPE_MEMBERS(X)                                                  \
  X(None, 0)                                                                               \
  X(BranchBlue, 1) X(BranchRed, 2) X(BranchGreen, 3) X(BranchYellow, 4) X(BranchOrange, 5) \
      X(BranchPurple, 6)
ZV_ENUM(SkillTreeBranchType, SKILL_TREE_BRANCH_TYPE_MEMBERS)

#define SKILL_TREE_CLASS_TYPE_MEMBERS(X) \
  X(None, -1) X(Knight, 0) X(Pet, 1) X(Warlord, 2) X(Sorcerer, 3) X(Rogue, 4) X(Alchemist, 5)
ZV_ENUM(SkillTreeClassType, SKILL_TREE_CLASS_TYPE_MEMBERS)

#define TALENT_STATE_MEMBERS(X) \
  X(None, -1)                   \
  X(Locked, 0) X(Unlocked, 1) X(CanUpgradeLocked, 2) X(CanUpgradeUnlocked, 3) X(MaxedOut, 4)
ZV_ENUM(TalentState, TALENT_STATE_MEMBERS)

// The branches in the order every loop over them runs.
inline constexpr SkillTreeBranchType kSkillTreeBranches[] = {
    SkillTreeBranchType::BranchBlue,   SkillTreeBranchType::BranchRed,
    SkillTreeBranchType::BranchGreen,  SkillTreeBranchType::BranchYellow,
    SkillTreeBranchType::BranchOrange, SkillTreeBranchType::BranchPurple};

// Entry k of a talent: the stage and cost of buying level k + 1, and the amounts while the
// talent is at level k.
struct TalentInfoItem {
  int stageRequirement = 0;
  int unlockCost = 0;
  double amount = 0;
  double secondaryAmount = 0;
  double tertiaryAmount = 0;
};

struct Talent {
  TalentID thisID = TalentID::None;
  TalentID requirement = TalentID::None;
  std::string localizationName;
  std::string localizationDesc;
  std::string localizationNextDesc;
  std::string localizationLongDesc;
  int tierNum = 0;
  BonusType bonusTypeA = BonusType::None;
  BonusType bonusTypeB = BonusType::None;
  BonusType bonusTypeC = BonusType::None;
  BonusType bonusTypeD = BonusType::None;
  double bonusAmountD = 0;
  SkillTreeBranchType skillTreeBranchType = SkillTreeBranchType::None;
  SkillTreeClassType skillTreeClassType = SkillTreeClassType::Knight;
  int slotNum = 0;
  int totalLevels = 0;
  int sameTreePointRequirement = 0;
  std::vector<TalentInfoItem> upgradeInfoList;

  // The entry a level reads: below 0 the first, beyond the last the last; none without entries.
  const TalentInfoItem* Entry(int level) const;
};
