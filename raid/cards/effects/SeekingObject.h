#pragma once
// Card objects that fly to a point at a fixed speed, one step a frame in x and y, never past the
// point, and act when a step began within their arrival distance.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "raid/RaidCombatEvents.h"
#include "raid/RaidEnemyTypes.h"

class BurstSkillScript;
class RaidFight;
namespace platform {
class GameObject;
}

// The card effect's picture from the fight's sprite sheet, on the object.
void AddRaidFightSprite(platform::GameObject& object, const char* frame);

class SeekingObject : public platform::Component {
 public:
  RaidFight* clanDungeonScript = nullptr;
  platform::Vector2 targetPos;
  float speed = 0;
  float minDistance = 0;
  float rotationSpeed = 0;

  virtual void Init(RaidFight& scene, float flightSpeed, float arrivalDistance, float degreesPerSecond);
  // Aims at the point from where the object is; the first step is taken at once.
  void SeekTarget(platform::Vector2 target);
  bool IsSeeking() const { return seeking_; }

  void Update() override;

 protected:
  virtual void OnTargetReached() {}

 private:
  void Step(float dt);

  bool seeking_ = false;
  float lastDistance_ = 0;
};

// The explosive crate's bomb: on arrival it delivers the splash fixed when it was launched, then
// goes once its explosion has played.
class CrateBombScript final : public SeekingObject {
 public:
  static constexpr float kSpeed = 9.6f;
  static constexpr float kMinDistance = 0.1f;
  static constexpr float kRotationSpeed = 150;
  static constexpr float kExplosionSeconds = 0.5f;

  std::shared_ptr<RaidSpatialDamageEvent> splashEvent;

  void Init(RaidFight& scene, std::shared_ptr<RaidSpatialDamageEvent> splash);
  bool HasExploded() const { return exploded_; }

 protected:
  void OnTargetReached() override;

 private:
  using SeekingObject::Init;
  bool exploded_ = false;
};

// A burst card's missile or beam: on arrival it hits the part under it with the card's damage
// for that part, worked out then; over no part it deals nothing. It goes after its delay.
class BurstProjectile final : public SeekingObject {
 public:
  platform::Handle<BurstSkillScript> burstSkillScript;
  float destroyDelay = 0;

  void Init(BurstSkillScript& card, RaidFight& scene, float flightSpeed, float arrivalDistance,
            float degreesPerSecond, float delay);
  bool HasArrived() const { return arrived_; }

 protected:
  void OnTargetReached() override;

 private:
  using SeekingObject::Init;
  bool arrived_ = false;
};

// A ricochet: it hits the part it was sent to, whatever lies under it on arrival, for the damage
// fixed when it was launched.
class BurstShrapnel final : public SeekingObject {
 public:
  platform::Handle<BurstSkillScript> burstSkillScript;
  float destroyDelay = 0;
  double customDamage = 0;
  RaidEnemyPart enemyPart = RaidEnemyPart::None;

  void Init(BurstSkillScript& card, RaidFight& scene, float flightSpeed, float arrivalDistance,
            float degreesPerSecond, float delay, double damage, RaidEnemyPart part);

 protected:
  void OnTargetReached() override;

 private:
  using SeekingObject::Init;
  bool arrived_ = false;
};
