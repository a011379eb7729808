#pragma once
// What the equipment models ask of the subsystems above them; the defaults are the game
// without that owner.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"

struct EquipmentHooks : HookSlots<EquipmentHooks> {
  // Analytics: a resource spent (resource, amount, item type, item name).
  SKYREND_SLOT(
      telemetry, logResourceSink,
      std::function<void(const std::string&, double, const std::string&, const std::string&)>) =
      [](const std::string&, double, const std::string&, const std::string&) {};
};
