#pragma once
// The SQLite backend of the store's database: one file, one server. In write-ahead-log mode the
// HTTP worker threads each take a connection of a small pool, so that reads (a sync's, mostly)
// run side by side; whatever writes holds the one writer's turn, taken in order, for the rest of
// its work. A file that is not in that mode (":memory:") has one connection, used in turn.
#include <sqlite3.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "localserver/storage/sqlite/SqliteStatement.h"
#include "localserver/storage/StoreDatabase.h"

class SqliteDatabase final : public StoreDatabase {
 public:
  // Opens (or creates) the file; throws std::runtime_error when it cannot.
  explicit SqliteDatabase(const std::string& path);
  ~SqliteDatabase() override;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  SqlDialect Dialect() const override { return SqlDialect::Sqlite; }
  void Migrate(const std::string& base, const std::vector<std::string>& steps) override;
  int64_t SchemaVersion() override;
  void RunWork(const std::function<void(SqlSession&)>& work) override;
  void TransactWork(const std::function<void(SqlSession&)>& work) override;

 protected:
  void RunWorkOnDemand(const std::function<void(SqlSession&)>& work) override;

 public:
  // Connections open now (for tests: reads in parallel open more than one).
  int OpenConnections();

 private:
  class Session;
  class Lease;
  struct Connection {
    sqlite3* db = nullptr;
    SqliteStatementCache statements;              // the queries of every request
    // The texts that had {words}, expanded; keyed by a copy of the text, as the statements are:
    // the same address may hold another text later.
    std::map<std::string, std::string, std::less<>> expanded;
  };
  // Opens one more connection to the file; throws when it cannot.
  std::unique_ptr<Connection> Open();
  std::unique_ptr<Connection> TakeConnection();
  void GiveBack(std::unique_ptr<Connection> connection);
  int64_t UserVersion(sqlite3* db);
  void Exec(sqlite3* db, const std::string& sql, const std::string& what);
  void StartCheckpoints();
  void StopCheckpoints();
  static int AfterCommit(void* self, sqlite3* db, const char* name, int logPages);
  void RunCheckpoints();

  std::string path_;
  bool wal_ = false;
  size_t maxConnections_ = 1;
  std::mutex poolMutex_;
  std::condition_variable connectionFree_;
  std::vector<std::unique_ptr<Connection>> idle_;
  size_t open_ = 0;
  // The one writer's turn: writers wait here in order rather than in SQLite's busy sleeps.
  std::mutex writeMutex_;

  // The write-ahead log goes back into the file on a connection and thread of its own, so the
  // commit that fills the log does not wait for the copy and its syncs. Without one (a file
  // that is not in WAL mode, or a second connection that would not open), commits copy it as
  // SQLite does by default.
  sqlite3* checkpointDb_ = nullptr;
  std::thread checkpointer_;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointDue_;
  bool checkpointWanted_ = false;
  bool stopCheckpoints_ = false;
};
