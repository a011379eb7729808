/*
 * Turns half-discs to show a share of a circle and writes a countdown of the time left. Starting a
 * sweep stops the routines in flight; FillSkillCircle then works out start angles and times, and
 * Update moves the halves frame by frame through the two shared Turn records. The routine itself
 * only waits out the same times, swaps which half is visible and runs the callback at the end. The
 * countdown is a separate routine, so sweep and text can end at different moments. Stopping the
 * routines drops a waiting callback for good.
 */
#include "skills/ui/CircleSkillFiller.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Label.h"
#include "player/bonus/BonusModel.h"
#include "skills/active/ActiveSkillModel.h"

namespace {

constexpr platform::Color kWhite = platform::Color::White();
constexpr platform::Color kHalf{0.5f, 0.5f, 0.5f, 1};
// The half that covers the seam is drawn a little larger than the others.
constexpr float kSeamScale = 1.0099f;

float DurationRate() {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? static_cast<float>(bonuses->GetBonus(BonusType::AllActiveSkillDurationRate)) : 1;
}

// A rate of 0 or less (no bonus model, bad data) leaves the time as it is instead of dividing by
// it.
float ScaledByDuration(ActiveSkillID id, float seconds) {
  if (ActiveSkillModel::IsDurationBonusExempt(id)) return seconds;
  const float rate = DurationRate();
  // The time is divided by the rate: 90 seconds at a rate of 2 become 45.
  return rate > 0 ? seconds / rate : seconds;
}

void Tint(const platform::Handle<platform::Sprite>& sprite, const platform::Color& colour) {
  if (platform::Sprite* s = sprite.Get()) s->color = colour;
}

void Show(platform::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

void Scale(platform::GameObject* go, float s) {
  if (go) go->transform()->SetLocalScale({s, s, 1});
}

}  // namespace

void CircleSkillFiller::Awake() {
  UpdateReferences();
}

void CircleSkillFiller::UpdateReferences() {
  auto fill = [](platform::Handle<platform::Sprite>& drawable,
                 const platform::Handle<platform::GameObject>& half) {
    // A drawable already set is kept, and a half without the child leaves its drawable empty, so a
    // repeated call can fill what was missing before.
    if (drawable.Get() || !half.Get()) return;
    if (platform::Transform* child = half.Get()->transform()->Find("sprite")) {
      drawable = child->gameObject()->GetComponent<platform::Sprite>();
    }
  };
  fill(semiCircle1Sprite, skillSemiCircle1);
  fill(semiCircle2Sprite, skillSemiCircle2);
  fill(blockerSprite, blockerSemiCircle);
}

void CircleSkillFiller::SetAngle(platform::GameObject* half, float degrees) {
  // Clockwise on screen is a negative turn about z.
  if (half) half->transform()->SetLocalEulerAngles({0, 0, -degrees});
}

float CircleSkillFiller::AngleOf(const platform::GameObject* half) {
  return half ? -half->transform()->localEulerAngles().z : 0;
}

float CircleSkillFiller::FirstAngle() const {
  return AngleOf(skillSemiCircle1.Get());
}

float CircleSkillFiller::SecondAngle() const {
  return AngleOf(blockerSemiCircle.Get());
}

// A turn always ends at 180 degrees, whatever its start. With no time left the half jumps there at
// once instead of at the next Update.
void CircleSkillFiller::StartTurn(Turn& turn, platform::GameObject* half, float from, float time) {
  turn = {from, 180, time, 0, true};
  SetAngle(half, from);
  if (time <= 0) {
    SetAngle(half, 180);
    turn.running = false;
  }
}

void CircleSkillFiller::Update() {
  const float dt = platform::Time::deltaTime();
  auto advance = [dt](Turn& turn, platform::GameObject* half) {
    if (!turn.running) return;
    turn.elapsed += dt;
    // Capping t at 1 lands the half exactly on its end angle after a long frame. The division is
    // reached only while elapsed is below time, so time is above zero there.
    const float t = turn.elapsed >= turn.time ? 1 : turn.elapsed / turn.time;
    SetAngle(half, turn.from + (turn.to - turn.from) * t);
    if (t >= 1) turn.running = false;
  };
  advance(turn1_, skillSemiCircle1.Get());
  advance(turn2_, blockerSemiCircle.Get());
}

void CircleSkillFiller::StopAnimations() {
  turn1_.running = false;
  turn2_.running = false;
}

// The blocker shares the backgrounds' tint, so while turning it looks like background moving over
// the fixed half. In both modes the larger scale goes to the halves tinted with skillColor.
void CircleSkillFiller::ColourForMode(bool isFill) {
  Tint(backgroundColor1, isFill ? skillColor : kWhite);
  Tint(backgroundColor2, isFill ? skillColor : kWhite);
  Tint(blockerSprite, isFill ? skillColor : kWhite);
  Scale(blockerSemiCircle.Get(), isFill ? kSeamScale : 1);
  Tint(semiCircle1Sprite, isFill ? usingColor : skillColor);
  Tint(semiCircle2Sprite, isFill ? usingColor : skillColor);
  Scale(skillSemiCircle1.Get(), isFill ? 1 : kSeamScale);
  Scale(skillSemiCircle2.Get(), isFill ? 1 : kSeamScale);
}

// Sweeps from percentage to the full circle, where a whole circle takes duration. The routine
// suspends at least once before the callback, so a caller does not get it from inside its own
// call.
platform::Routine CircleSkillFiller::FillSkillCircle(bool isFill, float duration, float percentage,
                                                      Callback callback) {
  // Update drives the turns, so one left by an earlier sweep is ended before this sweep sets its
  // angles.
  StopAnimations();
  UpdateReferences();
  platform::GameObject* first = skillSemiCircle1.Get();
  platform::GameObject* second = blockerSemiCircle.Get();
  ColourForMode(isFill);
  Tint(mainIcon, isFill ? kWhite : kHalf);
  Show(second, false);
  SetAngle(second, 0);
  Show(first, true);
  SetAngle(first, 0);
  Show(skillSemiCircle2.Get(), true);

  float p = std::max(percentage, 0.0f);
  float firstStart = 0, secondStart = 0, time1 = 0;
  // Each half covers 180 degrees, so a share times 360 gives an angle. For 8 seconds at 0.25 the
  // first half starts at 90 and gets 2 seconds; at 0.75 the first half is skipped and the second
  // starts at 90.
  if (p > 0.5f) {
    firstStart = 180;
    secondStart = (p - 0.5f) * 360;
  } else {
    firstStart = p * 360;
    time1 = duration * (0.5f - p);
  }
  // The rest goes to the second half: 6 - 2 = 4 seconds at 0.25, and 2 seconds at 0.75. A share
  // above 1 makes this negative, and StartTurn then puts the half straight at 180.
  float time2 = duration * (1 - p) - time1;
  // A negative fraction is a delay, as a share of the duration, before a whole sweep.
  if (percentage < 0) {
    SetAngle(first, 0);
    co_await platform::WaitForSeconds{duration * -percentage};
  }
  if (p <= 0.5f) {
    StartTurn(turn1_, first, firstStart, time1);
    if (time1 > 0) co_await platform::WaitForSeconds{time1};
    Show(first, false);
    Show(second, true);
  } else {
    Show(first, false);
    Show(second, true);
  }
  StartTurn(turn2_, second, secondStart, time2);
  if (time2 > 0) {
    co_await platform::WaitForSeconds{time2};
  } else {
    co_await platform::NextFrame{};
  }
  // The dimmed cooldown icon is lit before the callback, so a look set by the callback is not
  // overwritten.
  if (!isFill) Tint(mainIcon, kWhite);
  if (callback) callback();
}

platform::Routine CircleSkillFiller::TimerReduction(ActiveSkillID skillID, float duration) {
  platform::Label* text = timerText.Get();
  if (text) text->gameObject()->SetActive(true);
  float remaining = ScaledByDuration(skillID, duration);
  while (true) {
    // The negated test also ends the countdown on NaN. A start of 0 hides the label before the
    // first wait.
    if (!(remaining > 0)) {
      if (text) text->gameObject()->SetActive(false);
      co_return;
    }
    const float before = platform::Time::time();
    if (text) text->SetText(FormatCountdown(remaining));
    co_await platform::NextFrame{};
    remaining -= platform::Time::time() - before;
  }
}

std::string CircleSkillFiller::FormatCountdown(float seconds) {
  // Rounding to milliseconds first turns 59.9996 seconds into 60000 ms and so "01:00"; the
  // division then drops the fraction, so 61.7 gives "01:01". Minutes do not carry into hours: 6000
  // seconds give "100:00".
  const long long ms = std::llround(static_cast<double>(seconds) * 1000.0);
  const long long wholeSeconds = ms / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", wholeSeconds / 60, wholeSeconds % 60);
  return text;
}

void CircleSkillFiller::OnActive(ActiveSkillID skillID, float duration, float timerRemaining,
                                 float percentage, Callback callback) {
  StopAllRoutines();
  Show(blockedIcon.Get() ? blockedIcon.Get()->gameObject() : nullptr, false);
  // Only the sweep's time is scaled here. TimerReduction scales timerRemaining itself, so scaling
  // it here too would apply the rate twice.
  duration = ScaledByDuration(skillID, duration);
  StartRoutine(FillSkillCircle(true, duration, percentage, std::move(callback)));
  StartRoutine(TimerReduction(skillID, timerRemaining));
}

void CircleSkillFiller::OnCooldown(float duration, float percentage, bool ignoreCoolDownBonus,
                                   Callback callback) {
  StopAllRoutines();
  Show(blockedIcon.Get() ? blockedIcon.Get()->gameObject() : nullptr, false);
  // The model's clamped rate (below 1), so the sweep time is never zero or negative.
  const float time =
      ignoreCoolDownBonus ? duration : duration * (1 - ActiveSkillModel::GetCooldownRate());
  StartRoutine(FillSkillCircle(false, time, percentage, std::move(callback)));
  if (platform::Label* text = timerText.Get()) text->gameObject()->SetActive(false);
}

void CircleSkillFiller::OnReady() {
  StopAllRoutines();
  if (platform::Label* text = timerText.Get()) text->gameObject()->SetActive(false);
  Show(blockedIcon.Get() ? blockedIcon.Get()->gameObject() : nullptr, false);
}

void CircleSkillFiller::OnBlocked() {
  StopAllRoutines();
  if (platform::Label* text = timerText.Get()) text->gameObject()->SetActive(false);
  SetAsBlocked();
}

void CircleSkillFiller::SetAsBlocked() {
  UpdateReferences();
  Tint(mainIcon, kWhite);
  for (auto* s : {&backgroundColor1, &backgroundColor2, &semiCircle1Sprite, &semiCircle2Sprite,
                  &blockerSprite}) {
    Tint(*s, blockedColor);
  }
  Show(blockedIcon.Get() ? blockedIcon.Get()->gameObject() : nullptr, true);
}

void CircleSkillFiller::Unblock() {
  Show(blockedIcon.Get() ? blockedIcon.Get()->gameObject() : nullptr, false);
}

// Exactly 0.5 counts as the second half at angle 0. A share of 0.3 turns the first half to 108
// degrees, and 0.75 turns the second to 90. The share is not clamped.
void CircleSkillFiller::SetPercentage(float percentage, bool isFill) {
  StopAllRoutines();
  UpdateReferences();
  if (platform::Label* text = timerText.Get()) text->gameObject()->SetActive(false);
  ColourForMode(isFill);
  Show(skillSemiCircle2.Get(), true);
  if (percentage >= 0.5f) {
    Show(skillSemiCircle1.Get(), false);
    Show(blockerSemiCircle.Get(), true);
    SetAngle(blockerSemiCircle.Get(), (percentage - 0.5f) * 360);
  } else {
    Show(skillSemiCircle1.Get(), true);
    Show(blockerSemiCircle.Get(), false);
    SetAngle(skillSemiCircle1.Get(), percentage * 360);
  }
}

// The white or grey replaces the mode tints instead of dimming them; ColourForMode puts the ring's
// colours back when it next runs.
void CircleSkillFiller::SetIsUsable(bool isAble) {
  UpdateReferences();
  const float x = isAble ? 1 : 0.5f;
  const platform::Color c{x, x, x, 1};
  for (auto* s : {&mainIcon, &backgroundColor1, &backgroundColor2, &semiCircle1Sprite,
                  &semiCircle2Sprite, &blockerSprite}) {
    Tint(*s, c);
  }
}

void CircleSkillFiller::SetMainIconColour(const platform::Color& colour) {
  Tint(mainIcon, colour);
}

void CircleSkillFiller::SetCircleColour(const platform::Color& colour) {
  UpdateReferences();
  Tint(backgroundColor1, colour);
  Tint(blockerSprite, colour);
}
