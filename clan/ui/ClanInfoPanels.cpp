/*
 * Shows a clan's details, takes the player through joining, leaving and editing a clan, and shows
 * the clan's loyalty level. The information dialog copies the clan in Init, and its join button
 * runs a chain: requirements, an offer to change the default name, the pass code for a private
 * clan, then the server call. The sub panel's functions supply the text lines and the actions for
 * the information tab. The loyalty dialog redraws its texts on the controller's events, while a
 * routine draws the bar during a level-up. Replies and later button presses reach panels through
 * handles, since a panel may be gone by then.
 */
#include "clan/ui/ClanInfoPanels.h"

#include <algorithm>

#include "clan/ui/ButtonCaption.h"
#include "clan/ui/InfoLinePlate.h"
#include "clan/ClanController.h"
#include "clan/ClanHooks.h"
#include "clan/ClanLoyaltyController.h"
#include "clan/ClanModel.h"
#include "clan/ui/ClanFindPanels.h"
#include "clan/ui/ClanMemberListPanel.h"
#include "clan/ui/ClanMessageText.h"
#include "clan/ui/ClanScreens.h"
#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/tween/TweenService.h"
#include "platform/io/Templates.h"
#include "platform/ui/InputField.h"
#include "server/ServerVarsModel.h"
#include "tutorials/TutorialConnections.h"
#include "tutorials/TutorialFingerScript.h"
#include "tutorials/TutorialModel.h"
#include "ui/InputPanelScript.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

using platform::GameObject;
using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
using PanelKit::Show;

namespace {

constexpr const char* kLog = "ClanInfoPanel";
constexpr platform::Color kBlue{0.32f, 0.56f, 0.86f, 1};
constexpr platform::Color kGray{0.42f, 0.42f, 0.46f, 1};

ClanModel* Model() {
  return ClanModel::instance();
}

// Does nothing when there is no PanelModel. Callers pass either localization keys or text that is
// already put together.
void Alert(const std::string& title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text);
}

GameObject* BuildInfoPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanInfoPanel", parent);
  auto* panel = root->AddComponent<ClanInfoPanel>();
  PanelTemplates::Parts parts;
  // The frame's own yes and no buttons are left out; the members and join buttons at the bottom
  // take their place, and Init connects them.
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.4f, 7.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // The clan's name under the title's band, its lines under the name.
  panel->clanNameText = AddText(box, "Name", {0, 2.4f, -0.1f}, {4.8f, 0.45f}, 0.24f);
  // Rows are 0.47 apart and the plates 0.42 high, which leaves a gap of 0.05. Row 0 is at y 1.85
  // and row 2 at 1.85 - 0.94 = 0.91. Init fills the rows by index, so their order here is the
  // order of ShownLines.
  for (int i = 0; i < ClanInfoPanel::kLines; ++i) {
    panel->lines.emplace_back(AddText(box, "Line" + std::to_string(i),
                                      {0, 1.85f - 0.47f * static_cast<float>(i), -0.1f},
                                      {4.8f, 0.45f}, 0.14f));
    clan_ui::AddInfoLinePlate(panel->lines.back().Get(), {4.8f, 0.42f}, i);
  }
  GameObject* members = PanelTemplates::AddButton(box, "Members", {-1.3f, -2.8f, -0.1f}, {1.8f, 0.55f}, kGray);
  clan_ui::FitCaption(members);
  if (auto* text = members->GetComponentInChildren<RichTextLabel>()) text->SetText(L("CLAN_MEMBERS"));
  panel->memberListButton = members->GetComponent<platform::Button>();
  GameObject* join = PanelTemplates::AddButton(box, "Join", {1.3f, -2.8f, -0.1f}, {1.8f, 0.55f}, kBlue);
  clan_ui::FitCaption(join);
  panel->joinButton = join->GetComponent<platform::Button>();
  panel->joinButtonText = join->GetComponentInChildren<RichTextLabel>();
  return root;
}

