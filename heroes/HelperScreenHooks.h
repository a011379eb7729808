#pragma once
// What the hero screens ask of panels and buttons that other parts of the game own. Each owner
// fills its slot while it lives; the defaults log that the panel is not there and open nothing.
// The lore book and the masteries panel live beside the tab: their own files fill their slots
// for the whole process (tests replace them to watch the presses).
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "platform/core/Log.h"

namespace platform {
class GameObject;
}  // namespace platform

struct HelperScreenHooks : HookSlots<HelperScreenHooks> {
  // The lore book, opened on the entry of the hero with that enum name; empty for the sword
  // master's entry.
  SKYREND_SLOT(heroes, openLoreBook, std::function<void(const std::string& selectedHelperId)>) =
      [](const std::string&) { platform::LogWarning("heroes", "no lore book to open"); };
  // The hero masteries (weapon collection) panel.
  SKYREND_SLOT(heroes, openHelperWeaponPanel, std::function<void()>) = [] {
    platform::LogWarning("heroes", "no masteries panel to open");
  };
  // The Gorak tome's button: handed the empty slot the hero tab keeps for it in its header.
  SKYREND_SLOT(tome, fillGorakTomeButton, std::function<void(platform::GameObject* slot)>) =
      [](platform::GameObject*) {};
  // The gold gun runs its Magnum Opus mode: the hero rows then redraw at most every 0.25 s.
  SKYREND_SLOT(skills, isGoldGunMagnumOpus, std::function<bool()>) = [] { return false; };
};
