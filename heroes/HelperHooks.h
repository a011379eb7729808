#pragma once
// What the heroes ask of the subsystems above them. Each owner fills its slots while it lives;
// the defaults are the game without that owner: no load-chain events, no active skill, perk or
// talent running, no prestige, no achievements or telemetry, no equipped hat, no VIP perks.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"

struct HelperHooks : HookSlots<HelperHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoConnection(Action) { return {}; }

  // The game controller's load chain: the bonus-engine stage and the progress download flag.
  Connect connectBonusModelLoaded = NoConnection;
  std::function<bool()> didDownloadProgress = [] { return false; };
  // The prestige model: a prestige succeeded; a successful prestige starts (before the models
  // reset, so the figures still have their records).
  Connect connectPrestige = NoConnection;
  Connect connectPrePrestige = NoConnection;

  // The active skills: whether the hero boost runs, and its status changes (true: now active).
  std::function<bool()> isHelperBoostActive = [] { return false; };
  std::function<platform::Connection(std::function<void(bool active)>)>
      connectHelperBoostStatusChanged =
          [](std::function<void(bool)>) { return platform::Connection(); };
  // The timed perks: the make-it-rain perk changed (true: now enabled).
  std::function<platform::Connection(std::function<void(bool enabled)>)>
      connectMakeItRainChanged = [](std::function<void(bool)>) { return platform::Connection(); };
  // The skill tree: whether the hero-boost talent is unlocked, and its changes.
  std::function<bool()> isHelperBoostTalentUnlocked = [] { return false; };
  Connect connectHelperBoostTalentChanged = NoConnection;

  // The challenge tournament being joined (its start-up levels are free).
  std::function<bool()> isChallengeJoin = [] { return false; };
  // The VIP perk that unlocks the start-up upgrade-all.
  std::function<bool()> isAutoUpgradeUnlocked = [] { return false; };
  // After a start-up run (the mana is refilled already when a prestige came before): with the
  // VIP perk for it, the sword master's and the active skills' automatic levels (the shop's VIP
  // model with the player model and the active skills).
  std::function<void(bool afterPrestige)> afterStartupUpgradeAll = [](bool) {};

  // Achievements by name ("HelperLevels", "Weapons", "HelperDPS"): add to or set the progress.
  std::function<void(const std::string&, double)> addAchievementProgress =
      [](const std::string&, double) {};
  std::function<void(const std::string&, double)> setAchievementProgress =
      [](const std::string&, double) {};
  // An achievement's progress by name ("UnlockHeroes"); negative without achievements.
  std::function<double(const std::string&)> achievementProgress = [](const std::string&) {
    return -1.0;
  };
  // Telemetry: a hero level-up before the first prestige (hero name, old, new level).
  std::function<void(const std::string&, int, int)> queueHelperLevelUp =
      [](const std::string&, int, int) {};
  // The reward presentation: one weapon's reward animation, then `collected` when its effect ends.
  // Without it the weapon is collected at once.
  std::function<void(const std::string& heroName, std::function<void()> collected)>
      queueWeaponRewardAnimation = [](const std::string&, std::function<void()> collected) {
        collected();
      };
  // The equipment model: the hat's bonuses dividing a hero's damage out (1: no hat).
  std::function<ZVDouble(int classBonusType, int spatialBonusType)> hatDamageFactor =
      [](int, int) { return ZVDouble(1); };
};
