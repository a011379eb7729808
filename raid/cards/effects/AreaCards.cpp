// The cards that put objects of their own on the battlefield instead of procing on taps.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "battle/input/MovableQTE.h"
#include "battle/input/TouchController.h"
#include "battle/input/TouchableButton.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Collider2D.h"
#include "raid/fight/RaidFight.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyScript.h"
#include "raid/cards/effects/RaidFairies.h"
#include "raid/cards/effects/RaidSkillScript.h"
#include "raid/cards/effects/RaidSkillScripts.h"
#include "raid/cards/effects/SeekingObject.h"

namespace {

// While the lord can be attacked a crate moves between the part buttons; every few taps on it a
// bomb flies from the player to where the crate stood and splashes the parts around that spot.
class ExplosiveCrateScript final : public RaidSkillScript {
 public:
  // The QTE gets this as its tapsToMove; LaunchCrate hangs on the QTE's OnMultipleTapsReached, so
  // no tap count is kept here.
  static constexpr int kTapsToLaunch = 3;
  static constexpr float kCrateZ = -40;
  static constexpr float kBombZ = -32;
  // Where the bombs leave from: the player at the foot of the screen, below the lord.
  static constexpr platform::Vector2 kPlayerOffset{0.0f, -3.5f};

  // A multiplier on PlayerDamage(), read once in Init, not an amount of damage.
  double explosiveCrateDamage = 0;
  std::map<RaidEnemyPart, platform::Vector2> targetPoints;
  // QTEObject, QTEScript and QTECollider are set together in InitializeQTE and nulled together in
  // DestroyQTE. A non-null QTEObject is what marks a crate as standing.
  platform::GameObject* QTEObject = nullptr;
  CustomMovableQTE* QTEScript = nullptr;
  platform::BoxCollider2D* QTECollider = nullptr;

  void Init(RaidFight& scene, const RaidCardInfo& row) override {
    RaidSkillScript::Init(scene, row);
    explosiveCrateDamage = Bonus(BonusType::ExplosiveCrateDamage);
    attackable_ = RaidFight::IsMonsterAttackableChangedDelegate().Connect(
        [this](bool isAttackable) { IsMonsterAttackableChangedHandler(isAttackable); });
    if (TouchController* touch = TouchController::instance())
      swipe_ = touch->SwipeAttackedDelegate.Connect([this](platform::Vector3 p) { SwipeAttackedHandler(p); });
  }

  // The handlers are cut before the crate goes, so no signal can build a new one during teardown.
  // The crate was created without a parent object, so it is destroyed here explicitly.
  void OnDestroy() override {
    attackable_.Disconnect();
    swipe_.Disconnect();
    DestroyQTE();
    RaidSkillScript::OnDestroy();
  }

  void IsMonsterAttackableChangedHandler(bool isAttackable) {
    if (isAttackable) {
      InitializeQTE();
    } else {
      DestroyQTE();
    }
  }

  // A swipe over the crate is fed into the same OnClick as a tap. With no crate standing the
  // pointers are null and the swipe is ignored.
  void SwipeAttackedHandler(platform::Vector3 position) {
    if (!QTEObject || !QTECollider || !QTEScript) return;
    if (QTECollider->OverlapPoint({position.x, position.y})) QTEScript->OnClick.Invoke();
  }

  void InitializeQTE() {
    // A repeated "attackable" signal keeps the crate that already stands instead of building a
    // second one.
    if (QTEObject || !clanDungeonScript) return;
    const platform::Vector3 centre = clanDungeonScript->transform()->position();
    QTEObject = platform::GameObject::Create("ExplosiveCrateQTE");
    QTEObject->transform()->SetPosition({centre.x, centre.y, kCrateZ});
    AddRaidFightSprite(*QTEObject, "RaidExplosiveCrate");
    QTECollider = QTEObject->AddComponent<platform::BoxCollider2D>();
    QTECollider->size = {0.8f, 0.8f};
    QTEScript = QTEObject->AddComponent<CustomMovableQTE>();
    QTEScript->SetAnchorPosition(centre.x, centre.y);
    QTEScript->movementStyle = MovementStyle::Lerp;
    QTEScript->moveLocationType = MoveLocationType::OrderedPoints;
    QTEScript->tapsToMove = kTapsToLaunch;
    // Has to come after QTEScript is assigned, as SetTargetPoints hands the list over through it.
    SetTargetPoints();
    QTEScript->SetMoveCondition(MoveCondition::Taps);
    launch_ = QTEScript->OnMultipleTapsReached.Connect([this] { LaunchCrate(); });
  }

