/*
 * Runs the profile panel that shows one player's record, either another clan member's or the
 * user's own. The factory at the end opens a registered template whose builder creates the objects
 * and fills the panel's handles. Awake then connects the buttons and model signals, and Init
 * stores the record and settles whether it is the user's own. After that playerData and
 * viewingOwnProfile steer nearly everything, and Refresh repaints the texts from them whenever the
 * record or the language changes. Server calls and dialogs can answer after the panel has closed,
 * so their callbacks hold a Handle and test it before touching the panel. Open profiles also stand
 * on a shared static stack, so that closing the top one can dress the one beneath again.
 */
#include "profile/ClanMemberInfoPanel.h"

#include <algorithm>
#include <sstream>

#include "clan/ClanController.h"
#include "clan/ClanModel.h"
#include "clan/ClanTypes.h"
#include "clan/battlefield/ClanMemberFigure.h"
#include "clan/ui/ClanInfoPanels.h"
#include "clan/ui/ClanScreens.h"
#include "data/LocalizationModel.h"
#include "foundation/NetFormat.h"
#include "foundation/TimeSpan.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVDouble.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "pets/PetController.h"
#include "pets/PetModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"
#include "player/model/PlayerModel.h"
#include "profile/AvatarDisplay.h"
#include "profile/AvatarFrameModel.h"
#include "profile/AvatarModel.h"
#include "profile/BadgeCounterListItemScript.h"
#include "profile/ClanMemberInfoPetLWF.h"
#include "profile/PlayerNameDisplay.h"
#include "profile/PlayerTitleModel.h"
#include "profile/ProfileAccountHooks.h"
#include "profile/ProfileBackgroundController.h"
#include "profile/ProfileBackgroundModel.h"
#include "profile/ProfileSeasonHooks.h"
#include "profile/ProfileStatRows.h"
#include "profile/ReportPlayer.h"
#include "raid/cards/RaidTraitModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/ProfileAPI.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "ui/CountryFlag.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ScreenBlocker.h"
#include "ui/UiAudio.h"
#include "ui/ZVToolTransform.h"

namespace {

using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;

using platform::GameObject;

// Doubles as the records carry them, in the plain invariant form ("1500", "2.5").
std::string Number(double value) {
  std::ostringstream out;
  // The classic locale keeps the point as decimal mark and adds no digit grouping, whatever global
  // locale the program runs under.
  out.imbue(std::locale::classic());
  // With the default precision of 6, 1234567 would print as 1.23457e+06. With 15 it prints as
  // 1234567, and 0.1 + 0.2 still reads 0.3. From 1e15 upward the stream changes to exponent form.
  out.precision(15);
  out << value;
  return out.str();
}

}  // namespace

// Connects signals only; no record exists yet, so the handlers read playerData and
// viewingOwnProfile when they fire. The lambdas capture a raw this and must not outlive the panel,
// so each connection goes into connections_, which OnDestroy clears. A new connection has to be
// stored there too.
void ClanMemberInfoPanel::Awake() {
  PanelScript::Awake();
  if (platform::Button* button = reportPlayerButton.Get()) {
    connections_.push_back(button->onClick.Connect([this] { ReportButtonHandler(); }));
  }
  // Connects a button to a member function and skips a handle that is empty, so a template may
  // leave a button out.
  auto click = [this](const platform::Handle<platform::Button>& b, void (ClanMemberInfoPanel::*handler)()) {
    if (platform::Button* button = b.Get()) {
      connections_.push_back(button->onClick.Connect([this, handler] { (this->*handler)(); }));
    }
  };
  click(clanInfoButton, &ClanMemberInfoPanel::ClanButtonHandler);
  if (platform::Button* info = avatarInfoButton.Get()) {
    connections_.push_back(info->onClick.Connect([this] {
      PlayTap();
      if (GameObject* bubble = avatarInfoBubble.Get()) bubble->SetActive(!bubble->activeSelf());
    }));
  }
  click(kickButton, &ClanMemberInfoPanel::KickButtonHandler);
  if (platform::Button* details = badgeDetailButton.Get()) {
    connections_.push_back(details->onClick.Connect([this] {
      PlayTap();
      // The record is read at the click, so the details follow a playerData that was replaced
      // after Awake.
      ProfileSeasonHooks::Get().openBadgeDetails(playerData.seasonRankPosInfo, playerData.badges);
    }));
  }
  click(promoteButton, &ClanMemberInfoPanel::PromoteButtonHandler);
  click(demoteButton, &ClanMemberInfoPanel::DemoteButtonHandler);
  if (PageSwitcher* pages = pageSwitcher.Get()) {
    // Two things depend on the active tab: the progress block, which counts raid experience on one
    // tab and player levels on the other, and the pet. Both are worked out again on each switch.
    connections_.push_back(pages->OnPageSwitched.Connect([this] {
      if (viewingOwnProfile) InitOwnProfileDependentFields();
      LoadProfileCustomizations();
    }));
  }
  if (RaidTraitModel* raid = RaidTraitModel::instance()) {
    connections_.push_back(raid->PlayerRaidExperienceChangedDelegate.Connect([this] {
      PageSwitcher* pages = pageSwitcher.Get();
      // On the player tab the bar shows player levels, so raid experience changes nothing there.
      // Switching to the raid tab recomputes the bar anyway.
      if (viewingOwnProfile && pages && pages->ActiveIndex() == RAID_TAB) {
        InitOwnProfileDependentFields();
      }
    }));
  }
  for (int i = 0; i < static_cast<int>(tabButtons.size()); ++i) {
    if (platform::Button* tab = tabButtons[static_cast<size_t>(i)].Get()) {
      // The index i is captured by value and becomes the page index, so tabButtons must keep the
      // same order as the switcher's pages.
      connections_.push_back(tab->onClick.Connect([this, i] {
        PlayTap();
        if (PageSwitcher* pages = pageSwitcher.Get()) pages->ActiveIndex(i);
      }));
    }
  }
  // The own record changes under an open own profile: by an edit, and when the server's values
  // arrive; either is shown at once.
  auto ownRecord = [this](const ClanMember& record) {
    // The signal carries the user's own record. Without this test it would overwrite the other
    // player shown in an open member profile.
    if (!viewingOwnProfile) return;
    playerData = record;
    Refresh();
  };
  connections_.push_back(ProfileAccountHooks::Get().connectOwnProfileEdited(ownRecord));
  connections_.push_back(ProfileAccountHooks::Get().connectOwnProfileServerValuesChanged(ownRecord));
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(localization->LanguageChangedDelegate.Connect([this](Language) { Refresh(); }));
  }
  // UpdateNewIcon counts afresh, so the ids and numbers these signals carry are not needed and are
  // dropped.
  auto newMarker = [this] { UpdateNewIcon(); };
  if (AvatarModel* avatars = AvatarModel::instance()) {
    connections_.push_back(avatars->AvatarUnlockedDelegate.Connect([newMarker](AvatarID) { newMarker(); }));
    connections_.push_back(avatars->AvatarsSeenDelegate.Connect([newMarker](int) { newMarker(); }));
  }
  if (AvatarFrameModel* frames = AvatarFrameModel::instance()) {
    connections_.push_back(frames->AvatarFrameUnlockedDelegate.Connect([newMarker](AvatarFrameId) { newMarker(); }));
    connections_.push_back(frames->AvatarFramesSeenDelegate.Connect([newMarker](int) { newMarker(); }));
  }
  if (PlayerTitleModel* titles = PlayerTitleModel::instance()) {
    connections_.push_back(titles->UnlockedTitleDelegate.Connect([newMarker](int) { newMarker(); }));
    connections_.push_back(titles->TitleSeenDelegate.Connect([newMarker](int) { newMarker(); }));
  }
  if (ProfileBackgroundModel* backgrounds = ProfileBackgroundModel::instance()) {
    connections_.push_back(backgrounds->ProfileBackgroundEquippedDelegate.Connect(
        [this](BackgroundKind type) {
          if (!viewingOwnProfile) return;
          ProfileBackgroundModel* model = ProfileBackgroundModel::instance();
          if (!model) return;
          // The texture comes through a callback that may run once the panel is gone, so the
          // callback gets a handle instead of this.
          platform::Handle<ClanMemberInfoPanel> self(this);
          model->GetCurrentProfileBackgroundTexture(type, gameObject(), [self, type](TexturePtr t) {
            if (ClanMemberInfoPanel* panel = self.Get()) {
              panel->InitProfileBackground(static_cast<int>(type), t);
            }
          });
        }));
  }
}

