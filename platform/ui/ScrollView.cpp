#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace platform {
namespace {

float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped approach of current to target in about smoothTime seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * e;
  float result = target + (change + temp) * e;
  if ((target - current > 0) == (result > target)) {
    result = target;
    speed = 0;
  }
  return result;
}

}  // namespace

float ScrollView::Decelerated(float speed, float rate, float dt) {
  // A still axis stays still: a rate from 0 to 1 to a power of no less than 0 keeps a zero
  // speed zero, so the power is not worked out (past those it may be infinite or not a number,
  // and is).
  if (speed == 0 && rate >= 0 && rate <= 1 && dt >= 0) return 0;
  speed *= std::pow(rate, dt);
  return std::fabs(speed) < 0.01f ? 0 : speed;
}

RectTransform* ScrollView::Viewport() const {
  RectTransform* v = viewport.Get();
  return v ? v : GetComponent<RectTransform>();
}

LayoutRect ScrollView::ViewBounds() const {
  RectTransform* v = Viewport();
  return v ? v->rect() : LayoutRect{};
}

LayoutRect ScrollView::ContentBounds() const {
  RectTransform* c = content.Get();
  RectTransform* v = Viewport();
  if (c == nullptr || v == nullptr) return {};
  return ContentBoundsIn(v->rect());
}

LayoutRect ScrollView::ContentBoundsIn(const LayoutRect& view) const {
  RectTransform* c = content.Get();
  RectTransform* v = Viewport();
  if (c == nullptr || v == nullptr) return {};
  // Two opposite world corners are all the box needs.
  const LayoutRect own = c->rect();
  const Transform* t = c->transform();
  Vector3 a = v->transform()->InverseTransformPoint(t->TransformPoint({own.x, own.y, 0}));
  Vector3 b = v->transform()->InverseTransformPoint(t->TransformPoint({own.xMax(), own.yMax(), 0}));
  LayoutRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  // Content smaller than the view counts as view-sized, placed by its pivot.
  if (r.width < view.width) {
    r.x -= (view.width - r.width) * c->pivot.x;
    r.width = view.width;
  }
  if (r.height < view.height) {
    r.y -= (view.height - r.height) * c->pivot.y;
    r.height = view.height;
  }
  return r;
}

Vector2 ScrollView::CalculateOffset(Vector2 delta) const {
  if (movementType == MovementType::Unrestricted) return {};
  const LayoutRect view = ViewBounds();
  return OffsetWithin(view, ContentBoundsIn(view), delta);
}

Vector2 ScrollView::OffsetWithin(const LayoutRect& view, const LayoutRect& c, Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  float minX = c.x + delta.x, maxX = c.xMax() + delta.x;
  float minY = c.y + delta.y, maxY = c.yMax() + delta.y;
  if (horizontal) {
    if (minX > view.x)
      offset.x = view.x - minX;
    else if (maxX < view.xMax())
      offset.x = view.xMax() - maxX;
  }
  if (vertical) {
    if (maxY < view.yMax())
      offset.y = view.yMax() - maxY;
    else if (minY > view.y)
      offset.y = view.y - minY;
  }
  return offset;
}

Vector2 ScrollView::ContentPosition() const {
  RectTransform* c = content.Get();
  return c ? c->anchoredPosition : Vector2{};
}

bool ScrollView::SetContentPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (c == nullptr) return false;
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  if (position == c->anchoredPosition) return false;
  c->anchoredPosition = position;
  c->Apply();
  return true;
}

Vector2 ScrollView::normalizedPosition() const {
  const LayoutRect view = ViewBounds();
  return NormalizedIn(view, ContentBoundsIn(view));
}

