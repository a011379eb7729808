// The game program booted headless against skyrend-server: it registers, the models that start
// from the server do so, it saves and quits; a second boot with the same data folder syncs the
// same player, and a third, with the server gone, starts offline.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/io/BuildPaths.h"
#include "testing/CommandRun.h"
#include "testing/ServerProcess.h"
#include "testing/TempDir.h"

namespace {

using testing_support::ServerProcess;

struct GameRun {
  int exitCode = -1;
  std::string output;
};

GameRun RunGame(int port, const std::string& dataDir, const std::string& extraFlags = "") {
  std::string command =
      platform::BuildPaths::BinaryDir() + "/app/skyrend" +
      " --headless --seconds 10 --server http://127.0.0.1:" + std::to_string(port) +
      " --data-dir '" + dataDir + "' " + extraFlags + " 2>&1";
  const testing_support::CommandRun ran = testing_support::RunCommand(command);
  return {ran.exitCode, ran.output};
}

std::string Find(const std::string& text, const std::string& pattern) {
  std::smatch match;
  return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : "";
}

bool InOrder(const std::string& text, const std::vector<std::string>& steps) {
  size_t at = 0;
  for (const auto& step : steps) {
    at = text.find(step, at);
    if (at == std::string::npos) return false;
  }
  return true;
}

TEST(StartupEndToEnd, BootRegistersSavesQuitsAndTheSecondBootSyncsTheSamePlayer) {
  testing_support::TempDir dir;
  ServerProcess server((dir.path() / "server.db").string());
  ASSERT_GT(server.port(), 0);
  std::string data = (dir.path() / "data").string();

  GameRun first = RunGame(server.port(), data);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_TRUE(InOrder(
      first.output,
      {"loading scene created", "document sync started", "document sync done", "play scene loading",
       "load started", "save files: new game", "load chain: pre-game loaded",
       "load chain: save file loaded", "registering the player", "load chain: bonus model loaded",
       "load chain: stage logic set", "load chain: tournament bonus loaded",
       "load chain: game loaded", "registered player", "models from the server",
       "quit: saved"}))
      << first.output;
  std::string player = Find(first.output, R"(registered player (\S+))");
  ASSERT_FALSE(player.empty());

  GameRun second = RunGame(server.port(), data);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_TRUE(InOrder(second.output, {"save files loaded", "syncing the player",
                                      "load chain: game loaded", "models from the server",
                                      "quit: saved"}))
      << second.output;
  EXPECT_TRUE(InOrder(second.output, {"synced player " + player, "quit: saved"}))
      << second.output;
  EXPECT_EQ(second.output.find("registering the player"), std::string::npos);

  // The documents were synchronised once: without the server the game starts offline.
  server.Stop();
  GameRun offline = RunGame(server.port(), data);
  ASSERT_EQ(offline.exitCode, 0) << offline.output;
  EXPECT_TRUE(
      InOrder(offline.output, {"document sync failed; offline start", "save files loaded",
                               "syncing the player", "load chain: game loaded", "quit: saved"}))
      << offline.output;
  EXPECT_EQ(offline.output.find("synced player"), std::string::npos);
}

TEST(StartupEndToEnd, WithoutAServerTheFirstBootStopsAtTheRetryPanel) {
  testing_support::TempDir dir;
  GameRun run = RunGame(1, (dir.path() / "data").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The failure text is the localised one: the texts are loaded before the first sync.
  EXPECT_NE(run.output.find("document sync failed: Could not download the game data"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("play scene loading"), std::string::npos);
}

// The scripted player's time counts from the loaded game: a load stopped at the retry panel
// ended the run never, spinning until something killed it.
TEST(StartupEndToEnd, AScriptedRunWithoutAServerEndsAtTheRetryPanelAsAFailure) {
  testing_support::TempDir dir;
  GameRun run = RunGame(1, (dir.path() / "data").string(), "--autoplay --fast");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("the game never loaded"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\"stage\":0,"), std::string::npos) << run.output;
}

TEST(StartupEndToEnd, ALinkOnTheCommandLineWaitsForTheLoadedGameAndPicksItsScreen) {
  testing_support::TempDir dir;
  ServerProcess server((dir.path() / "server.db").string());
  ASSERT_GT(server.port(), 0);
  GameRun run =
      RunGame(server.port(), (dir.path() / "data").string(), "--link 'skyrend://open/skilltree'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(InOrder(run.output,
                      {"Deep Link Opened, Uri: skyrend://open/skilltree", "load chain: game loaded",
                       "Skill tree panel opened", "quit: saved"}))
      << run.output;
}

}  // namespace
