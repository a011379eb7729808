#pragma once
// The summon page's scene: the floating souls that fly into the cauldron, and the animators of
// the cauldron and the necrobear with the summon's clip and its events.
#include <functional>
#include <random>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/AnimationPlayer.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/tween/Ease.h"

// A soul drifting about its place over the cauldron, now and then vanishing and appearing
// elsewhere, blinking; a summon sends it into the cauldron and a reset brings it back.
class GorakGachaSoul final : public platform::Component {
 public:
  static constexpr float FAST_ANIM_SPEED_SCALING = 2.5f;
  static constexpr float fastSpeedScaling = 1.0f / FAST_ANIM_SPEED_SCALING;

  platform::Handle<platform::Sprite> sprite;
  platform::Handle<platform::ParticleSystem> trail;
  float idleRadius = 0.25f, idleSpeed = 0.3f, idleDelayInit = 1.0f, idleDelayMin = 0.3f,
        idleDelayMax = 1.2f;
  platform::Ease idleEase = platform::Ease::InOutSine;
  float teleportChance = 0.15f, teleportFadeOutDur = 0.25f, teleportAppearDelay = 0.2f,
        teleportAppearDur = 0.3f, teleportDelayMin = 0.4f, teleportDelayMax = 1.0f;
  platform::Ease teleportAppearEase = platform::Ease::OutBack;
  float minDelay = 0.0f, maxDelay = 0.35f, minDuration = 0.45f, maxDuration = 0.8f;
  platform::Ease easeCurve = platform::Ease::InCubic;
  float resetDuration = 0.3f;
  platform::Ease resetEaseCurve = platform::Ease::OutBack;
  float minSecsBetweenBlinks = 1.5f, maxSecsBetweenBlinks = 4.0f, blinkDuration = 0.15f;

  platform::Vector3 startPos;
  bool needsReset = false;
  int soulId = 1;

  // Builds a soul at `at` under the souls' parent (the cauldron's mouth); `seed` sets its look
  // and its wandering.
  static GorakGachaSoul* Create(platform::GameObject* parent, platform::Vector3 at, unsigned seed);
  void FlyIntoCauldron();
  // Back to its place, growing in; `done` runs once it has (at once when it never left).
  void Reset(std::function<void()> done);
  // Back in place at once, as a hidden page leaves it.
  void Snap();
  bool IsFlying() const { return needsReset; }
  const std::string& SpriteName() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float Random(float low, float high);
  platform::Vector3 PickPoint();
  void Face(const platform::Vector3& point);
  void StartIdle();
  platform::Routine BlinkRoutine();
  platform::Routine IdleRoutine();
  platform::Routine MoveRoutine();
  platform::Routine TeleportRoutine();

  std::minstd_rand rng_;
  platform::RoutineHandle blink_, idle_;
  std::string names_[2];
};

// A scene animator: a looping idle state and the summon clip fired by the trigger "Gacha",
// whose cues raise the shake, the lid's drop and the moment the result shows. `shaken` jitters
// while the cauldron shakes, `lifted` rises with the lid and drops back; both bob while idle.
class GorakGachaAnimator final : public platform::Component {
 public:
  static constexpr const char* kIdle = "GorakCardGachaIdle";
  static constexpr const char* kGacha = "Gacha";

  platform::AnimationPlayer player;
  float speed = 1;
  platform::Handle<platform::GameObject> shaken, lifted;
  float liftHeight = 0.5f;
  float bobHeight = 0.02f;
  platform::Event<> OnCauldronShakeEvent;
  platform::Event<> OnLidDroppedEvent;
  platform::Event<> AnimationCallback;

  void SetTrigger(const std::string& trigger);
  void PlayState(const std::string& state);
  bool IsSummoning() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Pose();
  platform::Vector3 shakenBase_, liftedBase_;
  bool posed_ = false;
};
