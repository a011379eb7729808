#pragma once
// What the pickups ask of the subsystems above them and of the battle's stage logic and sword
// master, which other folders own. Each owner fills its slots while it lives; every default is
// the game without that owner: no sounds, no gold gun, no special Goraks, no events, no camera
// shake, the sword master at his usual place and no mana bar (mana strips fly to the HUD's top).
#include <functional>
#include <optional>
#include <string>

#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"

struct DropsHooks : HookSlots<DropsHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoEvent(Action) { return {}; }

  // Sounds by id, at a volume.
  std::function<void(const std::string& sound, float volume)> playSound = [](const std::string&,
                                                                             float) {};
  // The camera shake of a mega coin's burst.
  std::function<void(float intensity, float decay)> shakeCamera = [](float, float) {};

  // The sword master's sprite on the battlefield, where drops without a point start.
  std::function<platform::Vector3()> playerSpritePosition = [] {
    return platform::Vector3{-2.5f, -1.0f, -10.0f};
  };

  // The stage logic's moment of a monster's death, its chest-monster deaths and stage changes.
  Connect connectMonsterDeathMoment = NoEvent;
  Connect connectChestMonsterDeath = NoEvent;
  Connect connectStageChanged = NoEvent;
  // The Radeduvoze special Gorak's effect, which gives coins its look, and the end of it.
  std::function<bool()> isRadeduvozeEffectActive = [] { return false; };
  Connect connectRadeduvozeEffectEnd = NoEvent;
  // The skill tree's ChestGold and GoldGun talents changing (the gold gun moves the coin icon).
  Connect connectChestGoldTalentChanged = NoEvent;
  Connect connectGoldGunTalentChanged = NoEvent;

  // The gold gun's Magnum Opus talent: unlocked, running, and the bonus that keeps the gold.
  std::function<bool()> isMagnumOpusUnlocked = [] { return false; };
  std::function<bool()> isMagnumOpusRunning = [] { return false; };
  std::function<bool()> hasMagnumOpusRemoveGoldDrainBonus = [] { return false; };
  // Every coin collected, in any mode, with the charge it carries and its gold: the gold gun
  // charges from it and, while Magnum Opus runs, follows the coin's gold.
  std::function<void(float charge, const ZVDouble& gold)> coinCollected =
      [](float, const ZVDouble&) {};

  // The holiday event: credits its currency (whole units).
  std::function<void(int amount)> addHolidayCurrency = [](int) {};
  // The diamond vault's count, owned by the bundle offers.
  std::function<double()> diamondVaultCount = [] { return 0.0; };
  // The HUD's mana bar: its position and its flash when mana arrives.
  std::function<std::optional<platform::Vector3>()> manaBarPosition = [] {
    return std::optional<platform::Vector3>();
  };
  Action flashManaBar = [] {};
};
