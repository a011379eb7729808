#pragma once
// The menu bar's tab events as list components see them: a tab switch starting (with the new
// tab's number: Closed -1, None 0, the six tabs 1 to 6), a tab switch ending, and a list
// starting to close. The menu bar fills the slots; without it nothing is ever raised.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

struct MenuBarEvents : HookSlots<MenuBarEvents> {
  static constexpr int kTabClosed = -1;
  static constexpr int kTabNone = 0;

  using TabHandler = std::function<void(int tab)>;
  static platform::Connection NoTabEvent(TabHandler) { return {}; }
  static platform::Connection NoEvent(std::function<void()>) { return {}; }

  SKYREND_SLOT(ui, connectTabSwitchStart,
               std::function<platform::Connection(TabHandler)>) = NoTabEvent;
  SKYREND_SLOT(ui, connectTabSwitchEnd,
               std::function<platform::Connection(TabHandler)>) = NoTabEvent;
  SKYREND_SLOT(ui, connectScrollListClosedStart,
               std::function<platform::Connection(std::function<void()>)>) = NoEvent;
};