GameObject* BuildLoyaltyPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanLoyaltyInfoPanel", parent);
  auto* panel = root->AddComponent<ClanLoyaltyInfoPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.0f, 5.8f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // Between the title and the bar.
  if (RichTextLabel* description = panel->description.Get()) {
    description->transform()->SetLocalPosition({0, 1.85f, -0.1f});
    description->label()->size = {4.6f, 0.45f};
    description->label()->fontSize = 0.13f;
  }
  panel->levelText = AddText(box, "Level", {0, 0.9f, -0.1f}, {4.6f, 0.4f}, 0.2f);
  panel->barText = AddText(box, "Bar", {0, 0.35f, -0.1f}, {4.6f, 0.35f}, 0.15f);
  panel->bonusText = AddText(box, "Bonus", {0, -0.25f, -0.1f}, {4.6f, 0.5f}, 0.15f);
  panel->bottomText = AddText(box, "Bottom", {0, -0.9f, -0.1f}, {4.6f, 0.5f}, 0.13f);
  // The level values' mask, the bar with its fill growing from the left, and the effects; on
  // the panels' order, in front by depth alone, so a panel opened over this one covers them.
  GameObject* mask = AddGroup(box, "LevelMask", {0, 0.9f, -0.2f});
  auto* cover = mask->AddComponent<platform::Sprite>();
  cover->size = {4.6f, 0.45f};
  cover->color = {0.12f, 0.14f, 0.2f, 1};
  cover->sortingOrder = PanelTemplates::kPanelSortingOrder;
  // With a width of zero the cover hides nothing. Only the level-up animation widens it, so the
  // plain dialog shows its level at once.
  mask->transform()->SetLocalScale({0, 1, 1});
  panel->levelMask = mask;
  // The fill is anchored at its left edge, so scaling x makes it grow to the right from -1.8. At
  // scale 0.5 it is 1.8 wide and ends at 0; at scale 1 it ends at 1.8. SetBarFill relies on this.
  GameObject* bar = AddGroup(box, "LoyaltyBar", {-1.8f, 1.5f, -0.1f});
  GameObject* fill = AddGroup(bar, "Fill", {0, 0, -0.05f});
  auto* fillLook = fill->AddComponent<platform::Sprite>();
  fillLook->size = {3.6f, 0.22f};
  fillLook->anchor = {0, 0.5f};
  fillLook->color = {0.27f, 0.68f, 1.0f, 1};
  fillLook->sortingOrder = PanelTemplates::kPanelSortingOrder;
  panel->barFill = fill;
  panel->barLevelText = AddText(box, "BarLevel", {2.1f, 1.5f, -0.1f}, {0.8f, 0.3f}, 0.14f);
  panel->levelParticles = AddGroup(box, "LevelParticles", {0, 0.9f, -0.3f});
  panel->confetti = AddGroup(box, "Confetti", {0, 1.6f, -0.3f});
  // Both effects wait switched off until LevelUpAnimation has uncovered the new level.
  panel->levelParticles.Get()->SetActive(false);
  panel->confetti.Get()->SetActive(false);
  return root;
}

const platform::TemplateRegistration kInfo(ClanInfoPanel::kTemplatePath, &BuildInfoPanel);
const platform::TemplateRegistration kLoyalty(ClanLoyaltyInfoPanelScript::kTemplatePath,
                                              &BuildLoyaltyPanel);

// A requirement of 0 is shown as the word for none; other values are shown as they are.
std::string NumberOrNone(int value) {
  return value == 0 ? L("NONE") : std::to_string(value);
}

std::string Locale(const Clan& clan) {
  if (clan.countryCode.empty()) return L("CLAN_MEMBER_LIST_GLOBAL_CLAN");
  return LocalizationModel::GetLocalizedStringFormat(
      "CLAN_MEMBER_LIST_LOCAL_CLAN", L("COUNTRY_NAME_" + ClanMessageText::Verbatim(clan.countryCode)));
}

}  // namespace

// The leaderboard's values win when its tier is 0 or more; a negative tier falls back to the
// clan's own record. Tier and level are taken from the same source, so a pair is never mixed from
// both.
std::pair<int, int> ClanShownHighestRaid(const Clan& clan) {
  if (clan.leaderboardHighestTier >= 0) return {clan.leaderboardHighestTier, clan.leaderboardHighestLevel};
  return {clan.highestRaidTier, clan.highestRaidLevel};
}

std::string ClanHighestRaidLabel(const Clan& clan, bool leaderboard) {
  // Both values must be above zero to count as a raid. Tier 2 with level 0 is therefore labelled
  // like no raid at all, through the pair -1, -1.
  const auto [tier, level] = ClanShownHighestRaid(clan);
  // A clan that never finished a raid is labelled as the raids label "none".
  if (tier <= 0 || level <= 0) return ClanHooks::Get().raidTierLevelLabel(-1, -1, leaderboard);
  return ClanHooks::Get().raidTierLevelLabel(tier, level, leaderboard);
}

std::string ClanCountryName(const std::string& countryCode) {
  // An empty code would otherwise look up the bare key "COUNTRY_NAME_".
  if (countryCode.empty()) return L("LOCAL_CLAN");
  return L("COUNTRY_NAME_" + ClanMessageText::Verbatim(countryCode));
}

