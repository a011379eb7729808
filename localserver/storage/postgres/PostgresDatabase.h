#pragma once
// The PostgreSQL backend of the store's database, on libpq: a small pool of connections per
// server, opened when first needed; several servers may share one database. While the database
// is away every piece of work fails at once with DatabaseUnavailable (at most one connection
// attempt a second), and the pool reconnects by itself when it is back.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "localserver/storage/StoreDatabase.h"

class PostgresDatabase final : public StoreDatabase {
 public:
  // `target` is "postgresql://…", "postgres://…" or "postgresql:" and libpq keywords; throws
  // std::runtime_error when it does not read. Connects on first use.
  PostgresDatabase(const std::string& target, const StoreDatabaseOptions& options);
  ~PostgresDatabase() override;
  PostgresDatabase(const PostgresDatabase&) = delete;
  PostgresDatabase& operator=(const PostgresDatabase&) = delete;

  SqlDialect Dialect() const override { return SqlDialect::PostgreSQL; }
  // Servers starting together migrate one after the other. With the database away the steps
  // wait for it: the first work after it is back runs them.
  void Migrate(const std::string& base, const std::vector<std::string>& steps) override;
  int64_t SchemaVersion() override;
  void RunWork(const std::function<void(SqlSession&)>& work) override;
  void TransactWork(const std::function<void(SqlSession&)>& work) override;

  // How many times a transaction that lost a conflict is run in all before the request is
  // answered as unavailable.
  static constexpr int kTransactionAttempts = 6;

  struct Connection;

 protected:
  // All in one statement: a sync's forty reads sent as forty statements cost the database
  // more for each statement than for what it read.
  std::vector<RequestReads::Rows> ReadMany(const std::vector<const AheadRead*>& reads,
                                           std::string_view value) override;
  void RunWorkOnDemand(const std::function<void(SqlSession&)>& work) override;

 private:
  class Lease;
  class Session;
  Lease Acquire();
  void Give(std::unique_ptr<Connection> connection);
  void Drop();
  std::unique_ptr<Connection> Connect();
  void NoteDown(const std::string& why);
  void NoteUp();
  void EnsureSchema();
  // The reads as one statement; none when the database refuses them so (each then goes alone in
  // one pipeline, as ReadPipelined sends them), no answers when a read failed.
  std::optional<std::vector<RequestReads::Rows>> ReadMerged(
      Connection& connection, const std::vector<const AheadRead*>& reads,
      const std::string& player);
  std::vector<RequestReads::Rows> ReadPipelined(Connection& connection,
                                                const std::vector<const AheadRead*>& reads,
                                                const std::string& player);
  void MigrateNow();
  // `work` on `session`, the database's errors turned into the store's.
  void Guarded(const std::function<void(SqlSession&)>& work, SqlSession& session);

  std::string conninfo_;
  int poolSize_;

  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<Connection>> idle_;
  int open_ = 0;  // idle and leased
  bool down_ = false;
  std::chrono::steady_clock::time_point retryAt_{};

  std::mutex schemaMutex_;
  std::atomic<bool> schemaReady_{true};  // until Migrate names steps to wait for
  std::string base_;
  std::vector<std::string> steps_;
};
