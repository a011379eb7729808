#pragma once
// What the stage logic asks of the battle parts and subsystems that sit beside or above it.
// Each owner fills its slots while it lives; every default is the battle without that owner:
// the kill's gold credited to the player at once, no flying pickups, no floating texts, no
// special monsters, no contracts, no tournament and no load chain to follow.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle/BackgroundTypes.h"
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

  // The coins queue drops the gold as coins that fly to the counter and credit it on arrival.
  // Without it the gold is credited at once, exactly once.
  std::function<void(const ZVDouble& gold, CoinDropSource source, int coinCount, bool bigCoin)>
      dropCoins;
  // Floating texts: the monsters one blow killed (counting the one hit) and a family's extra
  // members.
  std::function<void(int killed)> showMultiMonsterText = [](int) {};
  std::function<void(int extraMembers)> showFamilyCountText = [](int) {};
  // Mana strips fly to the mana bar; without them the mana is added at once.
  std::function<void(float mana)> spawnManaStrips;
  // Every pickup of every kind still on the battlefield is collected.
  std::function<void(bool prestige)> collectAllPickups = [](bool) {};
  // Equipment and skill points waiting on the battlefield are dropped again.
  std::function<void(bool doAnimation)> tryDropItems = [](bool) {};

  // Special monsters: the class of the first kind whose spawn roll succeeds (Normal: none),
  // the defeat action of the kind owning a class, the end of every kind's stage effect after a
  // boss, and the wave size left by their effects.
  std::function<MonsterClass()> rollSpecialMonster = [] { return MonsterClass::Normal; };
  std::function<void(MonsterClass)> specialDefeatAction = [](MonsterClass) {};
  Action updateSpecialEffectEnds = [] {};
  std::function<int(int waveSize)> specialWaveSize = [](int waveSize) { return waveSize; };
  // The look of the special kind owning a class; None when no kind owns it. Without the kinds,
  // the look named like the class, and the treasure chest for the treasure monster.
  std::function<MonsterType(MonsterClass)> specialMonsterLook = [](MonsterClass monsterClass) {
    if (monsterClass == MonsterClass::Radeduvoze) return MonsterType::Chest;
    return MonsterTypeFromName(EnumName(monsterClass)).value_or(MonsterType::None);
  };

  // Skills, talents and perks.
  std::function<bool()> isAnyContractActive = [] { return false; };
  std::function<bool()> isMagnumOpusRunning = [] { return false; };
  // The damage multiplier of the running skills, perks and talents that the attack path
  // applies after the boss or monster bonus (1: none running).
  std::function<ZVDouble(DamageType)> activeEffectsDamageMultiplier = [](DamageType) {
    return ZVDouble::One;
  };
  // The heroes' weakening of the monster, applied to every multiplied attack (1: no heroes).
  std::function<ZVDouble(DamageType)> heroWeakenDamageMultiplier = [](DamageType) {
    return ZVDouble::One;
  };
  // Stages a cloaked boss kill skips on top (0: no cloaking or the roll failed).
  std::function<int()> cloakingStagesSkipped = [] { return 0; };

  // Tournaments and seasons.
  std::function<bool()> isTournamentActive = [] { return false; };
  std::function<bool()> isPlayerSeasonActive = [] { return false; };
  // The logic of a mode other than the main one and the dungeon; none while its feature is
  // absent, and switching to that mode then leaves no logic current.
  std::function<std::unique_ptr<StageLogic>(StageType)> makeModeLogic = [](StageType) {
    return std::unique_ptr<StageLogic>();
  };
  // The primary bonus of the equipped slash item; none when nothing is equipped there.
  std::function<std::optional<BonusType>()> equippedSlashBonus = [] {
    return std::optional<BonusType>();
  };

  // The biggest single gold payout at a stage, for starting gold and stage-skip monsters.
  // Without the player's estimate, the larger of the treasure and boss drops at the stage.
  std::function<ZVDouble(int stage)> largestGoldSourceAmount;

  // The theme-change curtain; it calls onComplete when it has covered the screen. Without it
  // the change happens at once.
  std::function<void(BackgroundType, Action onComplete)> playThemeChangeAnimation =
      [](BackgroundType, Action onComplete) {
        if (onComplete) onComplete();
      };

  // The wave display (kills of the wave) is shown during a wave and hidden around a boss.
  std::function<void(bool visible)> setWaveDisplayVisible = [](bool) {};

  // Achievement progress by name ("BossKill", "MonsterKill", "ReachStage", ...).
  std::function<void(const std::string& name, double amount)> addAchievementProgress =
      [](const std::string&, double) {};
  // The stage kept as a stored preference for the session.
  std::function<void(int stage)> storeStagePreference = [](int) {};
  // The pets hear that a boss fight began.
  Action bossStarted = [] {};

  // The load chain's stage-logic step, and the prestige.
  Connect connectSetStageLogic = NoEvent;
  Connect connectPrestige = NoEvent;
};
