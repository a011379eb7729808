/*
 * Flies a hero's shot from launch to hit or miss and hands it back for reuse. DoAttack stores the
 * damage and the queue to return to, and clears hasCollided; Update then moves the shot, tests its
 * distance to the current monster and ends the flight at travelTime. A hit passes its damage to
 * the stage logic, a miss deals none, and both finish in CompleteAttack, which queues the shot
 * again or destroys it. The spell, arrow, slash and thrown variants change the launch, path or
 * ending but share hasCollided, which keeps a flight from ending twice.
 */
#include "heroes/HelperProjectile.h"

#include <algorithm>
#include <cmath>

#include "battle/monsters/MonsterController.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/stage/StageLogicController.h"
#include "heroes/HelperHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "ui/OptionsController.h"
#include "ui/UiAudio.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// These names key the delayed calls, so a pending one can be cancelled by name before it fires.
constexpr char kComplete[] = "CompleteAttack";
constexpr char kHideTrail[] = "HideTrail";
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

void PlayEffect(platform::Handle<GameObject>& effect, bool play) {
  if (!effect) return;
  auto* particles = effect->GetComponent<platform::ParticleSystem>();
  if (!particles) return;
  if (play) {
    particles->Play();
  } else {
    particles->Stop();
  }
}

}  // namespace

// Gives the direction in degrees, counter-clockwise from the positive x axis: from (0, 0) to (1,
// 1) is 45. Points closer than about 0.00001 have no usable direction and give 0.
float HelperProjectileAngleTo(const Vector3& from, const Vector3& to) {
  float dx = to.x - from.x, dy = to.y - from.y;
  if (dx * dx + dy * dy <= 1e-10f) return 0;
  return std::atan2(dy, dx) / kDegToRad;
}

// Returns false and leaves `out` untouched when there is no monster or it is already playing its
// death, so shots in the air pass through a dying monster. The feet come from the first visible
// body, else the container, else the origin; at scale 2 the aim point lies 2.4 above them.
bool HelperProjectile::CurrentEnemyPosition(Vector3& out) {
  MonsterModel* monsters = MonsterModel::instance();
  MonsterController* controller = MonsterController::instance();
  if (!monsters || !controller || !monsters->GetCurrentMonster()) return false;
  if (controller->IsPlayingDeath()) return false;
  GameObject* body = controller->FirstVisibleBody();
  Vector3 feet = body != nullptr ? body->transform()->position()
                 : controller->monsterContainer
                     ? controller->monsterContainer->transform()->position()
                     : Vector3{0, 0, kMonsterDepth};
  // Projectiles aim at the body's middle, about a unit above its feet.
  out = {feet.x, feet.y + 1.2f * controller->CurrentMonsterScale(), kMonsterDepth};
  return true;
}

void HelperProjectile::Awake() {
  targetPosition.z = kMonsterDepth;
  if (OptionsController* options = OptionsController::instance()) {
    // The present mode is applied by hand first, as the connection only brings later changes.
    PowerModeChangedHandler(options->lowSettingsMode);
    powerMode_ = options->PowerModeChangedDelegate.Connect(
        [this](bool low) { PowerModeChangedHandler(low); });
  }
}

// The connected handler captures `this`, so it must not outlive the projectile.
void HelperProjectile::OnDestroy() { powerMode_.Disconnect(); }

void HelperProjectile::PowerModeChangedHandler(bool low) {
  for (auto* effect : {&trailPS, &creationPS, &explosionPS}) {
    if (*effect) (*effect)->SetActive(!low);
  }
}

void HelperProjectile::Show(platform::Handle<GameObject>& effect, bool on) {
  if (effect) effect->SetActive(on);
}

// Takes the present position as the start, so a launch that places the projectile must do so
// before calling this.
void HelperProjectile::StartLinearMove() {
  moving_ = true;
  moveFrom_ = transform()->position();
  moveTime_ = 0;
}

