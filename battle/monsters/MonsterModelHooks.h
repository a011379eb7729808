#pragma once
// What the monster model asks of the subsystems above it and of battle parts not yet in place.
// Each owner fills its slots while it lives; the defaults are the battle without that owner:
// stage 1, no tournament, challenge, contract, skill or special effect, and nobody listening.
#include <functional>
#include <string>

#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/DamageType.h"
#include "battle/stage/StageType.h"
#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"

struct MonsterModelHooks : HookSlots<MonsterModelHooks> {
  using Connect = std::function<platform::Connection(std::function<void()>)>;
  static platform::Connection NoConnection(std::function<void()>) { return {}; }

  // The stage logic controller: the stage on screen and the stage-change event before a spawn.
  std::function<int()> currentStage = [] { return 1; };
  std::function<platform::Connection(std::function<void(StageType)>)> connectStageChangedPreSpawn =
      [](std::function<void(StageType)>) { return platform::Connection(); };
  // Asked when the active scaling row changed under a monster on screen.
  std::function<void()> recomputeCurrentMonsterHP = [] {};
  // The two monster events the controller raises for its listeners.
  std::function<void(const MonsterInfo&)> monsterSpawned = [](const MonsterInfo&) {};
  std::function<void(const ZVDouble&, DamageType)> damageDealtToMonster = [](const ZVDouble&,
                                                                             DamageType) {};

  // The monster controller shows a damage number.
  std::function<void(const ZVDouble&, DamageType)> showDamageText = [](const ZVDouble&,
                                                                       DamageType) {};
  // The floating-text pool floats a gold text; asianFont picks the font for those scripts.
  std::function<void(const std::string& text, bool asianFont)> showSpecialGoldText =
      [](const std::string&, bool) {};

  // Tournaments: the honour in force (0 outside an active tournament), whether one is current
  // and active, and the progress last reported; the challenge mode.
  std::function<double()> tournamentHonour = [] { return 0.0; };
  std::function<bool()> isTournamentActive = [] { return false; };
  std::function<int()> tournamentProgressReported = [] { return 0; };
  std::function<bool()> isChallengeMode = [] { return false; };

  // The player's highest stage this season.
  std::function<int()> seasonalMaxStageReached = [] { return 0; };

  // Skills and talents.
  std::function<bool()> isForbiddenContractActive = [] { return false; };
  std::function<bool()> isHandOfMidasRunning = [] { return false; };
  // A prestige is in progress: the monster takes no damage.
  std::function<bool()> isPrestigeInProgress = [] { return false; };
  // The treasure-monster stage effect of the special monsters.
  std::function<bool()> isRadeduvozeEffectActive = [] { return false; };

  // Events the model follows: a raid fight made (true) or cleaned up (false), the save loaded
  // and the player registered.
  std::function<platform::Connection(std::function<void(bool)>)> connectRaidFightExists =
      [](std::function<void(bool)>) { return platform::Connection(); };
  Connect connectSaveFileLoaded = NoConnection;
  Connect connectAccountRegistered = NoConnection;
};
