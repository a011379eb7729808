#pragma once
// Queries about the running game that folders at every height ask, each answered by the one
// folder that owns the fact. One slot per fact: a folder asks here instead of keeping a copy of
// the question in its own hooks.
#include <functional>
#include <string>
#include <string_view>

#include "foundation/HookSlots.h"

struct GameFacts : HookSlots<GameFacts> {
  // Whether the game runs a challenge tournament, on its own save (the icon tags below switch
  // to the challenge set, request bodies leave out what a challenge does not carry).
  SKYREND_SLOT(tournaments, isInChallengeMode, std::function<bool()>) = [] { return false; };
  // The battle's current stage.
  SKYREND_SLOT(battle, currentStage, std::function<int()>) = [] { return 1; };
  // The prestige record: prestiges done (this account), and whether one is running now.
  SKYREND_SLOT(prestige, prestigeCount, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(prestige, isPrestigeInProgress, std::function<bool()>) = [] { return false; };
  // The skill tree: whether a talent is unlocked, by name.
  SKYREND_SLOT(skilltree, isTalentUnlocked, std::function<bool(std::string_view talent)>) =
      [](std::string_view) { return false; };
  // Achievements by name: add to or set the progress; read it (negative without achievements).
  SKYREND_SLOT(achievements, addAchievementProgress,
               std::function<void(const std::string& name, double amount)>) =
      [](const std::string&, double) {};
  SKYREND_SLOT(achievements, setAchievementProgress,
               std::function<void(const std::string& name, double amount)>) =
      [](const std::string&, double) {};
  SKYREND_SLOT(achievements, achievementProgress, std::function<double(const std::string& name)>) =
      [](const std::string&) { return -1.0; };
  // The endgame season: whether the player takes part in a running one now.
  SKYREND_SLOT(events, isPlayerSeasonActive, std::function<bool()>) = [] { return false; };
  // Whether the player has joined the current season, running or not.
  SKYREND_SLOT(events, isInEndgame, std::function<bool()>) = [] { return false; };
  // The player's best stages: ever reached (1 at least with a player), and this season.
  SKYREND_SLOT(player, maxStageReached, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(player, seasonalMaxStageReached, std::function<int()>) = [] { return 0; };
};
