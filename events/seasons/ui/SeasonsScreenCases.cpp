// The seasons', bonus events' and minigames' screens for the screen check and the gallery, each
// with its event running on the game's clock and the built-in documents.
#include <algorithm>
#include <cmath>
#include <optional>

#include "achievements/MilestoneModel.h"
#include "clan/ClanModel.h"
#include "data/InfoDocs.h"
#include "events/seasons/EndgameModel.h"
#include "events/seasons/MinigamesModel.h"
#include "events/seasons/QuestsMinigameModel.h"
#include "events/seasons/ScheduledEventModel.h"
#include "events/seasons/ui/EndgamePanel.h"
#include "events/seasons/ui/EndgameScreens.h"
#include "events/seasons/ui/MinigameScreens.h"
#include "events/seasons/ui/SeasonScreens.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "tournaments/TournamentModel.h"
#include "server/ServerVarsModel.h"
#include "server/ServerResponse.h"
#include "prestige/PrestigeModel.h"
#include "shop/EventShopModel.h"
#include "shop/ui/EventShopScreenCase.h"
#include "events/seasons/ui/SideBar.h"
#include "platform/net/Json.h"
#include "telemetry/inbox/AnnouncementInfo.h"
#include "ui/ScreenBlocker.h"
#include "ui/PanelModel.h"
#include "ui/ScreenCases.h"

namespace {

using Json = platform::Json;

// Dates go through the Json type's own conversion, so they reach the parsers in the form it
// writes. A negative value lies in the past and fractions count: -0.05 is 72 minutes ago.
std::string At(double days) { return Json(ZVTime::currentTimeUTC().AddDays(days)).get<std::string>(); }

// ---- minigames ----

// One minigame of the type, `startDays` from now, running two days after its day of preview.
void StartMinigame(const char* type, double startDays = -1) {
  // The default of -1 gives a preview from two days ago, a start yesterday, an end tomorrow and a
  // review in two days, so the minigame is running. With 0.5 the preview began twelve hours ago
  // and the start is twelve hours off, which the preview cases need.
  if (MinigamesModel* minigames = MinigamesModel::instance()) {
    minigames->ParseMinigamesDict({{"minigames",
                                    {{{"minigame_event_id", "M1"}, {"minigame_event_type", type},
                                      {"preview_date", At(startDays - 1)},
                                      {"start_date", At(startDays)},
                                      {"end_date", At(startDays + 2)},
                                      {"review_date", At(startDays + 3)}}}}});
  }
}

// Undoes StartMinigame and FillQuests by feeding the same parsers empty lists. The two models are
// cleared independently, so a missing one doesn't keep the other filled.
void EndMinigames() {
  if (MinigamesModel* minigames = MinigamesModel::instance()) {
    minigames->ParseMinigamesDict({{"minigames", Json::array()}});
  }
  if (QuestsMinigameModel* quests = QuestsMinigameModel::instance()) {
    quests->ParseServerDict({{"quest_progress", Json::array()}});
  }
}

// ---- the side bar ----

struct SideBarState {
  // What the side-bar case changes, kept so that RestoreSideBar can put it back. The case fills it
  // as a brace list, so the order of these fields must match the order of the values there.
  std::optional<TournamentInfo> current, next;
  int prestiges = 0;
  // Negative means there was no progress to save. Both the case and RestoreSideBar then leave the
  // achievement alone.
  double prestigeProgress = -1;
  int unlockStage = 0;
};
// The snapshot is static because the case and its cleanup are separate functions with nothing else
// to pass it between them. There is one copy, so a new run of the case overwrites the last.
SideBarState& SavedSideBar() {
  static SideBarState state;
  return state;
}

PrescheduledSideBarScript* SideBarOnHud() {
  return platform::GameObject::FindObjectOfType<PrescheduledSideBarScript>(true);
}

// The order matters at the end: the bar's prestige handler decides from the prestige count whether
// the bar is shown, so the count goes back before the handler runs.
void RestoreSideBar() {
  const SideBarState& saved = SavedSideBar();
  if (TournamentModel* m = TournamentModel::instance()) {
    m->currentTournament = saved.current;
    m->nextTournament = saved.next;
    // The two tournaments were written straight into the model's fields, so its status has to be
    // worked out again from them.
    m->RefreshTournamentStatus();
  }
  if (PrestigeModel* p = PrestigeModel::instance()) p->prestigeCount = saved.prestiges;
  if (saved.prestigeProgress >= 0) {
    GameFacts::Get().setAchievementProgress("PrestigeCount", saved.prestigeProgress);
  }
  ServerVarsModel::tournamentUnlockStage = saved.unlockStage;
  EndMinigames();
  if (PrescheduledSideBarScript* bar = SideBarOnHud()) {
    // SetSlider folds the bar if it is open and does nothing otherwise. The handler after it then
    // finds a folded bar and just refreshes it, rather than starting a slide of its own.
    bar->SetSlider(false);
    bar->OnPrestigeHandler();
  }
}

}  // namespace

