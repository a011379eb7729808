#pragma once
// What the goals' screens ask of the holiday events above them: whether the alchemy event runs
// (the daily collectible rows then pay ingredients, shown by the event's ingredient sticker),
// the holiday currency sticker of the login calendar and when the event's information changes.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

namespace platform {
class GameObject;
}  // namespace platform

struct AchievementEventHooks : HookSlots<AchievementEventHooks> {
  SKYREND_SLOT(events, isAlchemyEventRunning, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(events, connectEventInfoUpdated,
               std::function<platform::Connection(std::function<void()>)>) =
      [](std::function<void()>) { return platform::Connection(); };
  // The ingredient sticker with `amount` under `holder`, made only for a player who has
  // prestiged while the alchemy event runs; null when none was made.
  SKYREND_SLOT(events, createIngredientSticker,
               std::function<platform::GameObject*(platform::GameObject* holder,
                                                   const std::string& amount)>) =
      [](platform::GameObject*, const std::string&) -> platform::GameObject* { return nullptr; };
  // The holiday event's currency sticker showing `amount` under `holder`, made only while the
  // event runs and pays its currency; null when none was made.
  SKYREND_SLOT(events, createHolidaySticker,
               std::function<platform::GameObject*(platform::GameObject* holder, int amount)>) =
      [](platform::GameObject*, int) -> platform::GameObject* { return nullptr; };
};
