#pragma once
// Under one part's health bar: an icon per equipped debuff card with the card's stacks on the
// part and a ring that fills until its last stack runs out. The debuffs of the armour over the
// part show here until the armour breaks.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/battle/RaidEnemyPartHealthBar.h"
#include "raid/cards/RaidCardTypes.h"

class AfflictedDebuff;
class DebuffSkillScript;
class GorakLordInfo;
class RaidSkillScript;
class CircleMask;
class RichTextLabel;
namespace platform {
class Sprite;
}

// One card's icon: its picture, the effective stacks and the ring of the time gone.
class RaidEnemyPartDebuffIcon final : public platform::Component {
 public:
  static constexpr float kSize = 0.42f;

  platform::Handle<RichTextLabel> stackCountText;
  std::vector<platform::Handle<platform::Sprite>> cardImages;
  platform::Handle<CircleMask> progressMask;
  const DebuffSkillScript* debuffSkill = nullptr;
  float totalProgressTime = 0;
  float currentProgressTime = 0;
  int currentStacks = 0;
  int currentEffectiveStacks = 0;

  // An icon with its picture, ring and count under `parent`, drawn at `order`.
  static RaidEnemyPartDebuffIcon* Create(platform::GameObject* parent, const std::string& name, int order);
  void Init(const DebuffSkillScript* skill, RaidEnemyPart part);
  // Shows the debuff's stacks; a stack more starts the ring again.
  void SetDebuffStacks(const AfflictedDebuff& debuff);
  void UpdateTotalProgress(const AfflictedDebuff& debuff);
  float Progress() const;

  void Update() override;
};

class RaidEnemyPartAfflictionStacksList final : public RaidPartDebuffList {
 public:
  static constexpr float Z_VALUE_ITEMS_DIST = -0.45f;
  RaidEnemyPart enemyPart = RaidEnemyPart::None;
  // Drawn over the bar it sits under.
  int sortingOrder = 0;

  // The fight's card scripts in deck order; every script counts for the depth, debuff cards get
  // an icon.
  void Init(const std::vector<RaidSkillScript*>& raidSkills) override;
  void ClearDebuffIcons() override;
  void OnDestroy() override;
  RaidEnemyPartDebuffIcon* Icon(RaidCardID card) const;

 private:
  void OnStacksChanged(AfflictedDebuff& debuff, GorakLordInfo* lord);
  void OnMaxLifetimeChanged(AfflictedDebuff& debuff, GorakLordInfo* lord);
  bool Watches(const AfflictedDebuff& debuff, GorakLordInfo* lord) const;
  // The shown icons side by side under the bar's middle, in deck order.
  void Arrange();

  std::map<RaidCardID, RaidEnemyPartDebuffIcon*> debuffIconsDict;
  std::vector<RaidEnemyPartDebuffIcon*> order_;
  std::vector<DebuffSkillScript*> afflictedSkills;
  std::vector<platform::Connection> connections_;
};