  void SetTargetPoints() {
    targetPoints.clear();
    std::vector<platform::Vector2> points;
    // The button centres are read once per crate, so a button that moves later does not shift this
    // crate's points. Without a display an empty list is handed over.
    if (const RaidEnemyScript* display = clanDungeonScript->EnemyDisplay()) {
      for (const auto& [part, button] : display->partButtonDict) {
        const platform::Vector3 c = button->GetBounds().center;
        targetPoints[part] = {c.x, c.y};
        points.push_back({c.x, c.y});
      }
    }
    QTEScript->SetTargetPoints(points);
  }

  void DestroyQTE() {
    if (!QTEObject) return;
    // The launch connection belongs to one crate and is cut before that crate is destroyed.
    // Nulling the pointers afterwards makes later swipes return early and lets InitializeQTE build
    // the next crate.
    launch_.Disconnect();
    platform::GameObject::Destroy(QTEObject);
    QTEObject = nullptr;
    QTEScript = nullptr;
    QTECollider = nullptr;
  }

  // The splash is fixed at launch: it lands where the crate is now, whatever the crate does next.
  void LaunchCrate() {
    if (!QTEObject || !clanDungeonScript) return;
    const platform::Vector3 crate = QTEObject->transform()->position();
    const platform::Vector3 centre = clanDungeonScript->transform()->position();
    // The bomb is parented to the fight and not to the crate, so a bomb in flight does not go down
    // with the crate when DestroyQTE runs.
    platform::GameObject* bomb = platform::GameObject::Create("CrateBomb", clanDungeonScript->gameObject());
    bomb->transform()->SetPosition({centre.x + kPlayerOffset.x, centre.y + kPlayerOffset.y, kBombZ});
    AddRaidFightSprite(*bomb, "RaidCrateBomb");
    auto* script = bomb->AddComponent<CrateBombScript>();
    // PlayerDamage() is read at launch, so a change during the flight does not alter the product:
    // 200 with a multiplier of 1.5 gives 300. Event and flight share the same crate point, so the
    // splash is centred where the bomb is sent.
    script->Init(*clanDungeonScript, GenerateSpatialDamageEvent(PlayerDamage() * explosiveCrateDamage, {crate.x, crate.y}));
    script->SeekTarget({crate.x, crate.y});
  }

 private:
  platform::Connection attackable_;
  platform::Connection swipe_;
  platform::Connection launch_;
};

// A meteor of the shower: it falls onto its spot and splashes there.
class MeteorScript final : public SeekingObject {
 public:
  static constexpr float kSpeed = 14;
  static constexpr float kFallHeight = 6;
  // Filled in by DropMeteor after the component is added; it must be set before the meteor reaches
  // its target, where it is spent.
  std::shared_ptr<RaidSpatialDamageEvent> splash;

 protected:
  void OnTargetReached() override {
    // A meteor that lands after its fight has stopped being the current one deals no splash, but
    // it is still destroyed.
    if (clanDungeonScript && RaidFight::Current() == clanDungeonScript) clanDungeonScript->SplashAttack(splash);
    platform::GameObject::Destroy(gameObject());
  }
};

// While the lord can be attacked meteors rain on it, one every `BaseCooldown` seconds, each
// falling onto a part's button and splashing the parts around it with at least the tap's damage.
class MeteorShowerScript final : public RaidSkillScript {
 public:
  // The raw bonus; the floor of one tap's damage is applied in DropMeteor.
  double meteorDamage = 0;

  void Init(RaidFight& scene, const RaidCardInfo& row) override {
    RaidSkillScript::Init(scene, row);
    meteorDamage = Bonus(BonusType::MeteorDamage);
    attackable_ = RaidFight::IsMonsterAttackableChangedDelegate().Connect(
        [this](bool isAttackable) { isMonsterAttackableChangedHandler(isAttackable); });
  }

