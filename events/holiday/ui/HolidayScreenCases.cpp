// The holiday event's screens for the screen check and the gallery, each with a running event of
// the built-in reward document.
#include "clan/ClanModel.h"
#include "clan/ui/ClanScreens.h"
#include "data/InfoDocs.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/SeasonBadgeModel.h"
#include "events/holiday/SeasonRankingModel.h"
#include "events/holiday/ui/HolidayClanScreens.h"
#include "events/holiday/ui/HolidayInfoPanels.h"
#include "events/holiday/ui/HolidayScreens.h"
#include "events/holiday/ui/SeasonBadgeScreens.h"
#include "events/holiday/ui/SeasonScreens.h"
#include "events/holiday/ui/ShippedHolidayEvent.h"
#include "foundation/ZVTime.h"
#include "platform/net/Json.h"
#include "prestige/ui/welcome/WelcomeBackScreenCase.h"
#include "shop/EventShopModel.h"
#include "shop/ui/EventShopScreenCase.h"
#include "ui/PageSwitcher.h"
#include "ui/ScreenBlocker.h"
#include "ui/ScreenCases.h"
#include "ui/TabbedPanelSwitcher.h"

namespace {

using Json = platform::Json;

// Goes through the JSON conversion of the time type, so the dates have the text form that
// conversion writes. Fractions count: 0.5 is twelve hours from now and 0 is the moment of the
// call.
std::string At(double days) { return Json(ZVTime::currentTimeUTC().AddDays(days)).get<std::string>(); }

// The tiers of one track of the document, as the server lists them.
Json Track(const InfoDoc& doc, const std::string& track) {
  // Starts as an array, so a track without rows comes out as an empty list and not as null.
  Json list = Json::array();
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    // The rows of all tracks share one document. Rows of other tracks are skipped, and the tiers
    // keep the document's row order.
    if (doc.GetCellString(row, "Track", false) != track) continue;
    // A missing index or requirement falls back to 0 instead of failing, which makes such a tier
    // count as reached from the start.
    Json tier = {{"holiday_reward_index", doc.TryGetCellOrDefault<int>(row, "Index", 0, false)},
                 {"holiday_currency_required", doc.TryGetCellOrDefault<int>(row, "CurrencyRequired", 0, false)},
                 {"holiday_reward", doc.GetCellString(row, "Reward", false)}};
    // The pass rewards are optional: an empty cell leaves its key out of the tier altogether,
    // where the free reward is written even when its cell is empty. The comparison with a
    // std::string checks the text of the column name, not the pointer.
    for (const char* column : {"SeasonPassReward", "SuperSeasonPassReward"}) {
      const std::string reward = doc.GetCellString(row, column, false);
      if (!reward.empty()) tier[column == std::string("SeasonPassReward") ? "season_pass_reward"
                                                                         : "super_season_pass_reward"] = reward;
    }
    list.push_back(std::move(tier));
  }
  return list;
}

void Close() { ShippedHolidayEvent::End(); }

// The event has to start first, because the panel reads its tiers and currency from the model
// while it is built. The && keeps the panel from opening when the start fails.
bool OpenPath(int currency) {
  return ShippedHolidayEvent::Start(HolidayEventType::Prestige, currency) &&
         PanelFactory::CreateHolidayEventRewardPanel() != nullptr;
}

