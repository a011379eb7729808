#pragma once
// What the dungeon quest's model asks of its screens, which sit above it: the screens fill these
// slots while the play scene lives.
#include <functional>

#include "foundation/HookSlots.h"

struct DungeonQuestScreenHooks : HookSlots<DungeonQuestScreenHooks> {
  // Opens the event panel on the current floor.
  SKYREND_SLOT(events, createEventPanel, std::function<void()>) = [] {};
  // Opens the help panel.
  SKYREND_SLOT(events, createHelpPanel, std::function<void()>) = [] {};
};
