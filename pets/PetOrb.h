#pragma once
// One charge orb of the mash event, on its circle round the pet: an outline, a fill that grows
// with its share of the charge, a puff and a glow when it is full, and a bolt to the next orb
// once full. Its own short moves (to the pet for a burst, back home after) are stepped by the
// frame, so charging allocates nothing.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
class ParticleSystem;
}  // namespace platform
class PetLightning;

class PetOrb final : public platform::Component {
 public:
  static constexpr float kGlowSeconds = 0.25f;
  static constexpr float kMoveSeconds = 0.15f;

  platform::Handle<platform::ParticleSystem> onClickPS;
  platform::Handle<platform::GameObject> orbIndicator, orbGrowthIndicator, completedGlow;
  platform::Handle<PetLightning> lightningPS;
  float maxScaleBeforeComplete = 0.75f;
  platform::Vector3 orbPos{};

  // `share` of this orb filled (1 or more: full, with its puff and glow).
  void OrbCharge(float share);
  // Full: the bolt runs from this orb to the next.
  void SetLightning(platform::GameObject* next);
  void EndOrb();
  void ReturnToOrbPosition() { MoveTo(orbPos, kMoveSeconds); }
  void LockPosition();
  // Straight back to its home spot, without a move.
  void SnapHome();
  // A straight move of the orb's local position.
  void MoveTo(const platform::Vector3& local, float seconds);

  // What it shows: the fill's share of the full scale (0 when empty), and whether it is full.
  float Fill() const;
  bool IsFull() const { return full_; }
  bool IsLinked() const;

  void Update() override;

 private:
  bool full_ = false;
  float glowClock_ = -1;  // below 0: the glow is not growing
  struct Move {
    platform::Vector3 from{}, to{};
    float seconds = 0, elapsed = 0;
    bool active = false;
  } move_;
};