SKYREND_SCREEN_CASE(events, "holiday-reward-path", [] { return OpenPath(120); }, 0.7, Close);
SKYREND_SCREEN_CASE(events, "holiday-reward-path-end", [] {
  HolidayEventModel* model = HolidayEventModel::instance();
  if (!model || !ShippedHolidayEvent::Start(HolidayEventType::Prestige, 700)) return false;
  // Far along the path: the list opens at the first tier left to claim.
  for (size_t i = 0; i + 3 < model->rewardInfos.size(); ++i) model->rewardInfos[i].IsCollectedFree = true;
  // Opened after the flags are set, so its first refresh already draws those tiers as taken. With
  // 10 tiers, indices 0 to 6 are marked and 7 to 9 stay open to claim; with three or fewer, none
  // is marked.
  return PanelFactory::CreateHolidayEventRewardPanel() != nullptr;
}, 0.7, Close);
// The welcome-back screen while the event runs offers the season pass under it.
SKYREND_SCREEN_CASE(events, "holiday-welcome-back-season-pass", [] {
  return ShippedHolidayEvent::Start(HolidayEventType::Prestige, 120) &&
         WelcomeBackScreenCase::Open(140);
}, 0.7, [] {
  // The welcome screen closes before the event under it ends.
  WelcomeBackScreenCase::Close();
  Close();
});
// The event's bundles as its shop lists them: the gift and the three bundles.
SKYREND_SCREEN_CASE(events, "holiday-bundles", [] {
  HolidayEventModel* model = HolidayEventModel::instance();
  if (!model || !ShippedHolidayEvent::Start(HolidayEventType::Prestige, 40)) return false;
  // The reply is prepared after the start, so its end date is that of the event now running, and
  // before the panel opens, so it is in place when the bundles are asked for.
  ScreenCases::Answer("/shop/bundle_panel/list",
                      EventShopScreenCase::ShopList(EventShopModel::GetHolidayEventKey(),
                                                    {"HolidayGift", "HolidayBundle0", "HolidayBundle1",
                                                     "HolidayBundle2"},
                                                    Json(model->EndDate).get<std::string>()));
  HolidayEventRewardPanelScript* panel = PanelFactory::CreateHolidayEventRewardPanel();
  if (!panel) return false;
  TabbedPanelSwitcher* tabs = panel->tabScript.Get();
  if (!tabs) return false;
  // Tab 0 is the reward path and tab 1 the bundles page, in the order BuildRewardPanel adds them.
  tabs->SetTabIndex(1);
  return true;
}, 0.7, Close);
SKYREND_SCREEN_CASE(events, "holiday-upcoming", [] {
  // A start half a day ahead puts the event in its preview: it begins in 12 hours, ends after 5.5
  // days and can be collected from until day 6.5.
  return ShippedHolidayEvent::Start(HolidayEventType::Prestige, 0, 0.5) &&
         PanelFactory::CreateUpcomingHolidayEventPanel() != nullptr;
}, 0.7, Close);
SKYREND_SCREEN_CASE(events, "holiday-info-prestige", [] {
  return ShippedHolidayEvent::Start(HolidayEventType::Prestige, 0) &&
         PanelFactory::CreateHolidayEventInfoPanel(HolidayEventType::Prestige) != nullptr;
}, 0.7, Close);
SKYREND_SCREEN_CASE(events, "holiday-info-tournament", [] {
  return ShippedHolidayEvent::Start(HolidayEventType::Tournament, 0) &&
         PanelFactory::CreateHolidayEventInfoPanel(HolidayEventType::Tournament) != nullptr;
}, 0.7, Close);
SKYREND_SCREEN_CASE(events, "holiday-help", [] {
  return ShippedHolidayEvent::Start(HolidayEventType::Prestige, 0) &&
         PanelFactory::CreateHolidayEventHelpPanel(0) != nullptr;
}, 0.7, Close);
SKYREND_SCREEN_CASE(events, "holiday-season-pass", [] {
  HolidayEventModel* model = HolidayEventModel::instance();
  if (!ShippedHolidayEvent::Start(HolidayEventType::Prestige, 30) || !model) return false;
  model->CreateSeasonPassPanel(IAPItem::seasonpass);
  // The request to the model hands no panel back, so the case looks for the panel in the scene to
  // tell whether it opened. That also covers the connection made in HolidayScreenFills::Awake.
  return platform::GameObject::FindObjectOfType<SeasonPassPanel>(true) != nullptr;
}, 0.7, Close);
// At the end of the reward path the offer comes in its small frame.
SKYREND_SCREEN_CASE(events, "holiday-season-pass-small", [] {
  HolidayEventModel* model = HolidayEventModel::instance();
  // An amount meant to lie past the last tier, so the path counts as complete when the offer is
  // requested.
  if (!ShippedHolidayEvent::Start(HolidayEventType::Prestige, 1000000) || !model) return false;
  model->CreateSeasonPassPanel(IAPItem::seasonpass);
  return platform::GameObject::FindObjectOfType<SeasonPassPanel>(true) != nullptr;
}, 0.7, Close);
// Nothing preselected: both tabs offered; the super pass page, as a player with the points
// for it sees it; and a pass owner's upgrade.
SKYREND_SCREEN_CASE(events, "holiday-season-pass-tabs", [] {
  if (!ShippedHolidayEvent::Start(HolidayEventType::Prestige, 30)) return false;
  SeasonPassPanel* panel = PanelFactory::CreateSeasonPassPanel(IAPItem::None, "");
  // Page 1 is the super pass page. A panel without a switcher still passes the case on its first
  // page; a missing panel fails it.
  if (panel && panel->pageSwitcher.Get()) panel->pageSwitcher->ActiveIndex(1);
  return panel != nullptr;
}, 0.7, Close);
SKYREND_SCREEN_CASE(events, "holiday-season-pass-upgrade", [] {
  HolidayEventModel* model = HolidayEventModel::instance();
  if (!ShippedHolidayEvent::Start(HolidayEventType::Prestige, 30) || !model) return false;
  // Set after the event has been parsed and before the panel is built, since the panel chooses
  // what to offer from the pass the player holds.
  model->PassType = SeasonPassType::SeasonPass;
  return PanelFactory::CreateSeasonPassPanel(IAPItem::None, "") != nullptr;
}, 0.7, [] {
  // The model outlives the case, so the pass is put back here; otherwise the cases that follow
  // could show a pass owner's screens.
  if (HolidayEventModel* model = HolidayEventModel::instance()) model->PassType = SeasonPassType::Free;
  Close();
});
SKYREND_SCREEN_CASE(events, "holiday-season-complete", [] {
  SeasonRankingModel* ranking = SeasonRankingModel::instance();
  // Works on the ranking model alone: no event is started, so there is none to end and the cleanup
  // is empty. A missing model or a missing second position fails the case.
  const SeasonRankingInfo::PositionInfo* second = ranking ? ranking->GetPositionInfo(2) : nullptr;
  return second && PanelFactory::CreateSeasonCompletePanel(*second) != nullptr;
}, 0.7, {});
SKYREND_SCREEN_CASE(events, "holiday-badges", [] {
  SeasonRankingModel* ranking = SeasonRankingModel::instance();
  const SeasonRankingInfo::PositionInfo* third = ranking ? ranking->GetPositionInfo(3) : nullptr;
  if (!third) return false;
  // Badges as the server lists them, each with the day it was won.
  const Json badges = Json::array(
      {{{"badge_id", 3}, {"holiday_event_id", "Holiday3"}, {"date_acquired", "2026-11-28T00:00:00"}},
       {{"badge_id", 2}, {"holiday_event_id", "Holiday2"}, {"date_acquired", "2026-08-15T00:00:00"}},
       {{"badge_id", 1}, {"holiday_event_id", "Holiday1"}, {"date_acquired", "2026-05-02T00:00:00"}}});
  // The list goes through the badge model's own parser, so the case follows the same path as a
  // server reply.
  return PanelFactory::CreateBadgeInfoPanel(*third, SeasonBadgeModel::ParseBadgeList(badges)) != nullptr;
}, 0.7, {});
// The clan screen while a global raid runs: the clan's bar counts raid damage under the raid's
// own icon (the fetch it forces waits for a server that does not answer here).
SKYREND_SCREEN_CASE(events, "holiday-clan-bar-global-raid", [] {
  ClanModel* clans = ClanModel::instance();
  if (!clans || !ShippedHolidayEvent::Start(HolidayEventType::GlobalRaid, 0)) return false;
  Clan clan(Json{{"clan_code", "CLAN01"}, {"name", "Skyguard"}, {"holiday_currency", 36500},
                 {"clanMembers", Json::array({{{"player_code", "ME0001"}, {"name", "Ann"}, {"role", "Leader"}}})}});
  // Set on the member itself, so the bar has 36500 to show whatever the constructor takes from the
  // JSON.
  clan.HolidayCurrency = 36500;
  // The clan and the two flags are set before the panel is created, because the panel decides
  // while opening what to show and what to fetch.
  clans->SetMyClan(clan);
  clans->hasSeenRaidWelcomePanel = true;
  clans->HolidayClanLeaderboardNeedsUpdate = false;
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  // Clears the blocker left by the fetch that never gets its answer; it would otherwise stay over
  // the screen.
  ScreenBlocker::Reset();
  return panel != nullptr;
}, 0.7, [] {
  if (ClanModel* clans = ClanModel::instance()) clans->SetMyClan(std::nullopt);
  ScreenBlocker::Reset();
  Close();
});
SKYREND_SCREEN_CASE(events, "holiday-clan-rewards", [] {
  ClanModel* clans = ClanModel::instance();
  if (!clans || !ShippedHolidayEvent::Start(HolidayEventType::Prestige, 60)) return false;
  // Fills the clan in place, without the SetMyClan call that the raid case uses; the cleanup
  // resets the same member directly.
  clans->myClan.emplace();
  clans->myClan->name = "Skyguard";
  clans->myClan->HolidayCurrency = 12000;
  // What each clanmate brought, as the event's reply lists it.
  const char* names[] = {"Aria", "Bram", "Cato", "Dara", "Eli"};
  // Used without a null check: Start has returned true, which it does only with a model present.
  HolidayEventModel* model = HolidayEventModel::instance();
  // Cleared first, so that opening the case again does not add the same five names a second time.
  model->HolidayClanLeaderboardList.clear();
  for (int i = 0; i < 5; ++i) {
    // The amounts fall by 700 a row, 4000, 3300, 2600, 1900 and 1200, so the list is already in
    // descending order. The codes P0 to P4 keep the rows distinct.
    model->HolidayClanLeaderboardList.emplace_back(Json{{"name", names[i]}, {"player_code", "P" + std::to_string(i)},
                                                        {"current_contribution_amount", 4000 - 700 * i}});
  }
  return PanelFactory::CreateHolidayClanRewardPanel() != nullptr;
}, 0.7, [] {
  if (ClanModel* clans = ClanModel::instance()) clans->myClan.reset();
  Close();
});

}  // namespace

