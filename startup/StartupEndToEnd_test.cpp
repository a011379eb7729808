// The game program booted headless against skyrend-server: it registers, saves and quits; a
// second boot with the same data folder syncs the same player, and a third, with the server
// gone, starts offline.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>

#include "testing/TempDir.h"

extern char** environ;

namespace {

class ServerProcess {
 public:
  explicit ServerProcess(const std::string& db) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string binary = SKYREND_BINARY_DIR "/localserver/skyrend-server";
    std::string dbText = db;
    std::vector<char*> argv = {binary.data(),          const_cast<char*>("--port"),
                               const_cast<char*>("0"), const_cast<char*>("--db"),
                               dbText.data(),          nullptr};
    if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string line;
    char c;
    while (pid_ && read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    close(out[0]);
    std::smatch match;
    if (std::regex_match(line, match, std::regex(R"(listening on 127\.0\.0\.1:(\d+))"))) {
      port_ = std::stoi(match[1]);
    }
  }
  ~ServerProcess() { Stop(); }
  void Stop() {
    if (!pid_) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
  }
  int port() const { return port_; }

 private:
  pid_t pid_ = 0;
  int port_ = 0;
};

struct GameRun {
  int exitCode = -1;
  std::string output;
};

GameRun RunGame(int port, const std::string& dataDir) {
  std::string command =
      std::string(SKYREND_BINARY_DIR "/app/skyrend") +
      " --headless --seconds 10 --server http://127.0.0.1:" + std::to_string(port) +
      " --data-dir '" + dataDir + "' 2>&1";
  GameRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    run.output.append(buffer.data(), n);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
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
       "load chain: game loaded", "registered player", "quit: saved"}))
      << first.output;
  std::string player = Find(first.output, R"(registered player (\S+))");
  ASSERT_FALSE(player.empty());

  GameRun second = RunGame(server.port(), data);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_TRUE(InOrder(second.output, {"save files loaded", "syncing the player",
                                      "synced player " + player, "quit: saved"}))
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

}  // namespace
