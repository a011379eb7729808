/*
 * Owns the input, physics, tween and world objects and drives them one frame at a time. A frame
 * begins with the clock and work from other threads, so game code sees the new time and input
 * already in place. App callbacks run through Guarded, between the world's passes. Shutdown tears
 * the world down while the services still exist, and the destructor frees them afterwards.
 */
#include "platform/engine/Engine.h"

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

// The base class is built before this body, so time() is ready for the tween service. The services
// are made and named before World receives the engine.
Engine::Engine(std::unique_ptr<IClock> clock) : FrameServices(std::move(clock)) {
  input_ = std::make_unique<InputSystem>();
  physics_ = std::make_unique<PhysicsWorld2D>();
  tweens_ = std::make_unique<TweenService>(time());
  NameServices(this);
  world_ = std::make_unique<World>(*this);
}

Engine::~Engine() {
  Shutdown();
  world_.reset();
  // The engine made before runs on with its own services.
  NameServices(static_cast<Engine*>(previous()));
  // Freed only after NameServices has moved the current pointers off them.
  tweens_.reset();
  physics_.reset();
  input_.reset();
  Retire();
}

Engine* Engine::Current() {
  // Only an engine stands as the frame's services.
  return static_cast<Engine*>(FrameServices::Current());
}

void Engine::NameServices(Engine* engine) {
  InputSystem::SetCurrent(engine ? engine->input_.get() : nullptr);
  PhysicsWorld2D::SetCurrent(engine ? engine->physics_.get() : nullptr);
  TweenService::SetCurrent(engine ? engine->tweens_.get() : nullptr);
}

void Engine::Step() {
  PLATFORM_ASSERT_MAIN_THREAD("Engine::Step");
  if (shutDown_) return;
  if (stepping_) {
    LogError("Engine", "Step called from inside a frame; ignored");
    return;
  }
  // Set before posted work and hooks run, so a Step call made from one of them is refused above.
  stepping_ = true;
  AdvanceTime();
  mainThread_.Drain();
  input_->BeginFrame();
  Guarded("pre-update hook", "Engine", [this] { preUpdate_.Invoke(); });
  world_->StartPass();
  world_->UpdatePass();
  routines().TickUpdate();
  timers().Tick();
  world_->LateUpdatePass();
  tweens_->Tick();
  Guarded("post-late-update hook", "Engine", [this] { postLateUpdate_.Invoke(); });
  routines().TickEndOfFrame();
  world_->EndOfFramePass();
  stepping_ = false;
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set before the handlers run, so a quit handler that calls Shutdown again returns at once.
  shutDown_ = true;
  world_->BroadcastQuit();
  Guarded("quit handler", "Engine", [this] { onQuit_.Invoke(); });
  world_->DestroyEverything();
  tweens_->CancelAll(false);
  routines().StopAll();
  timers().CancelAll();
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused_ == paused) return;
  // Stored first, so a handler that reads applicationPaused() gets the new state.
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
