// The estimates of what a prestige pays, against the formulas and the default variables.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/stage/StageLogicHooks.h"
#include "foundation/GameFacts.h"
#include "prestige/PrestigeTestFixture.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"

namespace {

using PrestigeEstimatesTest = prestige_test::PrestigeFixture;

TEST(PrestigeRelicFormulaTest, TheGameShipsTheVariablesTheFormulaWasWrittenFor) {
  EXPECT_EQ(ServerVarsModel::relicStageMult3, 5e-7);
  EXPECT_EQ(ServerVarsModel::seasonalRelicStageMult, 10);
  EXPECT_EQ(ServerVarsModel::seasonalRelicStageBase, 10);
}

// At stage 100 the formula gives 84.29298911, which the plain reward rounds up to 85. The total is
// rounded last: 84.29298911 x 2 x 1.00085 is about 168.73, so 169. Multiplying the already rounded
// 85 would end at 171, outside the tolerance of 1.
TEST_F(PrestigeEstimatesTest, RelicAmountIsRoundedUpAndTheTotalTakesTheBonuses) {
  stages->currentStage = 100;
  EXPECT_EQ(prestige->GetPrestigeRewardAmount(PrestigeRewardType::Artifact), ZVDouble(85));
  Post(BonusType::PrestigeRelic, 2);
  Post(BonusType::OnlyPrestigeRelic, 1, "Only");
  const double expected = std::ceil(84.29298911 * 2 * (1 + 0.00017f * 5));
  // The run passes the farm stage of a new player (highest stage 0): five steps count already.
  EXPECT_NEAR(static_cast<double>(prestige->GetTotalRelicsFromStageCount(true)), expected, 1);
}

// With no season, 600 is the middle of 200 and 1000, while half of 80 would be 40 and is lifted to
// the minimum of 60. Challenge mode has no such minimum: 81 gives 40, half rounded down, and 0
// stays 0.
TEST_F(PrestigeEstimatesTest, PrestigeStageFollowsTheSeasonAndTheAdvancedStart) {
  struct Case {
    const char* name;
    int maxStage;
    double advancedStart;
    int season;
    // Having a season and being in an active one are separate answers: with season 3 in both rows,
    // this flag alone moves the result from 1 to 90000, half the join stage of 180000.
    bool seasonActive;
    bool challenge;
    int expected;
  } cases[] = {
      {"no season, advanced start", 1000, 200, -1, false, false, 600},
      {"no season, minimum", 80, 0, -1, false, false, 60},
      {"season not active", 1000, 0, 3, false, false, 1},
      {"season active", 1000, 0, 3, true, false, 90000},
      {"challenge", 81, 0, -1, false, true, 40},
      {"challenge, nothing yet", 0, 0, -1, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prestige->maxPrestigeStageCount = c.maxStage;
    // Posting under one name lets a row replace the value of the row before. The second row
    // depends on it: its 0 has to displace the 200, or the minimum of 60 would not show.
    Post(BonusType::AdvancedStart, c.advancedStart, "Advanced");
    PrestigeHooks::Get().activeSeasonID = [&] { return c.season; };
    GameFacts::Get().isPlayerSeasonActive = [&] { return c.seasonActive; };
    player_test::g_challenge = c.challenge;
    EXPECT_EQ(prestige->GetPrestigeStage(), c.expected);
  }
}

// The advanced start is first limited to the current stage and then raised to at least 1, and
// `capped` tells only of the limit. So 150 at stage 100 gives 100 and true, 5 at stage 0 gives 1
// and true, while a plain 0 becomes 1 with false.
TEST_F(PrestigeEstimatesTest, NextStartStageStaysWithinOneAndTheCap) {
  struct Case {
    int current;
    double advancedStart;
    int expected;
    bool capped;
  } cases[] = {{100, 0, 1, false}, {100, 50, 50, false}, {100, 150, 100, true}, {0, 5, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current * 1000 + c.advancedStart);
    stages->currentStage = c.current;
    Post(BonusType::AdvancedStart, c.advancedStart, "Advanced");
    bool capped = false;
    EXPECT_EQ(prestige->GetNextPrestigeStartingStage(capped), c.expected);
    EXPECT_EQ(capped, c.capped);
  }
}

// The next run's advanced start: in challenge mode floor(memory x stage) with the memory clamped
// to 0 .. advancedStartMaxStagePercentage (1), else the advanced-start total; either is capped at
// the battle's maximum stage, which outside an active season is the season join stage (180000)
// and in one the server's maximum stage (1000000).
TEST_F(PrestigeEstimatesTest, TheAdvancedStartFollowsTheMemoryOrTheBonusUpToTheMaximumStage) {
  testing_support::HookSnapshot<StageLogicHooks> stageHooks;
  struct Case {
    const char* name;
    bool challenge;
    bool seasonActive;
    int current;
    double memory;    // 0: nothing posted
    double advanced;  // 0: nothing posted
    int expected;
  } cases[] = {
      {"challenge, nothing posted", true, false, 777, 0, 0, 0},
      {"challenge, half the stage", true, false, 777, 0.5, 0, 388},
      {"challenge, memory above the cap", true, false, 777, 1.5, 0, 777},
      {"challenge, the advanced start does not count", true, false, 777, 0, 300, 0},
      {"nothing posted", false, false, 1000, 0, 0, 0},
      {"the advanced start", false, false, 1000, 0, 300, 300},
      {"capped at the season join stage", false, false, 1000, 0, 500000, 180000},
      {"in a season, capped at the maximum stage", false, true, 1000, 0, 2000000, 1000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player_test::g_challenge = c.challenge;
    StageLogicHooks::Get().isPlayerSeasonActive = [&] { return c.seasonActive; };
    stages->currentStage = c.current;
    // Both bonuses are posted in every pass, so a 0 clears what the row before left, such as the
    // 300 that must be gone for the second "nothing posted" row to expect 0.
    Post(BonusType::MemoryClan, c.memory, "Memory");
    Post(BonusType::AdvancedStart, c.advanced, "Advanced");
    EXPECT_EQ(prestige->GetAdvancedStartNextStage(), c.expected);
  }
  // The slot last set refers to a row of the finished loop, so the earlier hooks go back before
  // the fixture is torn down.
  stageHooks.Restore();
}

// The lifetime bonuses are 1 + count x rate: with no rate posted they give nothing however many
// prestiges and relic multiplier steps the player has.
TEST_F(PrestigeEstimatesTest, TheLifetimeBonusesAreOnePlusTheCountTimesTheirRate) {
  // Whatever achievement is asked for answers 120, which serves as the prestige count: 1 + 120 x
  // 0.01 is 2.2. With the 3000 steps below, 1 + 3000 x 0.01 is 31.
  GameFacts::Get().achievementProgress = [](const std::string&) { return 120.0; };
  prestige->AdditiveRelicMultiplier = 3000;
  struct Case {
    const char* name;
    double rate;  // 0: nothing posted
    double damage;
    double skills;
  } cases[] = {{"nothing posted", 0, 1, 1}, {"a rate of 0.01", 0.01, 2.2, 31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Post(BonusType::DamagePerLifetimePrestige, c.rate, "PerPrestige");
    Post(BonusType::AllActiveSkillAmountPerAdditiveRelicMultiplier, c.rate, "PerStep");
    // These two calls turn the rates just posted into the bonuses filed under the IDs read below,
    // so they have to follow the posts.
    prestige->UpdateBonusPerLifetimePrestige();
    prestige->UpdateBonusPerLifetimeRelicBooster();
    EXPECT_NEAR(static_cast<double>(bonuses->GetBonusFromModifierID(
                    "BonusPerLifetimePrestige.AllDamage", BonusType::AllDamage)),
                c.damage, 1e-9);
    EXPECT_NEAR(static_cast<double>(bonuses->GetBonusFromModifierID(
                    "BonusPerLifetimeRelicBooster.AllActiveSkillAmount",
                    BonusType::AllActiveSkillAmount)),
                c.skills, 1e-9);
  }
}

// With stage 1000 already paid, stage 1234 passes 1050, 1100, 1150 and 1200, which makes 4 points,
// and the next multiple of 50 is 1250.
TEST_F(PrestigeEstimatesTest, SkillPointsCountTheMultiplesPassedSinceTheLastPaidStage) {
  prestige->maxPrestigeStageForSkillPoints = 1000;
  stages->currentStage = 1234;
  EXPECT_EQ(prestige->GetSkillPointsFromPrestige(), 4);
  EXPECT_EQ(prestige->GetNextStageLevelForSkillPoints(), 1250);
  EXPECT_EQ(prestige->GetSkillPointsFromPrestige(500000),
            prestige->GetSkillPointsFromPrestige(200000));
}

// 1000 steps at 0.00017 each give 1 + 0.17.
TEST_F(PrestigeEstimatesTest, AdditiveRelicMultiplierStepsAndTheirCap) {
  prestige->AdditiveRelicMultiplier = 1000;
  EXPECT_NEAR(static_cast<double>(prestige->GetCurrentAdditiveRelicMultiplierBonus()), 1.17, 1e-5);
  prestige->AdditiveRelicMultiplier = 0;
  stages->currentStage = 500;
  Post(BonusType::AdditiveRelicMultiplierBoost, 1, "Boost");
  EXPECT_EQ(prestige->GetUncappedAdditiveAdvancedStartGain(), 5);
  EXPECT_TRUE(prestige->CanReceiveAdditiveRelicMultipler());
  EXPECT_EQ(prestige->GetPrestigeRewardAmount(PrestigeRewardType::AdditiveRelicMultiplier),
            ZVDouble(5));
  // At the cap the next value stays where it is, although stage 500 would still add 5 steps.
  prestige->AdditiveRelicMultiplier = ServerVarsModel::additiveRelicMultiplierMax;
  EXPECT_EQ(prestige->GetNextAdditiveRelicMultiplier(),
            ServerVarsModel::additiveRelicMultiplierMax);
}

TEST_F(PrestigeEstimatesTest, SeasonalStepsExistOnlyInAnActiveSeason) {
  // Fourteen days are answered from the start, so the zeros below come from the missing season and
  // not from one without length. Once it is active the limit is 700, which is 50 for each of the
  // 14 days.
  PrestigeHooks::Get().daysInSeason = [] { return 14; };
  EXPECT_EQ(prestige->GetMaxSeasonalRelicsMultiplier(), 0);
  EXPECT_EQ(prestige->GetPrestigeRewardAmount(PrestigeRewardType::SeasonalRelics), ZVDouble(0));
  GameFacts::Get().isPlayerSeasonActive = [] { return true; };
  PrestigeHooks::Get().activeSeasonID = [] { return 1; };
  EXPECT_EQ(prestige->GetMaxSeasonalRelicsMultiplier(), 700);
  stages->currentStage = 181000;
  EXPECT_GT(prestige->GetTotalPrestigeRewardValue(PrestigeRewardType::SeasonalRelics),
            ZVDouble(10));
}

}  // namespace
