#pragma once
// Turns the platform's touches into the battle's input: at the end of every frame it reads up to
// MAX_TOUCHES fingers, converts them to battlefield points with the main camera and raises one
// touchEvent per tracked finger. A finger that lands while MAX_TOUCHES are tracked stays ignored
// for its whole life. Nothing is read before the game has loaded.
#include <array>
#include <map>
#include <set>
#include <vector>

#include "battle/input/TouchTypes.h"
#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"

class TouchController : public Singleton<TouchController> {
 public:
  // Listeners outside the battle (tooltip buttons) reach touchEvent through the interface's
  // touch-event slot, which this fills.
  TouchController();

  static constexpr int MAX_TOUCHES = 2;
  static constexpr int framesToKeep = 5;

  TouchEventDelegate touchEvent;
  // Each swipe or hold attack, at its point; battlefield objects that can be swiped listen.
  platform::Event<platform::Vector3> SwipeAttackedDelegate;

  std::map<int, platform::Vector2> beginTouchPositions;
  std::map<int, std::array<platform::Vector2, framesToKeep>> previousFrameTouchPositions;
  std::set<int> activeTouchIDs;
  int currentFrame = 0;

  // (0, 0) for a finger it does not know.
  platform::Vector2 GetTouchBeganPosition(int touchIndex) const;
  platform::Vector2 GetTouchVelocity(int touchIndex) const;

  // One reading pass; LateUpdate runs it.
  void ReadTouches();

 protected:
  void LateUpdate() override;

 private:
  std::vector<SlotFill> hookFills_;
};
