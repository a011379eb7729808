#pragma once
// Cuts a convex polygon of textured corners to a clip region on the CPU, so clipped quads of any
// rotation batch with the rest and a circle needs no stencil. Texture coordinates and colours
// follow the cut linearly.
#include <array>

#include "platform/gfx/Renderer.h"

namespace platform {

struct ClipVertex {
  float x = 0;
  float y = 0;
  float u = 0;
  float v = 0;
};

// Enough for a quad cut by a rectangle and then by the circle's polygon.
constexpr int kMaxClipVertices = 96;
// Sides of the polygon that stands for a circle: within 0.15% of the radius of the true edge.
constexpr int kCircleSides = 64;

enum class ClipOutcome { Inside, Outside, Cut };

// Inside: every corner is within the region (out untouched). Outside: nothing is visible. Cut:
// out holds the visible polygon's corners and count their number (at least 3).
ClipOutcome ClipConvexPolygon(const ClipRegion& clip, const ClipVertex* corners, int n,
                              std::array<ClipVertex, kMaxClipVertices>& out, int& count);

}  // namespace platform
