#pragma once
// Debuff cards: a proc puts a stacking debuff on the tapped part (or adds a stack to the one
// there). Each stack has its own timer; a debuff whose last stack runs out leaves its part.
// Affliction debuffs deal damage over time through the fight's skill tick.
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "raid/cards/RaidEnemyPartDebuff.h"
#include "raid/cards/effects/RaidSkillScript.h"

#define SKYREND_RAID_DEBUFF_STACK_OPERATIONS(X) \
  X(None, 0) X(Additive, 1) X(Subtractive, 2) X(Multiplicative, 3) X(Power, 4)
ZV_ENUM(RaidDebuffStackOperationType, SKYREND_RAID_DEBUFF_STACK_OPERATIONS)

class DebuffSkillScript;

// A debuff record on one part. Its stack timers run on scene time and are fired by the script
// that made it, also once the script's map no longer tracks it.
class AfflictedDebuff : public RaidEnemyPartDebuff, public std::enable_shared_from_this<AfflictedDebuff> {
 public:
  AfflictedDebuff(DebuffSkillScript* script, RaidSkillCategory category, RaidEnemyPartInfo* part,
                  RaidDebuffStackOperationType operation, int maxStacks, double damage);

  DebuffSkillScript* debuffSkillScript = nullptr;
  RaidSkillCategory Category = RaidSkillCategory::None;
  RaidEnemyPartInfo* AffectedPartInfo = nullptr;
  RaidDebuffStackOperationType OperationType = RaidDebuffStackOperationType::None;
  int MaxStacks = 1;
  int stacks = 0;
  float Lifetime = 0;
  float MaxEffectiveLifetime = 0;
  double Damage = 0;
  std::deque<float> lifetimeOnDebuffApplications;

  RaidSkillCategory DebuffCategory() const override { return Category; }
  const AfflictedDebuff* AsAfflicted() const override { return this; }
  // Kept from the script: the part's counts must match also once the script is gone.
  RaidCardID CardID() const override { return cardID_; }
  int Stacks() const override { return stacks; }
  int EffectiveStacks() const override { return std::min(stacks, MaxStacks); }
  void CleanUp(bool didExpire) override;
  void TransferDebuff(RaidEnemyPartInfo& to) override;

  void SetStacks(int amount);
  void AddStack() { SetStacks(stacks + 1); }
  void RemoveStacks(int amount) { SetStacks(stacks - amount); }
  float GetDuration() const;
  void SetMaxEffectiveLifetime(float max);
  void ScheduleStackExpiration(float seconds);
  void ResetStackDuration();
  void UpdateStackDurations();
  virtual void UpdateLifetime(float dt) { Lifetime += dt; }
  virtual double GetDPS() const;
  // Fires the stack timers due by the scene time `now`.
  void FireDueTimers(double now);
  bool HasPendingTimers() const { return !expirations_.empty(); }

 protected:
  std::vector<double> expirations_;  // scene times, one per pending stack

 private:
  RaidCardID cardID_;
};

// The debuff as an affliction sharing its ownership, or null: sorted by the debuff's own kind,
// as taps and ticks ask it often.
inline std::shared_ptr<AfflictedDebuff> AfflictedDebuffOf(const std::shared_ptr<RaidEnemyPartDebuff>& debuff) {
  return debuff && debuff->AsAfflicted() ? std::static_pointer_cast<AfflictedDebuff>(debuff) : nullptr;
}

class DebuffSkillScript : public TapActivationSkillScript {
 public:
  RaidDebuffStackOperationType DebuffStackOperationType = RaidDebuffStackOperationType::None;
  std::map<RaidEnemyPart, std::shared_ptr<AfflictedDebuff>> debuffs;
  int totalDebuffStacks = 0;
  int totalDebuffedPartCount = 0;
  platform::Event<AfflictedDebuff&, GorakLordInfo*> OnDebuffStackChangedDelegate;
  platform::Event<AfflictedDebuff&, GorakLordInfo*> OnDebuffMaxLifetimeChangedDelegate;

  void Init(RaidFight& scene, const RaidCardInfo& row) override;
  void OnDestroy() override;
  void Update() override;
  void GorakLordChangedHandler(GorakLordInfo* lord) override;
  void ActivateSkill(RaidTapEvent& tap) override;

