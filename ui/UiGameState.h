#pragma once
// The game controller as the interface sees it: whether it exists, whether the game has
// loaded, restarts, resets and quitting. The controller fills these; the defaults stand for a
// game without one.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

struct UiGameState : HookSlots<UiGameState> {
  using Connect = std::function<platform::Connection(std::function<void()>)>;
  static platform::Connection NoConnection(std::function<void()>) { return {}; }

  std::function<bool()> gameControllerExists = [] { return false; };
  std::function<bool()> isGameLoaded = [] { return false; };
  std::function<void(bool forceSave, bool shouldSave)> restartGame = [](bool, bool) {};
  Connect connectGameReset = NoConnection;
  Connect connectGameLoaded = NoConnection;
  // Asks the running engine's loop to stop; the quit path runs from there.
  std::function<void()> quitApplication = RequestEngineQuit;
  static void RequestEngineQuit();
};
