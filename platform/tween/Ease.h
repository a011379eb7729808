#pragma once
// Easing curves: map progress t in [0,1] to eased progress (0 at t=0; 1 at t=1 except Punch,
// which swings out and comes back to 0). Back, Elastic and Spring overshoot.
#include <optional>
#include <string_view>

namespace platform {

// clang-format off
#define PLATFORM_EASE_LIST(X)                                                              \
  X(Linear) X(InQuad) X(OutQuad) X(InOutQuad) X(InCubic) X(OutCubic) X(InOutCubic)         \
  X(InQuart) X(OutQuart) X(InOutQuart) X(InQuint) X(OutQuint) X(InOutQuint) X(InSine)      \
  X(OutSine) X(InOutSine) X(InExpo) X(OutExpo) X(InOutExpo) X(InCirc) X(OutCirc)           \
  X(InOutCirc) X(InBack) X(OutBack) X(InOutBack) X(InElastic) X(OutElastic)                \
  X(InOutElastic) X(InBounce) X(OutBounce) X(InOutBounce) X(Punch) X(Spring)
// clang-format on

enum class Ease {
#define PLATFORM_EASE_MEMBER(name) name,
  PLATFORM_EASE_LIST(PLATFORM_EASE_MEMBER)
#undef PLATFORM_EASE_MEMBER
};

float EaseValue(Ease ease, float t);
const char* EaseName(Ease ease);
// Accepts the member names ("OutBack"); none for anything else.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace platform
