#pragma once
// Small display components of the scene: a light beam fading through a list of colours, a
// sprite scaled to cover a camera's view, and the boss effect over the battlefield.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"

namespace platform {
class Camera;
class Drawable;
class GameObject;
class ParticleSystem;
class Sprite;
}  // namespace platform

class StageLightsBeamScript : public platform::Component {
 public:
  platform::Drawable* Beam = nullptr;
  std::vector<platform::Color> beamColors;
  float beamSpeed = 0.01f;  // progress per rendered frame, whatever its length
  int currentBeamNum = 0;
  int nextBeamNum = 0;
  float beamTime = 0;
  platform::Color currColor{};

  void SetNextBeamNumber();

 protected:
  void Start() override;
  void Update() override;
};

class SpriteAutoSizeScript : public platform::Component {
 public:
  platform::Camera* cameraToMatch = nullptr;
  platform::Sprite* sprite = nullptr;
  bool matchWidth = false;
  bool matchHeight = false;
  float halfTargetHeight = 1;  // half the target height of the sprite's collection
  platform::Vector3 currentScale{};

  void UpdateSize();

 protected:
  void Awake() override;
};

enum class BlockState { Rise = 0, Fall = 1, None = 2 };

// Switches the boss effect's emission on a second after a theme-cycle boss spawns and off when
// the fight ends; hides in low settings.
class BossOnScreenPsScript : public platform::Component {
 public:
  platform::ParticleSystem* bossPS = nullptr;
  std::vector<platform::Handle<platform::GameObject>> gravityBlockSprites;
  BlockState currBlockState = BlockState::None;
  BlockState prevBlockState = BlockState::None;
  bool lowSettingsMode = false;

  // A monster spawned: a boss on a whole multiple of the theme sequence's length (not empty).
  void OnMonsterSpawned(bool isBoss, int stage, int themeSequenceLength);
  // The boss fight ended (left or died).
  void OnBossFightEnded(bool currentIsBoss);
  void OnPrestige() { currBlockState = BlockState::Fall; }
  void OnPowerModeChanged(bool lowSettings);
  bool emitting() const { return emitting_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool emitting_ = false;
};
