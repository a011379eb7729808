#pragma once
// An anchored, pivoted rectangle on a GameObject, in the units of its transform (world units in
// this game). With a RectTransform parent, anchors pick a box in the parent's rectangle and the
// object's local x/y follow from it; a root rectangle keeps its position and has sizeDelta size.
// Placement is applied by the UI layout pass before drawing, or now through Apply().
#include <array>
#include <bit>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "platform/ui/LayoutMath.h"

namespace platform {

class RectTransform;
namespace detail {  // RectTransform.cpp
extern uint64_t g_memoGeneration;
extern const RectTransform* g_placing;
extern RectTransform* g_placingParent;
}  // namespace detail

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
 public:
  // Layout, hit tests and drawing ask an object for its rectangle many times a frame.
  static constexpr bool kKeptOnObject = true;
  // Counted in the objects above it: the layout pass enters no subtree without one.
  static constexpr bool kLaidOut = true;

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
  // Apply() inside a layout pass, under the parent rectangle the pass holds (null: none). A
  // placement whose inputs are all as they were is kept here without the call.
  void PlaceInPass(RectTransform* parent);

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

inline void RectTransform::PlaceInPass(RectTransform* parent) {
  const auto bits = [](Vector2 v) { return std::bit_cast<uint64_t>(v); };
  const uint64_t generation = detail::g_memoGeneration;
  // All five fields at once; a root with other anchors or position alone places the same way
  // but goes through Apply(), which knows that.
  const uint64_t fieldsDiffer =
      (bits(anchorMin) ^ bits(placed_.anchorMin)) | (bits(anchorMax) ^ bits(placed_.anchorMax)) |
      (bits(pivot) ^ bits(placed_.pivot)) |
      (bits(anchoredPosition) ^ bits(placed_.anchoredPosition)) |
      (bits(sizeDelta) ^ bits(placed_.sizeDelta));
  bool keep = placed_.valid && fieldsDiffer == 0 && placed_.underParent == (parent != nullptr);
  if (keep && parent != nullptr) {
    using Halves = std::array<uint64_t, 2>;
    const Halves was = std::bit_cast<Halves>(placed_.parentRect);
    const Halves is = std::bit_cast<Halves>(parent->memo_);
    keep = generation != 0 && parent->memoGeneration_ == generation &&
           ((was[0] ^ is[0]) | (was[1] ^ is[1]) |
            (bits(transform()->localPosition().xy()) ^ bits(placed_.position))) == 0;
  }
  if (keep) {
    memo_ = placed_.rect;
    memoGeneration_ = generation;
    return;
  }
  detail::g_placing = this;
  detail::g_placingParent = parent;
  Apply();
  detail::g_placing = nullptr;
}

}  // namespace platform
