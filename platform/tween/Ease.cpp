/*
 * Computes the easing curves and converts between Ease values and their names. Most families are
 * written once as an In curve, from which Out and InOut derive the other two shapes by mirroring.
 * EaseValue clamps the progress and picks the formula. The name table is built from the same macro
 * list as the enum, so an index in one is valid in the other.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness, each shifted to its own stretch and raised so that it meets
// its neighbours at 1. The breaks lie at 1/2.75, 2/2.75 and 2.5/2.75. For t = 0.5 the second
// applies: 0.5 - 1.5/2.75 is about -0.045, and the result is about 0.766.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The first half runs `in` at double speed and half height, the second is the same turned around.
// With InQuad, 0.25 gives 0.125 and 0.75 gives 0.875. Both halves meet at 0.5 because in(1) is 1.
float InOut(float t, float (*in)(float)) {
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InQuad(float t) {
  return t * t;
}
float InCubic(float t) {
  return t * t * t;
}
float InQuart(float t) {
  return t * t * t * t;
}
float InQuint(float t) {
  return t * t * t * t * t;
}
float InSine(float t) {
  return 1 - std::cos(t * kPi / 2);
}
float InExpo(float t) {
  // The power alone would give 2^-10, about 0.001, at t = 0; the test makes the start exactly 0.
  return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
float InCirc(float t) {
  // The max keeps the root's argument from going negative for t past 1, where sqrt would return
  // NaN.
  return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
// Goes below zero before it rises, to about -0.1 near t = 0.42, so callers must accept values
// outside 0 to 1.
float InBack(float t) {
  return (kBack + 1) * t * t * t - kBack * t * t;
}
float InElastic(float t) {
  // The ends are returned exactly; the sine formula would leave a small remainder at t = 0.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
}
float InBounce(float t) {
  return 1 - OutBounce(1 - t);
}
// Turns an In curve around its centre: with InQuad, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
float Out(float t, float (*in)(float)) {
  return 1 - in(1 - t);
}
}  // namespace

float EaseValue(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return InQuad(t);
    case Ease::OutQuad: return Out(t, InQuad);
    case Ease::InOutQuad: return InOut(t, InQuad);
    case Ease::InCubic: return InCubic(t);
    case Ease::OutCubic: return Out(t, InCubic);
    case Ease::InOutCubic: return InOut(t, InCubic);
    case Ease::InQuart: return InQuart(t);
    case Ease::OutQuart: return Out(t, InQuart);
    case Ease::InOutQuart: return InOut(t, InQuart);
    case Ease::InQuint: return InQuint(t);
    case Ease::OutQuint: return Out(t, InQuint);
    case Ease::InOutQuint: return InOut(t, InQuint);
    case Ease::InSine: return InSine(t);
    case Ease::OutSine: return Out(t, InSine);
    case Ease::InOutSine: return InOut(t, InSine);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return t >= 1 ? 1 : Out(t, InExpo);
    case Ease::InOutExpo: return InOut(t, InExpo);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return Out(t, InCirc);
    case Ease::InOutCirc: return InOut(t, InCirc);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return Out(t, InBack);
    case Ease::InOutBack: return InOut(t, InBack);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return Out(t, InElastic);
    case Ease::InOutElastic: return InOut(t, InElastic);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, InBounce);
    // Three decaying swings away from the start and back to it.
    case Ease::Punch: return std::sin(t * kPi * 3) * (1 - t);
    // Overshoots to about 1.36 and settles on 1.
    case Ease::Spring: return 1 - (1 - t) * (1 - t) * std::cos(2.5f * kPi * t);
  }
  // Reached only by a value that is not in the enum, which then eases linearly, in line with the
  // "Linear" that EaseName returns for it.
  return t;
}

namespace {
constexpr const char* kNames[] = {
#define PLATFORM_EASE_NAME(name) #name,
    PLATFORM_EASE_LIST(PLATFORM_EASE_NAME)
#undef PLATFORM_EASE_NAME
};
}  // namespace

const char* EaseName(Ease ease) {
  // A negative value turns into a very large index, so the single upper bound below covers both
  // sides.
  auto i = static_cast<size_t>(ease);
  return i < std::size(kNames) ? kNames[i] : "Linear";
}

// The match is exact and case-sensitive.
std::optional<Ease> ParseEase(std::string_view name) {
  for (size_t i = 0; i < std::size(kNames); ++i) {
    if (name == kNames[i]) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace platform
