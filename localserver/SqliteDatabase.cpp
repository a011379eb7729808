#include "localserver/SqliteDatabase.h"

#include <cstring>
#include <stdexcept>

#include "localserver/SqliteTransaction.h"

namespace {

class SqliteCursor final : public SqlCursor {
 public:
  SqliteCursor(SqliteStatementCache& cache, sqlite3* db, const char* sql)
      : db_(db), statement_(cache.Use(db, sql)) {}
  SqliteCursor(sqlite3* db, const char* sql) : db_(db), statement_(db, sql) {}

  void BindText(int index, std::string_view text) override { statement_.Bind(index, text); }
  void BindInt(int index, int64_t value) override { statement_.Bind(index, value); }
  void BindDouble(int index, double value) override { statement_.BindDouble(index, value); }
  bool Step() override { return statement_.Step(); }
  int64_t Changes() const override { return sqlite3_changes(db_); }
  std::string ColumnText(int column) const override { return statement_.ColumnText(column); }
  int64_t ColumnInt(int column) const override { return statement_.ColumnInt(column); }
  double ColumnDouble(int column) const override { return statement_.ColumnDouble(column); }

 private:
  sqlite3* db_;
  SqliteStatement statement_;
};

}  // namespace

class SqliteDatabase::Session final : public SqlSession {
 public:
  explicit Session(SqliteDatabase& database) : database_(database) {}

  SqlStatement Use(const char* sql) override {
    if (std::strchr(sql, '{') != nullptr) {
      auto found = database_.expanded_.find(sql);
      if (found == database_.expanded_.end()) {
        found = database_.expanded_.emplace(sql, ExpandDialect(sql, SqlDialect::Sqlite)).first;
      }
      sql = found->second.c_str();
    }
    return SqlStatement(std::make_unique<SqliteCursor>(database_.statements_, database_.db_, sql));
  }
  SqlStatement Prepare(const std::string& sql) override {
    const std::string text = ExpandDialect(sql, SqlDialect::Sqlite);
    return SqlStatement(std::make_unique<SqliteCursor>(database_.db_, text.c_str()));
  }
  void Exec(const char* sql) override {
    char* error = nullptr;
    if (sqlite3_exec(database_.db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      std::string message = error ? error : "unknown error";
      sqlite3_free(error);
      throw std::runtime_error("sqlite exec failed: " + message);
    }
  }
  // One connection behind one mutex: every transaction runs alone already.
  void LockKey(std::string_view) override {}

 private:
  SqliteDatabase& database_;
};

SqliteDatabase::SqliteDatabase(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open database " + path + ": " + message);
  }
  sqlite3_busy_timeout(db_, 2000);
  // Every sync writes a row: with a write-ahead log a commit appends to it without waiting for
  // the disk, and a crash still leaves a consistent file. A failure keeps the default journal.
  sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
               nullptr);
}

SqliteDatabase::~SqliteDatabase() {
  statements_.Clear();
  sqlite3_close(db_);
}

int64_t SqliteDatabase::UserVersion() {
  SqliteStatement query(db_, "PRAGMA user_version");
  return query.Step() ? query.ColumnInt(0) : 0;
}

int64_t SqliteDatabase::SchemaVersion() {
  std::lock_guard lock(mutex_);
  return UserVersion();
}

void SqliteDatabase::Exec(const std::string& sql, const std::string& what) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    throw std::runtime_error(what + ": " + message);
  }
}

void SqliteDatabase::Migrate(const std::string& base, const std::vector<std::string>& steps) {
  std::lock_guard lock(mutex_);
  const auto latest = static_cast<int64_t>(steps.size());
  const int64_t found = UserVersion();
  // A newer server's file: writing to it with the older shape could lose its data.
  if (found > latest) {
    throw std::runtime_error("database schema version " + std::to_string(found) +
                             " is newer than this server's " + std::to_string(latest));
  }
  // The base is a constant text; no outside value ever reaches sqlite3_exec.
  Exec(base, "cannot create tables");
  for (int64_t version = UserVersion(); version < latest; ++version) {
    // Each step and its version stamp commit together, so a failed step leaves the file as it
    // was. The texts are constants; the version is a number of our own.
    Exec("BEGIN; " + steps[static_cast<size_t>(version)] +
             " PRAGMA user_version = " + std::to_string(version + 1) + "; COMMIT;",
         "cannot migrate the database to schema version " + std::to_string(version + 1));
  }
}

void SqliteDatabase::RunWork(const std::function<void(SqlSession&)>& work) {
  std::lock_guard lock(mutex_);
  Session session(*this);
  work(session);
}

void SqliteDatabase::TransactWork(const std::function<void(SqlSession&)>& work) {
  std::lock_guard lock(mutex_);
  Session session(*this);
  SqliteTransaction transaction(db_);
  work(session);
  transaction.Commit();
}
