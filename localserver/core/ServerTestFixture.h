#pragma once
// Test helper: a GameServer on a free loopback port with its own database and documents folder.
// The database is a SQLite file, or, for a fixture derived from BackendTestFixture and
// instantiated with SKYREND_TEST_ON_BOTH_BACKENDS, each backend in turn: the PostgreSQL run takes
// a fresh database of the test program's throwaway cluster, and fails when it cannot start one.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "localserver/core/GameServer.h"
#include "localserver/storage/postgres/PostgresClusterTestSupport.h"
#include "localserver/core/ProtocolTestClient.h"
#include "localserver/storage/OpenDatabase.h"
#include "platform/core/Log.h"
#include "platform/io/BuildPaths.h"

// TwoServersOnPostgreSQL: two servers on one database, each new Client() talking to the other.
enum class StoreBackend { Sqlite, PostgreSQL, TwoServersOnPostgreSQL };

// A registered player with a client of its own, as the multi-player tests make them.
struct TestPlayer {
  std::unique_ptr<ProtocolTestClient> client;
  std::string id;
};

class ServerTestFixture : public ::testing::Test {
 protected:
  virtual StoreBackend Backend() const { return StoreBackend::Sqlite; }

  void SetUp() override {
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() /
            ("skyrend-localserver-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(root_ / "docs");
    WriteDocument("BonusInfo.csv", "BonusType,Value\nTapDamage,1\n");
    platform::Log::SetStderrEnabled(false);
    sinkId_ = platform::Log::AddSink([this](const platform::LogRecord& record) {
      std::lock_guard lock(logMutex_);
      logs_.push_back(std::string(record.message));
    });
    if (Backend() != StoreBackend::Sqlite) {
      std::string why;
      cluster_ = testing_support::PostgresTestCluster::Shared(&why);
      ASSERT_TRUE(cluster_) << why;
      database_ = cluster_->NewDatabase(&why);
      ASSERT_FALSE(database_.empty()) << why;
    } else {
      database_ = (root_ / "players.db").string();
    }
    StartServer();
  }

  void TearDown() override {
    server_.reset();
    second_.reset();
    if (cluster_ && !database_.empty()) cluster_->DropDatabase(database_);
    platform::Log::RemoveSink(sinkId_);
    platform::Log::SetStderrEnabled(true);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  void RestartServerWithBodyLimit(size_t bytes) {
    server_.reset();
    second_.reset();
    StartServer(bytes);
  }

  void RestartServerWithLimits(const ConnectionLimits& limits) {
    server_.reset();
    second_.reset();
    StartServer(16 * 1024 * 1024, limits);
  }

  void StartServer(size_t maxBodyBytes = 16 * 1024 * 1024, ConnectionLimits limits = {}) {
    ServerOptions options;
    options.maxBodyBytes = maxBodyBytes;
    options.connections = limits;
    options.port = 0;
    options.dbPath = database_;
    options.documentsDir = (root_ / "docs").string();
    // A test writes a document and sends the request that reads it at once.
    options.documentsLook = std::chrono::milliseconds(0);
    options.accounts = accounts_;
    // Beside the SQLite file, and in the test's folder for PostgreSQL too.
    if (options.accounts.outboxDir.empty())
      options.accounts.outboxDir = (root_ / "outbox").string();
    options.seed = seed_;
    options.followClientClock = followClientClock_;
    // The server's clock is the real one, or the moment it was frozen at, moved by
    // `clockShift_`, so tests can let time pass.
    options.clock = [this] {
      long long frozen = frozenAt_.load();
      auto base = frozen != 0 ? std::chrono::system_clock::time_point(std::chrono::seconds(frozen))
                              : std::chrono::system_clock::now();
      return base + std::chrono::seconds(clockShift_.load());
    };
    server_ = std::make_unique<GameServer>(options);
    ASSERT_TRUE(server_->Start());
    if (Backend() == StoreBackend::TwoServersOnPostgreSQL || twoServers_) {
      second_ = std::make_unique<GameServer>(options);
      ASSERT_TRUE(second_->Start());
    }
  }

  void RestartServer() {
    server_.reset();
    second_.reset();
    StartServer();
  }

  void WriteDocument(const std::string& fileName, const std::string& text) {
    std::ofstream(root_ / "docs" / fileName, std::ios::binary) << text;
  }
  // The shipped document of that name, as the game ships it.
  void WriteShippedDocument(const std::string& fileName) {
    std::filesystem::copy_file(
        std::filesystem::path(platform::BuildPaths::SourceDir()) / "resources" / "Documents" / fileName,
        root_ / "docs" / fileName, std::filesystem::copy_options::overwrite_existing);
  }

  // With two servers, every other client talks to the second.
  ProtocolTestClient Client() {
    const bool second = second_ && clientsMade_.fetch_add(1) % 2 == 1;
    return ProtocolTestClient("127.0.0.1", second ? second_->Port() : server_->Port());
  }
  // A client whose connection stays open between requests, as concurrent load would send them;
  // signed in as `token` when one is given.
  ProtocolTestClient KeptAliveClient(const std::string& token = {}) {
    ProtocolTestClient client = Client();
    client.token = token;
    client.Raw().set_keep_alive(true);
    return client;
  }

  // Registers a new player; the client carries its token afterwards.
  std::string Register(ProtocolTestClient& client) {
    ProtocolReply reply = client.Post("/player/register", {{"ad_id", client.adId}});
    EXPECT_EQ(reply.status, 200);
    client.token = reply.body.value("auth_token", "");
    return reply.body.value("player_id", "");
  }

  // A registered player with a client of its own.
  TestPlayer Make() {
    TestPlayer p;
    p.client = std::make_unique<ProtocolTestClient>(Client());
    p.id = Register(*p.client);
    return p;
  }
  // Posts `extra` as the player, beside its ad and player ids.
  static ProtocolReply Post(TestPlayer& p, const std::string& path,
                            platform::Json extra = platform::Json::object()) {
    platform::Json body = {{"ad_id", p.client->adId}, {"player_id", p.id}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return p.client->Post(path, body);
  }

  // A number the database gives for `sql` with `value` bound to ?1, read beside the server.
  int64_t CountInDatabase(const char* sql, const std::string& value) {
    std::unique_ptr<StoreDatabase> db = OpenStoreDatabase(database_);
    return db->Run([&](SqlSession& session) -> int64_t {
      SqlStatement query = session.Prepare(sql);
      query.Bind(1, value);
      return query.Step() ? query.ColumnInt(0) : -1;
    });
  }

  std::vector<std::string> Logs() {
    std::lock_guard lock(logMutex_);
    return logs_;
  }

  // Moves the server's clock forward.
  void AdvanceClock(std::chrono::seconds by) { clockShift_ += by.count(); }
  // Stops the server's clock at the current second; only AdvanceClock moves it afterwards, so
  // waits counted in seconds come out exact.
  void FreezeClock() {
    frozenAt_ = std::chrono::duration_cast<std::chrono::seconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
  }

  std::filesystem::path root_;
  std::string database_;                                     // the server's --db
  testing_support::PostgresTestCluster* cluster_ = nullptr;  // the PostgreSQL run's
  std::unique_ptr<GameServer> server_;
  std::unique_ptr<GameServer> second_;  // TwoServersOnPostgreSQL's other server
  // Set before SetUp: a second server on the database of any backend.
  bool twoServers_ = false;
  std::atomic<int> clientsMade_{0};
  // The lowest password hashing cost, so the suite stays fast; a test may raise it.
  AccountSettings accounts_ = [] {
    AccountSettings settings;
    settings.passwordOpsLimit = 1;
    settings.passwordMemLimit = 8192;
    settings.identityKey = "test-identity-key";
    return settings;
  }();
  // The seed of the server's draws from the next start on; unpredictable when empty.
  std::optional<std::uint64_t> seed_;
  // From the next start on, the server keeps the game dates requests name.
  bool followClientClock_ = false;
  std::atomic<long long> clockShift_{0};
  std::atomic<long long> frozenAt_{0};  // Unix seconds; 0 while the clock runs

 private:
  int sinkId_ = 0;
  std::mutex logMutex_;
  std::vector<std::string> logs_;
};

// A server fixture whose tests run once per backend (see SKYREND_TEST_ON_BOTH_BACKENDS). A test
// of a derived fixture that overrides Backend() runs with TEST_F on that backend alone.
class BackendTestFixture : public ServerTestFixture,
                           public ::testing::WithParamInterface<StoreBackend> {
 protected:
  StoreBackend Backend() const override { return GetParam(); }
};

inline std::string BackendName(const ::testing::TestParamInfo<StoreBackend>& info) {
  switch (info.param) {
    case StoreBackend::Sqlite: return "SQLite";
    case StoreBackend::PostgreSQL: return "PostgreSQL";
    case StoreBackend::TwoServersOnPostgreSQL: return "TwoServersOnPostgreSQL";
  }
  return "";
}

#define SKYREND_TEST_ON_BOTH_BACKENDS(Fixture)                                                \
  INSTANTIATE_TEST_SUITE_P(Backends, Fixture,                                                 \
                           ::testing::Values(StoreBackend::Sqlite, StoreBackend::PostgreSQL), \
                           BackendName)

// Both backends, and two servers sharing one PostgreSQL database as if they were one.
#define SKYREND_TEST_ON_BOTH_BACKENDS_AND_TWO_SERVERS(Fixture)                               \
  INSTANTIATE_TEST_SUITE_P(Backends, Fixture,                                                \
                           ::testing::Values(StoreBackend::Sqlite, StoreBackend::PostgreSQL, \
                                             StoreBackend::TwoServersOnPostgreSQL),          \
                           BackendName)

// The same fixture on the SQLite file alone, for tests of what only a file has.
template <typename Fixture>
class SqliteOnly : public Fixture {
 protected:
  StoreBackend Backend() const override { return StoreBackend::Sqlite; }
};
