/*
 * Runs whole simulated fights in process and checks the exit codes and the text they write.
 * Simulate catches both streams; the tests then compare the JSON line as plain text for
 * repeatability, or parse it for single numbers. Running the same fight twice in one process also
 * shows that the first leaves nothing behind that changes the second.
 */
#include "raid/RaidSimulation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/io/BuildPaths.h"
#include "platform/net/Json.h"
#include "testing/TempDir.h"

namespace {

struct SimRun {
  int code = 0;
  std::string out, err;
};

SimRun Simulate(const std::vector<std::string>& args, unsigned seed) {
  std::ostringstream out, err;
  SimRun run;
  run.code = RunRaidSimulation(args, seed, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// There is no --seed here: the seed goes in as the function's argument, 7 for the run kept in the
// file.
const std::vector<std::string> kGoldenArgs = {"--type", "practice", "--tier", "1",
                                              "--level", "1", "--taps", "200"};

// The built-in ladder's first practice fight: one line that only a change of the documents or
// of the damage rules may change (then write the file again from the program's output).
TEST(RaidSimulationTest, AFightRepeatsPerSeedAndMatchesItsGoldenLog) {
  testing_support::TempDir dir;
  std::ifstream file(platform::BuildPaths::SourceDir() +
                     "/raid/testdata/raid_sim_t1_l1_taps200_seed7.json");
  std::stringstream golden;
  golden << file.rdbuf();
  const SimRun first = Simulate(kGoldenArgs, 7);
  ASSERT_EQ(first.code, 0) << first.err;
  // A file that can't be opened leaves golden empty, and this comparison fails.
  EXPECT_EQ(first.out, golden.str());
  EXPECT_EQ(Simulate(kGoldenArgs, 7).out, first.out);
  const SimRun other = Simulate(kGoldenArgs, 8);
  EXPECT_NE(other.out, first.out);
  // The other seed spends its 200 taps too, so the difference isn't a fight cut short.
  EXPECT_NE(other.out.find("\"taps\":200"), std::string::npos);
}

// With cards the fight still repeats per seed: the proc rolls draw from the fight's generator.
TEST(RaidSimulationTest, AFightWithCardsRepeatsPerSeed) {
  testing_support::TempDir dir;
  const std::vector<std::string> args = {"--deck", "PoisonAttack:10,SkullBash:10,Weaken:10,BurstMark:5,MentalFocus:3",
                                         "--taps", "400"};
  const SimRun first = Simulate(args, 7);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(Simulate(args, 7).out, first.out);
  EXPECT_NE(Simulate(args, 8).out, first.out);
  const platform::Json line = platform::Json::parse(first.out, nullptr, false);
  for (const char* card : {"PoisonAttack", "SkullBash", "Weaken", "MentalFocus"})
    EXPECT_GT(line["procs"].value(card, 0), 0) << card;
}

TEST(RaidSimulationTest, BadFlagsAreRefused) {
  testing_support::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  // Tier 99 is inside the range the parser takes, up to 1000; it is refused later, when the ladder
  // has no such level. --tier alone lacks its value, and MoonBeam its level.
  for (const Case& c : {Case{{"--type", "clan"}, 2}, Case{{"--tier"}, 2},
                        Case{{"--taps", "-1"}, 2}, Case{{"--deck", "Nothing:1"}, 2},
                        Case{{"--deck", "MoonBeam"}, 2}, Case{{"--tier", "99"}, 2},
                        Case{{"--colour", "red"}, 2}}) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    const SimRun run = Simulate(c.args, 1);
    EXPECT_EQ(run.code, c.code);
    // The line is written only at the end of a run, so a refusal leaves the output empty.
    EXPECT_TRUE(run.out.empty());
    EXPECT_FALSE(run.err.empty());
  }
}

// The same cards levelled take a lord that the fresh deck leaves standing.
TEST(RaidSimulationTest, ALevelledDeckBeatsWhatTheFreshOneCannot) {
  testing_support::TempDir dir;
  auto fight = [](const std::string& deck) {
    // At one tap a frame, 3000 taps need at least 50 seconds of fight time.
    const SimRun run = Simulate({"--deck", deck, "--taps", "3000"}, 7);
    EXPECT_EQ(run.code, 0) << run.err;
    return platform::Json::parse(run.out, nullptr, false);
  };
  const platform::Json fresh = fight("MoonBeam:1,RazorWind:1,SkullBash:1");
  const platform::Json levelled = fight("MoonBeam:20,RazorWind:20,SkullBash:20");
  // The default of -1 makes a missing field fail here instead of passing as 0.
  EXPECT_EQ(fresh.value("lordsDefeated", -1), 0) << fresh.dump().substr(0, 200);
  EXPECT_GE(levelled.value("lordsDefeated", 0), 1) << levelled.dump().substr(0, 200);
  EXPECT_GT(levelled.value("totalDamage", 0.0), 2 * fresh.value("totalDamage", 0.0));
}

}  // namespace