// The event side bar opened by its arrow for a player who prestiged, with a tournament to join
// beside the quests minigame: the tournament's button among the bar's.
SKYREND_SCREEN_CASE(events, "side-bar-tournament", [] {
  TournamentModel* tournaments = TournamentModel::instance();
  PrestigeModel* prestige = PrestigeModel::instance();
  PrescheduledSideBarScript* bar = SideBarOnHud();
  // Everything needed is checked before the snapshot is taken, so giving up here leaves the game
  // as it was.
  if (!tournaments || !prestige || !bar) return false;
  SideBarState& saved = SavedSideBar();
  // Taken before the first change below; any later and the cleanup would bring back the case's own
  // values.
  saved = {tournaments->currentTournament, tournaments->nextTournament, prestige->prestigeCount,
           GameFacts::Get().achievementProgress("PrestigeCount"), ServerVarsModel::tournamentUnlockStage};
  // The bar stays hidden at a count of zero outside a challenge run. The larger value is used, so
  // a player with 5 prestiges keeps 5 and one with none gets 1.
  prestige->prestigeCount = std::max(prestige->prestigeCount, 1);
  if (saved.prestigeProgress >= 0) {
    GameFacts::Get().setAchievementProgress("PrestigeCount", std::max(saved.prestigeProgress, 1.0));
  }
  // A static of the server's variables, so the zero would outlast the case if RestoreSideBar
  // didn't write the saved stage back.
  ServerVarsModel::tournamentUnlockStage = 0;
  StartMinigame("Quest");
  tournaments->currentTournament.reset();
  // The tournament opened 72 minutes ago and ends in a day, so it is already under way although it
  // is given as the next one. The current one was emptied just before, leaving this as the one on
  // offer.
  tournaments->SetNextTournamentInfo(ServerResponse("/tournament/get_next",
                                                    Json{{"next_tournament", At(-0.05)},
                                                         {"next_tournament_end", At(1)},
                                                         {"tournament_bonus_type", "AllDamage"},
                                                         {"tournament_bonus_amount", 2},
                                                         {"tournament_prize_type", "Type1"}}));
  // The handler must run before the bar is opened: it shows the bar for the new prestige count but
  // also folds it if open, so the reverse order would close it again.
  bar->OnPrestigeHandler();
  bar->SetSlider(true);
  return true;
}, 0.7, RestoreSideBar);

