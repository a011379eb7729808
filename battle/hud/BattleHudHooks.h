#pragma once
// What the battle's HUD pieces ask of the stage logic controller, the monster controller, the
// boss timer and the subsystems above the battle. Each default is the battle without that
// owner: no kills in a wave of the base size, no monster events, no boss timer, no equipment
// drops and no tournament. The stage itself is the game's shared fact (GameFacts).
#include <functional>

#include "battle/stage/DamageType.h"
#include "battle/stage/StageType.h"
#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "server/ServerVarsModel.h"

struct BattleHudHooks : HookSlots<BattleHudHooks> {
  using Connect = std::function<platform::Connection(std::function<void()>)>;
  static platform::Connection NoConnection(std::function<void()>) { return {}; }

  // The stage logic controller: its stage-changed event with the mode, the kills of the wave
  // (enemyKillCount), the wave size (GetMonsterCountPerStage) and the kill-count event.
  SKYREND_SLOT(battle, connectStageChanged,
               std::function<platform::Connection(std::function<void(StageType)>)>) =
      [](std::function<void(StageType)>) { return platform::Connection(); };
  SKYREND_SLOT(battle, enemyKillCount, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(battle, monsterCountPerStage, std::function<int()>) = [] {
    return ServerVarsModel::monsterCountBase;
  };
  SKYREND_SLOT(battle, connectEnemyCountChanged,
               std::function<platform::Connection(std::function<void(int)>)>) =
      [](std::function<void(int)>) { return platform::Connection(); };
  // Its monster events: spawned, damage dealt, current health recomputed.
  SKYREND_SLOT(battle, connectMonsterSpawn, Connect) = NoConnection;
  SKYREND_SLOT(
      battle, connectDamageDealtToMonster,
      std::function<platform::Connection(std::function<void(const ZVDouble&, DamageType)>)>) =
      [](std::function<void(const ZVDouble&, DamageType)>) { return platform::Connection(); };
  SKYREND_SLOT(battle, connectCurrentMonsterHPModified, Connect) = NoConnection;

  // The monster controller's stun event (true while stunned).
  SKYREND_SLOT(battle, connectMonsterStunned,
               std::function<platform::Connection(std::function<void(bool)>)>) =
      [](std::function<void(bool)>) { return platform::Connection(); };
  // The boss timer's started and ended events.
  SKYREND_SLOT(battle, connectBossTimerStarted, Connect) = NoConnection;
  SKYREND_SLOT(battle, connectBossTimerEnded, Connect) = NoConnection;

  // Equipment: the current monster is a boss that will drop equipment.
  SKYREND_SLOT(equipment, isEquipmentDropBoss, std::function<bool()>) = [] { return false; };
  // Tournaments: the honour amount's change and the tournament status change (the honour in
  // force itself is MonsterModelHooks::tournamentHonour).
  SKYREND_SLOT(tournaments, connectHonourChanged, Connect) = NoConnection;
  SKYREND_SLOT(tournaments, connectTournamentStatusChanged, Connect) = NoConnection;
};