// Places the shot by its share of the whole flight instead of adding steps, so frame times build
// up no drift: 0.2 s into a travelTime of 0.5 s puts it 40% of the way. A travelTime of zero or
// less lands it on the target in one step.
void HelperProjectile::AdvanceLinear(float dt) {
  if (!moving_) return;
  moveTime_ += dt;
  float t = travelTime > 0 ? std::clamp(moveTime_ / travelTime, 0.0f, 1.0f) : 1.0f;
  transform()->SetPosition(moveFrom_ + (targetPosition - moveFrom_) * t);
  if (t >= 1) moving_ = false;
}

void HelperProjectile::ScheduleComplete(float delay) {
  Invoke(kComplete, delay, [this] { CompleteAttack(); });
}

// Leaves damageType as it was set, unlike the variants' launches, which reset it to Helper. That
// lets a shot launched here carry one of the ClanShip types.
void HelperProjectile::DoAttack(const ZVDouble& hit, std::shared_ptr<HelperProjectileQueue> requeueTo) {
  damage = hit;
  projectileQueue = requeueTo;
  destroyTimer = 0;
  hasCollided = false;
  SetUpdateIdle(false);  // it idles from its hit (or miss) on
  StartLinearMove();
}

// Contact is a flat distance test in x and y, compared as squares to spare the root. With no
// monster to hit, the flight simply runs on to its time limit.
void HelperProjectile::CheckEnemyContact() {
  if (hasCollided) return;
  Vector3 enemy;
  if (!CurrentEnemyPosition(enemy)) return;
  Vector3 p = transform()->position();
  float dx = p.x - enemy.x, dy = p.y - enemy.y;
  if (dx * dx + dy * dy <= kHitRadius * kHitRadius) OnCollision(true);
}

// Ends a miss: no damage is dealt, but the shot still waits requeueTime before it goes back, which
// leaves a burst time to play.
void HelperProjectile::EndFlightWithoutHit(bool burst) {
  if (projectileSprite) projectileSprite->SetEnabled(false);
  if (burst) {
    PlayEffect(explosionPS, true);
    PlayEffect(trailPS, false);
  }
  ScheduleComplete(requeueTime);
  hasCollided = true;
}

// The shared hit of spell and arrow. The sprite vanishes at once while the object stays active for
// requeueTime, so the explosion can be seen before CompleteAttack switches the object off.
void HelperProjectile::BurstOnEnemy() {
  hasCollided = true;
  moving_ = false;
  DoDamageToMonster();
  PlayEffect(trailPS, false);
  PlayEffect(explosionPS, true);
  if (projectileSprite) projectileSprite->SetEnabled(false);
  ScheduleComplete(requeueTime);
}

void HelperProjectile::Update() {
  if (hasCollided) {
    SetUpdateIdle(true);  // nothing to do until the next DoAttack
    return;
  }
  float dt = platform::Time::deltaTime();
  AdvanceLinear(dt);
  destroyTimer += dt;
  CheckEnemyContact();
  // A hit may already have returned the shot to its queue. Going on to the time limit below could
  // schedule a second completion and queue the same shot twice. Testing contact first also lets a
  // shot that arrives in its last frame count as a hit.
  if (hasCollided) return;
  if (destroyTimer >= travelTime) EndFlightWithoutHit(false);
}

// The plain shot has no burst to wait for, so it goes back to its queue in the same frame.
void HelperProjectile::OnCollision(bool isEnemy) {
  if (!isEnemy || hasCollided) return;
  hasCollided = true;
  DoDamageToMonster();
  CompleteAttack();
}

void HelperProjectile::DoDamageToMonster() {
  Show(electricity, false);
  // The boost is read at the moment of impact, not at launch. This comes before the ship test
  // below, so a shot changed here takes the direct attack.
  if (isEnhanced && HelperHooks::Get().isHelperBoostActive()) damageType = DamageType::HelperEnhanced;
  StageLogicController* stages = StageLogicController::instance();
  if (!stages) return;
  if (damageType == DamageType::ClanShip || damageType == DamageType::ClanShipCrit ||
      damageType == DamageType::ClanShipTapped) {
    stages->QueueMonsterAttack(damage, damageType, true);
    return;
  }
  // A refused hit is lost: the hero counted its time when it launched.
  if (StageLogic* logic = stages->currentStageLogic()) logic->AttackMonster(damage, damageType);
}