std::string ClanListedTags(const Clan& clan) {
  std::string text;
  for (ClanTag tag : clan.Tags) {
    // The comma goes before each tag but the first, so none trails. A clan without tags gives an
    // empty string.
    if (!text.empty()) text += ", ";
    text += L("CLAN_TAG_BUTTON_" + std::string(EnumName(tag)));
  }
  return text;
}

// ---- the dialog about a clan ----

void ClanInfoPanel::Init(const std::optional<Clan>& clan, bool disableProfileButton) {
  disableProfileClanButton = disableProfileButton;
  if (!clan) {
    platform::LogError(kLog, "Clan should not be null in init for - Info Panel");
    return;
  }
  curClan = clan;
  SetText(clanNameText, ClanMessageText::Verbatim(clan->name));
  const std::vector<std::string> shown = ShownLines();
  // Runs over the rows, not the texts: rows beyond the last text are blanked, and their plates are
  // given the empty text too, so nothing stays from an earlier Init.
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string text = i < shown.size() ? shown[i] : "";
    SetText(lines[i], text);
    clan_ui::ShowInfoLinePlate(lines[i].Get(), text);
  }
  if (platform::Button* members = memberListButton.Get()) {
    // The handler gets its own copies of the code and the flag and does not capture this, so it
    // needs nothing from the panel when it runs.
    const std::string code = clan->clanCode;
    const bool disableProfile = disableProfileClanButton;
    members_ = members->onClick.Connect([code, disableProfile] {
      PlayTap();
      if (ClanMemberListPanelScript* list = PanelFactory::CreateClanMemberListPanel(code, true, false, disableProfile)) {
        list->SetTabIndex(0);
      }
    });
  }
  if (platform::Button* join = joinButton.Get()) {
    join_ = join->onClick.Connect([this] { JoinButtonPressed(); });
  }
  UpdateJoinButton();
}

// The join handler captures this, so both buttons are disconnected before the base class takes the
// panel down.
void ClanInfoPanel::OnDestroy() {
  join_ = {};
  members_ = {};
  PanelScript::OnDestroy();
}

std::vector<std::string> ClanInfoPanel::ShownLines() const {
  if (!curClan) return {};
  const Clan& c = *curClan;
  // The position in this list is the row on the dialog. A new entry needs a free row, or Init
  // drops the last text. Empty values keep their row, unlike in ClanInfoSubPanel::Lines, which
  // leaves the tags out when there are none.
  return {
      ClanMessageText::Verbatim(c.description),
      L("CLAN_MEMBERS") + ": " + std::to_string(c.MemberCount()) + "/" +
          std::to_string(ServerVarsModel::clanMaxMembers) + " ",
      L("CLAN_ROLE_Leader") + GetClanRoleSprite(ClanRole::Leader) + ": " +
          ClanMessageText::Verbatim(c.leaderName),
      L("CLAN_MEMBER_LIST_REQUIRED_STAGE_HEADER") + ": " + NumberOrNone(c.stageRequirement),
      L("CLAN_MEMBER_LIST_REQUIRED_RAID_LEVEL_HEADER") + ": " + NumberOrNone(c.raidLevelRequirement),
      L(c.isPrivateClan ? "PRIVATE" : "PUBLIC") + "  " + Locale(c),
      L("CLAN_CODE") + ": " + ClanMessageText::Verbatim(c.clanCode),
      L("CLAN_TAGS_TAG") + ": " + ClanListedTags(c),
      L("MAX_RAID_LEVEL") + ": " + ClanHighestRaidLabel(c),
  };
}

void ClanInfoPanel::UpdateJoinButton() {
  platform::Button* join = joinButton.Get();
  if (!curClan || !join) return;
  // Set back first, because the region lock below switches the button off and a later call may end
  // in another case.
  join->interactable = true;
  const ClanModel* m = Model();
  const bool hasClan = m && m->myClan;
  const int stage = GameFacts::Get().maxStageReached();
  // The player qualifies with the stage and the raid level reached, no clan of their own and a
  // free place. With a required stage of 500 and 400 reached, the button reads OKAY and just
  // closes the dialog. The region is looked at only for players who qualify, so an unqualified
  // player from another country also sees OKAY and not the lock.
  const bool qualifies = stage >= curClan->stageRequirement &&
                         ClanHooks::Get().playerRaidLevel() >= curClan->raidLevelRequirement && !hasClan &&
                         static_cast<int>(curClan->clanMembers().size()) < ServerVarsModel::clanMaxMembers;
  auto* look = join->gameObject()->GetComponent<platform::Sprite>();
  if (qualifies && !curClan->isGlobalClan() && curClan->countryCode != ClanHooks::Get().countryCode()) {
    joinAction = JoinAction::RegionLocked;
    if (look) look->color = kGray;
    SetText(joinButtonText, L("REGION_LOCKED"));
    join->interactable = false;
  } else if (qualifies) {
    joinAction = JoinAction::Join;
    if (look) look->color = kBlue;
    SetText(joinButtonText, L("JOIN"));
  } else {
    joinAction = JoinAction::Okay;
    SetText(joinButtonText, L("OKAY"));
  }
}

