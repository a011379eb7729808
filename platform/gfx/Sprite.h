#pragma once
// A sprite: a frame of its collection's sprite sheet, or a whole texture, drawn with its pixels,
// rotated with its object about the pivot, scaled, tinted by `color` and optionally flipped,
// cropped to a circle, sliced, tiled or partly filled. Sliced and tiled sprites are sized by
// pixel dimensions at 100 pixels a unit. Without art it draws a box in a colour taken from its
// frame name, with the name written on it.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/SpriteAtlas.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/gfx/SpriteGeometry.h"
#include "platform/gfx/Texture.h"

namespace platform {

class Sprite : public Drawable {
 public:
  static constexpr float kPixelsPerUnit = 100.0f;

  SpriteType type = SpriteType::Simple;
  // The point of the box at the object's position, unless the sheet's frame names its own.
  Vector2 anchor{0.5f, 0.5f};
  Vector2 dimensions{100, 100};  // pixels, sliced and tiled sprites
  Vector2 size{0, 0};            // world size of a simple or filled sprite; 0: the frame's
  bool showName = true;
  // Mirrored about the pivot, so a turned character stands on the same spot.
  bool flipX = false;
  bool flipY = false;
  // Shows only the circle inscribed in the drawn box (portraits); taps outside it miss.
  bool circleCrop = false;
  // Slicing borders in texels, for a whole texture or a frame that has none of its own.
  SliceBorder border;
  bool fillCenter = true;  // sliced and tiled
  // A simple sprite whose frame has slicing borders is drawn sliced at its size: a button face
  // keeps its corners and rims at any size. Frames without borders draw as before.
  bool sliceFrame = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1;
  bool fillClockwise = true;  // radial fills, as seen on screen
  Event<> spriteChanged;
  // A sprite made from a texture shows all of it, at kPixelsPerUnit. Read-only: an image cache
  // may share one texture among many. A sheet frame of the collection takes precedence.
  std::shared_ptr<const Texture> texture;

  SpriteCollection* collection() const { return collection_; }
  int spriteId() const { return spriteId_; }
  // The frame's name, or empty without one.
  const std::string& spriteName() const;
  // The sheet frame shown, or null (no sheet: a texture or a stand-in box).
  const SpriteFrame* frame() const;

  // False (and nothing changes) when the collection has no such frame.
  bool SetSprite(std::string_view frame);
  // Throws std::out_of_range for an id outside the collection, as a corrupt collection would.
  void SetSprite(int id);
  // Takes the collection and shows its named frame; false and unchanged when it has none.
  bool SetSprite(SpriteCollection* collection, std::string_view frame);
  void SetCollection(SpriteCollection* collection) { collection_ = collection; }
  // Shows no sheet frame again: its texture, else its stand-in box (undoes a frame set by name).
  void ClearSprite();
  // Shows the whole texture registered under the name (NamedTextures) in place of any
  // sheet frame; false and unchanged when no texture has that name.
  bool SetTexture(std::string_view name);

  // The sprite's own scale, applied before the object's (sprite fitting sets it).
  Vector3 scale{1, 1, 1};

  // The pivot in use: the sheet frame's own, else anchor.
  Vector2 pivot() const;
  // The untrimmed size in local units, before either scale.
  Vector2 LocalSize() const;
  // The drawn box in world units: centre and size, with both scales.
  Vector3 WorldCentre() const;
  Vector2 WorldSize() const;
  // Whether a world point falls on the drawn box (and its circle, when cropped).
  bool ContainsWorldPoint(const Vector3& world) const;
  void Draw(DrawContext& context) override;
  void SetColor(const Color& c) override;

 private:
  SpriteCollection* collection_ = SpriteCollection::Default();
  int spriteId_ = -1;
};

// Draws the stand-in box of a named thing: shared by sprites, animations and effects.
void DrawStandInBox(DrawContext& context, const PixelRect& box, const Color& fill,
                    std::string_view label, bool showLabel);

}  // namespace platform
