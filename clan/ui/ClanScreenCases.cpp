// The clan's screens for the screen check and the gallery, as a member sees them: the player
// leads a clan of a dozen members whose chat holds a morning's talk, a few server lines and a
// raid under way, with the check-in counting down. Each case leaves the clan behind it.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "battle/specials/QTEController.h"
#include "battle/swordmaster/PlayerController.h"
#include "clan/battlefield/ClanPlayer.h"
#include "clan/battlefield/ClanShipController.h"
#include "clan/battlefield/CrateButtonScript.h"
#include "clan/ui/ClanCratePanel.h"
#include "clan/ui/ClanInfoPanels.h"
#include "clan/ui/ClanLeaderboardPanels.h"
#include "clan/ui/ClanMemberListPanel.h"
#include "clan/ui/ClanScreens.h"
#include "clan/ui/ClanSearchFilter.h"
#include "clan/ui/ClanSettingsPanels.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "server/ServerVarsModel.h"
#include "platform/net/Json.h"
#include "ui/ScreenBlocker.h"
#include "ui/ScreenCases.h"

namespace {

using Json = platform::Json;

std::string OwnCode() {
  const std::string code = ClanHooks::Get().playerCode();
  return code.empty() ? std::string("ME0001") : code;
}

Json Members() {
  struct Row {
    const char* code;
    const char* name;
    const char* role;
    int stage;
    const char* country;
  };
  static const Row rows[] = {{"P1", "Bo", "CoLeader", 2210, "US"},
                             {"P2", "Cy", "Elder", 1980, "FR"},
                             {"P3", "Dmitri the Unbroken", "Elder", 1875, "DE"},
                             {"P4", "Eve", "Member", 1702, "JP"},
                             {"P5", "Finnegan", "Member", 1650, ""},
                             {"P6", "Gus", "Member", 1433, "US"},
                             {"P7", "Hale", "Member", 1290, "FR"},
                             {"P8", "Ivy", "Member", 1104, "DE"},
                             {"P9", "Jo", "Member", 980, "JP"},
                             {"P10", "Kim", "Member", 760, "US"}};
  Json members = Json::array({{{"player_code", OwnCode()}, {"name", "Ann"}, {"role", "Leader"},
                               {"max_stage", 2350}, {"weekly_ticket_count", 12}, {"country_code", "DE"},
                               {"current_avatar", "Avatar1"}}});
  int i = 0;
  for (const Row& row : rows) {
    members.push_back({{"player_code", row.code}, {"name", row.name}, {"role", row.role},
                       {"max_stage", row.stage}, {"weekly_ticket_count", (i * 7) % 20},
                       {"country_code", row.country}, {"current_avatar", "Avatar" + std::to_string(i % 6 + 1)}});
    ++i;
  }
  return members;
}

Json ClanJson() {
  return Json{{"clan_code", "CLAN01"},
              {"name", "Skyriders"},
              {"description", "A friendly clan that raids every day. Spend your tickets before the reset!"},
              {"leader_name", "Ann"},
              {"country_code", "DE"},
              {"clan_icon", 7},
              {"min_stage", 500},
              {"auto_kick_days", 14},
              {"tags", Json::array({"Friendly", "Raiding"})},
              {"clan_raid_tickets", 84},
              {"raids_left_this_week", 2},
              {"clanMembers", Members()}};
}

Clan TheClan() { return Clan(ClanJson()); }

// Others' clans as a search lists them.
std::vector<Clan> OtherClans() {
  const char* names[] = {"Night Owls", "The Ironclads", "Cloud Walkers", "Sky Pirates of the North",
                         "Dawnbreakers", "Quiet Harbour"};
  // Players' names lead them, as the server sends them.
  const char* leaders[] = {"Marisol", "Torvald", "Keiko", "Brannoc", "Liesel", "Oona"};
  std::vector<Clan> clans;
  int i = 0;
  for (const char* name : names) {
    Json members = Json::array();
    for (int m = 0; m < 5 + 7 * i % 30; ++m) {
      members.push_back({{"player_code", "O" + std::to_string(i) + "_" + std::to_string(m)}, {"name", "Mate"}});
    }
    clans.emplace_back(Json{{"clan_code", "OTH0" + std::to_string(i)},
                            {"name", name},
                            {"description", "Looking for active raiders."},
                            {"leader_name", leaders[i]},
                            {"clan_icon", 3 + 5 * i},
                            {"min_stage", 100 * i},
                            {"tags", Json::array({i % 2 ? "Chatty" : "Competitive"})},
                            {"members_count", 5 + 7 * i % 30},
                            {"clanMembers", members}});
    ++i;
  }
  return clans;
}

ClanMessage Message(std::int64_t id, ClanMessageType type, const std::string& from, const std::string& name,
                    const std::string& text) {
  ClanMessage m;
  m.id = id;
  m.clanMessageType = type;
  m.memberPlayerId = from;
  m.memberName = name;
  m.isMe = from == OwnCode();
  // The sender's role as the clan's list has it.
  for (const Json& member : Members()) {
    if (member.value("player_code", "") == from) {
      m.role = ParseEnum<ClanRole>(member.value("role", "Member"), false, false, ClanRole::Member);
      m.avatarID = member.value("current_avatar", "Avatar1");
    }
  }
  m.message = text;
  m.timeStamp = ZVTime::currentTimeUTC().AddMinutes(static_cast<double>(id) * 7 - 120).ToString();
  return m;
}

void FillChat(ClanModel& model) {
  const std::string me = OwnCode();
  const std::vector<ClanMessage> messages = {
      Message(1, ClanMessageType::Join, "P10", "Kim", ""),
      Message(2, ClanMessageType::Message, "P1", "Bo", "Morning, everyone!"),
      Message(3, ClanMessageType::Message, "P2", "Cy", "Raid starts in an hour"),
      Message(4, ClanMessageType::Message, me, "Ann", "I'll be there"),
      Message(5, ClanMessageType::RaidInitiated, me, "Ann", "1.3"),
      Message(6, ClanMessageType::RaidActive, "", "", ""),
      Message(7, ClanMessageType::Message, "P1", "Bo", "Who has tickets left?"),
      Message(8, ClanMessageType::Promote, "P1", "Bo", "Cy"),
      Message(9, ClanMessageType::Message, "P3", "Dmitri the Unbroken",
              "Remember to spend every ticket before the weekly reset, the clan's loyalty depends on it "
              "and the boss only falls when everyone attacks"),
      Message(10, ClanMessageType::Message, "P4", "Eve", "Thunder Volley is ready"),
      Message(11, ClanMessageType::Message, me, "Ann", "On it"),
  };
  model.cachedClanMessages.clear();
  model.cachedClanMessageIDs.clear();
  for (const ClanMessage& m : messages) {
    model.cachedClanMessages.push_back(m);
    model.cachedClanMessageIDs.insert(m.id);
  }
  model.SetNumberOfNewMessages(2);
}

// The chat of a busy day: a sticker, the server's lines and each kind of card, with a shared
// attack whose three cards each did their part.
void FillCardChat(ClanModel& model) {
  const std::string me = OwnCode();
  const std::string attack = ServerVarsModel::raidAttackShareVersion +
                             ",48210.5,84,20130.2,1,3,Bo,12,Clan,Avatar2,None,0,,0,0,"
                             "MoonBeam:14820.4:5:0,BurningAttack:9260:4:1,TeamTactics:0:3:0";
  const std::vector<ClanMessage> messages = {
      Message(1, ClanMessageType::ClanSticker, "P1", "Bo", "1"),
      Message(2, ClanMessageType::Message, me, "Ann", "Nice one!"),
      Message(3, ClanMessageType::Kick, "P1", "Bo", "Spammer"),
      Message(4, ClanMessageType::RaidAttackSummaryShare, "P1", "Bo", attack),
      Message(5, ClanMessageType::MakeItRain, "P2", "Cy", ""),
      Message(6, ClanMessageType::BuildShare, "P4", "Eve", "1,2,3"),
      Message(7, ClanMessageType::RaidCompleted, "", "", ""),
      Message(8, ClanMessageType::TournamentResultsShare, "P3", "Dmitri the Unbroken", "x"),
      Message(9, ClanMessageType::SeasonPassReward, "P5", "Finnegan", ""),
      Message(10, ClanMessageType::LeaderChanged, "P1", "Ann", "Bo"),
  };
  model.cachedClanMessages.clear();
  model.cachedClanMessageIDs.clear();
  for (const ClanMessage& m : messages) {
    model.cachedClanMessages.push_back(m);
    model.cachedClanMessageIDs.insert(m.id);
  }
}

// The player in the clan, told about the raids already, the check-in a few hours off.
bool JoinClan() {
  ClanModel* model = ClanModel::instance();
  if (!model) return false;
  model->SetMyClan(TheClan());
  model->hasSeenRaidWelcomePanel = true;
  FillChat(*model);
  model->UpdateClanCheckInTimestamp(ZVTime::currentTimeUTC().AddSeconds(3 * 3600 + 25 * 60));
  return true;
}

void LeaveClan() {
  if (ClanModel* model = ClanModel::instance()) {
    model->SetMyClan(std::nullopt);
    model->cachedClanMessages.clear();
    model->cachedClanMessageIDs.clear();
    model->SetNumberOfNewMessages(0);
    model->UpdateClanCheckInTimestamp(DateTime::MaxValue);
  }
  ScreenBlocker::Reset();
}

ClanMainPanel* OpenMainOn(ClanTab tab) {
  if (!JoinClan()) return nullptr;
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  if (!panel) return nullptr;
  if (tab != ClanTab::Chat) panel->ShowTab(tab);
  // Its fetches wait for a server that does not answer here; the clan as cached shows.
  ScreenBlocker::Reset();
  return panel;
}

template <typename Open>
ScreenCase InClan(const char* name, Open open) {
  return ScreenCase{"clan", name, [open] { return JoinClan() && open(); }, 0.7, &LeaveClan};
}

}  // namespace

