#pragma once
// What the stage logic asks of the battle parts and subsystems that sit beside or above it.
// Each owner fills its slots while it lives; every default is the battle without that owner:
// the kill's gold credited to the player at once, no flying pickups, no floating texts, no
// special monsters, no contracts and no tournament. The load chain, the prestige and the
// achievements are the game's shared signals and facts (LoadChain, GameEvents, GameFacts).
#include <functional>
#include <memory>
#include <optional>

#include "battle/drops/CoinDropSource.h"
#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/DamageType.h"
#include "battle/stage/StageLogic.h"
#include "battle/stage/StageType.h"
#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "player/bonus/BonusType.h"




struct StageLogicHooks : HookSlots<StageLogicHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoEvent(Action) { return {}; }

  // The wave's kill count on the battle's top bar is shown during a wave and hidden for a boss.
  SKYREND_SLOT(battle, showWaveDisplay, std::function<void(bool visible)>) = [](bool) {};

  // The coins queue drops the gold as coins that fly to the counter and credit it on arrival.
  // Without it the gold is credited at once, exactly once.
  SKYREND_SLOT(battle, dropCoins,
               std::function<void(const ZVDouble& gold, CoinDropSource source, int coinCount,
                                  bool bigCoin)>);  // null: credit at once
  // Floating texts: the monsters one blow killed (counting the one hit) and a family's extra
  // members.
  SKYREND_SLOT(battle, showMultiMonsterText, std::function<void(int killed)>) = [](int) {};
  SKYREND_SLOT(battle, showFamilyCountText, std::function<void(int extraMembers)>) = [](int) {};
  // Mana strips fly to the mana bar; without them the mana is added at once.
  SKYREND_SLOT(battle, spawnManaStrips, std::function<void(float mana)>);  // null: at once
  // Every pickup of every kind still on the battlefield is collected.
  SKYREND_SLOT(battle, collectAllPickups, std::function<void(bool prestige)>) = [](bool) {};
  // Equipment and skill points waiting on the battlefield are dropped again.
  SKYREND_SLOT(equipment, tryDropItems, std::function<void(bool doAnimation)>) = [](bool) {};
  SKYREND_SLOT(skilltree, tryDropSkillPoint, std::function<void(bool doAnimation)>) = [](bool) {};

  // Special monsters: the class of the first kind whose spawn roll succeeds (Normal: none),
  // the defeat action of the kind owning a class, the end of every kind's stage effect after a
  // boss, and the wave size left by their effects.
  SKYREND_SLOT(battle, rollSpecialMonster, std::function<MonsterClass()>) = [] {
    return MonsterClass::Normal;
  };
  SKYREND_SLOT(battle, specialDefeatAction, std::function<void(MonsterClass)>) = [](MonsterClass) {
  };
  SKYREND_SLOT(battle, updateSpecialEffectEnds, Action) = [] {};
  SKYREND_SLOT(battle, specialWaveSize, std::function<int(int waveSize)>) = [](int waveSize) {
    return waveSize;
  };

  // Skills, talents and perks.
  SKYREND_SLOT(skills, isAnyContractActive, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(skills, isMagnumOpusRunning, std::function<bool()>) = [] { return false; };
  // The damage multiplier of the running skills, perks and talents that the attack path
  // applies after the boss or monster bonus (1: none running).
  SKYREND_SLOT(skills, activeEffectsDamageMultiplier,
               std::function<ZVDouble(DamageType)>) = [](DamageType) { return ZVDouble::One; };
  // The heroes' weakening of the monster, applied to every multiplied attack (1: no heroes).
  SKYREND_SLOT(heroes, heroWeakenDamageMultiplier,
               std::function<ZVDouble(DamageType)>) = [](DamageType) { return ZVDouble::One; };
  // Stages a cloaked boss kill skips on top (0: no cloaking or the roll failed).
  SKYREND_SLOT(skills, cloakingStagesSkipped, std::function<int()>) = [] { return 0; };

  // Tournaments and seasons.
  SKYREND_SLOT(tournaments, isTournamentActive, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(events, isPlayerSeasonActive, std::function<bool()>) = [] { return false; };
  // The logic of a mode other than the main one, the dungeon and the raid fight; none while its
  // feature is absent, and switching to that mode then leaves no logic current.
  SKYREND_SLOT(tournaments, makeModeLogic, std::function<std::unique_ptr<StageLogic>(StageType)>) =
      [](StageType) { return std::unique_ptr<StageLogic>(); };
  // The primary bonus of the equipped slash item; none when nothing is equipped there.
  SKYREND_SLOT(equipment, equippedSlashBonus, std::function<std::optional<BonusType>()>) = [] {
    return std::optional<BonusType>();
  };

  // The stage kept as a stored preference for the session.
  SKYREND_SLOT(telemetry, storeStagePreference, std::function<void(int stage)>) = [](int) {};
  // The pets hear that a boss fight began.
  SKYREND_SLOT(pets, bossStarted, Action) = [] {};
  // Whether the run has reached the stage a prestige needs (no prestige: never).
  SKYREND_SLOT(prestige, canPrestige, std::function<bool()>) = [] { return false; };
};