void ClanInfoPanel::JoinButtonPressed() {
  PlayTap();
  if (joinAction == JoinAction::Okay) {
    DestroyPanel();
    return;
  }
  // A region-locked button ends here, even if a press should get through.
  if (joinAction != JoinAction::Join || !curClan) return;
  platform::Handle<ClanInfoPanel> self(this);
  // The rest of the join, kept as one callable because it may run at once or only after the name
  // dialogs. By then the information dialog may be closed, so the panel is looked up through the
  // handle and the join is given up when it is gone.
  auto step = [self] {
    ClanInfoPanel* panel = self.Get();
    if (!panel || !panel->curClan) return;
    if (panel->curClan->isPrivateClan) {
      panel->AskPasswordAndJoin();
    } else {
      panel->JoinClan("");
    }
  };
  // A player still under the default name is offered to choose one first.
  PanelModel* panels = PanelModel::instance();
  if (panels && ClanHooks::Get().displayName() == L("ZEZADEVUDIZ")) {
    // Both answers lead on to the join: yes hands the step to the name editor, no runs it
    // directly. The return below keeps the step from also running now.
    panels->CreateConfirmationPanel(
        "SCREEN_NAME", "CLAN_JOIN_CHANGE_SCREEN_NAME",
        [step](PanelScript*) { ClanHooks::Get().openSmallEditPlayer(step); },
        [step](PanelScript*) { step(); });
    return;
  }
  step();
}

void ClanInfoPanel::AskPasswordAndJoin() {
  PanelModel* panels = PanelModel::instance();
  if (!panels) return;
  platform::Handle<ClanInfoPanel> self(this);
  ClanPasswordPanel* ask = PanelFactory::CreateClanPasswordPanel();
  if (!ask) return;
  platform::Handle<ClanPasswordPanel> asked(ask);
  // No connection is kept for this delegate, so both panels are reached through handles. If the
  // pass code panel is already gone, an empty password is sent; if the information dialog is gone,
  // nothing is.
  ask->yesButtonDelegate.ConnectForever([self, asked](PanelScript*) {
    const ClanPasswordPanel* p = asked.Get();
    if (ClanInfoPanel* panel = self.Get()) panel->JoinClan(p ? p->Code() : std::string());
  });
}

void ClanInfoPanel::JoinClan(const std::string& password) {
  if (!curClan) return;
  // The requirements are read again here, as other dialogs may have come between the drawing of
  // the button and this call. The alert names the value reached and the value needed, stage before
  // raid level, and only the first one missing.
  const int stage = GameFacts::Get().maxStageReached();
  if (stage < curClan->stageRequirement) {
    Alert("ERROR", L("REACHED_STAGE") + ": " + std::to_string(stage) + "\n" +
                       LocalizationModel::GetLocalizedStringFormat("CLAN_MEMBER_LIST_REQUIRED_STAGE",
                                                                   curClan->stageRequirement));
    return;
  }
  const int raidLevel = ClanHooks::Get().playerRaidLevel();
  if (raidLevel < curClan->raidLevelRequirement) {
    Alert("ERROR", L("REACHED_RAID_LEVEL") + ": " + std::to_string(raidLevel) + "\n" +
                       LocalizationModel::GetLocalizedStringFormat("CLAN_MEMBER_LIST_REQUIRED_RAID_LEVEL",
                                                                   curClan->raidLevelRequirement));
    return;
  }
  ClanController* c = ClanController::instance();
  if (!c) return;
  // Added after the last early return, so each blocker has a callback that can remove it. Its id
  // is captured by value, since the callback may outlive this panel.
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ClanInfoPanel> self(this);
  c->ClanJoin(curClan->clanCode, [self, blocker](bool success) {
    ScreenBlocker::Remove(blocker);
    // A failed join leaves the dialogs open for another try. The blocker is already removed by
    // then, so the screen does not stay locked.
    if (!success) return;
    if (ClanInfoPanel* panel = self.Get()) panel->DestroyPanel();
    // The search and find dialogs may lie below this one. They are closed before the clan's main
    // panel opens, so the player does not come back to a search after joining.
    if (ClanSearchPanel* search = PanelModel::FindOpenPanel<ClanSearchPanel>()) search->DestroyPanel();
    if (ClanFindPanel* find = PanelModel::FindOpenPanel<ClanFindPanel>()) find->DestroyPanel();
    PanelFactory::CreateClanMainPanel();
    // The new clan's raid, whatever the last refresh of the old one.
    ClanHooks::Get().refreshRaid({});
  }, *curClan, password, fromBrowse, true);
}