  void OnDestroy() override {
    attackable_.Disconnect();
    RaidSkillScript::OnDestroy();
  }

  void isMonsterAttackableChangedHandler(bool isMonsterAttackable) {
    if (isMonsterAttackable) {
      StartMeteorShower();
    } else {
      StopMeteorShower();
    }
  }

  void StartMeteorShower() {
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    // The replacement of 1 is stored back into BaseCooldown.
    if (!(BaseCooldown > 0)) BaseCooldown = 1;
    // The first meteor falls after a full cooldown, not at once: with a cooldown of 4 they drop at
    // 4, 8 and 12 seconds. StopMeteorShower cancels by the name "Meteor", so the two strings must
    // stay equal.
    InvokeRepeating("Meteor", BaseCooldown, BaseCooldown, [this] { DropMeteor(); });
  }
  void StopMeteorShower() { CancelInvoke("Meteor"); }

  void DropMeteor() {
    const RaidEnemyScript* display = clanDungeonScript ? clanDungeonScript->EnemyDisplay() : nullptr;
    // A tick that finds no buttons or a lord that cannot be attacked is skipped, not postponed.
    // The empty check must precede the random draw, which indexes into the list.
    if (!display || display->partButtons.empty() || !clanDungeonScript->IsMonsterAttackable()) return;
    const RaidEnemyPartButton* button =
        display->partButtons[static_cast<std::size_t>(ZVTool::RandomIndex(static_cast<int>(display->partButtons.size())))];
    const platform::Vector3 spot = button->GetBounds().center;
    // A bonus of 0.4 is raised to 1.0, while 2.5 stays 2.5.
    const double factor = meteorDamage < 1 ? 1.0 : meteorDamage;
    platform::GameObject* object = platform::GameObject::Create("Meteor", clanDungeonScript->gameObject());
    // The start shares the target's x, so the fall is vertical: a button centred at (1, 2) gets
    // its meteor from (1, 8).
    object->transform()->SetPosition({spot.x, spot.y + MeteorScript::kFallHeight, -30});
    AddRaidFightSprite(*object, "RaidMeteor");
    auto* meteor = object->AddComponent<MeteorScript>();
    meteor->SeekingObject::Init(*clanDungeonScript, MeteorScript::kSpeed, 0.1f, 90);
    // The splash is stored before SeekTarget starts the flight, so OnTargetReached finds it filled
    // in.
    meteor->splash = GenerateSpatialDamageEvent(PlayerDamage() * factor, {spot.x, spot.y});
    meteor->SeekTarget({spot.x, spot.y});
  }

 private:
  platform::Connection attackable_;
};

class LightningStormScript;

// A storm cloud drifting across the sky; while charged, a tap or a swipe across it sends a bolt.
class LightningStormCloudScript final : public platform::Component {
 public:
  // Both points are in the parent's local space. Laps after the first run from here to the end
  // point: 15 units, which at the default 12 seconds is 1.25 units per second.
  platform::Vector3 cloudTravelStartPoint{7.5f, 5, -20};
  platform::Vector3 cloudTravelEndPoint{-7.5f, 5, -20};
  platform::GameObject* lightEffect = nullptr;
  TouchableButton* qteButton = nullptr;
  platform::BoxCollider2D* collider = nullptr;
  float flightTime = 12;

  // SetLightningReady, IsLightningReady and SwipeAttackedHandler use the pointers made here
  // without a check. SetupClouds calls SetLightningReady shortly after adding the component, so it
  // relies on Awake having run by then.
  void Awake() override {
    AddRaidFightSprite(*gameObject(), "RaidStormCloud");
    collider = gameObject()->AddComponent<platform::BoxCollider2D>();
    collider->size = {1.6f, 0.9f};
    qteButton = gameObject()->AddComponent<TouchableButton>();
    // The active state of this child is the charge flag itself; IsLightningReady reads it back and
    // no separate bool exists.
    lightEffect = platform::GameObject::Create("Charged", gameObject());
  }

