// The prestige flow on canned replies: the order of its steps, what it applies, and that the
// flag clears on every way out.
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/GameEvents.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "player/model/PlayerHooks.h"
#include "prestige/PrestigeTestFixture.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "skills/talents/TalentHooks.h"
#include "testing/LogCapture.h"

namespace {

// The hooks and both delegates append to `steps`, so a test can compare the whole order of a
// prestige with one list. Saving, loading and syncing are only recorded, hence the state a test
// finds afterwards was set by the model itself and not by a reload.
class PrestigeFlowTest : public prestige_test::PrestigeFixture {
 protected:
  void SetUp() override {
    PrestigeFixture::SetUp();
    PrestigeHooks& hooks = PrestigeHooks::Get();
    hooks.saveGame = [this] { steps.push_back("save"); };
    hooks.loadGame = [this] { steps.push_back("load"); };
    hooks.syncPlayer = [this] { steps.push_back("sync"); };
    pre_ = prestige->prePrestigeDelegate.Connect(
        [this](int stage) { steps.push_back("pre " + std::to_string(stage)); });
    post_ = prestige->prestigeDelegate.Connect(
        [this] { steps.push_back("prestige at " + std::to_string(stages->currentStage)); });
  }
  // Feeds a canned reply straight to the result handler. The flag is raised first, as for a
  // prestige under way, so a later check that it is down proves the handler cleared it. One engine
  // step lets work left for the next frame finish before the test looks.
  void Run(const char* reply, bool success = true, const char* code = "") {
    ServerResponse response(platform::Json::parse(reply));
    response.IsSuccess = success;
    response.ErrorCode = code;
    PrestigeModel::isPrestiging = true;
    prestige->HandlePrestigeResult(stages->currentStage, response);
    engine_.Step();
  }

  std::vector<std::string> steps;
  platform::Connection pre_, post_;
};

TEST_F(PrestigeFlowTest, ASuccessfulReplyRunsItsStepsInOrderAndStartsTheNextRun) {
  stages->currentStage = 250;
  Run(R"({"start_stage": 3, "additive_relic_multiplier": 5, "relics_received_prestige": 90,
          "last_skill_point_collection_stage": 250, "prestige_count": 1,
          "rewards": [{"item_type": "skill_point", "data": {"count": 2}}]})");
  // The listeners still see stage 250, although the reply already named 3, and the save precedes
  // the load so that a reload finds the new run.
  EXPECT_EQ(steps, (std::vector<std::string>{"pre 250", "prestige at 250", "save", "load"}));
  EXPECT_FALSE(PrestigeModel::isPrestiging);
  EXPECT_EQ(stages->currentStage, 3);
  EXPECT_EQ(prestige->startingStage, 3);
  EXPECT_EQ(prestige->maxPrestigeStageCount, 250);
  EXPECT_EQ(prestige->maxPrestigeStageForSkillPoints, 250);
  EXPECT_EQ(prestige->AdditiveRelicMultiplier, 5);
  EXPECT_EQ(prestige->relicDrop, ZVDouble(90));
  EXPECT_EQ(prestige->GetPrestigeCount(), 1);
  EXPECT_TRUE(prestige->HasPrestigedBefore());
  EXPECT_EQ(player->currencies().skillPoints(), 2);
  EXPECT_NE(prestige->lastPrestigeTime, DateTime::MinValue);
}

TEST_F(PrestigeFlowTest, TheTalentsHearTheMomentsBeforeAndDuringAPrestige) {
  platform::Connection before =
      GameEvents::PrePrestige().Connect([this] { steps.push_back("talents pre"); });
  platform::Connection during = GameEvents::Prestige().Connect([this] { steps.push_back("talents"); });
  stages->currentStage = 40;
  Run(R"({"start_stage": 2})");
  // The game's signals are joined when the model is made, so they speak before later listeners.
  EXPECT_EQ(steps, (std::vector<std::string>{"talents pre", "pre 40", "talents", "prestige at 40",
                                             "save", "load"}));
}

