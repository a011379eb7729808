/*
 * Counts a boss fight down frame by frame: a start sets the time and shows the child objects, a
 * tick takes time off and redraws text and bar, and running out calls the stored callbacks and
 * then stops. One shown flag gates the countdown, so a stop both hides the timer and freezes it.
 * The two bonus values are read at the start, so a bonus that changes during a fight counts from
 * the next start.
 */
#include "battle/stage/BossTimerScript.h"

#include <cstdio>
#include <utility>

#include "foundation/InstanceController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Label.h"
#include "player/bonus/BonusModel.h"

namespace {

float BonusAsFloat(BonusType type, float absent) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? static_cast<float>(bonuses->GetBonus(type)) : absent;
}

std::string OneDecimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

void BossTimerScript::Awake() {
  // Found while hidden, since the stage logic starts it from there.
  InstanceController::RegisterInstance(this);
  StopTimer();
}

void BossTimerScript::StartTimer(float duration, std::function<void()> onTimedOut) {
  float bonus = BonusAsFloat(BonusType::BossTimerDuration, 0);
  timer_ = bonus + duration;
  duration_ = duration + bonus;
  // A second start adds its callback to the first one's; the time-out runs each once.
  if (onTimedOut) onTimedOut_.push_back(std::move(onTimedOut));
  if (platform::Label* text = timerText.Get()) {
    text->SetText(OneDecimal(duration));
    text->color = platform::Color::White();
  }
  bossTimerRate = BonusAsFloat(BonusType::BossTimer, 1);
  Show(true);
  if (platform::Sprite* bar = barFill.Get()) bar->dimensions.x = TOTAL_BAR_WIDTH;
  BossTimerStarted.Invoke();
}

void BossTimerScript::AddTimedOutListener(std::function<void()> listener) {
  if (listener) onTimedOut_.push_back(std::move(listener));
}

void BossTimerScript::StopTimer() {
  Show(false);
  onTimedOut_.clear();
  if (platform::Label* text = timerText.Get()) text->SetText("");
  BossTimerEnded.Invoke();
}

void BossTimerScript::Update() {
  if (shown_) Tick(platform::Time::deltaTime());
}

void BossTimerScript::Tick(float deltaTime) {
  // Tested before the stun check and the step: the tick that crosses zero still draws, and the
  // time-out comes with the next one, even if the monster is stunned by then.
  if (timer_ <= 0) {
    // Taken out first: the time-out action stops the timer itself and may start a new one.
    std::vector<std::function<void()>> callbacks = std::exchange(onTimedOut_, {});
    for (auto& callback : callbacks) callback();
    StopTimer();
    return;
  }
  if (isMonsterStunned()) return;
  float step = deltaTime;
  // A rate of 0.5 takes 1 s off the timer in 2 s of frames. A rate of zero or less is ignored, as
  // it would stop the clock or run it backwards.
  if (isShadowCloneActive && bossTimerRate > 0) step *= bossTimerRate;
  timer_ -= step;
  if (platform::Label* text = timerText.Get()) text->SetText(OneDecimal(timer_));
  if (duration_ > 0) {
    if (platform::Sprite* bar = barFill.Get()) {
      // With 17.5 of 35 s left the share is 0.5, so a bar 529 wide is drawn 264.5 wide.
      float share = timer_ > 0 ? timer_ / duration_ : 0;
      bar->dimensions.x = share * TOTAL_BAR_WIDTH;
    }
  }
}

void BossTimerScript::Show(bool show) {
  shown_ = show;
  for (platform::Transform* child : transform()->children()) {
    child->gameObject()->SetActive(show);
  }
}
