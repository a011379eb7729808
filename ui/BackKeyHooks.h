#pragma once
// What the back key asks beyond the open panels: the menu bar, and which panel is the
// developer test-button panel (it counts as no panel). The defaults stand for a closed menu bar
// and no developer panel.
#include <functional>

#include "foundation/HookSlots.h"

class PanelScript;

struct BackKeyHooks : HookSlots<BackKeyHooks> {
  std::function<bool()> isMenuBarClosed = [] { return true; };
  std::function<void()> closeMenuBarTab = [] {};
  std::function<bool(const PanelScript*)> isTestButtonPanel = [](const PanelScript*) {
    return false;
  };
};
