#pragma once
// A scrollable area: dragging moves `content` inside `viewport` (this object's rectangle unless
// set); on release it glides with inertia and springs back within the bounds (Elastic), stops
// at them (Clamped) or goes anywhere (Unrestricted). Normalised positions run 0..1: vertical 1 is
// the top, horizontal 0 the left edge. The viewport clips the content (a rectangular Mask is put on
// it when it has none) unless clipViewport is off.
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "platform/ui/LayoutMath.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

class ScrollView : public Selectable {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Handle<RectTransform> content;
  Handle<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  bool clipViewport = true;
  Event<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  Vector2 normalizedPosition() const;
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetNormalizedPosition(Vector2 position);
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);

  // The viewport and the content's box in the viewport's local space.
  LayoutRect ViewBounds() const;
  LayoutRect ContentBounds() const;

  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& ev) override;
  void OnDrag(const PointerEvent& ev) override;
  void OnPointerUp(const PointerEvent& ev, bool inside) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;
  // Puts the mask on the viewport, once per viewport.
  void EnsureViewportMask();
  // Where the content must move to lie within the bounds, for a content shifted by delta.
  Vector2 CalculateOffset(Vector2 delta) const;
  // The same for bounds read already.
  Vector2 OffsetWithin(const LayoutRect& view, const LayoutRect& bounds, Vector2 delta) const;
  // The content's box for the viewport's rectangle read already, and the normalised position of
  // such bounds.
  LayoutRect ContentBoundsIn(const LayoutRect& view) const;
  static Vector2 NormalizedIn(const LayoutRect& view, const LayoutRect& bounds);
  // A glide's speed after dt seconds (it stops below 0.01).
  static float Decelerated(float speed, float rate, float dt);
  // Whether the content moved.
  bool SetContentPosition(Vector2 position);
  Vector2 ContentPosition() const;
  RectTransform* Viewport() const;

  bool dragging_ = false;
  Vector2 velocity_;
  // Shown again and not yet moved: its rectangles are laid out before its first spring.
  bool awaitingLayout_ = true;

 private:
  Vector2 dragStartContent_;
  Vector3 dragStartWorld_;
  Vector2 previousPosition_;
  Vector2 lastNotified_{-1, -1};
  Handle<RectTransform> maskedViewport_;
};

// A scroll view that rests on whole pages of the viewport's size; a release snaps to the nearest
// page, or to the next one in the direction of a quick swipe.
class PagedScrollView : public ScrollView {
 public:
  float snapSpeed = 12.0f;     // fraction of the remaining way per second, times dt
  float swipeVelocity = 2.0f;  // world units per second that count as a swipe
  int pageCountOverride = 0;   // 0: the content's active children
  Event<int> onPageChanged;

  int pageCount() const;
  int currentPage() const { return page_; }
  void GoToPage(int page, bool animate = true);
  void NextPage() { GoToPage(page_ + 1); }
  void PreviousPage() { GoToPage(page_ - 1); }
  // The content position that shows a page.
  Vector2 PagePosition(int page) const;

  void OnPointerDown(const PointerEvent& ev) override;
  void OnPointerUp(const PointerEvent& ev, bool inside) override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  float PageSize() const;
  int page_ = 0;
  bool snapping_ = false;
  Vector2 origin_;
  bool originSet_ = false;
};

}  // namespace platform
