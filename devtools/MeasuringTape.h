#pragma once
// A measuring aid for laying out scenes: a grey line between two points in the object's own
// space, for a scene view to draw while the object is selected. The game never draws it.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"

class MeasuringTape : public platform::Component {
 public:
  static constexpr platform::Color kLineColor{0.5f, 0.5f, 0.5f, 1};

  platform::Vector3 start{-1, 0, 0};
  platform::Vector3 end{1, 0, 0};

  // The line's ends in world space.
  platform::Vector3 WorldStart() const { return transform()->TransformPoint(start); }
  platform::Vector3 WorldEnd() const { return transform()->TransformPoint(end); }
};
