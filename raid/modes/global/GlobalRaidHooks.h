#pragma once
// What the global raid asks of the holiday event above it: which event runs, whether it is a
// global raid, the event currency an attack earns, the currency's panel icon and when the
// event's information changes; and of the event side bar, the entry its button stands in.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

namespace platform {
class GameObject;
}  // namespace platform

struct GlobalRaidHooks : HookSlots<GlobalRaidHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoEvent(Action) { return {}; }

  // The running holiday event's id, the key of the global raid's documents.
  SKYREND_SLOT(events, currentHolidayEventId, std::function<std::optional<std::string>()>) = [] {
    return std::optional<std::string>();
  };
  // Whether the holiday event is of the global raid type.
  SKYREND_SLOT(events, isGlobalRaidEvent, std::function<bool()>) = [] { return false; };
  // The event currency one attack earns (0 when the event pays none).
  SKYREND_SLOT(events, globalRaidCurrencyAmount, std::function<int()>) = [] { return 0; };
  // The event currency's panel icon: its sprite collection and sprite name; none without the
  // event's look.
  using SpriteRef = std::pair<std::string, std::string>;
  SKYREND_SLOT(events, holidayCurrencyPanelIcon, std::function<std::optional<SpriteRef>()>) = [] {
    return std::optional<SpriteRef>();
  };
  // The holiday event's information was updated.
  SKYREND_SLOT(events, connectHolidayInfoUpdated, Connect) = NoEvent;

  // The side bar's entry a button stands in: whether the bar has it folded (it takes no taps
  // then), showing or hiding it (the bar lays its list out anew) and telling the bar that its
  // marker changed.
  struct SideBarEntry {
    std::function<bool()> collapsed;
    std::function<void(bool shown)> toggle;
    std::function<void()> notificationChanged;
  };
  // The entry of the side bar's button on `button`; none for an object outside the bar.
  SKYREND_SLOT(events, sideBarEntry,
               std::function<std::optional<SideBarEntry>(platform::GameObject* button)>) =
      [](platform::GameObject*) { return std::optional<SideBarEntry>(); };
};
