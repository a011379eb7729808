/*
 * Turns anchors, paddings and alignments into rectangles with plain arithmetic, holding no state
 * between calls. PlaceInParent gives a child's pivot position and size, and LocalRect turns a size
 * into a rectangle around the pivot. The linear and grid layouts measure from the group's top-left
 * corner downwards and flip to y-up only when a child's rectangle is stored. Overloads that take a
 * result refill it, and those that return one wrap them.
 */
#include "platform/ui/LayoutMath.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// 0, 0.5 or 1 for left/centre/right (x) and upper/middle/lower (y, measured downwards).
float AlignX(TextAnchor a) {
  // Relies on the order of TextAnchor, three values to a row: MiddleRight is 5, so 5 % 3 = 2 gives
  // 1 here and 5 / 3 = 1 gives 0.5 in AlignY.
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float AlignY(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

// Empties a result but keeps its storage, so a group laid out every frame reuses it.
void Reset(LayoutResult& r) {
  r.children.clear();
  r.preferredWidth = 0;
  r.preferredHeight = 0;
}

}  // namespace

RectPlacement PlaceInParent(const LayoutRect& parent, LayoutPoint anchorMin, LayoutPoint anchorMax,
                            LayoutPoint pivot, LayoutPoint anchoredPosition,
                            LayoutPoint sizeDelta) {
  // The anchors become the edges of a box in the parent's space. Equal anchors shrink that box to
  // a point and leave sizeDelta as the whole size; otherwise sizeDelta is added to the stretch, so
  // anchors 0 and 1 in a width of 10 with a delta of -2 give 8.
  float ax0 = parent.x + anchorMin.x * parent.width;
  float ax1 = parent.x + anchorMax.x * parent.width;
  float ay0 = parent.y + anchorMin.y * parent.height;
  float ay1 = parent.y + anchorMax.y * parent.height;
  RectPlacement p;
  p.width = (ax1 - ax0) + sizeDelta.x;
  p.height = (ay1 - ay0) + sizeDelta.y;
  // The anchored position is measured from the point of the anchor box that the pivot names.
  p.position.x = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  p.position.y = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  return p;
}

LayoutRect LocalRect(float width, float height, LayoutPoint pivot) {
  return {-pivot.x * width, -pivot.y * height, width, height};
}

void LayoutLinear(const LinearLayoutSettings& s, float groupWidth, float groupHeight,
                  const std::vector<ChildSize>& children, LayoutResult& r) {
  Reset(r);
  r.children.reserve(children.size());
  const bool v = s.vertical;
  float innerW = groupWidth - s.padding.left - s.padding.right;
  float innerH = groupHeight - s.padding.top - s.padding.bottom;
  // From here on, main is the axis the children are stacked along and cross is the other one, so a
  // single body serves both directions.
  float innerMain = v ? innerH : innerW;
  float innerCross = v ? innerW : innerH;
  bool expandMain = v ? s.expandHeight : s.expandWidth;
  bool expandCross = v ? s.expandWidth : s.expandHeight;
  bool controlMain = v ? s.controlHeight : s.controlWidth;
  bool controlCross = v ? s.controlWidth : s.controlHeight;

  float total = 0, crossMax = 0, flexTotal = 0;
  for (const ChildSize& c : children) {
    total += v ? c.height : c.width;
    crossMax = std::max(crossMax, v ? c.width : c.height);
    float flex = v ? c.flexibleHeight : c.flexibleWidth;
    // With expansion each child weighs at least 1, so children without a flexible size share
    // equally. The same expression gives share in the second loop; if the two differed, the shares
    // would not add up to the spare space.
    flexTotal += controlMain ? (expandMain ? std::max(flex, 1.0f) : flex) : 0.0f;
  }
  // The empty case is taken out first because size() is unsigned and 0 - 1 would wrap to a huge
  // count.
  float gaps = children.empty() ? 0 : s.spacing * static_cast<float>(children.size() - 1);
  // Clamped at zero, so children that overflow the group keep their main size and are not shrunk.
  float spare = std::max(0.0f, innerMain - total - gaps);
  // If anything is flexible the spare space is handed out and none is left for alignment.
  // Otherwise two 2-wide children in 10 use 4, and centring starts the cursor at 6 * 0.5 = 3.
  float used = total + gaps + (flexTotal > 0 ? spare : 0.0f);
  // Leftover space places the block by the alignment along the main axis.
  float mainAlign = v ? AlignY(s.childAlignment) : AlignX(s.childAlignment);
  float crossAlign = v ? AlignX(s.childAlignment) : AlignY(s.childAlignment);
  float cursor =
      (v ? s.padding.top : s.padding.left) + std::max(0.0f, innerMain - used) * mainAlign;

  for (const ChildSize& c : children) {
    float main = v ? c.height : c.width;
    float flex = v ? c.flexibleHeight : c.flexibleWidth;
    float share = controlMain ? (expandMain ? std::max(flex, 1.0f) : flex) : 0.0f;
    if (flexTotal > 0) main += spare * share / flexTotal;
    float cross = v ? c.width : c.height;
    // A controlled child fills the cross axis when expanding and is otherwise only cut down to it.
    // An uncontrolled child may be larger than innerCross; the difference below is then negative,
    // and a centred child spills over both sides.
    if (controlCross && (expandCross || cross > innerCross)) cross = innerCross;
    float crossStart = (v ? s.padding.left : s.padding.top) + (innerCross - cross) * crossAlign;
    // Main axis runs down (vertical) or right (horizontal); convert to y-up.
    if (v) {
      // The cursor is the child's top edge measured downwards, so in a group 20 high a child 2
      // high below a padding of 2 gets y = 20 - 2 - 2 = 16.
      r.children.push_back({crossStart, groupHeight - cursor - main, cross, main});
    } else {
      r.children.push_back({cursor, groupHeight - crossStart - cross, main, cross});
    }
    cursor += main + s.spacing;
  }
  // Built from the sizes passed in, before any spare space is shared, so the preferred size does
  // not depend on the group's current size.
  float prefMain =
      total + gaps + (v ? s.padding.top + s.padding.bottom : s.padding.left + s.padding.right);
  float prefCross =
      crossMax + (v ? s.padding.left + s.padding.right : s.padding.top + s.padding.bottom);
  r.preferredWidth = v ? prefCross : prefMain;
  r.preferredHeight = v ? prefMain : prefCross;
}

LayoutResult LayoutLinear(const LinearLayoutSettings& s, float groupWidth, float groupHeight,
                          const std::vector<ChildSize>& children) {
  LayoutResult r;
  LayoutLinear(s, groupWidth, groupHeight, children, r);
  return r;
}

void LayoutGrid(const GridLayoutSettings& s, float groupWidth, float groupHeight, int childCount,
                LayoutResult& r) {
  Reset(r);
  // A negative count becomes zero; cast to size_t it would ask for an enormous reserve.
  childCount = std::max(0, childCount);
  r.children.reserve(static_cast<size_t>(childCount));
  float innerW = groupWidth - s.padding.left - s.padding.right;
  float innerH = groupHeight - s.padding.top - s.padding.bottom;
  int cols = 1, rows = 1;
  // At least 1, because the count is a divisor below.
  int count = std::max(1, s.constraintCount);
  if (s.constraint == GridConstraint::FixedColumnCount) {
    cols = count;
    // Division rounded up: 3 children in 2 columns give (3 + 1) / 2 = 2 rows.
    rows = std::max(1, (childCount + cols - 1) / cols);
  } else if (s.constraint == GridConstraint::FixedRowCount) {
    rows = count;
    cols = std::max(1, (childCount + rows - 1) / rows);
  } else {
    float stepX = s.cellWidth + s.spacingX;
    float stepY = s.cellHeight + s.spacingY;
    if (s.startAxis == GridAxis::Horizontal) {
      // n cells take n sizes but n - 1 gaps, so one gap is added before dividing: 2-wide cells
      // with gaps of 1 in 10 give 11 / 3, floored to 3. The small term keeps an exact fit from
      // losing a cell to rounding, and a step that is not positive falls back to one column.
      cols = stepX > 0
                 ? std::max(1, static_cast<int>(std::floor((innerW + s.spacingX + 1e-4f) / stepX)))
                 : 1;
      rows = std::max(1, (childCount + cols - 1) / cols);
    } else {
      rows = stepY > 0
                 ? std::max(1, static_cast<int>(std::floor((innerH + s.spacingY + 1e-4f) / stepY)))
                 : 1;
      cols = std::max(1, (childCount + rows - 1) / rows);
    }
  }
  // Columns and rows actually used by this many children.
  int usedCols =
      s.startAxis == GridAxis::Horizontal ? std::min(cols, std::max(1, childCount)) : cols;
  // Only the count along startAxis is cut to the number of children: two children in a horizontal
  // grid of three columns make a block two wide, and alignment moves that block.
  int usedRows = s.startAxis == GridAxis::Vertical ? std::min(rows, std::max(1, childCount)) : rows;
  float blockW = usedCols * s.cellWidth + (usedCols - 1) * s.spacingX;
  float blockH = usedRows * s.cellHeight + (usedRows - 1) * s.spacingY;
  float left = s.padding.left + (innerW - blockW) * AlignX(s.childAlignment);
  float top = s.padding.top + (innerH - blockH) * AlignY(s.childAlignment);
  bool fromRight =
      s.startCorner == GridCorner::UpperRight || s.startCorner == GridCorner::LowerRight;
  bool fromBottom =
      s.startCorner == GridCorner::LowerLeft || s.startCorner == GridCorner::LowerRight;
  for (int i = 0; i < childCount; ++i) {
    // The index runs along startAxis first. With 2 columns filled horizontally, child 2 lands in
    // column 0, row 1; with 2 rows filled vertically, it lands in column 1, row 0.
    int col = s.startAxis == GridAxis::Horizontal ? i % cols : i / rows;
    int row = s.startAxis == GridAxis::Horizontal ? i / cols : i % rows;
    // Mirrored within the used block, so a short last row hugs the starting side.
    if (fromRight) col = usedCols - 1 - col;
    if (fromBottom) row = usedRows - 1 - row;
    float x = left + col * (s.cellWidth + s.spacingX);
    float yDown = top + row * (s.cellHeight + s.spacingY);
    r.children.push_back({x, groupHeight - yDown - s.cellHeight, s.cellWidth, s.cellHeight});
  }
  // Counts every column and row of the grid, not just the used ones, so two children in a
  // three-column grid still ask for three columns.
  r.preferredWidth =
      s.padding.left + s.padding.right + cols * s.cellWidth + (cols - 1) * s.spacingX;
  r.preferredHeight =
      s.padding.top + s.padding.bottom + rows * s.cellHeight + (rows - 1) * s.spacingY;
}

LayoutResult LayoutGrid(const GridLayoutSettings& s, float groupWidth, float groupHeight,
                        int childCount) {
  LayoutResult r;
  LayoutGrid(s, groupWidth, groupHeight, childCount, r);
  return r;
}

}  // namespace platform
