// The heroes' figures in the play scene: a crowd in front of the sword master for the first
// seventeen, one at the monster's right for the others; each with its projectile template and
// orb marker, and the orb itself in the overlay layer.
#include <string>

#include "battle/drops/HudSpace.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "heroes/HelperField.h"
#include "heroes/HelperModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "ui/PlayfieldLayout.h"

using platform::GameObject;
using platform::Vector3;

namespace {

constexpr int kHeroCount = 37;
constexpr int kLeftCount = 17;  // H01..H17 stand left of the monster
constexpr int kFigureOrder = 6;
constexpr int kProjectileOrder = 8;
// The monster's middle, where the projectiles aim (its feet stand 0.35 below the ground top).
constexpr float kMonsterMiddleAboveGround = -0.35f + 1.2f;

platform::Sprite* AddSprite(GameObject* go, std::string_view frame, int order) {
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(HelperLWFSprite::kCollection), frame);
  sprite->showName = false;
  sprite->sortingOrder = order;
  return sprite;
}

// Rows of the crowd: back rows higher up the grass, drawn first.
Vector3 FigurePlace(int index, float ground) {
  bool left = index < kLeftCount;
  int i = left ? index : index - kLeftCount;
  int perRow = left ? 6 : 7;
  int row = i / perRow, col = i % perRow;
  float x0 = left ? -2.62f : 0.86f;
  float x = x0 + col * 0.3f + (row % 2) * 0.15f;
  float y = ground - 0.12f - row * 0.3f;
  return {x, y, 0};
}

PlatformPosition PlatformFor(int index) {
  if (index < kLeftCount) return index < 9 ? PlatformPosition::BottomLeft : PlatformPosition::TopLeft;
  int i = (index - kLeftCount) / 5;
  constexpr PlatformPosition kRight[] = {PlatformPosition::BottomRight,
                                         PlatformPosition::MiddleBottomRight,
                                         PlatformPosition::MiddleTopRight, PlatformPosition::TopRight};
  return kRight[std::min(i, 3)];
}

HelperProjectile* MakeTemplate(GameObject* figure, HelperID id, HelperType type, Vector3 launch,
                               Vector3 target) {
  GameObject* go = GameObject::Create("HelperProjectile", figure);
  go->SetActive(false);
  go->transform()->SetPosition(launch);
  int n = static_cast<int>(id);
  HelperProjectile* projectile = nullptr;
  if (type == HelperType::Spell) {
    auto* magic = go->AddComponent<HelperProjectileMagic>();
    magic->useWave = n % 2 == 0;
    magic->amp = 0.25f;
    magic->lookAtDestinaton = true;
    magic->projectileSprite = AddSprite(go, "heroSpell", kProjectileOrder);
    magic->travelTime = 0.8f;
    projectile = magic;
  } else if (type == HelperType::Ranged) {
    auto* arrow = go->AddComponent<HelperProjectileRange>();
    arrow->useCurve = n % 3 != 0;
    arrow->amp = 0.7f;
    arrow->projectileSprite = AddSprite(go, "heroArrow", kProjectileOrder);
    arrow->travelTime = 0.7f;
    projectile = arrow;
  } else if (n % 6 == 5) {
    // Thrown so that it passes through the monster's middle about half a second later.
    auto* thrown = go->AddComponent<HelperProjectileSpecial>();
    constexpr float kFlight = 0.55f;
    thrown->sidewayForce = std::abs(target.x - launch.x) / kFlight;
    thrown->upwardForce = (target.y - launch.y + 0.5f * HelperProjectileSpecial::kGravity * kFlight * kFlight) / kFlight;
    thrown->projectileSprite = AddSprite(go, "heroThrown", kProjectileOrder);
    thrown->travelTime = 1.5f;
    projectile = thrown;
  } else {
    auto* slash = go->AddComponent<HelperProjectileMelee>();
    slash->projectileSprite = AddSprite(go, "heroSlash", kProjectileOrder);
    slash->travelTime = 0.4f;
    projectile = slash;
  }
  projectile->targetPosition = {target.x, target.y, HelperProjectile::kMonsterDepth};
  return projectile;
}

void AddHelpers(platform::Scene&) {
  float ground = PlayfieldLayout::Get().groundTop();
  GameObject* root = GameObject::Create("HelperController");
  root->SetActive(false);
  GameObject* base = GameObject::Create("Helpers", root);
  Vector3 target{0, ground + kMonsterMiddleAboveGround, HelperProjectile::kMonsterDepth};
  HelperModel* model = HelperModel::instance();
  auto* controller = root->AddComponent<HelperController>();
  controller->helperLWFBaseGO = platform::Handle<GameObject>(base);
  for (int i = 0; i < kHeroCount; ++i) {
    auto id = static_cast<HelperID>(i);
    GameObject* figure = GameObject::Create(std::string(EnumName(id)), base);
    figure->SetActive(false);
    Vector3 at = FigurePlace(i, ground);
    figure->transform()->SetPosition(at);
    int row = (i < kLeftCount ? i / 6 : (i - kLeftCount) / 7);
    platform::Sprite* sprite = AddSprite(figure, std::string(EnumName(id)) + "E1_Idle", kFigureOrder + row);
    sprite->flipX = i >= kLeftCount;  // the right side faces the monster too
    auto* lwf = figure->AddComponent<HelperLWFSprite>();
    lwf->sprite = sprite;
    lwf->helperID = id;
    auto* helper = figure->AddComponent<Helper>();
    helper->helperSprite = lwf;
    helper->helperID = id;
    helper->platformPosition = PlatformFor(i);
    GameObject* marker = GameObject::Create("HelpPS", figure);
    marker->transform()->SetPosition({at.x, at.y + 0.8f, at.z});
    helper->QTEPSTap = platform::Handle<GameObject>(marker);
    // The records are built later in the load chain; the documents' rows are read already.
    HelperType type = HelperType::Melee;
    if (model) {
      auto parsed = model->allParsedHelperInfos.find(id);
      if (parsed != model->allParsedHelperInfos.end()) type = parsed->second.type;
    }
    helper->helperProjectile = platform::Handle<HelperProjectile>(
        MakeTemplate(figure, id, type, {at.x, at.y + 0.4f, 0}, target));
    controller->RegisterHero(id, helper);
  }
  // The orb, in the overlay layer.
  GameObject* orb = GameObject::Create("HelperQTEOrb");
  orb->SetLayer(HudSpace::kHudLayer);
  orb->transform()->SetPosition(HudSpace::FromBattlefield({0, 0, 0}, ZVConst::HELPER_QTE_ORB));
  AddSprite(orb, "heroOrb", 20);
  orb->SetActive(false);
  controller->helperQTEProjectile = platform::Handle<GameObject>(orb);
  root->SetActive(true);
}

}  // namespace

// The heroes on the battlefield read the roster's records and connect to the quick-time events, the
// touch controller and the bonus engine in their Awake: after all of them, and after the hero tab,
// where they have always come.
SKYREND_SCENE_FACTORY(PlayScene,
                      SceneOrder::After("BonusModel", "TouchController", "QuickTimeEvents",
                                        "HelperModel", "HelperTabScript"),
                      HelperController, AddHelpers);
