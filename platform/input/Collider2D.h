#pragma once
// 2D hit areas for touches. A collider takes part in queries while it is enabled and its
// object is active; its shape follows the object's world transform (position, rotation about
// z, scale).
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace platform {

class Collider2D : public Component {
 public:
  Vector2 offset;

  // Whether the world point lies inside the shape.
  virtual bool OverlapPoint(Vector2 world) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Vector3 ToLocal(Vector2 world) const;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};
  bool OverlapPoint(Vector2 world) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool OverlapPoint(Vector2 world) const override;
};

}  // namespace platform