// Without a clan: the entry with create, search and instant join, and what they open.
[[maybe_unused]] static const bool entryCases = [] {
  auto add = [](const char* name, std::function<bool()> open) {
    ScreenCases::Register(ScreenCase{"clan", name, std::move(open), 0.7, &LeaveClan});
  };
  add("clan-entry", [] { return PanelFactory::CreateClanMainPanel() != nullptr; });
  add("clan-create", [] { return PanelFactory::CreateClanCreatePanel() != nullptr; });
  add("clan-search", [] {
    const std::vector<Clan> clans = OtherClans();
    return PanelFactory::CreateClanSearchPanel(&clans) != nullptr;
  });
  add("clan-search-filter", [] {
    return PanelFactory::CreateClanFilterPanel(ClanSearchConfig::DefaultConfig(), ClanFilterType::SEARCH) != nullptr;
  });
  // As it shows once the early tutorials are done: before, it waits hidden for their end.
  add("clan-join-reminder", [] {
    JoinClanAlertPanelScript* panel = PanelFactory::CreateClanReminderPanel();
    if (panel) panel->gameObject()->SetActive(true);
    return panel != nullptr;
  });
  add("clan-info-other", [] { return PanelFactory::CreateClanInfoPanel(OtherClans()[1], false) != nullptr; });
  return true;
}();

