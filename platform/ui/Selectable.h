#pragma once
// Base of widgets that take pointer input. The hit area is the object's RectTransform, else its
// sprite, else hitSize around the position. UiEventSystem delivers the calls.
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace platform {

class Camera;

struct PointerEvent {
  int fingerId = 0;
  Vector2 screen;      // pixels from the lower-left corner
  Vector3 world;       // through the camera that hit
  Vector3 worldDelta;  // since the previous event of this finger
  const Camera* camera = nullptr;
};

class Selectable : public Component {
 public:
  bool interactable = true;
  Vector2 hitSize{1, 1};

  virtual bool HitTest(const Vector3& world) const;
  // The hit test where the widget is not clipped away (masks, scroll viewports, crops).
  bool TakesPointerAt(const Vector3& world) const;
  // Widgets that move with a drag (scroll views, sliders) keep the pointer; others hand a drag
  // to the scroll view around them.
  virtual bool HandlesDrag() const { return false; }

  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  // inside: the pointer was released over the widget; a click follows then.
  virtual void OnPointerUp(const PointerEvent&, bool /*inside*/) {}
  virtual void OnClick(const PointerEvent&) {}
  bool isPressed() const { return pressed_; }

 private:
  friend class UiEventSystem;
  bool pressed_ = false;
};

}  // namespace platform