  // The cloud must already be placed, since its current local position becomes the start of the
  // first crossing. A flight time that is not above zero falls back to 12.
  void Init(float flight) {
    flightTime = flight > 0 ? flight : 12;
    // With 12 seconds for the whole 15 units, a cloud placed at (-1.5, 5.4) has about 6.01 units
    // left and takes about 4.8 seconds; one at (4, 6.2) has about 11.56 left and takes about 9.25.
    const float whole = Distance(cloudTravelStartPoint, cloudTravelEndPoint);
    from_ = transform()->localPosition();
    to_ = cloudTravelEndPoint;
    // Placed mid-way, the first crossing keeps the normal speed.
    duration_ = whole > 0 ? flightTime * Distance(from_, to_) / whole : flightTime;
    moved_ = 0;
    if (TouchController* touch = TouchController::instance())
      swipe_ = touch->SwipeAttackedDelegate.Connect([this](platform::Vector3 p) { SwipeAttackedHandler(p); });
  }

  void Update() override {
    moved_ += platform::Time::deltaTime();
    // A zero duration counts as arrived, which avoids the division and goes straight to a new lap.
    const float t = duration_ > 0 ? std::min(1.0f, moved_ / duration_) : 1.0f;
    // The position is worked out from the two ends each frame rather than added up in steps, so
    // rounding errors do not build up over a lap.
    transform()->SetLocalPosition(from_ + (to_ - from_) * t);
    if (t < 1) return;
    // The cloud stays at the end point for this frame and jumps to the start on the next Update.
    // Time beyond the arrival is dropped, not carried into the new lap.
    from_ = cloudTravelStartPoint;
    to_ = cloudTravelEndPoint;
    duration_ = flightTime;
    moved_ = 0;
  }

  void OnDestroy() override { swipe_.Disconnect(); }

  void SetLightningReady(bool ready) {
    lightEffect->SetActive(ready);
    qteButton->SetEnabled(ready);
  }
  bool IsLightningReady() const { return lightEffect->activeSelf(); }

  // This invokes OnClick directly without looking at the charge, so the listener, OnQTETapped, has
  // to test IsLightningReady itself.
  void SwipeAttackedHandler(platform::Vector3 position) {
    if (collider->OverlapPoint({position.x, position.y})) qteButton->OnClick.Invoke();
  }

  void ReactivateAfterCooldown(float cooldownTime) {
    // Drops a recharge still pending under the same name, so an earlier timer cannot charge the
    // cloud before the new cooldown is over.
    CancelInvoke("Recharge");
    Invoke("Recharge", cooldownTime, [this] { SetLightningReady(true); });
  }

 private:
  static float Distance(const platform::Vector3& a, const platform::Vector3& b) {
    const platform::Vector3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  }

  platform::Vector3 from_;
  platform::Vector3 to_;
  float duration_ = 0;
  float moved_ = 0;
  platform::Connection swipe_;
};

// Clouds drift across the sky for the whole attack; a tap on a charged one, while the lord can be
// attacked, sends a bolt into a part below it that then jumps from part to part, and the cloud
// recharges after the card's cooldown.
class LightningStormScript final : public RaidSkillScript {
 public:
  static constexpr float RANDOM_JUMP_RADIUS = 5;
  static constexpr float JUMP_DELAY = 0.3f;
  float flightTime = 0;
  double lightningDamageMult = 0;
  // Gates the strikes alone; the clouds drift and recharge whatever its value. It stays false
  // until the first attackable signal arrives.
  bool cloudTappingEnabled = false;
  std::vector<LightningStormCloudScript*> stormClouds;

  void Init(RaidFight& scene, const RaidCardInfo& row) override {
    RaidSkillScript::Init(scene, row);
    flightTime = static_cast<float>(Bonus(BonusType::StormFlightTime));
    lightningDamageMult = Bonus(BonusType::StormDamage);
    attackable_ = RaidFight::IsMonsterAttackableChangedDelegate().Connect(
        [this](bool isAttackable) { cloudTappingEnabled = isAttackable; });
    SetupClouds();
  }

  void OnDestroy() override {
    attackable_.Disconnect();
    clicks_.clear();
    RaidSkillScript::OnDestroy();
  }

