/*
 * Runs a button's action once for a click and repeatedly, at a changing pace, while the button is
 * held. Awake connects the button's signals; a press starts HoldRoutine, and a release or a
 * disable ends it through StopHold. Clicks and repeats share PerformButtonAction, which asks the
 * limit listeners before it plays the sound and acts. The routine advances holdDuration, from
 * which Speed and Interval work out the wait before the next repeat.
 */
#include "ui/HoldableButton.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "ui/UiAudio.h"

namespace {

constexpr const char* kLog = "UI";

// A finite value of at least `minimum`, else the default with a logged error.
float Checked(const char* name, float value, float minimum, float fallback, bool inclusive) {
  // NaN and infinity fail whatever the minimum. The inclusive flag decides about the minimum
  // itself: a MinHold of 0 is kept, a MinRate of 0 is replaced by its default.
  bool ok = std::isfinite(value) && (inclusive ? value >= minimum : value > minimum);
  if (ok) return value;
  platform::LogError(kLog, std::string("HoldableButton: ") + name + " " + std::to_string(value) +
                               " is out of range; using " + std::to_string(fallback));
  return fallback;
}

}  // namespace

void HoldableButton::Awake() {
  // A button assigned beforehand is kept; otherwise the one on this object is used.
  if (!button) button = GetComponent<platform::Button>();
  platform::Button* item = button.Get();
  if (item == nullptr) {
    platform::LogError(kLog, "HoldableButton: " + gameObject()->name() + " has no button item");
    return;
  }
  click_ = item->onClick.Connect([this] { PerformButtonAction(1.0f); });
  down_ = item->onDown.Connect([this] { StartHold(); });
  up_ = item->onUp.Connect([this] { StopHold(); });
}

// Routines die with an inactive object, so the hold ends with it.
void HoldableButton::OnDisable() {
  StopHold();
}

void HoldableButton::OnDestroy() {
  // The connected lambdas hold a raw this, so they must not outlive the component.
  click_.Disconnect();
  down_.Disconnect();
  up_.Disconnect();
}

void HoldableButton::Init(std::function<void()> action, float minHold, float maxRateDuration,
                          float minRate, float maxRate, float holdSoundEndVolume) {
  SetButtonAction(std::move(action));
  SetMinHold(minHold);
  SetMaxRateDuration(maxRateDuration);
  SetButtonMinRate(minRate);
  SetButtonMaxRate(maxRate);
  SetHoldSoundEndVolume(holdSoundEndVolume);
}

void HoldableButton::SetMinHold(float value) {
  MinHold = Checked("MinHold", value, 0, DEFAULT_MIN_HOLD, true);
}
void HoldableButton::SetMaxRateDuration(float value) {
  MaxRateDuration = Checked("MaxRateDuration", value, 0, DEFAULT_MAX_RATE_DURATION, true);
}
void HoldableButton::SetButtonMinRate(float value) {
  MinRate = Checked("MinRate", value, 0, DEFAULT_MIN_RATE, false);
}
void HoldableButton::SetButtonMaxRate(float value) {
  MaxRate = Checked("MaxRate", value, 0, DEFAULT_MAX_RATE, false);
}
void HoldableButton::SetHoldSoundEndVolume(float value) {
  HoldSoundEndVolume = Checked("HoldSoundEndVolume", value, 0, DEFAULT_HOLD_SOUND_END_VOLUME, true);
  // A volume above 1 is capped without a log entry, so 1.5 becomes 1.
  if (HoldSoundEndVolume > 1) HoldSoundEndVolume = 1;
}

platform::Connection HoldableButton::AddLimitReachedListener(std::function<bool()> predicate) {
  // The listener answers by writing to the bool it is handed. An empty predicate counts as not
  // reached.
  return LimitReachedListener.Connect(
      [predicate = std::move(predicate)](bool& reached) { reached = predicate && predicate(); });
}

void HoldableButton::PerformButtonAction(float volume) {
  if (!LimitReachedListener.Empty()) {
    bool reached = false;
    LimitReachedListener.Invoke(reached);
    // Neither sound nor action happens at the limit, but a hold goes on and asks again at its next
    // repeat.
    if (reached) return;
  }
  UiAudio::Get().playSound("TapButton1", "SoundEffects", volume);
  if (buttonAction) buttonAction();
}

void HoldableButton::StartHold() {
  // A second press during a hold must not start a second routine.
  if (holding) return;
  holding = true;
  holdRoutine_ = StartRoutine(HoldRoutine());
  if (!holdRoutine_) holding = false;  // the object is inactive
}

void HoldableButton::StopHold() {
  holding = false;
  if (holdRoutine_) StopRoutine(holdRoutine_);
  holdRoutine_ = {};
}

float HoldableButton::Speed() const {
  // A zero duration means full speed at once and also avoids the division. Otherwise, with MinHold
  // 0.5 and MaxRateDuration 2, a hold of 1.5 gives 0.5.
  if (!(MaxRateDuration > 0)) return 1;
  float t = (holdDuration - MinHold) / MaxRateDuration;
  if (!(t > 0)) return 0;
  return t < 1 ? t : 1;
}

float HoldableButton::Interval(float speed) const {
  // Both rates are seconds between actions. With MinRate 0.4 and MaxRate 0.1, speed 0.5 gives
  // 0.25.
  float interval = MinRate + (MaxRate - MinRate) * speed;
  return interval >= kShortestInterval ? interval : kShortestInterval;
}

platform::Routine HoldableButton::HoldRoutine() {
  holdDuration = 0;
  // With a MinHold of 0 this loop is skipped and the first action comes without waiting a frame.
  while (holdDuration < MinHold) {
    holdDuration += platform::Time::deltaTime();
    co_await platform::NextFrame{};
  }
  PerformButtonAction(1.0f);
  float countdown = Interval(Speed());
  float step = platform::Time::deltaTime();
  while (holding) {
    // Catches up after a long frame: at -0.15 with an interval of 0.1, two actions run and 0.05 is
    // left. Adding the interval instead of assigning it keeps the overshoot.
    while (countdown <= 0) {
      float speed = Speed();
      countdown += Interval(speed);
      // The volume moves from 1 towards the end volume as speed rises: an end volume of 0.4 at
      // speed 0.5 plays at 0.7.
      PerformButtonAction(1.0f + speed * (HoldSoundEndVolume - 1.0f));
      step = platform::Time::deltaTime();
    }
    countdown -= step;
    holdDuration += step;
    co_await platform::NextFrame{};
  }
}
