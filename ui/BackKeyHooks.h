#pragma once
// What the back key asks beyond the open panels: the menu bar, and which panel is the
// developer test-button panel (it counts as no panel). The defaults stand for a closed menu bar
// and no developer panel.
#include <functional>

#include "foundation/HookSlots.h"

class PanelScript;

struct BackKeyHooks : HookSlots<BackKeyHooks> {
  SKYREND_SLOT(ui, isMenuBarClosed, std::function<bool()>) = [] { return true; };
  SKYREND_SLOT(ui, closeMenuBarTab, std::function<void()>) = [] {};
  // Only a game program built with the developer tools has that panel.
  SKYREND_SLOT_FILLED_IN(devtools, "the game program built with the developer tools",
                         isTestButtonPanel, std::function<bool(const PanelScript*)>) =
      [](const PanelScript*) { return false; };
};
