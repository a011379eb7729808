#include "localserver/storage/sqlite/SqliteDatabase.h"

#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "localserver/storage/sqlite/SqliteTransaction.h"
#include "platform/core/Log.h"

namespace {

// A log this many pages long is copied back: SQLite's own default for the commits that copy it.
constexpr int kCheckpointPages = 1000;
// Connections a file in WAL mode keeps at most: about the HTTP workers that read at once.
constexpr size_t kPoolConnections = 16;

}  // namespace

class SqliteDatabase::Session final : public SqlSession {
 public:
  Session(SqliteDatabase& database, Connection& connection, bool holdsWriterTurn)
      : database_(database), connection_(connection), transaction_(holdsWriterTurn) {}

  // The work's reads share one deferred transaction until it first writes.
  void WrapReads() {
    connection_.statements.Use(connection_.db, "BEGIN").Run();
    wrapped_ = true;
  }
  void EndWrap() {
    if (!wrapped_) return;
    wrapped_ = false;
    if (sqlite3_get_autocommit(connection_.db) == 0) {
      // Kept prepared as the BEGIN is, rather than parsed again for every piece of work.
      bool committed = true;
      try {
        connection_.statements.Use(connection_.db, "COMMIT").Run();
      } catch (const std::runtime_error&) {
        committed = false;
      }
      if (!committed && sqlite3_get_autocommit(connection_.db) == 0) {
        sqlite3_exec(connection_.db, "ROLLBACK", nullptr, nullptr, nullptr);
      }
    }
  }
  bool Wrapped() const { return wrapped_; }

  // Before a statement that may write: the reads' transaction ends (its snapshot could be older
  // than another connection's last commit), and the work takes the writer's turn for the rest.
  void BeforeWrite() {
    if (transaction_ || writing_.owns_lock()) return;
    EndWrap();
    writing_ = std::unique_lock(database_.writeMutex_);
  }

