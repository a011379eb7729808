#pragma once
// A row of ten plain avatar icons from a list of avatars; the places past the list's end are
// empty icons.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "profile/ProfileIds.h"

namespace platform {
class GameObject;
}
class AvatarSelectIconScript;

class AvatarSelectRowScript : public platform::Component {
 public:
  static constexpr int NUMBER_OF_ITEMS = 10;
  static constexpr float SPACE_BETWEEN_ITEMS = 1.05f;

  platform::Handle<platform::GameObject> container;
  std::vector<platform::Handle<AvatarSelectIconScript>> icons;

  // Null or short lists leave the rest of the row empty.
  void Init(const std::vector<AvatarID>* avatars);

  static AvatarSelectRowScript* Build(platform::GameObject* parent);
};