Vector2 ScrollView::NormalizedIn(const LayoutRect& view, const LayoutRect& c) {
  auto axis = [](float viewMin, float contentMin, float contentSize, float viewSize) {
    float range = contentSize - viewSize;
    return range > 1e-6f ? (viewMin - contentMin) / range : 0.0f;
  };
  return {axis(view.x, c.x, c.width, view.width), axis(view.y, c.y, c.height, view.height)};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
  SetHorizontalNormalizedPosition(position.x);
  SetVerticalNormalizedPosition(position.y);
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
  LayoutRect view = ViewBounds(), c = ContentBounds();
  float range = c.width - view.width;
  float wantMin = view.x - x * range;
  RectTransform* rt = content.Get();
  if (rt == nullptr) return;
  Vector2 p = rt->anchoredPosition;
  p.x += wantMin - c.x;
  bool h = horizontal;
  horizontal = true;
  SetContentPosition(p);
  horizontal = h;
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
  LayoutRect view = ViewBounds(), c = ContentBounds();
  float range = c.height - view.height;
  float wantMin = view.y - y * range;
  RectTransform* rt = content.Get();
  if (rt == nullptr) return;
  Vector2 p = rt->anchoredPosition;
  p.y += wantMin - c.y;
  bool v = vertical;
  vertical = true;
  SetContentPosition(p);
  vertical = v;
}

void ScrollView::OnPointerDown(const PointerEvent& ev) {
  dragging_ = true;
  velocity_ = {};
  dragStartContent_ = ContentPosition();
  dragStartWorld_ = ev.world;
  previousPosition_ = dragStartContent_;
}

void ScrollView::OnDrag(const PointerEvent& ev) {
  if (!dragging_) return;
  Vector3 d = ev.world - dragStartWorld_;
  Vector2 position = dragStartContent_ + Vector2{d.x, d.y};
  Vector2 offset = CalculateOffset(position - ContentPosition());
  position = position + offset;
  if (movementType == MovementType::Elastic) {
    LayoutRect view = ViewBounds();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(position);
}

void ScrollView::OnPointerUp(const PointerEvent&, bool) {
  dragging_ = false;
}

void ScrollView::Start() {
  EnsureViewportMask();
}

void ScrollView::EnsureViewportMask() {
  RectTransform* v = Viewport();
  if (!clipViewport || v == nullptr || maskedViewport_.Get() == v) return;
  maskedViewport_ = Handle<RectTransform>(v);
  if (v->GetComponent<Mask>() == nullptr) v->gameObject()->AddComponent<Mask>();
}

void ScrollView::OnEnable() {
  awaitingLayout_ = true;
  velocity_ = {};
}

void ScrollView::LateUpdate() {
  EnsureViewportMask();
  if (content.Get() == nullptr) return;
  if (awaitingLayout_) {
    // A view shown again holds the rectangles its content had while it was off (such as a list
    // a view's height low) until the next drawn frame lays them out: laid out now, its first
    // spring reads what will be drawn, instead of pushing the content on to its far end.
    awaitingLayout_ = false;
    UiLayout::Rebuild(gameObject());
    previousPosition_ = ContentPosition();
  }
  Vector2 n;
  {
    // The bounds below read the view's and the content's rectangles several times, each worked
    // out up the whole chain of parents: one memo works each out once. Moving the content
    // changes no size, and a size handler that runs inside Apply ends the memo's hold on what
    // was read before it.
    RectTransform::PassMemo memo;
    float dt = Time::unscaledDeltaTime();
    Vector2 position = ContentPosition();
    // The bounds are read once: until the content moves they stay as they were read (a list at
    // rest reads them once a frame, not three times).
    bool boundsRead = false;
    LayoutRect view, bounds;
    if (!dragging_ && dt > 0) {
      Vector2 offset;
      if (movementType != MovementType::Unrestricted) {
        view = ViewBounds();
        bounds = ContentBoundsIn(view);
        boundsRead = true;
        offset = OffsetWithin(view, bounds, {});
      }
      float* axes[2] = {&position.x, &position.y};
      float* speeds[2] = {&velocity_.x, &velocity_.y};
      float offs[2] = {offset.x, offset.y};
      for (int a = 0; a < 2; ++a) {
        if (movementType == MovementType::Elastic && std::fabs(offs[a]) > 1e-4f) {
          *axes[a] = SmoothDamp(*axes[a], *axes[a] + offs[a], *speeds[a], elasticity, dt);
        } else if (inertia) {
          *speeds[a] = Decelerated(*speeds[a], decelerationRate, dt);
          *axes[a] += *speeds[a] * dt;
        } else {
          *speeds[a] = 0;
        }
      }
      if (movementType == MovementType::Clamped) {
        Vector2 delta = position - ContentPosition();
        position = position + OffsetWithin(view, bounds, delta);
      }
      if (SetContentPosition(position)) boundsRead = false;
    }
    if (dragging_ && inertia && dt > 0) {
      Vector2 now = ContentPosition();
      Vector2 v = (now - previousPosition_) * (1.0f / dt);
      velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10);
    }
    previousPosition_ = ContentPosition();
    n = boundsRead ? NormalizedIn(view, bounds) : normalizedPosition();
  }
  // Listeners may change any rectangle: they run after the memo.
  if (n != lastNotified_) {
    lastNotified_ = n;
    onValueChanged.Invoke(n);
  }
}

