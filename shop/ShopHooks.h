#pragma once
// What the shop asks of the folders above it: the holiday event's season pass, whose VIP unlocks
// most of the VIP features while it runs.
#include <functional>

#include "foundation/HookSlots.h"

struct ShopHooks : HookSlots<ShopHooks> {
  SKYREND_SLOT(events, isSeasonPassVIPActive, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(events, invalidateEventInfoCache, std::function<void()>) = [] {};
};