  virtual void ReapplyDebuff(AfflictedDebuff& existing);
  virtual void ApplyDebuff(RaidTapEvent& tap);
  virtual void ApplyDebuff(RaidEnemyPartInfo& part);
  virtual std::shared_ptr<AfflictedDebuff> CreateDebuff(RaidEnemyPartInfo& part) = 0;
  virtual void OnDebuffStacksChanged(AfflictedDebuff* debuff, int delta);
  virtual void OnDebuffTransferred(AfflictedDebuff* debuff, RaidEnemyPartInfo* from,
                                   RaidEnemyPartInfo* to);
  void SetDebuffStackOperationTypeFromBonus(BonusType bonus);
  void DebuffedPartCountChangedHandler(RaidCardID card, int count);
  void OnDebuffMaxLifetimeChanged(AfflictedDebuff& debuff);
  // The card's icon shows the total (blank at 0 or less) and pulses when it grows.
  void ModifyTotalDebuffStacks(int amount);
  float GetDebuffDurationOnPart(const RaidEnemyPartInfo& part) const;
  AfflictedDebuff* GetPartDebuff(RaidEnemyPart part) const;

 private:
  void SubscribeToLord();
  platform::Connection lordCount_;
  // Every debuff this card made and whose timers still run.
  std::vector<std::weak_ptr<AfflictedDebuff>> live_;
};

// The affliction cards' common base: chance, duration and stacks follow the afflicted totals;
// damage follows the player's damage and the card's damage-rate total.
class AfflictedSkillScript : public DebuffSkillScript {
 public:
  double DamageBonus = 0;
  float AfflictedChanceBonus = 1;
  float AfflictedDurationBonus = 0;
  int AfflictedStackCountBonus = 0;
  float AfflictedChanceSupportBonus = 1;
  int MaxStacks() const { return std::max(AfflictedStackCountBonus + BaseMaxStacks, 1); }

  float Duration() const override { return BaseDuration * (AfflictedDurationBonus + 1); }
  void Init(RaidFight& scene, const RaidCardInfo& row) override;
  void BonusUpdatedHandler(BonusType type, const ZVDouble& value) override;
  float GetTapActivationChance(const RaidEnemyPartInfo&) override {
    return BaseChance * AfflictedChanceBonus * AfflictedChanceSupportBonus;
  }
  double GetAfflictedBaseDamage(const RaidEnemyPartInfo& part) const;
  double GetCardDamage(const RaidEnemyPartInfo& part) override {
    return GetAfflictedBaseDamage(part) * DamageBonus;
  }
  std::shared_ptr<AfflictedDebuff> CreateDebuff(RaidEnemyPartInfo& part) override;
};

// What a card's debuffs added to their parts' `SupportDamageMultiplier`: taken back exactly, from
// the part that holds it, when the stacks fall or the debuff moves, even if the boost's total
// changed meanwhile.
class PartBoostLedger {
 public:
  void OnStacksChanged(AfflictedDebuff& debuff, double boostPerStack);
  void OnTransferred(AfflictedDebuff& debuff, RaidEnemyPartInfo* from, RaidEnemyPartInfo* to);

 private:
  std::map<const AfflictedDebuff*, double> added_;
};

// Weaken: a burst, then a debuff that raises the damage the part takes while it lasts.
class WeakenScript final : public DebuffSkillScript {
 public:
  double WeakenBurstDamage = 0;
  BurstChanceBonusImpl* burstChanceBonusImpl = nullptr;

  void Init(RaidFight& scene, const RaidCardInfo& row) override;
  float GetTapActivationChance(const RaidEnemyPartInfo&) override;
  double GetCardDamage(const RaidEnemyPartInfo& part) override;
  void ActivateSkill(RaidTapEvent& tap) override;
  std::shared_ptr<AfflictedDebuff> CreateDebuff(RaidEnemyPartInfo& part) override;
  void OnDebuffStacksChanged(AfflictedDebuff* debuff, int delta) override;
  void OnDebuffTransferred(AfflictedDebuff* debuff, RaidEnemyPartInfo* from,
                           RaidEnemyPartInfo* to) override;

 private:
  PartBoostLedger ledger_;
};

// The per-card sum of one skill tick on one part.
struct AfflictionData {
  double Damage = 0;
  platform::Color DamageColor{1, 1, 1, 1};
};