// One stack for all open profiles, with the newest at the back. It holds handles, so a panel whose
// object has gone reads as null instead of leaving a dangling pointer.
std::vector<platform::Handle<ClanMemberInfoPanel>>& ClanMemberInfoPanel::clanMemberInfoPanelStack() {
  static std::vector<platform::Handle<ClanMemberInfoPanel>> stack;
  return stack;
}

void ClanMemberInfoPanel::DestroyPanel(bool forceDestroy) {
  // Member profiles show other players' pets: the player's own battle pet is dressed again.
  if (PetController* pets = PetController::instance()) {
    // This is not tied to viewingOwnProfile: closing the user's own profile loads the active pet's
    // looks as well.
    if (const PetModel* model = PetModel::instance())
      pets->LoadPetCustomization(model->ActiveVisiblePet);
  }
  PanelScript::DestroyPanel(forceDestroy);
}

// Handles both the signals and the stack. With profiles A then B open, B's end leaves A on top,
// and A dresses its figure and pet again. If A goes first, B is still on top and nothing is
// reloaded.
void ClanMemberInfoPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
  auto& stack = clanMemberInfoPanelStack();
  // Has to be read before the erase below, since afterwards this panel is no longer on the stack
  // and back() would be another one.
  const bool wasTop = !stack.empty() && stack.back().Get() == this;
  // This panel, and any whose object went without a word, leave the stack.
  std::erase_if(stack, [this](const platform::Handle<ClanMemberInfoPanel>& h) {
    return h.Get() == nullptr || h.Get() == this;
  });
  // Only the loss of the top profile reloads looks. The one beneath needs it because DestroyPanel
  // has loaded the user's own active pet in the meantime.
  if (wasTop && !stack.empty()) {
    if (ClanMemberInfoPanel* beneath = stack.back().Get()) beneath->LoadProfileCustomizations();
  }
}

// Fills a freshly built panel. The order matters: ownership is settled before the record is
// chosen, reported_ before Refresh writes the button's caption, and the bottom bar's visibility
// before ResizePanel looks at it.
void ClanMemberInfoPanel::Init(const ClanMember& clanMember, TexturePtr playerBackgroundTexture,
                               TexturePtr raidBackgroundTexture, bool showKickPromoteDemoteButtons,
                               bool disableProfileClanButton) {
  disableProfileClanButton_ = disableProfileClanButton;
  clanMemberInfoPanelStack().emplace_back(this);
  const std::string own = ProfileAccountHooks::Get().supportCode();
  // An empty own code never matches. Otherwise a record with an empty id would count as the user's
  // own while no code is known.
  viewingOwnProfile = !own.empty() && clanMember.playerID == own;
  playerData = clanMember;
  if (viewingOwnProfile) {
    // For the own profile the account's record replaces the one the caller passed. If the account
    // has none, the passed record stays.
    if (std::optional<ClanMember> record = ProfileAccountHooks::Get().ownProfileRecord()) {
      playerData = *record;
    }
  }
  InitProfileBackground(static_cast<int>(BackgroundKind::Player), playerBackgroundTexture);
  InitProfileBackground(static_cast<int>(BackgroundKind::Raid), raidBackgroundTexture);
  // Read once here and kept; later only a report made from this panel sets it. The own profile
  // never counts as reported.
  reported_ = !viewingOwnProfile && ProfileAccountHooks::Get().isReportedPlayer(playerData.playerID);
  Refresh();
  LoadProfileCustomizations();
  // The caller's wish is not enough: the roles are checked inside, and the result says whether the
  // buttons really stand.
  const bool officers = InitKickDemotePromoteButtons(showKickPromoteDemoteButtons && !viewingOwnProfile);
  // The bar holds either the officer buttons or the own profile's damage progress. With neither it
  // is hidden, and ResizePanel then takes its room away.
  if (GameObject* bar = bottomBar.Get()) bar->SetActive(officers || viewingOwnProfile);
  ResizePanel();
  // Comes last because the values arrive through the signal connected in Awake, which replaces
  // playerData and calls Refresh. Until then the panel shows the record it already has.
  if (viewingOwnProfile) ProfileAccountHooks::Get().pullOwnProfileServerValues();
}

// ---- looks, pet and layout ----

bool ClanMemberInfoPanel::ShouldHidePet() const {
  return ClanMemberInfoPetLWF::ShouldHidePet(playerData.highestPetID, viewingOwnProfile);
}

// Dresses the figure and places the pet from the current record. It runs at Init, at each page
// switch and when a profile above this one closes, so it must stand being repeated.
void ClanMemberInfoPanel::LoadProfileCustomizations() {
  if (ClanMemberFigure* figure = clanPlayer.Get()) figure->Dress(playerData.equipment);
  ClanMemberInfoPetLWF* pet = petLwf.Get();
  if (!pet) return;
  // Without a page switcher the panel counts as being on the player tab, so the pet may show.
  PageSwitcher* pages = pageSwitcher.Get();
  // The pet stands on the player tab only.
  pet->ShowOrHide(playerData.highestPetID, viewingOwnProfile, !pages || pages->ActiveIndex() == PLAYER_TAB);
}

// Closes the gap a hidden bottom bar leaves. With a height of 1.2 the header and the tabs move
// down 0.6 and the background loses 1.2 in height. The centred box's top edge also drops 0.6, so
// the header keeps its distance from it.
void ClanMemberInfoPanel::ResizePanel() {
  GameObject* bar = bottomBar.Get();
  // The change is relative to the present positions, so a second run would shrink the panel again;
  // resized_ allows it once. A bar that is shown keeps the full size.
  if (resized_ || !bar || bar->activeSelf()) return;
  resized_ = true;
  const float h = bottomBarHeight;
  for (const auto* part : {&header, &tabbedSection}) {
    if (GameObject* go = part->Get()) {
      platform::Vector3 at = go->transform()->localPosition();
      at.y -= h / 2;
      go->transform()->SetLocalPosition(at);
    }
  }
  if (platform::Sprite* box = background.Get()) box->size = {box->size.x, box->size.y - h};
}

