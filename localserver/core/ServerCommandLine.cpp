/*
 * Turns the server's command-line arguments into one options value and writes the help and error
 * texts to streams the caller supplies. A single pass goes from left to right: flags that stand
 * alone are handled first, then a flag that needs a value takes the argument after it, which is
 * checked where it has a fixed form or a known set of names. The first bad argument ends the pass,
 * so a caller gets either complete options or none, with an exit code telling help from an error.
 * Nothing is started or opened here; the options only record what was asked for.
 */
#include "localserver/core/ServerCommandLine.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstdint>

#include "localserver/events/HolidayServer.h"

namespace {

// Reads a whole number from 0 to 65535. from_chars stops at the first character it can't use, so
// comparing `end` with the text's end is what refuses "80x"; an empty text, a leading space or a
// "+" gives an error code, as does a number too large for an int. "-1" does parse and is refused
// by the range test. `*port` is written only on success.
bool ParsePort(const std::string& text, int* port) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) {
    return false;
  }
  *port = value;
  return true;
}

// A whole number from `low` to `high`.
bool ParseCount(const std::string& text, int low, int high, int* count) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return false;
  }
  *count = value;
  return true;
}

// A numeric IPv4 or IPv6 address, the form the HTTP layer gives the peer in.
bool IsAddress(const std::string& text) {
  in6_addr v6{};
  in_addr v4{};
  return inet_pton(AF_INET, text.c_str(), &v4) == 1 || inet_pton(AF_INET6, text.c_str(), &v6) == 1;
}

// The value is unsigned, so from_chars takes no minus sign: "-1" is refused rather than wrapped
// round to the largest seed. 0 is a valid seed, and 2^64 is refused as out of range.
bool ParseSeed(const std::string& text, std::uint64_t* seed) {
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  *seed = value;
  return true;
}

}  // namespace

// The defaults, ranges and type names below are plain text, not read from the options or the
// checks; a change to one of those has to be made here too.
void ServerCommandLine::PrintHelp(std::ostream& out) {
  out << "usage: skyrend-server [options]\n"
         "  --host ADDRESS    address to listen on (default 127.0.0.1)\n"
         "  --port PORT       port to listen on, 0 picks a free one (default 8780)\n"
         "  --db PATH|URL     the players' database: a SQLite file (default skyrend-server.db)\n"
         "                    or PostgreSQL, 'postgresql://...' or 'postgresql:KEY=VALUE ...',\n"
         "                    which several servers may share\n"
         "  --db-pool N       connections to PostgreSQL this server keeps at most, 1 to 256\n"
         "                    (default 8)\n"
         "  --identity-key-file FILE\n"
         "                    the sign-in key's file, made at the first start (default\n"
         "                    identity-key beside a SQLite file; with PostgreSQL give one\n"
         "                    file, or SKYREND_IDENTITY_KEY, to every server)\n"
         "  --trusted-proxy ADDRESS\n"
         "                    a load balancer in front: for its requests the client address\n"
         "                    is the last one of X-Forwarded-For (repeatable)\n"
         "  --documents DIR   folder of the game-data documents served to clients\n"
         "                    (default the built-in resources/Documents)\n"
         "  --seed N          seed of the server's draws (the artifacts a discovery gives, the\n"
         "                    ones offered and the equipment dropped), a whole number from 0 to\n"
         "                    2^64-1, so that runs repeat; unpredictable without it. Tokens and\n"
         "                    ids stay random.\n"
         "  --start-season    start an endgame season now (its length is the documents'\n"
         "                    endgameSeasonLengthDays, default 14 days)\n"
         "  --start-scheduled-event TYPE\n"
         "                    start a scheduled bonus event of TYPE now, for 3 days (BonusRelics,\n"
         "                    BonusAdditiveRelicMultiplier, BonusPetCollection, ScavengerHunt,\n"
         "                    EventSetDrop, BonusCraftingEvent or BonusSuperTournament)\n"
         "  --start-minigame TYPE\n"
         "                    start a minigame of TYPE now, for 3 days (Quest, ClanPrestigeRace\n"
         "                    or SoloPrestigeRace)\n"
         "  --follow-client-clock\n"
         "                    the server's time is the latest game date a request names (a\n"
         "                    headless game run with --clock-start), never going back; any\n"
         "                    client can move it, so for local play only\n"
         "  --count-events    print the data-warehouse records kept in the database, one\n"
         "                    line per kind (\"KIND COUNT\"), and end\n"
         "  --start-holiday-event TYPE\n"
         "                    start a holiday event of that type now, for seven days and a\n"
         "                    day of collection, in place of the scheduled one\n"
         "  --help            show this text\n"
         "Prints 'listening on HOST:PORT' once it accepts requests; SIGINT or SIGTERM stop it.\n"
         "Sign-in tokens are checked with SKYREND_IDENTITY_KEY; when it is not set, with a\n"
         "random key made at the first start in the key file (only the owner may read it; the\n"
         "game on this machine reads it with --identity-key-file).\n";
}

