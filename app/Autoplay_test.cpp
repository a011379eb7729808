// The scripted player run through the built game against the built local server: it taps its
// way through the first stages, levels the sword master through his row, and two runs of one
// seed from fresh data folders print the same line, a prestige run too.
// It also hires heroes from their tab, and past the skill points' first stage collects them,
// buys a talent and collects the build guide that recommends it; it edits its own profile once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "platform/io/BuildPaths.h"
#include "platform/services/IdentityToken.h"
#include "testing/CommandRun.h"
#include "testing/ServerProcess.h"
#include "testing/TempDir.h"
#include "ui/autoplay/ScriptedStrategy.h"

namespace {

using testing_support::ResultNumber;

std::string Autoplay(int port, const std::string& dataDir, int seconds, int seed,
                     const std::string& extra = "", const std::string& logTo = "/dev/null") {
  std::string command = platform::BuildPaths::BinaryDir() + "/app/skyrend" +
                        " --headless --autoplay --fast " + extra + " --seconds " +
                        std::to_string(seconds) + " --seed " + std::to_string(seed) +
                        " --server http://127.0.0.1:" + std::to_string(port) + " --data-dir '" +
                        dataDir + "' 2>'" + logTo + "'";
  std::string output = testing_support::RunCommand(command).output;
  // The last line is the run's.
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output.substr(output.rfind('\n') == std::string::npos ? 0 : output.rfind('\n') + 1);
}

// A run's own calendar from now on, for a server started with --follow-client-clock: the server
// believes a stage only as far as play reaches in the time passed, and a fast run's time is the
// game's, not the machine's.
std::string OwnCalendar() {
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  return " --clock-start " + std::to_string(now);
}

TEST(AutoplayTest, TapsThroughTheFirstStagesAndRepeatsForOneSeed) {
  testing_support::TempDir dir;
  // Each run against a server of its own started with one seed: the items it drops are its draw.
  auto run = [&dir](const std::string& name) {
    testing_support::ServerProcess server(dir.path() / (name + ".db"), {}, {"--seed", "11"});
    EXPECT_GT(server.port(), 0) << server.firstLine();
    return Autoplay(server.port(), (dir.path() / name).string(), 180, 11);
  };
  const std::string first = run("a");
  SCOPED_TRACE(first);
  EXPECT_EQ(ResultNumber(first, "taps"), 1800) << "ten taps a second";
  EXPECT_GT(ResultNumber(first, "kills"), 20);
  EXPECT_GE(ResultNumber(first, "bossesDefeated"), 2);
  EXPECT_GT(ResultNumber(first, "stage"), 3);
  EXPECT_GE(ResultNumber(first, "maxStage"), ResultNumber(first, "stage"));
  EXPECT_GT(ResultNumber(first, "level"), 5) << "the level-up button was pressed through the screen";
  EXPECT_GE(ResultNumber(first, "heroesHired"), 1) << "a hero was hired from the hero tab";
  EXPECT_GT(ResultNumber(first, "skillsCast"), 0) << "a spell bought in the player tab was cast from its button";
  EXPECT_EQ(ResultNumber(first, "raidCardsOwned"), 3) << "the server's starter cards";
  EXPECT_EQ(ResultNumber(first, "researchPointsSpent"), 3) << "their three levels staged and applied on the research screen";
  // No tournament is offered this early: none joined, no rank collected, no honour held.
  for (const char* key : {"tournamentsJoined", "tournamentRank", "honour"}) {
    EXPECT_EQ(ResultNumber(first, key), 0) << key;
  }

  EXPECT_EQ(run("b"), first);
}

// Past the fairies' start stage the player taps the fairies where they fly, and with stand-in
// videos it watches what the video fairies offer and opens the video chest.
TEST(AutoplayTest, TapsFairiesAndWatchesTheirVideos) {
  testing_support::TempDir dir;
  // Whether a fairy brings a video is the server's draw: a seeded server makes the run repeat,
  // and this seed's fairies offer videos (an unseeded one offered none in some runs).
  // It follows the run's calendar: its fairy and chest limits count the game's time, which a
  // loaded machine stretches no further than an idle one.
  testing_support::ServerProcess server(dir.path() / "server.db", {},
                                        {"--seed", "3", "--follow-client-clock"});
  ASSERT_GT(server.port(), 0) << server.firstLine();
  const std::string line =
      Autoplay(server.port(), (dir.path() / "a").string(), 600, 1, "--fake-ads 2" + OwnCalendar());
  SCOPED_TRACE(line);
  EXPECT_GT(ResultNumber(line, "fairiesTapped"), 0);
  EXPECT_GE(ResultNumber(line, "fairyVideosWatched"), 1);
  EXPECT_GE(ResultNumber(line, "fairyDiamonds"), 0);
  EXPECT_GE(ResultNumber(line, "adChestsClaimed"), 1);
  // Spells below the first row are scrolled to and unlocked, and a perk is used from its row.
  EXPECT_GE(ResultNumber(line, "spellsUnlocked"), 2);
  EXPECT_GE(ResultNumber(line, "perksUsed"), 1);
  // Past its first minutes the player opens its profile from the player tab and saves an edit.
  EXPECT_GE(ResultNumber(line, "profilesViewed"), 1);
  EXPECT_GE(ResultNumber(line, "profileEdits"), 1);
  EXPECT_GE(ResultNumber(line, "avatarsUnlocked"), 2);
  EXPECT_GE(ResultNumber(line, "framesOwned"), 0);
  EXPECT_GE(ResultNumber(line, "titlesOwned"), 0);
}

// With a prestige stage the player goes on past it until a boss stops it, prestiges through the
// prestige row and panel, and buys artifacts with the relics. Which artifacts a discovery gives
// is the server's draw: each run has a server of its own started with one seed, so the two runs
// repeat through the prestige and the artifacts, to the whole line.
TEST(AutoplayTest, PrestigesPastTheThresholdAndSpendsTheRelicsOnArtifacts) {
  testing_support::TempDir dir;
  // One calendar for both runs, which their servers follow.
  auto run = [&dir, calendar = OwnCalendar()](const std::string& name) {
    testing_support::ServerProcess server(dir.path() / (name + ".db"), {},
                                          {"--seed", "7", "--follow-client-clock"});
    EXPECT_GT(server.port(), 0) << server.firstLine();
    return Autoplay(server.port(), (dir.path() / name).string(), 2100, 7,
                    "--autoplay-prestige-stage 60" + calendar);
  };
  // The two runs at once, each against a server of its own.
  std::future<std::string> second = std::async(std::launch::async, run, "b");
  const std::string first = run("a");
  SCOPED_TRACE(first);
  EXPECT_GE(ResultNumber(first, "prestiges"), 1);
  // The line's level is the new run's: the prestige scrolled the player's list down to its row,
  // and the sword master's row is scrolled back into view and pressed again.
  EXPECT_GT(ResultNumber(first, "level"), 10) << "the sword master was levelled after the prestige";
  EXPECT_GE(ResultNumber(first, "heroesHired"), 1) << "heroes were hired again after the prestige";
  EXPECT_GE(ResultNumber(first, "artifacts"), 1) << "the relics bought an artifact in the artifact tab";
  EXPECT_GE(ResultNumber(first, "dailyCollected"), 1) << "a daily task collected on the server's count";
  EXPECT_GE(ResultNumber(first, "milestonesCollected"), 1) << "a milestone collected after the prestige";
  EXPECT_NE(first.find("\"relics\":\""), std::string::npos);
  // Past the first skill point's stage the pickup was tapped, and the point bought the daggers,
  // which the dagger guide pays for.
  EXPECT_GE(ResultNumber(first, "skillPointsCollected"), 1) << "the skill point pickup was tapped";
  EXPECT_GE(ResultNumber(first, "talentLevels"), 1) << "a talent was bought and applied";
  EXPECT_GE(ResultNumber(first, "talentsUnlocked"), 1);
  EXPECT_GE(ResultNumber(first, "buildGuideRewards"), 1) << "a build guide section paid";
  EXPECT_EQ(ResultNumber(first, "practiceRaids"), 1) << "one practice raid from the deck builder";
  // The lords are tapped where their parts stand on the screen, through the touches.
  EXPECT_GT(ResultNumber(first, "practiceRaidTaps"), 0) << "taps landed on the practice lord";
  // A fresh server has no clan to join: the player founds one from the clan panel and, as its
  // leader, starts a raid from the raid tab's map and attacks it.
  EXPECT_EQ(ResultNumber(first, "clanJoined"), 1) << "a clan founded through the clan screens";
  EXPECT_GE(ResultNumber(first, "clanRaidsStarted"), 1) << "a raid started from the map";
  EXPECT_GE(ResultNumber(first, "clanRaidAttacks"), 1) << "an attack on the started raid";
  EXPECT_GT(ResultNumber(first, "clanRaidTaps"), 0) << "taps landed on the clan raid's lord";
  EXPECT_GE(ResultNumber(first, "highestRaidLevel"), 0);
  // Past the tome's stage its tutorial led the first summon, paid by the starting souls.
  EXPECT_GE(ResultNumber(first, "summons"), 1) << "a summon in the tome";

  EXPECT_EQ(second.get(), first);
}

// The clan raid's attacks come back twelve hours after the raid started. A first hour founds the
// clan, starts the raid and uses every card in its two attacks; the game then opens again twelve
// hours on, before the reset, and the player attacks once it has passed. The raid as the game
// read it before the reset, its cards all used, had held the player away from the raid tab for
// good: two attacks in thirty game hours.
TEST(AutoplayTest, AttacksTheClanRaidAgainOnceItsAttacksHaveReset) {
  testing_support::TempDir dir;
  testing_support::ServerProcess server(dir.path() / "server.db", {},
                                        {"--seed", "7", "--follow-client-clock"});
  ASSERT_GT(server.port(), 0) << server.firstLine();
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string data = (dir.path() / "data").string();
  const std::string first = Autoplay(server.port(), data, 3600, 7,
                                     "--autoplay-prestige-stage 60 --clock-start " + std::to_string(now));
  SCOPED_TRACE(first);
  ASSERT_EQ(ResultNumber(first, "clanRaidsStarted"), 1);
  ASSERT_EQ(ResultNumber(first, "clanRaidAttacks"), 2) << "the starter cards, two an attack, all used";
  const std::string later = Autoplay(server.port(), data, 2400, 7,
                                     "--autoplay-prestige-stage 60 --clock-start " + std::to_string(now + 12 * 3600));
  SCOPED_TRACE(later);
  EXPECT_GE(ResultNumber(later, "clanRaidAttacks"), 1) << "an attack after the reset";
}

// Against a server that keeps the machine's time, which a fast run's clock runs far ahead of, the
// server believes a lower stage than the run's and refuses its prestige: the player plays on and
// tries again now and then, longer after each refusal, not at once (each try is a prestige and a
// sync: 156 of them in two game hours).
TEST(AutoplayTest, APrestigeTheServerRefusesIsTriedAgainOnlyNowAndThen) {
  testing_support::TempDir dir;
  testing_support::ServerProcess server(dir.path() / "server.db", {}, {"--seed", "7"});
  ASSERT_GT(server.port(), 0) << server.firstLine();
  const std::string log = (dir.path() / "client.log").string();
  const std::string line = Autoplay(server.port(), (dir.path() / "a").string(), 3600, 7,
                                    "--autoplay-prestige-stage 60", log);
  SCOPED_TRACE(line);
  std::ifstream in(log);
  int refused = 0;
  for (std::string text; std::getline(in, text);) {
    refused += text.find("403 Forbidden: Sync the player") != std::string::npos;
  }
  EXPECT_GE(refused + ResultNumber(line, "prestiges"), 1) << "the prestige was pressed";
  EXPECT_LE(refused, 8);
}

// The shipped research table with the first row's nodes a single level each: the summons' points
// soon go beyond what the open nodes take, and an odd point is left over that no node costing
// two can take.
std::string ResearchWithShortFirstRow() {
  std::ifstream in(platform::BuildPaths::SourceDir() + "/resources/Documents/GorakResearchInfo.csv");
  std::string out, row;
  for (bool header = true; std::getline(in, row); header = false) {
    // ResearchID,Row,RequiredResearchID,ResearchPointsPerLevel,MaxLevel,...: the first row's
    // nodes need no other, so their fields hold no quoted commas.
    if (!header && row.find(",1,-,") != std::string::npos) {
      std::vector<std::string> cells;
      std::stringstream fields(row);
      for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
      if (cells.size() > 4) cells[4] = "1";
      row.clear();
      for (size_t i = 0; i < cells.size(); ++i) row += (i ? "," : "") + cells[i];
    }
    out += row + "\n";
  }
  return out;
}

// Research points that no open node takes leave the tome shut until they raise a node: with one
// point over and every open node costing two, the player opened the tome and closed it again
// every other turn for hours (about 600 times in ten game minutes), and its presses met the stage
// banners' screen.
TEST(AutoplayTest, ResearchPointsNoNodeTakesLeaveTheTomeShut) {
  testing_support::TempDir dir;
  const auto documents = testing_support::BuiltInDocumentsWith(
      dir.path() / "documents", {{"GorakResearchInfo.csv", ResearchWithShortFirstRow()}});
  testing_support::ServerProcess server(dir.path() / "server.db", documents,
                                        {"--seed", "7", "--follow-client-clock"});
  ASSERT_GT(server.port(), 0) << server.firstLine();
  const std::string line = Autoplay(server.port(), (dir.path() / "a").string(), 1800, 7,
                                    "--autoplay-prestige-stage 60" + OwnCalendar());
  SCOPED_TRACE(line);
  EXPECT_GE(ResultNumber(line, "summons"), 1);
  EXPECT_GE(ResultNumber(line, "researchLevels"), 3) << "the points the nodes take were spent";
  EXPECT_GE(ResultNumber(line, "tomeOpens"), 1);
  EXPECT_LE(ResultNumber(line, "tomeOpens"), 10);
}

// With a bonus event started on the server, the scripted player's prestige counts toward the
// event, as the server records it, and the line reports the event's prestiges and the season.
TEST(AutoplayTest, AScheduledBonusEventCountsThePrestigesAndTheLineShowsTheSeasonKeys) {
  testing_support::TempDir dir;
  testing_support::ServerProcess server(
      dir.path() / "events.db", {},
      {"--seed", "7", "--start-scheduled-event", "BonusRelics", "--follow-client-clock"});
  ASSERT_GT(server.port(), 0) << server.firstLine();
  const std::string line = Autoplay(server.port(), (dir.path() / "events").string(), 2100, 7,
                                    "--autoplay-prestige-stage 60" + OwnCalendar());
  SCOPED_TRACE(line);
  ASSERT_GE(ResultNumber(line, "prestiges"), 1);
  EXPECT_GE(ResultNumber(line, "scheduledEventUses"), 1) << "the prestige counted toward the event";
  EXPECT_NE(line.find("\"endgameSeason\":-1"), std::string::npos) << "no season joined";
  EXPECT_EQ(ResultNumber(line, "seasonScoresSubmitted"), 0);
}

// An hour past the tower's stage, with the test store: the player clears the tower's first floor with its starter
// decks (tapping parts still standing, then the bare skeleton), continuing each fight's
// summary, and the run goes on well past the tower's stage (an ended fight whose summary was
// never continued held the run at one stage for good). Its dates follow the game clock, on the
// device and the server, so a slow machine's longer run meets no other calendar. Beside it, a
// run with a global raid running attacks the global boss from the side bar, on a calendar of its
// own that its server follows too; only the attack is checked. The player ids the server draws
// make even the tower run's later path its own each time.
TEST(AutoplayTest, ClearsATowerFloorGoesOnAndAttacksARunningGlobalRaid) {
  testing_support::TempDir dir;
  auto run = [&dir](const std::string& name, std::vector<std::string> serverFlags, int seconds,
                    const std::string& extra) {
    serverFlags.insert(serverFlags.begin(), {"--seed", "3"});
    testing_support::ServerProcess server(dir.path() / name / "s.db", {}, serverFlags);
    EXPECT_GT(server.port(), 0) << server.firstLine();
    // Signed in with the server's own key, as a player would be.
    const std::string key = (dir.path() / name / platform::IdentityToken::kKeyFileName).string();
    return Autoplay(server.port(), (dir.path() / name / "data").string(), seconds, 7,
                    "--autoplay-prestige-stage 40 --test-store --fake-ads 2 --identity-key-file '" + key + "' " +
                        extra);
  };
  std::filesystem::create_directories(dir.path() / "tower");
  std::filesystem::create_directories(dir.path() / "global");
  std::future<std::string> global = std::async(std::launch::async, run, "global",
                                               std::vector<std::string>{"--start-holiday-event", "GlobalRaid",
                                                                        "--follow-client-clock"},
                                               2400, OwnCalendar());
  // The tower run holds a holiday event without a raid, whatever the calendar would schedule;
  // the event starts at the machine's time, where the game's calendar starts too.
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string line = run("tower", {"--start-holiday-event", "Prestige", "--follow-client-clock"}, 3600,
                               "--clock-start " + std::to_string(now));
  SCOPED_TRACE(line);
  EXPECT_GE(ResultNumber(line, "soloFloorsCleared"), 1) << "the tower's first floor cleared";
  EXPECT_GT(ResultNumber(line, "soloRaidTaps"), 0) << "taps landed on the tower's lords";
  EXPECT_GE(ResultNumber(line, "maxStage"), 150) << "the run went on past the tower's stage";
  // The test store sells: a pack validated by the server, then crates and deals for diamonds.
  EXPECT_GE(ResultNumber(line, "storePurchasesValidated"), 1) << "a pack bought and validated";
  EXPECT_GE(ResultNumber(line, "shopPurchases"), 1) << "a crate or a deal bought";
  const std::string globalLine = global.get();
  SCOPED_TRACE(globalLine);
  EXPECT_GE(ResultNumber(globalLine, "globalRaidAttacks"), 1) << "the global boss attacked from the side bar";
  EXPECT_GT(ResultNumber(globalLine, "globalRaidTaps"), 0) << "taps landed on the global boss";
}

// The subsystems' strategies take the screen turns in the order the scripted player has always
// taken them, and the result line's groups come in the order its keys have always had: every
// run's line depends on both.
TEST(AutoplayTest, TheStrategiesTakeTheirTurnsAndWriteTheirKeysInTheirPlaces) {
  const std::vector<std::unique_ptr<ScriptedStrategy>> strategies = ScriptedStrategies::MakeAll();
  const ScriptedStrategies::Order order = ScriptedStrategies::InOrder(strategies);
  std::vector<std::string> turns;
  for (const ScriptedStrategy::Turn& turn : order.turns) turns.push_back(turn.name);
  std::vector<std::string> groups;
  for (const ScriptedStrategy::Fields& group : order.fields) groups.push_back(group.name);
  EXPECT_EQ(turns, (std::vector<std::string>{
                       "ended raid fight", "tutorials", "bundle popup", "profile", "fairy offer",
                       "holiday notices", "ad chest", "messages", "challenge", "tournament",
                       "prestige", "skill tree", "equipment", "shard crates", "pets", "tome",
                       "practice raid", "raid cards", "solo raid", "seasons", "holiday", "alchemy",
                       "bomb board", "dungeon", "achievements", "clan raid", "clan", "global raid",
                       "shop", "spell cast", "spell unlock", "perk use", "levelling"}));
  EXPECT_EQ(groups, (std::vector<std::string>{
                        "prestige", "skill tree", "fairies", "equipment", "shard crates", "pets",
                        "tome", "raid cards", "solo raid", "practice raid", "seasons", "holiday",
                        "dungeon", "messages", "presentation", "clan", "clan raid", "global raid",
                        "profile", "shop", "achievements", "tutorials", "challenge", "tournament",
                        "spells"}));
}

}  // namespace
