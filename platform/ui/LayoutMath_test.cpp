/*
 * Checks the layout arithmetic against rectangles worked out by hand, for anchored placement,
 * stacked lists, rows and grids. The tests build settings and call the functions directly, so no
 * game objects are needed. Expected rectangles are y-up from their lower-left corner, so an item
 * further down has a smaller y. Many are compared with exact equality, which holds because the
 * inputs are small whole numbers and simple binary fractions.
 */
#include "platform/ui/LayoutMath.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(LayoutMathTest, AnchorsPivotsAndOffsets) {
  const LayoutRect parent{-5, -10, 10, 20};  // parent pivot at its centre
  struct Case {
    const char* what;
    LayoutPoint anchorMin, anchorMax, pivot, anchored, sizeDelta;
    RectPlacement expected;
  };
  // In the last case the anchors span the parent's lower edge at y = -10. The offset of 1 puts the
  // pivot at -9, the width is the full 10, and the height is 0 + 3.
  const Case cases[] = {
      {"centre point, fixed size",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {1, 2},
       {4, 2},
       {{1, 2}, 4, 2}},
      {"top-left corner, pivot top-left",
       {0, 1},
       {0, 1},
       {0, 1},
       {0.5f, -0.5f},
       {2, 2},
       {{-4.5f, 9.5f}, 2, 2}},
      {"full stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2, -4}, {{0, 0}, 8, 16}},
      {"bottom strip, pivot bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 1}, {0, 3}, {{0, -9}, 10, 3}},
  };
  for (const Case& c : cases) {
    // Adds the case's name to a failure, since all cases share the same checks.
    SCOPED_TRACE(c.what);
    RectPlacement p =
        PlaceInParent(parent, c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
    EXPECT_FLOAT_EQ(p.position.x, c.expected.position.x);
    EXPECT_FLOAT_EQ(p.position.y, c.expected.position.y);
    EXPECT_FLOAT_EQ(p.width, c.expected.width);
    EXPECT_FLOAT_EQ(p.height, c.expected.height);
  }
  // The pivot is a quarter across and at the top: x = -0.25 * 4 = -1 and y = -1 * 2 = -2.
  EXPECT_EQ(LocalRect(4, 2, {0.25f, 1}), (LayoutRect{-1, -2, 4, 2}));
}

TEST(LayoutMathTest, VerticalListStacksDownwardsWithPaddingAndSpacing) {
  LinearLayoutSettings s;
  // The order is left, right, top, bottom, so this is 1 on the left and 2 at the top.
  s.padding = {1, 0, 2, 0};
  s.spacing = 0.5f;
  LayoutResult r = LayoutLinear(s, 10, 20, {{3, 2}, {4, 1}});
  // Stops the test here on a wrong count, before the lines below index into the vector.
  ASSERT_EQ(r.children.size(), 2u);
  EXPECT_EQ(r.children[0], (LayoutRect{1, 16, 3, 2}));     // top at 20 - 2
  // The cursor stands at 2 + 2 + 0.5 = 4.5, so y = 20 - 4.5 - 1 = 14.5.
  EXPECT_EQ(r.children[1], (LayoutRect{1, 14.5f, 4, 1}));  // below it after the gap
  EXPECT_FLOAT_EQ(r.preferredHeight, 2 + 2 + 0.5f + 1);
  EXPECT_FLOAT_EQ(r.preferredWidth, 1 + 4);
}

TEST(LayoutMathTest, HorizontalRowCentresAndExpands) {
  LinearLayoutSettings s;
  s.vertical = false;
  s.childAlignment = TextAnchor::MiddleCenter;
  LayoutResult centred = LayoutLinear(s, 10, 4, {{2, 2}, {2, 2}});
  // The pair uses 4 of 10, and half of the remaining 6 goes before it; across the row, (4 - 2) / 2
  // = 1.
  EXPECT_EQ(centred.children[0], (LayoutRect{3, 1, 2, 2}));
  EXPECT_EQ(centred.children[1], (LayoutRect{5, 1, 2, 2}));

  // Both flags are needed on an axis: without control, expand alone gives a child no share.
  s.controlWidth = s.expandWidth = true;
  s.controlHeight = s.expandHeight = true;
  LayoutResult expanded = LayoutLinear(s, 10, 4, {{2, 2}, {4, 2}});
  EXPECT_EQ(expanded.children[0], (LayoutRect{0, 0, 4, 4}));  // 2 + half of the 4 spare
  EXPECT_EQ(expanded.children[1], (LayoutRect{4, 0, 6, 4}));
}

TEST(LayoutMathTest, GridFillsRowsThenColumns) {
  GridLayoutSettings s;
  s.cellWidth = 2;
  s.cellHeight = 1;
  s.spacingX = 1;
  s.spacingY = 0.5f;
  s.constraint = GridConstraint::FixedColumnCount;
  s.constraintCount = 2;
  LayoutResult r = LayoutGrid(s, 10, 10, 3);
  ASSERT_EQ(r.children.size(), 3u);
  EXPECT_EQ(r.children[0], (LayoutRect{0, 9, 2, 1}));
  EXPECT_EQ(r.children[1], (LayoutRect{3, 9, 2, 1}));
  // The third child wraps to the second row, 1.5 below the top, so y = 10 - 1.5 - 1 = 7.5.
  EXPECT_EQ(r.children[2], (LayoutRect{0, 7.5f, 2, 1}));
  EXPECT_FLOAT_EQ(r.preferredWidth, 5);
  EXPECT_FLOAT_EQ(r.preferredHeight, 2.5f);

  s.constraint = GridConstraint::Flexible;  // 10 wide fits three 2-wide cells with gaps of 1
  // Index 3 is the fourth child, the first one past the three columns, so it opens the second row.
  EXPECT_EQ(LayoutGrid(s, 10, 10, 4).children[3], (LayoutRect{0, 7.5f, 2, 1}));
  EXPECT_TRUE(LayoutGrid(s, 10, 10, 0).children.empty());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Three cells in two columns leave one hole, which shows the fill order as well as the corner. The
// block is 2 x 2 at the top-left of a 4 x 4 group, so the lower corners start at y = 2, the bottom
// of the block, and not at 0.
TEST(LayoutMathTest, GridStartsInItsCornerAndMirrorsWithinTheUsedBlock) {
  struct Case {
    const char* name;
    GridCorner corner;
    GridAxis axis;
    std::vector<LayoutPoint> cells;  // lower-left corners of three 1 x 1 cells, two columns
  };
  const std::vector<Case> cases = {
      {"upper-left", GridCorner::UpperLeft, GridAxis::Horizontal, {{0, 3}, {1, 3}, {0, 2}}},
      {"upper-right", GridCorner::UpperRight, GridAxis::Horizontal, {{1, 3}, {0, 3}, {1, 2}}},
      {"lower-left", GridCorner::LowerLeft, GridAxis::Horizontal, {{0, 2}, {1, 2}, {0, 3}}},
      {"lower-right", GridCorner::LowerRight, GridAxis::Horizontal, {{1, 2}, {0, 2}, {1, 3}}},
      {"upper-right, down first",
       GridCorner::UpperRight,
       GridAxis::Vertical,
       {{1, 3}, {1, 2}, {0, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridLayoutSettings s;
    s.constraint = GridConstraint::FixedColumnCount;
    s.constraintCount = 2;
    s.startCorner = c.corner;
    s.startAxis = c.axis;
    LayoutResult r = LayoutGrid(s, 4, 4, 3);
    ASSERT_EQ(r.children.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ((LayoutPoint{r.children[i].x, r.children[i].y}), c.cells[i]);
    }
  }
}

}  // namespace
}  // namespace platform
