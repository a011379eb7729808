// A request's reads on both backends: what a request of a kind read for its player goes out at
// once for the next player's request of the kind, a write forgets the kept reads of its table
// only, and reads of shared tables are kept across requests of one generation.
#include "localserver/storage/StoreDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "localserver/storage/OpenDatabase.h"
#include "localserver/storage/postgres/PostgresClusterTestSupport.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

enum class ReadsBackend { Sqlite, PostgreSQL };

constexpr const char* kReadGold = "SELECT v FROM gold WHERE player_id = ?1";
constexpr const char* kReadGems = "SELECT v FROM gems WHERE player_id = ?1 OR ?1 = 'nobody'";
constexpr const char* kReadSchedule = "SELECT v FROM schedule WHERE day = ?1";

class RequestReadsTest : public ::testing::TestWithParam<ReadsBackend> {
 protected:
  void SetUp() override {
    std::string target = (dir_.path() / "store.db").string();
    if (GetParam() == ReadsBackend::PostgreSQL) {
      std::string why;
      cluster_ = testing_support::PostgresTestCluster::Shared(&why);
      ASSERT_TRUE(cluster_) << why;
      target = database_ = cluster_->NewDatabase(&why);
      ASSERT_FALSE(target.empty()) << why;
    }
    db_ = OpenStoreDatabase(target);
    db_->Run([](SqlSession& session) {
      session.Exec("CREATE TABLE gold (player_id TEXT, v BIGINT)");
      session.Exec("CREATE TABLE gems (player_id TEXT, v BIGINT)");
      session.Exec("INSERT INTO gold VALUES ('p1', 10), ('p2', 20)");
      session.Exec("INSERT INTO gems VALUES ('p1', 1), ('p2', 2)");
      session.Exec("CREATE TABLE schedule (day TEXT, v BIGINT)");
      session.Exec("CREATE TABLE generation (n BIGINT)");
      session.Exec("INSERT INTO schedule VALUES ('day1', 7)");
      session.Exec("INSERT INTO generation VALUES (0)");
    });
  }
  void TearDown() override {
    db_.reset();
    if (cluster_ && !database_.empty()) cluster_->DropDatabase(database_);
  }

  int64_t Read(const char* sql, const std::string& player) {
    return db_->Run([&](SqlSession& session) -> int64_t {
      SqlStatement query = session.Use(sql);
      query.Bind(1, player);
      return query.Step() ? query.ColumnInt(0) : -1;
    });
  }

  testing_support::TempDir dir_;
  testing_support::PostgresTestCluster* cluster_ = nullptr;
  std::string database_;
  std::unique_ptr<StoreDatabase> db_;
};

