// The cards that put objects of their own on the battlefield instead of procing on taps.
#include <map>
#include <vector>

#include "battle/input/MovableQTE.h"
#include "battle/input/TouchController.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Collider2D.h"
#include "raid/ClanDungeonScript.h"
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
  static constexpr int kTapsToLaunch = 3;
  static constexpr float kCrateZ = -40;
  static constexpr float kBombZ = -32;
  // Where the bombs leave from: the player at the foot of the screen, below the lord.
  static constexpr platform::Vector2 kPlayerOffset{0.0f, -3.5f};

  double explosiveCrateDamage = 0;
  std::map<RaidEnemyPart, platform::Vector2> targetPoints;
  platform::GameObject* QTEObject = nullptr;
  CustomMovableQTE* QTEScript = nullptr;
  platform::BoxCollider2D* QTECollider = nullptr;

  void Init(ClanDungeonScript& scene, const RaidCardInfo& row) override {
    RaidSkillScript::Init(scene, row);
    explosiveCrateDamage = Bonus(BonusType::ExplosiveCrateDamage);
    attackable_ = ClanDungeonScript::IsMonsterAttackableChangedDelegate().Connect(
        [this](bool isAttackable) { IsMonsterAttackableChangedHandler(isAttackable); });
    if (TouchController* touch = TouchController::instance())
      swipe_ = touch->SwipeAttackedDelegate.Connect([this](platform::Vector3 p) { SwipeAttackedHandler(p); });
  }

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

  void SwipeAttackedHandler(platform::Vector3 position) {
    if (!QTEObject || !QTECollider || !QTEScript) return;
    if (QTECollider->OverlapPoint({position.x, position.y})) QTEScript->OnClick.Invoke();
  }

  void InitializeQTE() {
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
    SetTargetPoints();
    QTEScript->SetMoveCondition(MoveCondition::Taps);
    launch_ = QTEScript->OnMultipleTapsReached.Connect([this] { LaunchCrate(); });
  }

  void SetTargetPoints() {
    targetPoints.clear();
    std::vector<platform::Vector2> points;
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
    platform::GameObject* bomb = platform::GameObject::Create("CrateBomb", clanDungeonScript->gameObject());
    bomb->transform()->SetPosition({centre.x + kPlayerOffset.x, centre.y + kPlayerOffset.y, kBombZ});
    AddRaidFightSprite(*bomb, "RaidCrateBomb");
    auto* script = bomb->AddComponent<CrateBombScript>();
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
  std::shared_ptr<RaidSpatialDamageEvent> splash;

 protected:
  void OnTargetReached() override {
    if (clanDungeonScript && ClanDungeonModel::currentDungeon() == clanDungeonScript) clanDungeonScript->SplashAttack(splash);
    platform::GameObject::Destroy(gameObject());
  }
};

// While the lord can be attacked meteors rain on it, one every `BaseCooldown` seconds, each
// falling onto a part's button and splashing the parts around it with at least the tap's damage.
class MeteorShowerScript final : public RaidSkillScript {
 public:
  double meteorDamage = 0;

  void Init(ClanDungeonScript& scene, const RaidCardInfo& row) override {
    RaidSkillScript::Init(scene, row);
    meteorDamage = Bonus(BonusType::MeteorDamage);
    attackable_ = ClanDungeonScript::IsMonsterAttackableChangedDelegate().Connect(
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
    if (!(BaseCooldown > 0)) BaseCooldown = 1;
    InvokeRepeating("Meteor", BaseCooldown, BaseCooldown, [this] { DropMeteor(); });
  }
  void StopMeteorShower() { CancelInvoke("Meteor"); }

  void DropMeteor() {
    const RaidEnemyScript* display = clanDungeonScript ? clanDungeonScript->EnemyDisplay() : nullptr;
    if (!display || display->partButtons.empty() || !clanDungeonScript->IsMonsterAttackable()) return;
    const RaidEnemyPartButton* button =
        display->partButtons[static_cast<std::size_t>(ZVTool::RandomIndex(static_cast<int>(display->partButtons.size())))];
    const platform::Vector3 spot = button->GetBounds().center;
    const double factor = meteorDamage < 1 ? 1.0 : meteorDamage;
    platform::GameObject* object = platform::GameObject::Create("Meteor", clanDungeonScript->gameObject());
    object->transform()->SetPosition({spot.x, spot.y + MeteorScript::kFallHeight, -30});
    AddRaidFightSprite(*object, "RaidMeteor");
    auto* meteor = object->AddComponent<MeteorScript>();
    meteor->SeekingObject::Init(*clanDungeonScript, MeteorScript::kSpeed, 0.1f, 90);
    meteor->splash = GenerateSpatialDamageEvent(PlayerDamage() * factor, {spot.x, spot.y});
    meteor->SeekTarget({spot.x, spot.y});
  }

 private:
  platform::Connection attackable_;
};

}  // namespace

RaidSkillScript* AddAreaCardScript(platform::GameObject& object, RaidCardID card) {
  switch (card) {
    case RaidCardID::ExplosiveCrate: return object.AddComponent<ExplosiveCrateScript>();
    case RaidCardID::MeteorShower: return object.AddComponent<MeteorShowerScript>();
    case RaidCardID::FairyBomb: return object.AddComponent<FairyBombScript>();
    case RaidCardID::TotemFairySkill: return object.AddComponent<TotemFairySkillScript>();
    default: return nullptr;
  }
}