namespace {

// Every quest of the document on its first rungs, some done and one ready to collect, as the
// server lists them.
void FillQuests() {
  QuestsMinigameModel* quests = QuestsMinigameModel::instance();
  if (!quests) return;
  Json list = Json::array();
  int n = 0;
  for (const auto& [id, info] : quests->QuestInfos) {
    // Rungs go 0, 1, 2, 0, 1, 2 over the quests, so the rows differ in the rung they show.
    const int rung = n % 3;
    // A quest with fewer requirements than its rung takes its last one: with two requirements,
    // rung 2 reads index 1. The empty case is tested first because size() - 1 on an empty list
    // would wrap round to a huge index.
    const double needed = info.requirements.empty()
                              ? 1
                              : info.requirements[std::min(static_cast<size_t>(rung), info.requirements.size() - 1)];
    // The first quest has exactly what it needs and can be collected. The others stand at 40
    // percent rounded down: 4 of 10, or 0 of 1.
    list.push_back({{"quest_id", id},
                    {"reward_index", rung},
                    {"accomplished", n == 0 ? needed : std::floor(needed * 0.4)},
                    {"completion_requirement", needed}});
    ++n;
  }
  quests->ParseServerDict({{"quest_progress", list}, {"quest_shop_currency_received", 120}});
}

// Shared by the quests panel's cases. The panel is made last so that it finds the minigame running
// and the quests filled; EndMinigames undoes both.
bool OpenQuests() {
  StartMinigame("Quest");
  FillQuests();
  return PanelFactory::CreateQuestsMinigamePanel() != nullptr;
}

SKYREND_SCREEN_CASE(events, "minigame-quests", [] { return OpenQuests(); }, 0.7, EndMinigames);
// The exchange as the server lists it: deals of each kind, one bought out, one part bought.
SKYREND_SCREEN_CASE(events, "minigame-quests-exchange", [] {
  // The arguments of deal are id, reward, purchase limit, cost and number bought. Deal 3 is bought
  // out at 3 of 3, while deal 1 has 16 of 20 left and deal 5 has 9 of 10. FillQuests gives 120
  // currency received, so deal 4 costs exactly that and deals 3 and 6 cost more.
  Json deals = Json::array();
  auto deal = [&](int id, const char* reward, int most, int cost, int bought) {
    deals.push_back({{"deal_id", id}, {"deal_reward_string", reward}, {"max_purchase_amount", most},
                     {"currency_cost", cost}, {"buy_count", bought}});
  };
  deal(1, "EquipmentShards:20", 20, 10, 4);
  deal(2, "Diamonds:10", 10, 20, 0);
  deal(3, "Diamonds:150", 3, 250, 3);
  deal(4, "SkillPoint:1", 5, 120, 0);
  deal(5, "RaidWildcard:5", 10, 60, 1);
  deal(6, "Diamonds:500", 1, 800, 0);
  // Registered before the panel opens, so the answer is in place whenever the panel asks for the
  // list.
  ScreenCases::Answer("/minigames_quest/exchange/list", {{"products", deals}});
  if (!OpenQuests()) return false;
  // The lookup relies on OpenQuests having just created the panel, which is why its failure
  // returns first.
  platform::GameObject::FindObjectOfType<QuestsMinigamePanel>(true)->ShowTab(true);
  return true;
}, 0.7, EndMinigames);
// The minigame's bundles: its gift to claim and its bundle.
SKYREND_SCREEN_CASE(events, "minigame-quests-bundles", [] {
  // The list's key is made from the same type name that StartMinigame uses, so the bundles belong
  // to the running minigame. The answer is again in place before the panel opens.
  ScreenCases::Answer("/shop/bundle_panel/list",
                      EventShopScreenCase::ShopList(EventShopModel::GetMinigameKey("Quest"),
                                                    {"QuestMinigameGift", "QuestMinigameBundle"}, At(1)));
  if (!OpenQuests()) return false;
  platform::GameObject::FindObjectOfType<QuestsMinigamePanel>(true)->ShowBundlesTab();
  return true;
}, 0.7, EndMinigames);
SKYREND_SCREEN_CASE(events, "minigame-quests-preview", [] {
  // Half a day before the start falls inside the one-day preview.
  StartMinigame("Quest", 0.5);
  return PanelFactory::CreateQuestsMinigamePreviewPanel() != nullptr;
}, 0.7, EndMinigames);
SKYREND_SCREEN_CASE(events, "minigame-shop-info", [] {
  StartMinigame("Quest");
  MinigameShopItemInfo item;
  // The deal is parsed by hand and passed straight to the panel, so no exchange list has to be
  // answered. One of five is bought, which leaves four, or 240 currency for the lot. A deal that
  // doesn't parse fails the case.
  if (!item.TryParse({{"deal_id", 7}, {"deal_reward_string", "Diamonds:25"}, {"max_purchase_amount", 5},
                      {"currency_cost", 60}, {"buy_count", 1}})) {
    return false;
  }
  return PanelFactory::CreateMinigameShopInfoPanel(MinigameType::Quest, item) != nullptr;
}, 0.7, EndMinigames);

// A race's board: the player's rank among a few others.
void FillRace(PrestigeRaceRules& rules, bool clans) {
  // Both kinds of race share the layout and differ in their key names: clan_code and clan_rank for
  // clans, player_code and player_rank for players.
  const char* code = clans ? "clan_code" : "player_code";
  Json board = Json::array();
  const char* names[] = {"Skyguard", "Northwind", "Emberfall", "Tidecall", "Ironbark"};
  // Scores fall by 15 a row: 90, 75, 60, 45, 30, with ranks 1 to 5.
  for (int i = 0; i < 5; ++i) {
    board.push_back({{code, "C" + std::to_string(i)}, {"name", names[i]}, {"score", 90 - 15 * i},
                     {"rank", i + 1}});
  }
  Json body = {{"leaderboard", board}};
  // The player's own entry repeats the third row: C2, Emberfall, 60, rank 3. It is written out by
  // hand, so a change to the names or the score formula above must be made here too.
  body[clans ? "clan_rank" : "player_rank"] = {{code, "C2"}, {"name", "Emberfall"}, {"score", 60}, {"rank", 3}};
  rules.ParseLeaderboard(body);
}

SKYREND_SCREEN_CASE(events, "minigame-race-solo", [] {
  SoloPrestigeRaceMinigameModel* race = SoloPrestigeRaceMinigameModel::instance();
  if (!race) return false;
  StartMinigame("SoloPrestigeRace");
  FillRace(race->rules, false);
  return PanelFactory::CreatePrestigeRaceMinigamePanel(MinigameType::SoloPrestigeRace) != nullptr;
}, 0.7, EndMinigames);
SKYREND_SCREEN_CASE(events, "minigame-race-clan", [] {
  ClanPrestigeRaceMinigameModel* race = ClanPrestigeRaceMinigameModel::instance();
  ClanModel* clans = ClanModel::instance();
  if (!race || !clans) return false;
  // The clan is made on the spot and named after the own entry in FillRace's board, so clan and
  // board agree.
  clans->myClan.emplace();
  clans->myClan->name = "Emberfall";
  StartMinigame("ClanPrestigeRace");
  FillRace(race->rules, true);
  return PanelFactory::CreatePrestigeRaceMinigamePanel(MinigameType::ClanPrestigeRace) != nullptr;
}, 0.7, [] {
  // EndMinigames knows nothing of the clan, so this cleanup drops it as well.
  if (ClanModel* clans = ClanModel::instance()) clans->myClan.reset();
  EndMinigames();
});
SKYREND_SCREEN_CASE(events, "minigame-race-preview", [] {
  StartMinigame("SoloPrestigeRace", 0.5);
  return PanelFactory::CreatePrestigeRaceMinigamePreviewPanel(MinigameType::SoloPrestigeRace) != nullptr;
}, 0.7, EndMinigames);
SKYREND_SCREEN_CASE(events, "minigame-race-rewards", [] {
  SoloPrestigeRaceMinigameModel* race = SoloPrestigeRaceMinigameModel::instance();
  // front() on an empty list is undefined, so a race without reward buckets fails the case here,
  // before a minigame is started.
  if (!race || race->rules.bucketOrder.empty()) return false;
  StartMinigame("SoloPrestigeRace");
  return PanelFactory::CreatePrestigeRaceMinigameRewardsPanel(MinigameType::SoloPrestigeRace,
                                                             race->rules.bucketOrder.front()) != nullptr;
}, 0.7, EndMinigames);

// ---- endgame seasons ----

// A season that began three days ago, joined, with a board around the player.
void StartSeason() {
  EndgameModel* endgame = EndgameModel::instance();
  if (!endgame) return;
  // The current season and the player's season carry the same id, 1, which is what makes the
  // season a joined one. It runs fourteen days, from three days ago to eleven days ahead, and the
  // next begins three days after its end.
  endgame->LoadData({{"current_season_display_id", 1},
                     {"player_active_season_display_id", 1},
                     {"current_season_start_date", At(-3)},
                     {"current_season_end_date", At(11)},
                     {"next_season_start_date", At(14)},
                     {"last_season_onboard", 1}},
                    false);
  Json board = Json::array();
  const char* names[] = {"Aria", "Bram", "Cato", "Dara", "Eli", "Fenn", "Gus", "Hale"};
  // Stages fall by 700 a row, from 9000 to 4100. The avatars run from 1 to 6 and then start again,
  // so the last two rows reuse Avatar1 and Avatar2.
  for (int i = 0; i < 8; ++i) {
    board.push_back({{"name", names[i]}, {"player_code", "P" + std::to_string(i)},
                     {"stage", 9000 - 700 * i}, {"rank", i + 1},
                     {"current_avatar", "Avatar" + std::to_string(i % 6 + 1)}});
  }
  // The board carries the season id loaded above; keep the two equal.
  endgame->ParseLeaderboardData({{"season_id", 1}, {"leaderboard", board}});
}

void EndSeason() {
  if (EndgameModel* endgame = EndgameModel::instance()) {
    // An id of -1 stands for no season, both for the current one and the player's. The board is
    // emptied under the same id, so no rows of the case stay behind.
    endgame->LoadData({{"current_season_display_id", -1}, {"player_active_season_display_id", -1}}, false);
    endgame->ParseLeaderboardData({{"season_id", -1}, {"leaderboard", Json::array()}});
  }
}

// The season is the case's own: no request waits behind a dimmed screen.
bool OpenEndgame(EndgamePanel::EndgameTabIndex tab) {
  StartSeason();
  // The result is held while the blocker is reset, because the reset has to follow the panel's
  // creation and is done whether or not the panel opened.
  const bool open = PanelFactory::CreateEndgamePanel(tab) != nullptr;
  ScreenBlocker::Reset();
  return open;
}

SKYREND_SCREEN_CASE(events, "endgame-info", [] { return OpenEndgame(EndgamePanel::EndgameTabIndex::Info); },
                    0.7, EndSeason);
SKYREND_SCREEN_CASE(events, "endgame-monuments",
                    [] { return OpenEndgame(EndgamePanel::EndgameTabIndex::Monuments); }, 0.7, EndSeason);
// The season's milestone as the server sends it, half done, so the tab has it without asking.
void SetEndgameMilestone(bool present) {
  MilestoneModel* milestones = MilestoneModel::instance();
  if (!milestones) return;
  // The ordinary and the seasonal milestone are set by one call, so changing the seasonal one
  // means handing the ordinary one back as well.
  const MilestoneInfo* main = milestones->CurrentMilestone();
  std::unique_ptr<MilestoneInfo> seasonal;
  if (present) {
    const Json milestone = {{"milestone_index", 2},
                            {"reward_string", "Diamonds:50"},
                            {"advanced_start", 40},
                            {"objectives",
                             {{"ReachStageX", {{"accomplished", 2600}, {"completion_requirement", 4000}}},
                              {"KillXBosses", {{"accomplished", 35}, {"completion_requirement", 60}}},
                              {"PrestigeXTimes", {{"accomplished", 1}, {"completion_requirement", 3}}}}}};
    seasonal = MilestoneModel::ParseMilestoneInfoFromDict(&milestone, true);
  }
  // The call takes ownership of both, so the ordinary milestone goes in as a copy; the model still
  // owns the one main points to. The copy is finished before the call begins. When present is
  // false, seasonal is still null and clears the season's milestone.
  milestones->SetCurrentMilestone(main ? std::make_unique<MilestoneInfo>(*main) : nullptr, std::move(seasonal));
}

SKYREND_SCREEN_CASE(events, "endgame-milestones", [] {
  // Set before the panel opens, so the tab finds the milestone at once. The cleanup takes it away
  // again along with the season.
  SetEndgameMilestone(true);
  return OpenEndgame(EndgamePanel::EndgameTabIndex::Milestones);
}, 0.7, [] {
  SetEndgameMilestone(false);
  EndSeason();
});
// Without the season's milestone the tab asks the server for it; until the answer comes the page
// offers its retry, the cooldown counting down on the button.
SKYREND_SCREEN_CASE(events, "endgame-milestones-asking", [] {
  // Clears a seasonal milestone that may already be loaded, since the tab would show it instead of
  // asking.
  SetEndgameMilestone(false);
  return OpenEndgame(EndgamePanel::EndgameTabIndex::Milestones);
}, 0.7, EndSeason);
SKYREND_SCREEN_CASE(events, "endgame-leaderboard",
                    [] { return OpenEndgame(EndgamePanel::EndgameTabIndex::Leaderboard); }, 0.7, EndSeason);
SKYREND_SCREEN_CASE(events, "endgame-prizes", [] {
  // This panel opens by itself, not as a tab of the endgame panel, so the case uses StartSeason
  // directly instead of OpenEndgame.
  StartSeason();
  return PanelFactory::CreateEndgamePrizesPanel() != nullptr;
}, 0.7, EndSeason);
SKYREND_SCREEN_CASE(events, "endgame-season-info", [] {
  StartSeason();
  return PanelFactory::CreateEndgameInfoPanel() != nullptr;
}, 0.7, EndSeason);
SKYREND_SCREEN_CASE(events, "endgame-introduction", [] {
  StartSeason();
  return PanelFactory::CreateEndgameTutorialPanel() != nullptr;
}, 0.7, EndSeason);
SKYREND_SCREEN_CASE(events, "endgame-prestige-confirmation", [] {
  StartSeason();
  return PanelFactory::CreateEndgamePrestigeConfirmationPanel() != nullptr;
}, 0.7, EndSeason);
// An ended season's result as the server posts it: the first place of the shipped prizes.
SKYREND_SCREEN_CASE(events, "endgame-season-complete", [] {
  EndgameModel* endgame = EndgameModel::instance();
  if (!endgame) return false;
  // No season is started: the panel is given its result through lastSeasonInfo, which must be set
  // before the panel is made. Rank 1, stage 9000 and P0 match the first row of StartSeason's
  // board. The reward string holds two rewards, parted by a semicolon.
  endgame->lastSeasonInfo = std::make_shared<EndgameAnnouncementInfo>(
      Json{{"AnnouncementCategory", "EndGameSeason"}, {"AnnouncementID", "season:1:P0"},
           {"season", 1}, {"rank", 1}, {"stage", 9000}, {"top_end_rank", 1},
           {"Reward", "Diamonds:2500;SeasonalRelics:3"}, {"Title_Loc_Key", "SEASON_COMPLETE"}});
  return PanelFactory::CreateEndgameSeasonCompletePanel() != nullptr;
}, 0.7, [] {
  // The result is the one thing this case set, so EndSeason isn't needed.
  if (EndgameModel* endgame = EndgameModel::instance()) endgame->lastSeasonInfo.reset();
});

// ---- scheduled bonus events ----

void StartBonusEvent(double startHours) {
  if (ScheduledEventModel* events = ScheduledEventModel::instance()) {
    // Hours become days for At. With -1 the event began an hour ago and ends in 23 hours; with 12
    // its preview began twelve hours ago and it starts in twelve. One use is already counted,
    // against limits of 3, 5 and 8.
    events->ParseEventInfo({{"id", "E7"},
                            {"event_type", "BonusRelics"},
                            {"preview_start_date", At(startHours / 24 - 1)},
                            {"start_date", At(startHours / 24)},
                            {"end_date", At(startHours / 24 + 1)},
                            {"additional_data", {{"limits", {{"FREE", 3}, {"PAID", 5}, {"VIP", 8}}}}},
                            {"bonuses", {{"OnlyPrestigeRelic", 1.5}}},
                            {"player_status", {{"current_event_uses", 1}}}});
  }
}

void EndBonusEvent() {
  if (ScheduledEventModel* events = ScheduledEventModel::instance()) {
    // The bonuses are cleared by a call of their own before the empty event replaces the case's.
    events->ClearBonuses();
    events->ParseEventInfo(Json::object());
  }
}

SKYREND_SCREEN_CASE(events, "bonus-event", [] {
  ScheduledEventModel* events = ScheduledEventModel::instance();
  if (!events) return false;
  StartBonusEvent(-1);
  // The look is loaded after the event is parsed, as it belongs to that event. Without one the &&
  // stops before the panel's resource is read, and the case fails.
  const ScheduledEventVisualData* look = events->LoadVisualData(true);
  return look && PanelFactory::CreateScheduledBonusEventPanel(look->bonusEventPanelResourceRef) != nullptr;
}, 0.7, EndBonusEvent);
SKYREND_SCREEN_CASE(events, "bonus-event-preview", [] {
  StartBonusEvent(12);
  return PanelFactory::CreateScheduledBonusEventPreviewPanel() != nullptr;
}, 0.7, EndBonusEvent);

}  // namespace
