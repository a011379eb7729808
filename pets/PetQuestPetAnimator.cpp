#include "pets/PetQuestPetAnimator.h"

#include <algorithm>
#include <cmath>

#include "pets/PetQuestModel.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"

platform::Color PetQuestPetAnimator::Tint(float hue, float intensity) {
  // Hue to red, green and blue at full saturation and value.
  const float h = (hue - std::floor(hue)) * 6;
  const float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h) % 6) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
  }
  // The sprite tints by multiplying, so the hue is mixed into white rather than added on top.
  auto mix = [intensity](float c) {
    return std::clamp(1 - intensity * 0.5f * (1 - c), 0.0f, 1.0f);
  };
  return {mix(r), mix(g), mix(b), 1};
}

void PetQuestPetAnimator::Update() {
  platform::Sprite* figure = sprite.Get();
  if (figure == nullptr) return;
  lastBonusCheck -= platform::Time::deltaTime();
  if (lastBonusCheck <= 0) {
    PetQuestModel* quests = PetQuestModel::instance();
    const bool active = quests && quests->IsPowerActive();
    if (!active && powerActive) figure->color = {1, 1, 1, 1};
    powerActive = active;
    lastBonusCheck = bonusCheckInterval;
    if (!active) return;
  } else if (!powerActive) {
    return;
  }
  hue = hue > 1 ? 0 : hue + colorSpeed * platform::Time::deltaTime();
  figure->color = Tint(hue, colorIntensity);
}
