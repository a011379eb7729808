/*
 * Turns the program's arguments into ServerOptions, or into a message and an exit code. Parse
 * walks the list once from left to right and hands numeric values to the two parsers, which write
 * their result only when the whole text is valid. The first problem or help flag ends the walk, so
 * later arguments are not looked at.
 */
#include "localserver/ServerCommandLine.h"

#include <charconv>
#include <cstdint>

namespace {

bool ParsePort(const std::string& text, int* port) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Checking that parsing stopped at the end of the text rejects "80x", which from_chars would
  // otherwise accept as 80. Empty text and numbers too big for an int fail through ec, and 70000
  // fails the range test. 0 passes, as it asks for a free port.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) {
    return false;
  }
  *port = value;
  return true;
}

// Covers the full unsigned 64-bit range; from_chars takes no minus sign for an unsigned type, so
// "-1" is refused, not wrapped to a huge seed.
bool ParseSeed(const std::string& text, std::uint64_t* seed) {
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  *seed = value;
  return true;
}

}  // namespace

// The defaults named here are plain text, not read from ServerOptions, so the two must be changed
// together.
void ServerCommandLine::PrintHelp(std::ostream& out) {
  out << "usage: skyrend-server [options]\n"
         "  --host ADDRESS    address to listen on (default 127.0.0.1)\n"
         "  --port PORT       port to listen on, 0 picks a free one (default 8780)\n"
         "  --db PATH         SQLite file of the players (default skyrend-server.db)\n"
         "  --documents DIR   folder of the game-data documents served to clients\n"
         "                    (default the built-in resources/Documents)\n"
         "  --seed N          seed of the server's draws (the artifacts a discovery gives and\n"
         "                    the ones offered), a whole number from 0 to 2^64-1, so that runs\n"
         "                    repeat; unpredictable without it. Tokens and ids stay random.\n"
         "  --help            show this text\n"
         "Prints 'listening on HOST:PORT' once it accepts requests; SIGINT or SIGTERM stop it.\n"
         "Sign-in tokens are checked with SKYREND_IDENTITY_KEY; when it is not set, with a\n"
         "random key made at the first start in identity-key beside the database (only the\n"
         "owner may read it; the game on this machine reads it with --identity-key-file).\n";
}

// An empty result means the program should stop: exitCode is 0 after help and 2 after a bad
// argument.
std::optional<ServerOptions> ServerCommandLine::Parse(const std::vector<std::string>& args,
                                                      std::ostream& out, std::ostream& err,
                                                      int* exitCode) {
  ServerOptions options;
  *exitCode = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--help" || flag == "-h") {
      PrintHelp(out);
      return std::nullopt;
    }
    bool takesValue = flag == "--host" || flag == "--port" || flag == "--db" ||
                      flag == "--documents" || flag == "--seed";
    if (!takesValue) {
      err << "skyrend-server: unknown option '" << flag << "' (see --help)\n";
      *exitCode = 2;
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      err << "skyrend-server: " << flag << " needs a value\n";
      *exitCode = 2;
      return std::nullopt;
    }
    // Takes the next argument whatever it looks like and skips past it, so "--host --port" sets
    // the host to "--port". A repeated option keeps its last value.
    const std::string& value = args[++i];
    if (flag == "--host") {
      options.host = value;
    } else if (flag == "--port") {
      if (!ParsePort(value, &options.port)) {
        err << "skyrend-server: invalid port '" << value << "'\n";
        *exitCode = 2;
        return std::nullopt;
      }
    } else if (flag == "--seed") {
      std::uint64_t seed = 0;
      if (!ParseSeed(value, &seed)) {
        err << "skyrend-server: invalid seed '" << value << "'\n";
        *exitCode = 2;
        return std::nullopt;
      }
      options.seed = seed;
    } else if (flag == "--db") {
      options.dbPath = value;
    } else {
      // Only --documents can reach this branch; a flag newly added to takesValue needs its own
      // branch above, or its value would land here.
      options.documentsDir = value;
    }
  }
  return options;
}
