#pragma once
// What the bonus engine and its derived-bonus models ask of the subsystems above them. Each
// owner fills its slots while it lives; the defaults are the game without that owner: not yet
// loaded, no skill running, no season, no events.
#include <functional>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

// The dead monster as the per-prestige and per-season counters see it.
struct BonusMonsterDeath {
  bool isChestLook = false;        // its look is the treasure chest
  bool isRadeduvozeClass = false;  // its class is the treasure-chest monster's
};

struct BonusHooks : HookSlots<BonusHooks> {
  using Connect = std::function<platform::Connection(std::function<void()>)>;
  static platform::Connection NoConnection(std::function<void()>) { return {}; }

  // The load chain has passed the point where the bonus totals are announced (the game
  // controller).
  std::function<bool()> isBonusModelLoaded = [] { return false; };
  Connect connectGameLoaded = NoConnection;

  // Active skills, by their skill id value (the skills subsystem).
  std::function<bool(int skillId)> isSkillActive = [](int) { return false; };
  std::function<platform::Connection(std::function<void(int skillId)>)> connectSkillStatusChanged =
      [](std::function<void(int)>) { return platform::Connection(); };

  // Events the stats-tracked bonuses count.
  Connect connectPrestige = NoConnection;      // a prestige succeeded
  Connect connectPlayerTapped = NoConnection;  // a battlefield tap
  std::function<platform::Connection(std::function<void(const BonusMonsterDeath&)>)>
      connectMonsterDeathMoment =
          [](std::function<void(const BonusMonsterDeath&)>) { return platform::Connection(); };
  Connect connectFairyTapped = NoConnection;
  Connect connectSeasonJoinedOrLeft = NoConnection;     // joining and leaving alike
  Connect connectSeasonMaxStageChanged = NoConnection;  // the season's best stage or a report

  // The player's endgame season.
  std::function<bool()> isPlayerSeasonActive = [] { return false; };
  // Its start; the default, the latest date, keeps the day count below 0.
  std::function<DateTime()> seasonStart = [] { return DateTime::MaxValue; };

  // The capped login streak of the daily rewards, for a description.
  std::function<int()> loginStreakCapped = [] { return 0; };
};