  void SetupClouds() {
    for (const platform::Vector3 at : {platform::Vector3{-1.5f, 5.4f, -20}, platform::Vector3{4.0f, 6.2f, -20}}) {
      platform::GameObject* object = platform::GameObject::Create("StormCloud", gameObject());
      // The position goes in before cloud->Init, which measures the first crossing from it.
      object->transform()->SetLocalPosition(at);
      auto* cloud = object->AddComponent<LightningStormCloudScript>();
      cloud->Init(flightTime);
      cloud->SetLightningReady(true);
      clicks_.push_back(cloud->qteButton->OnClick.Connect([this, cloud] { OnQTETapped(*cloud); }));
      stormClouds.push_back(cloud);
    }
  }

  void OnQTETapped(LightningStormCloudScript& cloud) {
    if (!cloudTappingEnabled || !cloud.IsLightningReady()) return;
    const platform::Vector3 p = cloud.transform()->position();
    // The charge is spent only once a target has been found. A tap with no button under the ray
    // leaves the cloud ready for another try.
    if (!AttemptLightningStrike({p.x, p.y})) return;
    cloud.SetLightningReady(false);
    cloud.ReactivateAfterCooldown(BaseCooldown);
  }

  bool AttemptLightningStrike(platform::Vector2 origin) {
    RaidEnemyPartButton* first = FindInitialThunderTarget(origin);
    if (!first) return false;
    // The hits run in a routine of their own, so true means that a target was found, not that the
    // whole chain has landed.
    StartRoutine(BringDownTheThunder(first->part));
    return true;
  }

  // Straight down first, then towards the card's own place: a button the ray crosses, drawn at random.
  RaidEnemyPartButton* FindInitialThunderTarget(platform::Vector2 origin) const {
    const RaidEnemyScript* display = clanDungeonScript ? clanDungeonScript->EnemyDisplay() : nullptr;
    if (!display) return nullptr;
    const platform::Vector3 self = transform()->position();
    platform::Vector2 towards{self.x - origin.x, self.y - origin.y};
    const float length = std::sqrt(towards.x * towards.x + towards.y * towards.y);
    // When the cloud sits on the card's own place there is no direction to normalise. The zero
    // vector avoids dividing by zero, and RayCrosses returns false for it.
    towards = length > 0.00001f ? platform::Vector2{towards.x / length, towards.y / length} : platform::Vector2{0, 0};
    for (const platform::Vector2 direction : {platform::Vector2{0, -1}, towards}) {
      std::vector<RaidEnemyPartButton*> crossed;
      for (const auto& [part, button] : display->partButtonDict) {
        if (part != RaidEnemyPart::None && RayCrosses(button->GetBounds(), origin, direction)) crossed.push_back(button);
      }
      // The draw is among all the buttons crossed by this ray, not the nearest. The second
      // direction is tried only if the first crosses none.
      if (!crossed.empty()) return crossed[static_cast<std::size_t>(ZVTool::RandomIndex(static_cast<int>(crossed.size())))];
    }
    return nullptr;
  }

  // The slab test in the screen's plane; only a crossing ahead of the origin counts.
  static bool RayCrosses(const RaidPartBounds& box, platform::Vector2 origin, platform::Vector2 d) {
    // near and far bound the stretch of the ray inside both slabs. From (0, 5) straight down at a
    // 2 by 2 box centred on (0, 1), x sets no bound and y gives 3 to 5, so the box is crossed.
    float near = -std::numeric_limits<float>::infinity();
    float far = std::numeric_limits<float>::infinity();
    const float o[2] = {origin.x, origin.y};
    const float dir[2] = {d.x, d.y};
    const float lo[2] = {box.center.x - box.size.x / 2, box.center.y - box.size.y / 2};
    const float hi[2] = {box.center.x + box.size.x / 2, box.center.y + box.size.y / 2};
    for (int i = 0; i < 2; ++i) {
      // A ray parallel to this axis is never divided by its near-zero component: it misses if the
      // origin lies outside the slab, and otherwise the axis sets no bound.
      if (std::fabs(dir[i]) < 1e-6f) {
        if (o[i] < lo[i] || o[i] > hi[i]) return false;
        continue;
      }
      float t1 = (lo[i] - o[i]) / dir[i];
      float t2 = (hi[i] - o[i]) / dir[i];
      // A negative direction meets the high side first, so the two distances have to be put in
      // order before they narrow the range.
      if (t1 > t2) std::swap(t1, t2);
      near = std::max(near, t1);
      far = std::min(far, t2);
      if (near > far) return false;
    }
    // An origin inside the box is rejected too: from its centre a 2 by 2 box gives near -1 and far
    // 1, near is clamped to 0, and the result is false.
    return far > 0 && std::max(near, 0.0f) > 0;
  }

