/*
 * Blends a start colour into a target colour over game time and paints the result on the
 * colourable components of its object. `Fade` sets the times and collects callbacks; `Update`
 * waits out the delay, runs the start callbacks, paints, and at the end runs the completion
 * callbacks. It then either swaps the colours for another pass or destroys the component.
 */
#include "presentation/FadeScript.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/IColorable.h"

using platform::Color;

void FadeScript::Fade(const Color& startColor, const Color& targetColor, float duration,
                      float delay, bool looped, Callback onStart, Callback onComplete) {
  startColor_ = startColor;
  targetColor_ = targetColor;
  startTime_ = platform::Time::timeAsDouble() + delay;
  endTime_ = startTime_ + duration;
  looped_ = looped;
  started_ = false;
  finished_ = false;
  if (onStart) onStart_.push_back(std::move(onStart));
  if (onComplete) onComplete_.push_back(std::move(onComplete));
  // Without a delay the start colour shows at once, not at the next update; with one, the object
  // keeps its colour until the fade begins.
  if (delay <= 0) ApplyColor(startColor_);
}

void FadeScript::ApplyColor(const Color& color) {
  if (gameObject() == nullptr) return;
  for (int i = 0; i < gameObject()->componentCount(); ++i) {
    // By the component's kind table, not a cast: a fade paints every frame it runs.
    if (auto* target = platform::ComponentAs<platform::IColorable>(gameObject()->GetComponentAt(i))) {
      target->SetColor(color);
    }
  }
}

void FadeScript::RunAndClear(std::vector<Callback>& callbacks) {
  std::vector<Callback> run;
  run.swap(callbacks);  // a callback may add new ones for the next pass
  for (Callback& c : run) c();
}

void FadeScript::Update() {
  // A fade replaced this frame must not paint over its successor's first colour.
  if (finished_ || IsDestroyPending()) return;
  double now = platform::Time::timeAsDouble();
  if (now < startTime_) return;
  if (!started_) {
    started_ = true;
    RunAndClear(onStart_);
  }
  double duration = endTime_ - startTime_;
  // A zero duration skips the blend, and with it the division, and goes straight to the target
  // colour.
  if (now < endTime_ && duration > 0) {
    float t = static_cast<float>((now - startTime_) / duration);
    ApplyColor(Color::Lerp(startColor_, targetColor_, std::clamp(t, 0.0f, 1.0f)));
    return;
  }
  ApplyColor(targetColor_);
  RunAndClear(onComplete_);
  if (looped_ && duration > 0) {
    std::swap(startColor_, targetColor_);
    // The next pass begins at the planned end, not at `now`, so a late frame does not make the
    // loop drift.
    startTime_ = endTime_;
    endTime_ = startTime_ + duration;
    started_ = false;
    return;
  }
  finished_ = true;
  platform::GameObject::Destroy(this);
}
