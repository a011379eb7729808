#pragma once
// What a prestige asks of the subsystems above it or still being built. Each owner fills its
// slots while it lives; the defaults are the game without that owner: the model keeps its own
// prestige count, no season, no event pays, the battle's stand-in keeps the stage, and the
// sword master's animation ends at once.
#include <functional>
#include <optional>
#include <string>

#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "prestige/PrestigeRewardType.h"

struct PrestigeHooks : HookSlots<PrestigeHooks> {
  using Action = std::function<void()>;
  using Body = std::function<void(const platform::Json& body)>;

  // The prestige-count achievement: its progress, one more, and raising it to a server value.
  // Unset: the model counts prestiges itself.
  std::function<int()> prestigeCountProgress;
  std::function<void()> addPrestigeCountProgress;
  std::function<void(int count)> raisePrestigeCountProgress;
  std::function<void()> addDailyPrestige = [] {};

  std::function<bool()> isInChallengeMode = [] { return false; };
  // The endgame season: the player's season (-1 for none), the current one, whether the
  // player's season runs now, and its length in days.
  std::function<int()> activeSeasonID = [] { return -1; };
  std::function<int()> currentSeasonID = [] { return -1; };
  std::function<bool()> isPlayerSeasonActive = [] { return false; };
  std::function<int()> daysInSeason = [] { return 0; };

  // The battle: the highest stage allowed, moving the main stage (unset: the stand-in's stage
  // is set), the kill count, the start-of-run gold, the background lock, collecting every pickup.
  std::function<int()> maxStage;
  std::function<void(int stage)> setCurrentStage;
  std::function<int()> enemyKillCount = [] { return 0; };
  std::function<void(int kills)> setKillCount = [](int) {};
  std::function<bool()> isBossBattle = [] { return false; };
  Action stopBossTimer = [] {};
  std::function<int(int stage)> monsterCountPerStage = [](int) { return 10; };
  Action addStartingStageGold = [] {};
  Action setBackgroundLockValue = [] {};
  // Heroes: their projectiles in flight go when a run ends.
  Action clearAllProjectiles = [] {};

  // The prestige's presentation: the sword master's animation (calls onComplete when done), the
  // screen's own prestige animation, closing the open tab.
  std::function<void(Action onComplete)> playPrestigeAnimation = [](Action done) { done(); };
  Action doScreenPrestigeAnimation = [] {};
  Action closeMenuTab = [] {};

  // The game as a whole: a forced save, the load chain run again, a forced player sync, and
  // the game-loaded and time-away events.
  Action saveGame = [] {};
  Action loadGame = [] {};
  Action syncPlayer = [] {};
  std::function<platform::Connection(std::function<void(float seconds)>)> connectGameResume =
      [](std::function<void(float)>) { return platform::Connection(); };

  // The reply of a prestige, handed to the models that read their own keys from it (equipment
  // counters, Gorak souls, holiday counts, clan loyalty, game-data date, endgame, diamond vault,
  // glory, spells, challenge participation). The returned souls difference is flown when >= 1.
  std::function<int(const platform::Json& body)> syncGorakSouls = [](const platform::Json&) {
    return 0;
  };
  Body applyPrestigeReply = [](const platform::Json&) {};
  // The stage a relic fly-in starts from; the flights of relics and seasonal relics.
  std::function<void(const ZVDouble& relics)> flyRelics = [](const ZVDouble&) {};
  std::function<void(const ZVDouble& relics)> flySeasonalRelics = [](const ZVDouble&) {};
  std::function<void(int souls)> flyGorakSouls = [](int) {};
  std::function<void(int amount)> flyHolidayCurrency = [](int) {};

  // What an event pays for a prestige of this kind (holiday, souls, bomb game, races); 0 when
  // no such event runs or its daily limit is reached.
  std::function<ZVDouble(PrestigeRewardType)> eventPrestigeReward = [](PrestigeRewardType) {
    return ZVDouble();
  };
  // A scheduled event that boosts the additive relic multiplier runs, and its display text of
  // the boost; none without the scheduled events.
  std::function<bool()> isAdditiveRelicMultiplierEventActive = [] { return false; };
  std::function<std::string()> additiveRelicMultiplierEventText = [] { return std::string(); };

  // The offline walk: the prestige-reminder tutorial still waits, the welcome screen is off,
  // the VIP level, the active tournament's reported progress (none when no tournament runs),
  // the profile's best stage, the special Goraks passed.
  std::function<bool()> isRemindPrestigeTutorialIncomplete = [] { return false; };
  std::function<bool()> welcomeScreenOff = [] { return false; };
  std::function<int()> vipLevel = [] { return 0; };
  std::function<std::optional<int>()> activeTournamentProgress = [] {
    return std::optional<int>();
  };
  std::function<std::optional<int>()> profileStageCount = [] { return std::optional<int>(); };
  std::function<void(int goraksSkipped)> applySpecialGorakEffects = [](int) {};
  std::function<bool()> isHelperModelUpdating = [] { return false; };
  // The HUD's inactive-gold button; the coins flying to the gold counter (unset: credited at once).
  std::function<void(bool show)> showInactiveGoldButton = [](bool) {};
  std::function<void(const ZVDouble& amount, int coins)> flyInactiveCoins;
  // The server clock: days since its last sync, and a forced sync.
  std::function<double()> daysSinceTimeSync = [] { return 0.0; };
  std::function<void(Action onSuccess, Action onFail)> syncServerTime = [](Action ok, Action) {
    ok();
  };
};
