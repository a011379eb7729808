// The twilight fairy (its figure, the button its press-down taps and the collider) and the
// falling sword, as the controller's templates. Scene data.
#include "battle/input/TouchableButton.h"
#include "platform/core/GameObject.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "skills/talents/TalentSprites.h"
#include "skills/talents/TwilightFairyController.h"

using platform::GameObject;

namespace {

// Over the monsters and pickups, beside the ultra daggers.
constexpr int kFairyOrder = 33;
constexpr int kSwordOrder = 35;

GameObject* MakeFairy(GameObject* parent) {
  GameObject* root = GameObject::Create("TwilightFairy", parent);
  // A little wider than the figure: it bobs while the collider stays on its line.
  root->AddComponent<platform::CircleCollider2D>()->radius = 0.7f;
  auto* button = root->AddComponent<TouchableButton>();
  GameObject* figure = GameObject::Create("Figure", root);
  platform::Sprite* look =
      talent_sprites::Look(figure, "Fairy", "twilightFairy", kFairyOrder, {1.2f, 1.0f});
  figure->SetActive(false);
  auto* fairy = root->AddComponent<TwilightFairy>();
  fairy->fairySprite = figure;
  fairy->fairyLook = look;
  fairy->fairyButton = button;
  fairy->fairyBoxCollider = root->GetComponent<platform::Collider2D>();
  return root;
}

GameObject* MakeSword(GameObject* parent) {
  GameObject* root = GameObject::Create("TwilightFairySword", parent);
  auto* sword = root->AddComponent<TwilightFairySwordView>();
  // Its tip at the object's point, where it strikes.
  sword->swordSprite =
      talent_sprites::Look(root, "Sword", "twilightSword", kSwordOrder, {0.5f, 1.6f});
  sword->swordSprite->transform()->SetLocalPosition({0, 0.8f, 0});
  sword->swordSprite->gameObject()->SetActive(false);
  return root;
}

const platform::TemplateRegistration fairyTemplate("Prefabs/TwilightFairy", MakeFairy);
const platform::TemplateRegistration swordTemplate("Prefabs/TwilightFairySword", MakeSword);

}  // namespace
