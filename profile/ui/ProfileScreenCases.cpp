// The profile's screens for the screen check and the gallery: the own and another player's
// profile (also as the challenge tournament shows it), the edit panels, the avatar picker on
// both its pages, the title picker and the background pickers.
#include <functional>
#include <optional>
#include <string>
#include <utility>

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
  if (!titles->IsUnlocked(id)) titles->UnlockTitle(id, false);
  return id;
}

// A run without a server has no player code, and a profile is the player's own only under the
// player's code: the own profile case lends the account the code and the country registration
// gives, for as long as it shows.
constexpr const char* kOwnCode = "SKY7Q2";
struct Lent {
  std::function<std::string()> code;
  std::function<std::optional<ClanMember>()> record;
};
std::optional<Lent>& SavedAccount() {
  static std::optional<Lent> saved;
  return saved;
}
void LendOwnCode() {
  ProfileAccountHooks& account = ProfileAccountHooks::Get();
  if (!account.supportCode().empty() || SavedAccount()) return;
  SavedAccount() = Lent{account.supportCode, account.ownProfileRecord};
  account.supportCode = [] { return std::string(kOwnCode); };
  std::function<std::optional<ClanMember>()> record = account.ownProfileRecord;
  account.ownProfileRecord = [record]() -> std::optional<ClanMember> {
    std::optional<ClanMember> own = record();
    if (own) {
      own->playerID = kOwnCode;
      if (own->countryCode.empty()) own->countryCode = "SE";
    }
    return own;
  };
}
void TakeOwnCodeBack() {
  if (!SavedAccount()) return;
  ProfileAccountHooks& account = ProfileAccountHooks::Get();
  account.supportCode = std::move(SavedAccount()->code);
  account.ownProfileRecord = std::move(SavedAccount()->record);
  SavedAccount().reset();
}

ClanMember OwnRecord() {
  ClanMember own = ProfileAccountHooks::Get().ownProfileRecord().value_or(ClanMember{});
  if (own.playerID.empty()) own.playerID = ProfileAccountHooks::Get().supportCode();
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
  LendOwnCode();
  return PanelFactory::CreateMemberInfoPanel(OwnRecord(), nullptr, nullptr, false, false) != nullptr;
}, 1.5, TakeOwnCodeBack);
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
