// The tournaments' screens for the screen check and the gallery, as a player meets them: a
// regular tournament open to join, then joined and running with its bracket's board; a challenge
// tournament open to join, then joined with its bucket's board, its rules, prizes and shops, and
// the run's progression bar on the HUD. Each case puts the models back as it found them.
#include <optional>
#include <string>

#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/net/Json.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerResponse.h"
#include "shop/ShopProductInfo.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ChallengeTournamentPointsShopModel.h"
#include "tournaments/ChallengeTournamentShopModel.h"
#include "tournaments/TournamentModel.h"
#include "tournaments/ui/ChallengePointsStore.h"
#include "tournaments/ui/ChallengeProgressionScreens.h"
#include "tournaments/ui/ChallengeRunHud.h"
#include "tournaments/ui/ChallengeShopScreens.h"
#include "tournaments/ui/ChallengeTournamentScreens.h"
#include "tournaments/ui/TournamentScreens.h"
#include "tournaments/ui/TournamentShareResults.h"
#include "ui/HUD.h"
#include "ui/ScreenBlocker.h"
#include "ui/ScreenCases.h"

namespace {

using Json = platform::Json;

// Gives the time `hours` from now as text for a server-style reply; a negative value lies in the
// past. The example dates follow the clock, so a case keeps its state on whatever day it is
// opened: In(-1) with In(23) is a day-long window one hour old.
std::string In(double hours) { return ZVTime::currentTimeUTC().AddHours(hours).ToString(); }

// ---- the regular tournament ----

struct RegularState {
  // Optional, so that having no tournament is a state that can be saved too: an empty value is
  // written back as empty.
  std::optional<TournamentInfo> current, next;
  int prestiges = 0;
};
// One slot for the regular cases, filled by KeepRegular and read by RestoreRegular. A second
// KeepRegular before the restore would overwrite the player's real state with the example's.
RegularState& SavedRegular() {
  static RegularState state;
  return state;
}

// Has to run before a case changes anything. Joinable calls it first, and Running gets it through
// Joinable, so neither a case built on them nor Running itself should call it again.
void KeepRegular() {
  RegularState& saved = SavedRegular();
  if (TournamentModel* m = TournamentModel::instance()) {
    saved.current = m->currentTournament;
    saved.next = m->nextTournament;
  }
  if (PrestigeModel* p = PrestigeModel::instance()) saved.prestiges = p->prestigeCount;
}

// The close step of the regular cases. It writes back what KeepRegular saved, so a case that never
// called KeepRegular would bring back an older snapshot or the empty defaults.
void RestoreRegular() {
  const RegularState& saved = SavedRegular();
  if (TournamentModel* m = TournamentModel::instance()) {
    m->currentTournament = saved.current;
    m->nextTournament = saved.next;
    // The status is worked out anew only after both infos are back; otherwise it would still
    // describe the example tournament.
    m->RefreshTournamentStatus();
  }
  if (PrestigeModel* p = PrestigeModel::instance()) p->prestigeCount = saved.prestiges;
  ScreenBlocker::Reset();
}

// A tournament that opened an hour ago, to a player who has prestiged.
TournamentModel* Joinable() {
  // Without a model nothing has been saved or changed yet, and the null result makes the calling
  // case report that it could not open.
  TournamentModel* m = TournamentModel::instance();
  if (!m) return nullptr;
  KeepRegular();
  // Raises the count but never lowers it: a player with 0 prestiges shows as having 3, one with 7
  // keeps 7.
  if (PrestigeModel* p = PrestigeModel::instance()) p->prestigeCount = std::max(p->prestigeCount, 3);
  // The tournament counts as not joined while no current one is set, so a tournament the player is
  // really in is taken out before the next one is filled in.
  m->currentTournament.reset();
  // The example goes in as a server reply rather than field by field, so the model's own parsing
  // fills the next tournament. The window runs from an hour ago for 24 hours and is therefore open
  // now.
  m->SetNextTournamentInfo(ServerResponse("/tournament/get_next",
                                          Json{{"next_tournament", In(-1)},
                                               {"next_tournament_end", In(23)},
                                               {"tournament_bonus_type", "AllDamage"},
                                               {"tournament_bonus_amount", 2},
                                               {"tournament_prize_type", "Type1"}}));
  return m;
}

// Joined two hours ago in bracket 3, twelve hours left.
TournamentModel* Running(double endHours = 12) {
  // Joinable comes first because it takes the snapshot and raises the prestiges; the joined
  // tournament is then laid over its result.
  TournamentModel* m = Joinable();
  if (!m) return nullptr;
  TournamentInfo joined;
  joined.tournamentID = "T512";
  joined.prizeType = PrizeType::Type1;
  joined.prizeID = 1;
  joined.tournamentBracket = 3;
  // Progress stands seven stages above the last reported value, as in a run that has moved on
  // since its last report.
  joined.progress = 412;
  joined.progressReported = 405;
  joined.startTime = ZVTime::currentTimeUTC().AddHours(-2);
  joined.endTime = ZVTime::currentTimeUTC().AddHours(endHours);
  // The prize stays available for a day after the end: 36 hours from now by default, 26 with
  // `endHours` at 2.
  joined.prizeExpiryTimestamp = ZVTime::currentTimeUTC().AddHours(endHours + 24);
  joined.bonusType = BonusType::AllDamage;
  joined.bonusAmount = 2;
  // Assigned whole and then refreshed, since the status derives from the dates just set. After
  // this the optional holds a value, which the callers rely on when they dereference it.
  m->currentTournament = joined;
  m->RefreshTournamentStatus();
  return m;
}

// The bracket as the server ranks it, the player fourth.
Json Bracket(bool open) {
  // The loop below indexes this list up to 9, so it must keep at least ten names.
  const char* names[] = {"Skybreaker", "Mira", "Old Tom", "Ann", "Kestrel of the Northern Wastes",
                         "Bo", "Juniper", "Quill", "Ravi", "Sun"};
  Json rows = Json::array();
  Json self;
  for (int i = 0; i < 10; ++i) {
    // The own row is index 3: code ME0001, rank 4 and stage 980 - 47 * 3 = 839. The others get T0
    // to T9 without T3. Stages fall from 980 to 557, in line with the ranks, and glory is 3, 2 and
    // 1 for the first three rows and 0 below.
    Json row = {{"player_code", i == 3 ? "ME0001" : "T" + std::to_string(i)},
                {"name", names[i]},
                {"stage", 980 - 47 * i},
                {"rank", i + 1},
                {"tournament_glory", i < 3 ? 3 - i : 0}};
    // The same row is repeated as "player_self", so the player's own entry cannot disagree with
    // the one in the list.
    if (i == 3) self = row;
    rows.push_back(row);
  }
  // `open` tells a running bracket from a final one; the rows are the same in both.
  return {{"leaderboard", rows}, {"player_self", self}, {"tournament_open", open}};
}

// Wraps an open step as a regular case and pairs it with RestoreRegular. The step must therefore
// save the state itself, through Joinable, Running or KeepRegular, and returns false when its
// screen could not be made.
ScreenCase Regular(const char* name, std::function<bool()> open) {
  return ScreenCase{"tournaments", name, std::move(open), 0.7, &RestoreRegular};
}

// ---- the challenge tournament ----

struct ChallengeState {
  // The three slots of the challenge model, each of which may be empty, plus the type id, which
  // belongs to the class and not to the instance.
  std::optional<ChallengeTournamentInfo> uncollected, current, next;
  std::string typeId;
};
ChallengeState& SavedChallenge() {
  static ChallengeState state;
  return state;
}

// The close step of the challenge cases, and the last part of the HUD bar's. It relies on the
// snapshot that Challenge(bool) took.
void RestoreChallenge() {
  const ChallengeState& saved = SavedChallenge();
  if (ChallengeTournamentModel* m = ChallengeTournamentModel::instance()) {
    // Bonuses come off while the example's infos are still in place, before the saved ones replace
    // them.
    m->RemoveBonuses();
    m->UncollectedInfo = saved.uncollected;
    m->CurrentInfo = saved.current;
    m->NextInfo = saved.next;
    // The boards are not part of the snapshot; they are emptied so that example players do not
    // show up on the real screens.
    m->LeaderboardPlayers.clear();
    m->LeaderboardPlayerSelf.reset();
    m->CurrencyLeaderboardPlayers.clear();
    m->CurrencyNearbyLeaderboard.clear();
  }
  // A static member, so it is put back even when there is no model instance.
  ChallengeTournamentModel::TournamentTypeId = saved.typeId;
  ScreenBlocker::Reset();
}

// The speed-run challenge, open to join for two more hours; `joined` puts the player in a
// bucket that ends in ten.
ChallengeTournamentModel* Challenge(bool joined) {
  ChallengeTournamentModel* m = ChallengeTournamentModel::instance();
  if (!m) return nullptr;
  ChallengeState& saved = SavedChallenge();
  // Taken before ParseInfo replaces the infos. Each call overwrites the slot, so a case must go
  // through here just once between opening and closing.
  saved = {m->UncollectedInfo, m->CurrentInfo, m->NextInfo, ChallengeTournamentModel::TournamentTypeId};
  // The join window is eight hours long, six of them gone, so joining is still possible whether or
  // not the player has done so.
  Json current = {{"infodoc_id", "Speedrun"},
                  {"tournament_join_start", In(-6)},
                  {"tournament_join_end", In(2)},
                  {"starting_stage", 10},
                  {"tournament_prize_type", "Type1"},
                  {"passive_levels_string", "LessMonsters:3"}};
  // The bucket is what marks the player as joined; without this key the same tournament is merely
  // open to join. It ends in ten hours, eight after joining closes.
  if (joined) current["tournament_bucket"] = {{"bucket_id", "B17"}, {"bucket_end_date", In(10)}};
  // Current and next are parsed together, as one reply. The next tournament starts in 100 hours,
  // well after the current one's bucket has ended.
  m->ParseInfo(Json{{"current", current},
                    {"next", {{"infodoc_id", "Frugal"}, {"tournament_join_start", In(100)},
                              {"tournament_join_end", In(108)}, {"tournament_prize_type", "Type1"}}}});
  return m;
}

// The bucket's standings with the player third, at stage 640 - 31 * 2 = 578. The case for reached
// progression prizes depends on that figure, so changing the formula or the player's place changes
// which thresholds it shows as passed.
Json ChallengeBoard() {
  const char* names[] = {"Skybreaker", "Mira", "Ann", "Old Tom", "Kestrel of the Northern Wastes",
                         "Bo", "Juniper", "Quill"};
  Json rows = Json::array();
  Json self;
  for (int i = 0; i < 8; ++i) {
    Json row = {{"player_code", i == 2 ? "ME0001" : "C" + std::to_string(i)},
                {"name", names[i]},
                {"stage", 640 - 31 * i},
                {"rank", i + 1}};
    // The own entry is a copy of the list's row, as in Bracket.
    if (i == 2) self = row;
    rows.push_back(row);
  }
  return {{"leaderboard", rows}, {"player_self", self}};
}

// Wraps an open step as a challenge case. This overload takes a name and a step; the one with a
// single bool prepares the model.
ScreenCase Challenge(const char* name, bool joined, std::function<bool()> open) {
  // The model is prepared before `open` runs, and `open` is skipped when there is no model. That
  // is why the steps below use ChallengeTournamentModel::instance() without a null check.
  return ScreenCase{"tournaments", name, [joined, open] { return Challenge(joined) && open(); }, 0.7,
                    &RestoreChallenge};
}

// The challenge run's HUD: the progression bar on the HUD's right column, the run at `stage` (its
// highest reached, as the server last told it), the stage from before put back after.
platform::Handle<platform::GameObject> shownBar;
// Kept outside the lambdas because opening writes it and closing reads it, in two separate calls.
int stageBefore = 0;

ScreenCase RunHudBar(const char* name, int stage) {
  auto open = [stage] {
    HUD* hud = HUD::instance();
    PrestigeModel* prestige = PrestigeModel::instance();
    // Challenge(true) stands last on purpose: when the HUD, its anchor or the prestige model is
    // absent, the condition stops early and no tournament has been put in place.
    if (hud == nullptr || hud->topAnchor.Get() == nullptr || prestige == nullptr || !Challenge(true)) {
      return false;
    }
    // Saved before the example stage overwrites it; the other way round, closing would write the
    // example stage back.
    stageBefore = prestige->maxPrestigeStageServer;
    prestige->maxPrestigeStageServer = stage;
    // Stage and mode are both set before the bar is built, so it finds the run's state from its
    // first moment.
    ChallengeTournamentModel::IsInChallengeMode = true;
    shownBar = ChallengeTournamentProgressionBar::Build(hud->topAnchor.Get());
    return shownBar.Get() != nullptr;
  };
  // Undoes the opening: the bar first, while the run it shows is still in place, then the mode and
  // the stage, and the tournament infos last.
  auto close = [] {
    if (platform::GameObject* bar = shownBar.Get()) platform::GameObject::DestroyImmediate(bar);
    // Emptied so that a later close does not look for a bar that is gone.
    shownBar = {};
    ChallengeTournamentModel::IsInChallengeMode = false;
    if (PrestigeModel* prestige = PrestigeModel::instance()) prestige->maxPrestigeStageServer = stageBefore;
    RestoreChallenge();
  };
  // Built directly, not through the Challenge wrapper, because it needs its own close step and has
  // already prepared the model itself.
  return ScreenCase{"tournaments", name, open, 0.7, close};
}

// A chest for 120 of the challenge currency whose reward text lists two rewards parted by a
// semicolon, each a name and an amount.
ShopProductInfo Chest() {
  return ShopProductInfo(ChallengeTournamentShopModel::CHALLENGE_TOURNAMENT_SHOP_SECTION_CHESTS,
                         Json{{"uuid", "ct_chest_small"}, {"item_id", "ct_chest_small"}, {"item_type", "chest"},
                              {"cost_type", "challenge_currency"}, {"cost_amount", 120},
                              {"reward_string", "Diamonds:30;EquipmentShards:40"}});
}

// A product of the points store in the server's form, with one id serving as both uuid and item
// id. The limit is one purchase, so `bought` 0 leaves it for sale and 1 makes it used up.
Json PointsProduct(const std::string& type, const std::string& id, int cost, int bought) {
  return {{"uuid", id},          {"item_type", type},   {"item_id", id},     {"cost_type", "challenge_points"},
          {"cost_amount", cost}, {"buy_count", bought}, {"max_buy_count", 1}};
}

}  // namespace

