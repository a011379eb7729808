/*
 * Advances a clip player and a movie each update, then draws the movie's current image as a
 * sprite, or a labelled box while no movie is loaded.
 */
#include "platform/gfx/VectorAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteGeometry.h"

namespace platform {

void VectorAnimation::Update() {
  const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  player.Advance(dt);
  // With advanceMovie off the movie holds its frame while the player still runs.
  if (advanceMovie) movie.Advance(dt);
}

void VectorAnimation::Draw(DrawContext& context) {
  if (movie.IsLoaded()) {
    const SpriteFrame* image = movie.CurrentImage();
    const Color tint = color * movie.multiply;
    // A loaded movie without an image draws nothing; it does not fall back to the box.
    if (image == nullptr || tint.a <= 0.0f) return;
    SpriteShape shape;
    shape.width = static_cast<float>(image->width) / kPixelsPerUnit;
    shape.height = static_cast<float>(image->height) / kPixelsPerUnit;
    shape.pivot = image->hasPivot ? image->pivot : Vector2{0.5f, 0.5f};
    shape.pixelsPerUnit = kPixelsPerUnit;
    // The shape's type is still Simple, so the whole frame becomes one quad.
    DrawSpriteQuads(*image, shape, context.LocalToPixels(*transform()), tint, context.renderer);
    return;
  }
  Vector3 scale = transform()->lossyScale();
  PixelRect box = context.WorldBox(transform()->position(), size.x * scale.x, size.y * scale.y);
  std::string label = gameObject()->name();
  if (player.IsPlaying()) label += ": " + player.CurrentClip();
  DrawStandInBox(context, box, Color::FromName(gameObject()->name()) * color, label, true);
}

}  // namespace platform
