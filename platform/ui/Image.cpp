/*
 * Turns a rectangle, a piece of art and the fill settings into coloured quads. SetSprite stores a
 * collection and a frame id, and frame() looks the frame up again at each draw. A frame found
 * there wins over the plain texture, and with neither a blank 1x1 frame is used. Draw then hands
 * the shape and pixel mapping to DrawSpriteQuads.
 */
#include "platform/ui/Image.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

bool Image::SetSprite(SpriteCollection* collection, std::string_view name) {
  if (collection == nullptr) return false;
  int id = collection->GetSpriteIdByName(name);
  if (id < 0 || collection->Frame(id) == nullptr) return false;
  collection_ = collection;
  frameId_ = id;
  return true;
}

void Image::ClearSprite() {
  collection_ = nullptr;
  frameId_ = -1;
}

const SpriteFrame* Image::frame() const {
  return collection_ != nullptr ? collection_->Frame(frameId_) : nullptr;
}

void Image::Draw(DrawContext& context) {
  auto* rt = GetComponent<RectTransform>();
  if (rt == nullptr || color.a <= 0.0f) return;
  LayoutRect rect = rt->rect();
  // An empty side stops here, which also keeps the aspect test below from dividing by zero.
  if (rect.width <= 0 || rect.height <= 0) return;
  SpriteFrame local;
  const SpriteFrame* sheetFrame = frame();
  if (sheetFrame == nullptr && texture) {
    local = SpriteFrame::Whole(*texture);
  } else if (sheetFrame == nullptr) {
    local.width = local.height = 1;  // no texture: the quads fill with the colour
  }
  const SpriteFrame& art = sheetFrame != nullptr ? *sheetFrame : local;
  SpriteShape shape;
  // Without a texture there is nothing to slice or tile, so every type draws as Simple.
  shape.type = art.texture != nullptr ? type : SpriteType::Simple;
  shape.pixelsPerUnit = kPixelsPerUnit;
  CopySliceAndFill(*this, shape);
  // Laid out round the rectangle's centre, so a kept shape sits in its middle.
  shape.pivot = {0.5f, 0.5f};
  shape.width = rect.width;
  shape.height = rect.height;
  bool keepsShape = type == SpriteType::Simple || type == SpriteType::Filled;
  if (preserveAspect && keepsShape && art.width > 0 && art.height > 0) {
    float aspect = static_cast<float>(art.width) / static_cast<float>(art.height);
    // A 40x20 frame has aspect 2: in a 1x1 rectangle 1 > 2 fails, so the width stays 1 and the
    // height becomes 0.5.
    if (rect.width / rect.height > aspect) {
      shape.width = rect.height * aspect;
    } else {
      shape.height = rect.width / aspect;
    }
  }
  PixelMapping map = context.LocalToPixels(*transform());
  float cx = 0, cy = 0;
  map.Map(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f, cx, cy);
  map.originX = cx;
  map.originY = cy;
  DrawSpriteQuads(art, shape, map, color, context.renderer);
}

}  // namespace platform
