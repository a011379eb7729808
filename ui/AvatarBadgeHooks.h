#pragma once
// The badge colour of an avatar that can be collected several times; transparent black for an
// avatar without one. The profile's avatar model fills this; avatar ids are its enumeration
// passed as their number. Without it no avatar has a badge.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/gfx/Color.h"

struct AvatarBadgeHooks : HookSlots<AvatarBadgeHooks> {
  SKYREND_SLOT(profile, incrementColor, std::function<platform::Color(int avatarId)>) = [](int) {
    return platform::Color::Clear();
  };
};
