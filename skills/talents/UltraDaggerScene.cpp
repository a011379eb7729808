// The ultra daggers' templates (the dagger with its four looks, the target, the combo number)
// and their manager in the play scene, with the combo numbers' pool beside it. Scene data.
#include "battle/input/TouchableButton.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "platform/ui/Label.h"
#include "skills/talents/UltraDagger.h"
#include "skills/talents/UltraDaggerComboCountScript.h"
#include "skills/talents/UltraDaggerScript.h"
#include "skills/talents/UltraDaggerTargetScript.h"
#include "ui/CircleMask.h"
#include "ui/FlickableButton.h"

using platform::GameObject;
using platform::Sprite;

namespace {

constexpr char kCollection[] = "TalentsCollection";
// Daggers and targets draw over the monsters and pickups, under the floating texts.
constexpr int kTargetOrder = 34;
constexpr int kDaggerOrder = 35;
constexpr int kComboOrder = 36;

Sprite* Look(GameObject* parent, const char* name, std::string_view frame, int order,
             platform::Vector2 size = {0, 0}) {
  GameObject* go = GameObject::Create(name, parent);
  Sprite* sprite = go->AddComponent<Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kCollection), frame);
  sprite->showName = false;
  sprite->size = size;
  sprite->sortingOrder = order;
  return sprite;
}

GameObject* MakeDagger(GameObject* parent) {
  GameObject* root = GameObject::Create("UltraDagger", parent);
  GameObject* turn = GameObject::Create("RotationHolder", root);
  GameObject* bob = GameObject::Create("BobbingHolder", turn);
  GameObject* knife = GameObject::Create("Knife", bob);
  knife->AddComponent<platform::CircleCollider2D>()->radius = 0.45f;
  auto* button = knife->AddComponent<TouchableButton>();
  auto* flick = knife->AddComponent<FlickableButton>();
  // The tap also swings the sword, and a flick must still see the touch the button saw.
  button->swallowTouch = false;
  flick->swallowTouch = false;
  flick->FlickDistance = 0.6f;
  flick->FlickTime = 0.5f;
  auto* dagger = root->AddComponent<UltraDaggerScript>();
  dagger->Knife = knife;
  dagger->daggerVisualRotationHolder = turn;
  dagger->daggerBobbingHolder = bob;
  dagger->button = button;
  dagger->flickable = flick;
  const struct {
    DaggerType type;
    const char* frame;
  } looks[] = {{DaggerType::Normal, "ultraDagger"},
               {DaggerType::Poison, "ultraDaggerPoison"},
               {DaggerType::Soul, "ultraDaggerSoul"},
               {DaggerType::Storm, "ultraDaggerStorm"}};
  for (const auto& look : looks) {
    Sprite* sprite = Look(knife, look.frame, look.frame, kDaggerOrder, {0.46f, 1.2f});
    dagger->daggerVisualList.push_back({look.type, sprite->gameObject(), {}});
  }
  return root;
}

GameObject* MakeTarget(GameObject* parent) {
  GameObject* root = GameObject::Create("UltraDaggerTarget", parent);
  GameObject* holder = GameObject::Create("SweetSpot", root);
  auto* target = root->AddComponent<UltraDaggerTargetScript>();
  target->sweetSpotTargetHolder = holder;
  target->targetVisualList.push_back(
      {TargetType::REGULAR,
       Look(holder, "Regular", "daggerTargetRegular", kTargetOrder, {0.7f, 0.7f})->gameObject()});
  target->targetVisualList.push_back(
      {TargetType::STREAM,
       Look(holder, "Stream", "daggerTargetStream", kTargetOrder, {0.7f, 0.7f})->gameObject()});
  // The phase's time left, as a ring that empties clockwise.
  CircleMask* ring = BuildCircleMask(
      holder, "TimeLeft", {0, 0, 0},
      {kCollection, "daggerTargetRing", {0.82f, 0.82f}, platform::Color::White(), kTargetOrder + 1});
  ring->SetPercent(1);
  target->circleMask = ring;
  return root;
}

GameObject* MakeComboNumber(GameObject* parent) {
  GameObject* root = GameObject::Create("UltraDaggerComboNumber", parent);
  auto* number = root->AddComponent<UltraDaggerComboCountScript>();
  number->glow = Look(root, "Glow", "daggerComboGlow", kComboOrder, {1.1f, 0.7f});
  GameObject* text = GameObject::Create("Text", root);
  auto* label = text->AddComponent<platform::Label>();
  label->fontSize = 0.42f;
  label->bold = true;
  label->wordWrap = false;
  label->sortingOrder = kComboOrder + 1;
  number->textDisplay = label;
  return root;
}

const platform::TemplateRegistration daggerTemplate("Prefabs/UltraDagger", MakeDagger);
const platform::TemplateRegistration targetTemplate("Prefabs/UltraDaggerTarget", MakeTarget);
const platform::TemplateRegistration comboTemplate("Prefabs/UltraDaggerComboNumber",
                                                   MakeComboNumber);

void AddUltraDagger(platform::Scene&) {
  // The daggers' world positions are the battlefield's own: the manager sits at the origin.
  GameObject* go = GameObject::Create("UltraDagger");
  GameObject* pool = GameObject::Create("UltraDaggerComboNumbers", go);
  auto* numbers = pool->AddComponent<UltraDaggerComboRecycleQueue>();
  numbers->objectCount = 12;
  numbers->spawnTemplate = "Prefabs/UltraDaggerComboNumber";
  numbers->objectContainer = pool;
  go->AddComponent<UltraDagger>()->comboNumberRecycleQueue = numbers;
}

}  // namespace

// The daggers (with their combo-number pool) subscribe to the skill, bonus, stage and quick-time
// events from their Start: after every model they listen to, and after the other talents.
SKYREND_SCENE_FACTORY(PlayScene,
                      SceneOrder::After("ActiveSkillModel", "BonusModel", "StageLogicController",
                                        "QuickTimeEvents", "TwilightFairyController"),
                      UltraDagger, AddUltraDagger);
