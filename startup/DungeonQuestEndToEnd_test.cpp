// The dungeon quest played through the real scenes and the real server: the game program's
// scripted player, against skyrend-server running a dungeon event over a small dungeon of its
// own, prestiges, opens it from the side bar and plays on the event panel's floor map: it taps
// tiles to explore with the torches its pets give, takes the key, opens the door, goes down the
// ladder and collects to completion, the prize paid once.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "platform/io/BuildPaths.h"
#include "testing/CommandRun.h"
#include "testing/ServerProcess.h"
#include "testing/TempDir.h"

namespace {

using testing_support::ServerProcess;

// Floor 0: start, five diamonds, a silver key; the silver door and the ladder below the key.
// Floor 1: start, seven diamonds. Five torches in all.
constexpr const char* kDungeon = R"({
  "legend": {"0": "Start", "1": "Reward:Diamonds:5", "2": "Key:Silver", "3": "Door:Silver",
             "4": "Ladder:Down", "5": "Reward:Diamonds:7"},
  "floors": [
    {"floor": 0, "layout": [[0, 1, 2], [null, null, 3], [null, null, 4]],
     "padding_top": 3, "padding_left": 3},
    {"floor": 1, "layout": [[0, 5]], "padding_top": 4, "padding_left": 3}
  ],
  "completion_reward": "Diamonds:50"})";

std::string PlayDungeon(int port, const std::string& dataDir, int& exitCode) {
  // The run's own calendar from now on, which the server follows: it believes a stage only as far
  // as play reaches in the time passed, and a fast run's time is the game's. The day's ad eggs
  // take a watched video (stand-in videos here): their pet levels bring the torches.
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string command =
      platform::BuildPaths::BinaryDir() + "/app/skyrend" +
      " --headless --autoplay --fast --seconds 1800 --seed 7 --autoplay-prestige-stage 30 --fake-ads 2" +
      " --server http://127.0.0.1:" + std::to_string(port) + " --data-dir '" + dataDir +
      "' --clock-start " + std::to_string(now) + " 2>/dev/null";
  testing_support::CommandRun run = testing_support::RunCommand(command);
  exitCode = run.exitCode;
  return run.output;
}

std::string TextField(const std::string& line, const std::string& key) {
  std::smatch match;
  return std::regex_search(line, match, std::regex("\"" + key + "\":([a-z0-9]+)")) ? match[1].str()
                                                                                  : "";
}

TEST(DungeonQuestEndToEnd, TheScriptedPlayerExploresTheServersDungeonToCompletion) {
  testing_support::TempDir dir;
  // Three torches a pet level, served to the game and read by the server alike.
  const std::string text =
      testing_support::BuiltInServerVarsWith({{"dungeonQuestPetToTorchesMult", "3,3"}});
  const auto documents = testing_support::BuiltInDocumentsWith(dir.path() / "Documents",
                                                               {{"ServerVarsInfo.csv", text}});
  std::filesystem::create_directories(dir.path() / "ServerData");
  std::ofstream(dir.path() / "ServerData" / "DungeonQuest.json", std::ios::binary) << kDungeon;
  ServerProcess server((dir.path() / "server.db").string(), documents,
                       {"--start-holiday-event", "DungeonQuest", "--follow-client-clock"});
  ASSERT_GT(server.port(), 0) << server.firstLine();
  int exitCode = -1;
  const std::string output = PlayDungeon(server.port(), (dir.path() / "data").string(), exitCode);
  ASSERT_EQ(exitCode, 0) << output;
  EXPECT_EQ(TextField(output, "dqComplete"), "true") << output;
  EXPECT_EQ(TextField(output, "dqDoorsOpened"), "1") << output;
  EXPECT_EQ(TextField(output, "dqDeepestFloor"), "1") << output;
  EXPECT_EQ(TextField(output, "dqTilesExplored"), "5") << output;
  EXPECT_EQ(TextField(output, "dqRewardsCollected"), "3") << output;
}

}  // namespace
