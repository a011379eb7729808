#pragma once
// What the player model asks of the subsystems above it. Each owner fills its slots while it
// lives; the defaults are the game without that owner: no heroes, no skills, no season, no
// achievements, no flying pickups (amounts are credited at once) and panels that only log.
#include <functional>
#include <string>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"

// The diamond channel of an addition or a spend; dropped diamonds keep it until collected.
enum class DiamondTransactionType { Server = 0, Local = 1, Achievement = 2, Fairy = 3,
                                    ChallengeCurrency = 4 };

// How the heroes' damage feeds a tap-based attack.
enum class HelperDamageConversion { None = -1, ZezadEvudiz = 0, ShadowClone = 1, Dagger = 2,
                                    GoldGun = 3 };

struct PlayerHooks : HookSlots<PlayerHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoEvent(Action) { return {}; }

  // The load chain: the tournament-bonus step and the return after time away (seconds).
  Connect connectBonusModelLoaded = NoEvent;
  std::function<platform::Connection(std::function<void(float)>)> connectGameResume =
      [](std::function<void(float)>) { return platform::Connection{}; };

  // Stages: the battle's current stage, the prestige model's best server stage, the progress of
  // the stage achievement (negative: no such achievement), the endgame season.
  std::function<int()> currentStage = [] { return 0; };
  std::function<int()> maxPrestigeStageServer = [] { return 0; };
  std::function<double()> reachStageAchievementProgress = [] { return -1.0; };
  std::function<int()> activeSeasonId = [] { return -1; };

  // The gold sources a stage can pay at once, for the largest of them: the treasure monster's
  // drop for `count` monsters and the boss's drop (the monster model), the fairy's gold with its
  // video (the fairies) and the pet's Midas gold (the pets; 0 while its event is locked).
  // Without their owners, nothing.
  std::function<ZVDouble(int stage, int count)> treasureGoldDrop = [](int, int) {
    return ZVDouble();
  };
  std::function<ZVDouble(int stage)> bossGoldDrop = [](int) { return ZVDouble(); };
  std::function<ZVDouble(int stage)> fairyGold = [](int) { return ZVDouble(); };
  std::function<ZVDouble(int stage)> petMidasGold = [](int) { return ZVDouble(); };
  std::function<int()> seasonMaxStageReached = [] { return 0; };
  // An account switch is running: local diamond counters are not the server's then.
  std::function<bool()> isAccountSwitching = [] { return false; };

  // Achievements by name ("CollectGold", "CollectRelics", "TotalSkillPoints"): add to the
  // progress, or set it.
  std::function<void(const std::string&, double)> addAchievementProgress =
      [](const std::string&, double) {};
  std::function<void(const std::string&, double)> setAchievementProgress =
      [](const std::string&, double) {};

  // Flying pickups. Without the queues nothing is in flight and amounts are credited at once.
  std::function<ZVDouble()> relicsInFlight = [] { return ZVDouble(); };
  std::function<ZVDouble()> seasonalRelicsInFlight = [] { return ZVDouble(); };
  // Asks the diamond queue to fly `amount` in `icons` icons; false when there is no queue (the
  // caller then credits at once).
  std::function<bool(int amount, int icons, DiamondTransactionType, float x, float y)>
      flyDiamonds = [](int, int, DiamondTransactionType, float, float) { return false; };
  Action collectFlyingDiamonds = [] {};
  // Mana strips: false when there is no strip queue (the caller then adds the mana at once).
  std::function<bool(float amount)> flyManaStrips = [](float) { return false; };
  // The artifact lists follow a change of the relic totals.
  std::function<void(bool seasonal)> syncArtifactList = [](bool) {};

  // Heroes: total DPS without attack rate, with enhancements, converted for a tap attack; and
  // their all-DPS-changed event.
  std::function<ZVDouble(HelperDamageConversion)> allHelperDPS =
      [](HelperDamageConversion) { return ZVDouble(); };
  Connect connectHelperDPSChanged = NoEvent;

  // Active skills: the mana cap they give (initial plus one share per unlocked skill), whether
  // the crit and tap boosts run, the mana cost of a skill at a level, and their events.
  std::function<int()> activeSkillsManaCap = [] { return 0; };
  std::function<bool()> isCritBoostRunning = [] { return false; };
  std::function<bool()> isTapBoostRunning = [] { return false; };
  std::function<int(int skillId, int level)> skillManaCost = [](int, int) { return 0; };
  std::function<platform::Connection(std::function<void(int skillId, int level)>)>
      connectSkillLevelChanged =
          [](std::function<void(int, int)>) { return platform::Connection{}; };
  // Only the crit and tap boosts matter here.
  Connect connectCritOrTapBoostChanged = NoEvent;

  // Skill tree: points of a branch in the main build (branches 0 to 5 in the order purple,
  // green, red, orange, blue, yellow) and the main build's server sync.
  std::function<int(int branch)> branchPoints = [](int) { return 0; };
  Connect connectMainSkillTreeSynced = NoEvent;

  // The account's challenge tournament participation count and its refresh event.
  std::function<int()> ctParticipationCount = [] { return 0; };
  Connect connectCTParticipationChanged = NoEvent;

  // When the account registered (the local diamond allowance grows by the day from it).
  std::function<DateTime()> registeredTime = [] { return DateTime::UtcNow(); };

  // Total of the raid card levels.
  std::function<int()> raidCardLevelsTotal = [] { return 0; };

  // Presentation the owners provide.
  std::function<void(const std::string& title, const std::string& description)> openAlert =
      [](const std::string&, const std::string&) {};
  Action openDiamondFundingPanel = [] {};
  Action openChallengeCurrencyFundingPanel = [] {};
  std::function<void(int reward)> openDiamondRewardPanel = [](int) {};
  std::function<void(int gained)> queueSkillPointReward = [](int) {};
  std::function<void(int oldLevel, int newLevel)> logSwordMasterUpgrade = [](int, int) {};
};
