// Every table of the schema with a `player_id` column raises the generation of the players whose
// rows a statement inserts, changes or removes, in the statement's own transaction, so that no
// server keeps a player's reads past a change of them. The tables come from the database's own
// catalogue, so a table added later without its triggers fails here. The tables no request reads
// back raise nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "localserver/storage/OpenDatabase.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/postgres/PostgresClusterTestSupport.h"
#include "testing/TempDir.h"

namespace {

enum class GenerationsBackend { Sqlite, PostgreSQL };

// One column as the catalogue describes it. `number` is true for every type without "text" in its
// name, and decides whether the test writes 1 or a quoted string.
struct CatalogColumn {
  std::string name;
  bool number = false;
};

struct CatalogTable {
  std::string name;
  std::vector<CatalogColumn> columns;
};

// Runs each test on both backends through two handles on one database: the store, which brings the
// schema up to date, and a plain connection for raw SQL.
class PlayerGenerationsTest : public ::testing::TestWithParam<GenerationsBackend> {
 protected:
  void SetUp() override {
    target_ = (dir_.path() / "players.db").string();
    if (GetParam() == GenerationsBackend::PostgreSQL) {
      std::string why;
      cluster_ = testing_support::PostgresTestCluster::Shared(&why);
      ASSERT_TRUE(cluster_) << why;
      target_ = cluster_->NewDatabase(&why);
      ASSERT_FALSE(target_.empty()) << why;
    }
    // The store comes first because its constructor runs the migrations; the plain connection
    // opened after it relies on the tables and triggers already being there.
    store_ = std::make_unique<PlayerStore>(target_);
    ASSERT_EQ(store_->SchemaVersion(), PlayerStore::kSchemaVersion);
    db_ = OpenStoreDatabase(target_);
  }
  void TearDown() override {
    // Both handles close before the drop, since PostgreSQL refuses to drop a database that still
    // has sessions.
    db_.reset();
    store_.reset();
    if (cluster_) cluster_->DropDatabase(target_);
  }

  // The tables holding a `player_id` column, with every column's name and kind.
  std::vector<CatalogTable> PlayerTables() {
    std::vector<CatalogTable> tables;
    db_->Run([&](SqlSession& session) {
      const bool sqlite = db_->Dialect() == SqlDialect::Sqlite;
      SqlStatement names = session.Prepare(
          sqlite ? "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                   "'sqlite_%' ORDER BY name"
                 : "SELECT table_name FROM information_schema.tables WHERE table_schema = "
                   "current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name");
      // The names are read to the end first, so the column queries below do not run in the middle
      // of this one.
      std::vector<std::string> all;
      while (names.Step()) all.push_back(names.ColumnText(0));
      for (const std::string& name : all) {
        CatalogTable table{name, {}};
        SqlStatement columns = session.Prepare(
            sqlite ? "SELECT name, type FROM pragma_table_info(?1)"
                   : "SELECT column_name, data_type FROM information_schema.columns WHERE "
                     "table_schema = current_schema() AND table_name = ?1 "
                     "ORDER BY ordinal_position");
        columns.Bind(1, name);
        bool ofPlayers = false;
        while (columns.Step()) {
          const std::string type = columns.ColumnText(1);
          // SQLite reports the declared type, "TEXT", and PostgreSQL its own lower-case "text", so
          // both spellings are looked for.
          const bool text =
              type.find("TEXT") != std::string::npos || type.find("text") != std::string::npos;
          table.columns.push_back({columns.ColumnText(0), !text});
          ofPlayers = ofPlayers || columns.ColumnText(0) == "player_id";
        }
        // The generations table has a `player_id` too, but it is what the triggers write to and
        // carries none itself.
        if (ofPlayers && name != "player_generations") tables.push_back(std::move(table));
      }
    });
    return tables;
  }

  // A player without a row counts as 0. The first raise inserts 1, so it still shows as an
  // increase.
  int64_t Generation(const std::string& playerId) {
    return db_->Run([&](SqlSession& session) -> int64_t {
      SqlStatement query =
          session.Prepare("SELECT generation FROM player_generations WHERE player_id = ?1");
      query.Bind(1, playerId);
      return query.Step() ? query.ColumnInt(0) : 0;
    });
  }

  void Write(const std::string& sql) {
    db_->Run([&](SqlSession& session) { session.Prepare(sql).Run(); });
  }

