#pragma once
// What the player model asks of the subsystems above it. Each owner fills its slots while it
// lives; the defaults are the game without that owner: no heroes, no skills, no season, no
// flying pickups (amounts are credited at once) and panels that only log. The load chain, the
// current stage and the achievements are heard and asked directly (foundation/LoadChain.h,
// foundation/GameFacts.h).
#include <functional>
#include <string>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "player/model/DiamondTransactionType.h"
#include "player/model/HelperDamageConversion.h"

struct PlayerHooks : HookSlots<PlayerHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoEvent(Action) { return {}; }

  // Stages: the prestige model's best server stage and the endgame season (the current stage and
  // the stage achievement are GameFacts).
  SKYREND_SLOT(prestige, maxPrestigeStageServer, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(events, activeSeasonId, std::function<int()>) = [] { return -1; };

  // The gold sources a stage can pay at once, for the largest of them: the treasure monster's
  // drop for `count` monsters and the boss's drop (the monster model), the fairy's gold with its
  // video (the fairies) and the pet's Midas gold (the pets; 0 while its event is locked).
  // Without their owners, nothing.
  SKYREND_SLOT(battle, treasureGoldDrop, std::function<ZVDouble(int stage, int count)>) =
      [](int, int) { return ZVDouble(); };
  SKYREND_SLOT(battle, bossGoldDrop, std::function<ZVDouble(int stage)>) = [](int) {
    return ZVDouble();
  };
  SKYREND_SLOT(fairies, fairyGold, std::function<ZVDouble(int stage)>) = [](int) {
    return ZVDouble();
  };
  SKYREND_SLOT(pets, petMidasGold, std::function<ZVDouble(int stage)>) = [](int) {
    return ZVDouble();
  };
  SKYREND_SLOT(events, seasonMaxStageReached, std::function<int()>) = [] { return 0; };
  // An account switch is running: local diamond counters are not the server's then.
  SKYREND_SLOT(tournaments, isAccountSwitching, std::function<bool()>) = [] { return false; };

  // Flying pickups. Without the queues nothing is in flight and amounts are credited at once.
  SKYREND_SLOT(artifacts, relicsInFlight, std::function<ZVDouble()>) = [] { return ZVDouble(); };
  SKYREND_SLOT(battle, seasonalRelicsInFlight, std::function<ZVDouble()>) = [] {
    return ZVDouble();
  };
  // Asks the diamond queue to fly `amount` in `icons` icons; false when there is no queue (the
  // caller then credits at once).
  SKYREND_SLOT(battle, flyDiamonds,
               std::function<bool(int amount, int icons, DiamondTransactionType, float x,
                                  float y)>) =
      [](int, int, DiamondTransactionType, float, float) { return false; };
  SKYREND_SLOT(battle, collectFlyingDiamonds, Action) = [] {};
  // Server diamonds the device paid at once for salvages whose batch the server has not
  // answered yet: a reply without them is that far behind.
  SKYREND_SLOT(equipment, unconfirmedSalvageDiamonds, std::function<int()>) = [] { return 0; };
  // Mana strips: false when there is no strip queue (the caller then adds the mana at once).
  SKYREND_SLOT(battle, flyManaStrips, std::function<bool(float amount)>) = [](float) {
    return false;
  };
  // The artifact lists follow a change of the relic totals.
  SKYREND_SLOT(artifacts, syncArtifactList, std::function<void(bool seasonal)>) = [](bool) {};

  // Heroes: total DPS without attack rate, with enhancements, converted for a tap attack (its
  // changes are GameEvents::HelperDPSChanged).
  SKYREND_SLOT(heroes, allHelperDPS, std::function<ZVDouble(HelperDamageConversion)>) =
      [](HelperDamageConversion) { return ZVDouble(); };

  // Active skills: the mana cap they give (initial plus one share per unlocked skill), whether
  // the crit and tap boosts run, the mana cost of a skill at a level, and their events.
  SKYREND_SLOT(skills, activeSkillsManaCap, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(skills, isCritBoostRunning, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(skills, isTapBoostRunning, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(skills, skillManaCost, std::function<int(int skillId, int level)>) = [](int, int) {
    return 0;
  };
  SKYREND_SLOT(skills, connectSkillLevelChanged,
               std::function<platform::Connection(std::function<void(int skillId, int level)>)>) =
      [](std::function<void(int, int)>) { return platform::Connection{}; };
  // Only the crit and tap boosts matter here.
  SKYREND_SLOT(skills, connectCritOrTapBoostChanged, Connect) = NoEvent;

  // Skill tree: points of a branch in the main build (branches 0 to 5 in the order purple,
  // green, red, orange, blue, yellow) and the main build's server sync.
  SKYREND_SLOT(skilltree, branchPoints, std::function<int(int branch)>) = [](int) { return 0; };
  SKYREND_SLOT(skilltree, connectMainSkillTreeSynced, Connect) = NoEvent;

  // The account's challenge tournament participation count and its refresh event.
  SKYREND_SLOT(tournaments, ctParticipationCount, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(tournaments, connectCTParticipationChanged, Connect) = NoEvent;

  // When the account registered (the local diamond allowance grows by the day from it).
  SKYREND_SLOT(startup, registeredTime, std::function<DateTime()>) = [] {
    return DateTime::UtcNow();
  };

  // Total of the raid card levels.
  SKYREND_SLOT(raid, raidCardLevelsTotal, std::function<int()>) = [] { return 0; };

  // Presentation the owners provide.
  SKYREND_SLOT(player, openAlert,
               std::function<void(const std::string& title, const std::string& description)>) =
      [](const std::string&, const std::string&) {};
  SKYREND_SLOT(shop, openDiamondFundingPanel, Action) = [] {};
  SKYREND_SLOT(shop, openChallengeCurrencyFundingPanel, Action) = [] {};
  SKYREND_SLOT(rewards, openDiamondRewardPanel, std::function<void(int reward)>) = [](int) {};
  SKYREND_SLOT(rewards, queueSkillPointReward, std::function<void(int gained)>) = [](int) {};
  SKYREND_SLOT(telemetry, logSwordMasterUpgrade, std::function<void(int oldLevel, int newLevel)>) =
      [](int, int) {};
};
