#pragma once
// What the monster model asks of the battle's other parts and of the subsystems above it. Each
// owner fills its slots while it lives; the defaults are the battle without that owner: no
// tournament, challenge, contract, skill or special effect, and nobody listening. The stage,
// the best stage this season, a running prestige, the save's loading and the account's
// registration are the game's shared facts (GameFacts, LoadChain, GameEvents).
#include <functional>
#include <string>

#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/DamageType.h"
#include "battle/stage/StageType.h"
#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"

struct MonsterModelHooks : HookSlots<MonsterModelHooks> {
  // The stage logic controller: the stage-change event before a spawn.
  SKYREND_SLOT(battle, connectStageChangedPreSpawn,
               std::function<platform::Connection(std::function<void(StageType)>)>) =
      [](std::function<void(StageType)>) { return platform::Connection(); };
  // The stage logic controller: the moment a monster dies.
  SKYREND_SLOT(battle, connectMonsterDeathMoment,
               std::function<platform::Connection(std::function<void()>)>) =
      [](std::function<void()>) { return platform::Connection(); };
  // Asked when the active scaling row changed under a monster on screen.
  SKYREND_SLOT(battle, recomputeCurrentMonsterHP, std::function<void()>) = [] {};
  // The two monster events the controller raises for its listeners.
  SKYREND_SLOT(battle, monsterSpawned,
               std::function<void(const MonsterInfo&)>) = [](const MonsterInfo&) {};
  SKYREND_SLOT(battle, damageDealtToMonster, std::function<void(const ZVDouble&, DamageType)>) =
      [](const ZVDouble&, DamageType) {};

  // The monster controller shows a damage number.
  SKYREND_SLOT(battle, showDamageText, std::function<void(const ZVDouble&, DamageType)>) =
      [](const ZVDouble&, DamageType) {};
  // The floating-text pool floats a gold text; asianFont picks the font for those scripts.
  SKYREND_SLOT(battle, showSpecialGoldText,
               std::function<void(const std::string& text, bool asianFont)>) =
      [](const std::string&, bool) {};

  // Tournaments: the honour in force (0 outside an active tournament), whether one is current
  // and active, and the progress last reported; the challenge mode.
  SKYREND_SLOT(tournaments, tournamentHonour, std::function<double()>) = [] { return 0.0; };
  SKYREND_SLOT(tournaments, isTournamentActive, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(tournaments, tournamentProgressReported, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(tournaments, isChallengeMode, std::function<bool()>) = [] { return false; };

  // Skills and talents.
  SKYREND_SLOT(skills, isForbiddenContractActive, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(skills, isHandOfMidasRunning, std::function<bool()>) = [] { return false; };
  // The look of the special kind owning a class; None when no kind owns it. Without the kinds,
  // the look named like the class, and the treasure chest for the treasure monster.
  SKYREND_SLOT(battle, specialMonsterLook,
               std::function<MonsterType(MonsterClass)>) = [](MonsterClass monsterClass) {
    if (monsterClass == MonsterClass::Radeduvoze) return MonsterType::Chest;
    return MonsterTypeFromName(EnumName(monsterClass)).value_or(MonsterType::None);
  };
  // The treasure-monster stage effect of the special monsters.
  SKYREND_SLOT(battle, isRadeduvozeEffectActive, std::function<bool()>) = [] { return false; };

  // A raid fight made (true) or cleaned up (false).
  SKYREND_SLOT(raid, connectRaidFightExists,
               std::function<platform::Connection(std::function<void(bool)>)>) =
      [](std::function<void(bool)>) { return platform::Connection(); };
};
