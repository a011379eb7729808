// The profile's screens for the screen check and the gallery: the own and another player's
// profile (also as the challenge tournament shows it), the edit panels, the avatar picker on
// both its pages, the title picker and the background pickers.
#include <string>

#include "clan/ClanMember.h"
#include "platform/net/Json.h"
#include "platform/ui/Button.h"
#include "profile/AvatarSelectorScript.h"
#include "profile/ChallengeTournamentClanMemberInfoPanel.h"
#include "profile/ClanMemberInfoPanel.h"
#include "profile/EditPlayerPanelScript.h"
#include "profile/PlayerPanelScript.h"
#include "profile/PlayerTitleModel.h"
#include "profile/PlayerTitleSelectorPanel.h"
#include "profile/ProfileAccountHooks.h"
#include "profile/ProfileBackgroundsPanelScript.h"
#include "profile/SmallEditPlayerPanelScript.h"
#include "ui/ScreenCases.h"

namespace {

// The first title of the document, which the player is given.
int SomeTitle() {
  PlayerTitleModel* titles = PlayerTitleModel::instance();
  if (titles == nullptr || titles->TitleInfoData.empty()) return PlayerTitleModel::NO_TITLE_ID;
  const int id = titles->TitleInfoData.begin()->first;
  titles->UnlockTitle(id, false);
  return id;
}

ClanMember OwnRecord() {
  ClanMember own = ProfileAccountHooks::Get().ownProfileRecord().value_or(ClanMember{});
  if (own.playerName.empty()) own.playerName = "Skyrider";
  own.playerTitle = SomeTitle();
  own.countryCode = "SE";
  return own;
}

ClanMember OtherPlayer() {
  ClanMember other;
  other.playerID = "OTHER1";
  other.playerName = "Brave Bear";
  other.playerTitle = SomeTitle();
  other.countryCode = "TR";
  other.avatarID = "Avatar2";
  other.stageCount = 1350;
  other.artifactCount = 24;
  other.equipment = platform::Json{{"Hat", "Hat_Alien"}, {"Weapon", "Weapon_Bat"}, {"Suit", "Suit_ArmorRed"}};
  return other;
}

// The edit panel with its avatar picker open, on page `page`.
bool OpenAvatarPicker(int page) {
  EditPlayerPanelScript* panel = PanelFactory::CreateEditPlayerPanel({});
  AvatarSelectorScript* selector = panel ? panel->avatarSelector.Get() : nullptr;
  if (selector == nullptr) return false;
  selector->Init();
  selector->OpenListItemPanel();
  if (page > 0) {
    if (platform::Button* tab = selector->pageButtons.size() > static_cast<size_t>(page)
                                    ? selector->pageButtons[static_cast<size_t>(page)].Get()
                                    : nullptr) {
      tab->onClick.Invoke();
    }
  }
  return true;
}

}  // namespace

SKYREND_SCREEN_CASE(profile, "profile-own", [] {
  return PanelFactory::CreateMemberInfoPanel(OwnRecord(), nullptr, nullptr, false, false) != nullptr;
}, 1.5);
SKYREND_SCREEN_CASE(profile, "profile-other", [] {
  return PanelFactory::CreateMemberInfoPanel(OtherPlayer(), nullptr, nullptr, false, false) != nullptr;
}, 1.5);
SKYREND_SCREEN_CASE(profile, "profile-clan-member", [] {
  return PanelFactory::CreateMemberInfoPanel(OtherPlayer(), nullptr, nullptr, true, true) != nullptr;
}, 1.5);
SKYREND_SCREEN_CASE(profile, "profile-challenge", [] {
  return PanelFactory::CreateMemberInfoPanelCT(OtherPlayer(), nullptr) != nullptr;
}, 1.5);
SKYREND_SCREEN_CASE(profile, "profile-player-panel", [] { return PanelFactory::CreatePlayerPanel({}) != nullptr; });
SKYREND_SCREEN_CASE(profile, "profile-edit", [] { return PanelFactory::CreateEditPlayerPanel({}) != nullptr; });
SKYREND_SCREEN_CASE(profile, "profile-edit-small",
                    [] { return PanelFactory::CreateSmallEditPlayerPanel({}) != nullptr; });
SKYREND_SCREEN_CASE(profile, "profile-avatar-picker", [] { return OpenAvatarPicker(0); });
SKYREND_SCREEN_CASE(profile, "profile-avatar-frames", [] { return OpenAvatarPicker(1); });
SKYREND_SCREEN_CASE(profile, "profile-title-picker", [] {
  return PanelFactory::CreateTitlePanelSelectorPanel(SomeTitle(), AvatarID::Avatar1, AvatarFrameId::None,
                                                     "Skyrider", [](int) {}) != nullptr;
});
SKYREND_SCREEN_CASE(profile, "profile-backgrounds-player", [] {
  return PanelFactory::CreateProfileBackgroundsPanel(BackgroundKind::Player, "", [](const std::string&) {}) !=
         nullptr;
});
SKYREND_SCREEN_CASE(profile, "profile-backgrounds-raid", [] {
  return PanelFactory::CreateProfileBackgroundsPanel(BackgroundKind::Raid, "", [](const std::string&) {}) !=
         nullptr;
});
