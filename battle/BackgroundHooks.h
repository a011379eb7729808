#pragma once
// What the backgrounds ask of the stage logic, the player and the modes above them. Each default
// is the answer when that owner is absent: the first stage, the main mode, no stage reached, no
// stage-skip boss on screen, and nobody showing the lock on a stage bar.
#include <functional>

#include "battle/BackgroundTypes.h"
#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

struct BackgroundHooks : HookSlots<BackgroundHooks> {
  // The stage being played; a change of its theme swaps the background.
  std::function<int()> currentStage = [] { return 1; };
  // The challenge-tournament mode shows its own theme at every stage.
  std::function<bool()> isChallengeTournament = [] { return false; };
  // The player's highest stage reached, which unlocks the background lock.
  std::function<int()> highestStageReached = [] { return 0; };
  // A stage-skip boss on screen keeps a newly loaded background wobbling.
  std::function<bool()> currentMonsterIsStageSkipBoss = [] { return false; };
  // The stage bar's lock filler (0 to 1) and the theme its lock is shown in.
  std::function<void(float)> setLockProgress = [](float) {};
  std::function<void(BackgroundType)> setLockColour = [](BackgroundType) {};
  // The load chain's save-files-loaded step, where the lock is applied.
  std::function<platform::Connection(std::function<void()>)> connectSaveFileLoaded =
      [](std::function<void()>) { return platform::Connection(); };
  // Others that dress in the battlefield's theme (the clan ship) hear of each new background.
  std::function<void(BackgroundType)> themeShown = [](BackgroundType) {};
};
