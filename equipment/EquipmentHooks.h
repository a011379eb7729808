#pragma once
// What the equipment models ask of the subsystems above them; the defaults are the game
// without that owner.
#include <functional>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "player/EquipmentID.h"

struct EquipmentHooks : HookSlots<EquipmentHooks> {
  // Analytics: a resource spent (resource, amount, item type, item name).
  SKYREND_SLOT(
      telemetry, logResourceSink,
      std::function<void(const std::string&, double, const std::string&, const std::string&)>) =
      [](const std::string&, double, const std::string&, const std::string&) {};
  // Challenge tournaments: this load enters a run just joined, and the items that run puts on
  // by itself.
  SKYREND_SLOT(tournaments, isChallengeJoin, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(tournaments, challengeAutoEquipList, std::function<std::vector<EquipmentID>()>) =
      [] { return std::vector<EquipmentID>{}; };
};
