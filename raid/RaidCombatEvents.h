#pragma once
// A raid hit as a combat event: a tap, a card's burst, an area hit or an affliction tick. Events
// are plain records, kept by the attack log until the next fight starts.
#include <memory>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"
#include "platform/net/JsonFwd.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/cards/RaidCardTypes.h"

#define SKYREND_RAID_COMBAT_EVENT_TYPES(X) \
  X(None, 0) X(Tap, 1) X(Burst, 2) X(Spatial, 3) X(Affliction, 4)
ZV_ENUM(RaidCombatEventType, SKYREND_RAID_COMBAT_EVENT_TYPES)

class BonusModel;
struct ParsedRaidEnemyPartInfo;
class RaidTapEvent;
class RaidSkillPartDamageEvent;
class IRaidTapEventProcessor;
class IRaidSkillPartPreDamagedEventProcessor;
class IRaidSkillPartDamagedEventProcessor;

struct RaidVector2 {
  float x = 0, y = 0;
};

class RaidCombatEvent {
 public:
  RaidCombatEvent(RaidCombatEventType type, double baseDamage);
  virtual ~RaidCombatEvent() = default;

  RaidCombatEventType EventType = RaidCombatEventType::None;
  double DamageMultiplier = 1;
  double BaseDamage = 0;
  double DamageDealt = 0;
  int GorakLordID = 0;
  DateTime Timestamp;

  double Damage() const { return BaseDamage * DamageMultiplier; }
  virtual void GetDict(platform::Json& out) const;
  // The event as its own kind, or null: every hit is sorted by these, so none needs a cast.
  virtual RaidTapEvent* AsTap() { return nullptr; }
  virtual const RaidTapEvent* AsTap() const { return nullptr; }
  virtual RaidSkillPartDamageEvent* AsSkillPartDamage() { return nullptr; }
  virtual const RaidSkillPartDamageEvent* AsSkillPartDamage() const { return nullptr; }
};

// What the bonuses of a hit read of the lord it lands on (GorakLordInfo::HitTarget).
struct RaidHitTarget {
  RaidEnemy enemy = RaidEnemy::None;
  double activeEnchants = 0;
  int exposedSkeletons = 0;
  int exposedBodies = 0;
  int exposedArmours = 0;
  // The part hit, null when the lord has none such.
  const ParsedRaidEnemyPartInfo* part = nullptr;
  double partSupportMultiplier = 1;
};

class RaidPartDamagedEvent : public RaidCombatEvent {
 public:
  RaidPartDamagedEvent(RaidCombatEventType type, double baseDamage, RaidEnemyPart part);
  RaidEnemyPart Part = RaidEnemyPart::None;
  void GetDict(platform::Json& out) const override;
  // Multiplies `DamageMultiplier` by the bonus totals that bear on this hit.
  void ApplyBonuses(const RaidHitTarget& target, RaidType raidType, const BonusModel& bonuses);
};

class RaidTapEvent final : public RaidPartDamagedEvent {
 public:
  RaidTapEvent(double baseDamage, RaidEnemyPart part, RaidVector2 position, int tapID);
  RaidVector2 Position;
  int TapID = 0;
  void GetDict(platform::Json& out) const override;
  RaidTapEvent* AsTap() override { return this; }
  const RaidTapEvent* AsTap() const override { return this; }
};

class RaidSkillPartDamageEvent final : public RaidPartDamagedEvent {
 public:
  RaidSkillPartDamageEvent(RaidCombatEventType type, double baseDamage, RaidEnemyPart part,
                           RaidCardID card);
  RaidCardID CardID = RaidCardID::None;
  void GetDict(platform::Json& out) const override;
  RaidSkillPartDamageEvent* AsSkillPartDamage() override { return this; }
  const RaidSkillPartDamageEvent* AsSkillPartDamage() const override { return this; }
};

class RaidSpatialDamageEvent final : public RaidCombatEvent {
 public:
  RaidSpatialDamageEvent(double baseDamage, RaidCardID card, RaidVector2 position, float radius);
  RaidCardID CardID = RaidCardID::None;
  RaidVector2 Position;
  float Radius = 0;
  double TotalDamage = 0;
  std::vector<std::shared_ptr<RaidSkillPartDamageEvent>> EventList;
  void GetDict(platform::Json& out) const override;
};

// The processor interfaces through which card scripts and debuffs hear about hits. A broadcast
// calls `ProcessEvent`; the receiver picks its handler by the event's own type. Each interface
// answers for itself through `Of`, so a broadcast per hit sorts its receivers without a cast.
class IRaidEventProcessor {
 public:
  virtual ~IRaidEventProcessor() = default;
  virtual void ProcessEvent(RaidCombatEvent& event) = 0;
  virtual IRaidTapEventProcessor* AsTapProcessor() { return nullptr; }
  virtual IRaidSkillPartPreDamagedEventProcessor* AsSkillPartPreDamagedProcessor() { return nullptr; }
  virtual IRaidSkillPartDamagedEventProcessor* AsSkillPartDamagedProcessor() { return nullptr; }
};
class IRaidTapEventProcessor : public virtual IRaidEventProcessor {
 public:
  virtual void OnRaidTapEvent(RaidTapEvent& event) = 0;
  IRaidTapEventProcessor* AsTapProcessor() override { return this; }
  static IRaidTapEventProcessor* Of(IRaidEventProcessor& p) { return p.AsTapProcessor(); }
};
class IRaidSkillPartPreDamagedEventProcessor : public virtual IRaidEventProcessor {
 public:
  virtual void OnRaidSkillPartPreDamagedEvent(RaidSkillPartDamageEvent& event) = 0;
  IRaidSkillPartPreDamagedEventProcessor* AsSkillPartPreDamagedProcessor() override { return this; }
  static IRaidSkillPartPreDamagedEventProcessor* Of(IRaidEventProcessor& p) {
    return p.AsSkillPartPreDamagedProcessor();
  }
};
class IRaidSkillPartDamagedEventProcessor : public virtual IRaidEventProcessor {
 public:
  virtual void OnRaidSkillPartDamagedEvent(RaidSkillPartDamageEvent& event) = 0;
  IRaidSkillPartDamagedEventProcessor* AsSkillPartDamagedProcessor() override { return this; }
  static IRaidSkillPartDamagedEventProcessor* Of(IRaidEventProcessor& p) {
    return p.AsSkillPartDamagedProcessor();
  }
};
