/*
 * Geometry for rectangles and clip regions that is independent of how a renderer draws.
 */
#include "platform/gfx/Renderer.h"

#include <algorithm>

namespace platform {

PixelRect PixelRect::Intersect(const PixelRect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  // Clamped for rectangles that do not meet: spans 0 to 10 and 20 to 30 give 10 - 20, which
  // becomes width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool ClipRegion::Contains(float x, float y) const {
  if (hasRect && !rect.Contains(x, y)) return false;
  if (hasCircle) {
    float dx = x - centreX, dy = y - centreY;
    // Comparing squares avoids a root; a point on the edge is inside.
    if (dx * dx + dy * dy > radius * radius) return false;
  }
  return true;
}

ClipRegion ClipRegion::Intersect(const ClipRegion& inner) const {
  ClipRegion out = *this;
  if (inner.hasRect) {
    // Without a rectangle of its own the outer region sets no such limit, so the inner one is
    // taken whole.
    out.rect = hasRect ? rect.Intersect(inner.rect) : inner.rect;
    out.hasRect = true;
  }
  if (inner.hasCircle) {
    out.hasCircle = true;
    out.centreX = inner.centreX;
    out.centreY = inner.centreY;
    out.radius = inner.radius;
  }
  return out;
}

}  // namespace platform
