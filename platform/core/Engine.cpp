/*
 * Drives the program frame by frame: a Step that runs reads the clock once, then takes the world,
 * routines, timers and tweens through a fixed order on the main thread. Construction makes the
 * engine the current one and destruction puts the previous one back, so nested engines must end in
 * reverse order of creation. Shutdown does its work once, and later steps return at once.
 */
#include "platform/core/Engine.h"

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/TimerScheduler.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PhysicsWorld2D.h"
#include "platform/tween/TweenService.h"

namespace platform {
namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine(std::unique_ptr<IClock> clock) : clock_(std::move(clock)) {
  if (!clock_) clock_ = std::make_unique<SystemClock>();
  // Seeds the clock, so the first frame measures from construction and not from the clock's own
  // zero.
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
  input_ = std::make_unique<InputSystem>();
  physics_ = std::make_unique<PhysicsWorld2D>();
  tweens_ = std::make_unique<TweenService>(time_);
  world_ = std::make_unique<World>(*this);
}

Engine::~Engine() {
  Shutdown();
  world_.reset();
  tweens_.reset();
  physics_.reset();
  input_.reset();
  timers_.reset();
  routines_.reset();
  g_current = previous_;
  detail::g_time = previous_ ? &previous_->time_ : nullptr;
}

Engine* Engine::Current() {
  return g_current;
}

void Engine::AdvanceTime() {
  double now = clock_->Now();
  // A clock that goes back gives a delta of 0, never a negative one; lastClock_ still follows it.
  double dt = now > lastClock_ ? now - lastClock_ : 0.0;
  lastClock_ = now;
  time_.frameCount += 1;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  double scaled = dt * time_.timeScale;
  // Only scaled time is capped: a dt of 0.5 at timeScale 2 with a maximum of 0.3 gives deltaTime
  // 0.3, while unscaledDeltaTime stays 0.5.
  if (time_.maximumDeltaTime > 0 && scaled > time_.maximumDeltaTime) {
    scaled = time_.maximumDeltaTime;
  }
  time_.deltaTime = scaled;
  time_.time += scaled;
}

void Engine::Step() {
  PLATFORM_ASSERT_MAIN_THREAD("Engine::Step");
  if (shutDown_) return;
  if (stepping_) {
    LogError("Engine", "Step called from inside a frame; ignored");
    return;
  }
  stepping_ = true;
  AdvanceTime();
  mainThread_.Drain();
  input_->BeginFrame();
  Guarded("pre-update hook", "Engine", [this] { preUpdate_.Invoke(); });
  world_->StartPass();
  world_->UpdatePass();
  routines_->TickUpdate();
  timers_->Tick();
  world_->LateUpdatePass();
  tweens_->Tick();
  Guarded("post-late-update hook", "Engine", [this] { postLateUpdate_.Invoke(); });
  routines_->TickEndOfFrame();
  world_->EndOfFramePass();
  stepping_ = false;
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set before the broadcasts, so a quit handler that calls Shutdown again returns at once.
  shutDown_ = true;
  world_->BroadcastQuit();
  Guarded("quit handler", "Engine", [this] { onQuit_.Invoke(); });
  world_->DestroyEverything();
  tweens_->CancelAll(false);
  routines_->StopAll();
  timers_->CancelAll();
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  world_->BroadcastPause(paused);
  Guarded("pause handler", "Engine", [this, paused] { onPause_.Invoke(paused); });
}

Connection Engine::AddPreUpdateHook(std::function<void()> hook) {
  return preUpdate_.Connect(std::move(hook));
}

Connection Engine::AddPostLateUpdateHook(std::function<void()> hook) {
  return postLateUpdate_.Connect(std::move(hook));
}

}  // namespace platform
