#pragma once
// A bolt between two objects: each frame it stands between them, turned and stretched from the
// start to the end, wherever they have moved. Its picture spans one world unit from left to right.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class GameObject;
}

class PetLightning final : public platform::Component {
 public:
  // Both ends attached at once: the bolt follows them from the next frame on.
  void Link(platform::GameObject* start, platform::GameObject* end);
  platform::GameObject* StartObject() const { return start_.Get(); }
  platform::GameObject* EndObject() const { return end_.Get(); }
  void LateUpdate() override;

 private:
  platform::Handle<platform::GameObject> start_, end_;
};
