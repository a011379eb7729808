// A challenge tournament played through the real scenes and the real server: the game program's
// scripted player, against skyrend-server running a challenge that opened a minute before the
// run, joins it from the side bar, plays the run under the challenge stage logic (its score
// reported and accepted on the way), warps back from the panel's leaderboard page, finds the main
// game at the stage it left, and once the challenge has ended collects its prize and spends it
// in the points store. Beside it regular tournaments follow one another: the scripted player
// joins one through the prestige screen, collects its prize after the end, and enters the next
// with the honour the win gave.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>

#include "platform/io/BuildPaths.h"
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

// The run's calendar starts at a fixed date and follows its game clock, and the server follows
// the dates the run names: the challenge opened a minute before the run and ends within it, so
// the scripted player, back in its main game, collects the prize with its progression reward
// and buys a look with the challenge points it paid. The same seed gives the same line.
constexpr long long kCalendarStart = 1798761600;  // 2027-01-01 00:00 UTC
constexpr int kChallengeSeconds = 1500;

std::string ServerVarsWithChallenge() {
  const std::string epoch = std::to_string(kCalendarStart - 60);
  const std::string length = std::to_string(kChallengeSeconds);
  const std::string twice = length + "," + length;
  return testing_support::BuiltInServerVarsWith({
      // The challenge unlocks early, and one opened a minute before the run.
      {"challengeTournamentUnlockStage", "10,10"},
      {"challengeScheduleEpoch", epoch + "," + epoch},
      {"challengeJoinSeconds", twice},
      {"challengeDurationSeconds", twice},
      // The tome stays locked: its cards' bonuses, bought with a new player's souls, carried the
      // player past the boss that ends each of its runs, and the prestige into the next
      // tournament never came.
      {"gorakSoulsUnlockStage", "100000,100000"},
      // Regular tournaments unlock early too; one opened with the challenge, and the next follows
      // it at once.
      {"tournamentUnlockStage", "10,10"},
      {"tournamentScheduleEpoch", epoch + "," + epoch},
      {"tournamentPeriodSeconds", twice},
      {"tournamentDurationSeconds", twice},
      // The device learns of the next tournament from a player sync. A collected prize leaves it
      // none known, and the half-hourly sync would come after the run: it syncs every three
      // minutes, so the next one is joined whether or not a prestige (which syncs too) happens to
      // come first.
      {"minuteToResyncPlayer", "3,3"},
  });
}

std::string PlayRun(const testing_support::TempDir& dir, const std::string& name) {
  const auto documents = testing_support::BuiltInDocumentsWith(dir.path() / (name + "-documents"),
                                                               {{"ServerVarsInfo.csv", ServerVarsWithChallenge()}});
  ServerProcess server((dir.path() / (name + ".db")).string(), documents, {"--follow-client-clock", "--seed", "7"});
  EXPECT_GT(server.port(), 0) << server.firstLine();
  const std::string command =
      platform::BuildPaths::BinaryDir() + "/app/skyrend" +
      " --headless --autoplay --fast --seconds 1800 --seed 7 --autoplay-prestige-stage 30" +
      " --clock-start " + std::to_string(kCalendarStart) +
      " --server http://127.0.0.1:" + std::to_string(server.port()) + " --data-dir '" +
      (dir.path() / name).string() + "' 2>/dev/null";
  const testing_support::CommandRun run = testing_support::RunCommand(command);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return run.output;
}

// Whether a saved global record of the run's data folder owns the avatar.
bool SavedAvatarOwned(const std::filesystem::path& data, const std::string& avatar) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data, ec)) {
    if (entry.path().filename().string().rfind("ISavableGlobal", 0) != 0) continue;
    const testing_support::CommandRun record =
        testing_support::RunCommand(platform::BuildPaths::BinaryDir() + "/app/skyrend" +
                                    " --decrypt-save '" + entry.path().string() + "' 2>/dev/null");
    // The record is a JSON text inside the file's JSON, its quotes escaped.
    if (record.output.find("\\\"" + avatar + "\\\":true") != std::string::npos) return true;
  }
  return false;
}

TEST(ChallengeEndToEnd, TheScriptedPlayerPlaysAChallengeRunComesBackAndSpendsItsPrize) {
  testing_support::TempDir dir;
  ASSERT_FALSE(ServerVarsWithChallenge().empty());
  // The two runs at once, each against a server of its own.
  std::string second;
  std::thread other([&] { second = PlayRun(dir, "second"); });
  const std::string line = PlayRun(dir, "first");
  other.join();
  EXPECT_EQ(Field(line, "challengeJoins"), 1) << line;
  const int before = Field(line, "mainStageBeforeChallenge");
  EXPECT_GE(before, 10) << line;
  // The run climbed on its own save, past where the main game stood ...
  EXPECT_GT(Field(line, "challengeStage"), before) << line;
  // ... and the main game came back where it was left, not at the run's stage.
  EXPECT_EQ(Field(line, "mainStageAfterChallenge"), before) << line;
  // The prize's points bought the cheapest look of the points store, an avatar.
  EXPECT_TRUE(SavedAvatarOwned(dir.path() / "first", "AvatarAbyss1")) << line;
  // The first tournament was joined, won alone in its bracket and its prize collected; the win's
  // honour came with the join of the next one.
  EXPECT_EQ(Field(line, "tournamentsJoined"), 2) << line;
  EXPECT_EQ(Field(line, "tournamentRank"), 1) << line;
  EXPECT_EQ(Field(line, "honour"), 1) << line;
  EXPECT_EQ(line, second) << "one seed, one line";
}

}  // namespace
