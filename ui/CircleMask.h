#pragma once
// A radial fill made of two half masks that turn: the right one over the first half of the
// fill, the left one over the second, with the left half's icon shown only then. The masks'
// shapes are template data.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

class CircleMask : public platform::Component {
 public:
  platform::Handle<platform::GameObject> rightMask;
  platform::Handle<platform::GameObject> leftIcon;
  platform::Handle<platform::GameObject> leftMask;
  bool reverseSpin = false;
  bool useLocalRotation = false;

  // The filled fraction, 0 to 1 (clamped; not a number counts as empty).
  void SetPercent(float fraction);
  void SetMask(platform::GameObject* mask, const platform::Vector3& rotation);
};
