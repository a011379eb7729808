/*
 * Timed and conditional runs both go through Step, which advances the clock before the engine's
 * frame; input is only fed here and waits for a later step.
 */
#include "testing/HeadlessEngine.h"

#include "platform/input/InputSystem.h"

namespace testing_support {

HeadlessEngine::HeadlessEngine() {
  auto clock = std::make_unique<ManualClock>();
  // Kept before the move, since the engine then owns the clock.
  clock_ = clock.get();
  engine_ = std::make_unique<platform::Engine>(std::move(clock));
}

HeadlessEngine::~HeadlessEngine() = default;

void HeadlessEngine::Step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) {
    clock_->Advance(dt);
    engine_->Step();
  }
}

void HeadlessEngine::RunFor(double seconds, double dt) {
  // The small slack keeps rounding in the summed steps from adding an extra frame.
  double end = clock_->Now() + seconds - 1e-9;
  while (clock_->Now() < end) Step(1, dt);
}

bool HeadlessEngine::RunUntil(const std::function<bool()>& pred, int maxFrames, double dt) {
  for (int i = 0; i < maxFrames && !pred(); ++i) Step(1, dt);
  // Asked again so that a condition met by the last allowed frame counts.
  return pred();
}

void HeadlessEngine::Tap(platform::Vector2 screen, int fingerId) {
  engine_->input().FeedTouch(fingerId, platform::TouchPhase::Began, screen);
  engine_->input().FeedTouch(fingerId, platform::TouchPhase::Ended, screen);
}

void HeadlessEngine::PressBack() {
  engine_->input().FeedBackKey();
}

}  // namespace testing_support
