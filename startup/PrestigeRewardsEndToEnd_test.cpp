// What the prestige panel promises is what the built skyrend-server pays, in the loaded play
// scenes: each reward row the panel shows is read off the screen, the prestige is pressed, and
// the row's figure is compared with what the server granted (its reply and its counters) and
// what the device then holds. A new player's first prestige (relics, skill points, the first
// prestige's equipment, five times the additive steps), then one during a bonus-relics event in
// the season the first joined (the event's relics, the seasonal relics and their multiplier),
// and the season's next, whose seasonal relics the steps held multiply.
// An ended season's result shows in the season-complete panel, and its rank reward, collected
// through the inbox, is what the panel shows.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <utility>

#include "battle/stage/StageLogicController.h"
#include "equipment/EquipmentModel.h"
#include "events/seasons/EndgameModel.h"
#include "events/seasons/ScheduledEventModel.h"
#include "events/seasons/ui/EndgameScreens.h"
#include "foundation/DateTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/UiEventSystem.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "rewards/ui/RewardAnimationController.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerVarsModel.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "telemetry/ui/AnnouncementPanelScript.h"
#include "prestige/ui/PrestigePanelScript.h"
#include "prestige/ui/PrestigeRewardGroup.h"
#include "prestige/ui/PrestigeRewardListItem.h"
#include "server/LocalServerTestSupport.h"
#include "server/ServerAPI.h"
#include "server/ServerHttpTransport.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequest.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerResponse.h"
#include "server/ServerSettings.h"
#include "server/api/SessionAPI.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountModel.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "testing/ServerProcess.h"
#include "testing/TempDir.h"
#include "tutorials/TutorialModel.h"
#include "ui/PanelModel.h"

namespace {

using Json = platform::Json;
using T = PrestigeRewardType;

// The real transport, keeping the last answer to one path as it passes.
class AnswerKeepingTransport : public ServerTransport {
 public:
  AnswerKeepingTransport(std::shared_ptr<ServerTransport> real, std::string path)
      : real_(std::move(real)), path_(std::move(path)) {}
  void Send(ServerHttpRequest request, ServerHttpCompletion completion) override {
    const bool kept = request.url.find(path_) != std::string::npos;
    real_->Send(std::move(request),
                [this, kept, completion](const std::optional<ServerHttpResponse>& answer) {
                  if (kept && answer) last = Json::parse(answer->body, nullptr, false);
                  completion(answer);
                });
  }
  void SetDefaultTimeout(double seconds) override { real_->SetDefaultTimeout(seconds); }
  double DefaultTimeout() const override { return real_->DefaultTimeout(); }

  Json last;

