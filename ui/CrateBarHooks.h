#pragma once
// The clans' crate-drop bar fills the bar built from "Prefabs/CrateDropNotification"; without
// the clans the bar stays as built.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"

namespace platform {
class GameObject;
}

struct CrateBarHooks : HookSlots<CrateBarHooks> {
  SKYREND_SLOT(clan, initCrateNotification,
               std::function<void(platform::GameObject* bar, const std::string& userName,
                                  float destroyTime)>) = [](platform::GameObject*,
                                                            const std::string&, float) {};
};
