#pragma once
// What the back key asks beyond the open panels: the menu bar. The defaults stand for a closed
// menu bar.
#include <functional>

#include "foundation/HookSlots.h"

struct BackKeyHooks : HookSlots<BackKeyHooks> {
  SKYREND_SLOT(ui, isMenuBarClosed, std::function<bool()>) = [] { return true; };
  SKYREND_SLOT(ui, closeMenuBarTab, std::function<void()>) = [] {};
};