// ---- last season and badges ----

void ClanMemberInfoPanel::InitCurrentRanking() {
  // The rank is looked up from the record's season data. A positionIndex above zero means a ranked
  // season; otherwise the badge and all the frames are hidden while the texts are still set.
  const ProfileSeasonHooks::Rank rank =
      ProfileSeasonHooks::Get().lastSeasonRank(playerData.seasonRankPosInfo);
  SetText(currentSeasonRankText, L("LAST_SEASON_RANK"));
  SetText(currentRankText, L("SEASON_RANK_NAME_" + rank.rankLocName));
  SetText(detailsButtonText, L("BADGE_DETAILS"));
  const bool ranked = rank.positionIndex > 0;
  if (GameObject* holder = currentRankBadgeDisplayHolder.Get()) {
    holder->SetActive(ranked);
    if (ranked) ProfileSeasonHooks::Get().showBadge(holder, rank.positionIndex);
  }
  if (GameObject* frames = currentRankProfileFrameHolder.Get()) frames->SetActive(ranked);
  for (size_t k = 0; k < currentRankProfileFrames.size(); ++k) {
    if (GameObject* frame = currentRankProfileFrames[k].Get()) {
      // Ranks count from 1 and the frames from 0: position 3 lights currentRankProfileFrames[2],
      // which the template names Frame3. The frames lie on one spot, so at most one may be active.
      frame->SetActive(ranked && static_cast<int>(k) == rank.positionIndex - 1);
    }
  }
}

int ClanMemberInfoPanel::GetBadgeCount(int rank) const {
  return ProfileSeasonHooks::Get().badgeCount(playerData.badges, rank);
}

void ClanMemberInfoPanel::InitBadges() {
  SetText(badgeListTitle, L("BADGE_LIST_TITLE"));
  for (const auto& handle : badgeListItemCounters) {
    BadgeCounterListItemScript* counter = handle.Get();
    if (!counter) continue;
    const int count = GetBadgeCount(counter->GetAssociatedRank());
    // A badge never won stays in the row with the count 0, only faded.
    counter->SetFade(count == 0);
    counter->UpdateCountText(count);
  }
}

// ---- officer actions ----

bool ClanMemberInfoPanel::InitKickDemotePromoteButtons(bool show) {
  // All three start hidden, so each early return below leaves no button standing from the template
  // or an earlier call.
  for (const auto* b : {&kickButton, &promoteButton, &demoteButton}) {
    if (platform::Button* button = b->Get()) button->gameObject()->SetActive(false);
  }
  ClanModel* clans = ClanModel::instance();
  const ClanMember* me = clans && clans->myClan ? clans->player() : nullptr;
  // Officer buttons need a viewer who is in a clan and a target who is someone else.
  if (!show || !me || me->playerID == playerData.playerID) return false;
  const ClanRole theirs = ParseClanRole(playerData.clanRole);
  // Compares the roles by their enum values, so ClanRole must run from the lowest role to the
  // highest. An equal role is refused too: a Member sees no buttons on another Member, and one
  // CoLeader none on another.
  if (static_cast<int>(theirs) >= static_cast<int>(ParseClanRole(me->clanRole))) return false;
  for (const auto* b : {&kickButton, &promoteButton, &demoteButton}) {
    if (platform::Button* button = b->Get()) button->gameObject()->SetActive(true);
  }
  if (theirs == ClanRole::Member) {
    // A member cannot go lower: kick and promote take the row's ends.
    if (platform::Button* demote = demoteButton.Get()) demote->gameObject()->SetActive(false);
    // The template puts kick at -1.8, demote at 0 and promote at 1.8, so with demote hidden the
    // two that remain stand symmetrically around an empty middle.
    for (const auto& [b, x] : {std::pair{&kickButton, -1.8f}, std::pair{&promoteButton, 1.8f}}) {
      if (platform::Button* button = b->Get()) {
        platform::Vector3 at = button->transform()->localPosition();
        at.x = x;
        button->transform()->SetLocalPosition(at);
      }
    }
  }
  return true;
}

// Shared end of kick, promote and demote while the panel still exists. It lifts the blocker,
// raises an alert on failure, and closes the profile either way. When the panel is already gone,
// the callers remove the blocker themselves.
void ClanMemberInfoPanel::FinishOfficerAction(int blocker, bool success, const char* errorId) {
  ScreenBlocker::Remove(blocker);
  if (!success) {
    if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR_HEADER", errorId);
  }
  // The panel may already be closing when the answer arrives, and DestroyPanel is not to run a
  // second time.
  if (!gameObject()->IsDestroyPending()) DestroyPanel();
}

// Kicks in three steps: a confirmation, the server request behind a screen blocker, and the
// answer. Each path through the answer removes the blocker exactly once, because input would
// otherwise stay blocked.
void ClanMemberInfoPanel::KickButtonHandler() {
  PlayTap();
  PanelModel* panels = PanelModel::instance();
  if (!panels) return;
  platform::Handle<ClanMemberInfoPanel> self(this);
  // A copy taken at the press, so the confirmation and the request concern the same member,
  // whatever happens to playerData or the panel.
  const std::string code = playerData.playerID;
  panels->CreateConfirmationPanel("CLAN_KICK", L("CLAN_KICK_CONFIRMATION"), [self, code](PanelScript*) {
    ClanController* clans = ClanController::instance();
    // If the profile has gone before the user confirms, no kick is sent.
    if (!clans || !self.Get()) return;
    const int blocker = ScreenBlocker::Add(true, 0.5f);
    clans->ClanKickMember(code, [self, blocker](const ServerResponse& r) {
      ClanMemberInfoPanel* panel = self.Get();
      if (!r.IsSuccess && r.ErrorCode == "403") {
        // The value -1 stands for no waiting time. If the field is missing, is not a number or is
        // zero or less, this falls through to the general kick error below.
        double seconds = -1;
        auto it = r.ErrorExtra.find("seconds_remaining_before_kick");
        if (it != r.ErrorExtra.end() && it->is_number()) seconds = it->get<double>();
        // For example, 403 with 3600 seconds left shows the cooldown alert with one hour filled in
        // and leaves the profile open, whereas any other failure closes it.
        if (seconds > 0) {
          // Still cooling down: the profile stays open.
          ScreenBlocker::Remove(blocker);
          if (PanelModel* alerts = PanelModel::instance()) {
            alerts->CreateAlertPanel(
                "CLAN_KICK_COOLDOWN_TITLE",
                ZVTool::Format(L("CLAN_KICK_COOLDOWN_DESCRIPTION"),
                               ZVTool::ShowTimeSpanFullNotation(TimeSpan::FromSeconds(seconds))));
          }
          return;
        }
      }
      if (panel) {
        panel->FinishOfficerAction(blocker, r.IsSuccess, "CLAN_KICK_ERROR");
      } else {
        ScreenBlocker::Remove(blocker);
      }
    });
  });
}

