#pragma once
// The script of one background object: its picture, its ground, the hero platforms standing on
// it and the wobble it shows while a stage-skip boss is out.
#include <array>

#include "battle/BackgroundTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
class ParticleSystem;
class Sprite;
}  // namespace platform

class BackgroundScript : public platform::Component {
 public:
  // Where the picture rests when it does not wobble.
  static constexpr float kRestLocalY = 4.44f;

  BackgroundType theme = BackgroundType::None;
  // One per position from BottomLeft (0) to TopRight (5).
  std::array<platform::Handle<platform::GameObject>, 6> platforms;
  platform::Handle<platform::GameObject> ground;
  platform::Handle<platform::GameObject> background;

  bool IsBackgroundWobbling() const { return wobbling_; }
  // A newly unlocked platform is coming up from under the ground.
  bool IsPlatformRising() const { return riseLeft_ > 0; }
  static constexpr float kRiseSeconds = 0.2f;
  void StartWobbleBackground();
  // Ends the wobble and eases the picture back over half of the kill fade.
  void StopWobbleBackground();
  // All (or a platform already up) shows every platform; any other raises that one, a little
  // nearer the viewer the higher it stands, and plays the rise particles when given.
  void SetPlatformAvailable(PlatformPosition position, platform::ParticleSystem* particles,
                            bool alreadyRisen);
  // The ground sprite, or null.
  platform::Sprite* GroundSprite() const;

 protected:
  // With low settings on, the background's scripted animations and particles stay off.
  void Start() override;
  void Update() override;

 private:
  bool wobbling_ = false;
  // The picture's world place when the wobble began; it heaves about that height.
  platform::Vector3 wobbleCentre_{};
  float returnLeft_ = 0;
  float returnDuration_ = 0;
  float returnFromY_ = kRestLocalY;
  float returnFromScale_ = 1;
  platform::Handle<platform::GameObject> rising_;
  platform::Vector3 riseFrom_{};
  platform::Vector3 riseTo_{};
  float riseLeft_ = 0;
};
