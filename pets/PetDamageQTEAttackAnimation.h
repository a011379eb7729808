#pragma once
// The blast of a pet's charged attack: each time it is shown, four bolts shoot out along the
// diagonals, each trembling a few degrees off its line, while a circle grows behind them and
// fades. Stepped by the frame on a clock of its own, so a blast allocates nothing.
#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class PetDamageQTEAttackAnimation : public platform::Component {
 public:
  platform::Handle<platform::Sprite> circleSprite;
  platform::Vector3 circleSpriteEndScale{3, 3, 1};
  float scaleTime = 0.5f;
  float fadeTime = 0.2f;
  std::array<platform::Handle<platform::GameObject>, 4> lightning;
  float lightningDistance = 10;
  float lightningTime = 0.25f;

  // The bolt's offset from the centre at `t` (0 to 1 of `lightningTime`) before its tremble.
  virtual platform::Vector3 BoltAt(int bolt, float t) const;
  // Seconds after the start at which the circle begins to grow, and its opacity as it fades.
  virtual float CircleDelay() const { return lightningTime / 6; }
  virtual float FadeAlpha(float fade) const { return 1 - fade; }
  bool IsRunning() const { return running_; }
  // Starts the bolts and the circle from the beginning.
  void Begin();

  void OnEnable() override;
  void Update() override;

 protected:
  // Once the bolts have arrived (the boss form lights its field then).
  virtual void BoltsDone() {}
  // Each start, before the first step.
  virtual void OnBegin() {}
  // Whether showing the effect starts it.
  virtual bool StartsWhenShown() const { return true; }
  float Clock() const { return clock_; }

 private:
  float Tremble();
  void Step(float dt);

  float clock_ = 0;
  bool running_ = false;
  bool boltsDone_ = false;
  std::uint32_t seed_ = 0x9E3779B9u;
};
