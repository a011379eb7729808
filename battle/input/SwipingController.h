#pragma once
// The swipe surface. While the perk PowerOfSwipe is active (or a raid keeps swiping on), a
// finger dragged across the battlefield attacks each time it has travelled swipeAttackSpeed
// world units, and a finger held still attacks every 0.1 s at the point where the hold began.
// Every attack passes the tap limiter first.
#include <vector>

#include "battle/input/DraggableObject.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"

namespace platform {
class ParticleSystem;
}

class SwipingController : public DraggableObject {
 public:
  static constexpr float kHoldInterval = 0.1f;

  platform::Handle<platform::ParticleSystem> swipingPS;
  // The trail's colour per stack count of the perk (entry 0 is the default colour).
  std::vector<platform::Color> trailColors;
  platform::Color trailColor = platform::Color::White();
  bool trailEmitting = false;
  bool useDefaultColor = false;
  platform::Vector2 lastPosition;
  float totalDistance = 0;
  platform::RoutineHandle holdCoroutine;
  bool coroutineRunning = false;
  bool isSwipingEnabled = false;
  bool isSwipingAllowed = false;

  bool KeepSwipingEnabled() const { return keepSwipingEnabled_; }
  void SetKeepSwipingEnabled(bool keep) { keepSwipingEnabled_ = keep; }

  void SetSwipingEnabled(bool enabled);
  void SetSwipingAllowed(bool allowed);
  void CheckHoldCoroutine(bool keep);
  void ToggleDefaultTrailColor(bool useDefault);
  void UpdateSwipingTrailColor(int stackCount);
  void DragAction(TouchType type, const platform::Vector3& position) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void StopHold();
  void StartHold(const platform::Vector3& position);
  platform::Routine HoldSwipe(platform::Vector3 position);
  // One accepted swipe or hold attack.
  bool Attack(const platform::Vector3& position);

  bool keepSwipingEnabled_ = false;
  std::vector<platform::Connection> connections_;
};
