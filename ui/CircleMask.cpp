#include "ui/CircleMask.h"

#include <algorithm>

void CircleMask::SetPercent(float fraction) {
  float p = fraction >= 0 ? std::min(fraction, 1.0f) : 0.0f;
  float sign = reverseSpin ? 1.0f : -1.0f;
  float right = 1 - 2 * std::clamp(0.5f - p, 0.0f, 0.5f);
  SetMask(rightMask.Get(), {0, 0, sign * right * 180});
  bool secondHalf = p >= 0.5f;
  if (platform::GameObject* icon = leftIcon.Get()) icon->SetActive(secondHalf);
  if (secondHalf) {
    float left = 1 - 2 * std::clamp(1 - p, 0.0f, 0.5f);
    SetMask(leftMask.Get(), {0, 0, sign * left * 180});
  }
}

void CircleMask::SetMask(platform::GameObject* mask, const platform::Vector3& rotation) {
  if (mask == nullptr) return;
  if (useLocalRotation) {
    mask->transform()->SetLocalEulerAngles(rotation);
  } else {
    mask->transform()->SetEulerAngles(rotation);
  }
}
