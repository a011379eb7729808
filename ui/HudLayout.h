#pragma once
// The HUD that panels and toasts hang under (null: none), its camera's orthographic size, the
// local y of its top anchor and its bottom anchor (whose depth the menu bar moves), and what the
// HUD does when the list area reaches up to the top strip. The HUD fills these when it exists.
#include <functional>

#include "foundation/HookSlots.h"

namespace platform {
class GameObject;
}

struct HudLayout : HookSlots<HudLayout> {
  SKYREND_SLOT(ui, hud, std::function<platform::GameObject*()>) = [] { return nullptr; };
  SKYREND_SLOT(ui, hudCameraOrthographicSize, std::function<float()>) = [] { return 5.0f; };
  SKYREND_SLOT(ui, hudTopAnchorLocalY, std::function<float()>) = [] { return 5.0f; };
  SKYREND_SLOT(ui, bottomAnchor, std::function<platform::GameObject*()>) = [] { return nullptr; };
  // The menu bar's list area reaches up to the top strip (true) or is back to its normal height.
  SKYREND_SLOT(ui, listAreaExpanded, std::function<void(bool)>) = [](bool) {};
};
