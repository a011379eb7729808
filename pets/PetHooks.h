#pragma once
// What the pets ask of the folders above them: the season, the VIP egg slots, the pet-tab
// tutorial and the pet talents of the skill tree. Without an owner no season runs, no extra egg
// slots are given, the tutorial counts as done (so eggs are given from the first load) and no
// talent is unlocked, and the analytics hear nothing.
#include <functional>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

struct PetHooks : HookSlots<PetHooks> {
  using Connect = std::function<platform::Connection(std::function<void()>)>;
  static platform::Connection NoEvent(std::function<void()>) { return {}; }

  // The endgame season: joining (with the season's start) and leaving.
  SKYREND_SLOT(events, connectSeasonJoined,
               std::function<platform::Connection(std::function<void(const DateTime&)>)>) =
      [](std::function<void(const DateTime&)>) { return platform::Connection{}; };
  SKYREND_SLOT(events, connectSeasonLeft, Connect) = NoEvent;
  // The VIP extra egg slots, raised with whether they are unlocked now.
  SKYREND_SLOT(shop, connectVipSlotsChanged,
               std::function<platform::Connection(std::function<void(bool)>)>) =
      [](std::function<void(bool)>) { return platform::Connection{}; };
  // The pet-tab tutorial: done already, and its completion.
  SKYREND_SLOT(tutorials, isPetTabTutorialCompleted, std::function<bool()>) = [] { return true; };
  SKYREND_SLOT(tutorials, connectPetTabTutorialCompleted, Connect) = NoEvent;
  // The pet talents: the pet's own quick-time events are given by them.
  SKYREND_SLOT(skilltree, isPetQTEUnlocked, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(skilltree, isBossDmgQTEUnlocked, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(skilltree, isPetGoldQTEUnlocked, std::function<bool()>) = [] { return false; };
  // Analytics of the diamonds a pet-quest reroll cost.
  SKYREND_SLOT(telemetry, logRerollDiamondsSpent, std::function<void(int cost)>) = [](int) {};
};
