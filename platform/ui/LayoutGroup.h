#pragma once
// Layout groups place the active children of their object that have a RectTransform (and no
// LayoutElement that ignores layout): in a column, a row or a grid. The UI layout pass runs them
// every frame before drawing; SetLayout() runs one now.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/LayoutMath.h"

namespace platform {

class RectTransform;

class LayoutGroup : public Component {
 public:
  // Counted in the objects above it, so the layout pass finds it.
  static constexpr bool kLaidOut = true;

  LayoutPadding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void SetLayout();
  float preferredWidth();
  float preferredHeight();
  // The children this group places, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;

 protected:
  // Fills out with the children's cells, reusing its storage.
  virtual void Compute(float width, float height, const std::vector<RectTransform*>& children,
                       LayoutResult& out) = 0;
  // What a child asks for: its LayoutElement's preferred size, else its current size.
  static ChildSize SizeOf(RectTransform* child);

 private:
  void CollectLayoutChildren(std::vector<RectTransform*>& out) const;

  // SetLayout's scratch, kept so that the every-frame layout pass allocates nothing.
  std::vector<RectTransform*> children_;
  LayoutResult result_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

 protected:
  void ComputeLinear(bool vertical, float width, float height,
                     const std::vector<RectTransform*>& children, LayoutResult& out);

 private:
  std::vector<ChildSize> sizes_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 protected:
  void Compute(float w, float h, const std::vector<RectTransform*>& c, LayoutResult& out) override {
    ComputeLinear(true, w, h, c, out);
  }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 protected:
  void Compute(float w, float h, const std::vector<RectTransform*>& c, LayoutResult& out) override {
    ComputeLinear(false, w, h, c, out);
  }
};

class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{1, 1};
  Vector2 spacing{0, 0};
  GridAxis startAxis = GridAxis::Horizontal;
  GridCorner startCorner = GridCorner::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

 protected:
  void Compute(float w, float h, const std::vector<RectTransform*>& c, LayoutResult& out) override;
  // The size of every cell for a group of this size and child count; cellSize unless a grid
  // that sizes its cells itself (to fit a column count, say) says otherwise.
  virtual Vector2 CellSizeFor(float groupWidth, float groupHeight, int childCount) const;
};

}  // namespace platform
