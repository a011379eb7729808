#pragma once
// What the raid fight and its summary ask of the holiday event above them: whether an event runs
// (a closed clan or global attack then pays its currency) and dropping the event's cached
// information, so the next look reads what the server credited.
#include <functional>

#include "foundation/HookSlots.h"

struct RaidFightHooks : HookSlots<RaidFightHooks> {
  SKYREND_SLOT(events, isHolidayEventRunning, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(events, invalidateHolidayInfoCache, std::function<void()>) = [] {};
};
