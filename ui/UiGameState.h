#pragma once
// The game controller as the interface sees it: whether it exists, restarts and quitting. The
// controller fills these; the defaults stand for a game without one. Whether the game has loaded,
// its loaded event and its reset are the load chain's (foundation/LoadChain.h).
#include <functional>

#include "foundation/HookSlots.h"

struct UiGameState : HookSlots<UiGameState> {
  SKYREND_SLOT(startup, gameControllerExists, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(startup, restartGame,
               std::function<void(bool forceSave, bool shouldSave)>) = [](bool, bool) {};
  // Asks the running engine's loop to stop; the quit path runs from there. The interface answers
  // this itself (filled at static initialisation); tests stand in for it.
  SKYREND_SLOT(ui, quitApplication, std::function<void()>) = RequestEngineQuit;
  static void RequestEngineQuit();
};
