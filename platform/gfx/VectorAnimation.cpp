#include "platform/gfx/VectorAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"

namespace platform {

void VectorAnimation::Update() {
  player.Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void VectorAnimation::Draw(DrawContext& context) {
  Vector3 scale = transform()->lossyScale();
  PixelRect box = context.WorldBox(transform()->position(), size.x * scale.x, size.y * scale.y);
  std::string label = gameObject()->name();
  if (player.IsPlaying()) label += ": " + player.CurrentClip();
  DrawStandInBox(context, box, Color::FromName(gameObject()->name()) * color, label, true);
}

}  // namespace platform
