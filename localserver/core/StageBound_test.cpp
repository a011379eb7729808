// The bound of a reported stage: the fastest active progress over the time passed, and the
// offline walk's cap once an absence could have earned sneaks.
#include "localserver/core/ReportedStages.h"

#include <gtest/gtest.h>

#include <fstream>

#include "localserver/core/DocumentStore.h"
#include "platform/core/Log.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

TEST(StageBoundTest, TheFastestActiveProgressAndTheOfflineWalkBoundAReport) {
  const StageBound bound;  // the defaults of the variables
  // Near the start a stage is 8 kills and a boss of 0.3 s each, 2.7 s, widened by half: 1.8 s.
  struct Case {
    const char* name;
    int64_t accepted;
    double seconds;
    int64_t highestPrestige;
    int64_t start;
    int64_t limit;
  } cases[] = {
      {"no time passed", 40, 0, 0, 1, 40},
      {"one stage", 1, 1.81, 0, 1, 2},
      {"part of a stage counts none", 10, 1.79, 0, 1, 10},
      {"a minute after registering", 1, 60, 0, 1, 34},
      {"a clock gone backwards counts no time", 500, -30, 0, 1, 500},
      // Below the highest prestige stage a stage-skip boss carries 50 stages for its wave and
      // its second of protection: 3.4 s, widened to 2.27 s.
      {"skip bosses below the best stage", 1, 2.27, 900000, 1, 51},
      // Under 600 s of absence no sneak is earned, so the offline walk adds nothing; the waves
      // grow on the way.
      {"absence too short for sneaks", 1, 599, 0, 1, 311},
      // From then on the walk may reach 99.4 % of the way to the highest prestige stage, and
      // skip bosses carry on from there to it; above it, a stage of 151 kills takes 30 s.
      {"absence long enough for sneaks", 1, 600, 500000, 1, 497000 + 950},
      {"the walk's cap below the run's stage", 600000, 600, 500000, 1, 600000 + 20},
      {"never beyond the highest stage", 1, 1e9, 0, 1, 1000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bound.Limit(c.accepted, c.seconds, c.highestPrestige, c.start), c.limit);
  }
}

TEST(StageBoundTest, TheDocumentsVariablesSetTheBoundAndABadOneKeepsItsDefault) {
  testing_support::TempDir dir;
  testing_support::LogCapture log;
  struct Case {
    const char* name;
    const char* rows;
    int64_t limitAfterAMinute;
    int errors;
  } cases[] = {
      {"the defaults", "", 34, 0},
      {"a wider margin", "stageReportMargin,3,3\n", 67, 0},
      {"a smaller wave", "monsterCountBase,2,2\n", 100, 0},
      {"a margin in hexadecimal", "stageReportMargin,0x10,0x10\n", 34, 1},
      {"no time between blows", "spawnInvulnerabilityDuration,0,0\n", 34, 1},
      {"a lower highest stage", "maxStage,20,20\n", 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    std::ofstream(dir.path() / "ServerVarsInfo.csv")
        << "ServerVarsKey,Google,Amazon\n" << c.rows;
    DocumentStore documents(dir.path());
    EXPECT_EQ(ReadStageBound(documents).Limit(1, 60, 0, 1), c.limitAfterAMinute);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), c.errors);
  }
}

// A passive skill counts at the highest level its account total pays for, each level's threshold
// in turn; a threshold that is no number is logged and pays no level from there on, and a skill
// without its total counts none.
TEST(StageBoundTest, APassiveSkillCountsAtTheLevelItsTotalPaysAndABadThresholdStopsIt) {
  testing_support::TempDir dir;
  testing_support::LogCapture log;
  struct Case {
    const char* name;
    const char* thresholds;
    int64_t petLevels;
    double skip;
    int errors;
  } cases[] = {
      {"every level paid", "10,20,30", 100, 3, 0},
      {"two levels paid", "10,20,30", 25, 2, 0},
      {"none paid", "10,20,30", 9, 0, 0},
      {"a threshold that is no number", "10,x,30", 100, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    std::ofstream(dir.path() / "PassiveSkillInfo.csv")
        << "PassiveSkillID,UpgradeType,BonusType,TextSpriteIndex,MaxLevel,C0,C1,C2,A0,A1,A2,A3\n"
        << "PetSplashSkip,TotalPetLevels,PetAttackStageSkip,1,3," << c.thresholds << ",0,1,2,3\n";
    DocumentStore documents(dir.path());
    const StageBound bound = ReadStageBound(documents);
    const auto nothingHeld = [](const std::string&) { return false; };
    const std::map<std::string, double> posted =
        bound.PassiveSkips(nothingHeld, {{"TotalPetLevels", c.petLevels}});
    const auto skip = posted.find("PetAttackStageSkip");
    EXPECT_EQ(skip == posted.end() ? 0.0 : skip->second, c.skip);
    EXPECT_EQ(bound.PassiveSkips(nothingHeld, {}).size(), 0u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), c.errors);
  }
}

}  // namespace
