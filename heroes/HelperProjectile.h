#pragma once
// A hero's hit in flight: launched from the hero's launch point towards the monster with a fixed
// damage worked out at launch, dealt when it reaches the monster. Four kinds: a spell (straight
// or on a wave), an arrow (straight or on an arc), a slash and a thrown object. Every kind goes
// back to its hero's queue when its attack is over, to be launched again.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/stage/DamageType.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
class ParticleSystem;
class Sprite;
}  // namespace platform

class HelperProjectile;
// Oldest first. A vector (a hero's pool is short): taking its front allocates nothing.
using HelperProjectileQueue = std::vector<platform::Handle<HelperProjectile>>;

enum class HelperProjectileKind { Magic, Range, Melee, Special };

class HelperProjectile : public platform::Component {
 public:
  // How near the monster's centre a projectile must come to touch it.
  static constexpr float kHitRadius = 0.6f;
  static constexpr float kMonsterDepth = 4.0f;

  platform::Sprite* projectileSprite = nullptr;
  platform::Handle<platform::GameObject> trailPS, creationPS, explosionPS, electricity;
  DamageType damageType = DamageType::Helper;
  platform::Vector3 initialTransform;
  platform::Vector3 targetPosition;
  float travelTime = 5;
  float requeueTime = 3;
  bool isEnhanced = false;
  ZVDouble damage;
  std::weak_ptr<HelperProjectileQueue> projectileQueue;
  bool hasCollided = false;
  float destroyTimer = 0;

  virtual HelperProjectileKind kind() const = 0;
  virtual void DoAttack(const ZVDouble& damage, std::shared_ptr<HelperProjectileQueue> requeueTo);
  virtual void DoDamageToMonster();
  virtual void CompleteAttack();
  void PowerModeChangedHandler(bool low);
  // Another collider entered the projectile's trigger; only the monster counts.
  virtual void OnCollision(bool isEnemy);
  // Copies the template's settings onto a new projectile of the same kind.
  virtual void CopySettingsTo(HelperProjectile& other) const;

  // Where the monster that projectiles hit stands now; none while no monster can be hit.
  static bool CurrentEnemyPosition(platform::Vector3& out);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void StartLinearMove();
  void ScheduleComplete(float delay);
  void Show(platform::Handle<platform::GameObject>& effect, bool on);
  // Moves a linear flight on; its end is the target.
  void AdvanceLinear(float dt);
  // The touch test against the monster, run each frame while in flight.
  void CheckEnemyContact();
  // The flight ran its time without a hit: the projectile goes out, bursting where it has one.
  void EndFlightWithoutHit(bool burst);
  // A hit that bursts: the damage, then the trail stops and the burst plays.
  void BurstOnEnemy();

  bool moving_ = false;
  platform::Vector3 moveFrom_;
  float moveTime_ = 0;
  platform::Connection powerMode_;
};

class HelperProjectileMagic : public HelperProjectile {
 public:
  bool lookAtDestinaton = false;
  bool useWave = false;
  float amp = 0;
  float cycles = 1;
  float yCurve = 0;
  platform::Vector3 lastPos;

  HelperProjectileKind kind() const override { return HelperProjectileKind::Magic; }
  void DoAttack(const ZVDouble& damage, std::shared_ptr<HelperProjectileQueue> requeueTo) override;
  void OnCollision(bool isEnemy) override;
  void CopySettingsTo(HelperProjectile& other) const override;

 protected:
  void Update() override;
};

class HelperProjectileRange : public HelperProjectile {
 public:
  bool lookAtDestinaton = true;
  bool useCurve = false;
  float amp = 0;
  float yCurve = 0;
  platform::Vector3 lastPos;

  HelperProjectileKind kind() const override { return HelperProjectileKind::Range; }
  void DoAttack(const ZVDouble& damage, std::shared_ptr<HelperProjectileQueue> requeueTo) override;
  void OnCollision(bool isEnemy) override;
  void CopySettingsTo(HelperProjectile& other) const override;

 protected:
  void Update() override;
};

class HelperProjectileMelee : public HelperProjectile {
 public:
  HelperProjectileKind kind() const override { return HelperProjectileKind::Melee; }
  void DoAttack(const ZVDouble& damage, std::shared_ptr<HelperProjectileQueue> requeueTo) override;
};

class HelperProjectileSpecial : public HelperProjectile {
 public:
  // Pull of the stand-in physics body, in units per second squared.
  static constexpr float kGravity = 9.8f;
  bool removeTrailOnExplode = true;
  float upwardForce = 1;
  float sidewayForce = 1;
  float hideTime = 0.5f;
  // The body's velocity; kinematic once it has hit.
  platform::Vector3 velocity;
  bool isKinematic = false;

  HelperProjectileKind kind() const override { return HelperProjectileKind::Special; }
  void DoAttack(const ZVDouble& damage, std::shared_ptr<HelperProjectileQueue> requeueTo) override;
  void OnCollision(bool isEnemy) override;
  void CompleteAttack() override;
  void HideTrail();
  void CopySettingsTo(HelperProjectile& other) const override;

 protected:
  void Update() override;

 private:
  // Sets the trail's particles looping (a new throw) or running out (after the hit).
  void SetTrailLooping(bool loop);
  std::vector<platform::ParticleSystem*> trailParticles_;
  // A throw flies from the frame after its launch, as a newly made one would, so a pooled
  // throw lands on the same frame as a new one.
  int64_t launchFrame_ = -1;
};

// The helpers shared by the kinds and the screens' rotation.
float HelperProjectileAngleTo(const platform::Vector3& from, const platform::Vector3& to);
