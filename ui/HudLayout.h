#pragma once
// The HUD that panels and toasts hang under (null: none), its camera's orthographic size, the
// local y of its top anchor and its bottom anchor (whose depth the menu bar moves). The HUD fills
// these when it exists.
#include <functional>

#include "foundation/HookSlots.h"

namespace platform {
class GameObject;
}

struct HudLayout : HookSlots<HudLayout> {
  std::function<platform::GameObject*()> hud = [] { return nullptr; };
  std::function<float()> hudCameraOrthographicSize = [] { return 5.0f; };
  std::function<float()> hudTopAnchorLocalY = [] { return 5.0f; };
  std::function<platform::GameObject*()> bottomAnchor = [] { return nullptr; };
};
