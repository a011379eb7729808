#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"

namespace platform {
namespace detail {
// The generation of the memo in force, 0 outside a pass. The layout pass (UiLayout.cpp) reads it
// to see whether other code ran, and names the rectangle it is placing with its parent's, which
// it already holds.
uint64_t g_memoGeneration = 0;
const RectTransform* g_placing = nullptr;
RectTransform* g_placingParent = nullptr;
}  // namespace detail

namespace {
using detail::g_memoGeneration;
using detail::g_placing;
using detail::g_placingParent;
LayoutPoint P(Vector2 v) {
  return {v.x, v.y};
}
uint64_t g_lastGeneration = 0;
}  // namespace

RectTransform::PassMemo::PassMemo() : outer_(g_memoGeneration) {
  g_memoGeneration = ++g_lastGeneration;
}

RectTransform::PassMemo::~PassMemo() {
  g_memoGeneration = outer_ == 0 ? 0 : ++g_lastGeneration;
}

void RectTransform::PassMemo::Forget() {
  if (g_memoGeneration != 0) g_memoGeneration = ++g_lastGeneration;
}

RectTransform* RectTransform::parentRect() const {
  if (g_placing == this) return g_placingParent;
  GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

LayoutRect RectTransform::rect() const {
  if (g_memoGeneration == 0) return Compute();
  if (memoGeneration_ != g_memoGeneration) {
    memo_ = Compute();
    memoGeneration_ = g_memoGeneration;
  }
  return memo_;
}

namespace {
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

inline bool RectTransform::SameInputsAsPlaced(bool underParent,
                                              const LayoutRect& parentRect) const {
  // Bits, not values: a -0 or a NaN is worked out again rather than taken as unchanged.
  return placed_.valid && placed_.underParent == underParent &&
         SameBits(placed_.sizeDelta, sizeDelta) && SameBits(placed_.pivot, pivot) &&
         (!underParent ||
          (SameBits(placed_.anchoredPosition, anchoredPosition) &&
           SameBits(placed_.anchorMin, anchorMin) && SameBits(placed_.anchorMax, anchorMax) &&
           SameBits(placed_.parentRect, parentRect)));
}

LayoutRect RectTransform::Compute() const {
  RectTransform* parent = parentRect();
  const bool underParent = parent != nullptr;
  const LayoutRect pr = underParent ? parent->rect() : LayoutRect{};
  // Hit tests and scroll views read rectangles between passes, mostly as the last placement
  // left them: from its inputs, bit for bit, the rectangle is the one it worked out.
  if (SameInputsAsPlaced(underParent, pr)) return placed_.rect;
  float w = sizeDelta.x, h = sizeDelta.y;
  if (underParent) {
    RectPlacement p =
        PlaceInParent(pr, P(anchorMin), P(anchorMax), P(pivot), P(anchoredPosition), P(sizeDelta));
    w = p.width;
    h = p.height;
  }
  return LocalRect(w, h, P(pivot));
}

void RectTransform::Apply() {
  // The pass names the rectangle it places with its parent's (parentRect's first answer).
  RectTransform* parent = g_placing == this ? g_placingParent : parentRect();
  const bool underParent = parent != nullptr;
  // In a pass the parent was placed just before: its rectangle is the memo's, read here without
  // the call.
  const LayoutRect pr = !underParent ? LayoutRect{}
                        : (g_memoGeneration != 0 && parent->memoGeneration_ == g_memoGeneration)
                            ? parent->memo_
                            : parent->rect();
  if (SameInputsAsPlaced(underParent, pr) &&
      (!underParent || SameBits(transform()->localPosition().xy(), placed_.position))) {
    // Placed from these inputs already and not moved since: the same size, so no handler.
    if (g_memoGeneration != 0) {
      memo_ = placed_.rect;
      memoGeneration_ = g_memoGeneration;
    }
    return;
  }
  float w = sizeDelta.x, h = sizeDelta.y;
  Vector2 pos;
  if (underParent) {
    RectPlacement p =
        PlaceInParent(pr, P(anchorMin), P(anchorMax), P(pivot), P(anchoredPosition), P(sizeDelta));
    w = p.width;
    h = p.height;
    pos = {p.position.x, p.position.y};
  }
  placed_.anchorMin = anchorMin;
  placed_.anchorMax = anchorMax;
  placed_.pivot = pivot;
  placed_.anchoredPosition = anchoredPosition;
  placed_.sizeDelta = sizeDelta;
  placed_.parentRect = pr;
  placed_.underParent = underParent;
  placed_.position = pos;
  placed_.rect = LocalRect(w, h, P(pivot));
  placed_.valid = true;
  if (underParent) {
    Vector3 local = transform()->localPosition();
    transform()->SetLocalPosition({pos.x, pos.y, local.z});
  }
  // In a pass the children ask for this rectangle next: it is the one just worked out.
  if (g_memoGeneration != 0) {
    memo_ = placed_.rect;
    memoGeneration_ = g_memoGeneration;
  }
  bool changed = std::fabs(w - width_) > 1e-6f || std::fabs(h - height_) > 1e-6f;
  width_ = w;
  height_ = h;
  if (changed && !rectChanged.Empty()) {
    g_placing = nullptr;  // handlers may reparent anything
    // Handlers may change rectangles and read them back: they run without the memo, and what
    // it held is forgotten after them.
    const uint64_t during = g_memoGeneration;
    g_memoGeneration = 0;
    rectChanged.Invoke();
    g_memoGeneration = during == 0 ? 0 : ++g_lastGeneration;
  }
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  RectTransform* parent = parentRect();
  float parentSize = 0;
  if (parent != nullptr) {
    LayoutRect pr = parent->rect();
    parentSize = axis == RectAxis::Horizontal ? pr.width : pr.height;
  }
  if (axis == RectAxis::Horizontal) {
    sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parentSize;
  } else {
    sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parentSize;
  }
  Apply();
}

void RectTransform::SetSize(float width, float height) {
  SetSizeWithCurrentAnchors(RectAxis::Horizontal, width);
  SetSizeWithCurrentAnchors(RectAxis::Vertical, height);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  LayoutRect r = rect();
  const Transform* t = transform();
  return {t->TransformPoint({r.x, r.y, 0}), t->TransformPoint({r.x, r.yMax(), 0}),
          t->TransformPoint({r.xMax(), r.yMax(), 0}), t->TransformPoint({r.xMax(), r.y, 0})};
}

LayoutRect RectTransform::WorldRect() const {
  auto corners = GetWorldCorners();
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vector3& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsWorldPoint(const Vector3& world) const {
  if (transform()->HasZeroArea()) return false;
  Vector3 local = transform()->InverseTransformPoint(world);
  return rect().Contains(local.x, local.y);
}

}  // namespace platform