// ---- the information tab ----

std::vector<std::string> ClanInfoSubPanel::Lines(const Clan& clan, bool own) {
  // The list has no fixed length: tags appear only when the clan has some, and tickets, raid
  // entries and loyalty only for the player's own clan. Callers should not count on a line's
  // index.
  std::vector<std::string> lines;
  lines.push_back(ClanMessageText::Verbatim(clan.description));
  if (clan.HasTags()) lines.push_back(L("CLAN_TAGS_TAG") + ": " + ClanListedTags(clan));
  lines.push_back(L("CLAN_MEMBERS") + ": " +
                  LocalizationModel::GetLocalizedStringFormat("CLAN_MEMBERS_COUNT", clan.MemberCount(),
                                                              ServerVarsModel::clanMaxMembers));
  if (own) {
    lines.push_back(L("CLAN_RAID_TICKETS") + ": " + std::to_string(clan.raidTickets) + " / " +
                    std::to_string(ServerVarsModel::raidMaxTickets) + "  (" +
                    ZVTool::ShowDoubleInShortString(static_cast<double>(clan.raidTicketsPerWeek)) +
                    ")");
    lines.push_back(L("CLAN_RAIDS_AVAILABLE") + ": " + std::to_string(clan.raidEntriesAvailable) + "/" +
                    std::to_string(clan.raidEntriesPerWeek));
  }
  // Ranks start at 1; a value below that is shown as not applicable.
  lines.push_back(L("MAX_RAID_LEVEL") + ": " + ClanHighestRaidLabel(clan) + "  " +
                  L("CLAN_GLOBAL_RANK") + ": " +
                  (clan.GlobalRanking < 1 ? L("NOT_APPLICABLE") : std::to_string(clan.GlobalRanking)));
  lines.push_back(L(clan.isPrivateClan ? "PRIVATE" : "PUBLIC") + "  " +
                  (clan.countryCode.empty()
                       ? L("CLAN_MEMBER_LIST_GLOBAL_CLAN")
                       : L("LOCAL_CLAN") + " " + L("COUNTRY_NAME_" + ClanMessageText::Verbatim(clan.countryCode))));
  lines.push_back(L("CLAN_MEMBER_LIST_REQUIRED_STAGE_HEADER") + ": " + std::to_string(clan.stageRequirement) +
                  "  " + L("CLAN_MEMBER_LIST_REQUIRED_RAID_LEVEL_HEADER") + ": " +
                  std::to_string(clan.raidLevelRequirement));
  lines.push_back(L("CLAN_CODE") + ": " + ClanMessageText::Verbatim(clan.clanCode) + "  " +
                  L("CLAN_AUTO_RAID_OPTION") + ": " + L(clan.AutoRaidEnabled ? "ON" : "OFF"));
  if (own) {
    if (const ClanLoyaltyController* loyalty = ClanLoyaltyController::instance()) {
      lines.push_back(L("CLAN_LOYALTY_TITLE_INFO") + ": " +
                      LocalizationModel::GetLocalizedStringFormat("LEVEL_SHORT", loyalty->LoyaltyLevel()) +
                      "  " + std::to_string(loyalty->GetTicketsOnCurrentLevel()) + "/" +
                      std::to_string(loyalty->GetCurrentLevelTicketsDelta()));
    }
  }
  return lines;
}

// True only for the leader and the co-leader admin. It is false without a clan or when the model
// has no member entry for the player. EditSettings asks it again, so a stale button does nothing.
bool ClanInfoSubPanel::CanEditSettings() {
  const ClanModel* m = Model();
  const ClanMember* me = m && m->myClan ? m->player() : nullptr;
  if (!me) return false;
  const ClanRole role = ParseClanRole(me->clanRole);
  return role == ClanRole::Leader || role == ClanRole::CoLeaderAdmin;
}