// The lambda is called on the spot, and the bool exists just to make that happen during static
// initialisation. The open steps are only handed over here; they look up models and panels when a
// case is opened, not now.
[[maybe_unused]] static const bool tournamentCases = [] {
  ScreenCases::Register(Regular("tournament-join", [] {
    if (!Joinable()) return false;
    TournamentJoinPanelScript* panel = PanelFactory::CreateTournamentJoinPanel();
    if (!panel) return false;
    // The prize reply is handed straight to the panel, so it can show its prize without a request.
    // The bonus repeats the one Joinable gave the model.
    panel->UpdateRegularTournamentPrizeInfo(ServerResponse(
        "/tournament/get_prize_id",
        Json{{"tournament_prize_id", 1}, {"tournament_bonus_type", "AllDamage"}, {"tournament_bonus_amount", 2}}));
    return true;
  }));
  ScreenCases::Register(Regular("tournament-info", [] {
    return Joinable() && PanelFactory::CreateTournamentInfoPanel() != nullptr;
  }));
  ScreenCases::Register(Regular("tournament-all-prizes", [] {
    return Joinable() && PanelFactory::CreateTournamentAllRewardsPanel(1) != nullptr;
  }));
  ScreenCases::Register(Regular("tournament-all-prizes-super", [] {
    TournamentModel* m = Running();
    if (!m) return false;
    // Set after Running, which has filled the optional. It changes the example tournament only, so
    // the restore takes it away with the rest.
    m->currentTournament->isSuper = true;
    return PanelFactory::CreateTournamentAllRewardsSuperPanel(1) != nullptr;
  }));
  ScreenCases::Register(Regular("tournament-leaderboard", [] {
    TournamentModel* m = Running();
    if (!m) return false;
    // The board as downloaded a moment ago: the screen opens on it.
    m->currentTournament->cachedTournamentData = Bracket(true);
    // The stamp goes with the cached board: with the present time it counts as just downloaded.
    m->currentTournament->cachedTournamentDataTimestamp = ZVTime::currentTimeUTC();
    // Set equal to the progress of 412, so the panel sees no difference between what was synced
    // and what the player has reached.
    TournamentLeaderboardPanelScript::lastSyncedProgress = m->currentTournament->progress;
    TournamentLeaderboardPanelScript* panel = PanelFactory::CreateTournamentLoaderboardPanel();
    if (!panel) return false;
    // Lifts whatever screen block is up once the panel exists, so the board is shown uncovered.
    ScreenBlocker::Reset();
    return true;
  }));
  ScreenCases::Register(Regular("tournament-leaderboard-ended", [] {
    TournamentModel* m = Running(2);
    if (!m) return false;
    // Running put the end two hours ahead and the prize expiry 26 hours ahead. Only the end moves
    // into the past, so the tournament is over while its prize can still be collected.
    m->currentTournament->endTime = ZVTime::currentTimeUTC().AddMinutes(-30);
    // Running worked out the status with the end still to come, so it has to be done again after
    // the change.
    m->RefreshTournamentStatus();
    // The final board as downloaded: the panel draws from the cached reply when it starts.
    m->currentTournament->cachedTournamentData = Bracket(false);
    m->currentTournament->cachedTournamentDataTimestamp = ZVTime::currentTimeUTC();
    TournamentLeaderboardPanelScript::lastSyncedProgress = m->currentTournament->progress;
    TournamentLeaderboardPanelScript* panel = PanelFactory::CreateTournamentLoaderboardPanel();
    if (!panel) return false;
    ScreenBlocker::Reset();
    return true;
  }));
  ScreenCases::Register(Regular("tournament-share-results", [] {
    // Fourteen rows: below the share's cap of 20, so none is cut, and above the list's default of
    // 10, so no empty rows are added.
    Json share = Json::array();
    for (int i = 0; i < 14; ++i) {
      // The values vary by index so one list shows several looks: a title on every third row, five
      // avatars in turn, and honour on the first two. Index 6 is marked as the sharer, which is
      // rank 7, "Player 7", at stage 900 - 13 * 6 = 822.
      share.push_back({{"ID", "X" + std::to_string(i)}, {"rank", i + 1}, {"name", "Player " + std::to_string(i + 1)},
                       {"title", i % 3 == 0 ? 2 : 0}, {"stage", 900 - 13 * i},
                       {"avatarID", "Avatar" + std::to_string(1 + i % 5)}, {"frameID", "None"},
                       {"honour", i < 2 ? 3 : 0}, {"highlight_player", i == 6}});
    }
    // This case needs no tournament and skips Joinable, so it takes the snapshot itself for
    // RestoreRegular to use.
    KeepRegular();
    return PanelFactory::CreateTournamentShareResults(share.dump(), false) != nullptr;
  }));

  ScreenCases::Register(Challenge("challenge-join", false, [] {
    return PanelFactory::CreateChallengeTournamentPanel() != nullptr;
  }));
  ScreenCases::Register(Challenge("challenge-leaderboard", true, [] {
    ChallengeTournamentPanel* panel = PanelFactory::CreateChallengeTournamentPanel();
    if (!panel) return false;
    ScreenBlocker::Reset();
    // The board is parsed after the panel opens, the order in which a server's answer would reach
    // an open screen.
    ChallengeTournamentModel::instance()->ParseLeaderboard(ChallengeBoard());
    return true;
  }));
  ScreenCases::Register(Challenge("challenge-lifetime", false, [] {
    ChallengeTournamentPanel* panel = PanelFactory::CreateChallengeTournamentPanel();
    if (!panel) return false;
    ChallengeTournamentModel* m = ChallengeTournamentModel::instance();
    // Emptied first, so the list holds exactly the 30 example rows, from 4200 points down to 4200
    // - 97 * 29 = 1387.
    m->CurrencyLeaderboardPlayers.clear();
    for (int i = 0; i < 30; ++i) {
      ClanMember row;
      row.SetMemberData(Json{{"player_code", "L" + std::to_string(i)}, {"name", "Player " + std::to_string(i + 1)},
                             {"rank", i + 1}, {"total_challenge_points_received", 4200 - 97 * i}});
      m->CurrencyLeaderboardPlayers.push_back(row);
    }
    panel->ShowPage(ChallengeTournamentPanel::Page::Lifetime);
    // The rows went into the model directly, so the page is told to draw them again; the handle
    // may be empty, in which case there is nothing to redraw.
    if (auto* page = panel->currencyLeaderboardSubPanel.Get()) page->Refresh();
    ScreenBlocker::Reset();
    return true;
  }));
  ScreenCases::Register(Challenge("challenge-points-store", false, [] {
    ChallengeTournamentPanel* panel = PanelFactory::CreateChallengeTournamentPanel();
    if (!panel) return false;
    panel->ShowPage(ChallengeTournamentPanel::Page::Store);
    if (ChallengeTournamentPointsShopModel* shop = ChallengeTournamentPointsShopModel::instance()) {
      // One avatar is already bought and the other is not, so both states show side by side. The
      // balance of 150 covers any single price here (60, 80 or 90), but not the frame and the
      // title together at 170.
      shop->UpdateShop(Json{
          {"section_avatars", {{"products", Json::array({PointsProduct("avatar", "AvatarAbyss1", 60, 0),
                                                         PointsProduct("avatar", "AvatarAbyss2", 60, 1)})}}},
          {"section_avatar_frames", {{"products", Json::array({PointsProduct("avatar_frame", "FrameAbyssPet31", 80, 0)})}}},
          {"section_titles", {{"products", Json::array({PointsProduct("title", "10", 90, 0)})}}},
          {"challenge_tournament_main_account_data", {{"current_challenge_points", 150}}}});
    }
    ScreenBlocker::Reset();
    return true;
  }));
  ScreenCases::Register(Challenge("challenge-rules", false, [] {
    const ChallengeTournamentModel* m = ChallengeTournamentModel::instance();
    // Parsing may leave no current tournament; the check comes before the dereference and turns
    // that into a case that did not open.
    return m->CurrentInfo && PanelFactory::CreateChallengeTournamentRulesPanel(*m->CurrentInfo) != nullptr;
  }));
  ScreenCases::Register(Challenge("challenge-prizes", false, [] {
    const ChallengeTournamentModel* m = ChallengeTournamentModel::instance();
    return m->CurrentInfo && PanelFactory::CreateChallengeTournamentPrizesPanel(
                                 *m->CurrentInfo, ChallengeTournamentPrizesPanel::PrizeTab::Regular) != nullptr;
  }));
  ScreenCases::Register(Challenge("challenge-prizes-progression", false, [] {
    const ChallengeTournamentModel* m = ChallengeTournamentModel::instance();
    return m->CurrentInfo && PanelFactory::CreateChallengeTournamentPrizesPanel(
                                 *m->CurrentInfo, ChallengeTournamentPrizesPanel::PrizeTab::Progression) != nullptr;
  }));
  // Joined and at stage 578: the 500 threshold reached, the lower ones behind, 650 the next.
  ScreenCases::Register(Challenge("challenge-prizes-progression-reached", true, [] {
    ChallengeTournamentModel* m = ChallengeTournamentModel::instance();
    // Parsed before the panel is made, unlike in the leaderboard case, so the thresholds are drawn
    // with the player's stage already known.
    m->ParseLeaderboard(ChallengeBoard());
    ScreenBlocker::Reset();
    return m->CurrentInfo && PanelFactory::CreateChallengeTournamentPrizesPanel(
                                 *m->CurrentInfo, ChallengeTournamentPrizesPanel::PrizeTab::Progression) != nullptr;
  }));
  ScreenCases::Register(Challenge("challenge-help", false, [] {
    return PanelFactory::CreateChallengeTournamentHelpPanel() != nullptr;
  }));
  ScreenCases::Register(Challenge("challenge-tutorial", true, [] {
    return PanelFactory::CreateChallengeTournamentTutorialPanel() != nullptr;
  }));
  ScreenCases::Register(Challenge("challenge-end-warning", true, [] {
    return PanelFactory::CreateChallengeTournamentEndWarningPanel() != nullptr;
  }));
  ScreenCases::Register(Challenge("challenge-chest-info", true, [] {
    const ShopProductInfo chest = Chest();
    return PanelFactory::CreateChallengeTournamentChestInfoPanel(&chest) != nullptr;
  }));
  ScreenCases::Register(Challenge("challenge-coin-pack", true, [] {
    // A pack bought with diamonds: 250 of them for 550 of the challenge currency.
    const ShopProductInfo pack(ChallengeTournamentShopModel::CHALLENGE_TOURNAMENT_SHOP_SECTION_CURRENCY,
                               Json{{"uuid", "ct_coins_550"}, {"item_type", "challenge_currency"},
                                    {"cost_type", "diamonds"}, {"cost_amount", 250},
                                    {"reward_string", "ChallengeCurrency:550"}});
    return PanelFactory::CreateChallengeTournamentCurrencyPanel(pack, 1) != nullptr;
  }));
  ScreenCases::Register(Challenge("challenge-daily-deal", true, [] {
    // Three skill points for 220 of the challenge currency. None of the single allowed purchase is
    // used, so the deal is still open.
    const ShopProductInfo deal("section_daily_deals",
                               Json{{"product_type", "challenge_daily_deal"}, {"uuid", "deal_skill_points"},
                                    {"item_type", "skill_point"}, {"item_id", "deal_skill_points"},
                                    {"item_count", 3}, {"cost_type", "challenge_currency"}, {"cost_amount", 220},
                                    {"buy_count", 0}, {"max_buy_count", 1}});
    return PanelFactory::CreateChallengeTournamentDailyDealProductPanel(deal) != nullptr;
  }));
  // Toward the first threshold (50) at stage 30; then 110, just past the threshold of 100: reached.
  ScreenCases::Register(RunHudBar("challenge-hud-progression-bar", 30));
  ScreenCases::Register(RunHudBar("challenge-hud-progression-bar-reached", 110));
  using Fund = ChallengeTournamentFundingPanel::FundType;
  const struct {
    const char* name;
    Fund type;
  } funds[] = {{"challenge-funding-coins", Fund::ChallengeCurrency},
               {"challenge-funding-points", Fund::ChallengePoints},
               {"challenge-funding-diamonds", Fund::Diamonds}};
  for (const auto& fund : funds) {
    // Copied out so that the lambda holds the value itself: the table and the loop variable are
    // gone by the time the case is opened.
    const Fund type = fund.type;
    ScreenCases::Register(Challenge(fund.name, true, [type] {
      return PanelFactory::CreateChallengeTournamentFundingPanel(type) != nullptr;
    }));
  }
  return true;
}();
