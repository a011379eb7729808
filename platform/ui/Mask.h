#pragma once
// Clips its object and everything under it to its RectTransform: the rectangle, or the circle
// inscribed in it (round portraits, dials). Clipped parts draw nothing and take no touch. A
// scroll view puts a rectangular one on its viewport unless told not to.
#include "platform/core/Component.h"
#include "platform/gfx/Clipper.h"

namespace platform {

class Mask : public Component, public Clipper {
 public:
  enum class Shape { Rectangle, Circle };
  Shape shape = Shape::Rectangle;

  bool ClipFor(const Camera& camera, ClipRegion& out) const override;
  bool ClipContains(const Vector3& world) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
