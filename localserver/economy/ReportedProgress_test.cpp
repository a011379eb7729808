// What the server believes of a player's progress, through the real server on loopback: stages
// bounded by the time since the last accepted report, one prestige per count and per run, skill
// points only for stages believed, achievement diamonds only what the accepted tiers pay,
// and numbers in decimal only. Each forged request is refused or bounded, balances unchanged.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/ZVDouble.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"
#include "localserver/storage/RefusedRowsTestSupport.h"
#include "platform/io/BuildPaths.h"
#include "formulas/PrestigeRelicFormula.h"

namespace {

// With the default variables a stage near the start is a wave of 8 kills and a boss, each at
// least 0.3 s, widened by a margin of 1.5: 1.8 s a stage.

class ReportedProgressTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    // Only the time the tests let pass counts, not the time the requests take.
    FreezeClock();
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
  }

  // A request of this player reporting `stage` in its header as the game does; 0 sends none.
  ProtocolReply Post(ProtocolTestClient& client, const std::string& path, platform::Json body,
                     long long stage = 0) {
    body["ad_id"] = client.adId;
    client.headerOverrides["X-Skr-Current-Stage"] = stage > 0 ? std::to_string(stage) : "";
    return client.Post(path, body);
  }
  ProtocolReply Post(const std::string& path, platform::Json body, long long stage = 0) {
    return Post(*client_, path, std::move(body), stage);
  }
  ProtocolReply Sync(long long stage = 0, platform::Json extra = platform::Json::object()) {
    return Post("/player/sync", std::move(extra), stage);
  }
  // A new player of `client` holding each of `talents` at level 1; returns its id.
  std::string RegisterHolding(ProtocolTestClient& client, const std::vector<std::string>& talents) {
    const std::string id = Register(client);
    EXPECT_TRUE(server_->Players().ChangeSkillTree(
        id, [&talents](const std::map<std::string, int>&, const std::map<std::string, double>&) {
          PlayerStore::SkillTreeChange change;
          for (const std::string& talent : talents) change.levels[talent] = 1;
          return std::optional<PlayerStore::SkillTreeChange>(change);
        }));
    return id;
  }
  // Lets time pass on the server's clock and reports `stage` after it.
  void Reach(long long stage, std::chrono::seconds after) {
    AdvanceClock(after);
    ASSERT_EQ(Sync(stage).status, 200);
    ASSERT_EQ(Believed(), stage);
  }

  int64_t Believed() { return server_->Players().Prestige(playerId_).maxReportedStage; }
  int64_t Count() { return server_->Players().Prestige(playerId_).prestigeCount; }
  std::map<std::string, double> Counters() { return server_->Players().Currencies(playerId_); }
  bool Logged(const std::string& text) {
    for (const std::string& line : Logs()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // The relics of a first prestige from `stage`: the base relics with five additive steps, five
  // times over in the player's first week.
  static double FirstPrestigeRelics(int64_t stage, bool firstWeek = true) {
    return static_cast<double>(ZVDouble::Ceiling(
        PrestigeRelicFormula::BaseRelics(static_cast<int>(stage), RelicFormulaVars{}) *
        ZVDouble(1.0 + 0.00017 * (firstWeek ? 25 : 5))));
  }

  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(ReportedProgressTest);
using ReportedProgressTestOnSqlite = SqliteOnly<ReportedProgressTest>;

TEST_P(ReportedProgressTest, AReportedStageIsBelievedOnlyAsFarAsTheTimeSinceTheLastReportAllows) {
  struct Case {
    const char* name;
    long long advanceSeconds;
    long long reported;
    long long believed;  // afterwards
  } cases[] = {
      // A minute after registering: the stage a minute of the fastest play reaches.
      {"an impossible stage", 60, 999999999, 34},
      {"a lower report lowers nothing", 0, 10, 34},
      {"an honest pace is believed in full", 120, 80, 80},
      // A stage is named some time after it was reached (up to half a minute): the next one, a
      // wave-clearing attack later, is believed; each stage a wave and a boss, 1.8 s widened.
      {"the stage after a late report, a second later", 1, 81, 81},
      // The bound runs from when the stage last believed could first have been reached, the
      // clamped one too, which is charged the play its stages take.
      {"the bound runs from when the stage was reachable", 10, 9999999999, 102},
      {"and a clamped report is charged its stages", 10, 9999999999, 108},
      // A year of play takes the waves of every stage.
      {"never beyond the highest stage", 31000000, 9999999999, 1000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdvanceClock(std::chrono::seconds(c.advanceSeconds));
    ProtocolReply reply = Sync(c.reported);
    // Clamped, never refused.
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    EXPECT_EQ(Believed(), c.believed);
  }
  EXPECT_TRUE(Logged("reports stage 999999999"));
}

TEST_P(ReportedProgressTest, AForgedPrestigeStagePaysOnlyTheStageBelieved) {
  // Just too short an absence for sneaks: the fastest play alone.
  AdvanceClock(std::chrono::seconds(599));
  ASSERT_EQ(Sync(999999999).status, 200);
  const int64_t believed = Believed();
  ASSERT_EQ(believed, 311);
  ProtocolReply reply = Post("/prestige/prestige", {{"stage", 180000}, {"prestige_count", 0}});
  ASSERT_EQ(reply.status, 200) << reply.body.dump();
  EXPECT_DOUBLE_EQ(reply.body["relics_received_prestige"].get<double>(),
                   FirstPrestigeRelics(believed));
  EXPECT_EQ(reply.body["max_prestige_stage"], believed);
  EXPECT_DOUBLE_EQ(Counters()["relics_received_server"], FirstPrestigeRelics(believed));
  EXPECT_EQ(Counters()["skill_points_received"], believed / 50);
  EXPECT_TRUE(Logged("prestiges from 180000"));
}

TEST_P(ReportedProgressTest, APrestigeNeedsItsCountAndTheNextRunStartsAgainFromItsStartStage) {
  // About seven weeks of the fastest play from the first stage.
  Reach(180000, std::chrono::seconds(4000000));
  struct Case {
    const char* name;
    platform::Json body;
    long long header;
    int status;
    long long count;  // afterwards
  } cases[] = {
      {"no prestige_count", {{"stage", 180000}}, 180000, 400, 0},
      {"a count in hexadecimal", {{"stage", 180000}, {"prestige_count", "0x0"}}, 180000, 400, 0},
      {"a count not the server's", {{"stage", 180000}, {"prestige_count", 4}}, 180000, 403, 0},
      {"the prestige", {{"stage", 180000}, {"prestige_count", "0"}}, 180000, 200, 1},
      // The run just ended pays no more: the new one stands at its start stage, and a stage
      // reported at once is believed only as far as the time since the prestige allows.
      {"again from the same stage", {{"stage", 180000}, {"prestige_count", 1}}, 180000, 403, 1},
      {"again with the old count", {{"stage", 180000}, {"prestige_count", 0}}, 180000, 403, 1},
      {"again without a count", {{"stage", 180000}}, 180000, 400, 1},
  };
  double relics = 0, skillPoints = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolReply reply = Post("/prestige/prestige", c.body, c.header);
    EXPECT_EQ(reply.status, c.status) << reply.body.dump();
    EXPECT_EQ(Count(), c.count);
    if (reply.status == 200) {
      relics = reply.body["relics_received_prestige"].get<double>();
      skillPoints = 180000 / 50;
    }
    EXPECT_EQ(Believed(), Count() == 0 ? 180000 : 1);
    EXPECT_DOUBLE_EQ(Counters()["relics_received_server"], relics);
    EXPECT_EQ(Counters()["skill_points_received"], skillPoints);
  }
  // Reaching it took weeks: past the new player's first week.
  EXPECT_DOUBLE_EQ(relics, FirstPrestigeRelics(180000, false));
  // Once the new run has been played up again, the next prestige pays: below the highest
  // prestige stage stage-skip bosses carry it 50 stages a time.
  Reach(200, std::chrono::seconds(10));
  ProtocolReply next = Post("/prestige/prestige", {{"stage", 200}, {"prestige_count", 1}}, 200);
  EXPECT_EQ(next.status, 200) << next.body.dump();
  EXPECT_EQ(Count(), 2);
  // An absence long enough for sneaks may have walked the new run to the offline cap, 99.4 % of
  // the way from its start stage to the highest prestige stage, and the fastest play on from it:
  // stage-skip bosses up to that stage, then three stages of 134 kills.
  AdvanceClock(std::chrono::seconds(700));
  ASSERT_EQ(Sync(999999999).status, 200);
  EXPECT_EQ(Believed(), 180003);
}

// Numbers are read in decimal only: a header or a body number in any other form is refused and
// changes nothing.
// The first prestige's equipment is given in the prestige's own transaction, as a join's is: a
// prestige whose pieces the database refuses pays nothing and counts nothing, and made again it
// pays once, pieces and all.
TEST_P(ReportedProgressTest, AFirstPrestigeThatFailsAtItsEquipmentPaysNothingAndPaysOnceAgain) {
  for (const char* name : {"C_EquipmentInfo.csv", "C_EquipmentEnhancementScalingInfo.csv"}) WriteShippedDocument(name);
  const std::string epoch = std::to_string(frozenAt_.load() - 100);
  WriteDocument("ServerVarsInfo.csv", "ServerVarsKey,Google,Amazon\ntournamentScheduleEpoch," +
                                          epoch + "," + epoch + "\n");
  for (const char* path : {"/prestige/prestige", "/tournament/join"}) {
    SCOPED_TRACE(path);
    ProtocolTestClient client = Client();
    const std::string id = Register(client);
    AdvanceClock(std::chrono::seconds(600));
    ASSERT_EQ(Post(client, "/player/sync", {}, 150).status, 200);
    const size_t items = server_->Players().Equipment(id).items.size();
    const platform::Json prestige = {{"stage", 150}, {"prestige_count", 0}};
    testing_support::RefuseNewRows(database_, "player_equipment", true);
    EXPECT_GE(Post(client, path, prestige, 150).status, 500);
    testing_support::RefuseNewRows(database_, "player_equipment", false);
    EXPECT_EQ(server_->Players().Prestige(id).prestigeCount, 0);
    EXPECT_EQ(server_->Players().Currencies(id)["relics_received_server"], 0);
    EXPECT_EQ(server_->Players().Equipment(id).items.size(), items);
    const ProtocolReply paid = Post(client, path, prestige, 150);
    ASSERT_EQ(paid.status, 200) << paid.body.dump();
    size_t given = 0;
    for (const platform::Json& reward : paid.body["rewards"]) given += reward["item_type"] == "equipment";
    EXPECT_EQ(given, 3u);
    EXPECT_EQ(Post(client, path, prestige, 150).status, 403) << "the count moved on";
    EXPECT_EQ(server_->Players().Prestige(id).prestigeCount, 1);
    EXPECT_GT(server_->Players().Currencies(id)["relics_received_server"], 0);
    EXPECT_EQ(server_->Players().Equipment(id).items.size(), items + 3);
  }
}

TEST_P(ReportedProgressTest, NumbersInHeadersAndBodiesAreDecimalOnly) {
  AdvanceClock(std::chrono::seconds(3600));
  struct Case {
    const char* name;
    std::string header;
    platform::Json stage;
  } cases[] = {
      {"a header in hexadecimal", "0x64", 100},
      {"a header with an exponent", "1e2", 100},
      {"a header with a sign", "+100", 100},
      {"a body stage in hexadecimal", "100", "0x64"},
      {"a body stage as infinity", "100", "inf"},
      {"a body stage with a sign", "100", "+100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    client_->headerOverrides["X-Skr-Current-Stage"] = c.header;
    ProtocolReply reply = client_->Post(
        "/skilltree/collect", {{"ad_id", client_->adId}, {"stage", c.stage}});
    EXPECT_EQ(reply.status, 400) << reply.body.dump();
    EXPECT_EQ(Believed(), c.stage.is_string() ? 100 : 1);
    EXPECT_EQ(Counters()["skill_points_received"], 0);
  }
}

// Also with two servers on one database, each taking half the prestiges.
class ConcurrentPrestigeTest : public ReportedProgressTest {};
SKYREND_TEST_ON_BOTH_BACKENDS_AND_TWO_SERVERS(ConcurrentPrestigeTest);

// Fifty prestiges of one count sent at once on kept-alive connections, a few rounds: one of each
// round pays, and the sums agree with the replies.
TEST_P(ConcurrentPrestigeTest, ConcurrentPrestigesOfOneCountPayOnce) {
  constexpr int kThreads = 50;
  constexpr int kRounds = 3;
  std::vector<std::unique_ptr<ProtocolTestClient>> clients;
  for (int i = 0; i < kThreads; ++i) {
    clients.push_back(std::make_unique<ProtocolTestClient>(KeptAliveClient(client_->token)));
    // Each connection is open before the round starts.
    ASSERT_EQ(Post(*clients.back(), "/player/sync", platform::Json::object()).status, 200);
  }
  std::vector<double> paidRelics;
  long long paidSkillPoints = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    const int stage = 300 + round;
    Reach(stage, std::chrono::seconds(599));
    std::mutex mutex;
    std::vector<platform::Json> granted;
    std::atomic<int> refused{0}, other{0};
    // All threads ready before any sends, so the requests arrive together.
    std::condition_variable go;
    int waiting = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
      threads.emplace_back([&, i] {
        {
          std::unique_lock lock(mutex);
          if (++waiting == kThreads) go.notify_all();
          go.wait(lock, [&] { return waiting == kThreads; });
        }
        ProtocolReply reply = Post(*clients[i], "/prestige/prestige",
                                   {{"stage", stage}, {"prestige_count", round}}, stage);
        if (reply.status == 200) {
          std::lock_guard lock(mutex);
          granted.push_back(reply.body);
        } else if (reply.status == 403) {
          ++refused;
        } else {
          ++other;
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(refused.load(), kThreads - 1);
    EXPECT_EQ(other.load(), 0);
    paidRelics.push_back(granted[0]["relics_received_prestige"].get<double>());
    for (const auto& reward : granted[0]["rewards"]) {
      paidSkillPoints += reward["data"]["count"].get<long long>();
    }
    EXPECT_EQ(Count(), round + 1);
    double relics = 0;
    for (double paid : paidRelics) relics += paid;
    EXPECT_DOUBLE_EQ(Counters()["relics_received_server"], relics);
    EXPECT_EQ(Counters()["skill_points_received"], paidSkillPoints);
  }
  EXPECT_DOUBLE_EQ(paidRelics[0], FirstPrestigeRelics(300));
  EXPECT_EQ(paidSkillPoints, 6);  // the multiples of 50 up to 300; 301 and 302 add none
}

TEST_P(ReportedProgressTest, SkillPointsAreCollectedOnlyForTheStagesBelieved) {
  struct Case {
    const char* name;
    long long advanceSeconds;
    long long header;
    platform::Json stage;
    int status;
    long long received;
  } cases[] = {
      // 100 s after registering only the first threshold (51) lies within reach.
      {"a stage never reached", 100, 2000000000, 2000000000, 200, 1},
      {"without a header, no further", 0, 0, 2000000000, 200, 1},
      {"a stage in hexadecimal", 3600, 1051, "0x41B", 400, 1},
      {"a stage with blanks", 0, 1051, " 1051", 400, 1},
      {"an honest collection", 0, 1051, "1051", 200, 3},
      {"the body beyond the header", 0, 1051, 9999, 200, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdvanceClock(std::chrono::seconds(c.advanceSeconds));
    ProtocolReply reply = Post("/skilltree/collect", {{"stage", c.stage}}, c.header);
    EXPECT_EQ(reply.status, c.status) << reply.body.dump();
    EXPECT_EQ(Counters()["skill_points_received"], c.received);
    EXPECT_LE(Counters()["max_skill_point_stage"], Believed());
  }
  EXPECT_TRUE(Logged("collects skill points for stage 2000000000"));
}

TEST_P(ReportedProgressTest, AchievementDiamondsAreWhatTheAcceptedTiersPayNeverTheDevicesNumber) {
  // 60 and 10 (an unreadable reward pays nothing); the later TapCount row replaces the first.
  WriteDocument("AchievementInfo.csv",
                "Type,Requirement,Reward\nTapCount,\"1,10\",\"5,5\"\n"
                "BossKill,\"1,10,100\",\"5,x,5\"\nTapCount,\"1,10,100\",\"10, 20,30\"\n");
  WriteDocument("PerkInfo.csv", "PerkID,BaseCost,BonusTypeA,Duration\nDoom,60,AllDamage,300\n");
  const platform::Json tiers = {{"TapCounttier", 9}, {"TapCountprogress", "100"},
                                {"BossKilltier", 3}, {"BossKillprogress", "100"}};
  struct Case {
    const char* name;
    platform::Json body;
    long long achievement;
  } cases[] = {
      {"a number of the device's own", {{"diamond_received_achievement", 2000000000}}, 0},
      {"tiers beyond the ladder", {{"achievements", tiers}}, 70},
      {"a lower number later", {{"diamond_received_achievement", 20}}, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolReply reply = Sync(0, c.body);
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body["diamond_received_achievement"], c.achievement);
  }
  // 70 diamonds pay one Doom of 60, not a second.
  auto doom = [this] {
    return Post("/perks/activate",
                {{"perk_id", "doom"}, {"diamond_received_achievement", 2000000000}});
  };
  EXPECT_EQ(doom().status, 200);
  EXPECT_EQ(doom().status, 409);
  EXPECT_EQ(Counters()["diamond_spent_server"], 60);
  EXPECT_EQ(Counters()["diamond_received_achievement"], 70);

  // A counter stored above what the accepted tiers pay comes down to them.
  server_->Players().SetCurrencies(playerId_, {{"diamond_received_achievement", 5e8}});
  EXPECT_EQ(Sync(0, {{"diamond_received_achievement", 0}}).body["diamond_received_achievement"],
            70);
}

TEST_P(ReportedProgressTest, ASyncNeverRaisesACounterTheServerKeeps) {
  for (const char* const* key = PlayerCurrencies::kCounterKeys; *key; ++key) {
    const std::string name = *key;
    if (name == "diamond_received_local" || name == "diamond_received_achievement" ||
        name == "diamond_spent_local") {
      continue;  // the device's own, checked above
    }
    SCOPED_TRACE(name);
    ProtocolReply reply = Sync(0, {{name, 1000000000}});
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body[name], 0);
    EXPECT_EQ(Counters()[name], 0);
  }
}

TEST_F(ReportedProgressTestOnSqlite, StagesReportedBeforeTheBoundCountNoFurtherThanThePrestiges) {
  server_.reset();
  {
    // The prestige record as schema 7 left it, with a stage believed unbounded, and none of
    // the later steps' tables or columns.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((root_ / "players.db").string().c_str(), &db), SQLITE_OK);
    const std::string sql =
        "DROP TABLE sign_in_failures;"
        "DROP TABLE sign_in_addresses;"
        "ALTER TABLE players DROP COLUMN draw_salt;"
        "ALTER TABLE player_clan_state DROP COLUMN weekly_tickets;"
        "ALTER TABLE player_clan_state DROP COLUMN weekly_tickets_week;"
        "ALTER TABLE tournament_seats DROP COLUMN start_stage;"
        "DROP TABLE player_prestige;"
        "CREATE TABLE player_prestige (player_id TEXT PRIMARY KEY, "
        "max_reported_stage INTEGER NOT NULL DEFAULT 0, max_prestige_stage INTEGER NOT NULL "
        "DEFAULT 0, start_stage INTEGER NOT NULL DEFAULT 1, additive_relic_multiplier INTEGER NOT "
        "NULL DEFAULT 0, skill_point_stage INTEGER NOT NULL DEFAULT 0, last_prestige TEXT NOT "
        "NULL DEFAULT '');"
        "INSERT INTO player_prestige (player_id, max_reported_stage, max_prestige_stage) VALUES ('" +
        playerId_ + "', 999999999, 300);"
        "PRAGMA user_version = 7;";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  StartServer();
  EXPECT_EQ(server_->Players().SchemaVersion(), PlayerStore::kSchemaVersion);
  EXPECT_EQ(Believed(), 300);
  const std::string token = client_->token;
  client_ = std::make_unique<ProtocolTestClient>(Client());
  client_->token = token;
  // The time since the last accepted report starts at the step.
  // (The step ran on the wall clock, after the frozen server clock's moment.)
  ASSERT_EQ(Sync(999999999).status, 200);
  EXPECT_EQ(Believed(), 300);
  AdvanceClock(std::chrono::seconds(10));
  ASSERT_EQ(Sync(999999999).status, 200);
  EXPECT_GT(Believed(), 300);
  EXPECT_LE(Believed(), 305) << "ten seconds of the fastest play from it";
}

// With the shipped talents, a prestige pays what the device shows: holding Transmutation its
// tenth more relics (the base relics times 1.1 before the additive steps), holding Treasure
// Hunter 1.05 times the relics, holding Gilded
// Summons a step more of the additive multiplier (six steps, five times over in the first week).
TEST_P(ReportedProgressTest, TheRelicTalentsRaiseWhatAPrestigePays) {
  std::ifstream in(platform::BuildPaths::SourceDir() + "/resources/Documents/SkillTreeInfo2.0.csv",
                   std::ios::binary);
  std::ostringstream tree;
  tree << in.rdbuf();
  WriteDocument("SkillTreeInfo2.0.csv", tree.str());
  const struct {
    const char* talent;
    double factor;
    int steps;
  } cases[] = {{"", 1.0, 25},
               {"Transmutation", 1.1, 25},
               {"ChestGold", 1.05, 25},
               {"KratosSummon", 1.0, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.talent);
    ProtocolTestClient client = Client();
    const std::string id = RegisterHolding(
        client, *c.talent ? std::vector<std::string>{c.talent} : std::vector<std::string>{});
    AdvanceClock(std::chrono::seconds(300));
    ASSERT_EQ(Post(client, "/player/sync", platform::Json::object(), 150).status, 200);
    ProtocolReply reply =
        Post(client, "/prestige/prestige", {{"stage", 150}, {"prestige_count", 0}}, 150);
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    const double expected = static_cast<double>(ZVDouble::Ceiling(
        PrestigeRelicFormula::BaseRelics(150, RelicFormulaVars{}) * ZVDouble(c.factor) *
        ZVDouble(1.0 + 0.00017 * c.steps)));
    EXPECT_DOUBLE_EQ(reply.body["relics_received_prestige"].get<double>(), expected);
    EXPECT_EQ(server_->Players().Prestige(id).additiveRelicMultiplier, c.steps);
  }
}

// With the shipped talents the offline walk's cap is the device's: 99.4 % of the way from the
// run's start stage to the highest prestige stage (178921), holding Guided Blades 99.6 %
// (179281), and the fastest play on from it, 24 stages. Without stage-skip bosses the cap shows:
// past it a stage in the hundred thousands is a long wave.
TEST_P(ReportedProgressTest, GuidedBladesLeadTheOfflineWalkNearerTheBestStage) {
  WriteShippedDocument("SkillTreeInfo2.0.csv");
  WriteDocument("ServerVarsInfo.csv",
                "ServerVarsKey,Google,Amazon\nstageSkipMonsterMaxStageSkipAmount,0,0\n");
  const struct {
    const char* talent;
    int64_t believed;
  } cases[] = {{"", 178945}, {"GuidedBlade", 179305}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.talent);
    ProtocolTestClient client = Client();
    const std::string id = RegisterHolding(
        client, *c.talent ? std::vector<std::string>{c.talent} : std::vector<std::string>{});
    AdvanceClock(std::chrono::seconds(4000000));
    ASSERT_EQ(Post(client, "/player/sync", platform::Json::object(), 180000).status, 200);
    ASSERT_EQ(Post(client, "/prestige/prestige", {{"stage", 180000}, {"prestige_count", 0}}, 180000)
                  .status,
              200);
    AdvanceClock(std::chrono::seconds(700));
    ASSERT_EQ(Post(client, "/player/sync", platform::Json::object(), 999999999).status, 200);
    EXPECT_EQ(server_->Players().Prestige(id).maxReportedStage, c.believed);
  }
}

// With the shipped talents a report is believed as far as the held splash skips carry the
// battle: a minute after registering the fastest play fells 33 bosses, to stage 34; Heavy
// Strikes' skip of one carries each a stage further, and with Quick Shadows the clone's two more
// again (4 stages a boss; past stage 108 a wave is a kill longer).
TEST_P(ReportedProgressTest, SplashSkipTalentsCarryTheBoundFurther) {
  WriteShippedDocument("SkillTreeInfo2.0.csv");
  const struct {
    const char* name;
    std::vector<std::string> talents;
    int64_t believed;
  } cases[] = {{"none", {}, 34},
               {"Heavy Strikes", {"HeavyStrikes"}, 67},
               {"and Quick Shadows", {"HeavyStrikes", "CloneSkillBoost"}, 129},
               // (1 + 2) x 1.5, a whole 4: 5 stages a boss.
               {"and Shadow Echo's factor",
                {"HeavyStrikes", "CloneSkillBoost", "ShadowCloneMultiCastSkill"}, 161},
               // The storm's last dagger: the skip times 0.4 a dagger and one, the talent's most
               // 4 daggers, a whole 2.
               {"Heavy Strikes and the daggers", {"HeavyStrikes", "UltraDagger"}, 100},
               // And a stage for each of its 5 targets: 7 stages more a boss.
               {"and a stage a target",
                {"HeavyStrikes", "UltraDagger", "StreamOfBladesMultiCastSkill"}, 249}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolTestClient client = Client();
    const std::string id = RegisterHolding(client, c.talents);
    AdvanceClock(std::chrono::seconds(60));
    ASSERT_EQ(Post(client, "/player/sync", platform::Json::object(), 999999999).status, 200);
    EXPECT_EQ(server_->Players().Prestige(id).maxReportedStage, c.believed);
  }
}

// With the shipped talents a report is believed as far as the held gorak skips shorten the
// waves: 59 s after registering (88.5 s widened) the fastest play fells 32 bosses of 8 kills, to
// stage 33; with Shared Strength's one along, twice by Deadly Aim, a wave is 2 kills, a stage
// 0.9 s (98 bosses); with Combat Techniques' two more for the pet, (1 + 2) x 2 along, one kill
// (0.6 s, 147 bosses).
TEST_P(ReportedProgressTest, GorakSkipTalentsShortenTheWavesOfTheBound) {
  WriteShippedDocument("SkillTreeInfo2.0.csv");
  const struct {
    const char* name;
    std::vector<std::string> talents;
    int64_t believed;
  } cases[] = {{"none", {}, 33},
               {"Shared Strength and Deadly Aim", {"TapDmgFromHelpers", "CritSkillBoostDmg"}, 99},
               {"and Combat Techniques",
                {"TapDmgFromHelpers", "CritSkillBoostDmg", "CombatTechniques"}, 148}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolTestClient client = Client();
    const std::string id = RegisterHolding(client, c.talents);
    AdvanceClock(std::chrono::seconds(59));
    ASSERT_EQ(Post(client, "/player/sync", platform::Json::object(), 999999999).status, 200);
    EXPECT_EQ(server_->Players().Prestige(id).maxReportedStage, c.believed);
  }
}

// With the shipped talents the stage-skip bosses of a run after a prestige at stage 150 carry 7
// stages (5 % of it), up to it; every wave of 8 (its growth switched off), a stage-skip boss's
// stage 3.4 s, another's 2.7 s. In 90 s (a minute widened) 22 of them and 5 bosses past it reach
// 155; Weakening Presence carries them half again (10 stages, 15 and 14 bosses: 164); with
// Echoing Cry they come past the best stage too, 26 of them (183, 261 with both).
TEST_P(ReportedProgressTest, StageSkipBossTalentsCarryTheBoundFurther) {
  WriteShippedDocument("SkillTreeInfo2.0.csv");
  WriteDocument("ServerVarsInfo.csv", "ServerVarsKey,Google,Amazon\nmonsterCountInc,0,0\n");
  const struct {
    const char* name;
    std::vector<std::string> talents;
    int64_t believed;
  } cases[] = {{"none", {}, 155},
               {"Weakening Presence", {"HelperInspiredWeaken"}, 164},
               {"Echoing Cry", {"HelperBoostMultiCastSkill"}, 183},
               {"both", {"HelperInspiredWeaken", "HelperBoostMultiCastSkill"}, 261}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolTestClient client = Client();
    const std::string id = RegisterHolding(client, c.talents);
    AdvanceClock(std::chrono::seconds(300));
    ASSERT_EQ(Post(client, "/player/sync", platform::Json::object(), 150).status, 200);
    ASSERT_EQ(
        Post(client, "/prestige/prestige", {{"stage", 150}, {"prestige_count", 0}}, 150).status,
        200);
    ASSERT_EQ(server_->Players().Prestige(id).maxPrestigeStage, 150);
    AdvanceClock(std::chrono::seconds(60));
    ASSERT_EQ(Post(client, "/player/sync", platform::Json::object(), 999999999).status, 200);
    EXPECT_EQ(server_->Players().Prestige(id).maxReportedStage, c.believed);
  }
}

// The passive skills that give skips count at the levels the server's own totals pay for (the
// shipped thresholds): 25 pet levels take the pet skill's first level, a pet skip of one, and 45
// its second; holding Explosives Expert the thresholds are nine tenths, so 45 take the third. The
// sorcerer's factor moves no attack, but its ten levels (298 Gorak points) count
// towards the alchemist's, four levels: a burst skip of four. Waves of fewer monsters count too.
TEST_P(ReportedProgressTest, PassiveSkipSkillsCarryTheBoundAsFarAsTheTotalsPay) {
  WriteShippedDocument("SkillTreeInfo2.0.csv");
  WriteShippedDocument("PassiveSkillInfo.csv");
  const struct {
    const char* name;
    std::vector<std::string> talents;
    int petLevels;
    double skillPointsReceived, gorakPoints;
    int64_t believed;
  } cases[] = {{"none", {}, 0, 0, 0, 34},
               {"25 pet levels", {}, 25, 0, 0, 67},
               {"45 pet levels", {}, 45, 0, 0, 100},
               {"and Explosives Expert", {"ExplosivesExpert"}, 45, 0, 0, 129},
               {"the sorcerer's levels", {}, 0, 0, 298, 161},
               // Two monsters fewer a wave, 2.1 s a stage: by Thin the Ranks' second level, or by
               // Terrifying Pact's contract.
               {"200 skill points received", {}, 0, 200, 0, 43},
               {"Terrifying Pact", {"TerrifyingPact"}, 0, 0, 0, 43}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolTestClient client = Client();
    const std::string id = RegisterHolding(client, c.talents);
    ASSERT_TRUE(server_->Players().ChangePets(
        id, [&c](const PlayerStore::PetRecord&, const std::map<std::string, double>&) {
          PlayerStore::PetChange change;
          change.xpDeltas["Pet2"] = 100LL * c.petLevels;
          return std::optional<PlayerStore::PetChange>(change);
        }));
    server_->Players().ChangeCurrencies(id, [&c](const std::map<std::string, double>&) {
      return std::map<std::string, double>{{"skill_points_received", c.skillPointsReceived},
                                           {"gorak_points", c.gorakPoints}};
    });
    AdvanceClock(std::chrono::seconds(60));
    ASSERT_EQ(Post(client, "/player/sync", platform::Json::object(), 999999999).status, 200);
    EXPECT_EQ(server_->Players().Prestige(id).maxReportedStage, c.believed);
  }
}

}  // namespace
