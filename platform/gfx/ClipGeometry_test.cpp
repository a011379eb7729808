/*
 * Cuts a 100 x 100 quad and a triangle with rectangles, circles and both together, and measures
 * what is left. The first test checks the outcome, the remaining area and that no corner lies
 * outside the region; the second checks that texture coordinates still match positions after a
 * cut.
 */
#include "platform/gfx/ClipGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace platform {
namespace {

// A 100 x 100 pixel quad at (0, 0) with texture coordinates 0..1.
const ClipVertex kQuad[4] = {{0, 0, 0, 0}, {100, 0, 1, 0}, {100, 100, 1, 1}, {0, 100, 0, 1}};

// Sums the cross products of neighbouring corners (the shoelace formula). The modulo joins the
// last corner to the first, and the absolute value makes the winding direction irrelevant.
float Area(const std::array<ClipVertex, kMaxClipVertices>& p, int n) {
  float a = 0;
  for (int i = 0; i < n; ++i) a += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
  return std::fabs(a) * 0.5f;
}

TEST(ClipGeometryTest, OutcomesAndTheAreaLeft) {
  struct Case {
    const char* name;
    ClipRegion clip;
    ClipOutcome outcome;
    float area;
  };
  const float pi = std::numbers::pi_v<float>;
  // The circle on the corner leaves a quarter of its disc, pi * 1600 / 4 = pi * 400. The rectangle
  // starting at x = 50 halves the circle centred there, pi * 900 / 2 = pi * 450.
  const Case cases[] = {
      {"no clip", ClipRegion::None(), ClipOutcome::Inside, 0},
      {"a rectangle round it", ClipRegion::Rect({-5, -5, 200, 200}), ClipOutcome::Inside, 0},
      {"a rectangle beside it", ClipRegion::Rect({150, 0, 50, 50}), ClipOutcome::Outside, 0},
      {"the right half", ClipRegion::Rect({50, -10, 100, 200}), ClipOutcome::Cut, 5000},
      {"a circle inside it", ClipRegion::Circle(50, 50, 30), ClipOutcome::Cut, pi * 900},
      {"a circle on its corner", ClipRegion::Circle(0, 0, 40), ClipOutcome::Cut, pi * 400},
      {"a circle far off", ClipRegion::Circle(300, 300, 40), ClipOutcome::Outside, 0},
      {"a circle round it", ClipRegion::Circle(50, 50, 80), ClipOutcome::Inside, 0},
      {"a rectangle and a circle",
       ClipRegion::Rect({50, 0, 100, 100}).Intersect(ClipRegion::Circle(50, 50, 30)),
       ClipOutcome::Cut, pi * 450},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<ClipVertex, kMaxClipVertices> out;
    int n = 0;
    EXPECT_EQ(ClipConvexPolygon(c.clip, kQuad, 4, out, n), c.outcome);
    // Only a cut fills the polygon, so the zero areas of the other cases are never compared.
    if (c.outcome != ClipOutcome::Cut) continue;
    ASSERT_GE(n, 3);
    // The circle's polygon is within 0.15% of its radius: 0.3% of its area.
    EXPECT_NEAR(Area(out, n), c.area, c.area * 0.004f);
    // Nothing is left outside the region (a rounding's width aside).
    ClipRegion grown = c.clip;
    // Moving the origin by 1e-3 and adding 2e-3 to the size widens the rectangle equally on all
    // four sides.
    grown.rect = {grown.rect.x - 1e-3f, grown.rect.y - 1e-3f, grown.rect.w + 2e-3f,
                  grown.rect.h + 2e-3f};
    grown.radius += 1e-3f;
    for (int i = 0; i < n; ++i) EXPECT_TRUE(grown.Contains(out[i].x, out[i].y)) << i;
  }
}

TEST(ClipGeometryTest, TextureCoordinatesFollowTheCut) {
  std::array<ClipVertex, kMaxClipVertices> out;
  int n = 0;
  ASSERT_EQ(ClipConvexPolygon(ClipRegion::Rect({25, 40, 100, 100}), kQuad, 4, out, n),
            ClipOutcome::Cut);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(out[i].x, 25 - 1e-3);
    EXPECT_GE(out[i].y, 40 - 1e-3);
    // The quad spans 100 pixels for 0..1, so a corner cut at x = 25 must carry u = 0.25.
    EXPECT_NEAR(out[i].u, out[i].x / 100, 1e-5);
    EXPECT_NEAR(out[i].v, out[i].y / 100, 1e-5);
  }
  // A triangle is cut as well as a quad.
  const ClipVertex triangle[3] = {{0, 0, 0, 0}, {100, 0, 1, 0}, {0, 100, 0, 1}};
  ASSERT_EQ(ClipConvexPolygon(ClipRegion::Rect({0, 0, 50, 100}), triangle, 3, out, n),
            ClipOutcome::Cut);
  // The whole triangle is 100 * 100 / 2 = 5000; the tip beyond x = 50 is 50 * 50 / 2 = 1250.
  EXPECT_NEAR(Area(out, n), 5000 - 1250, 1e-2);
}

}  // namespace
}  // namespace platform
