#include "platform/gfx/Drawable.h"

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
  if (w < 0) w = -w;
  if (h < 0) h = -h;
  return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

float DrawContext::PixelsPerUnit() const {
  return camera.pixelsPerUnit();
}

}  // namespace platform
