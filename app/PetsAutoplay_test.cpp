// The scripted player's pets through the built game against the built local server: it hatches
// its eggs, takes each day's ad eggs again after midnight, and once the pet quests open sends a
// team by the quest screens' buttons and collects the finished quest.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/io/BuildPaths.h"
#include "testing/CommandRun.h"
#include "testing/ServerProcess.h"
#include "testing/TempDir.h"

namespace {

using testing_support::ResultNumber;

// The shipped server variables with the pet quests opening at `levels` pet levels, which the
// device downloads from the server as the server reads them.
std::string ServerVarsWithQuestsAt(int levels) {
  const std::string value = std::to_string(levels);
  return testing_support::BuiltInServerVarsWith({{"petQuestsTotalPetsRequired", value + "," + value}});
}

// The run starts half an hour before a UTC midnight on a calendar of its own, which the server
// follows: the day's ad eggs before midnight, the next day's after it. The quests open at 12 pet
// levels, which the starting pet and the first ad eggs bring.
TEST(PetsAutoplayTest, TakesEachDaysAdEggsAndSendsAndCollectsAPetQuestByItsScreens) {
  testing_support::TempDir dir;
  const std::string vars = ServerVarsWithQuestsAt(12);
  ASSERT_FALSE(vars.empty());
  const auto documents = testing_support::BuiltInDocumentsWith(dir.path() / "documents",
                                                               {{"ServerVarsInfo.csv", vars}});
  testing_support::ServerProcess server(dir.path() / "server.db", documents,
                                        {"--seed", "7", "--follow-client-clock"});
  ASSERT_GT(server.port(), 0) << server.firstLine();
  constexpr long long kHalfHourBeforeMidnight = 1798761600 + 86400 - 1800;  // 2027-01-01 23:30 UTC
  const std::string command =
      platform::BuildPaths::BinaryDir() + "/app/skyrend" +
      " --headless --autoplay --fast --seconds 3600 --seed 7 --fake-ads 2" +
      " --clock-start " + std::to_string(kHalfHourBeforeMidnight) +
      " --server http://127.0.0.1:" + std::to_string(server.port()) + " --data-dir '" +
      (dir.path() / "data").string() + "' 2>/dev/null";
  const testing_support::CommandRun run = testing_support::RunCommand(command);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::string line = run.output;
  while (!line.empty() && line.back() == '\n') line.pop_back();
  line = line.substr(line.rfind('\n') == std::string::npos ? 0 : line.rfind('\n') + 1);
  SCOPED_TRACE(line);
  EXPECT_GE(ResultNumber(line, "eggsOpened"), 4) << "two ad eggs on each side of midnight";
  EXPECT_GE(ResultNumber(line, "petLevels"), 12);
  EXPECT_GE(ResultNumber(line, "petQuestsSent"), 1) << "a team sent from the team screen";
  EXPECT_GE(ResultNumber(line, "petQuestsCollected"), 1) << "the finished quest used from its row";
  EXPECT_GT(ResultNumber(line, "petQuestFirstCollectedSeconds"), 0);
}

}  // namespace