// Returns no options in two cases, told apart by `*exitCode`: 0 after the help, 2 after an error
// written to `err`. The code is 0 on success as well, so the caller has to look at the result
// first. When a flag that stores a single value is repeated, the last one wins.
std::optional<ServerOptions> ServerCommandLine::Parse(const std::vector<std::string>& args,
                                                      std::ostream& out, std::ostream& err,
                                                      int* exitCode) {
  ServerOptions options;
  *exitCode = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Help acts as soon as it is reached: "--help --port x" prints it and gives 0, while "--port x
    // --help" fails on the port first and gives 2.
    if (flag == "--help" || flag == "-h") {
      PrintHelp(out);
      return std::nullopt;
    }
    // Flags without a value must `continue` before the test below, which refuses whatever it does
    // not list.
    if (flag == "--count-events") {
      options.countEvents = true;
      continue;
    }
    if (flag == "--follow-client-clock") {
      options.followClientClock = true;
      continue;
    }
    if (flag == "--start-season") {
      options.starts.season = true;
      continue;
    }
    // Each flag listed here needs its own branch below, since the last `else` takes what remains
    // as the documents folder. Whole arguments are compared, so "--port=80" is an unknown option.
    bool takesValue = flag == "--host" || flag == "--port" || flag == "--db" ||
                      flag == "--documents" || flag == "--db-pool" || flag == "--seed" ||
                      flag == "--identity-key-file" || flag == "--trusted-proxy" ||
                      flag == "--start-scheduled-event" || flag == "--start-minigame" ||
                      flag == "--start-holiday-event";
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
    // Moves past the value, so that the loop's own step lands on the next flag. The value is taken
    // even if it looks like a flag: "--host --port 80" sets the host to "--port" and then fails on
    // "80".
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
    } else if (flag == "--db-pool") {
      if (!ParseCount(value, 1, 256, &options.database.poolSize)) {
        err << "skyrend-server: invalid pool size '" << value << "' (1 to 256)\n";
        *exitCode = 2;
        return std::nullopt;
      }
    } else if (flag == "--start-scheduled-event") {
      if (!SeasonServer::IsScheduledEventType(value)) {
        err << "skyrend-server: no scheduled event type '" << value << "'\n";
        *exitCode = 2;
        return std::nullopt;
      }
      options.starts.scheduledEvent = value;
    } else if (flag == "--start-minigame") {
      if (!SeasonServer::IsMinigameType(value)) {
        // The names in this message are written out by hand, apart from the check that decides;
        // keep the two in step.
        err << "skyrend-server: no minigame type '" << value
            << "' (Quest, ClanPrestigeRace or SoloPrestigeRace)\n";
        *exitCode = 2;
        return std::nullopt;
      }
      options.starts.minigame = value;
    } else if (flag == "--identity-key-file") {
      options.identityKeyFile = value;
    } else if (flag == "--start-holiday-event") {
      if (!HolidayServer::IsEventType(value)) {
        err << "skyrend-server: no holiday event type '" << value
            << "' (Prestige, Tournament, Abyss, GlobalRaid, DungeonQuest or Alchemy)\n";
        *exitCode = 2;
        return std::nullopt;
      }
      options.startHolidayEvent = value;
    } else if (flag == "--trusted-proxy") {
      if (!IsAddress(value)) {
        err << "skyrend-server: --trusted-proxy needs a numeric address, not '" << value << "'\n";
        *exitCode = 2;
        return std::nullopt;
      }
      // Adds to the list instead of replacing, which is what makes the flag repeatable.
      options.accounts.trustedProxies.push_back(value);
    } else {
      // Only "--documents" gets here, as the other flags that take a value have branches above.
      options.documentsDir = value;
    }
  }
  return options;
}
