#pragma once
// What the goals' screens ask of the holiday events above them: whether the alchemy event runs
// (the daily collectible rows then pay ingredients) and when the event's information changes.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

struct AchievementEventHooks : HookSlots<AchievementEventHooks> {
  SKYREND_SLOT(events, isAlchemyEventRunning, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(events, connectEventInfoUpdated,
               std::function<platform::Connection(std::function<void()>)>) =
      [](std::function<void()>) { return platform::Connection(); };
};
