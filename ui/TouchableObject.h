#pragma once
// Base of the battlefield objects that receive touches. The battlefield dispatch records, when
// a finger goes down, the touchable objects whose colliders lie under it, and then hands every
// event of that finger (Began, each Moved, Ended) to them, nearest to the camera (lowest world
// z) first, stopping after one that swallows touches. DispatchTouch is that dispatch; the
// battle's touch manager feeds it.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

// Moved also stands for a finger that rests; Ended also for a cancelled one.
enum class TouchType { Began = 0, Moved = 1, Ended = 2 };

class TouchableObject : public platform::Component {
 public:
  using TouchCallback =
      std::function<void(int fingerId, TouchType type, const platform::Vector3& world)>;

  TouchCallback onTouch;
  bool swallowTouch = false;

  // Passes the touch to onTouch when one is set.
  virtual void TouchAction(int fingerId, TouchType type, const platform::Vector3& world);

  // One event of one finger at a world point.
  static void DispatchTouch(int fingerId, TouchType type, const platform::Vector3& world);
  // Forgets every finger (a scene change, a lost focus).
  static void ResetDispatch();
};