void HelperProjectile::CompleteAttack() {
  // Drops a completion still pending when this is called directly, so it can't fire during the
  // shot's next flight.
  CancelInvoke(kComplete);
  std::shared_ptr<HelperProjectileQueue> queue = projectileQueue.lock();
  // The projectile doesn't keep its queue alive. Once the queue's owner has let it go, nobody is
  // left to reuse the shot, so it destroys itself.
  if (!queue) {
    GameObject::Destroy(gameObject());
    return;
  }
  moving_ = false;
  gameObject()->SetActive(false);
  Show(electricity, true);
  // Queued last, when the shot is already inactive and its electricity is switched back on for the
  // next launch.
  queue->push_back(platform::Handle<HelperProjectile>(this));
}

// Copies the configuration only; flight state such as timers, damage and queue is set by DoAttack.
// The variants add their own fields when the other projectile is of their kind, and otherwise copy
// just these.
void HelperProjectile::CopySettingsTo(HelperProjectile& other) const {
  other.damageType = damageType;
  other.targetPosition = targetPosition;
  other.travelTime = travelTime;
  other.requeueTime = requeueTime;
}

// ---- spell ----

void HelperProjectileMagic::DoAttack(const ZVDouble& hit,
                                     std::shared_ptr<HelperProjectileQueue> requeueTo) {
  damage = hit;
  projectileQueue = requeueTo;
  destroyTimer = 0;
  hasCollided = false;
  SetUpdateIdle(false);
  damageType = DamageType::Helper;
  PlayEffect(creationPS, true);
  PlayEffect(explosionPS, false);
  PlayEffect(trailPS, true);
  transform()->SetPosition({initialTransform.x, initialTransform.y, kMonsterDepth});
  // A wave flight skips the linear move, since CurvedStep moves it and, if asked, turns it along
  // its path.
  if (!useWave) {
    StartLinearMove();
    float angle = lookAtDestinaton ? HelperProjectileAngleTo(initialTransform, targetPosition) : 0;
    transform()->SetLocalEulerAngles({0, 0, angle});
  }
  lastPos = transform()->position();
  // CurvedStep takes this offset off first, so a remainder from the previous flight would shift
  // the new path.
  yCurve = 0;
  if (projectileSprite) projectileSprite->SetEnabled(true);
  UiAudio::Get().playSound("MagicLaunch", "Helpers", 1.0f);
}

// The wave and arc flights: the remaining way shrinks each frame by the frame's share of the
// remaining time, and the curve's offset of the previous frame is taken off before the new one
// is added, so the flight always ends on the target.
namespace {
// destroyTimer must already include this frame's dt. With travelTime 1 and dt 0.25, f is 1/3, 1/2
// and then 1, so the baseline stands at 1/3, 2/3 and the full way. Subtracting yCurve recovers
// that baseline from the drawn position; without it the offsets would pile up.
void CurvedStep(HelperProjectile& p, float dt, float amp, float w, float& yCurve, bool look,
                Vector3& lastPos) {
  Vector3 pos = p.transform()->position();
  float remaining = p.travelTime - p.destroyTimer;
  float f = remaining > 0 ? std::clamp(dt / remaining, 0.0f, 1.0f) : 1.0f;
  float x = pos.x + (p.targetPosition.x - pos.x) * f;
  float baseline = pos.y - yCurve;
  yCurve = amp * w;
  float y = baseline + (p.targetPosition.y - baseline) * f + amp * w;
  Vector3 next{x, y, HelperProjectile::kMonsterDepth};
  p.transform()->SetPosition(next);
  if (look) {
    p.transform()->SetLocalEulerAngles({0, 0, HelperProjectileAngleTo(lastPos, next)});
    lastPos = next;
  }
}
}  // namespace

