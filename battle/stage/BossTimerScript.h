#pragma once
// The boss fight's countdown on the HUD: the seconds left and a shrinking bar. It stands still
// while the monster is stunned, runs slower under the shadow clone when a bonus says so, and
// calls its time-out callbacks once when the time is up. Hidden between fights, when it does no
// per-frame work.
#include <functional>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace platform {
class Label;
class Sprite;
}  // namespace platform

class BossTimerScript : public Singleton<BossTimerScript> {
 public:
  platform::Handle<platform::Sprite> barFill;
  platform::Handle<platform::Label> timerText;
  platform::Event<> BossTimerStarted;
  platform::Event<> BossTimerEnded;
  float TOTAL_BAR_WIDTH = 529;
  float bossTimerRate = 1;
  bool isShadowCloneActive = false;
  // Asked every frame: the monster is stunned and the time stands still.
  std::function<bool()> isMonsterStunned = [] { return false; };

  float timer() const { return timer_; }
  void setTimer(float value) { timer_ = value; }
  float duration() const { return duration_; }
  void setDuration(float value) { duration_ = value; }
  bool IsRunning() const { return shown_; }

  void StartTimer(float duration, std::function<void()> onTimedOut);
  // One more call at the next time-out; dropped, like the start's own, when the timer stops.
  void AddTimedOutListener(std::function<void()> listener);
  void StopTimer();
  // One frame of the countdown; Update calls it while the timer is shown.
  void Tick(float deltaTime);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Show(bool show);

  std::vector<std::function<void()>> onTimedOut_;
  float timer_ = 0;
  float duration_ = 0;
  bool shown_ = false;
};