  platform::Routine BringDownTheThunder(RaidEnemyPart firstButton) {
    RaidEnemyPart last = firstButton;
    ApplyDamage(last);
    // The fraction is cut off, so a SpatialLength of 3.7 means three jumps and four hits,
    // JUMP_DELAY apart. A value that is not finite becomes 0 because converting it to int is
    // undefined.
    int jumps = std::isfinite(SpatialLength) ? static_cast<int>(SpatialLength) : 0;
    while (jumps >= 1) {
      co_await platform::WaitForSeconds{JUMP_DELAY};
      // Each jump starts from the part chosen last, even if ApplyDamage found nothing to hit
      // there.
      last = FindJumpTarget(last);
      ApplyDamage(last);
      --jumps;
    }
  }

  // Another standing part within reach, else the chest.
  RaidEnemyPart FindJumpTarget(RaidEnemyPart lastButton) const {
    const RaidEnemyPartButton* button = clanDungeonScript->GetRaidEnemyButtonFromPart(lastButton);
    RaidEnemyPart next = RaidEnemyPart::None;
    if (button) {
      const platform::Vector3 c = button->GetBounds().center;
      std::vector<RaidEnemyPart> near = clanDungeonScript->GetNearbyAttackableParts({c.x, c.y}, RANDOM_JUMP_RADIUS);
      // Every drawn candidate is erased, so the loop ends after at most as many draws as there are
      // parts in reach. Drawing the part just struck merely costs a draw.
      while (!near.empty() && next == RaidEnemyPart::None) {
        const auto i = static_cast<std::size_t>(ZVTool::RandomIndex(static_cast<int>(near.size())));
        if (near[i] != RaidEnemyPart::None && near[i] != lastButton) next = near[i];
        near.erase(near.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    // With nothing else in reach the bolt goes to the upper chest, or to the lower one if it was
    // already at the upper, so the fallback does not pick the part just struck.
    if (next == RaidEnemyPart::None)
      next = lastButton == RaidEnemyPart::SkeletonChestUpper ? RaidEnemyPart::SkeletonChestLower : RaidEnemyPart::SkeletonChestUpper;
    // The button found for a part may carry another part value; the button's own value wins, and
    // the next jump starts from it.
    const RaidEnemyPartButton* target = clanDungeonScript->GetRaidEnemyButtonFromPart(next);
    return target ? target->part : next;
  }

  void ApplyDamage(RaidEnemyPart buttonPart) {
    if (!clanDungeonScript || !currentGorakLord) return;
    // The hit goes to the outermost part over the chosen one. If there is none, this hit is lost
    // but the chain goes on.
    const RaidEnemyPartInfo* outer = currentGorakLord->GetOutermostPart(buttonPart, true);
    if (!outer) return;
    // PlayerDamage() is read anew for each hit and nothing is taken off per jump: at 100 damage
    // and a multiplier of 2.5, three jumps make four hits of 250.
    DamageMonsterPart(GenerateBurstDamageEvent(outer->Part, PlayerDamage() * lightningDamageMult), true);
  }

 private:
  platform::Connection attackable_;
  std::vector<platform::Connection> clicks_;
};

}  // namespace

// Attaches the script but does not call its Init. A card without a case here yields nullptr and
// leaves the object unchanged.
RaidSkillScript* AddAreaCardScript(platform::GameObject& object, RaidCardID card) {
  switch (card) {
    case RaidCardID::ExplosiveCrate: return object.AddComponent<ExplosiveCrateScript>();
    case RaidCardID::MeteorShower: return object.AddComponent<MeteorShowerScript>();
    case RaidCardID::LightningStorm: return object.AddComponent<LightningStormScript>();
    case RaidCardID::FairyBomb: return object.AddComponent<FairyBombScript>();
    case RaidCardID::TotemFairySkill: return object.AddComponent<TotemFairySkillScript>();
    default: return nullptr;
  }
}
