/*
 * Turns world positions and sizes into window pixels through the camera. Points go through
 * ToPixels, which flips y; sizes and axes are only scaled by the pixels per unit.
 */
#include "platform/gfx/Drawable.h"

#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"

namespace platform {

void DrawContext::ToPixels(const Vector3& world, float& px, float& py) const {
  Vector3 screen = camera.WorldToScreenPoint(world);
  px = screen.x;
  py = static_cast<float>(camera.pixelHeight()) - screen.y;
}

PixelRect DrawContext::WorldBox(const Vector3& centre, float width, float height) const {
  float ppu = camera.pixelsPerUnit();
  float cx = 0, cy = 0;
  ToPixels(centre, cx, cy);
  float w = width * ppu;
  float h = height * ppu;
  // A negative size would put the corner on the wrong side of the centre.
  if (w < 0) w = -w;
  if (h < 0) h = -h;
  return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

PixelMapping DrawContext::LocalToPixels(const Transform& transform) const {
  // The camera is orthographic, so the whole chain is affine: three points fix it.
  Vector3 o = transform.TransformPoint({0, 0, 0});
  Vector3 x = transform.TransformPoint({1, 0, 0}) - o;
  Vector3 y = transform.TransformPoint({0, 1, 0}) - o;
  float ppu = camera.pixelsPerUnit();
  PixelMapping m;
  ToPixels(o, m.originX, m.originY);
  m.axisXx = x.x * ppu;
  // Negated because window y runs down; ToPixels has already flipped the origin.
  m.axisXy = -x.y * ppu;
  m.axisYx = y.x * ppu;
  m.axisYy = -y.y * ppu;
  return m;
}

float DrawContext::PixelsPerUnit() const {
  return camera.pixelsPerUnit();
}

}  // namespace platform
