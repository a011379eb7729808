#include "platform/input/Collider2D.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/PhysicsWorld2D.h"

namespace platform {

void Collider2D::OnEnable() {
  if (PhysicsWorld2D* physics = PhysicsWorld2D::Current()) physics->Add(this);
}

void Collider2D::OnDisable() {
  if (PhysicsWorld2D* physics = PhysicsWorld2D::Current()) physics->Remove(this);
}

Vector3 Collider2D::ToLocal(Vector2 world) const {
  Vector3 local = transform()->InverseTransformPoint({world.x, world.y, 0});
  return {local.x - offset.x, local.y - offset.y, 0};
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
  if (transform()->HasZeroArea()) return false;
  Vector3 p = ToLocal(world);
  return std::abs(p.x) <= size.x * 0.5f && std::abs(p.y) <= size.y * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
  if (transform()->HasZeroArea()) return false;
  // The radius scales with the larger axis, so a squashed object keeps a round hit area.
  Vector3 scale = transform()->lossyScale();
  float s = std::max(std::abs(scale.x), std::abs(scale.y));
  Vector3 centre = transform()->TransformPoint({offset.x, offset.y, 0});
  float dx = world.x - centre.x;
  float dy = world.y - centre.y;
  float r = radius * s;
  return dx * dx + dy * dy <= r * r;
}

}  // namespace platform
