#pragma once
// What the bonus engine and its derived-bonus models ask of the subsystems above them. Each
// owner fills its slots while it lives; the defaults are the game without that owner: no skill
// running, no season, no events. The load chain and the prestige are heard directly
// (foundation/LoadChain.h, foundation/GameEvents.h).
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

  // Active skills, by their skill id value.
  SKYREND_SLOT(skills, isSkillActive, std::function<bool(int skillId)>) = [](int) {
    return false;
  };
  SKYREND_SLOT(skills, connectSkillStatusChanged,
               std::function<platform::Connection(std::function<void(int skillId)>)>) =
      [](std::function<void(int)>) { return platform::Connection(); };

  // Events the stats-tracked bonuses count (a prestige is GameEvents::Prestige).
  SKYREND_SLOT(battle, connectPlayerTapped, Connect) = NoConnection;  // a battlefield tap
  SKYREND_SLOT(battle, connectMonsterDeathMoment,
               std::function<platform::Connection(std::function<void(const BonusMonsterDeath&)>)>) =
      [](std::function<void(const BonusMonsterDeath&)>) { return platform::Connection(); };
  SKYREND_SLOT(fairies, connectFairyTapped, Connect) = NoConnection;
  // Joining and leaving alike.
  SKYREND_SLOT(events, connectSeasonJoinedOrLeft, Connect) = NoConnection;
  // The season's best stage or a report.
  SKYREND_SLOT(events, connectSeasonMaxStageChanged, Connect) = NoConnection;

  // The endgame season's start; the default, the latest date, keeps the day count below 0.
  SKYREND_SLOT(events, seasonStart, std::function<DateTime()>) = [] { return DateTime::MaxValue; };

  // The capped login streak of the daily rewards, for a description.
  SKYREND_SLOT(achievements, loginStreakCapped, std::function<int()>) = [] { return 0; };
};
