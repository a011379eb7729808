// The gold gun's template: the cannon on the right of the battlefield (its looks for the two
// modes, the ready glow, the charge bar, the bullet and the Magnum Opus stream) with its
// controller, the cannon itself being the button that starts Magnum Opus. Scene data.
#include "battle/input/TouchableButton.h"
#include "platform/core/GameObject.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "skills/talents/GoldGunController.h"
#include "skills/talents/TalentSprites.h"
#include "ui/PlayfieldLayout.h"

using platform::GameObject;
using talent_sprites::Look;

namespace {

// Over the ground and the monster, under the floating texts.
constexpr int kGunOrder = 31;
constexpr int kBulletOrder = 34;
constexpr float kGunX = 3.5f;
constexpr float kGunHeight = 0.55f;  // the cannon's centre above the ground's top
constexpr float kTargetHeight = 1.1f;

GameObject* MakeGoldGun(GameObject* parent) {
  const float ground = PlayfieldLayout::Get().groundTop();
  // The controller stays at the origin and keeps running while the cannon is hidden.
  GameObject* root = GameObject::Create("GoldGun", parent);
  GameObject* cannon = GameObject::Create("Cannon", root);
  cannon->transform()->SetLocalPosition({kGunX, ground + kGunHeight, 0});
  auto* collider = cannon->AddComponent<platform::BoxCollider2D>();
  collider->size = {1.5f, 1.1f};
  auto* button = cannon->AddComponent<TouchableButton>();
  button->triggerType = TouchType::Began;

  GameObject* glow =
      Look(cannon, "ReadyGlow", "goldGunGlow", kGunOrder - 1, {1.9f, 1.5f})->gameObject();
  platform::Sprite* normal = Look(cannon, "Normal", "goldGun", kGunOrder, {1.5f, 1.1f});
  platform::Sprite* special = Look(cannon, "Special", "goldGunMagnum", kGunOrder, {1.5f, 1.1f});
  GameObject* muzzle = GameObject::Create("Muzzle", cannon);
  muzzle->transform()->SetLocalPosition({-0.7f, 0.05f, 0});

  GameObject* barHolder = GameObject::Create("ChargeBar", cannon);
  barHolder->transform()->SetLocalPosition({0, -0.75f, 0});
  Look(barHolder, "Frame", "goldGunBarFrame", kGunOrder, {1.4f, 0.22f});
  platform::Sprite* bar = Look(barHolder, "Fill", "goldGunBarFill", kGunOrder + 1, {1.3f, 0.12f});

  platform::Sprite* bullet = Look(root, "Bullet", "goldGunBullet", kBulletOrder, {0.36f, 0.36f});
  GameObject* stream =
      Look(root, "MagnumOpusStream", "goldGunStream", kBulletOrder, {kGunX - 0.6f, 0.5f})
          ->gameObject();
  stream->transform()->SetLocalPosition(
      {(kGunX - 0.7f) / 2, ground + (kGunHeight + kTargetHeight) / 2, 0});

  auto* gun = root->AddComponent<GoldGunController>();
  gun->gunObject = cannon;
  gun->goldGunBar = bar;
  gun->goldGunBullet = bullet;
  gun->cannonMuzzle = muzzle;
  gun->shootLocation = {0, ground + kTargetHeight};
  gun->activationButtons.push_back(button);
  gun->activationButtonColliders.push_back(collider);
  gun->readyLook.push_back(glow);
  gun->normalComponents.push_back(normal);
  gun->specialComponents.push_back(special);
  gun->magnumOpusShootEffect = stream;
  // Hidden until the controller starts and finds the talent unlocked.
  cannon->SetActive(false);
  return root;
}

const platform::TemplateRegistration gunTemplate("Prefabs/GoldGun", MakeGoldGun);

}  // namespace
