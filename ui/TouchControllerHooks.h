#pragma once
// The touch controller's per-frame touch event: every active finger once per frame with its id,
// its TouchType and its world position on the main camera's plane. The battle's touch controller
// fills the slot; without it the engine's own touches are read (WorldTouchFeed).
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"
#include "ui/TouchableObject.h"
#include "ui/WorldTouchFeed.h"

struct TouchControllerHooks : HookSlots<TouchControllerHooks> {
  using Handler = TouchableObject::TouchCallback;
  SKYREND_SLOT(battle, connectTouchEvent,
               std::function<platform::Connection(Handler)>) = WorldTouchFeed::Connect;
};
