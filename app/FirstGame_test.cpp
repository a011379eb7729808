// A new player's first ten game minutes, played by the scripted player through the screen alone
// (the intro, the name, the first taps, the first hero, the first spell, the tabs), against the
// built local server, with the screen check on a frame every three seconds: nothing it shows may
// be hidden, spilling, overlapping, off the screen, raw or stacked.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/io/BuildPaths.h"
#include "testing/CommandRun.h"
#include "testing/ServerProcess.h"
#include "testing/TempDir.h"

namespace {

TEST(FirstGameTest, TheFirstTenMinutesShowNothingUnfinished) {
  testing_support::TempDir dir;
  // The server follows the run's own calendar: it believes the stages play reaches in the game's
  // ten minutes, as it would a person's, however long the machine takes to play them (the
  // machine's seconds took a slower build along another path).
  testing_support::ServerProcess server(dir.path() / "server.db", {},
                                        {"--seed", "7", "--follow-client-clock"});
  ASSERT_GT(server.port(), 0) << server.firstLine();
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string command = platform::BuildPaths::BinaryDir() +
                              "/app/skyrend --headless --autoplay --fast --seconds 600 --seed 7"
                              " --check-screens-every 3 --clock-start " + std::to_string(now) +
                              " --server http://127.0.0.1:" +
                              std::to_string(server.port()) + " --data-dir '" +
                              (dir.path() / "game").string() + "' 2>&1";
  const testing_support::CommandRun ran = testing_support::RunCommand(command);
  ASSERT_EQ(ran.exitCode, 0) << ran.output;
  std::string findings;
  for (size_t at = ran.output.find("screen check at"); at != std::string::npos;
       at = ran.output.find("screen check at", at + 1)) {
    findings += ran.output.substr(at, ran.output.find('\n', at) - at) + "\n";
  }
  EXPECT_NE(ran.output.find("screen findings: 0\n"), std::string::npos) << findings;
  const std::string line = ran.output.substr(ran.output.rfind("{\"stage\""));
  SCOPED_TRACE(line.substr(0, line.find('\n')));
  // The first prestige's tutorial may take the player back to stage 1 before the end.
  EXPECT_GT(testing_support::ResultNumber(line, "maxStage"), 5);
  EXPECT_GE(testing_support::ResultNumber(line, "bossesDefeated"), 5);
  EXPECT_GE(testing_support::ResultNumber(line, "skillsCast"), 1);
  EXPECT_GE(testing_support::ResultNumber(line, "tutorialsCompleted"), 3);
}

}  // namespace
