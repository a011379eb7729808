#include "localserver/storage/sqlite/SqliteDatabase.h"

#include <cstring>
#include <stdexcept>

#include "localserver/storage/sqlite/SqliteTransaction.h"
#include "platform/core/Log.h"

namespace {

// A log this many pages long is copied back: SQLite's own default for the commits that copy it.
constexpr int kCheckpointPages = 1000;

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
  int Columns() const override { return statement_.Columns(); }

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
  bool wal = false;
  {
    SqliteStatement mode(db_, "PRAGMA journal_mode");
    wal = mode.Step() && mode.ColumnText(0) == "wal";
  }
  if (wal) StartCheckpoints(path);
}

SqliteDatabase::~SqliteDatabase() {
  StopCheckpoints();
  statements_.Clear();
  // The last connection to close copies what is left of the log, as before.
  sqlite3_close(db_);
}

void SqliteDatabase::StartCheckpoints(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    platform::LogWarning("localserver", std::string("commits copy the log themselves: ") +
                                            (db ? sqlite3_errmsg(db) : "out of memory"));
    sqlite3_close(db);
    return;
  }
  // The copy syncs as the serving connection's settings say.
  sqlite3_exec(db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
  checkpointDb_ = db;
  checkpointer_ = std::thread([this] { RunCheckpoints(); });
  // Replaces the commits' own copying.
  sqlite3_wal_hook(db_, &SqliteDatabase::AfterCommit, this);
}

void SqliteDatabase::StopCheckpoints() {
  if (!checkpointDb_) return;
  sqlite3_wal_hook(db_, nullptr, nullptr);
  {
    std::lock_guard lock(checkpointMutex_);
    stopCheckpoints_ = true;
  }
  checkpointDue_.notify_one();
  checkpointer_.join();
  sqlite3_close(checkpointDb_);
  checkpointDb_ = nullptr;
}

int SqliteDatabase::AfterCommit(void* self, sqlite3*, const char*, int logPages) {
  if (logPages < kCheckpointPages) return SQLITE_OK;
  auto* database = static_cast<SqliteDatabase*>(self);
  {
    std::lock_guard lock(database->checkpointMutex_);
    database->checkpointWanted_ = true;
  }
  database->checkpointDue_.notify_one();
  return SQLITE_OK;
}

void SqliteDatabase::RunCheckpoints() {
  std::unique_lock lock(checkpointMutex_);
  for (;;) {
    checkpointDue_.wait(lock, [this] { return checkpointWanted_ || stopCheckpoints_; });
    if (stopCheckpoints_) return;
    checkpointWanted_ = false;
    lock.unlock();
    // Passive: copies what no reader still needs without holding up the serving connection;
    // the next commit past the mark asks again for the rest.
    const int result = sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr,
                                                 SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (result != SQLITE_OK && result != SQLITE_BUSY) {
      platform::LogWarning("localserver", std::string("copying the log into the file failed: ") +
                                              sqlite3_errmsg(checkpointDb_));
    }
    lock.lock();
  }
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
  // The work's statements share one deferred transaction: the file's locks are taken once, not
  // for each statement (a sync's reads spent more time in those locks than in the reads). No
  // other connection writes, so nobody can tell this from each statement committing alone, and
  // what ran before an error is committed as it would have been.
  bool wrapped = false;
  if (sqlite3_get_autocommit(db_) != 0) {
    statements_.Use(db_, "BEGIN").Run();
    wrapped = true;
  }
  try {
    work(session);
  } catch (...) {
    if (wrapped && sqlite3_get_autocommit(db_) == 0) {
      sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    throw;
  }
  if (wrapped && sqlite3_get_autocommit(db_) == 0) {
    try {
      statements_.Use(db_, "COMMIT").Run();
    } catch (...) {
      // A failed commit can leave the transaction open; it must not carry into the next work.
      if (sqlite3_get_autocommit(db_) == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      }
      throw;
    }
  }
}

void SqliteDatabase::TransactWork(const std::function<void(SqlSession&)>& work) {
  std::lock_guard lock(mutex_);
  Session session(*this);
  SqliteTransaction transaction(db_);
  work(session);
  transaction.Commit();
}
