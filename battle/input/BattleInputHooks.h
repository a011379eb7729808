#pragma once
// What the battle's touch input asks of the sword master's controller and of the subsystems
// above it. Each owner fills its slots while it lives; the defaults are the game without it:
// no player controller (taps and swipes do nothing), no tap particles and no perks. The
// prestige it follows is the game's shared event (GameEvents).
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"

struct BattleInputHooks : HookSlots<BattleInputHooks> {
  // The sword master's tap at a battlefield point; it asks the tap limiter itself.
  SKYREND_SLOT(battle, playerTapHandler,
               std::function<void(const platform::Vector3&)>) = [](const platform::Vector3&) {};
  // A swipe or hold attack already accepted by the tap limiter.
  SKYREND_SLOT(battle, playerSwipeHandler,
               std::function<void(const platform::Vector3&)>) = [](const platform::Vector3&) {};
  // The tap particle effect a hold attack plays at its point.
  SKYREND_SLOT(presentation, playTapEffect,
               std::function<void(const platform::Vector3&)>) = [](const platform::Vector3&) {};

  // The perk PowerOfSwipe: its status changes (true when enabled) and its stack count.
  SKYREND_SLOT(skills, connectPowerOfSwipeStatusChanged,
               std::function<platform::Connection(std::function<void(bool enabled)>)>) =
      [](std::function<void(bool)>) { return platform::Connection{}; };
  SKYREND_SLOT(skills, powerOfSwipeStackCount, std::function<int()>) = [] { return 0; };
};
