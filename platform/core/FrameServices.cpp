/*
 * Sets up the clock, routines and timed calls that core code reaches through Current(), and moves
 * frame time on. Instances form a stack: each remembers the one before it, and Retire puts that
 * one back. They must therefore retire in the reverse order of their creation.
 */
#include "platform/core/FrameServices.h"

#include "platform/core/MainThread.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/TimerScheduler.h"
#include "platform/core/World.h"

namespace platform {
namespace {
FrameServices* g_current = nullptr;
}  // namespace

FrameServices::FrameServices(std::unique_ptr<IClock> clock) : clock_(std::move(clock)) {
  if (!clock_) clock_ = std::make_unique<SystemClock>();
  lastClock_ = clock_->Now();
  time_.realtimeOrigin = lastClock_;
  // An engine inside another stays on the outer one's thread.
  if (g_current) PLATFORM_ASSERT_MAIN_THREAD("Engine creation");
  BindMainThread();
  previous_ = g_current;
  g_current = this;
  detail::g_time = &time_;
  routines_ = std::make_unique<RoutineRunner>(time_);
  timers_ = std::make_unique<TimerScheduler>(time_);
}

FrameServices::~FrameServices() {
  // Before Retire, so that unless it already ran, objects dying with the world still find
  // Current() and the timers.
  world_.reset();
  Retire();
}

void FrameServices::Retire() {
  if (retired_) return;
  retired_ = true;
  timers_.reset();
  routines_.reset();
  g_current = previous_;
  detail::g_time = previous_ ? &previous_->time_ : nullptr;
}

FrameServices* FrameServices::Current() {
  return g_current;
}

void FrameServices::AdvanceTime() {
  double now = clock_->Now();
  double dt = now > lastClock_ ? now - lastClock_ : 0.0;
  lastClock_ = now;
  time_.frameCount += 1;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  double scaled = dt * time_.timeScale;
  // Unscaled time is not clamped: with a maximum of 0.1, a 2 second stall at scale 1 adds 2 to
  // unscaledTime and 0.1 to time.
  if (time_.maximumDeltaTime > 0 && scaled > time_.maximumDeltaTime) {
    scaled = time_.maximumDeltaTime;
  }
  time_.deltaTime = scaled;
  time_.time += scaled;
}

}  // namespace platform