// Asks first only for the two promotions that reach the top roles, and otherwise promotes straight
// away.
void ClanMemberInfoPanel::PromoteButtonHandler() {
  PlayTap();
  ClanModel* clans = ClanModel::instance();
  const ClanMember* me = clans && clans->myClan ? clans->player() : nullptr;
  const ClanRole mine = me ? ParseClanRole(me->clanRole) : ClanRole::Member;
  const ClanRole theirs = ParseClanRole(playerData.clanRole);
  // Stays empty when no question is needed, for example when a Member is promoted. A Leader
  // raising a CoLeaderAdmin gets the leadership question, and anyone raising a CoLeader gets the
  // one that names the CoLeaderAdmin and Leader roles.
  std::string question;
  if (mine == ClanRole::Leader && theirs == ClanRole::CoLeaderAdmin) {
    question = "CLAN_LEADER_PROMOTE_CONFRIM";
  } else if (theirs == ClanRole::CoLeader) {
    question = ZVTool::Format(L("CLAN_CO_LEADER_ADMIN_PROMOTE_CONFRIM"),
                              L("CLAN_ROLE_" + std::string(EnumName(ClanRole::CoLeaderAdmin))),
                              L("CLAN_ROLE_" + std::string(EnumName(ClanRole::Leader))));
  }
  PanelModel* panels = PanelModel::instance();
  if (question.empty() || !panels) {
    Promote();
    return;
  }
  platform::Handle<ClanMemberInfoPanel> self(this);
  panels->CreateConfirmationPanel(
      "CLAN_PROMOTE", question,
      [self](PanelScript*) {
        if (ClanMemberInfoPanel* panel = self.Get()) panel->Promote();
      },
      [self](PanelScript*) {
        // No closes the profile as well.
        ClanMemberInfoPanel* panel = self.Get();
        if (panel && !panel->gameObject()->IsDestroyPending()) panel->DestroyPanel();
      });
}

// Sends the request without further asking, so PromoteButtonHandler must have settled the question
// before.
void ClanMemberInfoPanel::Promote() {
  ClanController* clans = ClanController::instance();
  if (!clans) return;
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ClanMemberInfoPanel> self(this);
  clans->ClanPromoteMember(playerData.playerID, [self, blocker](bool success) {
    if (ClanMemberInfoPanel* panel = self.Get()) {
      panel->FinishOfficerAction(blocker, success, "CLAN_PROMOTE_ERROR");
    } else {
      // With the panel gone nobody else would lift the blocker, so the callback does it. No alert
      // is shown in that case.
      ScreenBlocker::Remove(blocker);
    }
  });
}

// Unlike a kick, a demotion is sent at once without a confirmation. Success and failure both end
// in FinishOfficerAction, which closes the profile.
void ClanMemberInfoPanel::DemoteButtonHandler() {
  PlayTap();
  ClanController* clans = ClanController::instance();
  if (!clans) return;
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ClanMemberInfoPanel> self(this);
  clans->ClanDemoteMember(playerData.playerID, [self, blocker](bool success) {
    if (ClanMemberInfoPanel* panel = self.Get()) {
      panel->FinishOfficerAction(blocker, success, "CLAN_DEMOTE_ERROR");
    } else {
      ScreenBlocker::Remove(blocker);
    }
  });
}

// Refresh calls this before it sets any text, and the language signal calls Refresh, so the labels
// listed here get the new language's font together with their new words.
void ClanMemberInfoPanel::SetFonts() {
  LocalizationModel* localization = LocalizationModel::instance;
  if (!localization) return;
  for (const platform::Handle<RichTextLabel>* label :
       {&reportText, &clanInfoText, &clanRoleText, &clanJoinText, &progressTitleText, &progressBarText,
        &currentSeasonRankText, &currentRankText, &detailsButtonText}) {
    localization->SetFont(label->Get(), false, true);
  }
}

// Repaints everything that follows from playerData and can be called at any time after Init. It
// leaves the figure, the pet, the backgrounds and the officer buttons alone; those are set up in
// Init and by their own handlers.
void ClanMemberInfoPanel::Refresh() {
  SetFonts();
  // The label reads markup, so the id is escaped to show its characters as they are.
  SetText(supportCode, "ID: " + platform::RichText::Escape(playerData.playerID));
  // A player without a country shows no flag: the sprite would stand as an empty box.
  if (platform::Sprite* flag = flagSprite.Get()) {
    flag->gameObject()->SetActive(!playerData.countryCode.empty());
  }
  CountryFlag::Show(flagSprite.Get(), playerData.countryCode);
  if (AvatarDisplay* display = avatarDisplay.Get()) display->Init(playerData);
  if (AvatarModel* avatars = AvatarModel::instance()) {
    const AvatarID shown = ParseEnum<AvatarID>(playerData.avatarID, false, false, AvatarID::None);
    SetText(avatarInfoText, L(avatars->GetUnlockedByString(shown)));
  }
  if (PlayerNameDisplay* name = playerName.Get()) name->Init(playerData.playerName, playerData.playerTitle);
  if (platform::Button* button = reportPlayerButton.Get()) {
    // On another player's profile the button always shows. On the own profile it is the edit
    // button, and it is hidden while challenge mode is on.
    button->gameObject()->SetActive(!viewingOwnProfile || !ChallengeTournamentModel::IsInChallengeMode);
  }
  // One button serves three cases: edit on the own profile, a spent report once reported_ is set,
  // and a report otherwise. ReportButtonHandler makes the same choice when it is pressed.
  SetText(reportText, L(viewingOwnProfile ? "EDIT" : reported_ ? "REPORTED" : "REPORT_PLAYER"));
  if (GameObject* boost = damageBoost.Get()) boost->SetActive(viewingOwnProfile);
  // The progress block reads the user's live models rather than the record, so it would be wrong
  // on another player's profile.
  if (viewingOwnProfile) InitOwnProfileDependentFields();
  InitClanProfileInfo();
  InitTextFields();
  InitCurrentRanking();
  InitBadges();
  UpdateNewIcon();
}

