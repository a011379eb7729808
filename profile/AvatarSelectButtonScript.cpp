/*
 * Shows one avatar of the preview row and turns a tap on it into the current avatar. Build makes
 * the pieces and ends with Follow, which connects the click and the model events; Init then gives
 * the button its avatar, and until that succeeds avatar_ is None and the redraws are skipped or
 * hide their part. A tap changes nothing here directly: it sets the avatar in AvatarModel, and the
 * changed event comes back to the buttons of the row, which move the frame or border among
 * themselves.
 */
#include "profile/AvatarSelectButtonScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "profile/AvatarDisplay.h"
#include "profile/AvatarModel.h"
#include "profile/AvatarFrameModel.h"
#include "profile/AvatarPickerParts.h"
#include "ui/IncrementCounter.h"

using namespace AvatarPickerParts;

void AvatarSelectButtonScript::Follow() {
  if (platform::Button* button = selectAvatarButton.Get()) {
    connections_.push_back(button->onClick.Connect([this] {
      PlayTap();
      Tap();
    }));
  }
  if (AvatarModel* avatars = AvatarModel::instance()) {
    connections_.push_back(avatars->AvatarChangedDelegate.Connect([this](AvatarID id) {
      // A button that has no avatar yet would otherwise count as active when the event carries
      // None.
      if (avatar_ == AvatarID::None) return;
      isActiveAvatar = id == avatar_;
      UpdateFrameAndBorder();
    }));
    connections_.push_back(avatars->AchievementIncrementCountsChangedDelegate.Connect([this] {
      // Init has hidden the counter of a disabled button, so there is no badge to bring up to
      // date.
      if (!disabled_) UpdateBadge();
    }));
    connections_.push_back(avatars->AvatarsSeenDelegate.Connect([this](int) { UpdateNewIcon(); }));
  }
  if (AvatarFrameModel* frames = AvatarFrameModel::instance()) {
    connections_.push_back(frames->EquippedAvatarFrameChangedDelegate.Connect([this](AvatarFrameId f) {
      avatarFrameID = f;
      if (avatar_ != AvatarID::None) UpdateFrameAndBorder();
    }));
  }
}

void AvatarSelectButtonScript::OnDestroy() {
  // The connected lambdas hold a bare this, so they must be gone before the button is; the models
  // may raise their events long after.
  connections_.clear();
}

// A disabled button is the avatar to win next: greyed, not interactable and without a count. The
// grey tints are set on that path alone and nothing here sets them back; the selector builds new
// buttons for each preview, so a button keeps the role it was given.
bool AvatarSelectButtonScript::Init(AvatarID id, AvatarFrameId frame, bool isCurrentSelected,
                                    bool disableButton) {
  if (id == AvatarID::None) return false;
  avatar_ = id;
  avatarFrameID = frame;
  isActiveAvatar = isCurrentSelected;
  disabled_ = disableButton;
  if (platform::Button* button = selectAvatarButton.Get()) button->interactable = !disableButton;
  AvatarDisplay::ShowAvatar(avatarIcon.Get(), id);
  if (disableButton) {
    if (platform::Sprite* icon = avatarIcon.Get()) icon->SetColor(disabledAvatarIconColor);
    if (platform::Sprite* bg = avatarBG.Get()) bg->SetColor(disabledAvatarBgColor);
    if (IncrementCounter* counter = incrementCounter.Get()) SetActive(counter->gameObject(), false);
  } else {
    UpdateBadge();
  }
  UpdateFrameAndBorder();
  UpdateNewIcon();
  return true;
}

void AvatarSelectButtonScript::UpdateFrameAndBorder() {
  platform::Sprite* frame = avatarFrame.Get();
  if (isActiveAvatar) {
    AvatarDisplay::ShowFrame(frame, avatarFrameID);
    // The border stands in for a missing frame: the current avatar wears its frame, or the border
    // when the frame is None. A button that is not current shows neither.
    SetActive(border.Get(), avatarFrameID == AvatarFrameId::None);
  } else {
    SetActive(frame ? frame->gameObject() : nullptr, false);
    SetActive(border.Get(), false);
  }
}

void AvatarSelectButtonScript::UpdateBadge() {
  AvatarModel* avatars = AvatarModel::instance();
  IncrementCounter* counter = incrementCounter.Get();
  if (!avatars || !counter || avatar_ == AvatarID::None) return;
  // The count belongs to the avatar's unlock type, not to the avatar, so avatars of one type are
  // given the same number.
  counter->Init(static_cast<int>(avatar_),
                avatars->GetUnlockTypeIncrementCount(avatars->GetAvatarUnlockType(avatar_)));
}

void AvatarSelectButtonScript::UpdateNewIcon() {
  AvatarModel* avatars = AvatarModel::instance();
  SetActive(newIcon.Get(), avatars && avatar_ != AvatarID::None && avatars->IsNew(avatar_));
}

void AvatarSelectButtonScript::Tap() {
  AvatarModel* avatars = AvatarModel::instance();
  // The greyed button of the next avatar is never chosen, whatever reached here.
  if (!avatars || avatar_ == AvatarID::None || disabled_ || !avatars->IsUnlocked(avatar_)) return;
  avatars->SetCurrentAvatar(avatar_);
}

AvatarSelectButtonScript* AvatarSelectButtonScript::Build(platform::GameObject* parent, float size) {
  platform::DeferAwakeScope defer;
  platform::GameObject* root = Child(parent, "AvatarSelectButton", {0, 0, 0});
  auto* script = root->AddComponent<AvatarSelectButtonScript>();
  // The parts share one sorting order and are told apart by depth, smaller z in front: border
  // 0.01, plate 0, frame -0.005, icon -0.01, marker and badge -0.02.
  script->border = AddBox(root, "Border", {0, 0, 0.01f}, {size * 1.1f, size * 1.1f},
                          {0.95f, 0.8f, 0.25f, 1}, "pickerIconBorder")
                       ->gameObject();
  script->avatarBG = AddBox(root, "Background", {0, 0, 0}, {size, size}, {0.22f, 0.25f, 0.35f, 1}, "pickerIconPlate");
  script->avatarFrame = AvatarDisplay::AddSprite(root, "Frame", size * 1.1f, -0.005f, SortingOrder());
  script->avatarIcon = AvatarDisplay::AddSprite(root, "Icon", size * 0.9f, -0.01f, SortingOrder());
  script->newIcon = AddBox(root, "NewIcon", {size * 0.38f, size * 0.38f, -0.02f},
                           {size * 0.2f, size * 0.2f}, {0.9f, 0.15f, 0.15f, 1}, "pickerBadge")
                        ->gameObject();
  platform::GameObject* badgeAt = Child(root, "BadgeHolder", {0, 0, -0.02f});
  // A whole AvatarDisplay is built for its counter alone. Its own icon and frame are switched off
  // below, or they would cover those of this button.
  AvatarDisplay* badge = AvatarDisplay::Build(badgeAt, size, SortingOrder());
  script->incrementCounter = badge->incrementCounter;
  SetActive(badge->avatarIcon.Get() ? badge->avatarIcon.Get()->gameObject() : nullptr, false);
  SetActive(badge->avatarFrame.Get() ? badge->avatarFrame.Get()->gameObject() : nullptr, false);
  AddTouchSquare(root, {size, size});
  auto* button = root->AddComponent<platform::Button>();
  button->hitSize = {size, size};
  script->selectAvatarButton = button;
  // Follow comes last because it reads selectAvatarButton; run earlier, it would find no button
  // and leave the click unconnected.
  script->Follow();
  return script;
}
