/*
 * Orders touchables by depth and turns a touch inside a collider into a click. A button finds its
 * collider when it wakes; each touch then goes to the base class first and raises OnClick if phase
 * and place match.
 */
#include "battle/input/TouchableButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Collider2D.h"

const TouchableObjectComparer& TouchableObjectComparer::Get() {
  static const TouchableObjectComparer comparer;
  return comparer;
}

int TouchableObjectComparer::Compare(const TouchableObject* x, const TouchableObject* y) const {
  // Two missing objects must tie: sorting needs an order in which neither of two equals precedes
  // the other.
  if (!x && !y) return 0;
  if (!x) return 1;
  if (!y) return -1;
  const float zx = x->transform()->position().z;
  const float zy = y->transform()->position().z;
  if (zx < zy) return -1;
  if (zx > zy) return 1;
  return 0;
}

void TouchableButton::Awake() {
  TouchableObject::Awake();
  // A collider assigned beforehand is kept. With none at all the button still passes touches to
  // its base, but never clicks.
  if (!TouchableCollider) TouchableCollider = GetComponent<platform::Collider2D>();
  if (!TouchableCollider) {
    platform::LogError("TouchableButton",
                       "TouchableButton <" + gameObject()->name() + "> requires a collider");
  }
}

void TouchableButton::TouchAction(int touchIndex, TouchType type,
                                  const platform::Vector3& position) {
  TouchableObject::TouchAction(touchIndex, type, position);
  if (OnClick.Empty() || type != triggerType || !TouchableCollider) return;
  // Decided in the plane: the collider's depth never matters.
  if (TouchableCollider->OverlapPoint(position.xy())) OnClick.Invoke();
}
