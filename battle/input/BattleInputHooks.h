#pragma once
// What the battle's touch input asks of the subsystems above it and of the sword master's
// controller. Each owner fills its slots while it lives; the defaults are the game without it:
// no player controller (taps and swipes do nothing), no perks, no prestige events.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"

struct BattleInputHooks : HookSlots<BattleInputHooks> {
  using Connect = std::function<platform::Connection(std::function<void()>)>;
  static platform::Connection NoEvent(std::function<void()>) { return {}; }

  // The sword master's tap at a battlefield point; it asks the tap limiter itself.
  std::function<void(const platform::Vector3&)> playerTapHandler = [](const platform::Vector3&) {};
  // A swipe or hold attack already accepted by the tap limiter.
  std::function<void(const platform::Vector3&)> playerSwipeHandler = [](const platform::Vector3&) {
  };
  // The tap particle effect a hold attack plays at its point.
  std::function<void(const platform::Vector3&)> playTapEffect = [](const platform::Vector3&) {};

  // Raised before a prestige is carried out.
  Connect connectPrePrestige = NoEvent;
  // The perk PowerOfSwipe: its status changes (true when enabled) and its stack count.
  std::function<platform::Connection(std::function<void(bool enabled)>)>
      connectPowerOfSwipeStatusChanged =
          [](std::function<void(bool)>) { return platform::Connection{}; };
  std::function<int()> powerOfSwipeStackCount = [] { return 0; };
};
