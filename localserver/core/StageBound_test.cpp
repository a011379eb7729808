// The bound of a reported stage: the fastest active progress over the time passed, and the
// offline walk's cap once an absence could have earned sneaks.
#include "localserver/core/StageBound.h"

#include <gtest/gtest.h>

#include <fstream>

#include "localserver/core/DocumentStore.h"
#include "platform/core/Log.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

TEST(StageBoundTest, TheFastestActiveProgressAndTheOfflineWalkBoundAReport) {
  const StageBound bound;  // the defaults of the variables
  struct Case {
    const char* name;
    int64_t accepted;
    double seconds;
    int64_t highestPrestige;
    int64_t start;
    int64_t limit;
  } cases[] = {
      {"no time passed", 40, 0, 0, 1, 40},
      {"one second", 1, 1, 0, 1, 256},
      {"part of a second rounds up", 10, 0.01, 0, 1, 13},
      {"a clock gone backwards counts no time", 500, -30, 0, 1, 500},
      // Under 600 s of absence no sneak is earned, so the offline walk adds nothing.
      {"absence too short for sneaks", 1, 599, 900000, 1, 1 + 152745},
      // From then on the walk may reach 99.4 % of the way to the highest prestige stage.
      {"absence long enough for sneaks", 1, 600, 500000, 1, 497000 + 153000},
      {"the walk's cap below the run's stage", 600000, 600, 500000, 1, 600000 + 153000},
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
    int64_t limitAfterASecond;
    int errors;
  } cases[] = {
      {"the defaults", "", 256, 0},
      {"a wider margin", "stageReportMargin,3,3\n", 511, 0},
      {"a stage-skip boss skipping more", "stageSkipMonsterMaxStageSkipAmount,101,101\n", 511, 0},
      {"a margin in hexadecimal", "stageReportMargin,0x10,0x10\n", 256, 1},
      {"no time between blows", "spawnInvulnerabilityDuration,0,0\n", 256, 1},
      {"a lower highest stage", "maxStage,100,100\n", 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    std::ofstream(dir.path() / "ServerVarsInfo.csv")
        << "ServerVarsKey,Google,Amazon\n" << c.rows;
    DocumentStore documents(dir.path());
    EXPECT_EQ(StageBound::FromDocuments(documents).Limit(1, 1, 0, 1), c.limitAfterASecond);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), c.errors);
  }
}

}  // namespace
