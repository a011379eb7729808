/*
 * Flies an object in a straight line over x and y to a fixed point, spinning it on the way, and
 * then calls OnTargetReached. Init stores the flight values, SeekTarget starts the flight, and
 * Update alternates between testing the last measured distance and stepping on. The subclasses
 * turn arrival into a splash or a burst through their card, then destroy the object after a delay.
 */
#include "raid/cards/effects/SeekingObject.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "raid/fight/RaidFight.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/cards/effects/RaidSkillScript.h"

void AddRaidFightSprite(platform::GameObject& object, const char* frame) {
  object.AddComponent<platform::Sprite>()->SetSprite(platform::SpriteCollection::Get("RaidFightCollection"), frame);
}

void SeekingObject::Init(RaidFight& scene, float flightSpeed, float arrivalDistance, float degreesPerSecond) {
  clanDungeonScript = &scene;
  speed = flightSpeed;
  minDistance = arrivalDistance;
  rotationSpeed = degreesPerSecond;
}

void SeekingObject::SeekTarget(platform::Vector2 target) {
  targetPos = target;
  seeking_ = true;
  // Steps at once so that lastDistance_ belongs to this target before Update first tests it.
  Step(platform::Time::deltaTime());
}

void SeekingObject::Update() {
  if (!seeking_) return;
  if (lastDistance_ <= minDistance) {
    // Cleared before the callback, so an OnTargetReached that calls SeekTarget starts a new flight
    // that is not switched off again.
    seeking_ = false;
    OnTargetReached();
    return;
  }
  Step(platform::Time::deltaTime());
}

void SeekingObject::Step(float dt) {
  platform::Vector3 p = transform()->position();
  const float dx = targetPos.x - p.x;
  const float dy = targetPos.y - p.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  // This is the distance before the move, so arrival shows up on a later Update. At speed 8, a
  // step of 0.1 s and 0.5 to go, the move is capped at 0.5 and lands exactly, yet 0.5 is what gets
  // stored.
  lastDistance_ = d;
  // Avoids dividing by zero on the target; the spin below goes on regardless.
  if (d > 0.00001f) {
    const float move = std::min(speed * dt, d);
    p.x += dx / d * move;
    p.y += dy / d * move;
    transform()->SetPosition(p);
  }
  platform::Vector3 angles = transform()->localEulerAngles();
  angles.z += rotationSpeed * dt;
  transform()->SetLocalEulerAngles(angles);
}

void CrateBombScript::Init(RaidFight& scene, std::shared_ptr<RaidSpatialDamageEvent> splash) {
  SeekingObject::Init(scene, kSpeed, kMinDistance, kRotationSpeed);
  splashEvent = std::move(splash);
}

void CrateBombScript::OnTargetReached() {
  if (exploded_) return;
  exploded_ = true;
  // The splash is dropped if another fight, or none, is current by the time the bomb lands.
  if (RaidFight::Current() == clanDungeonScript && clanDungeonScript)
    clanDungeonScript->SplashAttack(splashEvent);
  platform::GameObject::Destroy(gameObject(), kExplosionSeconds);
}

void BurstProjectile::Init(BurstSkillScript& card, RaidFight& scene, float flightSpeed,
                           float arrivalDistance, float degreesPerSecond, float delay) {
  SeekingObject::Init(scene, flightSpeed, arrivalDistance, degreesPerSecond);
  burstSkillScript = &card;
  destroyDelay = delay;
}

void BurstProjectile::OnTargetReached() {
  if (arrived_) return;
  arrived_ = true;
  BurstSkillScript* card = burstSkillScript.Get();
  if (card && clanDungeonScript && RaidFight::Current() == clanDungeonScript) {
    const platform::Vector3 at = transform()->position();
    // Part and damage are worked out on landing, so the hit goes to whatever part is there by
    // then; empty space deals nothing.
    const RaidEnemyPart part = clanDungeonScript->GetPartAtPosition(at);
    GorakLordInfo* lord = clanDungeonScript->GorakLord();
    if (const RaidEnemyPartInfo* info = part != RaidEnemyPart::None && lord ? lord->FindPart(part) : nullptr)
      card->DoBurst({at.x, at.y}, part, card->GetCardDamage(*info));
  }
  platform::GameObject::Destroy(gameObject(), destroyDelay);
}

void BurstShrapnel::Init(BurstSkillScript& card, RaidFight& scene, float flightSpeed,
                         float arrivalDistance, float degreesPerSecond, float delay, double damage,
                         RaidEnemyPart part) {
  SeekingObject::Init(scene, flightSpeed, arrivalDistance, degreesPerSecond);
  burstSkillScript = &card;
  destroyDelay = delay;
  // Damage and part are fixed at launch, unlike BurstProjectile, which looks both up on arrival.
  customDamage = damage;
  enemyPart = part;
}

void BurstShrapnel::OnTargetReached() {
  if (arrived_) return;
  arrived_ = true;
  BurstSkillScript* card = burstSkillScript.Get();
  if (card && enemyPart != RaidEnemyPart::None && RaidFight::Current() == clanDungeonScript) {
    const platform::Vector3 at = transform()->position();
    card->DoBurst({at.x, at.y}, enemyPart, customDamage);
  }
  // Runs even when no burst was dealt, so a shrapnel piece whose card is gone still disappears.
  platform::GameObject::Destroy(gameObject(), destroyDelay);
}
