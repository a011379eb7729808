#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/gfx/Clipper.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace platform {

bool Selectable::HitTest(const Vector3& world) const {
  if (auto* rt = GetComponent<RectTransform>()) return rt->ContainsWorldPoint(world);
  Vector3 local = transform()->InverseTransformPoint(world);
  if (auto* sprite = GetComponent<Sprite>()) return sprite->ContainsWorldPoint(world);
  return local.x >= -hitSize.x * 0.5f && local.x <= hitSize.x * 0.5f &&
         local.y >= -hitSize.y * 0.5f && local.y <= hitSize.y * 0.5f;
}

bool Selectable::TakesPointerAt(const Vector3& world) const {
  return HitTest(world) && IsVisibleAt(*gameObject(), world);
}

}  // namespace platform
