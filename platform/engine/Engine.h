#pragma once
// The frame loop. Step() runs exactly one frame, in this order:
//   1. time (clock delta, scale, frame count)      6. routines (frames, seconds, conditions)
//   2. work posted from other threads              7. timed calls
//   3. input (touches, back key)                   8. LateUpdate
//   4. pre-update hooks (e.g. the HTTP poll)       9. tweens, then post-late hooks
//   5. Start of new components, then Update       10. end-of-frame routines, deferred
//                                                      destruction, pending scene switch
// The app owns the outer loop and draws the loaded scenes after each Step. One engine runs at a
// time; Engine::Current() is it. It stands on the frame's services of core/ and names its input,
// 2D physics and tweens as the current ones of their folders while it runs.
#include <functional>
#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/Event.h"
#include "platform/core/FrameServices.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Time.h"

namespace platform {

class TweenService;
class InputSystem;
class PhysicsWorld2D;

class Engine : public FrameServices {
 public:
  // Null clock: the system clock.
  explicit Engine(std::unique_ptr<IClock> clock = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  // Runs one frame; a call from inside a frame is refused with an error log.
  void Step();
  bool isStepping() const { return stepping_; }
  // Quit notifications, then every object is destroyed. Runs once; the destructor calls it.
  void Shutdown();
  bool isShutDown() const { return shutDown_; }

  // Forwards pause/resume to every awoken component and to onApplicationPause.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }
  // Asks the app's loop to stop; the loop then calls Shutdown.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Thread-safe: runs work on the main thread at the start of the next frame.
  void Post(std::function<void()> work) { mainThread_.Post(std::move(work)); }
  MainThreadQueue& mainThread() { return mainThread_; }

  // Called every frame before Update (pre) or after tweens (post), in connection order.
  [[nodiscard]] Connection AddPreUpdateHook(std::function<void()> hook);
  [[nodiscard]] Connection AddPostLateUpdateHook(std::function<void()> hook);
  Event<bool>& onApplicationPause() { return onPause_; }
  Event<>& onApplicationQuit() { return onQuit_; }

  TweenService& tweens() { return *tweens_; }
  InputSystem& input() { return *input_; }
  PhysicsWorld2D& physics() { return *physics_; }

 private:
  // Names this engine's input, physics and tweens (or the outer engine's, or none) as current.
  static void NameServices(Engine* engine);

  MainThreadQueue mainThread_;
  Event<> preUpdate_;
  Event<> postLateUpdate_;
  Event<bool> onPause_;
  Event<> onQuit_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<PhysicsWorld2D> physics_;
  std::unique_ptr<TweenService> tweens_;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  bool stepping_ = false;
};

}  // namespace platform
