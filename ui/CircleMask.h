#pragma once
// A radial fill made of two half masks that turn: the right one over the first half of the
// fill, the left one over the second, with the left half's icon shown only then. The masks'
// shapes are template data.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"

#include <string>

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
  // The fraction shown, as clamped.
  float Percent() const { return percent_; }

 private:
  float percent_ = 0;
};

// What a built radial fill shows: a frame (a ring or a disc) of a collection, its world size,
// tint and drawing order.
struct CircleMaskLook {
  const char* collection;
  const char* frame;
  platform::Vector2 size;
  platform::Color tint = platform::Color::White();
  int sortingOrder = 0;
};

// A radial fill of the frame, empty at first, that fills clockwise from the top. Each half
// of the circle is a box that clips to its side; in it the other half of the frame waits
// hidden and turns in about the centre.
CircleMask* BuildCircleMask(platform::GameObject* parent, const std::string& name,
                            platform::Vector3 local, const CircleMaskLook& look);
