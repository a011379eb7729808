#pragma once
// What the shop asks of the folders above it: the holiday event's season pass, whose VIP unlocks
// most of the VIP features while it runs, the running holiday event, whose shop it keeps, and the
// tome's summoning animation, during which bundle popups wait.
#include <functional>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

struct ShopHooks : HookSlots<ShopHooks> {
  SKYREND_SLOT(events, isSeasonPassVIPActive, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(events, invalidateEventInfoCache, std::function<void()>) = [] {};
  // The name of the running holiday event's type; empty when none runs.
  SKYREND_SLOT(events, runningHolidayEventType, std::function<std::string()>) = [] {
    return std::string();
  };
  // Hears the summoning animation's start and end; no summons, nothing to hear.
  SKYREND_SLOT(tome, connectSummonAnimation,
               std::function<std::vector<platform::Connection>(std::function<void()> started,
                                                               std::function<void()> ended)>) =
      [](std::function<void()>, std::function<void()>) {
        return std::vector<platform::Connection>{};
      };
};