// In the clan.
[[maybe_unused]] static const bool clanCases = [] {
  ScreenCases::Register(InClan("clan-chat", [] { return OpenMainOn(ClanTab::Chat) != nullptr; }));
  // The cards' chat from its top, and scrolled to its newest rows.
  for (const bool end : {false, true}) {
    ScreenCases::Register(InClan(end ? "clan-chat-cards-end" : "clan-chat-cards", [end] {
      ClanMainPanel* panel = OpenMainOn(ClanTab::Chat);
      if (!panel) return false;
      FillCardChat(*ClanModel::instance());
      panel->SyncChatRows();
      if (platform::ScrollView* view = panel->chatScroll.Get(); view && end) view->SetVerticalNormalizedPosition(0);
      return true;
    }));
  }
  ScreenCases::Register(InClan("clan-members", [] { return OpenMainOn(ClanTab::Members) != nullptr; }));
  ScreenCases::Register(InClan("clan-info", [] { return OpenMainOn(ClanTab::Info) != nullptr; }));
  ScreenCases::Register(InClan("clan-settings", [] { return PanelFactory::CreateClanCreatePanel(true) != nullptr; }));
  ScreenCases::Register(InClan("clan-member-list", [] {
    return PanelFactory::CreateClanMemberListPanel("", false, false, false) != nullptr;
  }));
  ScreenCases::Register(InClan("clan-member-info", [] {
    const ClanModel* model = ClanModel::instance();
    const std::vector<ClanMember> members = model && model->myClan ? model->myClan->clanMembers() : std::vector<ClanMember>();
    return members.size() > 3 && PanelFactory::CreateMemberInfoPanel(members[3], true) != nullptr;
  }));
  ScreenCases::Register(InClan("clan-stickers", [] { return PanelFactory::CreateClanStickerSelectorPanel() != nullptr; }));
  ScreenCases::Register(InClan("clan-leaderboard", [] {
    ClanGlobalMonthlyLeaderboardPanel* panel = PanelFactory::CreateClanGlobalMonthlyLeaderboardPanel();
    if (!panel) return false;
    ScreenBlocker::Reset();
    // A board as the server ranks it: every clan with its rank and highest raid, the player's
    // clan fourth; the list runs on past the screen.
    std::vector<Clan> list = OtherClans();
    const char* more[] = {"Iron Wings", "Storm Riders", "Lantern Keepers", "Amber Fleet", "Gale Hunters",
                          "Moonlit Oars", "Copper Kites", "The Drifters", "Red Zeppelins", "Hollow Peak"};
    for (const char* name : more) {
      Clan c = list[list.size() % 6];
      c.clanCode = "OTH" + std::to_string(list.size());
      c.name = name;
      c.clanIconID = 1 + static_cast<int>(list.size()) * 3 % 30;
      list.push_back(c);
    }
    list.insert(list.begin() + 3, TheClan());
    for (size_t i = 0; i < list.size(); ++i) {
      list[i].rank = static_cast<int>(i) + 1;
      list[i].leaderboardHighestTier = std::max(1, 5 - static_cast<int>(i) / 4);
      list[i].leaderboardHighestLevel = 60 - static_cast<int>(i) * 3 % 40;
    }
    const Clan own = list[3];
    if (ClanLeaderboardSubPanel* sub = panel->leaderboardMasterTier.Get()) {
      sub->Refill(ClanLeaderboardType::AllTime, list[2], own, list[4], &list);
    }
    return true;
  }));
  ScreenCases::Register(InClan("clan-loyalty", [] { return PanelFactory::CreateClanLoyaltyPanel(false) != nullptr; }));
  ScreenCases::Register(InClan("clan-tags", [] {
    return PanelFactory::CreateClanTagsSetPanel({ClanTag::Friendly, ClanTag::Raiding}) != nullptr;
  }));
  // Opened as the icon button opens it: the picker fills its cells with the current icon marked.
  ScreenCases::Register(InClan("clan-icon", [] {
    ClanChooseIconPanelScript* picker = PanelFactory::CreateClanChooseIconPanel();
    if (picker) picker->SpawnListItems(3, [](int) {});
    return picker != nullptr;
  }));
  ScreenCases::Register(InClan("clan-name-change", [] {
    return PanelFactory::CreateClanNameChangePanel("Skyriders") != nullptr;
  }));
  ScreenCases::Register(InClan("clan-name-change-warning", [] {
    return PanelFactory::CreateClanNameChangeWarningPanel("Skyriders United", 500, [] {}) != nullptr;
  }));
  ScreenCases::Register(InClan("clan-auto-raid-info", [] { return PanelFactory::CreateClanAutoRaidInfoPanel() != nullptr; }));
  ScreenCases::Register(InClan("clan-raid-welcome", [] { return PanelFactory::CreateClanRaidWelcomePanel() != nullptr; }));
  ScreenCases::Register(InClan("clan-crate", [] { return PanelFactory::CreateClanCrateConfirmationPanel("Bo") != nullptr; }));
  return true;
}();

