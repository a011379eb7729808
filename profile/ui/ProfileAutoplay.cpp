#include "profile/ui/ProfileAutoplay.h"

#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "player/screens/ZezadEvudizListItemScript.h"
#include "profile/AvatarFrameModel.h"
#include "profile/AvatarFrameSelectIconScript.h"
#include "profile/AvatarModel.h"
#include "profile/AvatarSelectButtonScript.h"
#include "profile/AvatarSelectorScript.h"
#include "profile/ClanMemberInfoPanel.h"
#include "profile/CollectionSelectIconScript.h"
#include "profile/EditPlayerPanelScript.h"
#include "profile/PlayerPanelScript.h"
#include "profile/PlayerTitleModel.h"
#include "profile/PlayerTitleSelectorPanel.h"
#include "profile/ProfileAccountHooks.h"
#include "profile/ProfileBackgroundController.h"
#include "profile/ProfileBackgroundsPanelScript.h"
#include "ui/MenuBar.h"
#include "ui/ZVInputFieldScript.h"
#include "ui/autoplay/ScriptedPlayerHooks.h"

SKYREND_SCRIPTED_STRATEGY(ProfileAutoplay);

namespace {

const bool kNamePanelClosed = [] {
  ScriptedPlayerHooks::Get().closeNamePanel = [](ScriptedPlayer& player) {
    auto* name = ScriptedPlayer::OpenPanel<PlayerPanelScript>();
    if (name == nullptr) return false;
    platform::Button* close = name->smallCloseButton.Get();
    player.PressPanelButton(close ? close : name->saveButton.Get());
    return true;
  };
  return true;
}();

}  // namespace

std::vector<ScriptedStrategy::Turn> ProfileAutoplay::Turns() {
  return {
      // Right after the tutorials while the edit runs: other turns' presses would close its panels.
      {400, "profile", [this] { return ProfileTurn(); }},
  };
}

std::vector<ScriptedStrategy::Fields> ProfileAutoplay::ResultFields() const {
  return {
      {1800, "profile", [this] { return ProfileFields(); }},
  };
}

namespace {
// The profile is edited once the first stage avatars can have come, this long into the run.
constexpr double kProfileAfter = 240;
// The edit has this much game time, whatever the server's replies take: the battle waits as
// long, so a run repeats for one seed.
constexpr double kProfileWindow = 20;
constexpr const char* kProfileName = "Scripted Hero";
}  // namespace

namespace {

void TypeInto(const platform::Handle<ZVInputFieldScript>& input, const std::string& text) {
  if (ZVInputFieldScript* script = input.Get()) {
    if (platform::InputField* field = script->InputField()) field->SetText(text);
  }
}

}  // namespace

// No taps on the battle while the profile is edited: a tap beside its panels closes them.
bool ProfileAutoplay::HoldsBattleTaps() const { return ProfileEditing(); }

// Once: the sword master's row opens the own profile, its edit button the edit panel; the avatar
// and frame are chosen in the avatar picker, the title and backgrounds in theirs, the name is
// typed, Save sends it all; then the profile closes.
bool ProfileAutoplay::ProfileTurn() {
  const double now = Now();
  if (profileUntil_ == 0) {
    if (now - StartTime() < kProfileAfter || ProfileAccountHooks::Get().supportCode().empty()) {
      return false;
    }
    profileUntil_ = now + kProfileWindow;
  }
  if (now >= profileUntil_) {
    profileStep_ = 4;  // a screen or reply that never came: left, so the run goes on
    return false;
  }
  // The rest of the window is the edit's, done or not.
  if (profileStep_ >= 4) return true;
  ClanMemberInfoPanel* profile = OpenPanel<ClanMemberInfoPanel>();
  EditPlayerPanelScript* edit = OpenPanel<EditPlayerPanelScript>();
  switch (profileStep_) {
    case 0: {
      if (profile) {
        profileStep_ = 1;
        return true;
      }
      MenuBar* menu = MenuBar::instance();
      if (!menu || !OpenTab(Tab::TabPlayer, menu->tab1TabButton.Get())) return true;
      auto* row = platform::GameObject::FindObjectOfType<ZezadEvudizListItemScript>();
      platform::Button* button = row ? row->listItemButton.Get() : nullptr;
      if (button && BringIntoView(TabList(Tab::TabPlayer), button->transform())) {
        PressButton(HudCamera(), button);
      }
      return true;
    }
    case 1:
      if (edit) {
        profileStep_ = 2;
      } else if (profile) {
        PressPanelButton(profile->reportPlayerButton.Get());
      } else {
        profileStep_ = 0;
      }
      return true;
    case 2:
      if (!edit) {
        profileStep_ = 1;
        return true;
      }
      // The title's picker: an owned title other than the chosen one, then confirm.
      if (PlayerTitleSelectorPanel* picker = OpenPanel<PlayerTitleSelectorPanel>()) {
        for (const auto& handle : picker->listItems) {
          PlayerTitleSelectorPanelListItem* item = handle.Get();
          if (item && item->Unlocked() && !item->Selected && !profileTitlePicked_) {
            profileTitlePicked_ = true;
            PressPanelButton(item->button.Get());
            return true;
          }
        }
        PressPanelButton(picker->yesButton.Get());
        return true;
      }
      // A background's picker: another entry that can be chosen, then close.
      if (ProfileBackgroundsPanelScript* picker = OpenPanel<ProfileBackgroundsPanelScript>()) {
        for (const auto& handle : picker->listItems) {
          ProfileBackgroundListItem* item = handle.Get();
          platform::Button* button = item ? item->button.Get() : nullptr;
          if (button && button->interactable &&
              item->info.ID != picker->selectedProfileBackgroundID && profileBackgroundsPicked_ < profilePicks_) {
            profileBackgroundsPicked_ = profilePicks_;
            PressPanelButton(button);
            return true;
          }
        }
        PressPanelButton(picker->smallCloseButton.Get());
        return true;
      }
      if (ProfileAvatarPick(edit)) return true;
      if (profilePicks_ < static_cast<int>(edit->pickButtons.size())) {
        PressPanelButton(edit->pickButtons[profilePicks_++].Get());
        return true;
      }
      TypeInto(edit->displayNameInputField, kProfileName);
      PressPanelButton(edit->saveButton.Get());
      profileStep_ = 3;
      return true;
    case 3:
      // The panel closes once the rename is answered; then the refreshed profile closes too.
      if (edit) return true;
      if (profile) PressPanelButton(profile->smallCloseButton.Get());
      profileStep_ = 4;
      return true;
    default: return false;
  }
}

