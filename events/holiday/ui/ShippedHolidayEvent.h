#pragma once
// A running holiday event for the screen cases, as the server's reply would bring it: the path,
// bonus bank and clan tiers of the built-in reward document, dated around the game's clock.
#include "events/holiday/HolidayEventTypes.h"

namespace ShippedHolidayEvent {

// An event of `type` that started `startDays` from now (negative: already running) and runs
// five days, with `currency` collected; false without the holiday model.
bool Start(HolidayEventType type, int currency, double startDays = -1);
// No event any more, as between two events.
void End();

}  // namespace ShippedHolidayEvent