 private:
  std::shared_ptr<ServerTransport> real_;
  std::string path_;
};

// The built-in server variables with `rows` (key -> value, both columns) in place of theirs.
std::string ServerVarsWith(const std::map<std::string, std::string>& rows) {
  std::string text = server_test::ServerVarsBelievingFastPlay();
  for (const auto& [key, value] : rows) {
    const size_t row = text.find("\n" + key + ",");
    if (row == std::string::npos) continue;
    text.replace(row + 1, text.find('\n', row + 1) - row - 1, key + "," + value + "," + value);
  }
  return text;
}

// A label's text as a person reads it: without its colour and sprite tags.
std::string Plain(const std::string& text) {
  return std::regex_replace(text, std::regex("<[^>]*>"), "");
}

// The game's clock: the device's, moved on by the test (ticks of 100 ns).
std::int64_t g_clockShiftTicks = 0;
std::int64_t ShiftedUtcTicks() {
  DateTime::SetUtcClockForTesting(nullptr);
  const std::int64_t now = DateTime::UtcNow().Ticks();
  DateTime::SetUtcClockForTesting(&ShiftedUtcTicks);
  return now + g_clockShiftTicks;
}

class PrestigeRewardsTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    engine.Step(2);
    while (!transport->pending.empty()) {
      ServerHttpCompletion unanswered = std::move(transport->pending.front().completion);
      transport->pending.pop_front();
      unanswered(std::nullopt);
    }
    engine.Step(2);
    previousBase_ = ServerSettings::Get().baseAddress;
    // The server's join stage, which the device reads from the same documents.
    // and seasonal relics worth counting from its stages on.
    savedJoinStage_ = ServerVarsModel::endgameSeasonJoinStage;
    savedSeasonalOffset_ = ServerVarsModel::seasonalRelicStageOffset;
    ServerVarsModel::endgameSeasonJoinStage = 240;
    ServerVarsModel::seasonalRelicStageOffset = -250;
    // The server keeps the game's clock, which the test moves on.
    g_clockShiftTicks = 0;
    DateTime::SetUtcClockForTesting(&ShiftedUtcTicks);
    ServerSettings::Get().sendGameClock = true;
    // A season the first prestige joins, and a bonus-relics event running.
    const auto documents = testing_support::BuiltInDocumentsWith(
        folder_.path() / "documents",
        {{"ServerVarsInfo.csv", ServerVarsWith({{"endgameSeasonJoinStage", "240"},
                                                 {"seasonalRelicStageOffset", "-250"}})}});
    server_ = std::make_unique<testing_support::ServerProcess>(
        folder_.path() / "server.db", documents,
        std::vector<std::string>{"--start-season", "--start-scheduled-event", "BonusRelics",
                                 "--follow-client-clock"});
    ASSERT_NE(server_->port(), 0) << server_->firstLine();
    ServerSettings::Get().baseAddress = "http://127.0.0.1:" + std::to_string(server_->port());
    kept_ = std::make_shared<AnswerKeepingTransport>(
        std::make_shared<ServerHttpTransport>(platform::HttpClient::Main()), "/prestige/prestige");
    ServerRequest::SetTransport(kept_);
    ASSERT_TRUE(Register());
    SyncAccount();
    // A player past the introductions: a tutorial would darken the screen over the panels and
    // hold back the ones the game opens by itself.
    for (const auto& entry : ZvEnumTable(static_cast<TutorialID*>(nullptr)).entries) {
      TutorialModel::instance()->CompleteTutorial(entry.value);
    }
    engine.Step(5, 1.0 / 60);
    widgets_ = platform::UiEventSystem::Attach(engine.engine());
  }
  void TearDown() override {
    engine.Step();
    if (server_) {
      EXPECT_EQ(server_->Stop(), 0);
    }
    server_.reset();
    ServerRequest::SetTransport(transport);
    ServerSettings::Get().baseAddress = previousBase_;
    ServerSettings::Get().sendGameClock = false;
    ServerVarsModel::endgameSeasonJoinStage = savedJoinStage_;
    ServerVarsModel::seasonalRelicStageOffset = savedSeasonalOffset_;
    DateTime::SetUtcClockForTesting(nullptr);
    g_clockShiftTicks = 0;
    hooks_.Restore();
    StartupTest::TearDown();
  }
  bool Register() {
    ServerAPI::Init("no_ad_id", "", "");
    std::optional<ServerResponse> registered;
    ServerAPI::Register([&](const ServerResponse& r) { registered = r; });
    Pump([&] { return registered.has_value(); });
    if (!registered || !registered->IsSuccess) return false;
    const std::string id = registered->GetString("player_id", "");
    const std::string token = registered->GetString("auth_token", "");
    ServerAPI::Init("no_ad_id", id, token);
    AccountModel* account = AccountModel::instance();
    if (account == nullptr) return false;
    account->adID = "no_ad_id";
    account->playerID = id;
    account->authToken = token;
    ServerRequestIdentity::Get().accountAdID = [] { return std::string("no_ad_id"); };
    ServerRequestIdentity::Get().accountPlayerID = [id] { return id; };
    ServerLoadState::Get().isPlayerRegistered = [] { return true; };
    return true;
  }
  void Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
      platform::HttpClient::Main().WaitForActivity(5);
      platform::HttpClient::Main().Poll();
      engine.Step();
    }
  }
  // The account's own sync: every model takes the server's keys.
  void SyncAccount() {
    std::optional<bool> synced;
    AccountModel::instance()->SyncPlayer(true, [&](bool ok) { synced = ok; });
    Pump([&] { return synced.has_value(); });
    ASSERT_TRUE(synced.value_or(false));
  }
  // The server's counters as a sync answers them.
  Json ServerCounters() {
    std::optional<ServerResponse> synced;
    ServerAPI::Sync([&](const ServerResponse& r) { synced = r; });
    Pump([&] { return synced.has_value(); });
    return synced && synced->IsSuccess ? synced->GetData() : Json::object();
  }
  // The run reaches `stage`, in the time the server believes it takes.
  void PlayTo(int stage) {
    StageLogicController::instance()->SetCurrentStage(stage);
    engine.RunFor(3, 0.1);  // the new theme's banner passes
    std::this_thread::sleep_for(std::chrono::milliseconds(stage * 1000 / 255 + 300));
    SyncAccount();
  }
  // The figure of each reward row the panel shows, as its amount reads.
  std::map<T, std::string> Promised(PrestigePanelScript* panel) {
    std::map<T, std::string> shown;
    for (PrestigeRewardListItem* row : panel->rewardGroup->Rows()) {
      if (!row->HasReward() || !row->amountText || !row->amountText->gameObject()->activeSelf()) {
        continue;
      }
      shown[row->currentRewardType] = Plain(row->amountText->GetText());
    }
    return shown;
  }
  // Presses the panel's prestige button and waits for the prestige to run its course.
  void PressPrestige(PrestigePanelScript* panel) {
    ASSERT_PRESS(engine, panel->yesButton.Get());
    Pump([] { return PrestigeModel::isPrestiging; });
    Pump([] { return !PrestigeModel::isPrestiging; });
    ASSERT_FALSE(PrestigeModel::isPrestiging);
    SkipReveals();
  }
  // The reward screens of what was won, skipped as a player skips them, and the gains flown in.
  void SkipReveals() {
    RewardAnimationController* reveals = RewardAnimationController::instance();
    for (int screens = 0; reveals && screens < 10; ++screens) {
      if (!engine.RunUntil([&] { return reveals->IsPlayingAnimation(); }, 100)) break;
      ASSERT_TRUE(PressRevealSkip());
    }
    engine.RunFor(3, 0.1);
  }

  testing_support::TempDir folder_;
  std::unique_ptr<testing_support::ServerProcess> server_;
  std::shared_ptr<AnswerKeepingTransport> kept_;
  platform::Connection widgets_;

 private:
  testing_support::HookSnapshot<ServerRequestIdentity, ServerLoadState> hooks_;
  std::string previousBase_;
  int savedJoinStage_ = 0;
  double savedSeasonalOffset_ = 0;
};

