#pragma once
// The HUD that panels and toasts hang under (null: none), its camera's orthographic size and
// the local y of its top anchor. The HUD fills these when it exists.
#include <functional>

#include "foundation/HookSlots.h"

namespace platform {
class GameObject;
}

struct HudLayout : HookSlots<HudLayout> {
  std::function<platform::GameObject*()> hud = [] { return nullptr; };
  std::function<float()> hudCameraOrthographicSize = [] { return 5.0f; };
  std::function<float()> hudTopAnchorLocalY = [] { return 5.0f; };
};
