#pragma once
// What the heroes ask of the subsystems above them. Each owner fills its slots while it lives;
// the defaults are the game without that owner: no active skill, perk or talent running, no
// tournament, no telemetry, no equipped hat, no VIP perks. The load chain, the prestige moments,
// the talents and the achievements are shared facts (foundation/LoadChain.h, GameEvents.h,
// GameFacts.h).
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"

struct HelperHooks : HookSlots<HelperHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoConnection(Action) { return {}; }

  // The game controller: this load applied progress downloaded from the server.
  SKYREND_SLOT(startup, didDownloadProgress, std::function<bool()>) = [] { return false; };

  // The active skills: whether the hero boost runs, and its status changes (true: now active).
  SKYREND_SLOT(skills, isHelperBoostActive, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(skills, connectHelperBoostStatusChanged,
               std::function<platform::Connection(std::function<void(bool active)>)>) =
      [](std::function<void(bool)>) { return platform::Connection(); };
  // The timed perks: the make-it-rain perk changed (true: now enabled).
  SKYREND_SLOT(skills, connectMakeItRainChanged,
               std::function<platform::Connection(std::function<void(bool enabled)>)>) =
      [](std::function<void(bool)>) { return platform::Connection(); };
  // The skill tree: the hero-boost talent was gained or lost.
  SKYREND_SLOT(skilltree, connectHelperBoostTalentChanged, Connect) = NoConnection;

  // The challenge tournament being joined (its start-up levels are free).
  SKYREND_SLOT(tournaments, isChallengeJoin, std::function<bool()>) = [] { return false; };
  // The VIP perk that unlocks the start-up upgrade-all.
  SKYREND_SLOT(shop, isAutoUpgradeUnlocked, std::function<bool()>) = [] { return false; };
  // After a start-up run (the mana is refilled already when a prestige came before): with the
  // VIP perk for it, the sword master's and the active skills' automatic levels (the shop's VIP
  // model with the player model and the active skills).
  SKYREND_SLOT(shop, afterStartupUpgradeAll, std::function<void(bool afterPrestige)>) = [](bool) {
  };

  // Telemetry: a hero level-up before the first prestige (hero name, old, new level).
  SKYREND_SLOT(telemetry, queueHelperLevelUp,
               std::function<void(const std::string&, int, int)>) = [](const std::string&, int,
                                                                       int) {};
  // The reward presentation: one weapon's reward animation, then `collected` when its effect ends.
  // Without it the weapon is collected at once.
  SKYREND_SLOT(rewards, queueWeaponRewardAnimation,
               std::function<void(const std::string& heroName, std::function<void()> collected)>) =
      [](const std::string&, std::function<void()> collected) { collected(); };
  // The equipment model: the hat's bonuses dividing a hero's damage out (1: no hat).
  SKYREND_SLOT(equipment, hatDamageFactor,
               std::function<ZVDouble(int classBonusType, int spatialBonusType)>) =
      [](int, int) { return ZVDouble(1); };
};
