#pragma once
// The built skyrend-server as a child process on a free port, for end-to-end tests. Header-only:
// the binary's place comes from platform::BuildPaths, which the test programs link.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/io/BuildPaths.h"

extern char** environ;

namespace testing_support {

class ServerProcess {
 public:
  // An empty `documents` serves the built-in documents; `flags` go after the others (--seed N).
  explicit ServerProcess(const std::filesystem::path& db,
                         const std::filesystem::path& documents = {},
                         const std::vector<std::string>& flags = {}) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string binary = platform::BuildPaths::BinaryDir() + "/localserver/skyrend-server";
    std::vector<std::string> args = {binary, "--port", "0", "--db", db.string()};
    if (!documents.empty()) {
      args.push_back("--documents");
      args.push_back(documents.string());
    }
    args.insert(args.end(), flags.begin(), flags.end());
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    // A started event is announced before the port: the lines are read up to the port's.
    for (int lines = 0; pid_ && port_ == 0 && lines < 8; ++lines) {
      std::string line;
      char c;
      bool more = false;
      while ((more = read(out[0], &c, 1) == 1) && c != '\n') line.push_back(c);
      if (lines == 0) firstLine_ = line;
      std::smatch match;
      if (std::regex_match(line, match, std::regex(R"(listening on 127\.0\.0\.1:(\d+))"))) {
        port_ = std::stoi(match[1]);
      }
      if (!more) break;
    }
    close(out[0]);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  ~ServerProcess() { Stop(); }

  // Sends the signal and waits; the exit status, or -1 when it did not end normally.
  int Stop(int signal = SIGTERM) {
    if (!pid_) return -1;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  int port() const { return port_; }
  const std::string& firstLine() const { return firstLine_; }

 private:
  pid_t pid_ = 0;
  int port_ = 0;
  std::string firstLine_;
};

// `folder` filled with the built-in documents and `extra` ones (file name -> text) beside or
// instead of them: the documents of a server that serves some of its own.
inline std::filesystem::path BuiltInDocumentsWith(const std::filesystem::path& folder,
                                                  const std::map<std::string, std::string>& extra) {
  std::filesystem::create_directories(folder);
  for (const auto& entry : std::filesystem::directory_iterator(platform::BuildPaths::SourceDir() +
                                                               "/resources/Documents")) {
    if (entry.is_regular_file()) {
      std::filesystem::copy_file(entry.path(), folder / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  for (const auto& [name, text] : extra) std::ofstream(folder / name, std::ios::binary) << text;
  return folder;
}

// The built-in server variables (ServerVarsInfo.csv) with the rows named in `values` (variable ->
// its cells after the name, "10,10") in place of the shipped ones; a variable the file lacks is
// added at its end.
inline std::string BuiltInServerVarsWith(const std::map<std::string, std::string>& values) {
  std::ifstream in(platform::BuildPaths::SourceDir() + "/resources/Documents/ServerVarsInfo.csv",
                   std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!text.empty() && text.back() == '\n') text.pop_back();
  for (const auto& [name, cells] : values) {
    const std::string row = name + "," + cells;
    const size_t at = text.find("\n" + name + ",");
    if (at == std::string::npos) {
      text += "\n" + row;
    } else {
      const size_t end = text.find('\n', at + 1);
      text.replace(at + 1, (end == std::string::npos ? text.size() : end) - at - 1, row);
    }
  }
  return text + "\n";
}

}  // namespace testing_support
