#include "ui/SpriteUvHooks.h"

#include "platform/gfx/Sprite.h"

SpriteUvHooks::Corners SpriteUvHooks::SheetFrameCorners(const platform::Sprite& sprite) {
  const platform::SpriteFrame* frame = sprite.frame();
  if (frame == nullptr || frame->texture == nullptr) {
    return {platform::Vector2{0, 0}, platform::Vector2{1, 1}};
  }
  // The sheet counts texels down from the top; texture coordinates count up from the bottom.
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  frame->TexCoord(0, 1, u0, v0);  // lower-left as drawn
  frame->TexCoord(1, 0, u1, v1);  // upper-right as drawn
  return {platform::Vector2{u0, 1 - v0}, platform::Vector2{u1, 1 - v1}};
}

namespace {
const bool kFilled = [] {
  SpriteUvHooks::Get().frameCorners = SpriteUvHooks::SheetFrameCorners;
  return true;
}();
}  // namespace