// Builds the player tab's rows from the record passed in, as pairs of a name key and a finished
// text. Twelve rows are always there, up to three seasonal ones follow, and the last-played time
// closes the list, which makes 13 to 16 rows.
std::vector<ClanMemberInfoPanel::Stat> ClanMemberInfoPanel::PlayerStats(const ClanMember& m,
                                                                        bool own) {
  ProfileAccountHooks& account = ProfileAccountHooks::Get();
  PlayerModel* player = PlayerModel::instance();
  // The record holds only the shards spent; the power is worked out from them by the user's
  // currencies object. Without a player model the row shows 0.
  const int craftingPower =
      player ? player->currencies().GetCraftingPower(m.craftingShardsSpent) : 0;
  std::vector<Stat> stats = {
      {"MAX_PRESTIGE_STAGE", Number(m.stageCount)},
      {"ARTIFACTS_COLLECTED", std::to_string(m.artifactCount)},
      {"CRAFTING_POWER", std::to_string(craftingPower)},
      {"PASSIVE_SKILLS_CURRENCY_PetSplashSkip", std::to_string(m.totalPetLevels)},
      {"PASSIVE_SKILLS_CURRENCY_LessMonsters", std::to_string(m.totalSkillPoints)},
      {"HELPER_MASTERIES", std::to_string(m.totalHelperWeapons)},
      {"SCROLL_MASTERIES", std::to_string(m.totalScrolls)},
      {"TOURNAMENTS_JOINED", std::to_string(m.totalTournamentsCount)},
      {account.tournamentRankKey(m), account.tournamentRankString(m)},
      {"CHALLENGE_TOURNAMENT_PARTICIPATION", std::to_string(m.challengeTournamentParticipation)},
      {"CHALLENGE_TOURNAMENT_" + account.challengeTournamentRankKey(m),
       account.challengeTournamentRankString(m)},
      {"NECROBEAR_RESEARCH_LEVEL", std::to_string(m.summonLevel)},
  };
  // The seasonal rows appear only above zero, so a player who never took part sees no row instead
  // of a 0.
  if (m.highestSeasonalStage > 0) {
    stats.push_back({"MAX_TRANSCENDENCE_STAGE", std::to_string(m.highestSeasonalStage)});
  }
  if (m.numOfSeasonalArtifacts > 0) {
    stats.push_back({"MONUMENTS", std::to_string(m.numOfSeasonalArtifacts)});
  }
  if (m.totalSeasonalPetlevels > 0) {
    stats.push_back({"TOTAL_TRANSCENDENT_PET_LEVELS", std::to_string(m.totalSeasonalPetlevels)});
  }
  std::string lastPlayed;
  // The user is looking at the profile right now, so the stored time is not consulted.
  if (own) {
    lastPlayed = L("JUST_NOW");
  } else {
    lastPlayed = ZVTool::GetTimePassedString(m.lastUsed, true);
    // An empty or unreadable time reads as the longest time ago.
    if (NetFormat::TrimWhiteSpace(lastPlayed).empty()) lastPlayed = "99+ " + L("DAYS_AGO");
  }
  stats.push_back({"LAST_PLAYED", lastPlayed});
  return stats;
}

// Always eight rows, with zeros shown. Damage and experience go through Number because
// std::to_string on a double would write 1500 as 1500.000000.
std::vector<ClanMemberInfoPanel::Stat> ClanMemberInfoPanel::RaidStats(const ClanMember& m) {
  return {
      {"RAID_PLAYER_LEVEL", std::to_string(m.raidPlayerLevel)},
      {"RAID_LEVEL_BASE_DAMAGE", Number(m.raidBaseDamage)},
      {"RAID_XP", Number(m.raidTotalXP)},
      {"RAID_ATTACK_COUNT", std::to_string(m.raidAttackCount)},
      {"RAID_TOTAL_CARD_LEVEL", std::to_string(m.raidTotalCardLevel)},
      {"RAID_UNIQUE_CARD_COUNT", std::to_string(m.raidUniqueSkillCount)},
      {"RAID_TOTAL_TICKETS_COLLECTED", std::to_string(m.raidTicketsCollected)},
      {"RAID_HIGHEST_SOLO_RAID", std::to_string(m.soloRaidHighestCompletedWorldId)},
  };
}

// Fills both tabs whichever one is open, so a page switch needs no new rows.
void ClanMemberInfoPanel::InitTextFields() {
  ProfileStatRows::Fill(playerStatHolder.Get(), playerStatsList, PlayerStats(playerData, viewingOwnProfile));
  ProfileStatRows::Fill(raidStatHolder.Get(), raidStatsList, RaidStats(playerData));
}

// ---- the way to the next damage boost ----

void ClanMemberInfoPanel::InitOwnProfileDependentFields() {
  PageSwitcher* pages = pageSwitcher.Get();
  // Without a page switcher the player tab is assumed, as in LoadProfileCustomizations.
  const int tab = pages ? pages->ActiveIndex() : PLAYER_TAB;
  // Opens the colour around the level number; each use below has to close it with the color end
  // tag.
  const std::string level = ZVConst::COLORHEX_LEVEL;
  // Stays 0 when the tab's model is missing, and the bar is then drawn empty.
  float fraction = 0;
  if (tab == RAID_TAB) {
    if (RaidTraitModel* raid = RaidTraitModel::instance()) {
      fraction = raid->GetPercentToNextPlayerLevel();
      const int raidLevel = static_cast<int>(raid->GetPlayerTraitValue(RaidPlayerTraitID::PlayerLevel));
      // Below the top level the title names the next one, so at raid level 7 it promises the boost
      // for level 8, and the bar's text counts experience towards it. At the top level it shows
      // the whole base damage and MAX instead.
      if (raidLevel < raid->MaxPlayerRaidLevel()) {
        SetText(progressTitleText,
                ZVTool::Format(L("RAID_DAMAGE_BOOST_AT_LEVEL"),
                               ZVTool::ShowDoubleInShortString(raid->GetBaseDamageAmountIncrease()),
                               level + std::to_string(raidLevel + 1) + "</color>"));
        SetText(progressBarText, ZVTool::Format("{0} / {1} {2}", Number(raid->PlayerExp()),
                                                Number(raid->GetNextExpCost()), L("RAID_XP")));
      } else {
        SetText(progressTitleText,
                ZVTool::Format(L("RAID_DAMAGE_MAX_LEVEL"),
                               ZVTool::ShowDoubleInShortString(
                                   raid->GetPlayerTraitValue(RaidPlayerTraitID::BaseDamage))));
        SetText(progressBarText, L("MAX"));
      }
    }
  } else if (tab == PLAYER_TAB) {
    if (PlayerModel* player = PlayerModel::instance()) {
      const PlayerLevels& levels = player->levels();
      fraction = levels.GetPercentageTilNextImprovement();
      // An improvement need not come with each level. At level 130 with the next one at 150 the
      // text reads 130 / 150, while the fill uses the fraction from
      // GetPercentageTilNextImprovement and not that quotient.
      if (levels.level < levels.GetMaxImprovementLevel()) {
        SetText(progressTitleText,
                ZVTool::Format(L("DAMAGE_BOOST_AT_LEVEL"), levels.NextImprovementAmount(),
                               level + std::to_string(levels.NextLevelImprovement()) + "</color>"));
        SetText(progressBarText, ZVTool::Format("{0} / {1} {2}", levels.level,
                                                levels.NextLevelImprovement(),
                                                L("SWORD_MASTER_LEVELS")));
      } else {
        SetText(progressTitleText, L("SWORD_MASTER_DAMAGE_BONUS"));
        SetText(progressBarText, L("MAX"));
      }
    }
  }
  platform::Sprite* full = baseBar.Get();
  platform::Sprite* fill = progressBar.Get();
  if (full && fill) {
    // The clamp keeps the fill inside its track whatever fraction the model returns.
    const float width = std::clamp(fraction, 0.0f, 1.0f) * full->size.x;
    fill->size = {width, fill->size.y};
    platform::Vector3 at = fill->transform()->localPosition();
    // Sprites are placed by their centre, so a narrower fill must shift left to keep its left
    // edge. With the template's track, 4 wide at x -0.6, a fraction of 0.25 gives width 1 and x =
    // -0.6 + (1 - 4) / 2 = -2.1. Both left edges then lie at -2.6.
    at.x = full->transform()->localPosition().x + (width - full->size.x) / 2;
    fill->transform()->SetLocalPosition(at);
  }
}

// ---- the clan block ----

