#pragma once
// Telemetry's new-content panel: whether to show it, its set-up once created, and the notice
// that it was shown. Without its owner it never shows.
#include <functional>

#include "foundation/HookSlots.h"

class PanelScript;

struct NewContentPanelHooks : HookSlots<NewContentPanelHooks> {
  std::function<bool()> shouldShowNewContentPanel = [] { return false; };
  std::function<void(PanelScript*)> initNewContentPanel = [](PanelScript*) {};
  std::function<void()> notifyNewContentPanelDisplayed = [] {};
};
