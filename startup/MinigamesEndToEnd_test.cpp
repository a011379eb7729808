// The minigames played through the real scenes and the real server: the game program's scripted
// player, against skyrend-server running the quests minigame, opens it from the side bar,
// collects quests the server accepts and spends the balance in the exchange; against a solo
// race, its prestige earns the race currency the server counts and shows on the board.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/io/BuildPaths.h"
#include "testing/CommandRun.h"
#include "testing/ServerProcess.h"
#include "testing/TempDir.h"

namespace {

using testing_support::ResultNumber;
using testing_support::ServerProcess;

std::string Play(int port, const std::string& dataDir, int& exitCode) {
  // The run's own calendar from now on, which the server follows: it believes a stage only as far
  // as play reaches in the time passed, and a fast run's time is the game's.
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string command = platform::BuildPaths::BinaryDir() + "/app/skyrend" +
                              " --headless --autoplay --fast --seconds 2400 --seed 7 "
                              "--autoplay-prestige-stage 30 --server http://127.0.0.1:" +
                              std::to_string(port) + " --data-dir '" + dataDir +
                              "' --clock-start " + std::to_string(now) + " 2>/dev/null";
  testing_support::CommandRun run = testing_support::RunCommand(command);
  exitCode = run.exitCode;
  return run.output;
}

TEST(MinigamesEndToEnd, TheScriptedPlayerCollectsQuestsAndSpendsTheServersBalance) {
  testing_support::TempDir dir;
  ServerProcess server((dir.path() / "server.db").string(), {}, {"--start-minigame", "Quest", "--follow-client-clock"});
  ASSERT_GT(server.port(), 0) << server.firstLine();
  int exitCode = -1;
  const std::string output = Play(server.port(), (dir.path() / "data").string(), exitCode);
  ASSERT_EQ(exitCode, 0) << output;
  EXPECT_GE(ResultNumber(output, "questsCollected"), 1) << output;
  EXPECT_GE(ResultNumber(output, "questKindsCollected"), 3) << output;
  EXPECT_GE(ResultNumber(output, "questCurrencySpent"), 10) << output;
  EXPECT_EQ(ResultNumber(output, "raceCurrency"), 0) << output;
}

TEST(MinigamesEndToEnd, APrestigeInTheSoloRaceEarnsTheCurrencyTheServerCounts) {
  testing_support::TempDir dir;
  ServerProcess server((dir.path() / "server.db").string(), {},
                       {"--start-minigame", "SoloPrestigeRace", "--follow-client-clock"});
  ASSERT_GT(server.port(), 0) << server.firstLine();
  int exitCode = -1;
  const std::string output = Play(server.port(), (dir.path() / "data").string(), exitCode);
  ASSERT_EQ(exitCode, 0) << output;
  ASSERT_GE(ResultNumber(output, "prestiges"), 1) << output;
  EXPECT_GE(ResultNumber(output, "raceCurrency"), 1) << output;
  EXPECT_EQ(ResultNumber(output, "questsCollected"), 0) << output;
}

}  // namespace
