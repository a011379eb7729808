#pragma once
// The scripted player's equipment: the chest tapped when one waits, items the equipment tab marks
// higher put on from there, and sell-all pressed (and its question answered by its buttons) once
// a few spares wait with nothing better among them, or when the backpack's room runs low.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "ui/autoplay/ScriptedStrategy.h"

class EquipmentAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;
  void Start() override;

 private:
  // The equipment chest, when it waits to be collected; true when it was tapped.
  bool TapChest();
  // Puts on items marked higher from the equipment tab, and sells all when room runs low.
  bool EquipmentTurn();
  std::string EquipmentFields() const;

  platform::Connection collected_;
  long long equipmentCollected_ = 0;
  // Equipment turns since the last equip or sale; past a few the turn rests a while, so a press
  // that cannot land never holds up the levelling.
  int equipmentTries_ = 0;
  int equipmentProgress_ = 0;
  double equipmentRestUntil_ = 0;
};
