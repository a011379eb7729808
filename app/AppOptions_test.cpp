/*
 * Checks the flag parser: the defaults of an empty command line, both ways of giving a value,
 * values refused with an error, and that the help names its flags. The tests go through a helper
 * that adds the program's name, and compare fields of the returned options.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Parse starts at index 1, so the program's name is put in front as argv[0]. The vector is a copy,
// and the options hold strings of their own, so nothing points into args once this returns.
AppOptions Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "skyrend");
  return AppOptions::Parse(static_cast<int>(args.size()), args.data());
}

TEST(AppOptionsTest, DefaultsAndEveryFlag) {
  AppOptions d = Parse({});
  EXPECT_FALSE(d.headless);
  EXPECT_FALSE(d.frames || d.seconds || d.quitWhenLoaded);
  EXPECT_EQ(d.server, "http://127.0.0.1:8780");
  EXPECT_TRUE(d.error.empty());

  // Mixes the inline form of --server with "--data-dir /tmp/x" on one line, as both forms pass
  // through the same reader. The last two arguments are unknown to Parse and must come back in
  // extra, in order.
  AppOptions o =
      Parse({"--headless", "--frames", "600", "--server=http://h:1", "--data-dir", "/tmp/x",
             "--art-dir=/tmp/art", "--seconds", "2.5", "--quit-when-loaded", "--window", "720x960",
             "--link", "skyrend://open/skilltree?a=1", "--identity-key-file", "/srv/key",
             "--dump-document", "X"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 600);
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_TRUE(o.quitWhenLoaded);
  EXPECT_EQ(o.server, "http://h:1");
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.windowWidth, 720);
  EXPECT_EQ(o.windowHeight, 960);
  EXPECT_EQ(d.windowWidth, 540);
  EXPECT_EQ(o.artDir, "/tmp/art");
  EXPECT_EQ(o.identityKeyFile, "/srv/key");
  // The default depends on the environment of the run, so it is compared with the function and not
  // with a fixed path.
  EXPECT_EQ(d.identityKeyFile, AppOptions::DefaultIdentityKeyFile());
  EXPECT_EQ(o.link, "skyrend://open/skilltree?a=1");
  EXPECT_TRUE(d.link.empty());
  EXPECT_EQ(Parse({"--link=skyrend://diamonds"}).link, "skyrend://diamonds");
  EXPECT_EQ(o.extra, (std::vector<std::string>{"--dump-document", "X"}));
  EXPECT_TRUE(Parse({"--help"}).help);
  EXPECT_EQ(d.autoplayPrestigeStage, 0) << "the scripted player never prestiges unless asked";
  EXPECT_EQ(Parse({"--autoplay-prestige-stage", "80"}).autoplayPrestigeStage, 80);
  EXPECT_FALSE(d.testStore) << "the desktop sells nothing unless asked";
  EXPECT_EQ(Parse({"--test-store"}).testStore, "sell");
  EXPECT_EQ(Parse({"--test-store=rereport"}).testStore, "rereport");
  EXPECT_FALSE(d.clockStart) << "the machine's own time unless asked";
  EXPECT_EQ(Parse({"--headless", "--clock-start", "1800000000"}).clockStart, 1800000000);
}

TEST(AppOptionsTest, BadValuesAreErrors) {
  // Each case must leave an error: "20x960" is under the smallest side, "99999999999" is above the
  // largest int, and the last case has a good time but no --headless, so it fails in the checks
  // after the loop.
  const std::vector<std::vector<const char*>> cases = {
      {"--frames"},        {"--frames", "-3"}, {"--frames", "ten"}, {"--seconds", "nan"},
      {"--seconds", "1s"}, {"--server"},       {"--server="},       {"--data-dir"},
      {"--art-dir"},       {"--art-dir="},
      {"--window", "720"}, {"--window", "20x960"}, {"--window", "720x-9"},
      {"--link"},          {"--link="},          {"--identity-key-file"},
      {"--autoplay-prestige-stage"}, {"--autoplay-prestige-stage", "0"},
      {"--autoplay-prestige-stage", "-5"}, {"--autoplay-prestige-stage", "99999999999"},
      {"--test-store=refund"}, {"--headless", "--clock-start"},
      {"--headless", "--clock-start", "-1"}, {"--headless", "--clock-start", "99999999999999"},
      {"--clock-start", "1800000000"}};
  for (const auto& c : cases) EXPECT_FALSE(Parse(c).error.empty()) << c[0];
}

TEST(AppOptionsTest, HelpListsTheFlags) {
  std::ostringstream out;
  AppOptions::PrintHelp(out);
  for (const char* flag : {"--headless", "--frames", "--seconds", "--quit-when-loaded", "--server",
                           "--data-dir", "--art-dir", "--window", "--link", "--autoplay-prestige-stage",
                           "--identity-key-file", "--test-store", "--clock-start", "--help"}) {
    // Presence alone is checked, so the wording of the help can change without touching this test.
    EXPECT_NE(out.str().find(flag), std::string::npos) << flag;
  }
}

}  // namespace
