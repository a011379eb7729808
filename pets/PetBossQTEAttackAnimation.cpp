/*
 * Brings the four bolts in along the axes, then counts frame time down after they arrive and plays
 * the field and the sparks once per run.
 */
#include "pets/PetBossQTEAttackAnimation.h"

#include "platform/core/Time.h"
#include "platform/gfx/ParticleSystem.h"

namespace {

constexpr float kSides[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};

}  // namespace

platform::Vector3 PetBossQTEAttackAnimation::BoltAt(int bolt, float t) const {
  const float* d = kSides[bolt];
  const float f = (1 - t) * lightningDistance;
  return {d[0] * f, d[1] * f, 0};
}

void PetBossQTEAttackAnimation::Update() {
  // Read before the base update, so a wait begun during this frame is first shortened on the next.
  const bool waiting = fieldWait_ >= 0;
  PetDamageQTEAttackAnimation::Update();
  if (!waiting || fieldPlayed_) return;
  fieldWait_ -= platform::Time::deltaTime();
  if (fieldWait_ <= 1e-6f) {
    fieldWait_ = -1;
    fieldPlayed_ = true;
    if (platform::ParticleSystem* field = electricityField.Get()) field->Play();
    if (platform::ParticleSystem* s = sparks.Get()) s->Play();
  }
}
