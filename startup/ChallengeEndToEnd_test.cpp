// A challenge tournament played through the real scenes and the real server: the game program's
// scripted player, against skyrend-server running a challenge that opened a minute ago, joins it
// from the side bar, plays the run under the challenge stage logic (its score reported and
// accepted on the way), warps back from the panel's leaderboard page and finds the main game at
// the stage it left.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "testing/CommandRun.h"
#include "testing/ServerProcess.h"
#include "testing/TempDir.h"

namespace {

using testing_support::ServerProcess;

int Field(const std::string& line, const std::string& key) {
  std::smatch match;
  return std::regex_search(line, match, std::regex("\"" + key + "\":(-?[0-9]+)")) ? std::stoi(match[1].str())
                                                                                 : -1;
}

TEST(ChallengeEndToEnd, TheScriptedPlayerPlaysAChallengeRunAndComesBackToItsMainGame) {
  testing_support::TempDir dir;
  std::ifstream vars(SKYREND_SOURCE_DIR "/resources/Documents/ServerVarsInfo.csv", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(vars)), std::istreambuf_iterator<char>());
  // The challenge unlocks early, and one opened a minute ago, joinable for a day.
  const size_t row = text.find("challengeTournamentUnlockStage,");
  ASSERT_NE(row, std::string::npos);
  text.replace(row, text.find('\n', row) - row, "challengeTournamentUnlockStage,10,10");
  const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  const std::string epoch = std::to_string(now - 60);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  text += "\nchallengeScheduleEpoch," + epoch + "," + epoch +
          "\nchallengeJoinSeconds,86400,86400\nchallengeDurationSeconds,172800,172800\n";
  const auto documents =
      testing_support::BuiltInDocumentsWith(dir.path() / "Documents", {{"ServerVarsInfo.csv", text}});
  ServerProcess server((dir.path() / "server.db").string(), documents);
  // The run can join only after a prestige and ten stages more; on a loaded machine the server's
  // replies take more game time, so the run has time to spare.
  ASSERT_GT(server.port(), 0) << server.firstLine();
  const std::string command = std::string(SKYREND_BINARY_DIR "/app/skyrend") +
                              " --headless --autoplay --fast --seconds 2400 --seed 7 --autoplay-prestige-stage 30" +
                              " --server http://127.0.0.1:" + std::to_string(server.port()) + " --data-dir '" +
                              (dir.path() / "data").string() + "' 2>/dev/null";
  const testing_support::CommandRun run = testing_support::RunCommand(command);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string& line = run.output;
  EXPECT_EQ(Field(line, "challengeJoins"), 1) << line;
  const int before = Field(line, "mainStageBeforeChallenge");
  EXPECT_GE(before, 10) << line;
  // The run climbed on its own save, past where the main game stood ...
  EXPECT_GT(Field(line, "challengeStage"), before) << line;
  // ... and the main game came back where it was left, not at the run's stage.
  EXPECT_EQ(Field(line, "mainStageAfterChallenge"), before) << line;
}

}  // namespace
