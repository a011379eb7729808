#pragma once
// The boss event's form of the attack effect: the four bolts come in from the sides to the
// centre, then its electric field and sparks play; the circle waits for the bolts and fades to
// half. Showing it starts nothing; `Begin` does.
#include "pets/PetDamageQTEAttackAnimation.h"

namespace platform {
class ParticleSystem;
}

class PetBossQTEAttackAnimation final : public PetDamageQTEAttackAnimation {
 public:
  platform::Handle<platform::ParticleSystem> electricityField, sparks, halo, glow, sparkle;
  // How long a bolt's tail lingers once it has arrived.
  float trailTime = 0.1f;

  platform::Vector3 BoltAt(int bolt, float t) const override;
  float CircleDelay() const override { return lightningTime + trailTime; }
  float FadeAlpha(float fade) const override { return (1 - fade) * 0.5f; }
  bool FieldPlayed() const { return fieldPlayed_; }

  void Update() override;

 protected:
  void BoltsDone() override { fieldWait_ = trailTime; }
  void OnBegin() override {
    fieldWait_ = -1;
    fieldPlayed_ = false;
  }
  bool StartsWhenShown() const override { return false; }

 private:
  float fieldWait_ = -1;  // below 0: not waiting
  bool fieldPlayed_ = false;
};
