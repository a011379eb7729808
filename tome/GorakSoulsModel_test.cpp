/*
 * Tests the soul counters and caps against a clock and server settings that the tests control.
 * Saves and server replies are loaded at chosen moments to see when today's count survives, and
 * runs of chosen length are held against the caps. Fields are set directly where a test needs a
 * starting state, so no change event accompanies those writes.
 */
#include "tome/GorakSoulsModel.h"

#include <gtest/gtest.h>

#include "battle/stage/StageLogicController.h"
#include "prestige/PrestigeModel.h"
#include "tome/TomeTestFixture.h"

namespace {

using platform::Json;

class GorakSoulsModelTest : public tome_test::TomeFixture {
 protected:
  void SetUp() override {
    TomeFixture::SetUp();
    // The daily cap is ten times the prestige cap, so each can be made the tighter one by choosing
    // today's count; a chance of 0.1 turns 400 stages into 40 souls.
    ServerVarsModel::gorakSoulsMaxPerDay = 1000;
    ServerVarsModel::gorakSoulsMaxPerPrestige = 100;
    ServerVarsModel::gorakSoulsBaseDropChance = 0.1f;
  }
  void At(const DateTime& time) { server_test::SetNow(time); }
};

TEST_F(GorakSoulsModelTest, TheDayCounterTurnsAtMidnightUtc) {
  struct Case {
    const char* what;
    DateTime saved, now;
    int today;
  };
  // The first two cases pin both ends: almost 24 hours within one date keep the 700, and one
  // second across midnight drops it.
  const Case cases[] = {
      {"the same day", DateTime(2026, 5, 1, 0, 0, 1, DateTimeKind::Utc),
       DateTime(2026, 5, 1, 23, 59, 59, DateTimeKind::Utc), 700},
      {"a second past midnight", DateTime(2026, 5, 1, 23, 59, 59, DateTimeKind::Utc),
       DateTime(2026, 5, 2, 0, 0, 0, DateTimeKind::Utc), 0},
      {"never checked", DateTime::MinValue, DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    At(c.saved);
    SaveDict<ISavableGlobal> saved;
    saved.Set("gorakSoulsThisDay", 700);
    saved.Set("lastUpdateUTC", c.saved);
    At(c.now);
    // The load itself runs the day check under the later clock and stamps that time, which the
    // last expectation reads.
    souls->LoadFromSaveDict(saved);
    EXPECT_EQ(souls->GetGorakSoulsThisDay(), c.today);
    EXPECT_EQ(souls->lastUpdateUTC, c.now);
  }
}

TEST_F(GorakSoulsModelTest, TheServersCountOfTodayIsKeptAcrossMidnight) {
  At(DateTime(2026, 5, 1, 23, 0, 0, DateTimeKind::Utc));
  // Stamps 1 May as the last check, so the reply below is the first thing to meet the new day. If
  // the count were stored before the day turned, the next read would reset the 40 to 0.
  souls->CheckIfNewDay();
  At(DateTime(2026, 5, 2, 0, 30, 0, DateTimeKind::Utc));
  souls->LoadFromServer(Json{{"gorak_souls_collected", 90}, {"daily_gorak_souls_collected", 40}});
  EXPECT_EQ(souls->GetGorakSoulsThisDay(), 40);
  EXPECT_EQ(souls->GorakSouls(), 90);
}

TEST_F(GorakSoulsModelTest, TheRunsSoulsWithinTheCaps) {
  StageLogicController* stages = Make<StageLogicController>("Stages");
  PrestigeModel* prestige = Make<PrestigeModel>("Prestige");
  prestige->startingStage = 100;
  struct Case {
    const char* what;
    int stage, today, forStage, pending;
  };
  // From stage 100, stage 500 gives 400 * 0.1 = 40 and stage 2000 gives 190. The 190 is cut to 100
  // by the prestige cap, or to 1000 - 950 = 50 by the day.
  const Case cases[] = {
      {"a plain run", 500, 0, 40, 40},
      {"the per-prestige cap", 2000, 0, 190, 100},
      {"what today leaves", 2000, 950, 190, 50},
      {"the daily cap reached", 2000, 1000, 0, 0},
      {"below its start", 50, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stages->currentStage = c.stage;
    // The first case, with a count of 0, makes the model stamp the current date; that lets the
    // counts written here in later cases survive the day check.
    souls->gorakSoulsThisDay = c.today;
    EXPECT_EQ(souls->GetGorakSoulsForCurrentStage(), c.forStage);
    EXPECT_EQ(souls->GetPendingGorakSouls(), c.pending);
  }
  player_test::g_challenge = true;
  GameFacts::Get().isInChallengeMode = [] { return true; };
  EXPECT_FALSE(souls->IsFeatureEnabled());
  // The same stage and count gave 40 above, so challenge mode alone accounts for the 0.
  stages->currentStage = 500;
  souls->gorakSoulsThisDay = 0;
  EXPECT_EQ(souls->GetGorakSoulsForCurrentStage(), 0);
  platform::GameObject::DestroyImmediate(prestige->gameObject());
  platform::GameObject::DestroyImmediate(stages->gameObject());
}

TEST_F(GorakSoulsModelTest, CountersNeverGoBelowZeroAndAPrestigeReportsItsGain) {
  int changes = 0;
  auto c = souls->GorakSoulsChangedEvent.Connect([&] { ++changes; });
  souls->SetGorakSoulsSpent(-5);
  EXPECT_EQ(souls->gorakSoulsSpent, 0);
  souls->AddGorakSouls(30);
  // One event for the clamped write of -5, which left the value at 0, and one for the 30 added.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(souls->SyncFromPrestige(Json{{"gorak_souls_collected", 55}}), 25);
  EXPECT_EQ(souls->SyncFromPrestige(Json{{"gorak_souls_spent", 10}}), 0);
  // A null Json is not an object, so it is ignored and the counters stay at 55 collected and 10
  // spent.
  EXPECT_EQ(souls->SyncFromPrestige(Json()), 0);
  EXPECT_EQ(souls->GorakSouls(), 45);
}

}  // namespace
