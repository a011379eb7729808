#pragma once
#include "platform/core/Vector3.h"
namespace platform {
class InputSystem {
 public:
  void BeginFrame() {}
};
}  // namespace platform
