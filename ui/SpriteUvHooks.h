#pragma once
// Where a sprite's frame lies in its texture: the texture coordinates of its first and of its
// fourth vertex (lower-left and upper-right). Until frames come from atlases, a frame is its
// whole texture.
#include <functional>
#include <utility>

#include "foundation/HookSlots.h"
#include "platform/core/Vector3.h"

namespace platform {
class Sprite;
}

struct SpriteUvHooks : HookSlots<SpriteUvHooks> {
  std::function<std::pair<platform::Vector2, platform::Vector2>(const platform::Sprite&)>
      frameCorners = [](const platform::Sprite&) {
        return std::pair{platform::Vector2{0, 0}, platform::Vector2{1, 1}};
      };
};
