#pragma once
// What the hero screens ask of panels and buttons that other parts of the game own. Each owner
// fills its slot while it lives; the defaults log that the panel is not there and open nothing.
// The lore book and the masteries panel live beside the tab, so their slots open them directly
// (tests replace them to watch the presses).
#include <functional>
#include <optional>
#include <string>

#include "foundation/HookSlots.h"
#include "platform/core/Log.h"

namespace platform {
class GameObject;
}  // namespace platform

class LoreBookScript;
class HelperWeaponPanelScript;
namespace PanelFactory {
LoreBookScript* CreateLoreBookPanel(const std::string& selectedHelperId);
HelperWeaponPanelScript* CreateHelperWeaponPanel();
}  // namespace PanelFactory

struct HelperScreenHooks : HookSlots<HelperScreenHooks> {
  // The lore book, opened on the entry of the hero with that enum name; empty for the sword
  // master's entry.
  std::function<void(const std::string& selectedHelperId)> openLoreBook =
      [](const std::string& id) { PanelFactory::CreateLoreBookPanel(id); };
  // The hero masteries (weapon collection) panel.
  std::function<void()> openHelperWeaponPanel = [] { PanelFactory::CreateHelperWeaponPanel(); };
  // The Gorak tome's button: handed the empty slot the hero tab keeps for it in its header.
  std::function<void(platform::GameObject* slot)> fillGorakTomeButton = [](platform::GameObject*) {
  };
  // An achievement's progress by name ("UnlockHeroes"); none without the achievements.
  std::function<std::optional<double>(const std::string& name)> achievementProgress =
      [](const std::string&) { return std::optional<double>(); };
  // The gold gun runs its Magnum Opus mode: the hero rows then redraw at most every 0.25 s.
  std::function<bool()> isGoldGunMagnumOpus = [] { return false; };
};
