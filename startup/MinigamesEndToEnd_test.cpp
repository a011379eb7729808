// The minigames played through the real scenes and the real server: the game program's scripted
// player, against skyrend-server running the quests minigame, opens it from the side bar,
// collects quests the server accepts and spends the balance in the exchange; against a solo
// race, its prestige earns the race currency the server counts and shows on the board.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>

#include "testing/ServerProcess.h"
#include "testing/TempDir.h"

namespace {

using testing_support::ServerProcess;

std::string Play(int port, const std::string& dataDir, int& exitCode) {
  const std::string command = std::string(SKYREND_BINARY_DIR "/app/skyrend") +
                              " --headless --autoplay --fast --seconds 2400 --seed 7 "
                              "--autoplay-prestige-stage 30 --server http://127.0.0.1:" +
                              std::to_string(port) + " --data-dir '" + dataDir + "' 2>/dev/null";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  const int status = pclose(pipe);
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

long Field(const std::string& line, const std::string& key) {
  std::smatch match;
  return std::regex_search(line, match, std::regex("\"" + key + "\":(-?[0-9]+)"))
             ? std::stol(match[1].str())
             : -1;
}

TEST(MinigamesEndToEnd, TheScriptedPlayerCollectsQuestsAndSpendsTheServersBalance) {
  testing_support::TempDir dir;
  ServerProcess server((dir.path() / "server.db").string(), {}, {"--start-minigame", "Quest"});
  ASSERT_GT(server.port(), 0) << server.firstLine();
  int exitCode = -1;
  const std::string output = Play(server.port(), (dir.path() / "data").string(), exitCode);
  ASSERT_EQ(exitCode, 0) << output;
  EXPECT_GE(Field(output, "questsCollected"), 1) << output;
  EXPECT_GE(Field(output, "questCurrencySpent"), 10) << output;
  EXPECT_EQ(Field(output, "raceCurrency"), 0) << output;
}

TEST(MinigamesEndToEnd, APrestigeInTheSoloRaceEarnsTheCurrencyTheServerCounts) {
  testing_support::TempDir dir;
  ServerProcess server((dir.path() / "server.db").string(), {},
                       {"--start-minigame", "SoloPrestigeRace"});
  ASSERT_GT(server.port(), 0) << server.firstLine();
  int exitCode = -1;
  const std::string output = Play(server.port(), (dir.path() / "data").string(), exitCode);
  ASSERT_EQ(exitCode, 0) << output;
  ASSERT_GE(Field(output, "prestiges"), 1) << output;
  EXPECT_GE(Field(output, "raceCurrency"), 1) << output;
  EXPECT_EQ(Field(output, "questsCollected"), 0) << output;
}

}  // namespace
