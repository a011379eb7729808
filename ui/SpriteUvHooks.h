#pragma once
// Where a sprite's frame lies in its texture: the texture coordinates (u right, v up, 0..1 over
// the texture) of its first and of its fourth vertex, the lower-left and upper-right corners of
// the frame as drawn. A frame stored turned in its sheet gives the turned corners, so the second
// may lie left of or below the first. A sprite showing a whole texture, or no art, covers 0..1.
#include <functional>
#include <utility>

#include "foundation/HookSlots.h"
#include "platform/core/Vector3.h"

namespace platform {
class Sprite;
}

struct SpriteUvHooks : HookSlots<SpriteUvHooks> {
  using Corners = std::pair<platform::Vector2, platform::Vector2>;
  // The interface answers this itself (filled at static initialisation); tests stand in for it.
  SKYREND_SLOT(ui, frameCorners,
               std::function<Corners(const platform::Sprite&)>) = SheetFrameCorners;
  static Corners SheetFrameCorners(const platform::Sprite& sprite);
};