  testing_support::TempDir dir_;
  // Shared between tests and not owned here; stays null on SQLite, which TearDown relies on.
  testing_support::PostgresTestCluster* cluster_ = nullptr;
  std::string target_;
  std::unique_ptr<PlayerStore> store_;
  std::unique_ptr<StoreDatabase> db_;
};

TEST_P(PlayerGenerationsTest, EveryWriteOfAPlayersRowsRaisesItsGeneration) {
  const std::vector<CatalogTable> tables = PlayerTables();
  ASSERT_FALSE(tables.empty());
  for (const CatalogTable& table : tables) {
    SCOPED_TRACE(table.name);
    // Unread tables stay in the loop with the expectation turned round: a trigger left on one of
    // them fails the test.
    const bool unread = PlayerStore::UnreadTable(table.name);
    // Ids carry the table's name, so the writes to one table never count towards another's
    // players.
    const std::string mover = "gen-" + table.name;
    const std::string taker = "took-" + table.name;
    std::string names;
    std::string values;
    // Every column gets a value, so NOT NULL columns without a default need no special case. For
    // `players`, `token_hash` becomes 'players-token_hash' and `prestige_count` becomes 1.
    for (const CatalogColumn& column : table.columns) {
      if (!names.empty()) {
        names += ", ";
        values += ", ";
      }
      names += column.name;
      values += column.name == "player_id" ? "'" + mover + "'"
                : column.number            ? std::string("1")
                                           : "'" + table.name + "-" + column.name + "'";
    }
    struct Step {
      const char* what;
      std::string sql;
      std::vector<std::string> raised;
    };
    // The steps build on each other and must keep this order. On a read table the mover's
    // generation goes 0, 1, 2, 3, 3 and the taker's 0, 0, 0, 1, 2. The second step assigns the id
    // to itself: no value changes, yet the update triggers fire, and only once for the unchanged
    // player.
    const Step steps[] = {
        {"a row inserted",
         "INSERT INTO " + table.name + " (" + names + ") VALUES (" + values + ")",
         {mover}},
        {"its row changed",
         "UPDATE " + table.name + " SET player_id = player_id WHERE player_id = '" + mover + "'",
         {mover}},
        {"its row given to another",
         "UPDATE " + table.name + " SET player_id = '" + taker + "' WHERE player_id = '" + mover +
             "'",
         {mover, taker}},
        {"its row removed",
         "DELETE FROM " + table.name + " WHERE player_id = '" + taker + "'",
         {taker}},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      // Read again before each step, so that a raise from an earlier step cannot pass for this
      // one's.
      const int64_t moverBefore = Generation(mover);
      const int64_t takerBefore = Generation(taker);
      ASSERT_NO_THROW(Write(step.sql)) << step.sql;
      for (const std::string& player : {mover, taker}) {
        const bool raised =
            !unread &&
            std::find(step.raised.begin(), step.raised.end(), player) != step.raised.end();
        const int64_t before = player == mover ? moverBefore : takerBefore;
        if (raised) {
          EXPECT_GT(Generation(player), before) << player;
        } else {
          // Also covers the player a step does not touch, such as the mover once its row belongs
          // to the taker.
          EXPECT_EQ(Generation(player), before) << player;
        }
      }
    }
  }
}

// A change rolled back raises nothing: the generation commits with the change or not at all.
TEST_P(PlayerGenerationsTest, AChangeRolledBackLeavesTheGeneration) {
  const int64_t before = Generation("rolled");
  // The insert fires the trigger inside the transaction, so the exception has to undo both the row
  // and the raise, and still reach the caller.
  EXPECT_THROW(db_->Transact([](SqlSession& session) {
    session.Use("INSERT INTO player_currencies (player_id, name, amount) VALUES (?1, 'gold', 5)")
        .Bind(1, "rolled")
        .Run();
    throw std::runtime_error("refused");
  }),
               std::runtime_error);
  EXPECT_EQ(Generation("rolled"), before);
}

INSTANTIATE_TEST_SUITE_P(Backends, PlayerGenerationsTest,
                         ::testing::Values(GenerationsBackend::Sqlite,
                                           GenerationsBackend::PostgreSQL),
                         [](const ::testing::TestParamInfo<GenerationsBackend>& info) {
                           // These names end up in the test names, where GoogleTest accepts only
                           // letters, digits and underscores.
                           return info.param == GenerationsBackend::Sqlite ? "SQLite"
                                                                           : "PostgreSQL";
                         });

}  // namespace
