#pragma once
// The arithmetic of anchored rectangles and layout groups, free of components so it can be
// checked alone. Coordinates are y-up; a rectangle is given by its lower-left corner and size.
#include <vector>

namespace platform {

struct LayoutRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  bool Contains(float px, float py) const {
    return px >= x && px <= x + width && py >= y && py <= y + height;
  }
  bool operator==(const LayoutRect&) const = default;
};

struct LayoutPoint {
  float x = 0;
  float y = 0;
  bool operator==(const LayoutPoint&) const = default;
};

struct RectPlacement {
  LayoutPoint position;  // the child's pivot in the parent's space
  float width = 0;
  float height = 0;
};

// Where a child with these anchors, pivot, anchored position and size delta sits inside parent.
RectPlacement PlaceInParent(const LayoutRect& parent, LayoutPoint anchorMin, LayoutPoint anchorMax,
                            LayoutPoint pivot, LayoutPoint anchoredPosition, LayoutPoint sizeDelta);

// The child's own rectangle around its pivot.
LayoutRect LocalRect(float width, float height, LayoutPoint pivot);

struct LayoutPadding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

// Nine placements of the children's block inside the group.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct ChildSize {
  float width = 0;
  float height = 0;
  float flexibleWidth = 0;  // > 0: takes a share of spare space when expanding
  float flexibleHeight = 0;
};

struct LinearLayoutSettings {
  bool vertical = true;
  LayoutPadding padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool controlWidth = false;  // the group sets the children's sizes
  bool controlHeight = false;
  bool expandWidth = false;  // children share spare space on that axis
  bool expandHeight = false;
};

struct LayoutResult {
  std::vector<LayoutRect> children;  // in the group's space (group rect's lower-left is origin)
  float preferredWidth = 0;
  float preferredHeight = 0;
};

LayoutResult LayoutLinear(const LinearLayoutSettings& s, float groupWidth, float groupHeight,
                          const std::vector<ChildSize>& children);
// The same into a result whose storage is reused.
void LayoutLinear(const LinearLayoutSettings& s, float groupWidth, float groupHeight,
                  const std::vector<ChildSize>& children, LayoutResult& out);

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
enum class GridAxis { Horizontal, Vertical };
// The corner the first cell sits in; cells then run along startAxis away from it.
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };

struct GridLayoutSettings {
  LayoutPadding padding;
  float cellWidth = 1;
  float cellHeight = 1;
  float spacingX = 0;
  float spacingY = 0;
  GridAxis startAxis = GridAxis::Horizontal;
  GridCorner startCorner = GridCorner::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
};

// Fills from startCorner along startAxis; the block of used cells is placed by childAlignment.
LayoutResult LayoutGrid(const GridLayoutSettings& s, float groupWidth, float groupHeight,
                        int childCount);
void LayoutGrid(const GridLayoutSettings& s, float groupWidth, float groupHeight, int childCount,
                LayoutResult& out);

}  // namespace platform
