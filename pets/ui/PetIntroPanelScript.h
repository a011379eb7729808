#pragma once
// The pet's introduction before the tutorial boss: a panel that tells the player their pet
// fights beside them; closing it lets the boss come. Fills the battle's slot while it lives.
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"

class PetIntroPanelScript final : public Singleton<PetIntroPanelScript> {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<SlotFill> hookFills_;
};