std::string Figure(double amount) {
  return "+" + ZVTool::ShowDoubleInShortString(ZVDouble(amount), false);
}

double Delta(const Json& after, const Json& before, const char* key) {
  return after.value(key, 0.0) - before.value(key, 0.0);
}

TEST_F(PrestigeRewardsTest, EveryRowThePanelShowsIsWhatTheServerPays) {
  PrestigeModel* prestige = PrestigeModel::instance();
  PlayerModel* player = PlayerModel::instance();
  EquipmentModel* equipment = EquipmentModel::instance();
  ASSERT_NE(prestige, nullptr);
  ASSERT_NE(equipment, nullptr);
  ASSERT_TRUE(prestige->HasNewPlayerBonus()) << "the registration started the new player's week";

  struct Round {
    const char* name;
    std::vector<T> rows;  // rows the panel shows; every row shown is compared
  } rounds[] = {
      {"a new player's first prestige",
       {T::Artifact, T::SkillPoint, T::FirstTimePrestige, T::AdditiveRelicMultiplier}},
      {"in the bonus-relics event and the season the first joined",
       {T::Artifact, T::AdditiveRelicMultiplier, T::SeasonalRelics, T::SeasonalRelicsMultiplier}},
      {"the season's next, its steps held multiplying the seasonal relics",
       {T::Artifact, T::AdditiveRelicMultiplier, T::SeasonalRelics, T::SeasonalRelicsMultiplier}},
  };
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.name);
    PlayTo(250);
    if (prestige->HasPrestigedBefore()) {
      ScheduledEventModel* events = ScheduledEventModel::instance();
      ASSERT_NE(events, nullptr);
      Pump([&] { return events->IsBonusActive(BonusType::OnlyPrestigeRelic); });
      ASSERT_TRUE(events->IsBonusActive(BonusType::OnlyPrestigeRelic));
      ASSERT_TRUE(EndgameModel::instance()->IsPlayerSeasonActive());
    }
    PrestigePanelScript* panel = PanelFactory::CreatePrestigePanel();
    ASSERT_NE(panel, nullptr);
    engine.Step(2);
    const std::map<T, std::string> promised = Promised(panel);
    for (T type : round.rows) EXPECT_TRUE(promised.count(type)) << static_cast<int>(type);

    const Json before = ServerCounters();
    const int additiveBefore = prestige->AdditiveRelicMultiplier;
    const int seasonalStepsBefore = prestige->SeasonalRelicMultiplier;
    const size_t itemsBefore = equipment->GetBackpackEquipment().size();
    kept_->last = Json();
    PressPrestige(panel);
    const Json& reply = kept_->last;
    ASSERT_TRUE(reply.is_object()) << "the prestige was answered";
    const Json after = ServerCounters();

    // Each row's figure is what the server granted, and what the device took.
    for (const auto& [type, text] : promised) {
      SCOPED_TRACE(static_cast<int>(type));
      switch (type) {
        case T::Artifact:
          EXPECT_EQ(text, Figure(reply.value("relics_received_prestige", 0.0)));
          EXPECT_EQ(text, Figure(Delta(after, before, "relics_received_server")));
          break;
        case T::SkillPoint:
          EXPECT_EQ(text, Figure(Delta(after, before, "skill_points_received")));
          break;
        case T::FirstTimePrestige: {
          size_t given = 0;
          for (const Json& reward : reply.value("rewards", Json::array())) {
            given += reward.value("item_type", "") == "equipment";
          }
          EXPECT_EQ(text, Figure(static_cast<double>(given)));
          EXPECT_EQ(text, Figure(static_cast<double>(equipment->GetBackpackEquipment().size() -
                                                     itemsBefore)));
          break;
        }
        case T::AdditiveRelicMultiplier:
          EXPECT_EQ(text, Figure(reply.value("additive_relic_multiplier", 0) - additiveBefore));
          EXPECT_EQ(prestige->AdditiveRelicMultiplier, reply.value("additive_relic_multiplier", 0));
          break;
        case T::SeasonalRelics:
          EXPECT_EQ(text, Figure(reply.value("seasonal_relics_received_prestige", 0.0)));
          EXPECT_EQ(text, Figure(Delta(after, before, "seasonal_relics_received")));
          break;
        case T::SeasonalRelicsMultiplier:
          EXPECT_EQ(text,
                    Figure(reply.value("seasonal_relic_multiplier", 0) - seasonalStepsBefore));
          EXPECT_EQ(prestige->SeasonalRelicMultiplier, reply.value("seasonal_relic_multiplier", 0));
          break;
        case T::GorakSouls:
          // The souls of the run, out of the day's most.
          EXPECT_EQ(text.substr(0, text.find(' ')),
                    std::to_string(static_cast<int>(Delta(after, before, "gorak_souls_collected"))));
          break;
        default: ADD_FAILURE() << "a row this test does not compare"; break;
      }
    }
    EXPECT_EQ(player->wallet().relics(), ZVDouble(after.value("relics", 0.0)));
    EXPECT_EQ(player->wallet().seasonalRelics(), ZVDouble(after.value("seasonal_relics", 0.0)));
  }
}

