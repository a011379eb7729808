#pragma once
// A picture sized by its object's RectTransform, as interface art is: a sheet frame or a whole
// texture drawn simple, sliced, tiled or filled into the rectangle (borders and tiles at 100
// texels a unit). Without art it fills the rectangle with its colour.
#include <memory>
#include <string_view>

#include "platform/gfx/Drawable.h"
#include "platform/gfx/SpriteAtlas.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/gfx/SpriteGeometry.h"

namespace platform {

class Image : public Drawable {
 public:
  static constexpr float kPixelsPerUnit = 100.0f;

  std::shared_ptr<const Texture> texture;  // used when no sheet frame is set
  SpriteType type = SpriteType::Simple;
  SliceBorder border;  // for a texture or a frame without borders of its own
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1;
  bool fillClockwise = true;
  // Simple and filled pictures keep their shape: the largest box of it that fits, centred.
  bool preserveAspect = false;

  // False (and unchanged) when the collection has no such frame in a sheet.
  bool SetSprite(SpriteCollection* collection, std::string_view frame);
  void ClearSprite();
  const SpriteFrame* frame() const;

  void Draw(DrawContext& context) override;

 private:
  SpriteCollection* collection_ = nullptr;
  int frameId_ = -1;
};

}  // namespace platform
