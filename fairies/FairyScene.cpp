// The fairy (its figure, the button its press-down taps and the collider) as the controller's
// template. Scene data.
#include "battle/input/TouchableButton.h"
#include "fairies/FairyScript.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "skills/talents/TalentSprites.h"

using platform::GameObject;

namespace {

// Over the monsters and pickups, below the twilight fairies.
constexpr int kFairyOrder = 32;

GameObject* MakeFairy(GameObject* parent) {
  GameObject* root = GameObject::Create("Fairy", parent);
  root->AddComponent<platform::CircleCollider2D>()->radius = 0.7f;
  auto* button = root->AddComponent<TouchableButton>();
  GameObject* figure = GameObject::Create("Figure", root);
  platform::Sprite* look =
      talent_sprites::Look(figure, "Fairy", "twilightFairy", kFairyOrder, {1.2f, 1.0f});
  figure->SetActive(false);
  // The icon a cast skill or perk raises over the chest, drawn over the fairy.
  GameObject* iconObject = GameObject::Create("SkillIcon", root);
  auto* icon = iconObject->AddComponent<platform::Sprite>();
  icon->SetCollection(platform::SpriteCollection::Get(FairyScript::kCollection));
  icon->showName = false;
  icon->size = {0.9f, 0.9f};
  icon->sortingOrder = kFairyOrder + 1;
  iconObject->SetActive(false);
  auto* fairy = root->AddComponent<FairyScript>();
  fairy->skillIconSprite = icon;
  fairy->fairySprite = figure;
  fairy->fairyLook = look;
  fairy->fairyButton = button;
  fairy->fairyBoxCollider = root->GetComponent<platform::Collider2D>();
  return root;
}

const platform::TemplateRegistration fairyTemplate("Prefabs/Fairy", MakeFairy);

}  // namespace
