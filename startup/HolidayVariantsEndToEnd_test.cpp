// The alchemy and bomb board events played through the real scenes and the real server: the game
// program's scripted player, against skyrend-server running each event, prestiges, mixes the
// ingredients the server credited, and opens tiles with the keys it credited, winning boards.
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
                              " --headless --autoplay --fast --seconds 1800 --seed 7"
                              " --autoplay-prestige-stage 30 --server http://127.0.0.1:" +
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

int Field(const std::string& line, const std::string& key) {
  std::smatch match;
  return std::regex_search(line, match, std::regex("\"" + key + "\":([0-9]+)"))
             ? std::stoi(match[1].str())
             : -1;
}

TEST(HolidayVariantsEndToEnd, TheScriptedPlayerMixesTheServersIngredients) {
  testing_support::TempDir dir;
  ServerProcess server((dir.path() / "server.db").string(), {},
                       {"--start-holiday-event", "Alchemy"});
  ASSERT_GT(server.port(), 0) << server.firstLine();
  int exitCode = -1;
  const std::string output = Play(server.port(), (dir.path() / "data").string(), exitCode);
  ASSERT_EQ(exitCode, 0) << output;
  EXPECT_GE(Field(output, "prestiges"), 1) << output;
  EXPECT_GE(Field(output, "alchemyCrafts"), 1) << output;
  EXPECT_EQ(Field(output, "bombTilesOpened"), 0) << output;
}

TEST(HolidayVariantsEndToEnd, TheScriptedPlayerOpensTilesAndWinsBoards) {
  testing_support::TempDir dir;
  ServerProcess server((dir.path() / "server.db").string(), {},
                       {"--start-holiday-event", "Prestige"});
  ASSERT_GT(server.port(), 0) << server.firstLine();
  int exitCode = -1;
  const std::string output = Play(server.port(), (dir.path() / "data").string(), exitCode);
  ASSERT_EQ(exitCode, 0) << output;
  // Every key the server credited opens one tile, counted by the server's own spent keys.
  EXPECT_GE(Field(output, "bombTilesOpened"), 1) << output;
  EXPECT_GE(Field(output, "bombBoardsWon"), 1) << output;
  EXPECT_EQ(Field(output, "alchemyCrafts"), 0) << output;
}

}  // namespace
