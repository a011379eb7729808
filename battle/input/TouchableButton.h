#pragma once
// Battlefield touchables beyond the interface's base: the comparer that orders them front to
// back for the touch manager, and the button variant that clicks when a touch of its trigger
// phase falls inside its collider in the plane, whatever the collider's depth.
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "ui/TouchableObject.h"

namespace platform {
class Collider2D;
}

// Front to back: the smaller world z (nearer the camera) first; missing objects last.
struct TouchableObjectComparer {
  static const TouchableObjectComparer& Get();
  // Negative when x comes first, positive when y does, 0 when they tie.
  int Compare(const TouchableObject* x, const TouchableObject* y) const;
  bool operator()(const TouchableObject* x, const TouchableObject* y) const {
    return Compare(x, y) < 0;
  }
};

class TouchableButton : public TouchableObject {
 public:
  platform::Event<> OnClick;
  TouchType triggerType = TouchType::Ended;
  platform::Collider2D* TouchableCollider = nullptr;

  void TouchAction(int touchIndex, TouchType type, const platform::Vector3& position) override;

 protected:
  void Awake() override;
};