void ClanInfoSubPanel::LeaveClan(std::function<void()> left) {
  ClanModel* m = Model();
  if (!m || !m->myClan) {
    Alert("ERROR_HEADER", "ERROR_PROCESSING_REQUEST");
    return;
  }
  const ClanMember* me = m->player();
  // A leader may leave only as the last member: with a count of 2 the alert appears, with 1 the
  // confirmation follows.
  if (me && ParseClanRole(me->clanRole) == ClanRole::Leader && m->myClan->MemberCount() > 1) {
    Alert("CLAN_LABEL", LocalizationModel::GetLocalizedStringFormat("CLAN_LEADER_CANNOT_LEAVE",
                                                                    L("CLAN_ROLE_Leader")));
    return;
  }
  PanelModel* panels = PanelModel::instance();
  if (!panels) return;
  const std::string text =
      L("CLAN_MEMBER_LIST_CONFIRMATION_LEAVE") + "\n\n<#F45734>" +
      L("CLAN_MEMBER_LIST_CONFIRMATION_CHANGE_WITH_CARE_WARNING") + "\n\n" +
      LocalizationModel::GetLocalizedStringFormat("CLAN_MEMBER_LIST_CONFIRMATION_LEAVE_REWARD_WARNING",
                                                  m->myClan->raidEntriesResetTime.ToString()) +
      "</color>";
  // The callback travels by value through the confirmation and the server reply, because this
  // function has returned long before either happens. It runs only after a successful leave, and
  // an empty one is skipped.
  panels->CreateConfirmationPanel("CLAN_LABEL", text, [left = std::move(left)](PanelScript*) {
    ClanController* c = ClanController::instance();
    if (!c) return;
    c->ClanLeave([left](bool success) {
      if (!success) {
        Alert("ERROR_HEADER", "ERROR_GENERIC");
        return;
      }
      Alert("CLAN_MEMBER_LIST_SUCCESSFUL_LEAVE_TITLE", "CLAN_MEMBER_LIST_SUCCESSFUL_LEAVE");
      if (left) left();
    });
  });
}

void ClanInfoSubPanel::EditSettings() {
  if (!CanEditSettings()) return;
  ClanController* c = ClanController::instance();
  if (!c) return;
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  // The clan is fetched afresh before the settings open. The player may close the clan panel
  // during the wait, so the editor opens only if that panel is still there; the blocker is removed
  // in either case.
  c->ClanFindMyClanInfo(
      [blocker](const Clan*, bool success) {
        ScreenBlocker::Remove(blocker);
        if (success && PanelModel::FindOpenPanel<ClanMainPanel>()) PanelFactory::CreateClanCreatePanel(true);
      },
      true);
}

bool ClanInfoSubPanel::ShowPromotionNotice(platform::Button* editSettings) {
  ClanModel* m = Model();
  if (!m || !m->shouldShowCoLeaderAdminPromotedPanel || m->hasSeenCoLeaderAdminPromotedPanel) return false;
  // Both flags change before the alert is opened, so a second call returns false and the notice is
  // not shown twice. A false result tells the caller that no notice was due.
  m->shouldShowCoLeaderAdminPromotedPanel = false;
  m->hasSeenCoLeaderAdminPromotedPanel = true;
  const std::string role = L("CLAN_ROLE_" + std::string(EnumName(ClanRole::CoLeaderAdmin)));
  platform::Handle<platform::Button> target(editSettings);
  // Runs when the alert is answered, not when it opens. By then the button may be destroyed or its
  // tab hidden, and the finger is left out in both cases.
  auto pointAtSettings = [target](PanelScript*) {
    platform::Button* button = target.Get();
    TutorialModel* tutorials = TutorialModel::instance();
    if (!button || !tutorials || !button->gameObject()->activeInHierarchy()) return;
    const platform::Vector3 at = button->transform()->position();
    // Attached to the button, so it goes with the clan panel too.
    TutorialFingerScript* finger = tutorials->CreateTutorialFinger(
        {at.x, at.y + 0.6f, at.z - 1}, {0, 0, 180}, false, true, false, button->gameObject(),
        TutorialID::ClanMaster);
    // The tutorial counts as done on a click on the settings button; reading the alert alone does
    // not complete it.
    TutorialConnections::DropFingerOnClick(button, finger, [] {
      if (TutorialModel* t = TutorialModel::instance()) t->CompleteTutorial(TutorialID::ClanMaster);
    });
  };
  if (PanelModel* panels = PanelModel::instance()) {
    panels->CreateAlertPanel(role,
                             LocalizationModel::GetLocalizedStringFormat(
                                 "CLAN_CO_LEADER_ADMIN_PROMOTED_DESCRIPTION", role),
                             pointAtSettings);
  }
  return true;
}

