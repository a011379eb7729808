#pragma once
// A command run to its end by a test (the built game program, mostly): what it printed and how
// it ended, and the numbers of the result line the scripted player prints.
#include <string>

namespace testing_support {

struct CommandRun {
  int exitCode = -1;  // -1 when it did not end by itself
  std::string output;
};

// Runs the shell command line and collects its standard output.
CommandRun RunCommand(const std::string& command);

// The whole number a result line gives under "key" (negative ones too), or -1 when none.
long long ResultNumber(const std::string& line, const std::string& key);

}  // namespace testing_support
