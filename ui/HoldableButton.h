#pragma once
// A plus, minus or arrow button that acts once per tap and, while held, repeats its action ever
// faster, with a click whose volume follows the speed. The repeat intervals are in seconds:
// MinRate is the slow end (the longer interval), MaxRate the fast end.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

class HoldableButton : public platform::Component {
 public:
  static constexpr float DEFAULT_MIN_HOLD = 0.15f;
  static constexpr float DEFAULT_MAX_RATE_DURATION = 1.0f;
  static constexpr float DEFAULT_MIN_RATE = 0.25f;
  static constexpr float DEFAULT_MAX_RATE = 0.05f;
  static constexpr float DEFAULT_HOLD_SOUND_END_VOLUME = 1.0f;
  // No repeat comes faster than this, whatever the settings say: a zero or negative interval
  // would otherwise fire without end within one frame.
  static constexpr float kShortestInterval = 0.001f;

  float MinHold = DEFAULT_MIN_HOLD;
  float MaxRateDuration = DEFAULT_MAX_RATE_DURATION;
  float MinRate = DEFAULT_MIN_RATE;
  float MaxRate = DEFAULT_MAX_RATE;
  float HoldSoundEndVolume = DEFAULT_HOLD_SOUND_END_VOLUME;
  // The button item; the one on the same object when left empty.
  platform::Handle<platform::Button> button;
  bool holding = false;
  float holdDuration = 0;
  std::function<void()> buttonAction;
  // Each subscriber writes its answer; the last one counts. True skips the action and its sound.
  platform::Event<bool&> LimitReachedListener;

  // Out-of-range timing values are logged and replaced by their defaults.
  void Init(std::function<void()> action, float minHold, float maxRateDuration, float minRate,
            float maxRate, float holdSoundEndVolume);
  void SetButtonAction(std::function<void()> action) { buttonAction = std::move(action); }
  void SetMinHold(float value);
  void SetMaxRateDuration(float value);
  void SetButtonMinRate(float value);
  void SetButtonMaxRate(float value);
  void SetHoldSoundEndVolume(float value);
  [[nodiscard]] platform::Connection AddLimitReachedListener(std::function<bool()> predicate);

  void PerformButtonAction(float volume);
  void HoldHandler(float volume) { PerformButtonAction(volume); }
  void StopHold();

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StartHold();
  platform::Routine HoldRoutine();
  // 0 when repeating starts, 1 at full speed.
  float Speed() const;
  float Interval(float speed) const;

  platform::RoutineHandle holdRoutine_;
  platform::Connection click_, down_, up_;
};
