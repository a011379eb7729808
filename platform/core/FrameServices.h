#pragma once
// What the objects of core/ reach of the running engine: its clock and frame time, its routines,
// timed calls and world. The engine (platform/engine/Engine.h) is made of these and adds input,
// 2D physics and tweens. One runs at a time; Current() is the one made last that still stands.
#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/Time.h"

namespace platform {

class RoutineRunner;
class TimerScheduler;
class World;

class FrameServices {
 public:
  FrameServices(const FrameServices&) = delete;
  FrameServices& operator=(const FrameServices&) = delete;

  static FrameServices* Current();

  const TimeState& time() const { return time_; }
  TimeState& mutableTime() { return time_; }
  IClock& clock() { return *clock_; }
  // Clamp of the scaled delta (0: none). The real clock may jump after a stall.
  void SetMaximumDeltaTime(double seconds) { time_.maximumDeltaTime = seconds; }

  World& world() { return *world_; }
  RoutineRunner& routines() { return *routines_; }
  TimerScheduler& timers() { return *timers_; }

 protected:
  // Null clock: the system clock. Stands as Current() at once, with its routines and timed
  // calls; the engine makes the world once its own services stand.
  explicit FrameServices(std::unique_ptr<IClock> clock);
  ~FrameServices();

  // The frame's time moved on by the clock.
  void AdvanceTime();
  // Drops the timed calls and the routines, and Current() goes back to the one made before.
  // Once; the destructor does it when the engine has not.
  void Retire();
  // The one that stood as Current() when this was made.
  FrameServices* previous() const { return previous_; }

  std::unique_ptr<World> world_;

 private:
  std::unique_ptr<IClock> clock_;
  TimeState time_;
  double lastClock_ = 0;
  std::unique_ptr<RoutineRunner> routines_;
  std::unique_ptr<TimerScheduler> timers_;
  FrameServices* previous_ = nullptr;
  bool retired_ = false;
};

}  // namespace platform
