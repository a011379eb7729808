#pragma once
// The badge colour of an avatar that can be collected several times; transparent black for an
// avatar without one. The avatar model fills this; avatar ids are its enumeration passed as
// their number. Without it no avatar has a badge.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/gfx/Color.h"

struct AvatarBadgeHooks : HookSlots<AvatarBadgeHooks> {
  std::function<platform::Color(int avatarId)> incrementColor = [](int) {
    return platform::Color::Clear();
  };
};
