/*
 * Builds one cell of a frame grid and keeps its marks current. Build makes the sprites and the
 * button, then subscribes through Follow; Init or InitEmpty later gives the cell its role by
 * setting isEmpty, hasRecord_ and frame_. The delegate handlers and the tap handler read those
 * three fields, so a cell can change its role without subscribing again.
 */
#include "profile/AvatarFrameSelectIconScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "profile/AvatarDisplay.h"
#include "profile/AvatarFrameModel.h"
#include "profile/AvatarModel.h"
#include "profile/AvatarPickerParts.h"

using namespace AvatarPickerParts;

void AvatarFrameSelectIconScript::Follow() {
  if (platform::Button* b = button.Get()) {
    // The handlers here capture this, so their connections are kept in connections_ and dropped in
    // OnDestroy.
    connections_.push_back(b->onClick.Connect([this] { ButtonHandler(); }));
  }
  if (AvatarFrameModel* frames = AvatarFrameModel::instance()) {
    connections_.push_back(frames->EquippedAvatarFrameChangedDelegate.Connect(
        [this](AvatarFrameId equipped) { UpdateCheckmark(equipped); }));
    connections_.push_back(frames->AvatarFrameUnlockedDelegate.Connect([this](AvatarFrameId id) {
      // An unlock names one frame, so other cells skip the lookup. The seen event below names none
      // and refreshes the cell whatever it shows.
      if (hasRecord_ && id == frame_) UpdateNewIcon();
    }));
    connections_.push_back(frames->AvatarFramesSeenDelegate.Connect([this](int) { UpdateNewIcon(); }));
  }
}

void AvatarFrameSelectIconScript::OnDestroy() {
  connections_.clear();
}

void AvatarFrameSelectIconScript::Init(const AvatarFrameInfo* info) {
  isEmpty = false;
  hasRecord_ = info != nullptr;
  frame_ = info ? info->FrameID : AvatarFrameId::None;
  SetActive(avatarIcon.Get(), hasRecord_);
  SetActive(noAvatarIcon.Get(), !hasRecord_);
  if (hasRecord_) {
    if (AvatarModel* avatars = AvatarModel::instance()) {
      platform::GameObject* icon = avatarIcon.Get();
      AvatarDisplay::ShowAvatar(icon ? icon->GetComponent<platform::Sprite>() : nullptr,
                                avatars->currentAvatar());
    }
  }
  AvatarDisplay::ShowFrame(avatarFrameSprite.Get(), frame_);
  AvatarFrameModel* frames = AvatarFrameModel::instance();
  // Without a frame model the equipped frame counts as None, which checks the no-frame icon.
  UpdateCheckmark(frames ? frames->EquippedAvatarFrame : AvatarFrameId::None);
  UpdateNewIcon();
  if (platform::Button* b = button.Get()) b->interactable = true;
}

void AvatarFrameSelectIconScript::InitEmpty() {
  isEmpty = true;
  hasRecord_ = false;
  frame_ = AvatarFrameId::None;
  SetActive(avatarIcon.Get(), false);
  SetActive(noAvatarIcon.Get(), false);
  if (platform::Sprite* frame = avatarFrameSprite.Get()) SetActive(frame->gameObject(), false);
  SetActive(checkmark.Get(), false);
  SetActive(newIcon.Get(), false);
  if (platform::Button* b = button.Get()) b->interactable = false;
  if (platform::Sprite* bg = avatarBackgroundSprite.Get()) bg->SetColor(EmptyBackground());
}

void AvatarFrameSelectIconScript::UpdateCheckmark(AvatarFrameId equipped) {
  // The no-frame icon and an empty cell both hold None. Comparing ids alone would also check the
  // empty cells while no frame is equipped.
  SetActive(checkmark.Get(), !isEmpty && equipped == frame_);
}

void AvatarFrameSelectIconScript::UpdateNewIcon() {
  AvatarFrameModel* frames = AvatarFrameModel::instance();
  // Without a record there is no lookup, so the badge is hidden on the no-frame icon.
  const AvatarFrameInfo* info = frames && hasRecord_ ? frames->GetAvatarFrameInfo(frame_) : nullptr;
  SetActive(newIcon.Get(), info != nullptr && info->IsNew);
}

void AvatarFrameSelectIconScript::ButtonHandler() {
  if (isEmpty) return;
  PlayTap();
  if (AvatarFrameModel* frames = AvatarFrameModel::instance()) {
    // The check mark is not moved here; it follows EquippedAvatarFrameChangedDelegate, which also
    // reaches the cell that loses it.
    frames->SetEquippedAvatarFrame(hasRecord_ ? frame_ : AvatarFrameId::None, false);
  }
}

AvatarFrameSelectIconScript* AvatarFrameSelectIconScript::Build(platform::GameObject* parent,
                                                                float size) {
  platform::DeferAwakeScope defer;
  platform::GameObject* root = Child(parent, "AvatarFrameSelectIcon", {0, 0, 0});
  auto* script = root->AddComponent<AvatarFrameSelectIconScript>();
  script->avatarBackgroundSprite =
      AddBox(root, "Background", {0, 0, 0}, {size, size}, {0.22f, 0.25f, 0.35f, 1}, "pickerIconPlate");
  // Sizes are shares of the cell: at size 100 the avatar is 80 wide and the frame 95. The check
  // mark is centred 36 from the middle and is 22 wide, so it ends at 47, inside the half width of
  // 50.
  script->avatarIcon =
      AvatarDisplay::AddSprite(root, "Avatar", size * 0.8f, -0.01f, SortingOrder())->gameObject();
  script->noAvatarIcon = AddBox(root, "NoFrame", {0, 0, -0.01f}, {size * 0.5f, size * 0.5f},
                                {0.8f, 0.3f, 0.3f, 1}, "pickerNoFrame")
                             ->gameObject();
  script->avatarFrameSprite =
      AvatarDisplay::AddSprite(root, "Frame", size * 0.95f, -0.015f, SortingOrder());
  script->checkmark = AddBox(root, "Checkmark", {size * 0.36f, -size * 0.36f, -0.02f},
                             {size * 0.22f, size * 0.22f}, {0.3f, 0.85f, 0.35f, 1}, "pickerCheckmark")
                          ->gameObject();
  script->newIcon = AddBox(root, "NewIcon", {size * 0.38f, size * 0.38f, -0.02f},
                           {size * 0.2f, size * 0.2f}, {0.9f, 0.15f, 0.15f, 1}, "pickerBadge")
                        ->gameObject();
  AddTouchSquare(root, {size, size});
  auto* b = root->AddComponent<platform::Button>();
  b->hitSize = {size, size};
  script->button = b;
  // Follow reads button, so it has to come after the assignment above.
  script->Follow();
  return script;
}
