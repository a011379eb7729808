// The battle's objects in the play scene: the monster model, the stage logic controller and the
// monster controller on the battlefield, and the boss timer and boss button on the HUD.
#include "battle/monsters/MonsterController.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/stage/BossButtonScript.h"
#include "battle/stage/BossTimerScript.h"
#include "battle/stage/StageLogicController.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;

namespace {

constexpr char kBattleCollection[] = "BattleCollection";
// The menu bar's lists draw at order 0 and cover the boss timer and button when a tab opens.
constexpr int kUnderTheLists = -20;
constexpr int kFrameOrder = kUnderTheLists + 10;
constexpr int kFillOrder = kUnderTheLists + 11;
constexpr int kTextOrder = kUnderTheLists + 12;

GameObject* Child(const char* name, GameObject* parent, platform::Vector3 local) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(local);
  return go;
}

platform::Sprite* Sliced(GameObject* go, const char* frame, platform::Vector2 pixels, int order) {
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kBattleCollection), frame);
  sprite->type = platform::SpriteType::Sliced;
  sprite->dimensions = pixels;
  sprite->sortingOrder = order;
  sprite->showName = false;
  return sprite;
}

platform::Label* Text(GameObject* go, float fontSize) {
  auto* label = go->AddComponent<platform::Label>();
  label->fontSize = fontSize;
  label->bold = true;
  label->wordWrap = false;
  label->sortingOrder = kTextOrder;
  return label;
}

void AddBossHud(platform::Scene&) {
  // The HUD is built but not yet awake here; its anchor is found by name.
  GameObject* top = GameObject::Find("TopAnchor");

  // The timer: a frame, the red bar shrinking towards its left end, the seconds over it. It
  // stands right of the gold counter, over the boss button: under the counter the stage bar's
  // icons would hide it, and further down the clan ship and the objective's box stand. It keeps
  // below the row where the diamond counter slides in (on a phone the counter reaches this far
  // in, and the timer covered its diamond).
  GameObject* timerRoot = Child("BossTimer", top, {2.95f, -1.95f, 0});
  auto* timer = timerRoot->AddComponent<BossTimerScript>();
  timer->TOTAL_BAR_WIDTH = 240;
  const float width = timer->TOTAL_BAR_WIDTH;
  Sliced(Child("BossTimerFrame", timerRoot, {0, 0, 0}), "MonsterHPBarBG", {width + 16, 52},
         kFrameOrder);
  GameObject* fillObject = Child("BossTimerFill", timerRoot, {-width / 200, 0.02f, 0});
  platform::Sprite* fill = Sliced(fillObject, "MonsterHPBarRed", {width, 40}, kFillOrder);
  fill->anchor = {0, 0.5f};
  timer->barFill = platform::Handle<platform::Sprite>(fill);
  timer->timerText = platform::Handle<platform::Label>(
      Text(Child("BossTimerText", timerRoot, {0, 0.02f, 0}), 0.36f));
  timer->isMonsterStunned = [] {
    MonsterController* monsters = MonsterController::instance();
    return monsters && monsters->isStunned();
  };

  // The button beside it.
  GameObject* buttonRoot = Child("BossButton", top, {3.05f, -2.85f, 0});
  auto* button = buttonRoot->AddComponent<BossButtonScript>();
  button->bossButtonSprite = platform::Handle<platform::Sprite>(
      Sliced(buttonRoot, "bossButtonBG", {200, 110}, kFrameOrder));
  button->button = platform::Handle<platform::Button>(buttonRoot->AddComponent<platform::Button>());
  platform::Label* caption = Text(Child("BossButtonText", buttonRoot, {0, 0.03f, 0}), 0.46f);
  // Inside the face, clear of its rounded ends: "LEAVE BATTLE" and longer words shrink there.
  caption->size = {1.6f, 0.95f};
  caption->fontSizeMax = caption->fontSize;
  caption->fontSizeMin = 0.2f;
  caption->enableAutoSizing = true;
  button->buttonText = platform::Handle<platform::Label>(caption);

  ZVTool::SetLayerRecursively(timerRoot, ZVConst::LAYER_HUD);
  ZVTool::SetLayerRecursively(buttonRoot, ZVConst::LAYER_HUD);
}

}  // namespace

// Reads the stage and its bonus totals; the stage logic controller fills the stage slots from its
// constructor, so only the bonus engine needs to be awake before it. After the statistics strip,
// where it has always come.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel", "StatsDisplayScript"),
                        MonsterModel);
// The battle's owner subscribes to the bonus engine in its Awake; after the monster model, where it
// has always come.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel", "MonsterModel"),
                        StageLogicController);
// Subscribes to the battle owner's death-moment event in its Awake.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("StageLogicController"), MonsterController);
// The boss timer and boss button hang under the HUD's top anchor, so after the HUD; after the menu
// bar, where they have always come.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("Hud", "MenuBar"), BossHud, AddBossHud);
