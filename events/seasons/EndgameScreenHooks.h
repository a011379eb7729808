#pragma once
// What the endgame model asks of its screens, which sit above it: the screens fill these slots
// while the play scene lives.
#include <functional>

#include "foundation/HookSlots.h"

struct EndgameScreenHooks : HookSlots<EndgameScreenHooks> {
  // Opens the endgame panel on its Info tab, after the board was fetched.
  SKYREND_SLOT(events, createEndgamePanel, std::function<void()>) = [] {};
  // Opens the previous season's board, after it was fetched.
  SKYREND_SLOT(events, createPreviousLeaderboardPanel, std::function<void()>) = [] {};
  // Opens the result of the season just ended, read from the model's last season record.
  SKYREND_SLOT(events, createSeasonCompletePanel, std::function<void()>) = [] {};
  // Opens the introduction a player sees when a season opens to them.
  SKYREND_SLOT(events, createTutorialPanel, std::function<void()>) = [] {};
};
