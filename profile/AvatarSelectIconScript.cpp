/*
 * Shows one avatar as a tappable icon, bordered while it is the current one. Build leaves it bare,
 * not interactable and connected to the models; Init decides whether the avatar is owned, and that
 * answer, kept in owned_, governs taps and the border from then on. A tap sets the avatar in
 * AvatarModel, whose changed event then moves the border between icons.
 */
#include "profile/AvatarSelectIconScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "profile/AvatarDisplay.h"
#include "profile/AvatarModel.h"
#include "profile/AvatarPickerParts.h"

using namespace AvatarPickerParts;

void AvatarSelectIconScript::Follow() {
  if (platform::Button* b = button.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayTap();
      Tap();
    }));
  }
  if (AvatarModel* avatars = AvatarModel::instance()) {
    connections_.push_back(avatars->AvatarChangedDelegate.Connect([this](AvatarID id) {
      // An icon that is not owned keeps its border as it was laid out, hidden.
      if (owned_) SetActive(border.Get(), id == avatar_);
    }));
    connections_.push_back(avatars->AvatarUnlockedDelegate.Connect([this](AvatarID id) {
      // An unlock refreshes the marker only; owned_ is settled in Init, so the icon becomes
      // tappable when Init runs again.
      if (id == avatar_) UpdateNewIcon();
    }));
    connections_.push_back(avatars->AvatarsSeenDelegate.Connect([this](int) { UpdateNewIcon(); }));
  }
}

void AvatarSelectIconScript::OnDestroy() {
  connections_.clear();
}

bool AvatarSelectIconScript::Init(AvatarID id) {
  avatar_ = id;
  // Cleared before the early returns below, so that an icon given None or a locked avatar ignores
  // taps even if it held an owned one before.
  owned_ = false;
  if (id == AvatarID::None) {
    if (platform::Sprite* icon = avatarIcon.Get()) SetActive(icon->gameObject(), false);
    if (platform::Sprite* bg = avatarBackground.Get()) bg->SetColor(EmptyBackground());
    return true;
  }
  AvatarModel* avatars = AvatarModel::instance();
  // A locked avatar is not a failure: true is returned and the icon stays without a picture. False
  // is kept for an owned avatar that could not be shown.
  if (!avatars || !avatars->IsUnlocked(id)) return true;
  owned_ = true;
  if (platform::Button* b = button.Get()) b->interactable = true;
  if (!AvatarDisplay::ShowAvatar(avatarIcon.Get(), id)) return false;
  SetActive(border.Get(), avatars->IsCurrentAvatar(id));
  UpdateNewIcon();
  return true;
}

void AvatarSelectIconScript::UpdateNewIcon() {
  AvatarModel* avatars = AvatarModel::instance();
  SetActive(newIcon.Get(), avatars && avatar_ != AvatarID::None && avatars->IsNew(avatar_));
}

void AvatarSelectIconScript::Tap() {
  AvatarModel* avatars = AvatarModel::instance();
  if (avatars && owned_) avatars->SetCurrentAvatar(avatar_);
}

AvatarSelectIconScript* AvatarSelectIconScript::Build(platform::GameObject* parent, float size) {
  platform::DeferAwakeScope defer;
  platform::GameObject* root = Child(parent, "AvatarSelectIcon", {0, 0, 0});
  auto* script = root->AddComponent<AvatarSelectIconScript>();
  script->border = AddBox(root, "Border", {0, 0, 0.01f}, {size * 1.1f, size * 1.1f},
                          {0.95f, 0.8f, 0.25f, 1}, "pickerIconBorder")
                       ->gameObject();
  script->avatarBackground =
      AddBox(root, "Background", {0, 0, 0}, {size, size}, {0.22f, 0.25f, 0.35f, 1}, "pickerIconPlate");
  script->avatarIcon = AvatarDisplay::AddSprite(root, "Icon", size * 0.9f, -0.01f, SortingOrder());
  script->newIcon = AddBox(root, "NewIcon", {size * 0.38f, size * 0.38f, -0.02f},
                           {size * 0.2f, size * 0.2f}, {0.9f, 0.15f, 0.15f, 1}, "pickerBadge")
                        ->gameObject();
  auto* b = root->AddComponent<platform::Button>();
  b->hitSize = {size, size};
  // Taps stay off until Init finds the avatar owned.
  b->interactable = false;
  script->button = b;
  script->border.Get()->SetActive(false);
  // Follow reads the button handle, so it has to come after the handle is set.
  script->Follow();
  return script;
}