TEST_P(RequestReadsTest, AKindsReadsGoOutTogetherAndAWriteForgetsItsTableOnly) {
  const int route = 0;
  {
    RequestReads first;
    db_->ReadAhead(&route, "p1");
    EXPECT_EQ(first.Ahead(), 0) << "nothing learned yet";
    EXPECT_EQ(Read(kReadGold, "p1"), 10);
    EXPECT_EQ(Read(kReadGems, "p1"), 1);
    db_->LearnReads(&route, "p1");
  }
  RequestReads next;
  db_->ReadAhead(&route, "p2");
  EXPECT_EQ(next.Ahead(), 2);
  EXPECT_EQ(next.Sent(), 2);
  struct Case {
    const char* what;
    std::function<void()> before;
    const char* sql;
    int64_t value;
    int sent;  // statements of the request so far
  };
  const Case cases[] = {
      {"read ahead", [] {}, kReadGold, 20, 2},
      {"the other, read ahead", [] {}, kReadGems, 2, 2},
      {"after a write to its table",
       [this] {
         db_->Run([](SqlSession& session) {
           session.Use("UPDATE gold SET v = v + 1 WHERE player_id = ?1").Bind(1, "p2").Run();
         });
       },
       kReadGold, 21, 4},
      {"the other table stays kept", [] {}, kReadGems, 2, 4},
      {"after a write in a transaction",
       [this] {
         db_->Transact([](SqlSession& session) {
           session.Use("INSERT INTO gems (player_id, v) VALUES (?1, 5)").Bind(1, "nobody").Run();
         });
       },
       kReadGems, 2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    EXPECT_EQ(Read(c.sql, "p2"), c.value);
    EXPECT_EQ(next.Sent(), c.sent);
  }
}

// A read of shared tables alone is answered across requests while the generation read with the
// reads ahead stays the same (the schema's triggers raise it with each change; here the test
// does); a request that changed a shared row reads it again itself.
TEST_P(RequestReadsTest, SharedReadsAreKeptAcrossRequestsOfOneGeneration) {
  db_->ShareReads({"schedule"}, "SELECT n FROM generation");
  const int route = 0;
  {
    RequestReads first;
    EXPECT_EQ(Read(kReadGold, "p1"), 10);
    EXPECT_EQ(Read(kReadSchedule, "day1"), 7);
    db_->LearnReads(&route, "p1");
  }
  auto write = [this](const char* sql) {
    return [this, sql] { db_->Run([sql](SqlSession& session) { session.Exec(sql); }); };
  };
  struct Case {
    const char* what;
    std::function<void()> before;  // beside the request, before it starts
    std::function<void()> during;  // in the request, after its reads ahead
    int sentAhead;                 // the generation and the reads not kept
    int64_t schedule;
    int sent;
  };
  const Case cases[] = {
      {"nothing kept yet", [] {}, [] {}, 3, 7, 3},
      {"kept from the last request", [] {}, [] {}, 2, 7, 2},
      {"a change and its generation",
       write("UPDATE schedule SET v = 8; UPDATE generation SET n = n + 1"), [] {}, 2, 8, 3},
      {"kept at the new generation", [] {}, [] {}, 2, 8, 2},
      {"changed by the request itself", [] {},
       [this] {
         db_->Run([](SqlSession& session) {
           session.Use("UPDATE schedule SET v = 9 WHERE day = ?1").Bind(1, "day1").Run();
         });
       },
       2, 9, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    RequestReads reads;
    db_->ReadAhead(&route, "p2");
    EXPECT_EQ(reads.Sent(), c.sentAhead);
    c.during();
    EXPECT_EQ(Read(kReadGold, "p2"), 20);
    EXPECT_EQ(Read(kReadSchedule, "day1"), c.schedule);
    EXPECT_EQ(reads.Sent(), c.sent);
  }
}

// A read of one player's rows alone is answered across that player's requests while the
// player's generation, read with the reads ahead, stays the same (the schema's triggers raise it
// with each change; here the test does, and changes rows by hand without it to see what is
// kept). A read that could show another player's rows, or a table not of players, is never kept:
// each table of players must be held to the player's rows by a condition every row meets.
TEST_P(RequestReadsTest, APlayersOwnReadsAreKeptWhileItsGenerationStays) {
  db_->CachePlayerReads({"gold", "gems"}, "SELECT n FROM generations WHERE player_id = ?1");
  db_->Run([](SqlSession& session) {
    session.Exec("CREATE TABLE generations (player_id TEXT, n BIGINT)");
    session.Exec("INSERT INTO generations VALUES ('p2', 1)");
  });
  struct Case {
    const char* what;
    const char* sql;
    bool kept;
  };
  const Case cases[] = {
      {"its rows of one table", kReadGold, true},
      {"its rows with a condition more", "SELECT v FROM gold WHERE v > 0 AND player_id = ?1",
       true},
      {"an OR", kReadGems, false},
      {"the rows of others", "SELECT MAX(v) FROM gold WHERE player_id <> ?1", false},
      {"a join held on both sides",
       "SELECT g.v FROM gold g JOIN gems e ON e.player_id = ?1 WHERE g.player_id = ?1", true},
      {"a left join held through the table before it",
       "SELECT g.v + COALESCE(e.v, 0) FROM gold g LEFT JOIN gems e ON e.player_id = g.player_id "
       "WHERE g.player_id = ?1",
       true},
      {"a subquery of the player's rows",
       "SELECT v FROM gems WHERE player_id = ?1 AND EXISTS (SELECT 1 FROM gold g WHERE "
       "g.player_id = ?1 AND g.v > 0)",
       true},
      {"a left join's ON naming the table before it",
       "SELECT MAX(g.v) FROM gold g LEFT JOIN gems e ON g.player_id = ?1 AND e.player_id = ?1",
       false},
      {"a join to the rows of others",
       "SELECT MAX(e.v) FROM gold g JOIN gems e ON e.player_id <> g.player_id WHERE "
       "g.player_id = ?1",
       false},
      {"a subquery's condition on the table outside it",
       "SELECT MAX(g.v) FROM gold g WHERE g.v > (SELECT COUNT(*) FROM gems e WHERE "
       "g.player_id = ?1)",
       false},
      {"the player's id only inside an expression",
       "SELECT MAX(v) FROM gold WHERE (player_id = ?1) IS NOT NULL", false},
      {"a subquery",
       "SELECT v FROM gems WHERE player_id = ?1 AND v < (SELECT MAX(v) + 1000 FROM gold)", false},
      {"another column named alike", "SELECT v FROM gems WHERE other_player_id = ?1", false},
      {"a table not of players", "SELECT v FROM schedule WHERE day = ?1 OR ?1 <> ''", false},
  };
  db_->Run([](SqlSession& session) {
    session.Exec("ALTER TABLE gems ADD COLUMN other_player_id TEXT");
    session.Exec("UPDATE gems SET other_player_id = player_id");
  });
  const int route = 0;
  auto request = [&](const char* what, std::function<void()> during, auto expect) {
    SCOPED_TRACE(what);
    RequestReads reads;
    db_->ReadAhead(&route, "p2");
    during();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      expect(c, Read(c.sql, "p2"));
    }
    db_->LearnReads(&route, "p2");
  };
  std::map<std::string, int64_t> first;
  request("learns the reads", [] {}, [&](const Case& c, int64_t v) { first[c.sql] = v; });
  request("keeps them", [] {}, [&](const Case& c, int64_t v) { EXPECT_EQ(v, first[c.sql]); });
  auto byHand = [this](const char* sql) {
    db_->Run([sql](SqlSession& session) { session.Exec(sql); });
  };
  byHand("UPDATE gold SET v = v + 100; UPDATE gems SET v = v + 100; UPDATE schedule SET v = 1");
  std::map<std::string, int64_t> changed;
  request("rows changed without the generation", [] {}, [&](const Case& c, int64_t v) {
    if (c.kept) {
      EXPECT_EQ(v, first[c.sql]) << "answered as kept";
    } else {
      EXPECT_NE(v, first[c.sql]) << "read again";
    }
  });
  byHand("UPDATE generations SET n = n + 1 WHERE player_id = 'p2'");
  request("the generation moved", [] {}, [&](const Case& c, int64_t v) {
    EXPECT_NE(v, first[c.sql]);
    changed[c.sql] = v;
  });
  byHand("UPDATE gold SET v = v + 100");
  request(
      "the request's own change",
      [this] {
        db_->Run([](SqlSession& session) {
          session.Use("UPDATE gold SET v = v + 1 WHERE player_id = ?1").Bind(1, "p2").Run();
        });
      },
      [&](const Case& c, int64_t v) {
        if (std::string_view(c.sql) == kReadGold) {
          EXPECT_EQ(v, changed[c.sql] + 101) << "read again after the request's change";
        }
      });
}

// A read of the player's rows beside rows of the shared tables is kept while both generations
// stay: a change of the shared rows reads it again, while the reads of the player's rows alone
// stay kept until the player's generation moves.
TEST_P(RequestReadsTest, APlayersReadsBesideSharedRowsAreKeptWhileBothGenerationsStay) {
  db_->ShareReads({"schedule"}, "SELECT n FROM generation");
  db_->CachePlayerReads({"gold", "gems"}, "SELECT n FROM generations WHERE player_id = ?1");
  db_->Run([](SqlSession& session) {
    session.Exec("CREATE TABLE generations (player_id TEXT, n BIGINT)");
    session.Exec("INSERT INTO generations VALUES ('p2', 1)");
  });
  constexpr const char* kBeside =
      "SELECT g.v + s.v FROM gold g, schedule s WHERE g.player_id = ?1 AND s.day = 'day1'";
  const int route = 0;
  auto byHand = [this](const char* sql) {
    db_->Run([sql](SqlSession& session) { session.Exec(sql); });
  };
  struct Case {
    const char* what;
    const char* change;
    int64_t beside;
    int64_t gold;
    int sent;  // statements of the request
  };
  const Case cases[] = {
      {"learns the reads", "", 27, 20, 2},
      {"reads them", "", 27, 20, 4},
      {"keeps them", "", 27, 20, 2},
      {"rows changed without a generation",
       "UPDATE schedule SET v = 8; UPDATE gold SET v = v + 100", 27, 20, 2},
      {"the shared generation moved", "UPDATE generation SET n = n + 1", 128, 20, 3},
      {"kept again", "", 128, 20, 2},
      {"the player's generation moved", "UPDATE generations SET n = n + 1", 128, 120, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (*c.change) byHand(c.change);
    RequestReads reads;
    db_->ReadAhead(&route, "p2");
    EXPECT_EQ(Read(kBeside, "p2"), c.beside);
    EXPECT_EQ(Read(kReadGold, "p2"), c.gold);
    EXPECT_EQ(reads.Sent(), c.sent);
    db_->LearnReads(&route, "p2");
  }
}

// A read sent ahead answers what the database answers it alone, whatever its values hold: texts
// that a list of values must quote, nulls, whole and real numbers, truth values, rows in their
// order, no row at all.
TEST_P(RequestReadsTest, ReadsAheadAnswerAsEachReadAlone) {
  db_->Run([](SqlSession& session) {
    session.Exec("CREATE TABLE odd (player_id TEXT, n BIGINT, t TEXT, r DOUBLE PRECISION)");
  });
  const struct {
    int64_t n;
    const char* text;  // none: a null
    double r;
  } rows[] = {
      {1, "a,b", 1.5},
      {2, "say \"hi\"", -0.25},
      {3, "back\\slash", 1e300},
      {4, "(in parens)", 0},
      {5, " spaced ", 3},
      {6, "", 7},
      {7, nullptr, 2.5},
      {8, "x'y {all_rows}", 9},
      {9, "\u00fcber", 1e-7},
      {-5, "plain", -3},
      {9000000000000000000, "big", 1},
      {10, "a ?2 $1", 4},
  };
  for (const char* player : {"p1", "p2"}) {
    for (const auto& row : rows) {
      db_->Run([&](SqlSession& session) {
        SqlStatement insert =
            session.Use("INSERT INTO odd (player_id, n, t, r) VALUES (?1, ?2, ?3, ?4)");
        insert.Bind(1, player).Bind(2, row.n).BindDouble(4, row.r);
        if (row.text) insert.Bind(3, row.text);
        insert.Run();
      });
    }
  }
  struct Read {
    const char* sql;
    int64_t whole;  // ?2
  };
  const Read reads[] = {
      {"SELECT t, n, r FROM odd WHERE player_id = ?1 ORDER BY n", 0},
      {"SELECT n, t FROM odd WHERE player_id = ?1 AND n = ?2", 7},
      {"SELECT t FROM odd WHERE player_id = ?1 AND n > ?2", 9000000000000000000},
      {"SELECT COUNT(*), MAX(r), MIN(t) FROM odd WHERE player_id = ?1 OR ?2 = 0", 1},
      {"SELECT n > 4, n FROM odd WHERE player_id = ?1 ORDER BY n DESC", 0},
      {"SELECT t FROM odd WHERE player_id = ?1 AND t <> 'a ?2 $1' AND n <> ?2 ORDER BY n", 3},
  };
  auto dump = [this](const Read& read, const std::string& player) {
    return db_->Run([&](SqlSession& session) {
      SqlStatement query = session.Use(read.sql);
      query.Bind(1, player).Bind(2, read.whole);
      std::string all;
      while (query.Step()) {
        for (int column = 0; column < query.Columns(); ++column) {
          all += "[" + query.ColumnText(column) + "|" + std::to_string(query.ColumnInt(column)) +
                 "|" + std::to_string(query.ColumnDouble(column)) + "]";
        }
        all += "\n";
      }
      return all;
    });
  };
  const int route = 0;
  {
    RequestReads first;
    for (const Read& read : reads) dump(read, "p1");
    db_->LearnReads(&route, "p1");
  }
  std::vector<std::string> alone;
  for (const Read& read : reads) alone.push_back(dump(read, "p2"));
  testing_support::LogCapture log;
  RequestReads next;
  db_->ReadAhead(&route, "p2");
  ASSERT_EQ(next.Ahead(), static_cast<int>(std::size(reads)));
  for (size_t at = 0; at < std::size(reads); ++at) {
    SCOPED_TRACE(reads[at].sql);
    EXPECT_EQ(dump(reads[at], "p2"), alone[at]);
  }
  EXPECT_EQ(next.Sent(), static_cast<int>(std::size(reads))) << "none asked again";
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0) << "sent as they are";
}

// Work whose every read the request holds takes no connection: here none could be had.
TEST_P(RequestReadsTest, WorkTheRequestsReadsAnswerNeedsNoConnection) {
  if (GetParam() == ReadsBackend::Sqlite) GTEST_SKIP() << "an open file cannot be taken away";
  const int route = 0;
  {
    RequestReads first;
    EXPECT_EQ(Read(kReadGold, "p1"), 10);
    db_->LearnReads(&route, "p1");
  }
  RequestReads next;
  db_->ReadAhead(&route, "p2");
  ASSERT_EQ(next.Ahead(), 1);
  cluster_->DropDatabase(database_);
  EXPECT_THROW(Read(kReadGold, "p3"), std::exception) << "a read the request lacks";
  EXPECT_EQ(Read(kReadGold, "p2"), 20);
}

INSTANTIATE_TEST_SUITE_P(Backends, RequestReadsTest,
                         ::testing::Values(ReadsBackend::Sqlite, ReadsBackend::PostgreSQL),
                         [](const ::testing::TestParamInfo<ReadsBackend>& info) {
                           return info.param == ReadsBackend::Sqlite ? "SQLite" : "PostgreSQL";
                         });

}  // namespace
