#pragma once
// The flags of skyrend-server.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "localserver/core/GameServer.h"

struct ServerCommandLine {
  // The options, or none when the program should end with `exitCode` (after --help or an
  // error, which goes to `err`).
  static std::optional<ServerOptions> Parse(const std::vector<std::string>& args, std::ostream& out,
                                            std::ostream& err, int* exitCode);
  static void PrintHelp(std::ostream& out);
};
