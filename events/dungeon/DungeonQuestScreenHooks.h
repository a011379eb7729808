#pragma once
// What the dungeon quest's model asks of its screens, which sit above it: the screens fill these
// slots while the play scene lives.
#include <functional>

#include "events/holiday/HolidayEventTypes.h"
#include "foundation/HookSlots.h"

struct DungeonQuestScreenHooks : HookSlots<DungeonQuestScreenHooks> {
  // Opens the event panel on the current floor.
  SKYREND_SLOT(events, createEventPanel, std::function<void()>) = [] {};
  // Opens the help panel.
  SKYREND_SLOT(events, createHelpPanel, std::function<void()>) = [] {};
  // Opens the holiday event's info panel of the event type, which introduces it.
  SKYREND_SLOT(events, createHolidayInfoPanel,
               std::function<void(HolidayEventType)>) = [](HolidayEventType) {};
};
