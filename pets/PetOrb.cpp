/*
 * Shows one orb filling up, glowing when full, linking to the next orb and moving. OrbCharge sets
 * the fill at once and, for a full share, sets the glow clock to 0; Update then grows the glow and
 * steps the current move by the frame's time. Handles are looked up on each use, and an absent
 * target is skipped. EndOrb hides the parts and stops the glow but leaves a move running, which
 * LockPosition and SnapHome end.
 */
#include "pets/PetOrb.h"

#include <algorithm>

#include "pets/PetLightning.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/ParticleSystem.h"

namespace {

void SetShown(platform::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

void SetScale(platform::GameObject* go, float s) {
  if (go) go->transform()->SetLocalScale({s, s, 0});
}

}  // namespace

void PetOrb::OrbCharge(float share) {
  SetShown(completedGlow.Get(), false);
  SetShown(orbIndicator.Get(), true);
  platform::GameObject* growth = orbGrowthIndicator.Get();
  SetShown(growth, true);
  // With the default maximum of 0.75, a share of 0.5 gives a scale of 0.375; a negative share
  // counts as 0.
  SetScale(growth, maxScaleBeforeComplete * std::max(share, 0.0f));
  if (growth) growth->transform()->SetLocalPosition({0, 0, 0});
  full_ = share >= 1;
  if (!full_) return;
  if (platform::ParticleSystem* puff = onClickPS.Get()) {
    SetShown(puff->gameObject(), true);
    puff->Emit(1);
  }
  SetScale(growth, 1.25f);
  SetShown(completedGlow.Get(), true);
  SetScale(completedGlow.Get(), 0);
  glowClock_ = 0;
}

void PetOrb::SetLightning(platform::GameObject* next) {
  PetLightning* bolt = lightningPS.Get();
  if (bolt == nullptr || next == nullptr) return;
  SetShown(bolt->gameObject(), true);
  bolt->Link(gameObject(), next);
}

void PetOrb::EndOrb() {
  if (platform::ParticleSystem* puff = onClickPS.Get()) SetShown(puff->gameObject(), false);
  SetShown(orbIndicator.Get(), false);
  SetShown(orbGrowthIndicator.Get(), false);
  SetShown(completedGlow.Get(), false);
  if (PetLightning* bolt = lightningPS.Get()) SetShown(bolt->gameObject(), false);
  SetScale(orbGrowthIndicator.Get(), 0);
  full_ = false;
  glowClock_ = -1;
}

void PetOrb::LockPosition() {
  // A move left active would shift the orb again on the next Update.
  move_.active = false;
  orbPos = transform()->localPosition();
}

void PetOrb::SnapHome() {
  move_.active = false;
  transform()->SetLocalPosition(orbPos);
}

void PetOrb::MoveTo(const platform::Vector3& local, float seconds) {
  // Starts from where the orb is now, so it can replace a move under way. The floor on the seconds
  // keeps Update from dividing by zero.
  move_ = {transform()->localPosition(), local, std::max(seconds, 1e-4f), 0, true};
}

float PetOrb::Fill() const {
  const platform::GameObject* growth = orbGrowthIndicator.Get();
  if (growth == nullptr || !growth->activeSelf() || maxScaleBeforeComplete <= 0) return 0;
  // A full orb is drawn at 1.25, so dividing by the maximum would give more than 1; full_ is
  // tested instead.
  return full_ ? 1.0f : growth->transform()->localScale().x / maxScaleBeforeComplete;
}

bool PetOrb::IsLinked() const {
  const PetLightning* bolt = lightningPS.Get();
  return bolt && bolt->gameObject()->activeSelf() && bolt->EndObject() != nullptr;
}

void PetOrb::Update() {
  const float dt = platform::Time::deltaTime();
  if (glowClock_ >= 0) {
    glowClock_ += dt;
    const float f = std::min(glowClock_ / kGlowSeconds, 1.0f);
    SetScale(completedGlow.Get(), f);
    if (f >= 1) glowClock_ = -1;
  }
  if (move_.active) {
    move_.elapsed += dt;
    const float f = std::min(move_.elapsed / move_.seconds, 1.0f);
    const platform::Vector3& a = move_.from;
    const platform::Vector3& b = move_.to;
    transform()->SetLocalPosition(
        {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f});
    if (f >= 1) move_.active = false;
  }
}