  SqlStatement Use(const char* sql) override {
    if (std::strchr(sql, '{') != nullptr) {
      auto found = connection_.expanded.find(std::string_view(sql));
      if (found == connection_.expanded.end()) {
        found = connection_.expanded.emplace(sql, ExpandDialect(sql, SqlDialect::Sqlite)).first;
      }
      sql = found->second.c_str();
    }
    return SqlStatement(
        std::make_unique<Cursor>(*this, connection_.statements, connection_.db, sql));
  }
  SqlStatement Prepare(const std::string& sql) override {
    const std::string text = ExpandDialect(sql, SqlDialect::Sqlite);
    return SqlStatement(std::make_unique<Cursor>(*this, connection_.db, text.c_str()));
  }
  void Exec(const char* sql) override {
    BeforeWrite();
    char* error = nullptr;
    if (sqlite3_exec(connection_.db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      std::string message = error ? error : "unknown error";
      sqlite3_free(error);
      throw std::runtime_error("sqlite exec failed: " + message);
    }
  }
  // Writers take their turn one at a time: a transaction runs alone among writers already.
  void LockKey(std::string_view) override {}

 private:
  // A read runs to its end at its first step and keeps its rows, so that no statement of the
  // connection holds a snapshot open past it: a later write of the work then starts from the
  // file as the other connections left it, where an older snapshot could not write at all.
  class Cursor final : public SqlCursor {
   public:
    Cursor(Session& session, SqliteStatementCache& cache, sqlite3* db, const char* sql)
        : session_(session), statement_(cache.Use(db, sql)) {}
    Cursor(Session& session, sqlite3* db, const char* sql) : session_(session), statement_(db, sql) {}

    void BindText(int index, std::string_view text) override { statement_.Bind(index, text); }
    void BindInt(int index, int64_t value) override { statement_.Bind(index, value); }
    void BindDouble(int index, double value) override { statement_.BindDouble(index, value); }
    bool Step() override {
      if (!stepped_) {
        stepped_ = true;
        if (statement_.ReadOnly()) {
          buffered_ = true;
          ReadAll();
          return next_ < rows_.size();
        }
        session_.BeforeWrite();
      }
      if (buffered_) return ++next_ < rows_.size();
      return statement_.Step();
    }
    int64_t Changes() const override { return sqlite3_changes(session_.connection_.db); }
    std::string ColumnText(int column) const override {
      if (!buffered_) return statement_.ColumnText(column);
      const Cell* cell = At(column);
      if (cell == nullptr) return "";
      return cell->type == SQLITE_INTEGER ? std::to_string(cell->whole) : cell->text;
    }
    int64_t ColumnInt(int column) const override {
      if (!buffered_) return statement_.ColumnInt(column);
      const Cell* cell = At(column);
      return cell ? cell->whole : 0;
    }
    double ColumnDouble(int column) const override {
      if (!buffered_) return statement_.ColumnDouble(column);
      const Cell* cell = At(column);
      return cell ? cell->number : 0;
    }
    int Columns() const override { return statement_.Columns(); }

   private:
    // A value with SQLite's own readings of it as a whole number and a real.
    struct Cell {
      int type = SQLITE_NULL;
      std::string text;
      int64_t whole = 0;
      double number = 0;
    };
    void ReadAll() {
      const int columns = statement_.Columns();
      while (statement_.Step()) {
        std::vector<Cell>& row = rows_.emplace_back(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
          Cell& cell = row[static_cast<size_t>(c)];
          cell.type = statement_.ColumnType(c);
          if (cell.type == SQLITE_NULL) continue;
          cell.whole = statement_.ColumnInt(c);
          cell.number = statement_.ColumnDouble(c);
          if (cell.type != SQLITE_INTEGER) cell.text = statement_.ColumnText(c);
        }
      }
      statement_.Reset();
    }
    const Cell* At(int column) const {
      if (next_ >= rows_.size() || column < 0 || static_cast<size_t>(column) >= rows_[next_].size()) {
        return nullptr;
      }
      return &rows_[next_][static_cast<size_t>(column)];
    }

    Session& session_;
    SqliteStatement statement_;
    bool stepped_ = false;
    bool buffered_ = false;
    std::vector<std::vector<Cell>> rows_;
    size_t next_ = 0;
  };

  SqliteDatabase& database_;
  Connection& connection_;
  const bool transaction_;
  bool wrapped_ = false;
  std::unique_lock<std::mutex> writing_;
};

// A connection of the pool while one work uses it.
class SqliteDatabase::Lease {
 public:
  explicit Lease(SqliteDatabase& database) : database_(database), connection_(database.TakeConnection()) {}
  ~Lease() { database_.GiveBack(std::move(connection_)); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  Connection& operator*() { return *connection_; }
  Connection* operator->() { return connection_.get(); }

 private:
  SqliteDatabase& database_;
  std::unique_ptr<Connection> connection_;
};

SqliteDatabase::SqliteDatabase(const std::string& path) : path_(path) {
  // SQLite counts its memory under one mutex of the process at every allocation, which the
  // connections' threads would meet at; nothing here reads the count. Too late (and refused)
  // once SQLite has started in this process.
  static std::once_flag uncounted;
  std::call_once(uncounted, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
  std::unique_ptr<Connection> first = Open();
  // Every sync writes a row: with a write-ahead log a commit appends to it without waiting for
  // the disk, and a crash still leaves a consistent file. A failure keeps the default journal.
  sqlite3_exec(first->db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
  {
    SqliteStatement mode(first->db, "PRAGMA journal_mode");
    wal_ = mode.Step() && mode.ColumnText(0) == "wal";
  }
  // Without the log a second connection would wait for the first, or see another database.
  maxConnections_ = wal_ ? kPoolConnections : 1;
  open_ = 1;
  idle_.push_back(std::move(first));
  if (wal_) StartCheckpoints();
}

SqliteDatabase::~SqliteDatabase() {
  StopCheckpoints();
  // The last connection to close copies what is left of the log, as before.
  for (auto& connection : idle_) {
    connection->statements.Clear();
    sqlite3_close(connection->db);
  }
}

std::unique_ptr<SqliteDatabase::Connection> SqliteDatabase::Open() {
  auto connection = std::make_unique<Connection>();
  if (sqlite3_open_v2(path_.c_str(), &connection->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    std::string message = connection->db ? sqlite3_errmsg(connection->db) : "out of memory";
    sqlite3_close(connection->db);
    throw std::runtime_error("cannot open database " + path_ + ": " + message);
  }
  sqlite3_busy_timeout(connection->db, 2000);
  sqlite3_exec(connection->db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
  // Replaces the commits' own copying, once the copying thread runs.
  if (checkpointDb_) sqlite3_wal_hook(connection->db, &SqliteDatabase::AfterCommit, this);
  return connection;
}

std::unique_ptr<SqliteDatabase::Connection> SqliteDatabase::TakeConnection() {
  std::unique_lock lock(poolMutex_);
  connectionFree_.wait(lock, [this] { return !idle_.empty() || open_ < maxConnections_; });
  if (!idle_.empty()) {
    std::unique_ptr<Connection> connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
  }
  ++open_;
  lock.unlock();
  try {
    return Open();
  } catch (...) {
    std::lock_guard relock(poolMutex_);
    --open_;
    connectionFree_.notify_one();
    throw;
  }
}

void SqliteDatabase::GiveBack(std::unique_ptr<Connection> connection) {
  {
    std::lock_guard lock(poolMutex_);
    idle_.push_back(std::move(connection));
  }
  connectionFree_.notify_one();
}

int SqliteDatabase::OpenConnections() {
  std::lock_guard lock(poolMutex_);
  return static_cast<int>(open_);
}

void SqliteDatabase::StartCheckpoints() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    platform::LogWarning("localserver", std::string("commits copy the log themselves: ") +
                                            (db ? sqlite3_errmsg(db) : "out of memory"));
    sqlite3_close(db);
    return;
  }
  // The copy syncs as the serving connections' settings say.
  sqlite3_exec(db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
  checkpointDb_ = db;
  checkpointer_ = std::thread([this] { RunCheckpoints(); });
  std::lock_guard lock(poolMutex_);
  for (auto& connection : idle_) sqlite3_wal_hook(connection->db, &SqliteDatabase::AfterCommit, this);
}

void SqliteDatabase::StopCheckpoints() {
  if (!checkpointDb_) return;
  {
    std::lock_guard lock(poolMutex_);
    for (auto& connection : idle_) sqlite3_wal_hook(connection->db, nullptr, nullptr);
  }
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
    // Passive: copies what no reader still needs without holding up the serving connections;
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

int64_t SqliteDatabase::UserVersion(sqlite3* db) {
  SqliteStatement query(db, "PRAGMA user_version");
  return query.Step() ? query.ColumnInt(0) : 0;
}

int64_t SqliteDatabase::SchemaVersion() {
  Lease connection(*this);
  return UserVersion(connection->db);
}

void SqliteDatabase::Exec(sqlite3* db, const std::string& sql, const std::string& what) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    throw std::runtime_error(what + ": " + message);
  }
}

void SqliteDatabase::Migrate(const std::string& base, const std::vector<std::string>& steps) {
  Lease connection(*this);
  std::lock_guard writing(writeMutex_);
  sqlite3* db = connection->db;
  const auto latest = static_cast<int64_t>(steps.size());
  const int64_t found = UserVersion(db);
  // A newer server's file: writing to it with the older shape could lose its data.
  if (found > latest) {
    throw std::runtime_error("database schema version " + std::to_string(found) +
                             " is newer than this server's " + std::to_string(latest));
  }
  // The base is a constant text; no outside value ever reaches sqlite3_exec.
  Exec(db, base, "cannot create tables");
  for (int64_t version = UserVersion(db); version < latest; ++version) {
    // Each step and its version stamp commit together, so a failed step leaves the file as it
    // was. The texts are constants; the version is a number of our own.
    Exec(db,
         "BEGIN; " + steps[static_cast<size_t>(version)] +
             " PRAGMA user_version = " + std::to_string(version + 1) + "; COMMIT;",
         "cannot migrate the database to schema version " + std::to_string(version + 1));
  }
}

void SqliteDatabase::RunWork(const std::function<void(SqlSession&)>& work) {
  Lease connection(*this);
  Session session(*this, *connection, false);
  // The work's reads share one deferred transaction: the file's locks are taken once, not for
  // each statement (a sync's reads spent more time in those locks than in the reads). Its first
  // write ends it, so each write commits alone as the work's contract says.
  if (sqlite3_get_autocommit(connection->db) != 0) session.WrapReads();
  try {
    work(session);
  } catch (...) {
    session.EndWrap();
    throw;
  }
  session.EndWrap();
}

void SqliteDatabase::RunWorkOnDemand(const std::function<void(SqlSession&)>& work) {
  std::optional<Lease> connection;
  std::optional<Session> session;
  OnDemandSession onDemand([&]() -> SqlSession& {
    connection.emplace(*this);
    session.emplace(*this, **connection, false);
    if (sqlite3_get_autocommit((*connection)->db) != 0) session->WrapReads();
    return *session;
  });
  try {
    work(onDemand);
  } catch (...) {
    if (session) session->EndWrap();
    throw;
  }
  if (session) session->EndWrap();
}

void SqliteDatabase::TransactWork(const std::function<void(SqlSession&)>& work) {
  Lease connection(*this);
  std::lock_guard writing(writeMutex_);
  Session session(*this, *connection, true);
  SqliteTransaction transaction(connection->db);
  work(session);
  transaction.Commit();
}