void HelperProjectileMagic::Update() {
  if (hasCollided) {
    SetUpdateIdle(true);
    return;
  }
  float dt = platform::Time::deltaTime();
  destroyTimer += dt;
  if (useWave) {
    float t = destroyTimer;
    // Runs `cycles` full sine waves per flight: with 2 cycles, an eighth of travelTime gives 90
    // degrees and the full amp, a quarter gives 180 and no offset.
    float w = std::sin(cycles * 360.0f * t / travelTime * kDegToRad);
    CurvedStep(*this, dt, amp, w, yCurve, lookAtDestinaton, lastPos);
  } else {
    AdvanceLinear(dt);
  }
  CheckEnemyContact();
  if (hasCollided) return;
  if (destroyTimer >= travelTime) EndFlightWithoutHit(true);
}

void HelperProjectileMagic::OnCollision(bool isEnemy) {
  if (isEnemy && !hasCollided) BurstOnEnemy();
}

void HelperProjectileMagic::CopySettingsTo(HelperProjectile& other) const {
  HelperProjectile::CopySettingsTo(other);
  if (auto* o = dynamic_cast<HelperProjectileMagic*>(&other)) {
    o->lookAtDestinaton = lookAtDestinaton;
    o->useWave = useWave;
    o->amp = amp;
    o->cycles = cycles;
  }
}

// ---- arrow ----

void HelperProjectileRange::DoAttack(const ZVDouble& hit,
                                     std::shared_ptr<HelperProjectileQueue> requeueTo) {
  damage = hit;
  projectileQueue = requeueTo;
  destroyTimer = 0;
  hasCollided = false;
  SetUpdateIdle(false);
  damageType = DamageType::Helper;
  PlayEffect(explosionPS, false);
  PlayEffect(trailPS, true);
  PlayEffect(creationPS, true);
  if (projectileSprite) {
    // A curved arrow starts level, as CurvedStep turns it from its first step on when
    // lookAtDestinaton is set.
    float angle = lookAtDestinaton && !useCurve
                      ? HelperProjectileAngleTo(initialTransform, targetPosition)
                      : 0;
    transform()->SetLocalEulerAngles({0, 0, angle});
    transform()->SetPosition({initialTransform.x, initialTransform.y, kMonsterDepth});
    projectileSprite->SetEnabled(true);
  }
  lastPos = transform()->position();
  yCurve = 0;
  if (!useCurve) StartLinearMove();
  UiAudio::Get().playSound("ArrowLaunch", "Helpers", 1.0f);
}

void HelperProjectileRange::Update() {
  if (hasCollided) {
    SetUpdateIdle(true);
    return;
  }
  float dt = platform::Time::deltaTime();
  destroyTimer += dt;
  if (useCurve) {
    // Half a sine wave makes a single arc: no offset at launch, the full amp at half of
    // travelTime, and none again at the end.
    float w = std::sin(180.0f * destroyTimer / travelTime * kDegToRad);
    CurvedStep(*this, dt, amp, w, yCurve, lookAtDestinaton, lastPos);
  } else {
    AdvanceLinear(dt);
  }
  CheckEnemyContact();
  if (hasCollided) return;
  if (destroyTimer >= travelTime) EndFlightWithoutHit(true);
}

void HelperProjectileRange::OnCollision(bool isEnemy) {
  if (isEnemy && !hasCollided) BurstOnEnemy();
}

void HelperProjectileRange::CopySettingsTo(HelperProjectile& other) const {
  HelperProjectile::CopySettingsTo(other);
  if (auto* o = dynamic_cast<HelperProjectileRange*>(&other)) {
    o->lookAtDestinaton = lookAtDestinaton;
    o->useCurve = useCurve;
    o->amp = amp;
  }
}

// ---- slash ----

