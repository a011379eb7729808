#pragma once
// A clan crate the ship has fired: it arcs down from the cannon onto the battlefield, lands with
// a bounce in a puff of dust and, a moment later, bursts open by itself into its coins, naming
// whose crate it was; then it goes. No touch is needed.
#include "clan/battlefield/ClanShipController.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace platform {
class Sprite;
}  // namespace platform

class CrateButtonScript final : public platform::Component {
 public:
  enum class Phase { Falling, Landed, Bursting };
  // The crate's object stands here, x drawn from [-1, 1]; its picture starts at the cannon.
  static constexpr float kZ = -8.4f;
  static constexpr float kFallSeconds = 0.9f;
  // It bursts this long after it lands.
  static constexpr float kOpenDelay = 0.3f;
  static constexpr float kBurstSeconds = 0.45f;
  static constexpr float kSize = 0.9f;

  platform::Handle<platform::Sprite> lwf;      // the crate
  platform::Handle<platform::Sprite> ps;       // its burst
  platform::Handle<platform::Sprite> smokePS;  // the landing's dust
  Crate crate;

  // Made at (x, 0, kZ), falling from the cannon's place (world, the battlefield's camera).
  static CrateButtonScript* Spawn(const Crate& crate, float x, const platform::Vector3& cannon);

  Phase phase() const { return phase_; }
  // Where it lands: on the ground under its object.
  platform::Vector3 LandingPoint() const;

 private:
  void Init(const Crate& crate, const platform::Vector3& cannon);
  void Fall(float t);
  void Land();
  void CollectCrate();
  void AnimationStart();
  void AnimationEnd();

  Phase phase_ = Phase::Falling;
  platform::Vector3 start_{};
};
