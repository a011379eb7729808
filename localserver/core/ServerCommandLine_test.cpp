/*
 * Checks how argument lists turn into server options, without starting a server. Text goes to
 * string streams instead of the console. Accepted lists are judged by the fields of the returned
 * options, refused ones by the missing result, the exit code and whether the output stream stayed
 * empty.
 */
#include "localserver/core/ServerCommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(ServerCommandLineTest, DefaultsAndFlags) {
  std::ostringstream out, err;
  int code = -1;
  auto defaults = ServerCommandLine::Parse({}, out, err, &code);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->host, "127.0.0.1");
  EXPECT_EQ(defaults->port, 8780);
  EXPECT_EQ(defaults->dbPath, "skyrend-server.db");
  // The seed is optional, so this asks whether one is present, not whether it is zero.
  EXPECT_FALSE(defaults->seed) << "unseeded draws unless asked";
  EXPECT_FALSE(defaults->followClientClock) << "the system clock unless asked";
  auto following = ServerCommandLine::Parse({"--follow-client-clock"}, out, err, &code);
  ASSERT_TRUE(following);
  EXPECT_TRUE(following->followClientClock);

  auto set = ServerCommandLine::Parse(
      {"--host", "0.0.0.0", "--port", "0", "--db", "/tmp/x.db", "--documents", "/d"}, out, err,
      &code);
  ASSERT_TRUE(set);
  EXPECT_EQ(set->host, "0.0.0.0");
  // Port 0 is valid input: it asks the system for a free port.
  EXPECT_EQ(set->port, 0);
  EXPECT_EQ(set->dbPath, "/tmp/x.db");
  EXPECT_EQ(set->documentsDir, "/d");

  auto shared = ServerCommandLine::Parse(
      {"--db", "postgresql://skyrend@/skyrend?host=/run/pg", "--db-pool", "3",
       "--identity-key-file", "/k", "--trusted-proxy", "127.0.0.1", "--trusted-proxy", "::1"},
      out, err, &code);
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->dbPath, "postgresql://skyrend@/skyrend?host=/run/pg");
  EXPECT_EQ(shared->database.poolSize, 3);
  EXPECT_EQ(shared->identityKeyFile, "/k");
  // A repeated flag appends in the order given instead of replacing the earlier value.
  EXPECT_EQ(shared->accounts.trustedProxies, (std::vector<std::string>{"127.0.0.1", "::1"}));
  // 0 must count as a given seed, and 18446744073709551615 is 2^64 - 1, the largest value 64 bits
  // hold.
  for (const std::string text : {"0", "7", "18446744073709551615"}) {
    auto seeded = ServerCommandLine::Parse({"--seed", text}, out, err, &code);
    ASSERT_TRUE(seeded) << text;
    EXPECT_EQ(seeded->seed, std::stoull(text)) << text;
  }
}

TEST(ServerCommandLineTest, AHolidayEventTypeToStartIsOneOfTheTypes) {
  for (const char* type : {"Prestige", "Tournament", "Alchemy"}) {
    std::ostringstream out, err;
    int code = -1;
    const auto options = ServerCommandLine::Parse({"--start-holiday-event", type}, out, err, &code);
    ASSERT_TRUE(options) << type;
    EXPECT_EQ(options->startHolidayEvent, type);
  }
}

TEST(ServerCommandLineTest, HelpAndErrorsEndTheProgram) {
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  // Several cases sit just past a limit: 18446744073709551616 is 2^64, and "prestige" differs from
  // the accepted "Prestige" only in case.
  const Case cases[] = {
      {{"--help"}, 0},          {{"--port"}, 2},
      {{"--port", "70000"}, 2}, {{"--port", "-1"}, 2},
      {{"--port", "80x"}, 2},   {{"--verbose"}, 2},
      {{"--db-pool", "0"}, 2},  {{"--db-pool", "257"}, 2},
      {{"--db-pool", "x"}, 2},  {{"--trusted-proxy", "haproxy.local"}, 2},
      {{"--trusted-proxy"}, 2}, {{"--seed"}, 2},
      {{"--seed", ""}, 2},      {{"--seed", "-1"}, 2},
      {{"--seed", "7x"}, 2},    {{"--seed", "18446744073709551616"}, 2},
      {{"--start-holiday-event"}, 2}, {{"--start-holiday-event", "None"}, 2},
      {{"--start-holiday-event", "prestige"}, 2},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    // No case expects -1, so a code that Parse leaves unset fails the check below.
    int code = -1;
    EXPECT_FALSE(ServerCommandLine::Parse(c.args, out, err, &code)) << c.args[0];
    EXPECT_EQ(code, c.code) << c.args[0];
    // Works both ways: help must write to `out`, and an error must leave it empty.
    EXPECT_EQ(c.code == 0, !out.str().empty()) << c.args[0];
  }
}

}  // namespace
