#pragma once
// What the pickups ask of the subsystems above them and of the battle's stage logic, sword
// master and special monsters. Each owner fills its slots while it lives; every default is the
// game without that owner: no gold gun, no special Goraks, no events, no camera shake, the sword
// master at his usual place and no mana bar (mana strips fly to the HUD's top). Stage changes
// are the game's shared event (GameEvents).
#include <functional>
#include <optional>
#include <string>

#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Vector3.h"

struct DropsHooks : HookSlots<DropsHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoEvent(Action) { return {}; }

  // The camera shake of a mega coin's burst.
  SKYREND_SLOT(presentation, shakeCamera,
               std::function<void(float intensity, float decay)>) = [](float, float) {};

  // The sword master's sprite on the battlefield, where drops without a point start.
  SKYREND_SLOT(battle, playerSpritePosition, std::function<platform::Vector3()>) = [] {
    return platform::Vector3{-2.5f, -1.0f, -10.0f};
  };

  // The stage logic's moment of a monster's death and its chest-monster deaths.
  SKYREND_SLOT(battle, connectMonsterDeathMoment, Connect) = NoEvent;
  SKYREND_SLOT(battle, connectChestMonsterDeath, Connect) = NoEvent;
  // The Radeduvoze special Gorak's effect, which gives coins its look, and the end of it.
  SKYREND_SLOT(battle, isRadeduvozeEffectActive, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(battle, connectRadeduvozeEffectEnd, Connect) = NoEvent;
  // The skill tree's ChestGold and GoldGun talents changing (the gold gun moves the coin icon).
  SKYREND_SLOT(skilltree, connectChestGoldTalentChanged, Connect) = NoEvent;
  SKYREND_SLOT(skilltree, connectGoldGunTalentChanged, Connect) = NoEvent;

  // The gold gun's Magnum Opus talent: unlocked, running, and the bonus that keeps the gold.
  SKYREND_SLOT(skills, isMagnumOpusUnlocked, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(skills, isMagnumOpusRunning, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(skills, hasMagnumOpusRemoveGoldDrainBonus, std::function<bool()>) = [] {
    return false;
  };
  // Every coin collected, in any mode, with the charge it carries and its gold: the gold gun
  // charges from it and, while Magnum Opus runs, follows the coin's gold.
  SKYREND_SLOT(skills, coinCollected, std::function<void(float charge, const ZVDouble& gold)>) =
      [](float, const ZVDouble&) {};

  // The holiday event: credits its currency (whole units). Without the event nothing takes it,
  // which is said rather than dropped quietly.
  SKYREND_SLOT(events, addHolidayCurrency, std::function<void(int amount)>) = [](int amount) {
    platform::LogError("drops", "No holiday event for " + std::to_string(amount) +
                                    " holiday currency: not granted");
  };
  // The diamond vault's count, owned by the bundle offers.
  SKYREND_SLOT(shop, diamondVaultCount, std::function<double()>) = [] { return 0.0; };
  // The HUD's mana bar (the statistics strip): its position and its flash when mana arrives.
  SKYREND_SLOT(battle, manaBarPosition, std::function<std::optional<platform::Vector3>()>) = [] {
    return std::optional<platform::Vector3>();
  };
  SKYREND_SLOT(battle, flashManaBar, std::function<void()>) = [] {};
};