// The server ends the run when it accepts the prestige: the stage requests report is the new
// run's from then, while the prestige's listeners run and the battle still holds the old one.
TEST_F(PrestigeFlowTest, RequestsReportTheNewRunsStageFromTheAcceptedReply) {
  auto reported = [] { return ServerRequestIdentity::Get().PlayerStage().value_or(-1); };
  std::vector<int> heard;
  platform::Connection before =
      prestige->prePrestigeDelegate.Connect([&](int) { heard.push_back(reported()); });
  platform::Connection during =
      prestige->prestigeDelegate.Connect([&] { heard.push_back(reported()); });
  const struct {
    const char* name;
    const char* reply;
    bool success;
    // One entry for each delegate that fired, in order. An accepted reply gives two, both the new
    // run's stage while the battle is still at 250; the refusal fires neither, so the list stays
    // empty.
    std::vector<int> heard;
    int after;
  } cases[] = {
      {"an advanced start", R"({"start_stage": 37})", true, {37, 37}, 37},
      {"no start stage", "{}", true, {1, 1}, 1},
      {"a refusal", "{}", false, {}, 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    stages->currentStage = 250;
    Run(c.reply, c.success, c.success ? "" : "406");
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(reported(), c.after) << "afterwards the battle's stage";
    // The new run's stage is held only while the reply is handled; left set, it would go on hiding
    // the battle's stage from the requests.
    EXPECT_FALSE(prestige->StartStageOfNewRun().has_value());
  }
}

TEST_F(PrestigeFlowTest, AReplyWithoutKeysStartsAtStageOne) {
  stages->currentStage = 90;
  Run("{}");
  EXPECT_EQ(stages->currentStage, 1);
  // Without `prestige_count` in the reply the count still rises from 0 to 1.
  EXPECT_EQ(prestige->GetPrestigeCount(), 1);
  EXPECT_FALSE(PrestigeModel::isPrestiging);
}

// Of these codes only 403 leads to a sync. The rows list all recorded steps, so the empty lists
// also show that a failure announces, saves and loads nothing; an empty code is treated as a
// missing connection. Stage 90 and the count of 0 stay as they were.
TEST_F(PrestigeFlowTest, EveryFailureClearsTheFlagWithAtMostOneAccurateAlert) {
  struct Case {
    const char* code;
    std::vector<std::string> steps;
    const char* logged;
  } cases[] = {
      {"403", {"sync"}, "403 Forbidden"},   {"406", {}, "MAX_PRESTIGE_REACHED_DESC"},
      {"409", {}, "409: Prestige blocked"}, {"500", {}, "ERROR_GENERIC"},
      {"", {}, "INTERNET_REQUIRED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    steps.clear();
    testing_support::LogCapture logs;
    stages->currentStage = 90;
    Run("{}", false, c.code);
    EXPECT_FALSE(PrestigeModel::isPrestiging);
    EXPECT_EQ(steps, c.steps);
    EXPECT_TRUE(logs.Contains(c.logged));
    EXPECT_EQ(stages->currentStage, 90);
    EXPECT_EQ(prestige->GetPrestigeCount(), 0);
  }
}

// The exception has to end up in the log and not leave the handler. If the flag stayed up, later
// prestiges would be ignored as ones started while another runs.
TEST_F(PrestigeFlowTest, AThrowingSubscriberStillClearsTheFlag) {
  platform::Connection thrower =
      prestige->prestigeDelegate.Connect([] { throw std::runtime_error("broken subscriber"); });
  testing_support::LogCapture logs;
  Run("{}");
  EXPECT_FALSE(PrestigeModel::isPrestiging);
  EXPECT_TRUE(logs.Contains("broken subscriber"));
}

// The day's equipment is all farmed when no stage of the reply's drop list has more than one drop
// left: said once, after the game has loaded again, and only past the farming stage.
TEST_F(PrestigeFlowTest, TheFullFarmingNoticeComesOnceAfterTheReload) {
  // The load chain outlives this test, so the test remembers whether the game already counted as
  // loaded and restarts the chain at the end only if it raised that step itself.
  const bool loadedBefore = LoadChain::Reached(LoadStep::GameLoaded);
  struct Case {
    const char* name;
    const char* reply;
    int stage;
    bool shownBefore;
    bool notice;
  } cases[] = {
      {"all farmed", R"({"equipment_drop_stage_list": [1, 0, 1]})", 250, false, true},
      {"a stage with drops left", R"({"equipment_drop_stage_list": [1, 2]})", 250, false, false},
      {"no list", "{}", 250, false, false},
      {"below the farming stage", R"({"equipment_drop_stage_list": [0]})", 150, false, false},
      {"said before", R"({"equipment_drop_stage_list": [0]})", 250, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Run raises this to the row's stage, and the farming stage depends on the highest stage
    // reached. Without the reset the row at 150 would be measured against the 250 of the rows
    // before.
    prestige->maxPrestigeStageCount = 0;
    prestige->equipmentFarmingPanelShown = c.shownBefore;
    stages->currentStage = c.stage;
    testing_support::LogCapture logs;
    Run(c.reply);
    EXPECT_FALSE(logs.Contains("EQUIPMENT_FARMING_FULL_PER_DAY")) << "not before the reload";
    LoadChain::Raise(LoadStep::GameLoaded);
    EXPECT_EQ(logs.Contains("EQUIPMENT_FARMING_FULL_PER_DAY"), c.notice);
    EXPECT_EQ(prestige->equipmentFarmingPanelShown, c.shownBefore || c.notice);
    // A fresh capture is needed because `logs` may already hold the first notice; raising the step
    // again must add none.
    testing_support::LogCapture again;
    LoadChain::Raise(LoadStep::GameLoaded);
    EXPECT_FALSE(again.Contains("EQUIPMENT_FARMING_FULL_PER_DAY")) << "once";
  }
  if (!loadedBefore) LoadChain::Restart();
}

TEST_F(PrestigeFlowTest, ASecondPrestigeWhileOneRunsIsIgnored) {
  stages->currentStage = 100;
  // With the flag already up the call gets to neither the listeners nor the save and the load, so
  // nothing is recorded.
  PrestigeModel::isPrestiging = true;
  prestige->TournamentPrestige(100, ServerResponse(platform::Json::parse("{}")));
  engine_.Step();
  EXPECT_TRUE(steps.empty());
}

TEST_F(PrestigeFlowTest, TheSaveRoundTripsEveryCounter) {
  prestige->maxPrestigeStageCount = 1234;
  prestige->maxPrestigeStageForSkillPoints = 1200;
  prestige->startingStage = 7;
  prestige->AdditiveRelicMultiplier = 35;
  prestige->SeasonalRelicMultiplier = 10;
  prestige->relicDrop = ZVDouble(5e30);
  prestige->equipmentFarmingPanelShown = true;
  prestige->prestigeCount = 4;
  prestige->lastPrestigeTime = DateTime(2026, 3, 4, 5, 6, 7, DateTimeKind::Utc);
  SaveDict<ISavableGlobal> saved;
  prestige->SaveToSaveDict(saved);
  // The old object is destroyed and a new one made, so the values checked below can come only from
  // the dictionary. 5e30 relics are far past what a 64-bit integer holds, so the amount must not
  // be narrowed to one on the way.
  platform::GameObject::DestroyImmediate(prestige->gameObject());
  prestige = platform::GameObject::Create("PrestigeModel")->AddComponent<PrestigeModel>();
  prestige->LoadFromSaveDict(saved);
  EXPECT_EQ(prestige->maxPrestigeStageCount, 1234);
  EXPECT_EQ(prestige->maxPrestigeStageForSkillPoints, 1200);
  EXPECT_EQ(prestige->startingStage, 7);
  EXPECT_EQ(prestige->AdditiveRelicMultiplier, 35);
  EXPECT_EQ(prestige->SeasonalRelicMultiplier, 10);
  EXPECT_EQ(prestige->relicDrop, ZVDouble(5e30));
  EXPECT_TRUE(prestige->equipmentFarmingPanelShown);
  EXPECT_EQ(prestige->GetPrestigeCount(), 4);
  EXPECT_EQ(prestige->lastPrestigeTime, DateTime(2026, 3, 4, 5, 6, 7, DateTimeKind::Utc));
  // A new game never prestiged.
  SaveDict<ISavableGlobal> empty;
  // This loads into the model that still holds the values above, so missing keys have to reset the
  // fields to their defaults and not leave them alone.
  prestige->LoadFromSaveDict(empty);
  EXPECT_EQ(prestige->lastPrestigeTime, DateTime::MinValue);
  EXPECT_EQ(prestige->startingStage, 1);
  EXPECT_FALSE(prestige->HasPrestigedBefore());
}

// The start is the later of the two dates: registered 400 days after the server's date, the
// registration wins; 30 days before it, the server's date does.
TEST_F(PrestigeFlowTest, TheNewPlayerBonusStartsAtTheAccountsRegistration) {
  DateTime serverStart;
  ASSERT_TRUE(DateTime::TryParse(ServerVarsModel::newPlayerRelicMultBonusStartDate, serverStart));
  struct Case {
    const char* name;
    DateTime registered;
    DateTime start;
  } cases[] = {
      {"registered after the server's date", serverStart.AddDays(400), serverStart.AddDays(400)},
      {"registered before it", serverStart.AddDays(-30), serverStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the load, which works out the default start from the registration date when the
    // save has none.
    PlayerHooks::Get().registeredTime = [&c] { return c.registered; };
    SaveDict<ISavableGlobal> newGame;
    prestige->LoadFromSaveDict(newGame);
    EXPECT_EQ(prestige->NewPlayerRelicMultBonusStartDate, c.start);
    // A server without the key leaves the same default; one with it decides.
    prestige->SyncToServer(platform::Json::object());
    EXPECT_EQ(prestige->NewPlayerRelicMultBonusStartDate, c.start);
  }
  prestige->SyncToServer(
      platform::Json{{"additive_relic_multiplier_bonus_start_date", "03/01/2024 10:00:00"}});
  DateTime sent;
  // Parsing the same text the same way keeps the test from depending on whether 03/01 is read as
  // March or January.
  ASSERT_TRUE(DateTime::TryParse("03/01/2024 10:00:00", sent));
  EXPECT_EQ(prestige->NewPlayerRelicMultBonusStartDate, sent);
}

}  // namespace
