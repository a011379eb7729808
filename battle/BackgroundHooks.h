#pragma once
// What the backgrounds ask of the battle's stage parts and of the modes above them. Each default
// is the answer when that owner is absent: the main mode, no stage-skip boss on screen, and
// nobody showing the lock on a stage bar, no perk running. The stage, the best stage and the
// save's loading are the game's shared facts (GameFacts, LoadChain).
#include <functional>

#include "battle/BackgroundTypes.h"
#include "foundation/HookSlots.h"
#include "platform/core/Event.h"
#include "player/SkillIds.h"

struct BackgroundHooks : HookSlots<BackgroundHooks> {
  // The challenge-tournament mode shows its own theme at every stage.
  SKYREND_SLOT(tournaments, isChallengeTournament, std::function<bool()>) = [] { return false; };
  // A stage-skip boss on screen keeps a newly loaded background wobbling.
  SKYREND_SLOT(battle, currentMonsterIsStageSkipBoss, std::function<bool()>) = [] { return false; };
  // The stage bar's lock filler (0 to 1) and the theme its lock is shown in.
  SKYREND_SLOT(battle, setLockProgress, std::function<void(float)>) = [](float) {};
  SKYREND_SLOT(battle, setLockColour, std::function<void(BackgroundType)>) = [](BackgroundType) {};
  // Others that dress in the battlefield's theme (the clan ship) hear of each new background.
  SKYREND_SLOT(clan, themeShown, std::function<void(BackgroundType)>) = [](BackgroundType) {};
  // The perks' environments: whether a perk runs, and each change of a perk's status (enabled
  // when it now runs).
  SKYREND_SLOT(skills, isPerkActive, std::function<bool(PerkID)>) = [](PerkID) { return false; };
  SKYREND_SLOT(skills, connectPerkStatusChanged,
               std::function<platform::Connection(std::function<void(PerkID, bool enabled)>)>) =
      [](std::function<void(PerkID, bool)>) { return platform::Connection{}; };
};
