#pragma once
// What a part knows of a debuff that a card put on it: its category, its card, its stacks, its
// clean-up and its move to the part beneath when its part is destroyed.
#include "raid/RaidCombatEvents.h"
#include "raid/cards/RaidCardTypes.h"

class RaidEnemyPartInfo;
class AfflictedDebuff;

class RaidEnemyPartDebuff : public virtual IRaidEventProcessor {
 public:
  ~RaidEnemyPartDebuff() override = default;

  virtual RaidSkillCategory DebuffCategory() const = 0;
  virtual RaidCardID CardID() const = 0;
  virtual int Stacks() const = 0;
  virtual int EffectiveStacks() const { return Stacks(); }
  // Undoes what the debuff added (bonuses, multipliers, timers) before it leaves its part.
  virtual void CleanUp(bool didExpire) = 0;
  // Moves the debuff (its stacks) from its part to `to`.
  virtual void TransferDebuff(RaidEnemyPartInfo& to) = 0;
  void ProcessEvent(RaidCombatEvent&) override {}
  // The debuff as a damage-dealing affliction, or null: the damage tick sorts them without a cast.
  virtual const AfflictedDebuff* AsAfflicted() const { return nullptr; }
};
