// The fastest the battle can go: a wave of kills and a boss a stage, each kill no sooner than
// the spawn protection, stage-skip bosses below the best stage.
#include "formulas/StageProgressBound.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using StageProgressBound::Rules;

// The stage the fastest play reaches from `from` in `seconds`, below the best stage `best`.
struct FastestCase {
  const char* name;
  int64_t from;
  double seconds;
  int64_t best;
  int64_t stage;
};

TEST(StageProgressBoundTest, TheWaveGrowsWithTheStage) {
  const Rules rules;
  struct Case {
    int64_t stage;
    int wave;
  } cases[] = {{1, 8}, {108, 8}, {109, 9}, {1000, 12}, {5000, 28}, {32000, 82}, {1000000, 151}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(StageProgressBound::WaveSize(c.stage, rules.waveBase, rules.waveIncrease,
                                           rules.waveStageDelta),
              c.wave);
  }
  EXPECT_EQ(StageProgressBound::WaveSize(-5, 3, 10, 5), 3) << "no division by zero";
}

TEST(StageProgressBoundTest, AStageTakesItsWaveAndItsBossAndSkipBossesCarryOnlyBelowTheBest) {
  const Rules rules;  // 8 kills of 0.3 s and a boss: 2.7 s a stage near the start
  const FastestCase cases[] = {
      {"no time", 40, 0, 0, 40},
      {"not a number", 40, std::nan(""), 0, 40},
      {"a clock gone backwards", 40, -30, 0, 40},
      {"part of a stage is none", 1, 2.6, 0, 1},
      {"one stage", 1, 2.71, 0, 2},
      {"a minute from the start", 1, 60, 0, 23},
      // 2.4 s of wave and 1 s of the skip boss's protection carry it over 50 stages.
      {"a skip boss below the best", 1, 3.41, 1000, 51},
      {"never past the best", 990, 4.7, 1000, 1000},
      {"a small best skips its share", 1, 3.41, 100, 6},
      {"beyond the best one at a time", 1000, 7.81, 1000, 1002},
      {"never beyond the highest stage", 1, 1e12, 0, 1000000},
      {"a stage above the highest", 2000000, 10, 0, 1000000},
  };
  for (const FastestCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StageProgressBound::FastestStage(rules, c.from, c.seconds, c.best), c.stage);
  }
}

TEST(StageProgressBoundTest, TheTopIsReachedWithoutWalkingEveryStage) {
  Rules rules;
  rules.maxStage = 5000;
  // The slowest stage on the way (wave 28, boss) times the stages left brings the top.
  const double allTheWay = (28 + 1) * 0.3 * 4999;
  EXPECT_EQ(StageProgressBound::FastestStage(rules, 1, allTheWay, 0), 5000);
  EXPECT_LT(StageProgressBound::FastestStage(rules, 1, allTheWay / 2, 0), 5000);
}

// The least time between two stages is what FastestStage takes to cover them (up to the
// rounding of the sums): not a moment less.
TEST(StageProgressBoundTest, FastestSecondsIsTheTimeFastestStageNeeds) {
  const StageProgressBound::Rules rules;
  struct Case {
    const char* name;
    int64_t from, to, best;
  } cases[] = {{"one stage", 1, 2, 0},           {"a stretch", 5, 90, 0},
               {"with stage-skip bosses", 1, 400, 2000}, {"nothing to go", 30, 30, 0},
               {"behind", 30, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double seconds = StageProgressBound::FastestSeconds(rules, c.from, c.to, c.best);
    EXPECT_GE(StageProgressBound::FastestStage(rules, c.from, seconds * (1 + 1e-9), c.best), c.to);
    if (c.to > c.from) {
      EXPECT_LT(StageProgressBound::FastestStage(rules, c.from, seconds * 0.999, c.best), c.to);
    } else {
      EXPECT_EQ(seconds, 0);
    }
  }
  EXPECT_DOUBLE_EQ(StageProgressBound::FastestSeconds(rules, 1, 2, 0), (8 + 1) * 0.3);
}

// A boss felled by a splash attack carries the battle over the attack's skip besides its own
// stage, a stage-skip boss's carry too; the least time to a stage counts the same carries.
TEST(StageProgressBoundTest, ASplashSkipCarriesEveryBossFurther) {
  Rules rules;
  rules.splashSkip = 2;
  const FastestCase cases[] = {{"one boss", 1, 2.71, 0, 4},
               {"a minute from the start", 1, 60, 0, 67},
               {"a skip boss and the splash", 1, 3.41, 1000, 53}};
  for (const FastestCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StageProgressBound::FastestStage(rules, c.from, c.seconds, c.best), c.stage);
    const double least = StageProgressBound::FastestSeconds(rules, c.from, c.stage, c.best);
    EXPECT_LE(least, c.seconds);
    EXPECT_GE(StageProgressBound::FastestStage(rules, c.from, least * (1 + 1e-9), c.best), c.stage);
  }
}