// ---- loyalty ----

void ClanLoyaltyInfoPanelScript::Init(bool levelUp) {
  // Set before anything else, because UpdateTextInfo picks its texts by this flag and Start
  // decides by it whether to animate. At this point no routine runs, so the call below also draws
  // the bar.
  isLevelUp = levelUp;
  if (ClanLoyaltyController* loyalty = ClanLoyaltyController::instance()) {
    connections_.push_back(loyalty->OnLoyaltyLevelChanged.Connect([this](int) { UpdateTextInfo(); }));
    connections_.push_back(loyalty->OnTicketsCollectedChanged.Connect([this](int) { UpdateTextInfo(); }));
  }
  UpdateTextInfo();
}

void ClanLoyaltyInfoPanelScript::Start() {
  PanelScript::Start();
  if (isLevelUp) animation_ = StartRoutine(LevelUpAnimation());
}

void ClanLoyaltyInfoPanelScript::OnDestroy() {
  // The handlers capture this and the routine uses the panel's fields, so both are stopped before
  // the base class takes the panel down.
  connections_.clear();
  if (IsRoutineRunning(animation_)) StopRoutine(animation_);
  PanelScript::OnDestroy();
}

// The x scale of the fill is the only record of how full the bar is; a missing fill reads as 0.
float ClanLoyaltyInfoPanelScript::BarFill() const {
  const platform::GameObject* fill = barFill.Get();
  return fill ? fill->transform()->localScale().x : 0.0f;
}

void ClanLoyaltyInfoPanelScript::SetBarFill(float fill) {
  if (platform::GameObject* bar = barFill.Get()) {
    // Clamped so that the fill stays inside the bar: 1.3 is drawn as 1, -0.2 as 0.
    bar->transform()->SetLocalScale({std::clamp(fill, 0.0f, 1.0f), 1, 1});
  }
}

void ClanLoyaltyInfoPanelScript::SetBarLevel(int level) {
  SetText(barLevelText, "Lv. " + std::to_string(level));
}

// Covers the level text, uncovers it from behind a shrinking mask, starts the effects and then
// fills the bar from the previous tickets to the current ones. With 80 before, 120 now and a
// threshold of 100, the bar's label begins one level lower and changes when the count reaches 100,
// halfway through the fill.
platform::Routine ClanLoyaltyInfoPanelScript::LevelUpAnimation() {
  ClanLoyaltyController* loyalty = ClanLoyaltyController::instance();
  if (!loyalty) co_return;
  const int level = loyalty->LoyaltyLevel();
  const int previous = loyalty->GetPreviousXP();
  const int current = loyalty->TicketsCollected();
  const int threshold = loyalty->GetTicketNeeded(loyalty->BaseLoyaltyLevel());
  SetBarFill(loyalty->GetXpPercentage(previous));
  // When the earlier count had already met the threshold, the new level is shown from the start
  // and the loop has no change to make.
  bool levelShown = previous >= threshold;
  SetBarLevel(levelShown ? level : level - 1);
  platform::GameObject* mask = levelMask.Get();
  if (mask) mask->transform()->SetLocalScale({1, 1, 1});
  co_await platform::WaitForSecondsRealtime{initialAnimationDelay};
  // The mask is fetched again after each wait, as the object may have gone while the routine was
  // suspended.
  if ((mask = levelMask.Get())) {
    // The tween ignores the time scale because the waits around it run in real time. On scaled
    // time it would fall out of step with them whenever the game is slowed or paused.
    platform::TweenService::Instance().Scale(mask, {0, 1, 1}, textFillUpDuration).SetIgnoreTimeScale();
  }
  co_await platform::WaitForSecondsRealtime{textFillUpDuration};
  Show(levelParticles, true);
  Show(confetti, true);
  co_await platform::WaitForSecondsRealtime{delayBeforeXPFill};
  // Sets the end state outright, so no sliver of the cover stays if the tween has not quite
  // finished.
  if ((mask = levelMask.Get())) mask->transform()->SetLocalScale({0, 1, 1});
  float timer = xpFillUpDuration;
  // Counts down to zero. A duration of 0 skips the loop, so the division below never meets it.
  while (timer > 0) {
    const float f = std::clamp(1.0f - timer / xpFillUpDuration, 0.0f, 1.0f);
    // The cast drops the fraction, so the count moves in whole tickets: from 80 to 120 at f = 0.26
    // it is 80 + 10 = 90.
    const int tickets = previous + static_cast<int>(static_cast<float>(current - previous) * f);
    SetBarFill(loyalty->GetXpPercentage(tickets));
    if (!levelShown && tickets >= threshold) {
      SetBarLevel(level);
      levelShown = true;
    }
    co_await platform::NextFrame{};
    // Taken after the wait for the next frame, so it counts the frame that has just passed, again
    // in unscaled time.
    timer -= platform::Time::unscaledDeltaTime();
  }
  // Inside the loop f stays below 1, so the last step is drawn here. The count is read anew and
  // includes tickets collected during the animation.
  SetBarFill(loyalty->GetXpPercentage(loyalty->TicketsCollected()));
  // Covers a fill that never met the threshold in the loop, for example when the duration is 0.
  if (!levelShown) SetBarLevel(level);
}

