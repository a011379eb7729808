#include "platform/gfx/Sprite.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/GameObject.h"

namespace platform {
namespace {

Color AverageColor(const Texture& t) {
  size_t pixels = t.rgba.size() / 4;
  if (pixels == 0) return Color::Clear();
  // A sample of at most ~1000 pixels is plenty for a stand-in.
  size_t step = std::max<size_t>(1, pixels / 1000);
  double sum[4] = {0, 0, 0, 0};
  size_t n = 0;
  for (size_t i = 0; i < pixels; i += step, ++n) {
    for (int c = 0; c < 4; ++c) sum[c] += t.rgba[i * 4 + c];
  }
  return {static_cast<float>(sum[0] / n / 255), static_cast<float>(sum[1] / n / 255),
          static_cast<float>(sum[2] / n / 255), static_cast<float>(sum[3] / n / 255)};
}

}  // namespace

const std::string& Sprite::spriteName() const {
  static const std::string kEmpty;
  return collection_ != nullptr ? collection_->FrameName(spriteId_) : kEmpty;
}

bool Sprite::SetSprite(std::string_view frame) {
  if (collection_ == nullptr) return false;
  int id = collection_->GetSpriteIdByName(frame);
  if (id < 0) return false;
  SetSprite(id);
  return true;
}

void Sprite::SetSprite(int id) {
  if (collection_ == nullptr || id < 0 || id >= collection_->Count()) {
    throw std::out_of_range("platform/gfx");
  }
  spriteId_ = id;
  spriteChanged.Invoke();
}

bool Sprite::SetSprite(SpriteCollection* collection, std::string_view frame) {
  if (collection == nullptr) return false;
  int id = collection->GetSpriteIdByName(frame);
  if (id < 0) return false;
  collection_ = collection;
  SetSprite(id);
  return true;
}

Vector2 Sprite::LocalSize() const {
  if (type != SpriteType::Simple) {
    return {dimensions.x / kPixelsPerUnit, dimensions.y / kPixelsPerUnit};
  }
  if (size.x > 0 || size.y > 0) return size;
  if (texture) return {texture->width / kPixelsPerUnit, texture->height / kPixelsPerUnit};
  return collection_ != nullptr ? collection_->frameSize() : Vector2{1, 1};
}

void Sprite::SetColor(const Color& c) {
  color = c;
}

Vector2 Sprite::WorldSize() const {
  Vector2 local = LocalSize();
  Vector3 world = transform()->lossyScale();
  return {local.x * scale.x * world.x, local.y * scale.y * world.y};
}

Vector3 Sprite::WorldCentre() const {
  Vector2 size = WorldSize();
  return transform()->position() +
         Vector3{(0.5f - anchor.x) * size.x, (0.5f - anchor.y) * size.y, 0};
}

void Sprite::Draw(DrawContext& context) {
  Vector2 local = LocalSize();
  Vector2 size = WorldSize();
  PixelRect box = context.WorldBox(WorldCentre(), size.x, size.y);
  const std::string& name = spriteName();
  Color fill = (texture ? AverageColor(*texture)
                        : Color::FromName(name.empty() ? gameObject()->name() : name)) *
               color;
  DrawStandInBox(context, box, fill, name.empty() ? gameObject()->name() : name, showName);
  if (type == SpriteType::Sliced) {
    float inset = std::min(box.w, box.h) * 0.15f;
    context.renderer.OutlineRect(
        {box.x + inset, box.y + inset, box.w - 2 * inset, box.h - 2 * inset},
        fill.WithAlpha(fill.a * 0.6f) * Color{0.6f, 0.6f, 0.6f, 1});
  } else if (type == SpriteType::Tiled) {
    int cols = std::clamp(static_cast<int>(local.x), 1, 6);
    int rows = std::clamp(static_cast<int>(local.y), 1, 6);
    Color line = fill * Color{0.7f, 0.7f, 0.7f, 1};
    for (int i = 0; i < cols; ++i) {
      for (int j = 0; j < rows; ++j) {
        context.renderer.OutlineRect(
            {box.x + box.w * i / cols, box.y + box.h * j / rows, box.w / cols, box.h / rows}, line);
      }
    }
  }
}

void DrawStandInBox(DrawContext& context, const PixelRect& box, const Color& fill,
                    std::string_view label, bool showLabel) {
  if (fill.a <= 0.0f || box.w <= 0 || box.h <= 0) return;
  context.renderer.FillRect(box, fill);
  if (!showLabel || label.empty() || box.h < 12 || box.w < 12) return;
  float size = std::clamp(box.h * 0.25f, 9.0f, 18.0f);
  TextSize text = context.renderer.MeasureText(label, size, false);
  if (text.width > box.w * 0.95f) {
    // Shrink long names to the box rather than spill over neighbours.
    size = size * box.w * 0.95f / text.width;
    if (size < 7.0f) return;
    text = context.renderer.MeasureText(label, size, false);
  }
  // Dark text on light boxes and light on dark ones keeps names readable.
  float luma = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
  Color ink = luma > 0.55f ? Color{0.1f, 0.1f, 0.1f, fill.a} : Color{1, 1, 1, fill.a};
  context.renderer.DrawText(label, box.x + (box.w - text.width) * 0.5f,
                            box.y + (box.h - text.height) * 0.5f, size, ink, false);
}

}  // namespace platform
