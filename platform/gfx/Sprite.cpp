/*
 * Works out what a sprite shows, how large it is and where it lies, then draws it or tests a point
 * against it. The setters choose between a frame of the collection and a whole texture and raise
 * spriteChanged. LocalSize and pivot are the common base: drawing, the world box and hit testing
 * measure from them, so a change to either moves all three together. Draw takes the sheet frame
 * first, then the texture, and falls back to DrawStandInBox when there is neither.
 */
#include "platform/gfx/Sprite.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/NamedTextures.h"

namespace platform {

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
  // Checked before anything is written, so a throw leaves the current frame in place. The highest
  // id accepted is Count() - 1.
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
  // Set only after the lookup has succeeded, which keeps the old collection and frame on failure,
  // and before the call below, which checks the id against collection_.
  collection_ = collection;
  SetSprite(id);
  return true;
}

void Sprite::ClearSprite() {
  if (spriteId_ < 0) return;
  spriteId_ = -1;
  spriteChanged.Invoke();
}

bool Sprite::SetTexture(std::string_view name) {
  std::shared_ptr<const Texture> found = NamedTextures::Find(name);
  if (!found) return false;
  texture = std::move(found);
  spriteId_ = -1;  // a frame would take precedence over the texture
  spriteChanged.Invoke();
  return true;
}

const SpriteFrame* Sprite::frame() const {
  return collection_ != nullptr ? collection_->Frame(spriteId_) : nullptr;
}

Vector2 Sprite::pivot() const {
  const SpriteFrame* f = frame();
  return f != nullptr && f->hasPivot ? f->pivot : anchor;
}

Vector2 Sprite::LocalSize() const {
  if (type == SpriteType::Sliced || type == SpriteType::Tiled) {
    return {dimensions.x / kPixelsPerUnit, dimensions.y / kPixelsPerUnit};
  }
  if (size.x > 0 || size.y > 0) return size;
  if (const SpriteFrame* f = frame()) {
    return {f->width / kPixelsPerUnit, f->height / kPixelsPerUnit};
  }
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
  Vector2 p = pivot();
  // The pivot is a fraction of the box, so 0.25 on a width of 2 puts the centre 0.5 to the right
  // of the position.
  return transform()->position() + Vector3{(0.5f - p.x) * size.x, (0.5f - p.y) * size.y, 0};
}

bool Sprite::ContainsWorldPoint(const Vector3& world) const {
  if (transform()->HasZeroArea()) return false;
  Vector3 local = transform()->InverseTransformPoint(world);
  Vector2 s = LocalSize();
  s = {s.x * scale.x, s.y * scale.y};
  Vector2 p = pivot();
  // Flips mirror about the pivot.
  float lx = flipX ? -local.x : local.x, ly = flipY ? -local.y : local.y;
  float x0 = -p.x * s.x, y0 = -p.y * s.y;
  // A negative scale swaps the ends of the span: s.x of -2 with a pivot of 0.25 runs from 0.5 to
  // -1.5, hence the min and max.
  auto within = [](float v, float a, float b) {
    return v >= std::min(a, b) && v <= std::max(a, b);
  };
  if (!within(lx, x0, x0 + s.x) || !within(ly, y0, y0 + s.y)) return false;
  if (!circleCrop) return true;
  float dx = lx - (x0 + s.x * 0.5f), dy = ly - (y0 + s.y * 0.5f);
  float r = std::min(std::fabs(s.x), std::fabs(s.y)) * 0.5f;
  return dx * dx + dy * dy <= r * r;
}

void Sprite::Draw(DrawContext& context) {
  SpriteFrame whole;
  const SpriteFrame* art = frame();
  if (art == nullptr && texture) {
    whole = SpriteFrame::Whole(*texture);
    art = &whole;
  }
  if (art != nullptr) {
    if (color.a <= 0.0f) return;
    SpriteShape shape;
    // Only the shape turns sliced; type stays Simple, so LocalSize still gives size or the frame's
    // own extent, not dimensions.
    shape.type = sliceFrame && type == SpriteType::Simple && art->border.any() ? SpriteType::Sliced : type;
    Vector2 local = LocalSize();
    shape.width = local.x;
    shape.height = local.y;
    shape.pivot = pivot();
    shape.pixelsPerUnit = kPixelsPerUnit;
    CopySliceAndFill(*this, shape);
    PixelMapping map = context.LocalToPixels(*transform());
    // The flip goes into the axes and not into the size, so the quads mirror about the pivot, as
    // ContainsWorldPoint does.
    float sx = flipX ? -scale.x : scale.x, sy = flipY ? -scale.y : scale.y;
    map.axisXx *= sx;
    map.axisXy *= sx;
    map.axisYx *= sy;
    map.axisYy *= sy;
    // Kept so that the crop narrows the caller's clip and is undone after this sprite; otherwise
    // later drawing would be cropped too.
    ClipRegion outer = context.renderer.clip();
    if (circleCrop) {
      float cx = 0, cy = 0;
      map.Map((0.5f - shape.pivot.x) * local.x, (0.5f - shape.pivot.y) * local.y, cx, cy);
      float rx = std::hypot(map.axisXx, map.axisXy) * std::fabs(local.x);
      float ry = std::hypot(map.axisYx, map.axisYy) * std::fabs(local.y);
      context.renderer.SetClip(
          outer.Intersect(ClipRegion::Circle(cx, cy, std::min(rx, ry) * 0.5f)));
    }
    DrawSpriteQuads(*art, shape, map, color, context.renderer);
    if (circleCrop) context.renderer.SetClip(outer);
    return;
  }
  Vector2 local = LocalSize();
  Vector2 size = WorldSize();
  PixelRect box = context.WorldBox(WorldCentre(), size.x, size.y);
  const std::string& name = spriteName();
  Color fill = Color::FromName(name.empty() ? gameObject()->name() : name) * color;
  DrawStandInBox(context, box, fill, name.empty() ? gameObject()->name() : name, showName);
  if (type == SpriteType::Sliced) {
    // A box of 100 by 40 gets an inset of 6, leaving 88 by 28.
    float inset = std::min(box.w, box.h) * 0.15f;
    context.renderer.OutlineRect(
        {box.x + inset, box.y + inset, box.w - 2 * inset, box.h - 2 * inset},
        fill.WithAlpha(fill.a * 0.6f) * Color{0.6f, 0.6f, 0.6f, 1});
  } else if (type == SpriteType::Tiled) {
    // At least 1 keeps the divisions below from dividing by zero, and at most 6 bounds the grid to
    // 36 cells. A width of 3.7 units gives 3 columns.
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
    // Text 300 wide at size 18 in a box 100 wide falls to 5.7, so the name is dropped while the
    // filled box stays.
    if (size < 7.0f) return;
    text = context.renderer.MeasureText(label, size, false);
  }
  // Dark text on light boxes and light on dark ones keeps names readable.
  float luma = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
  // Full green weighs 0.587 and gets dark ink, full red 0.299 and gets white; the ink fades with
  // the fill's alpha.
  Color ink = luma > 0.55f ? Color{0.1f, 0.1f, 0.1f, fill.a} : Color{1, 1, 1, fill.a};
  context.renderer.DrawText(label, box.x + (box.w - text.width) * 0.5f,
                            box.y + (box.h - text.height) * 0.5f, size, ink, false);
}

}  // namespace platform
