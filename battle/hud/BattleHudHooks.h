#pragma once
// What the battle's HUD pieces ask of the stage logic controller, the monster controller, the
// boss timer and the subsystems above the battle. Each default is the battle without that
// owner: the stage of the battle's controller, no kills in a wave of the base size, no monster
// events, no boss timer, no equipment drops and no tournament.
#include <functional>

#include "battle/stage/DamageType.h"
#include "battle/stage/StageType.h"
#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"

struct BattleHudHooks : HookSlots<BattleHudHooks> {
  using Connect = std::function<platform::Connection(std::function<void()>)>;
  static platform::Connection NoConnection(std::function<void()>) { return {}; }

  BattleHudHooks();

  // The stage logic controller: the stage and its stage-changed event, the kills of the wave
  // (enemyKillCount), the wave size (GetMonsterCountPerStage) and the kill-count event.
  std::function<int()> currentStage;
  std::function<platform::Connection(std::function<void(StageType)>)> connectStageChanged;
  std::function<int()> enemyKillCount = [] { return 0; };
  std::function<int()> monsterCountPerStage;
  std::function<platform::Connection(std::function<void(int)>)> connectEnemyCountChanged =
      [](std::function<void(int)>) { return platform::Connection(); };
  // Its monster events: spawned, damage dealt, current health recomputed.
  Connect connectMonsterSpawn = NoConnection;
  std::function<platform::Connection(std::function<void(const ZVDouble&, DamageType)>)>
      connectDamageDealtToMonster = [](std::function<void(const ZVDouble&, DamageType)>) {
        return platform::Connection();
      };
  Connect connectCurrentMonsterHPModified = NoConnection;

  // The monster controller's stun event (true while stunned).
  std::function<platform::Connection(std::function<void(bool)>)> connectMonsterStunned =
      [](std::function<void(bool)>) { return platform::Connection(); };
  // The boss timer's started and ended events.
  Connect connectBossTimerStarted = NoConnection;
  Connect connectBossTimerEnded = NoConnection;

  // Equipment: the current monster is a boss that will drop equipment.
  std::function<bool()> isEquipmentDropBoss = [] { return false; };
  // Tournaments: the honour amount's change and the tournament status change (the honour in
  // force itself is MonsterModelHooks::tournamentHonour).
  Connect connectHonourChanged = NoConnection;
  Connect connectTournamentStatusChanged = NoConnection;
};