// A stage-skip boss's carry grows by its factor, up to the best stage; one that may come past
// the best stage carries its whole skip there too, but a player without a best stage has no
// skip to carry (a skip boss of one stage is no faster than a boss).
TEST(StageProgressBoundTest, TheStageSkipBossCarriesByItsFactorAndPastTheBestWhenItMay) {
  const struct {
    const char* name;
    double factor;
    bool pastBest;
    FastestCase run;
  } cases[] = {{"half again", 1.5, false, {"", 1, 3.41, 1000, 76}},
               {"never past the best", 1.5, false, {"", 960, 4.61, 1000, 1000}},
               {"past the best", 1, true, {"", 1000, 4.61, 1000, 1050}},
               {"no best stage", 1, true, {"", 1, 2.71, 0, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rules rules;
    rules.skipBossFactor = c.factor;
    rules.skipBossPastBest = c.pastBest;
    EXPECT_EQ(StageProgressBound::FastestStage(rules, c.run.from, c.run.seconds, c.run.best),
              c.run.stage);
    const double least = StageProgressBound::FastestSeconds(rules, c.run.from, c.run.stage, c.run.best);
    EXPECT_LE(least, c.run.seconds);
  }
}

// A wave of fewer monsters takes fewer kills, never none: two fewer make a stage 2.1 s near the
// start, a hundred fewer leave one monster, 0.6 s.
TEST(StageProgressBoundTest, FewerMonstersAWaveMakeEveryStageShorter) {
  const struct {
    int fewer;
    double seconds;
    int64_t stage;
  } cases[] = {{0, 60, 23}, {2, 60, 29}, {100, 59, 99}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fewer);
    Rules rules;
    rules.fewerMonsters = c.fewer;
    EXPECT_EQ(StageProgressBound::FastestStage(rules, 1, c.seconds, 0), c.stage);
    EXPECT_LE(StageProgressBound::FastestSeconds(rules, 1, c.stage, 0), c.seconds);
  }
}

// A kill that takes monsters of its wave along leaves fewer kills to the wave: 8 monsters take 4
// kills when each takes one along, 2 when each takes two (the blow that felled the boss before
// may have taken the first two); near the start a stage is then 1.5 s or 0.9 s.
TEST(StageProgressBoundTest, AGorakSkipShortensEveryWave) {
  const struct {
    int along;
    int64_t wave, kills;
    double seconds;
    int64_t stage;
  } cases[] = {{0, 8, 8, 2.71, 2}, {1, 8, 4, 60, 41}, {2, 8, 2, 60, 67}, {2, 9, 3, 0, 1},
               {20, 8, 0, 0.31, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.along);
    Rules rules;
    rules.gorakSkip = c.along;
    EXPECT_EQ(StageProgressBound::KillsPerWave(rules, c.wave), c.kills);
    if (c.seconds > 0) {
      EXPECT_EQ(StageProgressBound::FastestStage(rules, 1, c.seconds, 0), c.stage);
      const double least = StageProgressBound::FastestSeconds(rules, 1, c.stage, 0);
      EXPECT_LE(least, c.seconds);
      EXPECT_GE(StageProgressBound::FastestStage(rules, 1, least * (1 + 1e-9), 0), c.stage);
    }
  }
}

}  // namespace