// Builds a server-style reply from the built-in reward document and gives it to the model's own
// parser, so the screens see the event as they would a real one. It returns false without a model
// or when the parser leaves no event id; callers must not open a panel then.
bool ShippedHolidayEvent::Start(HolidayEventType type, int currency, double startDays) {
  HolidayEventModel* model = HolidayEventModel::instance();
  if (!model) return false;
  const InfoDoc doc = InfoDocs::GetInfoDoc("HolidayEventRewardInfo", true);
  // The dates all hang on startDays. With 0 the event runs from now for 5 days and can be
  // collected from until day 6; a positive value moves all three and leaves the event in preview.
  const Json reply = {
      {"holiday_currency", currency},
      {"event",
       {{"holiday_event_id", "Holiday1"},
        {"holiday_event_type_id", std::string(EnumName(type))},
        {"start_date", At(startDays)},
        {"end_date", At(startDays + 5)},
        {"end_collection_date", At(startDays + 6)},
        {"rewards", Track(doc, "Path")},
        {"bonus_bank_rewards", Track(doc, "BonusBank")},
        {"clan_rewards", Track(doc, "Clan")}}}};
  model->ParseEventInfoDict(reply, false);
  return model->HasEventId();
}

void ShippedHolidayEvent::End() {
  if (HolidayEventModel* model = HolidayEventModel::instance()) {
    // A reply without an event stands for "no event", so ending takes the same route through the
    // parser as starting.
    model->ParseEventInfoDict(Json::object(), false);
  }
}
