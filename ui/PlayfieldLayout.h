#pragma once
// The battlefield as the screen's layout sees it: the world y of the top edge of the ground,
// relative to the main camera's centre. The battle stage fills it once it draws the ground; the
// default is where the play screen's own backdrop puts it.
#include <functional>

#include "foundation/HookSlots.h"

struct PlayfieldLayout : HookSlots<PlayfieldLayout> {
  static constexpr float kDefaultGroundTop = -1.6f;
  SKYREND_SLOT(battle, groundTop, std::function<float()>) = [] { return kDefaultGroundTop; };
};