void HelperProjectileMelee::DoAttack(const ZVDouble& hit,
                                     std::shared_ptr<HelperProjectileQueue> requeueTo) {
  // Sets no position, so the slash starts from wherever its transform stands at launch.
  damage = hit;
  projectileQueue = requeueTo;
  destroyTimer = 0;
  hasCollided = false;
  SetUpdateIdle(false);
  damageType = DamageType::Helper;
  PlayEffect(creationPS, true);
  StartLinearMove();
  UiAudio::Get().playSound("HeroSlash", "Helpers", 0.7f);
}

// ---- thrown ----

void HelperProjectileSpecial::DoAttack(const ZVDouble& hit,
                                       std::shared_ptr<HelperProjectileQueue> requeueTo) {
  damage = hit;
  projectileQueue = requeueTo;
  destroyTimer = 0;
  hasCollided = false;
  SetUpdateIdle(false);
  damageType = DamageType::Helper;
  isKinematic = false;
  launchFrame_ = platform::Time::frameCount();
  // A pooled throw's trail ran out at its last hit.
  SetTrailLooping(true);
  PlayEffect(trailPS, true);
  PlayEffect(creationPS, true);
  if (projectileSprite) projectileSprite->SetEnabled(true);
  // Thrown towards the field's vertical centre line.
  float side = transform()->position().x > 0 ? -1.0f : 1.0f;
  // A throw from x = 3 goes left and one from x = -3 goes right; exactly 0 also goes right.
  // targetPosition plays no part, so the forces and gravity alone shape the path.
  velocity = Vector3{side * sidewayForce, upwardForce, 0};
}

void HelperProjectileSpecial::Update() {
  if (hasCollided) {
    SetUpdateIdle(true);
    return;
  }
  // The launch frame is skipped, so the throw is first drawn at its starting point and that
  // frame's dt doesn't count towards its flight.
  if (launchFrame_ == platform::Time::frameCount()) return;
  float dt = platform::Time::deltaTime();
  if (!isKinematic) {
    // Gravity changes the speed before the move, so each step already uses the new velocity.
    velocity.y -= kGravity * dt;
    transform()->MoveBy(velocity * dt);
  }
  destroyTimer += dt;
  CheckEnemyContact();
  if (hasCollided) return;
  if (destroyTimer >= travelTime) EndFlightWithoutHit(false);
}

void HelperProjectileSpecial::OnCollision(bool isEnemy) {
  if (!isEnemy || hasCollided) return;
  isKinematic = true;
  hasCollided = true;
  DoDamageToMonster();
  if (explosionPS) {
    // The trail may linger for hideTime after the hit. If requeueTime runs out sooner,
    // CompleteAttack cancels this call.
    if (removeTrailOnExplode) Invoke(kHideTrail, hideTime, [this] { HideTrail(); });
    explosionPS->SetActive(true);
  }
  if (projectileSprite) projectileSprite->SetEnabled(false);
  ScheduleComplete(requeueTime);
}

void HelperProjectileSpecial::HideTrail() {
  PlayEffect(trailPS, false);
  SetTrailLooping(false);
}

// Works on the particle systems found through the trail object, not just one. Turning looping off
// also stops them, while turning it on starts nothing, so DoAttack plays the trail afterwards.
void HelperProjectileSpecial::SetTrailLooping(bool loop) {
  if (!trailPS) return;
  trailPS->GetComponentsInChildren(trailParticles_, true);
  for (auto* particles : trailParticles_) {
    particles->emitter.loop = loop;
    if (!loop) particles->Stop();
  }
}

void HelperProjectileSpecial::CompleteAttack() {
  // The pending trail fade too: the next throw starts with its trail running.
  CancelInvoke();
  HelperProjectile::CompleteAttack();
}

void HelperProjectileSpecial::CopySettingsTo(HelperProjectile& other) const {
  HelperProjectile::CopySettingsTo(other);
  if (auto* o = dynamic_cast<HelperProjectileSpecial*>(&other)) {
    o->removeTrailOnExplode = removeTrailOnExplode;
    o->upwardForce = upwardForce;
    o->sidewayForce = sidewayForce;
    o->hideTime = hideTime;
  }
}
