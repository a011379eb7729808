#pragma once
// An area's background in the raid fight. The fight scales and offsets the background to fit its
// frame; the objects listed here keep the world places their template gave them instead.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
}

class ClanDungeonBackground final : public platform::Component {
 public:
  struct ObjectConfig {
    platform::Handle<platform::GameObject> go;
    platform::Vector3 pos;  // world position
  };
  std::vector<ObjectConfig> objectConfigs;

  // Moves each listed object to its stored world position; a missing object is skipped.
  void Init();
};