// The battlefield in the clan: the ship with its crew of two and two crates on deck, then with a
// full Thunder Volley battery and its target.
namespace {

bool ShipWithCrates(bool fullBattery) {
  ClanShipController* ship = ClanShipController::instance();
  if (!ship || !JoinClan()) return false;
  ship->SetNumSailorsFromNumClanMembers(11);
  ship->clanCrates = {{true, "Bo"}, {true, "Cy"}};
  if (fullBattery) {
    ship->SetThunderVolleyChargeAmount(static_cast<float>(ServerVarsModel::baseClanShipBattery));
    ship->ChargeShip();
  }
  return ship->shipEntered && (!fullBattery || ship->IsTargetShown());
}

void ShipBack() {
  if (ClanShipController* ship = ClanShipController::instance()) {
    ship->clanCrates.clear();
    ship->ResetShipCharge();
    if (CrateButtonScript* crate = ship->launchedCrate.Get()) platform::GameObject::DestroyImmediate(crate->gameObject());
  }
  LeaveClan();
}

// The player's own crate fired from the cannon, over the two on deck.
bool ShipFiringACrate() {
  ClanShipController* ship = ClanShipController::instance();
  if (!ShipWithCrates(false)) return false;
  ship->AddClanCrate({false, ""});
  return ship->HasLaunchedCrate();
}

}  // namespace

