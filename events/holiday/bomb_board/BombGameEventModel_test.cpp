// The bomb board's copy of the server's boards and keys: an open sent only with a key and one at
// a time, the reply's status acted on, a bad tile skipped, and the limit window's catch-up.
#include <gtest/gtest.h>

#include "events/holiday/HolidayTestFixture.h"
#include "events/holiday/bomb_board/BombGameEventModel.h"
#include "battle/stage/StageLogicController.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/PrestigeScreenHooks.h"

namespace {

using holiday_test::HolidayFixture;
using holiday_test::kStart;
using Json = platform::Json;
using S = BombGameTileState;

// Gives each test a fresh board model beside the holiday model of the base fixture, with an event
// already loaded.
class BombGameEventModelTest : public HolidayFixture {
 protected:
  void SetUp() override {
    HolidayFixture::SetUp();
    bomb = Make<BombGameEventModel>("BombGameEventModel");
    // Without a parsed event IsEventRunning would be false and the prestige hooks would answer
    // nothing.
    model->ParseEventInfoDict(EventReply(0), true);
  }
  // The board goes before the base fixture takes down what it was built on; the check covers a
  // SetUp that stopped early.
  void TearDown() override {
    if (bomb) platform::GameObject::DestroyImmediate(bomb->gameObject());
    HolidayFixture::TearDown();
  }
  BombGameEventModel* bomb = nullptr;
};

// The level count is a lower bound, so the table may grow. The index equal to the count is the
// first one past the end and must give null.
TEST_F(BombGameEventModelTest, TheBuiltInLevelsGrowFromThreeByThree) {
  ASSERT_GE(bomb->LevelCount(), 20);
  EXPECT_EQ(bomb->GetLevelInfo(0)->rows, 3);
  EXPECT_EQ(bomb->GetLevelInfo(bomb->LevelCount() - 1)->cols, 6);
  EXPECT_EQ(bomb->GetLevelInfo(bomb->LevelCount()), nullptr);
  EXPECT_TRUE(BombGameEventModel::IsEventRunning());
}

TEST_F(BombGameEventModelTest, AnOpenNeedsAKeyAndGoesOneAtATime) {
  int refused = 0;
  auto on = bomb->NotEnoughCurrencyEvent.Connect([&] { ++refused; });
  std::vector<S> shown;
  // Received and spent are both 0 here, so the open is refused: one event, one Unrevealed callback
  // and no request.
  EXPECT_FALSE(bomb->OpenTile(0, [&](S s) { shown.push_back(s); }));
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(shown, std::vector<S>{S::Unrevealed});
  EXPECT_TRUE(transport->requests.empty());
  // The spent count is not in this reply and stays 0, which leaves 2 keys.
  bomb->LoadFromServer(Json{{"bomb_game_currency_received", 2}});
  ASSERT_TRUE(bomb->OpenTile(3, [&](S s) { shown.push_back(s); }));
  // A key is still there, so it is the open under way that refuses this one.
  EXPECT_FALSE(bomb->OpenTile(4, {}));
  ASSERT_EQ(LastPath(), "/bomb_game/open");
  EXPECT_EQ(LastBody()["open_index"], 3);
  int won = 0;
  auto w = bomb->BoardWonEvent.Connect([&](const ServerResponse&) { ++won; });
  // One reply covers a win, the counters and bad tiles together: "x" is no integer and 7 is above
  // 3, so two of the four current tiles remain. Keys are 2 received less 1 spent.
  Answer(200, Json{{"status", "won"},
                   {"previous", {1, 1, 3, 1}},
                   {"current", {0, 0, "x", 7}},
                   {"bomb_game_board_number", 1},
                   {"bomb_game_currency_spent", 1}});
  EXPECT_EQ(shown.back(), S::Checkmark);
  EXPECT_EQ(won, 1);
  EXPECT_EQ(bomb->CurrentBoardNumber, 1);
  EXPECT_EQ(bomb->GameCurrency(), 1);
  EXPECT_EQ(bomb->CurrentBoard, (std::vector<S>{S::Unrevealed, S::Unrevealed}));
  // Three checkmarks come from the previous board; the current one has none.
  EXPECT_EQ(bomb->GetNumCheckmarks(true), 3);
  EXPECT_TRUE(bomb->cacheInvalid);
  // A failed open costs no key and calls nothing back.
  ASSERT_TRUE(bomb->OpenTile(0, [&](S s) { shown.push_back(s); }));
  Answer(500, Json{{"_error", {{"http_code", 500}, {"message", "no"}}}});
  EXPECT_EQ(bomb->GameCurrency(), 1);
  // Still the Unrevealed and the Checkmark from before.
  EXPECT_EQ(shown.size(), 2u);
}

// The window ended 3 days less 2 hours before kStart. Two whole days fit in that time, so the end
// moves by 3 days to 2 hours after kStart.
TEST_F(BombGameEventModelTest, TheLimitWindowJumpsToTheNextBoundaryAfterALongAbsence) {
  bomb->LoadFromServer(Json{{"bomb_game_currency_received_prestige_count", 4},
                            {"bomb_game_currency_prestige_limit_expires_at", Date(kStart.AddDays(-3).AddHours(2))}});
  bomb->CheckPrestigeLimitReset();
  EXPECT_EQ(bomb->GameCurrencyPrestigeCount, 0);
  EXPECT_EQ(bomb->GameCurrencyPrestigeLimitExpiry, kStart.AddHours(2));
  // The end now lies ahead, so a second check must leave a new count alone.
  bomb->GameCurrencyPrestigeCount = 2;
  bomb->CheckPrestigeLimitReset();
  EXPECT_EQ(bomb->GameCurrencyPrestigeCount, 2);
}

TEST_F(BombGameEventModelTest, TheFarmStageLiesTheFractionOfTheWayToTheBestPrestigeStage) {
  EXPECT_FLOAT_EQ(ServerVarsModel::bombGameEventCurrencyFarmingStagePercentage, 0.9f);
  struct Case {
    int advancedStart, best;
    float fraction;
    int stage;
  };
  for (const Case& c : {Case{1000, 5000, 0.9f, 4600}, Case{0, 100, 0.9f, 90}, Case{1, 1, 0.9f, 1},
                        Case{300, 1234, 0.5f, 767}}) {
    SCOPED_TRACE(testing::Message() << c.advancedStart << " to " << c.best);
    EXPECT_EQ(BombGameEventModel::PerformStageScalingFormula(c.advancedStart, c.best, c.fraction),
              c.stage);
  }
}

// Sets up the two models the amount hook reads: the prestige model for the farm stage and the
// stage controller for the current stage.
TEST_F(BombGameEventModelTest, APrestigeFromTheFarmStageIsWorthTenKeysUntilTheLimit) {
  EXPECT_EQ(BombGameEventModel::GetBombGamePrestigeAmount(), 10);
  EXPECT_EQ(ServerVarsModel::bombGameEventPrestigeRewardLimit, 99);
  auto* prestige = Make<PrestigeModel>("PrestigeModel");
  auto* stage = Make<StageLogicController>("StageLogicController");
  prestige->prestigeCount = 1;
  prestige->maxPrestigeStageCount = 5000;
  const int farm = bomb->GetBombGameEventCurrencyFarmStage();
  EXPECT_EQ(farm, BombGameEventModel::PerformStageScalingFormula(
                      prestige->GetAdvancedStartNextStage(), 5000, 0.9f));
  struct Case {
    const char* name;
    int stage, count;
    double keys;
    bool reached;
  };
  // The first two cases stand on either side of the farm stage, the last two on either side of the
  // limit. The last is 50 stages above the farm stage, so the limit alone brings its keys to 0.
  for (const Case& c : {Case{"below the farm stage", farm - 1, 0, 0, false},
                        Case{"at it", farm, 0, 10, false}, Case{"one under the limit", farm, 98, 10, false},
                        Case{"at the limit", farm + 50, 99, 0, true}}) {
    SCOPED_TRACE(c.name);
    stage->currentStage = c.stage;
    bomb->GameCurrencyPrestigeCount = c.count;
    EXPECT_EQ(bomb->HasReachedCurrencyLimit(), c.reached);
    EXPECT_DOUBLE_EQ(static_cast<double>(
                         PrestigeHooks::Get().eventPrestigeReward(PrestigeRewardType::BombGameEventCurrency)),
                     c.keys);
    const auto row = PrestigeScreenHooks::Get().eventReward(PrestigeRewardType::BombGameEventCurrency);
    // The row is there in all four cases, including the two that pay nothing.
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->nameId, "BOMB_GAME_CURRENCY");
    EXPECT_EQ(row->dailyCount, c.count);
    EXPECT_EQ(row->dailyLimit, 99);
    EXPECT_EQ(row->limitReached, c.reached);
  }
  // Before a first prestige no prestige pays keys, and the row is not shown.
  prestige->prestigeCount = 0;
  EXPECT_FALSE(PrestigeScreenHooks::Get().eventReward(PrestigeRewardType::BombGameEventCurrency));
  // The hooks find these models through their instances, so one left alive could change what a
  // later test sees.
  platform::GameObject::DestroyImmediate(stage->gameObject());
  platform::GameObject::DestroyImmediate(prestige->gameObject());
}

// Speed-up 0 is the case that matters most: taken as it is, it would stop the animations, so the
// scale must fall back to 1.
TEST_F(BombGameEventModelTest, FastAnimationsRunAtTheServersSpeedUp) {
  const float shipped = ServerVarsModel::bombGameSkipAnimationsMult;
  EXPECT_FLOAT_EQ(shipped, 3.0f);
  struct Case {
    const char* name;
    bool fast;
    float mult, scale;
  };
  for (const Case& c : {Case{"off", false, 3.0f, 1.0f}, Case{"on, shipped", true, 3.0f, 3.0f},
                        Case{"on, another speed-up", true, 1.5f, 1.5f},
                        Case{"on, speed-up 0 counts as off", true, 0.0f, 1.0f}}) {
    SCOPED_TRACE(c.name);
    ServerVarsModel::bombGameSkipAnimationsMult = c.mult;
    bomb->UseFastAnimations = c.fast;
    EXPECT_FLOAT_EQ(bomb->AnimationTimeScale(), c.scale);
  }
  // The setting is static and outlives the test. The loop uses EXPECT, not ASSERT, so a failed
  // case still reaches this line.
  ServerVarsModel::bombGameSkipAnimationsMult = shipped;
}

}  // namespace
