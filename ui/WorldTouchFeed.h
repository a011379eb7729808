#pragma once
// The running engine's touches as world-space events: once per frame, after the widgets have
// taken their presses (so a widget already reads as pressed in the frame its finger goes down),
// every finger is reported with its TouchType and its point on the main camera's plane (z 0).
// The feed attaches to the engine when the first handler connects.
#include "platform/core/Event.h"
#include "ui/TouchableObject.h"

class WorldTouchFeed {
 public:
  [[nodiscard]] static platform::Connection Connect(TouchableObject::TouchCallback handler);
  // Reports this frame's touches now; the engine hook calls it.
  static void DispatchFrame();
};