// The coordinated offensive: a clanmate summoned beside the sword master, fighting in Bo's looks,
// while the next invitation waits with its arrow over the silhouette.
namespace {

std::function<std::string()>& SavedPlayerCode() {
  static std::function<std::string()> saved;
  return saved;
}

bool ClanmateSummoned() {
  ClanPlayer* mate = ClanPlayer::instance();
  ClanModel* model = ClanModel::instance();
  if (!mate || !model || !JoinClan()) return false;
  model->myClan->SetTopTenClanMemberIDsForEquipmentLooks({"P1"});
  // The offensive needs the player's own record: without an account the clan's "own" row is
  // the stand-in code's.
  if (ClanHooks::Get().playerCode().empty()) {
    SavedPlayerCode() = ClanHooks::Get().playerCode;
    ClanHooks::Get().playerCode = [] { return std::string("ME0001"); };
  }
  mate->Init(20);
  if (PlayerController* player = PlayerController::instance()) player->OnQTEReady(QTEType::ClanShip);
  return mate->active();
}

void ClanmateBack() {
  if (PlayerController* player = PlayerController::instance()) player->OnQTEExpired(QTEType::ClanShip);
  if (ClanPlayer* mate = ClanPlayer::instance()) mate->Dismiss();
  if (SavedPlayerCode()) ClanHooks::Get().playerCode = std::exchange(SavedPlayerCode(), nullptr);
  ShipBack();
}

// The invitation alone, no clanmate on the field: the silhouette in its aura under the arrow.
bool InvitationShown() {
  if (!JoinClan()) return false;
  PlayerController* player = PlayerController::instance();
  if (!player) return false;
  player->OnQTEReady(QTEType::ClanShip);
  return player->clanPlayerAvailableMarker.Get() && player->clanPlayerAvailableMarker.Get()->activeSelf();
}

void InvitationBack() {
  if (PlayerController* player = PlayerController::instance()) player->OnQTEExpired(QTEType::ClanShip);
  ShipBack();
}

}  // namespace

SKYREND_SCREEN_CASE(clan, "clan-mate", ClanmateSummoned, 1.5, ClanmateBack);
SKYREND_SCREEN_CASE(clan, "clan-mate-invitation", InvitationShown, 1.0, InvitationBack);
SKYREND_SCREEN_CASE(clan, "clan-ship", [] { return ShipWithCrates(false); }, 0.7, ShipBack);
SKYREND_SCREEN_CASE(clan, "clan-ship-thunder-volley", [] { return ShipWithCrates(true); }, 0.7, ShipBack);
// On its way down, then landed in its dust (it goes before it bursts, so no coins stay behind).
SKYREND_SCREEN_CASE(clan, "clan-ship-crate-falling", ShipFiringACrate, 0.12, ShipBack);
SKYREND_SCREEN_CASE(clan, "clan-ship-crate-landed", ShipFiringACrate, 1.0, ShipBack);
