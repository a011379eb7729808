/*
 * Drives the blast from one clock that Step advances each frame. Begin resets the state and draws
 * time zero at once, then Update keeps stepping until both the bolts and the circle are finished.
 * The path, the circle's delay and the fade come from virtual functions, so a derived blast can
 * change them without touching the stepping.
 */
#include "pets/PetDamageQTEAttackAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"

namespace {

constexpr float kDegrees = 3.14159265f / 180;
constexpr float kDiagonals[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

}  // namespace

platform::Vector3 PetDamageQTEAttackAnimation::BoltAt(int bolt, float t) const {
  const float* d = kDiagonals[bolt];
  return {t * d[0] * lightningDistance, t * d[1] * lightningDistance, 0};
}

// Gives an angle in radians from -12 up to just under 12 degrees: the low 24 bits make a fraction
// below 1, and 0.5 would give 0. The seed must not be zero, since these shifts would keep it
// there.
float PetDamageQTEAttackAnimation::Tremble() {
  // A small generator of its own, so the blasts draw nothing from the game's seeded sequence.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  const float unit = static_cast<float>(seed_ & 0xFFFFFF) / static_cast<float>(0x1000000);
  return (unit * 24 - 12) * kDegrees;
}

void PetDamageQTEAttackAnimation::OnEnable() {
  if (StartsWhenShown()) Begin();
}

void PetDamageQTEAttackAnimation::Begin() {
  OnBegin();
  clock_ = 0;
  running_ = true;
  boltsDone_ = false;
  if (platform::Sprite* circle = circleSprite.Get()) {
    circle->transform()->SetLocalScale({0, 0, 0});
    circle->color.a = 1;
  }
  for (auto& bolt : lightning) {
    if (platform::GameObject* go = bolt.Get(); go && !go->activeSelf()) go->SetActive(true);
  }
  Step(0);
}

void PetDamageQTEAttackAnimation::Update() {
  if (running_) Step(platform::Time::deltaTime());
}

void PetDamageQTEAttackAnimation::Step(float dt) {
  clock_ += dt;
  const float t = lightningTime > 0 ? std::clamp(clock_ / lightningTime, 0.0f, 1.0f) : 1.0f;
  if (!boltsDone_) {
    for (int k = 0; k < 4; ++k) {
      platform::GameObject* go = lightning[static_cast<std::size_t>(k)].Get();
      if (go == nullptr) continue;
      const platform::Vector3 p = BoltAt(k, t);
      const float a = Tremble();
      const float c = std::cos(a), s = std::sin(a);
      go->transform()->SetLocalPosition({p.x * c - p.y * s, p.x * s + p.y * c, 0});
    }
    // The flag lets BoltsDone run once per Begin, and the bolts are not moved after it.
    if (clock_ >= lightningTime) {
      boltsDone_ = true;
      BoltsDone();
    }
  }
  platform::Sprite* circle = circleSprite.Get();
  // Negative until the delay has passed. With the default times the circle starts at about 0.04 s,
  // is full at 0.54 s and gone at 0.74 s.
  const float grown = clock_ - CircleDelay();
  if (circle && grown >= 0) {
    const float f = scaleTime > 0 ? std::min(grown / scaleTime, 1.0f) : 1.0f;
    const platform::Vector3& e = circleSpriteEndScale;
    circle->transform()->SetLocalScale({e.x * f, e.y * f, e.z * f});
    const float faded = grown - scaleTime;
    if (fadeTime > 0 && faded >= 0) {
      circle->color.a = std::max(0.0f, FadeAlpha(std::min(faded / fadeTime, 1.0f)));
    }
  }
  // A missing circle counts as finished, so the blast still ends.
  const bool circleDone = !circle || (grown >= scaleTime + std::max(fadeTime, 0.0f));
  if (boltsDone_ && circleDone) running_ = false;
}
