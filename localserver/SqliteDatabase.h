#pragma once
// The SQLite backend of the store's database: one file, one connection guarded by a mutex that
// the HTTP worker threads share, so one server at a time.
#include <sqlite3.h>

#include <map>
#include <mutex>
#include <string>

#include "localserver/SqliteStatement.h"
#include "localserver/StoreDatabase.h"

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

  sqlite3* db_ = nullptr;
  SqliteStatementCache statements_;              // the queries of every request
  std::map<const char*, std::string> expanded_;  // the kept texts that had {words}, expanded
  std::mutex mutex_;
};
