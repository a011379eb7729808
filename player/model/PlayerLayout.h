#pragma once
// One piece of the sword master's body-part atlas: its name (also its picture's file name), the
// atlas pixel its lower-left corner goes to, its size in pixels, and whether the atlas keeps it
// turned by a quarter.
#include <string>
#include <utility>

#include "platform/core/Vector3.h"

struct PlayerLayout {
  PlayerLayout() = default;
  PlayerLayout(std::string name, platform::Vector2 point, platform::Vector2 size, bool rotated)
      : name(std::move(name)), point(point), size(size), rotated(rotated) {}

  std::string name;
  platform::Vector2 point{0, 0};
  platform::Vector2 size{0, 0};
  bool rotated = false;
};
