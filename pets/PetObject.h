#pragma once
// The pets on the battlefield: the visible pet beside the sword master (its figure, the orbs of a
// mash charge filling as the taps come, the glow of the gold event, a short lunge on each attack)
// and the second pet of the dual-pet skill. A tap on the visible pet is a tap on the pet for its
// controller. They only show the controller's state; the controller decides. Main thread only.
#include <array>
#include <vector>

#include "foundation/Singleton.h"
#include "pets/PetID.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class PetObject final : public Singleton<PetObject> {
 public:
  static constexpr int kOrbs = 5;
  static constexpr float kLungeSeconds = 0.2f;
  // The idle loop: the resting frame and the breath, each this long.
  static constexpr float kIdleFrameSeconds = 0.4f;

  platform::Handle<platform::GameObject> petGO, dualPetGO, goldGlowGO;
  platform::Handle<platform::Sprite> petFigure, dualPetFigure;
  std::array<platform::Handle<platform::GameObject>, kOrbs> orbs;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  PetID ShownPet() const { return shownPet_; }
  PetID ShownDualPet() const { return shownDualPet_; }
  int LitOrbs() const { return litOrbs_; }
  // What a tap on the pet's figure does.
  void PetFigureTapped();

 private:
  // A figure's frames: resting, the idle breath and the attack lunge (-1 where the art has none).
  struct Frames {
    int rest = -1, breath = -1, attack = -1;
  };
  void Dress(platform::Sprite* figure, PetID id, Frames& frames);
  static void Pose(platform::Sprite* figure, const Frames& frames, bool attacking, float clock);
  Frames petFrames_, dualFrames_;
  float idleClock_ = 0;
  PetID shownPet_ = PetID::None;
  PetID shownDualPet_ = PetID::None;
  int litOrbs_ = -1;
  float lunge_ = 0;
  std::vector<platform::Connection> connections_;
};
