#pragma once
// A wash of colour over the battle pet's figure that runs through the hues while the power of a
// pet quest runs. It asks the quest model only every `bonusCheckInterval` seconds and leaves the
// figure's colour alone while no power runs. Main thread only.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"

namespace platform {
class Sprite;
}

class PetQuestPetAnimator final : public platform::Component {
 public:
  platform::Handle<platform::Sprite> sprite;
  float colorSpeed = 0.01f;
  float colorIntensity = 0.7f;
  float bonusCheckInterval = 2;
  float hue = 0;
  float lastBonusCheck = 0;
  bool powerActive = false;

  void Update() override;
  // The figure's tint at a hue (0 to 1, full saturation and value) of the given strength.
  static platform::Color Tint(float hue, float intensity);
};
