/*
 * Turns the object's rectangle into a clip region in screen pixels, and answers in local space
 * whether a world point lies inside it. The component is listed as a clipper from OnEnable until
 * OnDisable. Both queries read the rectangle and shape anew on each call.
 */
#include "platform/ui/Mask.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Mask::OnEnable() {
  ListClipper(gameObject(), this);
}

void Mask::OnDisable() {
  UnlistClipper(this);
}

bool Mask::ClipFor(const Camera& camera, ClipRegion& out) const {
  auto* rt = GetComponent<RectTransform>();
  // Without a rectangle there is no region to give; ClipContains then lets every point through.
  if (rt == nullptr) return false;
  auto corners = rt->GetWorldCorners();
  float px[4], py[4];
  float height = static_cast<float>(camera.pixelHeight());
  for (int i = 0; i < 4; ++i) {
    Vector3 s = camera.WorldToScreenPoint(corners[i]);
    px[i] = s.x;
    py[i] = height - s.y;
  }
  if (shape == Shape::Circle) {
    // Corners run lower-left, upper-left, upper-right, lower-right, so 0 to 3 is the width and 0
    // to 1 the height, even when the mask is turned.
    float w = std::hypot(px[3] - px[0], py[3] - py[0]);
    float h = std::hypot(px[1] - px[0], py[1] - py[0]);
    out = ClipRegion::Circle((px[0] + px[2]) * 0.5f, (py[0] + py[2]) * 0.5f, std::min(w, h) * 0.5f);
    return true;
  }
  // A turned mask clips to the box around it: clip rectangles stay upright.
  float x0 = *std::min_element(px, px + 4), x1 = *std::max_element(px, px + 4);
  float y0 = *std::min_element(py, py + 4), y1 = *std::max_element(py, py + 4);
  out = ClipRegion::Rect({x0, y0, x1 - x0, y1 - y0});
  return true;
}

bool Mask::ClipContains(const Vector3& world) const {
  auto* rt = GetComponent<RectTransform>();
  if (rt == nullptr) return true;
  // Decided before the inverse transform is used.
  if (transform()->HasZeroArea()) return false;
  Vector3 local = transform()->InverseTransformPoint(world);
  LayoutRect r = rt->rect();
  if (shape == Shape::Rectangle) return r.Contains(local.x, local.y);
  float dx = local.x - (r.x + r.width * 0.5f), dy = local.y - (r.y + r.height * 0.5f);
  float radius = std::min(r.width, r.height) * 0.5f;
  return dx * dx + dy * dy <= radius * radius;
}

}  // namespace platform