int PagedScrollView::pageCount() const {
  if (pageCountOverride > 0) return pageCountOverride;
  RectTransform* c = content.Get();
  if (c == nullptr) return 0;
  int n = 0;
  for (Transform* child : c->transform()->children())
    n += child->gameObject()->activeSelf() ? 1 : 0;
  return n;
}

float PagedScrollView::PageSize() const {
  LayoutRect view = ViewBounds();
  return horizontal ? view.width : view.height;
}

Vector2 PagedScrollView::PagePosition(int page) const {
  float size = PageSize();
  return horizontal ? origin_ - Vector2{size * page, 0} : origin_ + Vector2{0, size * page};
}

void PagedScrollView::Start() {
  ScrollView::Start();
  if (!originSet_) {
    origin_ = ContentPosition();
    originSet_ = true;
  }
}

void PagedScrollView::GoToPage(int page, bool animate) {
  if (!originSet_) Start();
  int count = pageCount();
  if (count <= 0) return;
  page = std::clamp(page, 0, count - 1);
  bool changed = page != page_;
  page_ = page;
  velocity_ = {};
  if (animate) {
    snapping_ = true;
  } else {
    snapping_ = false;
    SetContentPosition(PagePosition(page));
  }
  if (changed) onPageChanged.Invoke(page);
}

void PagedScrollView::OnPointerDown(const PointerEvent& ev) {
  if (!originSet_) Start();
  snapping_ = false;
  ScrollView::OnPointerDown(ev);
}

void PagedScrollView::OnPointerUp(const PointerEvent& ev, bool inside) {
  Vector2 v = velocity_;
  ScrollView::OnPointerUp(ev, inside);
  float size = PageSize();
  if (size <= 0) return;
  Vector2 moved = ContentPosition() - origin_;
  float along = horizontal ? -moved.x : moved.y;
  int nearest = static_cast<int>(std::lround(along / size));
  float speed = horizontal ? -v.x : v.y;
  if (std::fabs(speed) >= swipeVelocity && nearest == page_) nearest += speed > 0 ? 1 : -1;
  GoToPage(nearest, true);
}

void PagedScrollView::LateUpdate() {
  if (!snapping_ || dragging_) return ScrollView::LateUpdate();
  Vector2 target = PagePosition(page_);
  Vector2 position = ContentPosition();
  float t = std::min(1.0f, snapSpeed * Time::unscaledDeltaTime());
  Vector2 next = position + (target - position) * t;
  if ((target - next).Magnitude() < 1e-3f) {
    next = target;
    snapping_ = false;
  }
  SetContentPosition(next);
}

}  // namespace platform
