#pragma once
// The badge colour of an avatar that can be collected several times; transparent black for an
// avatar without one; an avatar's id by its name, 0 (none) for an unknown name; and the name of
// the avatar shown for a player whose avatar is unknown. The profile's avatar model fills this;
// avatar ids are its enumeration passed as their number. Without it no avatar has a badge, every
// name is unknown and there is no default picture.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "platform/gfx/Color.h"

struct AvatarBadgeHooks : HookSlots<AvatarBadgeHooks> {
  SKYREND_SLOT(profile, incrementColor, std::function<platform::Color(int avatarId)>) = [](int) {
    return platform::Color::Clear();
  };
  SKYREND_SLOT(profile, avatarIdByName, std::function<int(const std::string& name)>) =
      [](const std::string&) { return 0; };
  SKYREND_SLOT(profile, defaultAvatarName, std::function<std::string()>) = [] { return std::string(); };
};
