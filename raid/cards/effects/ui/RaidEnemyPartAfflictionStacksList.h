#pragma once
// Under one part's health bar: an icon per equipped debuff card with the card's stacks on the
// part and the time until its last stack runs out. The debuffs of the armour over the part show
// here until the armour breaks.
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/cards/RaidCardTypes.h"

class AfflictedDebuff;
class DebuffSkillScript;
class GorakLordInfo;
class RaidSkillScript;

// One card's icon: the stacks it shows and its countdown.
class RaidEnemyPartDebuffIcon final : public platform::Component {
 public:
  const DebuffSkillScript* script = nullptr;
  RaidEnemyPart part = RaidEnemyPart::None;
  int stacks = 0;
  float countdown = 0;

  void Init(const DebuffSkillScript& s, RaidEnemyPart p) {
    script = &s;
    part = p;
  }
  // Shows the debuff's stacks; a stack more restarts the countdown.
  void SetDebuffStacks(const AfflictedDebuff& debuff);
  void UpdateTotalProgress(const AfflictedDebuff& debuff);
};

class RaidEnemyPartAfflictionStacksList final : public platform::Component {
 public:
  static constexpr float Z_VALUE_ITEMS_DIST = -0.45f;
  RaidEnemyPart enemyPart = RaidEnemyPart::None;

  // The fight's card scripts in deck order; every script counts for the depth, debuff cards get
  // an icon.
  void Init(const std::vector<RaidSkillScript*>& raidSkills);
  void ClearDebuffIcons();
  void OnDestroy() override;
  RaidEnemyPartDebuffIcon* Icon(RaidCardID card) const;

 private:
  void OnStacksChanged(AfflictedDebuff& debuff, GorakLordInfo* lord);
  void OnMaxLifetimeChanged(AfflictedDebuff& debuff, GorakLordInfo* lord);
  bool Watches(const AfflictedDebuff& debuff, GorakLordInfo* lord) const;

  std::map<RaidCardID, RaidEnemyPartDebuffIcon*> debuffIconsDict;
  std::vector<DebuffSkillScript*> afflictedSkills;
  std::vector<platform::Connection> connections_;
};
