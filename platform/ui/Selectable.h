#pragma once
// Base of widgets that take pointer input. The hit area is the object's RectTransform, else its
// sprite, else hitSize around the position. UiEventSystem delivers the calls. With a mouse in the
// window, the widget under it is hovered: it gets enter and exit calls and reads Highlighted.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Clipper.h"
#include "platform/gfx/Color.h"

namespace platform {

class Camera;
class Drawable;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Tints of a widget's graphic by state.
struct ColorBlock {
  Color normal = Color::White();
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  const Color& For(SelectionState state) const;
};

struct PointerEvent {
  int fingerId = 0;
  Vector2 screen;      // pixels from the lower-left corner
  Vector3 world;       // through the camera that hit
  Vector3 worldDelta;  // since the previous event of this finger
  const Camera* camera = nullptr;
};

class Selectable : public Component {
 public:
  Selectable() { MarkSelectable(); }

  bool interactable = true;

 private:
  // Beside what a touch reads first of every widget.
  mutable uint64_t clipParentsStamp_ = 0;
  mutable uint64_t clipListStamp_ = 0;
  mutable uint64_t clipBits_ = 0;
  mutable uint64_t layerStamp_ = 0;
  mutable uint32_t layerBit_ = 0;

 public:
  Vector2 hitSize{1, 1};
  // When set, takes the colour of the widget's state whenever the state changes.
  Handle<Drawable> targetGraphic;
  ColorBlock colors;
  Event<> onPointerEnter;
  Event<> onPointerExit;

  virtual bool HitTest(const Vector3& world) const;
  // The hit test where the widget is not clipped away (masks, scroll viewports, crops).
  bool TakesPointerAt(const Vector3& world) const;
  // The clippers on the object or above it, as bits of their places in ListedClippers (the first
  // 64; a switched-off one keeps its bit, and a touch asks only the listed ones). A touch asks it
  // of every widget, so it is kept until a parent changes or a place changes hands.
  uint64_t ListedClippersAbove() const {
    if (clipParentsStamp_ != Transform::ParentsStamp() || clipListStamp_ != ListedClippersStamp()) {
      KeepListedClippersAbove();
    }
    return clipBits_;
  }
  // The bit of the object's layer (none for a layer out of 0..31), kept the same way until an
  // object that carries a widget changes layer.
  uint32_t LayerBit() const {
    if (layerStamp_ != GameObject::WidgetLayersStamp()) KeepLayerBit();
    return layerBit_;
  }
  // Widgets that move with a drag (scroll views, sliders) keep the pointer; others hand a drag
  // to the scroll view around them.
  virtual bool HandlesDrag() const { return false; }

  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  // inside: the pointer was released over the widget; a click follows then.
  virtual void OnPointerUp(const PointerEvent&, bool /*inside*/) {}
  virtual void OnClick(const PointerEvent&) {}
  // The mouse came over the widget or left it (or the window).
  virtual void OnPointerEnter(const PointerEvent&) { onPointerEnter.Invoke(); }
  virtual void OnPointerExit(const PointerEvent&) { onPointerExit.Invoke(); }
  bool isPressed() const { return pressed_; }
  bool isHovered() const { return hovered_; }
  SelectionState currentState() const;
  // Gives the target graphic the current state's colour.
  void ApplyStateColor();

 private:
  friend class UiEventSystem;
  void SetPressed(bool pressed);
  void SetHovered(bool hovered);
  void KeepListedClippersAbove() const;
  void KeepLayerBit() const;

  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace platform
