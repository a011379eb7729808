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
  std::function<bool()> fairyVideoOn = [] { return false; };
  std::function<void(bool on)> setFairyVideoOn = [](bool) {};
  // VIP: fewer than one VIP point, and the unlocks by VIP level.
  std::function<bool()> isPlayerCheap = [] { return true; };
  std::function<bool()> isAutoLevelSpellsAndZezadEvudizUnlocked = [] { return false; };
  std::function<bool()> isAutoLevelPassiveSkillUnlocked = [] { return false; };
  std::function<bool()> isAutoTapFairyUnlocked = [] { return false; };
  // The heroes: whether the prestige may upgrade all of them.
  std::function<bool()> canUpgradeAllHelpers = [] { return false; };
  // Whether the player has the bonus of this type name (its total differs from its identity).
  std::function<bool(std::string_view bonusType)> hasBonus = [](std::string_view) {
    return false;
  };
};
