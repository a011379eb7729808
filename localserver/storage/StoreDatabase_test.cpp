// A request's reads on both backends: what a request of a kind read for its player goes out at
// once for the next player's request of the kind, and a write forgets the kept reads of its
// table only.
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
