#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace platform {

bool Selectable::HitTest(const Vector3& world) const {
  if (auto* rt = GetComponent<RectTransform>()) return rt->ContainsWorldPoint(world);
  Vector3 local = transform()->InverseTransformPoint(world);
  if (auto* sprite = GetComponent<Sprite>()) {
    Vector2 s{sprite->LocalSize().x * sprite->scale.x, sprite->LocalSize().y * sprite->scale.y};
    float x0 = -sprite->anchor.x * s.x, y0 = -sprite->anchor.y * s.y;
    return local.x >= x0 && local.x <= x0 + s.x && local.y >= y0 && local.y <= y0 + s.y;
  }
  return local.x >= -hitSize.x * 0.5f && local.x <= hitSize.x * 0.5f &&
         local.y >= -hitSize.y * 0.5f && local.y <= hitSize.y * 0.5f;
}

}  // namespace platform
