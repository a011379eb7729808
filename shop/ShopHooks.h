#pragma once
// What the shop asks of the folders above it: the holiday event's season pass, whose VIP unlocks
// most of the VIP features while it runs, and the running holiday event, whose shop it keeps.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"

struct ShopHooks : HookSlots<ShopHooks> {
  SKYREND_SLOT(events, isSeasonPassVIPActive, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(events, invalidateEventInfoCache, std::function<void()>) = [] {};
  // The name of the running holiday event's type; empty when none runs.
  SKYREND_SLOT(events, runningHolidayEventType, std::function<std::string()>) = [] { return std::string(); };
};
