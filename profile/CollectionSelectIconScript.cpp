/*
 * Puts one avatar on a grid icon and keeps its border, count badge and new mark in step with
 * AvatarModel. Build creates the parts and connects the button and the model's events once through
 * Follow; Init then sets avatar_, which may happen again later on the same icon. The event
 * handlers read avatar_ when they run, so they serve whichever avatar the icon holds and do
 * nothing useful for an empty one. A tap makes the avatar current and then calls the callback that
 * Init stored.
 */
#include "profile/CollectionSelectIconScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "profile/AvatarDisplay.h"
#include "profile/AvatarModel.h"
#include "profile/AvatarPickerParts.h"
#include "ui/IncrementCounter.h"

using namespace AvatarPickerParts;

void CollectionSelectIconScript::Follow() {
  if (platform::Button* button = selectCollectionButton.Get()) {
    connections_.push_back(button->onClick.Connect([this] {
      PlayTap();
      Tap();
    }));
  }
  if (AvatarModel* avatars = AvatarModel::instance()) {
    connections_.push_back(
        avatars->AvatarChangedDelegate.Connect([this](AvatarID id) { UpdateBorder(id); }));
    connections_.push_back(
        avatars->AchievementIncrementCountsChangedDelegate.Connect([this] { UpdateBadge(); }));
    connections_.push_back(avatars->AvatarsSeenDelegate.Connect([this](int) { UpdateNewIcon(); }));
  }
}

// The connected lambdas hold a bare this, so the connections must go before the icon does.
void CollectionSelectIconScript::OnDestroy() {
  connections_.clear();
}

bool CollectionSelectIconScript::Init(AvatarID id, std::function<void(AvatarID)> callback,
                                      bool showMultiple) {
  avatar_ = id;
  AvatarModel* avatars = AvatarModel::instance();
  // An avatar the model has no info for is treated like None. avatar_ goes back to None too, so
  // Contains, Tap and the updates all see an empty icon.
  if (id == AvatarID::None || !avatars || !avatars->GetAvatarInfo(id)) {
    avatar_ = AvatarID::None;
    if (platform::Sprite* icon = avatarIcon.Get()) SetActive(icon->gameObject(), false);
    SetActive(multipleAvatarsIndicator.Get(), false);
    if (platform::Sprite* bg = avatarBackground.Get()) bg->SetColor(EmptyBackground());
    if (IncrementCounter* counter = incrementCounter.Get()) SetActive(counter->gameObject(), false);
    SetActive(border.Get(), false);
    SetActive(newIcon.Get(), false);
    // An empty icon counts as success; false is kept for a missing picture.
    return true;
  }
  UpdateAvatarCollectionPreview = std::move(callback);
  if (!AvatarDisplay::ShowAvatar(avatarIcon.Get(), id)) return false;
  if (platform::Button* button = selectCollectionButton.Get()) button->interactable = true;
  // The border otherwise changes only on AvatarChangedDelegate, so a fresh icon has to ask for the
  // current avatar itself.
  UpdateBorder(avatars->currentAvatar());
  SetActive(multipleAvatarsIndicator.Get(), showMultiple);
  UpdateBadge();
  UpdateNewIcon();
  return true;
}

bool CollectionSelectIconScript::Contains(AvatarID id) const {
  if (avatar_ == AvatarID::None) return false;
  if (id == avatar_) return true;
  AvatarModel* avatars = AvatarModel::instance();
  if (!avatars) return false;
  const std::string collection = avatars->GetAvatarCollectionName(avatar_);
  // Avatars without a collection share one default name, so comparing names alone would make each
  // of them match all the others. Such an icon matches only its own avatar, through the equality
  // test above.
  return collection != AvatarModel::NO_COLLECTION_DEFAULT_NAME &&
         avatars->GetAvatarInfo(id) != nullptr &&
         avatars->GetAvatarCollectionName(id) == collection;
}

