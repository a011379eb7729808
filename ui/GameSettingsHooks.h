#pragma once
// What the game settings panel asks of the subsystems above the interface: the fairy video
// switch, the VIP unlocks, the heroes' bulk upgrade and the bonuses that unlock automatic
// activations. The defaults are the game without those owners: no fairy controller, no VIP
// points, no bonus.
#include <functional>
#include <string_view>

#include "foundation/HookSlots.h"

struct GameSettingsHooks : HookSlots<GameSettingsHooks> {
  // The fairy controller's `optionFairyVideoOn`.
  SKYREND_SLOT(fairies, fairyVideoOn, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(fairies, setFairyVideoOn, std::function<void(bool on)>) = [](bool) {};
  // VIP: fewer than one VIP point, and the unlocks by VIP level.
  SKYREND_SLOT(shop, isPlayerCheap, std::function<bool()>) = [] { return true; };
  SKYREND_SLOT(shop, isAutoLevelSpellsAndZezadEvudizUnlocked, std::function<bool()>) = [] {
    return false;
  };
  SKYREND_SLOT(shop, isAutoLevelPassiveSkillUnlocked, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(shop, isAutoTapFairyUnlocked, std::function<bool()>) = [] { return false; };
  // The heroes: whether the prestige may upgrade all of them.
  SKYREND_SLOT(heroes, canUpgradeAllHelpers, std::function<bool()>) = [] { return false; };
  // Whether the player has the bonus of this type name (its total differs from its identity).
  SKYREND_SLOT(player, hasBonus, std::function<bool(std::string_view bonusType)>) =
      [](std::string_view) { return false; };
};