// The kind and count of each reward tile under `holder`, as its count reads ("x2500").
std::map<RewardID, double> Tiles(platform::GameObject* holder) {
  std::map<RewardID, double> tiles;
  if (holder == nullptr) return tiles;
  for (RewardListItem* item : holder->GetComponentsInChildren<RewardListItem>()) {
    const std::string text = item->rewardCountText ? Plain(item->rewardCountText->GetText()) : "";
    const size_t digits = text.find_first_of("0123456789");
    tiles[item->rewardID] = digits == std::string::npos ? -1 : std::stod(text.substr(digits));
  }
  return tiles;
}

TEST_F(PrestigeRewardsTest, AnEndedSeasonsResultShowsAndItsRewardIsCollectedThroughTheInbox) {
  PrestigeModel* prestige = PrestigeModel::instance();
  PlayerModel* player = PlayerModel::instance();
  AnnouncementModel* inbox = AnnouncementModel::instance();
  ASSERT_NE(inbox, nullptr);
  // A prestige past the join stage joins the season; the run then scores in it.
  PlayTo(250);
  std::optional<std::string> outcome;
  prestige->Prestige([&] { outcome = ""; }, [&](const std::string& code) { outcome = code; },
                     PrestigeModel::PrestigeBonus::None, true, true);
  Pump([&] { return outcome.has_value() && !PrestigeModel::isPrestiging; });
  ASSERT_EQ(outcome, std::optional<std::string>(""));
  SkipReveals();
  ASSERT_TRUE(EndgameModel::instance()->IsPlayerSeasonActive());
  PlayTo(250);
  std::optional<bool> scored;
  EndgameModel::instance()->UpdateProgress(true, false, [&] { scored = true; },
                                           [&] { scored = false; });
  Pump([&] { return scored.has_value(); });
  ASSERT_TRUE(scored.value_or(false));

  // The season ends; the next sync finds its result in the inbox, and the game shows it.
  g_clockShiftTicks += 15LL * 86400 * 10000000;
  SyncAccount();
  inbox->PullFromServer();
  std::shared_ptr<AnnouncementInfo> result;  // as the first pull brought it
  Pump([&] {
    for (const AnnouncementModel::Info& info : inbox->AllAnnouncementInfos) {
      if (info && info->Category == AnnouncementCategory::EndGameSeason) result = info;
    }
    return result != nullptr;
  });
  ASSERT_NE(result, nullptr) << "the season's result reached the inbox";
  EndgameSeasonCompletePanel* complete = nullptr;
  // The panels the game opened meanwhile (the rating prompt) are closed as a player closes them;
  // the result waits its turn behind them.
  for (int closed = 0; closed < 5; ++closed) {
    PanelScript* other = nullptr;
    for (const auto& handle : PanelModel::allPanels()) {
      PanelScript* p = handle.Get();
      if (p && !p->markForDestroy && !dynamic_cast<EndgameSeasonCompletePanel*>(p)) other = p;
    }
    if (other == nullptr || !other->smallCloseButton) break;
    ASSERT_PRESS(engine, other->smallCloseButton.Get());
    engine.RunFor(1, 0.1);
  }
  Pump([&] {
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* p = dynamic_cast<EndgameSeasonCompletePanel*>(handle.Get())) complete = p;
    }
    return complete != nullptr;
  });
  ASSERT_NE(complete, nullptr) << "the season-complete panel shows";
  engine.Step(2);
  const std::map<RewardID, double> shown = Tiles(complete->rewardListHolder.Get());
  // The first place of the shipped prizes.
  ASSERT_EQ(shown.size(), 2u);
  ASSERT_TRUE(shown.count(RewardID::Diamonds));
  ASSERT_TRUE(shown.count(RewardID::SeasonalRelics));
  ASSERT_PRESS(engine, complete->smallCloseButton.Get());
  engine.RunFor(1, 0.1);

  // Collected through the inbox: what the panel showed is what the server pays. The record is
  // stamped with the server's second, which the device's clock, set from the server's to the
  // second, may not have reached yet: the inbox lists it once it has.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const Json before = ServerCounters();
  const int diamondsBefore = player->wallet().Diamonds();
  int updates = 0;
  platform::Connection updated =
      inbox->AnnouncementInfoUpdatedDelegate.Connect([&updates] { ++updates; });
  AnnouncementPanelScript* panel = PanelFactory::CreateAnnouncementPanel(AnnouncementTab::News);
  ASSERT_NE(panel, nullptr);
  // The panel's list is rebuilt with each update of the inbox: the inbox as the server holds it.
  engine.Step(2);
  inbox->PullFromServer();
  int waited = 0;
  Pump([&] { return updates > 0 && ++waited > 20; });
  AnnouncementListItem* row = nullptr;
  Pump([&] {
    row = nullptr;
    for (auto& handle : panel->items) {
      AnnouncementListItem* item = handle.Get();
      if (item && item->info && item->info->AnnouncementID == result->AnnouncementID) row = item;
    }
    return row != nullptr;
  });
  ASSERT_NE(row, nullptr);
  const int collected = inbox->collectedCount;
  ASSERT_PRESS(engine, row->collectButton.Get());
  Pump([&] { return inbox->collectedCount > collected && inbox->collectsInFlight == 0; });
  EXPECT_EQ(inbox->collectedCount, collected + 1);
  SkipReveals();
  const Json after = ServerCounters();
  EXPECT_EQ(shown.at(RewardID::Diamonds), Delta(after, before, "diamond_received_server"));
  EXPECT_EQ(shown.at(RewardID::SeasonalRelics), Delta(after, before, "seasonal_relics_received"));
  EXPECT_EQ(player->wallet().seasonalRelics(), ZVDouble(after.value("seasonal_relics", 0.0)));
  EXPECT_EQ(player->wallet().Diamonds() - diamondsBefore, shown.at(RewardID::Diamonds));
}

}  // namespace
