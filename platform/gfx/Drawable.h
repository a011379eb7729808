#pragma once
// Base of components that show something. Cameras draw drawables of the layers they see,
// ordered by sortingOrder, then farther (higher world z) first, then scene order.
#include "platform/core/Component.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Renderer.h"
#include "platform/tween/IColorable.h"

namespace platform {

class Camera;
class Transform;

struct DrawContext {
  Renderer& renderer;
  const Camera& camera;

  // World point to window pixels (y down).
  void ToPixels(const Vector3& world, float& px, float& py) const;
  // Axis-aligned world box (centre and full size) to a pixel rectangle.
  PixelRect WorldBox(const Vector3& centre, float width, float height) const;
  float PixelsPerUnit() const;
  // The object's local plane to window pixels, with its position, rotation and scale.
  PixelMapping LocalToPixels(const Transform& transform) const;
};

class Drawable : public Component, public IColorable {
 public:
  Drawable() { MarkDrawable(); }

  int sortingOrder = 0;
  Color color = Color::White();

  virtual void Draw(DrawContext& context) = 0;
  // The colour fades and tweens change.
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }
};

}  // namespace platform
