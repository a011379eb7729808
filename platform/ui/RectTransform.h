#pragma once
// An anchored, pivoted rectangle on a GameObject, in the units of its transform (world units in
// this game). With a RectTransform parent, anchors pick a box in the parent's rectangle and the
// object's local x/y follow from it; a root rectangle keeps its position and has sizeDelta size.
// Placement is applied by the UI layout pass before drawing, or now through Apply().
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "platform/ui/LayoutMath.h"

namespace platform {

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
 public:
  // Layout, hit tests and drawing ask an object for its rectangle many times a frame.
  static constexpr bool kKeptOnObject = true;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{1, 1};
  Event<> rectChanged;  // the size changed

  // The rectangle in local space, around the pivot.
  LayoutRect rect() const;
  float width() const { return rect().width; }
  float height() const { return rect().height; }
  Vector2 size() const {
    LayoutRect r = rect();
    return {r.width, r.height};
  }

  // Keeps the anchors, changes sizeDelta so the side gets this size.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  void SetSize(float width, float height);
  // Four world corners: lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // World-space box (axis-aligned) around the corners.
  LayoutRect WorldRect() const;
  bool ContainsWorldPoint(const Vector3& world) const;

  RectTransform* parentRect() const;
  // Places this rectangle in its parent now (not its children).
  void Apply();

  // Inside a layout pass rectangles are worked out once each, not again for every descendant:
  // a pass places parents before children, and between the points where other code may change
  // a rectangle's fields (a size-changed handler, a layout group) none of them changes.
  class PassMemo {
   public:
    PassMemo();
    ~PassMemo();
    PassMemo(const PassMemo&) = delete;
    PassMemo& operator=(const PassMemo&) = delete;
    // Forgets every rectangle worked out so far (other code is about to run).
    static void Forget();

   private:
    uint64_t outer_;
  };

 private:
  void Resolve(float& width, float& height, Vector2& position) const;
  LayoutRect Compute() const;
  // Whether the fields and the parent's rectangle are, bit for bit, those the last placement
  // was worked out from.
  bool SameInputsAsPlaced(bool underParent, const LayoutRect& parentRect) const;

  mutable uint64_t memoGeneration_ = 0;
  mutable LayoutRect memo_{};

  float width_ = 1;
  float height_ = 1;

  // The last placement and what it was worked out from. The layout pass places every rectangle
  // each frame and nearly all of them are where they were: from the same inputs a placement
  // would give the same result, so it is kept instead of worked out again.
  struct Placed {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    LayoutRect parentRect;
    bool underParent = false;
    Vector2 position;  // the local x/y it set (under a parent rectangle)
    LayoutRect rect;
    bool valid = false;
  };
  Placed placed_;
};

}  // namespace platform
