#pragma once
// What the minigame models ask of their screens, which sit above them: the screens fill these
// slots for the whole process.
#include <functional>

#include "events/seasons/MinigamesModel.h"
#include "foundation/HookSlots.h"

struct MinigameScreenHooks : HookSlots<MinigameScreenHooks> {
  // Opens a prestige race's preview panel, after its board was pulled.
  SKYREND_SLOT(events, createPrestigeRacePreviewPanel, std::function<void(MinigameType)>) =
      [](MinigameType) {};
  // Opens a prestige race's panel, after its board was pulled.
  SKYREND_SLOT(events, createPrestigeRacePanel, std::function<void(MinigameType)>) =
      [](MinigameType) {};
};
