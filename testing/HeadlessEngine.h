#pragma once
// An engine on a manual clock for tests: each Step advances the clock by dt and runs one frame.
// The first frame after construction starts the components created before it.
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/core/Vector3.h"
#include "testing/ManualClock.h"

namespace testing_support {

class HeadlessEngine {
 public:
  static constexpr double kDefaultDt = 1.0 / 60.0;

  HeadlessEngine();
  ~HeadlessEngine();
  HeadlessEngine(const HeadlessEngine&) = delete;
  HeadlessEngine& operator=(const HeadlessEngine&) = delete;

  platform::Engine& engine() { return *engine_; }
  ManualClock& clock() { return *clock_; }

  // Runs `frames` frames of `dt` seconds each.
  void Step(int frames = 1, double dt = kDefaultDt);
  // Runs frames of dt until at least `seconds` of clock time have passed.
  void RunFor(double seconds, double dt = kDefaultDt);
  // Runs frames until pred() is true or maxFrames ran; returns pred().
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 1000, double dt = kDefaultDt);

  // Input for the next frame: a finger down and up at a screen point (seen as Began on the
  // next frame and Ended on the one after), and a back-key press.
  void Tap(platform::Vector2 screen, int fingerId = 0);
  void PressBack();

 private:
  ManualClock* clock_;
  std::unique_ptr<platform::Engine> engine_;
};

}  // namespace testing_support
