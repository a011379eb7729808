/*
 * Gates input with two timers over static state. IncrementTapCount accepts an input, raising the
 * count and the cooldown, and Tick clears each when its timer runs out. LimitInputScriptUpdate
 * feeds Tick the frame time, lends IncrementTapCount to the player controller's slot and rewrites
 * the cap on server variable and bonus events. If Tick stops, a raised cooldown refuses input
 * until Reset.
 */
#include "battle/input/LimitInputScript.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Time.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"


float LimitInputScript::maxInputsPerSecond = static_cast<float>(ServerVarsModel::tapsPerSecond);

bool LimitInputScript::InputAllowed() {
  return !InCoolDown && maxInputsPerSecond > static_cast<float>(CurrentTapsPerSecond);
}

bool LimitInputScript::IncrementTapCount() {
  if (!InputAllowed()) return false;
  // With DisableCooldown set, only the cap per window still limits input.
  InCoolDown = !DisableCooldown;
  ++CurrentTapsPerSecond;
  return true;
}

float LimitInputScript::GetCooldownDuration() {
  // A cap of 0 or below accepts nothing anyway; keep the tick finite.
  if (maxInputsPerSecond <= 0) return 1.0f;
  // Spreads the cap over slightly less than a second, one average frame short. A cap of 20 at 1/60
  // s per frame gives about 0.049 s.
  return (1.0f - smoothedFrameTime) / maxInputsPerSecond;
}

void LimitInputScript::Reset() {
  MaxInputsPerSecTimer = 1;
  CurrentTapsPerSecond = 0;
  CoolDownTimer = GetCooldownDuration();
  InCoolDown = false;
}

void LimitInputScript::Tick(float deltaTime) {
  // Each frame moves the average a tenth of the way, so one slow frame barely shifts the cooldown;
  // a zero delta is left out.
  if (deltaTime > 0) smoothedFrameTime += (deltaTime - smoothedFrameTime) * 0.1f;
  MaxInputsPerSecTimer -= deltaTime;
  CoolDownTimer -= deltaTime;
  if (MaxInputsPerSecTimer <= 0) {
    // Adding keeps the overshoot: a timer at -0.02 becomes 0.98, so windows do not stretch by part
    // of a frame.
    MaxInputsPerSecTimer += 1;
    // A long frame (a pause) must not leave the window behind for many frames.
    if (MaxInputsPerSecTimer <= 0) MaxInputsPerSecTimer = 1;
    CurrentTapsPerSecond = 0;
  }
  if (CoolDownTimer <= 0) {
    CoolDownTimer += GetCooldownDuration();
    // A frame longer than the cooldown would leave the timer negative, so it restarts at a full
    // duration.
    if (CoolDownTimer <= 0) CoolDownTimer = GetCooldownDuration();
    InCoolDown = false;
  }
}

int LimitInputScript::CapWithBonus(const ZVDouble& bonusTotal) {
  // NaN counts as no bonus, and a total of 2.9 adds 2. The 64-bit sum cannot overflow before the
  // clamp.
  const std::int64_t bonus =
      bonusTotal.isNaN() ? 0 : static_cast<std::int64_t>(static_cast<std::int32_t>(bonusTotal));
  const std::int64_t sum = static_cast<std::int64_t>(ServerVarsModel::tapsPerSecond) + bonus;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

void LimitInputScript::ResetAllForTests() {
  CurrentTapsPerSecond = 0;
  MaxInputsPerSecTimer = 0;
  CoolDownTimer = 0;
  InCoolDown = false;
  DisableCooldown = false;
  maxInputsPerSecond = static_cast<float>(ServerVarsModel::tapsPerSecond);
  smoothedFrameTime = 1.0f / 60.0f;
}

void LimitInputScriptUpdate::Awake() {
  // The sword master's taps count against the same cap as every other input.
  tapLimitFill_ = FillSlot(&PlayerControllerHooks::incrementTapCount,
                           [] { return LimitInputScript::IncrementTapCount(); });
  if (ServerVarsModel* vars = ServerVarsModel::instance()) {
    connections_.push_back(vars->VarsLoaded.Connect(
        [] { LimitInputScript::SetMaxInputsPerSec(ServerVarsModel::tapsPerSecond); }));
  }
  if (BonusModel* bonus = BonusModel::instance()) {
    connections_.push_back(bonus->bonusUpdatedDelegate.Connect(
        [this](BonusType type, ZVDouble total) { OnBonusUpdated(type, total); }));
  }
}

void LimitInputScriptUpdate::Update() {
  LimitInputScript::Tick(platform::Time::deltaTime());
}

void LimitInputScriptUpdate::OnDestroy() {
  tapLimitFill_.Reset();
  connections_.clear();
}

void LimitInputScriptUpdate::OnBonusUpdated(BonusType type, const ZVDouble& total) {
  if (type != BonusType::BonusTapsPerSecond) return;
  LimitInputScript::SetMaxInputsPerSec(LimitInputScript::CapWithBonus(total));
}

// The limiter needs the server variables and the bonus engine awake; the battle's touch input comes
// after the monster controller, where it has always come.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("ServerVarsModel", "BonusModel", "MonsterController"),
                        LimitInputScriptUpdate);
