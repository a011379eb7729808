// The alchemy and bomb board events played through the real scenes and the real server: the game
// program's scripted player, against skyrend-server running each event, prestiges, mixes the
// ingredients the server credited, and opens tiles with the keys it credited, winning boards.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/io/BuildPaths.h"
#include "testing/CommandRun.h"
#include "testing/ServerProcess.h"
#include "testing/TempDir.h"

namespace {

using testing_support::ResultNumber;
using testing_support::ServerProcess;

std::string PlayHoliday(int port, const std::string& dataDir, int& exitCode) {
  // The run's own calendar from now on, which the server follows: it believes a stage only as far
  // as play reaches in the time passed, and a fast run's time is the game's.
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string command = platform::BuildPaths::BinaryDir() + "/app/skyrend" +
                              " --headless --autoplay --fast --seconds 1800 --seed 7"
                              " --autoplay-prestige-stage 30 --server http://127.0.0.1:" +
                              std::to_string(port) + " --data-dir '" + dataDir +
                              "' --clock-start " + std::to_string(now) + " 2>/dev/null";
  testing_support::CommandRun run = testing_support::RunCommand(command);
  exitCode = run.exitCode;
  return run.output;
}

TEST(HolidayVariantsEndToEnd, TheScriptedPlayerMixesTheServersIngredients) {
  testing_support::TempDir dir;
  ServerProcess server((dir.path() / "server.db").string(), {},
                       {"--start-holiday-event", "Alchemy", "--follow-client-clock"});
  ASSERT_GT(server.port(), 0) << server.firstLine();
  int exitCode = -1;
  const std::string output = PlayHoliday(server.port(), (dir.path() / "data").string(), exitCode);
  ASSERT_EQ(exitCode, 0) << output;
  EXPECT_GE(ResultNumber(output, "prestiges"), 1) << output;
  EXPECT_GE(ResultNumber(output, "alchemyCrafts"), 1) << output;
  EXPECT_EQ(ResultNumber(output, "bombTilesOpened"), 0) << output;
}

TEST(HolidayVariantsEndToEnd, TheScriptedPlayerOpensTilesAndWinsBoards) {
  testing_support::TempDir dir;
  // The boards are the server's draw for a player id it makes at random: a first board without
  // a bomb makes the first win sure; the later boards stay as built.
  std::ifstream levels(
      platform::BuildPaths::SourceDir() + "/resources/Documents/HolidayEventBombGameLevelInfo.csv",
      std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(levels)), std::istreambuf_iterator<char>());
  const size_t row = text.find("\n0,");
  ASSERT_NE(row, std::string::npos);
  text.replace(row + 1, text.find('\n', row + 1) - row - 1, "0,9,0,4,3,3,Diamonds:20,0");
  const auto documents = testing_support::BuiltInDocumentsWith(
      dir.path() / "Documents", {{"HolidayEventBombGameLevelInfo.csv", text}});
  ServerProcess server((dir.path() / "server.db").string(), documents,
                       {"--start-holiday-event", "Prestige", "--follow-client-clock"});
  ASSERT_GT(server.port(), 0) << server.firstLine();
  int exitCode = -1;
  const std::string output = PlayHoliday(server.port(), (dir.path() / "data").string(), exitCode);
  ASSERT_EQ(exitCode, 0) << output;
  // Every key the server credited opens one tile, counted by the server's own spent keys.
  EXPECT_GE(ResultNumber(output, "bombTilesOpened"), 1) << output;
  EXPECT_GE(ResultNumber(output, "bombBoardsWon"), 1) << output;
  EXPECT_EQ(ResultNumber(output, "alchemyCrafts"), 0) << output;
}

}  // namespace
