// A request's reads on both backends: what a request of a kind read for its player goes out at
// once for the next player's request of the kind, a write forgets the kept reads of its table
// only, and reads of shared tables are kept across requests of one generation.
#include "localserver/storage/StoreDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "localserver/storage/OpenDatabase.h"
#include "localserver/storage/postgres/PostgresClusterTestSupport.h"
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
