// The PostgreSQL backend on its own: a conflict runs the transaction again, a database that is
// away is unavailable (never a crash, and no wait), a text it cannot hold whole is refused.
#include "localserver/storage/postgres/PostgresDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "localserver/core/GameServer.h"
#include "localserver/storage/OpenDatabase.h"
#include "localserver/storage/postgres/PostgresClusterTestSupport.h"
#include "localserver/core/ProtocolTestClient.h"
#include "platform/core/Log.h"
#include "platform/io/BuildPaths.h"
#include "testing/TempDir.h"

namespace {

class PostgreSQLDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::SetStderrEnabled(false);
    sinkId_ = platform::Log::AddSink([this](const platform::LogRecord& record) {
      std::lock_guard lock(logMutex_);
      logs_.push_back(std::string(record.message));
    });
  }
  void TearDown() override {
    if (cluster_ && !database_.empty()) cluster_->DropDatabase(database_);
    platform::Log::RemoveSink(sinkId_);
    platform::Log::SetStderrEnabled(true);
  }

  void TakeDatabase() {
    std::string why;
    cluster_ = testing_support::PostgresTestCluster::Shared(&why);
    ASSERT_TRUE(cluster_) << why;
    database_ = cluster_->NewDatabase(&why);
    ASSERT_FALSE(database_.empty()) << why;
  }

  bool Logged(const std::string& part) {
    std::lock_guard lock(logMutex_);
    return std::any_of(logs_.begin(), logs_.end(), [&](const std::string& line) {
      return line.find(part) != std::string::npos;
    });
  }

  testing_support::PostgresTestCluster* cluster_ = nullptr;
  std::string database_;
  int sinkId_ = 0;
  std::mutex logMutex_;
  std::vector<std::string> logs_;
};

// A place no database listens at.
const char* kNowhere = "postgresql:host=/nonexistent-skyrend-socket-folder dbname=none";

TEST_F(PostgreSQLDatabaseTest, ADeadlockIsRunAgainAndLogged) {
  TakeDatabase();
  std::unique_ptr<StoreDatabase> db = OpenStoreDatabase(database_);
  db->Run([](SqlSession& session) {
    session.Exec(
        "CREATE TABLE t (id BIGINT PRIMARY KEY, v BIGINT NOT NULL);"
        "INSERT INTO t VALUES (1, 0), (2, 0);");
  });
  // Each holds one row and then wants the other's: the database ends one of them.
  std::barrier both(2);
  std::atomic<int> runs{0};
  auto crosswise = [&](int64_t first, int64_t second) {
    db->Transact([&](SqlSession& session) {
      const bool firstRun = runs.fetch_add(1) < 2;
      session.Use("UPDATE t SET v = v + 1 WHERE id = ?1").Bind(1, first).Run();
      if (firstRun) both.arrive_and_wait();
      session.Use("UPDATE t SET v = v + 1 WHERE id = ?1").Bind(1, second).Run();
    });
  };
  std::thread one([&] { crosswise(1, 2); });
  std::thread other([&] { crosswise(2, 1); });
  one.join();
  other.join();
  // The ended one runs again; under load the database may end a rerun too, so only the
  // floor is fixed.
  EXPECT_GE(runs.load(), 3);
  EXPECT_TRUE(Logged("transaction conflict 40P01"));
  // Both transactions landed whole and once, however often either ran.
  const int64_t total = db->Run([](SqlSession& session) {
    SqlStatement sum = session.Use("SELECT SUM(v) FROM t");
    return sum.Step() ? sum.ColumnInt(0) : int64_t{-1};
  });
  EXPECT_EQ(total, 4);
}

TEST_F(PostgreSQLDatabaseTest, ADatabaseThatIsAwayIsUnavailableAtOnce) {
  std::unique_ptr<StoreDatabase> db = OpenStoreDatabase(kNowhere);
  auto work = [](SqlSession& session) { session.Exec("SELECT 1"); };
  EXPECT_THROW(db->Run(work), DatabaseUnavailable);
  // Within the pause after a failed attempt nothing is tried, and nothing waits.
  const auto before = std::chrono::steady_clock::now();
  EXPECT_THROW(db->Transact(work), DatabaseUnavailable);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));
  EXPECT_TRUE(Logged("requests are answered 503"));
}

TEST_F(PostgreSQLDatabaseTest, AServerStartsWithoutItsDatabaseAndAnswers503) {
  ServerOptions options;
  options.port = 0;
  options.dbPath = kNowhere;
  options.documentsDir = platform::BuildPaths::SourceDir() + "/resources/Documents";
  options.accounts.identityKey = "test-identity-key";
  GameServer server(options);
  ASSERT_TRUE(server.Start());
  ProtocolTestClient client("127.0.0.1", server.Port());
  ProtocolReply reply = client.Post("/player/register", {{"ad_id", client.adId}});
  EXPECT_EQ(reply.status, 503);
  EXPECT_EQ(ErrorCodeOf(reply), 503);
  EXPECT_EQ(client.RetryAfter(), "1");
  EXPECT_TRUE(Logged("the schema is checked once the database is reachable"));
}

// A PostgreSQL database has no folder beside it: servers sharing one read the key file they are
// given (made by the first), and without one refuse sign-in tokens.
TEST_F(PostgreSQLDatabaseTest, ServersOfOneDatabaseShareTheKeyFileTheyAreGiven) {
  testing_support::TempDir folder;
  ServerOptions options;
  options.port = 0;
  options.dbPath = kNowhere;
  options.accounts.identityKey = "";
  options.accounts.outboxDir = (folder.path() / "outbox").string();
  { GameServer keyless(options); }
  EXPECT_TRUE(Logged("no identity key: with PostgreSQL give --identity-key-file"));
  const std::filesystem::path file = folder.path() / "shared-key";
  options.identityKeyFile = file.string();
  auto read = [&file] {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  { GameServer first(options); }
  const std::string key = read();
  EXPECT_FALSE(key.empty());
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::group_all,
            std::filesystem::perms::none);
  { GameServer second(options); }
  EXPECT_EQ(read(), key);
  EXPECT_TRUE(Logged("identity key kept in " + file.string()));
}

TEST_F(PostgreSQLDatabaseTest, BadConnectionTextsAndTextsItCannotHoldAreRefused) {
  EXPECT_THROW(OpenStoreDatabase("postgresql:no-equals-sign"), std::runtime_error);
  TakeDatabase();
  std::unique_ptr<StoreDatabase> db = OpenStoreDatabase(database_);
  // libpq would send only the part before the NUL.
  EXPECT_THROW(db->Run([](SqlSession& session) {
    session.Use("SELECT ?1").Bind(1, std::string_view("before\0after", 12)).Run();
  }),
               std::invalid_argument);
  const std::string kept = db->Run([](SqlSession& session) {
    SqlStatement echo = session.Use("SELECT ?1 || ?2");
    echo.Bind(1, "caf\xc3\xa9 ").Bind(2, "'; DROP TABLE x; --");
    return echo.Step() ? echo.ColumnText(0) : std::string();
  });
  EXPECT_EQ(kept, "caf\xc3\xa9 '; DROP TABLE x; --");
}

}  // namespace
