#pragma once
// The damage pet in battle: it counts the sword master's taps and attacks every
// `tapCountToAttack` taps through the battle's attack queue, and on a timer while the automatic
// attack is on. It leaves the field while the tutorial boss dies and comes back after.
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "pets/PetID.h"
#include "platform/core/Event.h"

class PetController final : public Singleton<PetController> {
 public:
  void Awake() override;
  void OnDestroy() override;

  void IncrementTapCount();
  void Attack();
  void RefreshAttackTimer();
  // Dresses the battle pet as `id` and makes it the visible pet.
  void SetPet(PetID id);
  void Hide() { hidden_ = true; }
  void Restore() { hidden_ = false; }

  int tapCount = 0;
  // Attacks made this session (the scripted player's summary).
  int petAttacks = 0;
  platform::Event<> PetAttackedDelegate;

 private:
  bool hidden_ = false;
  bool tapsHeard_ = false;
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
};