void CollectionSelectIconScript::UpdateBorder(AvatarID current) {
  SetActive(border.Get(), Contains(current));
}

void CollectionSelectIconScript::UpdateBadge() {
  AvatarModel* avatars = AvatarModel::instance();
  if (avatar_ == AvatarID::None || !avatars) return;
  if (IncrementCounter* counter = incrementCounter.Get()) {
    // The count belongs to the avatar's unlock type, so icons whose avatars share a type get the
    // same number.
    counter->Init(static_cast<int>(avatar_),
                  avatars->GetUnlockTypeIncrementCount(avatars->GetAvatarUnlockType(avatar_)));
  }
}

void CollectionSelectIconScript::UpdateNewIcon() {
  AvatarModel* avatars = AvatarModel::instance();
  if (avatar_ == AvatarID::None || !avatars) return;
  SetActive(newIcon.Get(), avatars->IsNew(avatar_));
}

void CollectionSelectIconScript::Tap() {
  AvatarModel* avatars = AvatarModel::instance();
  if (avatar_ == AvatarID::None || !avatars) return;
  // The model changes before the preview callback runs, so the callback finds the new avatar
  // current. The border is left to the AvatarChangedDelegate handler.
  avatars->SetCurrentAvatar(avatar_);
  if (UpdateAvatarCollectionPreview) UpdateAvatarCollectionPreview(avatar_);
}

CollectionSelectIconScript* CollectionSelectIconScript::Build(platform::GameObject* parent,
                                                              float size) {
  platform::DeferAwakeScope defer;
  platform::GameObject* root = Child(parent, "CollectionSelectIcon", {0, 0, 0});
  auto* icon = root->AddComponent<CollectionSelectIconScript>();
  // The border is 1.1 times the plate, so at size 1 a rim of 0.05 shows on each side. Depth runs
  // from 0.01 for the border to -0.02 for the marks.
  icon->border = AddBox(root, "Border", {0, 0, 0.01f}, {size * 1.1f, size * 1.1f},
                        {0.95f, 0.8f, 0.25f, 1}, "pickerIconBorder")
                     ->gameObject();
  icon->avatarBackground =
      AddBox(root, "Background", {0, 0, 0}, {size, size}, {0.22f, 0.25f, 0.35f, 1}, "pickerIconPlate");
  icon->avatarIcon = AvatarDisplay::AddSprite(root, "Icon", size * 0.9f, -0.01f, SortingOrder());
  icon->multipleAvatarsIndicator = AddBox(root, "MultipleAvatars", {-size * 0.38f, -size * 0.38f, -0.02f},
                                          {size * 0.22f, size * 0.22f}, {0.4f, 0.8f, 1, 1}, "pickerMultiple")
                                       ->gameObject();
  icon->newIcon = AddBox(root, "NewIcon", {size * 0.38f, size * 0.38f, -0.02f},
                         {size * 0.2f, size * 0.2f}, {0.9f, 0.15f, 0.15f, 1}, "pickerBadge")
                      ->gameObject();
  platform::GameObject* badgeAt = Child(root, "BadgeHolder", {0, 0, -0.02f});
  AvatarDisplay* badge = AvatarDisplay::Build(badgeAt, size, SortingOrder());
  icon->incrementCounter = badge->incrementCounter;
  // Only the badge of that portrait is used.
  SetActive(badge->avatarIcon.Get() ? badge->avatarIcon.Get()->gameObject() : nullptr, false);
  SetActive(badge->avatarFrame.Get() ? badge->avatarFrame.Get()->gameObject() : nullptr, false);
  AddTouchSquare(root, {size, size});
  auto* button = root->AddComponent<platform::Button>();
  button->hitSize = {size, size};
  // Stays off until Init has given the icon an avatar.
  button->interactable = false;
  icon->selectCollectionButton = button;
  // Must come after selectCollectionButton is set: Follow skips the click connection when the
  // handle is empty.
  icon->Follow();
  return icon;
}
