// A database of the previous schema version, kept as a dump of each backend, migrates forward
// and keeps its players; one of a newer version is not opened.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerCrypto.h"
#include "localserver/core/ServerTestFixture.h"
#include "platform/io/BuildPaths.h"

namespace {

class SchemaMigrationTest : public BackendTestFixture {
 protected:
  // The test's database made anew from `sql`, with the server stopped.
  void ReplaceDatabase(const std::string& sql) {
    server_.reset();
    if (Backend() == StoreBackend::Sqlite) {
      for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(database_ + suffix);
      }
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(database_.c_str(), &db), SQLITE_OK);
      char* error = nullptr;
      const int status = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
      const std::string why = error ? error : "";
      sqlite3_free(error);
      sqlite3_close(db);
      ASSERT_EQ(status, SQLITE_OK) << why;
      return;
    }
    std::string why;
    cluster_->DropDatabase(database_);
    database_ = cluster_->NewDatabase(&why);
    ASSERT_FALSE(database_.empty()) << why;
    ASSERT_TRUE(testing_support::PostgresTestCluster::Exec(database_, sql, &why)) << why;
  }

  static std::string Fixture(StoreBackend backend) {
    const char* name = backend == StoreBackend::Sqlite ? "sqlite" : "postgresql";
    std::ifstream in(platform::BuildPaths::SourceDir() +
                     "/localserver/storage/testdata/players-v8." + name + ".sql");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

SKYREND_TEST_ON_BOTH_BACKENDS(SchemaMigrationTest);

TEST_P(SchemaMigrationTest, ADatabaseOfThePreviousVersionMigratesAndKeepsItsPlayer) {
  const std::string fixture = Fixture(Backend());
  ASSERT_NE(fixture.find("fixtureplayer"), std::string::npos) << "the fixture is missing";
  ReplaceDatabase(fixture);
  StartServer();
  PlayerStore& players = server_->Players();
  EXPECT_EQ(players.SchemaVersion(), PlayerStore::kSchemaVersion);

  ProtocolTestClient client = Client();
  client.token = std::string(64, 'f');
  ProtocolReply sync =
      client.Post("/player/sync", {{"ad_id", client.adId}, {"player_id", "fixtureplayer"}});
  ASSERT_EQ(sync.status, 200) << sync.body.dump();
  EXPECT_EQ(sync.body["display_name"], "Fixture Name");
  EXPECT_EQ(sync.body["prestige_count"], 2);
  EXPECT_EQ(sync.body["email"], "fixture@example.com");
  std::map<std::string, double> counters = players.Currencies("fixtureplayer");
  EXPECT_EQ(counters["relics_received_server"], 1234.5);
  EXPECT_EQ(counters["diamond_received_server"], 77);
  PlayerStore::PrestigeRecord prestige = players.Prestige("fixtureplayer");
  EXPECT_EQ(prestige.maxReportedStage, 320);
  EXPECT_EQ(prestige.maxPrestigeStage, 300);
  EXPECT_EQ(prestige.additiveRelicMultiplier, 2);
  EXPECT_EQ(prestige.reportedAt, 1767261600);
  std::vector<PlayerStore::ArtifactRow> artifacts = players.Artifacts("fixtureplayer", "artifact");
  ASSERT_EQ(artifacts.size(), 1u);
  EXPECT_EQ(artifacts[0].artifactId, "Artifact1");
  EXPECT_EQ(artifacts[0].level, 3);
  EXPECT_EQ(players.CollectionLevels("fixtureplayer", PlayerStore::Collection::HelperWeapons),
            (std::map<std::string, int>{{"H01", 2}}));
  EXPECT_EQ(players.CountRows("events"), 1);
  // The step to this version's tables: sign-ins are counted in them.
  EXPECT_EQ(players.CountRows("sign_in_failures"), 0);
  EXPECT_EQ(players.TakeSignInTurn("fixture@example.com", "127.0.0.1", 100, {}), 0);
  EXPECT_EQ(players.CountRows("sign_in_failures"), 1);
  // The skill tree's tables: a confirmed tree is kept in them.
  EXPECT_TRUE(players.ChangeSkillTree("fixtureplayer", [](const auto&, const auto&) {
    return std::optional<PlayerStore::SkillTreeChange>({{{"TapDmg", 2}}, {}});
  }));
  EXPECT_EQ(players.SkillTree("fixtureplayer"), (std::map<std::string, int>{{"TapDmg", 2}}));
  // The fairies' step: a migrated player's fairies of the day and ad chests are kept.
  EXPECT_TRUE(players.ChangeFairies("fixtureplayer", [](const PlayerStore::FairyRecord&,
                                                        const std::vector<PlayerStore::AdChestRow>&,
                                                        const std::map<std::string, double>&) {
    PlayerStore::FairyChange change;
    change.fairies = PlayerStore::FairyRecord{"2026-01-01", 1, 2, 0, 1};
    change.chests.push_back({"AdChest", 1, 1767261600});
    return std::optional<PlayerStore::FairyChange>(change);
  }));
  EXPECT_EQ(players.Fairies("fixtureplayer").diamondFairies, 2);
  ASSERT_EQ(players.AdChests("fixtureplayer").size(), 1u);
  EXPECT_EQ(players.AdChests("fixtureplayer")[0].resetAt, 1767261600);
  // The equipment tables: the migrated player starts with none and keeps what is written.
  EXPECT_TRUE(players.Equipment("fixtureplayer").items.empty());
  ASSERT_TRUE(players.ChangeEquipment(
      "fixtureplayer", [](const PlayerStore::EquipmentState& state, const auto&) {
        PlayerStore::EquipmentChange change;
        change.state = state;
        change.state.maxStage = 36;
        change.items.push_back({1, "Hat_Viking", 12.5, true, false, "{}"});
        change.newLooks.push_back("Hat_Viking");
        return std::optional<PlayerStore::EquipmentChange>(change);
      }));
  EXPECT_EQ(players.Equipment("fixtureplayer").items.at(0).equipmentId, "Hat_Viking");
  EXPECT_EQ(players.Equipment("fixtureplayer").maxStage, 36);
  // The pets' tables: the sync above gave the migrated player its starting pet and egg periods.
  PlayerStore::PetRecord pets = players.Pets("fixtureplayer");
  EXPECT_TRUE(pets.exists);
  EXPECT_EQ(pets.xp["Pet1"], 100);
  // The telemetry tables: a migrated player's records are kept once and the rating pays once.
  EXPECT_EQ(players.AddDwRecords("fixtureplayer", {{"r1", "STAGE", ""}, {"r1", "STAGE", ""}}, {"k"},
                                 "now"),
            1);
  EXPECT_EQ(players.DwUniqueKeys("fixtureplayer"), std::vector<std::string>{"k"});
  EXPECT_TRUE(players.RatePlayer("fixtureplayer", 5, 25, "now"));
  EXPECT_FALSE(players.RatePlayer("fixtureplayer", 5, 25, "now"));
  // The clan tables: the migrated player founds a clan and keeps its line and crates.
  players.ChangeClans([](ClanTables& t) {
    ClanRow clan;
    clan.code = "FIXCLN";
    clan.name = "Fixture";
    t.PutClan(clan);
    t.PutMember({"fixtureplayer", "FIXCLN", 4, 1});
    t.AddMessage(clan, {0, "Join", "Fixture", "", "", 0, ""});
    ClanPlayerRow state = t.Player("fixtureplayer");
    state.crateReceived = 2;
    t.PutPlayer(state);
  });
  players.ReadClans([](ClanTables& t) {
    EXPECT_EQ(t.MemberOf("fixtureplayer")->clanCode, "FIXCLN");
    EXPECT_EQ(t.Messages("FIXCLN", 0, 10).size(), 1u);
    EXPECT_EQ(t.Player("fixtureplayer").crateReceived, 2);
  });
  // The shop's tables: a migrated player has bought nothing, and a validated receipt is kept.
  EXPECT_EQ(players.Shop("fixtureplayer").vipPoints, 0);
  ASSERT_TRUE(players.ChangeShop("fixtureplayer", "TS.fixture",
                                 [](const auto& shop, const auto&, const auto& known, const auto&) {
                                   EXPECT_FALSE(known.has_value());
                                   PlayerStore::ShopChange change;
                                   change.shop = shop;
                                   change.shop->vipPoints = 50;
                                   change.buys.push_back({"iap_diamonds1", "", 1});
                                   change.receipt = PlayerStore::ReceiptRow{
                                       "TS.fixture", "fixtureplayer", "diamonds1", "{}"};
                                   return std::optional<PlayerStore::ShopChange>(change);
                                 }));
  EXPECT_EQ(players.Shop("fixtureplayer").vipPoints, 50);
  EXPECT_EQ(players.ShopBuys("fixtureplayer").at(0).count, 1);
  EXPECT_EQ(players.Receipt("TS.fixture")->playerId, "fixtureplayer");
  // The goals' tables: the sync above started the migrated player's record; a tier written is
  // kept.
  EXPECT_TRUE(players.ChangeAchievements("fixtureplayer", [](const auto& record, const auto&) {
    PlayerStore::AchievementChange change;
    change.record = record;
    change.record->tiers["TapCount"] = 2;
    change.record->loginDays = 3;
    return std::optional<PlayerStore::AchievementChange>(change);
  }));
  EXPECT_EQ(players.Achievements("fixtureplayer").tiers["TapCount"], 2);
  EXPECT_EQ(players.Achievements("fixtureplayer").loginDays, 3);
  // The looks' tables: a migrated player shows the first avatar; a grant and a report are kept
  // once each.
  EXPECT_EQ(players.Looks("fixtureplayer").avatar, "Avatar1");
  EXPECT_TRUE(players.GrantCosmetic("fixtureplayer", "title", "3", 1));
  EXPECT_FALSE(players.GrantCosmetic("fixtureplayer", "title", "3", 2));
  EXPECT_EQ(players.Looks("fixtureplayer").granted["title"], std::vector<std::string>{"3"});
  EXPECT_TRUE(players.AddCheaterReport("fixtureplayer", "OTHER1", 1));
  EXPECT_FALSE(players.AddCheaterReport("fixtureplayer", "OTHER1", 2));
  // The tournament tables: the migrated player takes a seat and earns honour.
  players.ChangeTournaments([](TournamentTables& t) {
    t.EnsureTournament({"T1", 100, 200, 300, "AllDamage", 2, "Type1", false});
    t.PutSeat({"T1", "fixtureplayer", 1, 1, 40, 0, 150, 100, false, false});
    t.AddGlory("fixtureplayer", 1);
    t.PutChallengeEntry({"C1", "fixtureplayer", "fixturerun", 1, 30, 150, 100, false, "", "", {}});
  });
  players.ReadTournaments([](TournamentTables& t) {
    EXPECT_EQ(t.OpenSeat("fixtureplayer")->stage, 40);
    EXPECT_EQ(t.Board("T1", 1).size(), 1u);
    EXPECT_EQ(t.Glory("fixtureplayer"), 1);
    EXPECT_EQ(t.ChallengeEntryOfRun("fixturerun")->stage, 30);
  });
  // The raid tables: a migrated player's clan has no raid yet, and one written is kept.
  auto raidRows = [&](const char* sql) {
    int64_t rows = -1;
    players.ReadClans([&](ClanTables& t) {
      SqlStatement q = t.Session().Use(sql);
      rows = q.Step() ? q.ColumnInt(0) : -1;
    });
    return rows;
  };
  EXPECT_EQ(raidRows("SELECT COUNT(*) FROM clan_raids"), 0);
  players.ChangeClans([](ClanTables& t) {
    t.Session()
        .Use("INSERT INTO raid_players (raid_id, player_id, damage) VALUES (1, 'fixtureplayer', 5)")
        .Run();
  });
  EXPECT_EQ(raidRows("SELECT COUNT(*) FROM raid_players"), 1);

  RestartServer();
  EXPECT_EQ(server_->Players().SchemaVersion(), PlayerStore::kSchemaVersion);
  EXPECT_EQ(server_->Players().Currencies("fixtureplayer")["relics_received_server"], 1234.5);
}

TEST_P(SchemaMigrationTest, ADatabaseOfANewerVersionIsNotOpened) {
  server_.reset();
  std::string why;
  const std::string newer = std::to_string(PlayerStore::kSchemaVersion + 1);
  if (Backend() == StoreBackend::Sqlite) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database_.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(
        sqlite3_exec(db, ("PRAGMA user_version = " + newer).c_str(), nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
  } else {
    ASSERT_TRUE(testing_support::PostgresTestCluster::Exec(
        database_, "UPDATE schema_version SET version = " + newer, &why))
        << why;
  }
  EXPECT_THROW(PlayerStore store(database_), std::runtime_error);
}

}  // namespace