void ClanLoyaltyInfoPanelScript::UpdateTextInfo() {
  // Without a controller the dialog still fills its texts, with level 0 and bonuses of "0%".
  const ClanLoyaltyController* loyalty = ClanLoyaltyController::instance();
  const int level = loyalty ? loyalty->LoyaltyLevel() : 0;
  const bool max = loyalty && loyalty->IsMaxLevel();
  auto bonus = [loyalty](int l) { return loyalty ? loyalty->GetRaidDamageBonusString(l) : std::string("0%"); };
  // The level-up case comes before the maximum, so reaching the last level still shows the step up
  // to it. At level 5 the text goes from Lv. 4 to Lv. 5, with the bonuses of the same two levels.
  if (isLevelUp) {
    SetTitle("CLAN_LOYALTY_TITLE_LEVEL_UP");
    SetDescription("CLAN_LOYALTY_DESCRIPTION_LEVEL_UP");
    SetText(levelText, "Lv. " + std::to_string(level - 1) + " <sprite name=whitearrow> <color=#FFD646>Lv. " +
                           std::to_string(level) + "</color>");
    // Compares the bonus just left with the one just gained; the plain view below compares the
    // present bonus with the next.
    SetText(bonusText, bonus(level - 1) + " <sprite name=whitearrow> <color=#45aeff>" + bonus(level) + "</color>");
  } else if (max) {
    SetTitle("CLAN_LOYALTY_TITLE_INFO");
    SetDescription("CLAN_LOYALTY_DESCRIPTION_MAX_LEVEL");
    SetText(levelText, LocalizationModel::GetLocalizedStringFormat("LEVEL_SHORT", level));
    // At the maximum there is no next level, so only the present bonus is shown and bonus(level +
    // 1) is not asked for.
    SetText(bonusText, "<color=#45aeff>" + bonus(level) + "</color>");
  } else {
    SetTitle("CLAN_LOYALTY_TITLE_INFO");
    SetDescription("CLAN_LOYALTY_DESCRIPTION_INFO");
    SetText(levelText, LocalizationModel::GetLocalizedStringFormat("LEVEL_SHORT", level));
    SetText(bonusText, bonus(level) + " <sprite name=whitearrow> <color=#45aeff>" + bonus(level + 1) + "</color>");
  }
  SetText(barText, loyalty ? std::to_string(loyalty->GetTicketsOnCurrentLevel()) + "/" +
                                 std::to_string(loyalty->GetCurrentLevelTicketsDelta())
                           : std::string());
  SetText(bottomText, L("CLAN_LOYALTY_BOTTOM_DESCRIPTION"));
  SetYesButtonText("CLAN_LOYALTY_OK_BUTTON");
  // The bar, unless the level-up animation draws it.
  if (!IsRoutineRunning(animation_)) {
    // A ticket event during the animation changes the texts but not the bar. Drawing it here would
    // make it jump to the end; the routine picks up the new count when it finishes.
    SetBarFill(loyalty ? loyalty->GetXpPercentage() : 0.0f);
    SetBarLevel(level);
  }
}

// ---- factories ----

ClanInfoPanel* PanelFactory::CreateClanInfoPanel(const std::optional<Clan>& clan, bool disableProfileButton) {
  return Open<ClanInfoPanel>({.path = ClanInfoPanel::kTemplatePath, .title = "CLAN_INFO"},
                             [&](ClanInfoPanel& p) { p.Init(clan, disableProfileButton); });
}

ClanLoyaltyInfoPanelScript* PanelFactory::CreateClanLoyaltyPanel(bool isLevelUp) {
  // No title is passed, because UpdateTextInfo chooses it from the level-up flag and the maximum.
  return Open<ClanLoyaltyInfoPanelScript>({.path = ClanLoyaltyInfoPanelScript::kTemplatePath},
                                          [&](ClanLoyaltyInfoPanelScript& p) { p.Init(isLevelUp); });
}
