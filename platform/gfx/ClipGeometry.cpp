/*
 * Cuts a convex polygon to a rectangle, a circle or both, carrying texture coordinates along.
 * Cheap tests first settle polygons that lie wholly inside or clearly outside. The rest are cut by
 * one half-plane after another, each pass reading one buffer and writing the other. The circle is
 * treated as a polygon of kCircleSides edges.
 */
#include "platform/gfx/ClipGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

using Buffer = std::array<ClipVertex, kMaxClipVertices>;

// Keeps the part where nx * x + ny * y <= limit. Returns the new count in out.
int ClipAgainst(const Buffer& in, int n, float nx, float ny, float limit, Buffer& out) {
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const ClipVertex& a = in[i];
    const ClipVertex& b = in[(i + 1) % n];
    float da = nx * a.x + ny * a.y - limit;
    float db = nx * b.x + ny * b.y - limit;
    // A corner exactly on the line is kept here, and the strict tests below add no crossing for
    // it, so it is not doubled.
    if (da <= 0 && count < kMaxClipVertices) out[count++] = a;
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
      // The share of the way from a to b: for x from 0 to 10 and a limit of 4, da is -4 and db is
      // 6, so t is 0.4.
      float t = da / (da - db);
      if (count < kMaxClipVertices) {
        out[count++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t,
                        a.v + (b.v - a.v) * t};
      }
    }
  }
  return count;
}

const std::array<std::array<float, 2>, kCircleSides>& CircleNormals() {
  static const auto normals = [] {
    std::array<std::array<float, 2>, kCircleSides> n{};
    for (int k = 0; k < kCircleSides; ++k) {
      double a = 2 * std::numbers::pi * k / kCircleSides;
      n[k] = {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
    }
    return n;
  }();
  return normals;
}

}  // namespace

ClipOutcome ClipConvexPolygon(const ClipRegion& clip, const ClipVertex* corners, int n, Buffer& out,
                              int& count) {
  count = 0;
  // On Inside, count stays 0 and out is untouched; the corners hold as they are.
  if (!clip.clips() || n < 3) return ClipOutcome::Inside;
  bool allInside = true;
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (int i = 0; i < n; ++i) {
    allInside = allInside && clip.Contains(corners[i].x, corners[i].y);
    x0 = std::min(x0, corners[i].x);
    x1 = std::max(x1, corners[i].x);
    y0 = std::min(y0, corners[i].y);
    y1 = std::max(y1, corners[i].y);
  }
  // Rectangle and circle are convex, so corners that are all inside mean the whole polygon is.
  if (allInside) return ClipOutcome::Inside;
  if (clip.hasRect && (x1 <= clip.rect.x || x0 >= clip.rect.x + clip.rect.w || y1 <= clip.rect.y ||
                       y0 >= clip.rect.y + clip.rect.h)) {
    return ClipOutcome::Outside;
  }
  // This tests the circle's bounding box only; a polygon near a corner of that box goes on and is
  // cut away below.
  if (clip.hasCircle && (x1 <= clip.centreX - clip.radius || x0 >= clip.centreX + clip.radius ||
                         y1 <= clip.centreY - clip.radius || y0 >= clip.centreY + clip.radius)) {
    return ClipOutcome::Outside;
  }
  Buffer a, b;
  // The buffer is fixed, so n must not exceed kMaxClipVertices.
  std::copy(corners, corners + n, a.begin());
  int m = n;
  if (clip.hasRect) {
    const PixelRect& r = clip.rect;
    // Negated to fit the "<= limit" form: -x <= -r.x means x >= r.x. Four cuts bring the result
    // back into a.
    m = ClipAgainst(a, m, -1, 0, -r.x, b);
    m = ClipAgainst(b, m, 1, 0, r.x + r.w, a);
    m = ClipAgainst(a, m, 0, -1, -r.y, b);
    m = ClipAgainst(b, m, 0, 1, r.y + r.h, a);
  }
  if (clip.hasCircle && m >= 3) {
    // The inscribed polygon: nothing is drawn outside the true circle.
    float edge = clip.radius * static_cast<float>(std::cos(std::numbers::pi / kCircleSides));
    Buffer* from = &a;
    Buffer* to = &b;
    for (const auto& normal : CircleNormals()) {
      float limit = normal[0] * clip.centreX + normal[1] * clip.centreY + edge;
      m = ClipAgainst(*from, m, normal[0], normal[1], limit, *to);
      std::swap(from, to);
      if (m < 3) break;
    }
    // After an odd number of cuts the result lies in b.
    if (from != &a) a = *from;
  }
  if (m < 3) return ClipOutcome::Outside;
  std::copy(a.begin(), a.begin() + m, out.begin());
  count = m;
  return ClipOutcome::Cut;
}

}  // namespace platform
