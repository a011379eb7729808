#pragma once
// The SQLite backend of the store's database: one file, one connection guarded by a mutex that
// the HTTP worker threads share, so one server at a time.
#include <sqlite3.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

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

 private:
  class Session;
  int64_t UserVersion();
  void Exec(const std::string& sql, const std::string& what);
  void StartCheckpoints(const std::string& path);
  void StopCheckpoints();
  static int AfterCommit(void* self, sqlite3* db, const char* name, int logPages);
  void RunCheckpoints();

  sqlite3* db_ = nullptr;
  SqliteStatementCache statements_;              // the queries of every request
  std::map<const char*, std::string> expanded_;  // the kept texts that had {words}, expanded
  std::mutex mutex_;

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