// The avatar picker, one press a turn: its row opens it, another owned avatar is chosen (from the
// shown collection's row, else another collection's icon), then on the frames page another owned
// frame, and Confirm closes it (Save sends both).
bool ProfileAutoplay::ProfileAvatarPick(EditPlayerPanelScript* edit) {
  AvatarSelectorScript* selector = edit->avatarSelector.Get();
  if (selector == nullptr || profileAvatarStep_ >= 5) return false;
  if (profileAvatarStep_ == 0) {
    PressPanelButton(selector->listItemButton.Get());
    profileAvatarStep_ = 1;
    return true;
  }
  if (!selector->PickerOpen()) {
    profileAvatarStep_ = 5;  // the row did not open it: the rest of the edit goes on
    return false;
  }
  switch (profileAvatarStep_++) {
    case 1: {
      AvatarModel* avatars = AvatarModel::instance();
      if (!avatars) return true;
      // Another avatar of the shown collection's row, else another collection.
      for (AvatarSelectButtonScript* preview : selector->PreviewButtons()) {
        platform::Button* button = preview->selectAvatarButton.Get();
        if (button && button->interactable && preview->avatar() != avatars->currentAvatar()) {
          PressPanelButton(button);
          return true;
        }
      }
      for (CollectionSelectIconScript* icon : selector->CollectionIcons()) {
        platform::Button* button = icon->selectCollectionButton.Get();
        if (button && button->interactable && !icon->Contains(avatars->currentAvatar())) {
          PressPanelButton(button);
          break;
        }
      }
      return true;
    }
    case 2:
      if (selector->pageButtons.size() > AvatarSelectorScript::PAGE_INDEX_FRAMES) {
        PressPanelButton(selector->pageButtons[AvatarSelectorScript::PAGE_INDEX_FRAMES].Get());
      }
      return true;
    case 3: {
      AvatarFrameModel* frames = AvatarFrameModel::instance();
      for (AvatarFrameSelectIconScript* icon : selector->FrameIcons()) {
        if (icon->hasRecord() && frames && icon->frame() != frames->EquippedAvatarFrame) {
          PressPanelButton(icon->button.Get());
          break;
        }
      }
      return true;
    }
    default:
      PressPanelButton(selector->confirmButton.Get());
      return true;
  }
}

bool ProfileAutoplay::ProfileEditing() const {
  return profileUntil_ > 0 && Now() < profileUntil_;
}

std::string ProfileAutoplay::ProfileFields() const {
  int avatars = 0, frames = 0, titles = 0;
  if (const AvatarModel* m = AvatarModel::instance()) {
    avatars = static_cast<int>(m->GetAllUnlockedAvatarIDsList().size());
  }
  if (const AvatarFrameModel* m = AvatarFrameModel::instance()) {
    for (const auto& [id, info] : m->Frames()) frames += id != AvatarFrameId::None && info.IsUnlocked;
  }
  if (const PlayerTitleModel* m = PlayerTitleModel::instance()) {
    titles = static_cast<int>(m->OwnedTitles().size());
  }
  const ProfileBackgroundController* c = ProfileBackgroundController::instance();
  return "\"avatarsUnlocked\":" + std::to_string(avatars) +
         ",\"framesOwned\":" + std::to_string(frames) +
         ",\"titlesOwned\":" + std::to_string(titles) +
         ",\"profileEdits\":" + std::to_string(c ? c->profileEdits : 0) +
         ",\"profilesViewed\":" + std::to_string(c ? c->profilesViewed : 0) + ",";
}
