/*
 * Runs a shell command through a pipe and picks whole numbers out of printed result lines by
 * pattern.
 */
#include "testing/CommandRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <regex>

namespace testing_support {

CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  // Only a normal exit carries a code; an end by signal gives -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The key becomes part of the pattern, with no space allowed after the colon: "frames":-12 gives
// -12.
long long ResultNumber(const std::string& line, const std::string& key) {
  std::smatch match;
  return std::regex_search(line, match, std::regex("\"" + key + "\":(-?[0-9]+)"))
             ? std::stoll(match[1].str())
             : -1;
}

}  // namespace testing_support