void ClanMemberInfoPanel::InitClanProfileInfo() {
  ClanModel* clans = ClanModel::instance();
  // For the own profile the live clan model decides, since the record may lag behind a join or a
  // leave. For others an empty clan name in the record means no clan.
  const bool inClan = viewingOwnProfile ? clans && clans->myClan.has_value()
                                        : !playerData.clanName.empty();
  PlayerModel* player = PlayerModel::instance();
  const int reached = player ? player->GetMaxStageReached() : 0;
  const int unlock = ServerVarsModel::unlockStageClan;
  auto show = [](const platform::Handle<RichTextLabel>& label, bool shown) {
    if (RichTextLabel* l = label.Get()) l->gameObject()->SetActive(shown);
  };
  // The name and role share their place in the header with the join text, so one side must be
  // hidden whenever the other shows.
  show(clanNameText, inClan);
  show(clanRoleText, inClan);
  show(clanJoinText, !inClan);
  if (platform::Button* button = clanInfoButton.Get()) {
    // On the own profile the button depends on the stage and not on a clan, because without a clan
    // it leads to the clan main panel. On another profile there must be a clan to view. Challenge
    // mode and the caller's flag hide it in both cases.
    button->gameObject()->SetActive(!disableProfileClanButton_ &&
                                    !ChallengeTournamentModel::IsInChallengeMode &&
                                    (viewingOwnProfile ? reached >= unlock : inClan));
  }
  SetText(clanInfoText, L("VIEW"));
  if (inClan) {
    std::string name = playerData.clanName;
    std::string role = playerData.clanRole;
    // The own name and role come from the live clan. If the clan model has no entry for the
    // player, the role from the record stays.
    if (viewingOwnProfile && clans && clans->myClan) {
      name = clans->myClan->name;
      if (const ClanMember* me = clans->player()) role = me->clanRole;
    }
    // The clan's name is another player's typing.
    SetText(clanNameText, platform::RichText::Escape(name));
    // The role text is parsed and written back through EnumName, so the localization key uses the
    // enum's spelling and not the record's.
    const ClanRole parsed = ParseClanRole(role);
    SetText(clanRoleText, L("CLAN_ROLE_" + std::string(EnumName(parsed))) + GetClanRoleSprite(parsed));
    return;
  }
  // Reached only without a clan. Another player gets a plain notice; the user gets a reminder to
  // join once the clan stage is reached. Before that the text names the stage: with unlock at 50
  // and stage 49 reached it asks for stage 50.
  if (!viewingOwnProfile) {
    SetText(clanJoinText, ZVTool::Format(L("NOT_IN_A_CLAN")));
  } else if (reached >= unlock) {
    SetText(clanJoinText, L("CLAN_REMINDER_TITLE"));
  } else {
    SetText(clanJoinText, ZVTool::Format(L("REACH_STAGE_TO_JOIN_CLAN"), unlock));
  }
}

// A user without a clan is sent to the clan main panel, and this profile closes. Otherwise the
// clan of the shown record is looked up by its code and opened, and the profile stays.
void ClanMemberInfoPanel::ClanButtonHandler() {
  PlayTap();
  ClanModel* clans = ClanModel::instance();
  ClanController* controller = ClanController::instance();
  if (!clans || !clans->myClan || !controller) {
    DestroyPanel();
    PanelFactory::CreateClanMainPanel();
    return;
  }
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  // The callback captures only the blocker and never the panel, so it works even if the profile
  // closes during the search.
  controller->ClanFind(playerData.clanCode, [blocker](std::optional<Clan> clan) {
    ScreenBlocker::Remove(blocker);
    if (!clan) {
      if (PanelModel* panels = PanelModel::instance()) {
        panels->CreateAlertPanel("ERROR_HEADER", "ERROR_PROCESSING_REQUEST");
      }
      return;
    }
    PanelFactory::CreateClanInfoPanel(clan, true);
  });
}

// An empty texture, or a type that is neither Player nor Raid, leaves the present background as it
// is.
void ClanMemberInfoPanel::InitProfileBackground(int type, const TexturePtr& texture) {
  if (!texture) return;
  platform::Sprite* sprite = type == static_cast<int>(BackgroundKind::Raid) ? raidBackground.Get()
                             : type == static_cast<int>(BackgroundKind::Player)
                                 ? playerBackground.Get()
                                 : nullptr;
  if (!sprite) return;
  // The picture takes the plain frame's place.
  sprite->ClearSprite();
  sprite->texture = texture;
  // White drops the dark colour the template gave the plain box; kept, it would tint the picture.
  sprite->SetColor(platform::Color::White());
}

// The marker belongs to the edit button, so it never shows on another player's profile, however
// many new items the user has.
void ClanMemberInfoPanel::UpdateNewIcon() {
  GameObject* icon = newIcon.Get();
  if (!icon) return;
  icon->SetActive(viewingOwnProfile && ProfileBackgroundController::NewCosmeticsCount() > 0);
}

void ClanMemberInfoPanel::ReportButtonHandler() {
  PlayTap();
  if (viewingOwnProfile) {
    platform::Handle<ClanMemberInfoPanel> self(this);
    // When the edit panel calls back, the own record is read again and the texts are repainted.
    // The profile may have closed in between, hence the handle.
    ProfileBackgroundController::OpenEditPlayerPanel([self](PanelScript*) {
      ClanMemberInfoPanel* panel = self.Get();
      if (!panel) return;
      if (std::optional<ClanMember> record = ProfileAccountHooks::Get().ownProfileRecord()) {
        panel->playerData = *record;
      }
      panel->Refresh();
    });
    return;
  }
  // A player already reported cannot be reported a second time from here; the button stays visible
  // with its REPORTED caption.
  if (reported_) return;
  ReportPlayer(playerData.playerID);
}

void ClanMemberInfoPanel::ReportPlayer(const std::string& playerId) {
  platform::Handle<ClanMemberInfoPanel> self(this);
  ConfirmAndReportPlayer(playerId, [self] {
    if (ClanMemberInfoPanel* panel = self.Get()) {
      // Sets the flag as well as the caption. Without it the next Refresh would write the report
      // caption again and a further press would start another report.
      panel->reported_ = true;
      SetText(panel->reportText, L("REPORTED"));
    }
  });
}

// ---- template ----

