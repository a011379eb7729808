#pragma once
// A sprite of a collection, drawn as a box in a colour taken from its frame name, tinted by
// `color`, with the name written on it. Sliced and tiled sprites are sized by pixel dimensions.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/gfx/Texture.h"

namespace platform {

enum class SpriteType { Simple, Sliced, Tiled };

class Sprite : public Drawable {
 public:
  static constexpr float kPixelsPerUnit = 100.0f;

  SpriteType type = SpriteType::Simple;
  Vector2 anchor{0.5f, 0.5f};    // the point of the box at the object's position
  Vector2 dimensions{100, 100};  // pixels, sliced and tiled sprites
  Vector2 size{0, 0};            // world size of a simple sprite; 0: the collection's
  bool showName = true;
  Event<> spriteChanged;
  // A sprite made from a texture: its size is the texture's at kPixelsPerUnit, and it draws in
  // the texture's average colour. Read-only: an image cache may share one texture among many.
  std::shared_ptr<const Texture> texture;

  SpriteCollection* collection() const { return collection_; }
  int spriteId() const { return spriteId_; }
  // The frame's name, or empty without one.
  const std::string& spriteName() const;

  // False (and nothing changes) when the collection has no such frame.
  bool SetSprite(std::string_view frame);
  // Throws std::out_of_range for an id outside the collection, as a corrupt collection would.
  void SetSprite(int id);
  // Takes the collection and shows its named frame; false and unchanged when it has none.
  bool SetSprite(SpriteCollection* collection, std::string_view frame);
  void SetCollection(SpriteCollection* collection) { collection_ = collection; }

  // The sprite's own scale, applied before the object's (sprite fitting sets it).
  Vector3 scale{1, 1, 1};

  // The untrimmed size in local units, before either scale.
  Vector2 LocalSize() const;
  // The drawn box in world units: centre and size, with both scales.
  Vector3 WorldCentre() const;
  Vector2 WorldSize() const;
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
