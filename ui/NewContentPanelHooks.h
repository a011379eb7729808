#pragma once
// Telemetry's new-content panel: whether to show it, its set-up once created, and the notice
// that it was shown. Without its owner it never shows.
#include <functional>

#include "foundation/HookSlots.h"

class PanelScript;

struct NewContentPanelHooks : HookSlots<NewContentPanelHooks> {
  SKYREND_SLOT(telemetry, shouldShowNewContentPanel, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(telemetry, initNewContentPanel,
               std::function<void(PanelScript*)>) = [](PanelScript*) {};
  SKYREND_SLOT(telemetry, notifyNewContentPanelDisplayed, std::function<void()>) = [] {};
};