namespace {

GameObject* Group(GameObject* parent, const char* name, platform::Vector3 at = {}) {
  GameObject* go = GameObject::Create(name, parent);
  // The new object takes its parent's layer, so it is treated like the rest of the panel.
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  return go;
}

platform::Sprite* Box(GameObject* parent, const char* name, platform::Vector3 at,
                      platform::Vector2 size, platform::Color colour, int order) {
  auto* sprite = Group(parent, name, at)->AddComponent<platform::Sprite>();
  // A plain white picture, so that the colour set below appears unchanged. Boxes that later carry
  // a real picture have this sprite cleared first.
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  sprite->size = size;
  sprite->showName = false;
  sprite->sortingOrder = order;
  sprite->SetColor(colour);
  return sprite;
}

RichTextLabel* Label(GameObject* parent, const char* name, platform::Vector3 at,
                     platform::Vector2 size, float fontSize) {
  return PanelTemplates::AddLabel(parent, name, at, size, fontSize)->GetComponent<RichTextLabel>();
}

// The header: portrait, name, id and flag, the figure and pet before the tab's background, the
// edit or report button, the clan block, the last season's rank and the badge counters.
void BuildHeader(ClanMemberInfoPanel* panel, GameObject* header) {
  // Every part on the panels' order, in front of the header by depth alone: a panel opened over
  // this one covers all of it.
  constexpr int order = PanelTemplates::kPanelSortingOrder;
  GameObject* avatarAt = Group(header, "AvatarHolder", {-1.9f, 3.45f, -0.05f});
  panel->avatarDisplay = AvatarDisplay::Build(avatarAt, 1.1f, order);
  auto* info = avatarAt->AddComponent<platform::Button>();
  info->hitSize = {1.1f, 1.1f};
  panel->avatarInfoButton = info;
  // An invisible square on the panels' order on the button's own object: a finger on the
  // portrait reaches its button, not the box behind it.
  auto* touch = avatarAt->AddComponent<platform::Sprite>();
  touch->size = {1.1f, 1.1f};
  touch->showName = false;
  touch->sortingOrder = order;
  touch->SetColor({0, 0, 0, 0});
  GameObject* bubble = PanelTemplates::AddButton(header, "AvatarInfoBubble", {-0.6f, 2.7f, -0.3f},
                                                 {3.4f, 0.5f}, {0.1f, 0.1f, 0.14f, 0.95f});
  // The bubble is a button only for the sake of its box and caption; it must not react to a press
  // itself.
  if (auto* b = bubble->GetComponent<platform::Button>()) b->interactable = false;
  panel->avatarInfoText = bubble->GetComponentInChildren<RichTextLabel>();
  if (RichTextLabel* text = panel->avatarInfoText.Get()) text->label()->fontSize = 0.15f;
  panel->avatarInfoBubble = bubble;
  // Starts closed. A press on the portrait opens it and the next one closes it, by the toggle
  // connected in Awake.
  bubble->SetActive(false);
  // The name, its title under it, then the id and the flag.
  GameObject* nameAt = Group(header, "NameHolder", {0.6f, 3.95f, -0.05f});
  panel->playerName = PlayerNameDisplay::Build(nameAt, 3.4f, 0.3f);
  panel->supportCode = Label(header, "SupportCode", {0.4f, 3.18f, -0.05f}, {2.8f, 0.3f}, 0.18f);
  // The flag is a picture of the flags' sheet, not a plain box.
  platform::Sprite* flag = Box(header, "Flag", {2.2f, 3.18f, -0.05f}, {0.42f, 0.28f}, platform::Color::White(), order);
  flag->ClearSprite();
  panel->flagSprite = flag;
  panel->clanPlayer = ClanMemberFigure::Build(header, {-0.5f, 2.45f, -0.06f}, 1.2f, order);
  // The figure's glow stands behind him and his looks before him by depth as well.
  if (ClanMemberFigure* figure = panel->clanPlayer.Get()) {
    PanelTemplates::DrawWithPanel(figure->gameObject());
  }
  panel->petLwf = ClanMemberInfoPetLWF::Build(header, {0.8f, 2.2f, -0.06f}, 0.7f, order);
  GameObject* button = PanelTemplates::AddButton(header, "ReportPlayerButton", {1.8f, 2.15f, -0.05f},
                                                 {1.5f, 0.45f}, {0.32f, 0.56f, 0.86f, 1});
  panel->reportPlayerButton = button->GetComponent<platform::Button>();
  panel->reportText = button->GetComponentInChildren<RichTextLabel>();
  // Its caption on one line: "Report player" and the like shrink to the button's face.
  PanelTemplates::FitCaption(button);
  if (RichTextLabel* caption = panel->reportText.Get()) caption->label()->wordWrap = false;
  // Over the edit button's right end, inside the header: the panel swells past its size as it
  // opens, and a marker at the header's edge would leave the screen.
  GameObject* marker = PanelTemplates::AddLabel(header, "NewIcon", {2.05f, 2.45f, -0.06f}, {0.6f, 0.3f}, 0.18f);
  if (RichTextLabel* text = marker->GetComponent<RichTextLabel>()) text->SetText("NEW");
  panel->newIcon = marker;
  panel->clanNameText = Label(header, "ClanName", {-1.0f, 1.57f, -0.05f}, {3.0f, 0.3f}, 0.18f);
  panel->clanRoleText = Label(header, "ClanRole", {-1.0f, 1.32f, -0.05f}, {3.0f, 0.25f}, 0.15f);
  panel->clanJoinText = Label(header, "ClanJoin", {-1.0f, 1.45f, -0.05f}, {3.0f, 0.4f}, 0.15f);
  GameObject* clanButton = PanelTemplates::AddButton(header, "ClanInfoButton", {1.7f, 1.45f, -0.05f},
                                                     {1.4f, 0.4f}, {0.32f, 0.56f, 0.86f, 1});
  panel->clanInfoButton = clanButton->GetComponent<platform::Button>();
  panel->clanInfoText = clanButton->GetComponentInChildren<RichTextLabel>();
  // The last season: a frame of the rank's colour around its badge.
  GameObject* frames = Group(header, "CurrentRankProfileFrames", {-2.2f, 0.85f, -0.04f});
  // One colour per rank, lowest rank first. The loop below indexes it up to kBadgeRanks, so a
  // further rank needs a further colour here.
  const platform::Color rankColours[] = {{0.72f, 0.45f, 0.25f, 1}, {0.75f, 0.78f, 0.82f, 1},
                                         {0.95f, 0.78f, 0.25f, 1}, {0.55f, 0.85f, 0.95f, 1}};
  for (int k = 0; k < ProfileSeasonHooks::kBadgeRanks; ++k) {
    const std::string name = "Frame" + std::to_string(k + 1);
    // All frames are built on the same spot in rank order, because InitCurrentRanking picks one by
    // its position in this list.
    panel->currentRankProfileFrames.emplace_back(
        Box(frames, name.c_str(), {0, 0, 0}, {0.62f, 0.62f}, rankColours[k], order)->gameObject());
  }
  panel->currentRankProfileFrameHolder = frames;
  GameObject* badge = Group(header, "CurrentRankBadge", {-2.2f, 0.85f, -0.06f});
  badge->transform()->SetLocalScale({0.65f, 0.65f, 1});
  panel->currentRankBadgeDisplayHolder = badge;
  panel->currentSeasonRankText = Label(header, "LastSeasonRank", {-0.5f, 0.97f, -0.05f}, {2.6f, 0.25f}, 0.14f);
  panel->currentRankText = Label(header, "RankName", {-0.5f, 0.72f, -0.05f}, {2.6f, 0.28f}, 0.17f);
  GameObject* details = PanelTemplates::AddButton(header, "BadgeDetailButton", {1.8f, 0.85f, -0.05f},
                                                  {1.4f, 0.38f}, {0.32f, 0.56f, 0.86f, 1});
  panel->badgeDetailButton = details->GetComponent<platform::Button>();
  panel->detailsButtonText = details->GetComponentInChildren<RichTextLabel>();
  panel->badgeListTitle = Label(header, "BadgeListTitle", {-1.95f, 0.3f, -0.05f}, {1.5f, 0.3f}, 0.14f);
  for (int rank = 1; rank <= ProfileSeasonHooks::kBadgeRanks; ++rank) {
    // The counters stand 0.95 apart starting from -0.7, so rank 3 lands at x = 1.2.
    panel->badgeListItemCounters.emplace_back(BadgeCounterListItemScript::Build(
        header, rank, {-0.7f + 0.95f * static_cast<float>(rank - 1), 0.3f, -0.05f}));
  }
}

// The tabs: one page per tab with its background (behind the header's figure) and statistics.
void BuildTabbedSection(ClanMemberInfoPanel* panel, GameObject* section, GameObject* root) {
  auto page = [&](const char* name) { return Group(section, name); };
  GameObject* playerPage = page("PlayerTab");
  GameObject* raidPage = page("RaidTab");
  auto background = [&](GameObject* holder, const char* name) {
    // At depth -0.02 the background lies behind the header's parts, which start at -0.04. It
    // belongs to the page and not to the header, so it changes with the tab.
    return Box(holder, name, {0, 2.55f, -0.02f}, {5.2f, 2.1f}, {0.2f, 0.24f, 0.32f, 1},
               PanelTemplates::kPanelSortingOrder);
  };
  panel->playerBackground = background(playerPage, "PlayerBackground");
  panel->raidBackground = background(raidPage, "RaidBackground");
  const char* tabs[] = {"PLAYER", "RAID"};
  for (int i = 0; i < 2; ++i) {
    GameObject* tab = PanelTemplates::AddButton(section, std::string("Tab") + tabs[i],
                                                {-1.3f + 2.6f * static_cast<float>(i), -0.2f, -0.05f},
                                                {2.4f, 0.45f}, {0.25f, 0.4f, 0.6f, 1});
    if (RichTextLabel* text = tab->GetComponentInChildren<RichTextLabel>()) text->SetText(L(tabs[i]));
    panel->tabButtons.emplace_back(tab->GetComponent<platform::Button>());
  }
  // Below the tab buttons, above the bottom bar.
  panel->playerStatHolder = ProfileStatRows::BuildHolder(playerPage, "Stats", {0, -1.72f, -0.05f}, {5.0f, 2.38f});
  panel->raidStatHolder = ProfileStatRows::BuildHolder(raidPage, "RaidStats", {0, -1.72f, -0.05f}, {5.0f, 2.38f});
  auto* pages = root->AddComponent<PageSwitcher>();
  // Must keep the order of the tabs array above, since a tab button's index is handed straight to
  // the switcher as the page to show.
  pages->pages = {playerPage, raidPage};
  panel->pageSwitcher = pages;
}

// The bottom bar: the own profile's way to the next damage boost, the officers' buttons.
void BuildBottomBar(ClanMemberInfoPanel* panel, GameObject* bar) {
  constexpr int order = PanelTemplates::kPanelSortingOrder;
  GameObject* boost = Group(bar, "DamageBoost");
  panel->damageBoost = boost;
  panel->progressTitleText = Label(boost, "Title", {-0.6f, 0.35f, -0.05f}, {4.0f, 0.3f}, 0.14f);
  panel->baseBar = Box(boost, "BaseBar", {-0.6f, 0.03f, -0.05f}, {4.0f, 0.26f}, {0.1f, 0.1f, 0.12f, 1}, order);
  // Same centre as the track and slightly nearer, with the text nearer still.
  // InitOwnProfileDependentFields later sets its width and x from the track.
  panel->progressBar = Box(boost, "ProgressBar", {-0.6f, 0.03f, -0.06f}, {4.0f, 0.22f}, {0.32f, 0.72f, 0.94f, 1}, order);
  panel->progressBarText = Label(boost, "BarText", {-0.6f, 0.03f, -0.07f}, {4.0f, 0.26f}, 0.13f);
  const char* officers[] = {"CLAN_KICK", "CLAN_DEMOTE", "CLAN_PROMOTE"};
  // Runs parallel to officers: entry i of one belongs to entry i of the other. Changing one order
  // alone would put a caption on the wrong action.
  platform::Handle<platform::Button>* slots[] = {&panel->kickButton, &panel->demoteButton,
                                                 &panel->promoteButton};
  for (int i = 0; i < 3; ++i) {
    GameObject* officer = PanelTemplates::AddButton(
        bar, std::string("Officer") + officers[i], {-1.8f + 1.8f * static_cast<float>(i), -0.35f, -0.05f},
        {1.6f, 0.4f}, {0.55f, 0.35f, 0.3f, 1});
    if (RichTextLabel* text = officer->GetComponentInChildren<RichTextLabel>()) text->SetText(L(officers[i]));
    *slots[i] = officer->GetComponent<platform::Button>();
    // Stays hidden until InitKickDemotePromoteButtons has compared the roles.
    officer->SetActive(false);
  }
}

// Builds the whole object tree and fills the panel's handles, but holds no player data; Init
// brings that in.
GameObject* BuildMemberInfoPanel(GameObject* parent) {
  // Awake connects only the handles it finds filled. The scope holds it back until the tree is
  // complete, because otherwise the buttons made below would stay without handlers.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanMemberInfoPanel", parent);
  auto* panel = root->AddComponent<ClanMemberInfoPanel>();
  PanelTemplates::Parts parts;
  // The frame's own yes and no buttons and description are left out, as the header, tabs and
  // bottom bar fill the panel.
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.6f, 8.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->background = box->GetComponent<platform::Sprite>();
  GameObject* header = Group(box, "Header");
  GameObject* section = Group(box, "TabbedSection");
  GameObject* bar = Group(box, "BottomBar", {0, -3.65f, 0});
  panel->header = header;
  panel->tabbedSection = section;
  panel->bottomBar = bar;
  // The room ResizePanel takes away when the bar is hidden. It has to cover the bar's contents,
  // which reach from -0.55 at the officer buttons' lower edge to 0.5 at the title's upper edge.
  panel->bottomBarHeight = 1.2f;
  BuildTabbedSection(panel, section, root);
  BuildHeader(panel, header);
  BuildBottomBar(panel, bar);
  // The close button stays in the header's corner when the panel closes up.
  if (platform::Button* close = panel->smallCloseButton.Get()) close->transform()->SetParent(header->transform());
  return root;
}

// A static object that registers the builder under the template's path at program start, so that
// the factory below can open the panel by that path.
const platform::TemplateRegistration kMemberInfoPanel(ClanMemberInfoPanel::kTemplatePath,
                                                      BuildMemberInfoPanel);

}  // namespace

ClanMemberInfoPanel* PanelFactory::CreateMemberInfoPanel(
    const ClanMember& member, std::shared_ptr<const platform::Texture> playerBackground,
    std::shared_ptr<const platform::Texture> raidBackground, bool showKickPromoteDemoteButtons,
    bool disableProfileClanButton) {
  // The lambda captures the arguments by reference, so Open has to run it before this function
  // returns. Init gets the panel from there, after the template has been built.
  return Open<ClanMemberInfoPanel>(
      {.path = ClanMemberInfoPanel::kTemplatePath}, [&](ClanMemberInfoPanel& panel) {
        panel.Init(member, playerBackground, raidBackground, showKickPromoteDemoteButtons,
                   disableProfileClanButton);
      });
}
