#include "localserver/storage/postgres/PostgresDatabase.h"

#include <libpq-fe.h>
#include <poll.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <thread>
#include <unordered_map>

#include "localserver/core/LogText.h"
#include "platform/core/Log.h"

namespace {

const char* kLog = "localserver";

// libpq's type ids of the values we bind.
constexpr Oid kTextType = 25;
constexpr Oid kInt8Type = 20;
constexpr Oid kFloat8Type = 701;

// The advisory lock that lets one server at a time step the schema.
constexpr const char* kMigrationLock = "SELECT pg_advisory_lock(7352001)";
constexpr const char* kMigrationUnlock = "SELECT pg_advisory_unlock(7352001)";

// How long a request waits for a connection of a busy pool.
constexpr auto kPoolWait = std::chrono::seconds(5);
// After a failed connection attempt the next waits this long; the requests in between are
// answered unavailable at once.
constexpr auto kReconnectPause = std::chrono::seconds(1);

// An error the server reported, with its SQLSTATE; `lost` when the connection went with it.
class PostgresError : public std::runtime_error {
 public:
  PostgresError(const std::string& message, std::string sqlstate, bool lost)
      : std::runtime_error(message), sqlstate_(std::move(sqlstate)), lost_(lost) {}
  const std::string& Sqlstate() const { return sqlstate_; }
  bool Lost() const { return lost_; }
  // A serialisation failure or a deadlock: the transaction may be run again.
  bool Conflict() const { return sqlstate_ == "40001" || sqlstate_ == "40P01"; }

 private:
  std::string sqlstate_;
  bool lost_;
};

std::string OneLine(const char* text) {
  std::string line = text ? text : "";
  while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
  for (char& c : line) {
    if (c == '\n') c = ' ';
  }
  return line;
}

// The error of a failed call on `conn`, from its result when there is one.
PostgresError ErrorOf(PGconn* conn, const PGresult* result, const std::string& what) {
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  std::string sqlstate = state ? state : "";
  // Class 08 is the connection's; 57P01-57P03 are a server shutting down or starting up.
  const bool lost = PQstatus(conn) != CONNECTION_OK || sqlstate.rfind("08", 0) == 0 ||
                    sqlstate == "57P01" || sqlstate == "57P02" || sqlstate == "57P03";
  std::string message = result ? OneLine(PQresultErrorMessage(result)) : "";
  if (message.empty()) message = OneLine(PQerrorMessage(conn));
  return PostgresError(what + ": " + message, std::move(sqlstate), lost);
}

// Takes `result` and throws unless it is a success.
PGresult* Checked(PGconn* conn, PGresult* result, const std::string& what) {
  const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
  PostgresError error = ErrorOf(conn, result, what);
  PQclear(result);
  throw error;
}

void ExecChecked(PGconn* conn, const char* sql, const std::string& what) {
  PQclear(Checked(conn, PQexec(conn, sql), what));
}

// The name a connection's nth prepared statement goes by.
std::string PreparedName(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "s%d", number);
  return text;
}

std::string DoubleText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, ec == std::errc() ? end : text);
}

}  // namespace

struct PostgresDatabase::Connection {
  struct Prepared {
    std::string text;  // in PostgreSQL's form
    std::string name;  // empty until prepared
    std::vector<Oid> types;
  };

  PGconn* conn = nullptr;
  std::map<std::string, Prepared, std::less<>> prepared;  // by the store's text
  // The same by the address of a text kept for the program's life, as the reads sent ahead are:
  // a sync's forty looked up by their text were a tenth of sending them.
  std::unordered_map<const char*, Prepared*> preparedAt;
  // The reads sent ahead together as one statement, by their kept texts and bind types.
  struct Merged {
    std::string name;      // empty until prepared
    bool refused = false;  // the database would not take them as one: each goes alone
  };
  std::unordered_map<std::string, Merged> merged;
  int named = 0;

  ~Connection() {
    if (conn) PQfinish(conn);
  }
};

namespace {

// A value's text (not null) read as a real and as a whole number.
double RealOf(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

int64_t WholeOf(std::string_view text) {
  if (text == "t") return 1;  // a boolean
  int64_t value = 0;
  auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  if (parsed.ec == std::errc() && parsed.ptr == text.data() + text.size()) return value;
  // A real read as an integer saturates at the integer's range, as SQLite's read does (a cast
  // past it is undefined).
  const double real = RealOf(text);
  if (std::isnan(real)) return 0;
  if (real >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (real <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(real);
}

std::string_view ValueAt(const PGresult* result, int row, int column) {
  return {PQgetvalue(result, row, column), static_cast<size_t>(PQgetlength(result, row, column))};
}

// A value of a result (not null) as text, a whole number and a real.
std::string TextAt(const PGresult* result, int row, int column) {
  return std::string(ValueAt(result, row, column));
}

double RealAt(const PGresult* result, int row, int column) {
  return RealOf(ValueAt(result, row, column));
}

int64_t WholeAt(const PGresult* result, int row, int column) {
  return WholeOf(ValueAt(result, row, column));
}

RequestReads::Column ColumnOf(std::string text) {
  const int64_t whole = WholeOf(text);
  const double number = RealOf(text);
  return {std::move(text), whole, number};
}

// The columns of a row from the text PostgreSQL gives a record, such as (1,,"a b","x""y"). A
// value is quoted when it is empty or holds a quote, a backslash, a comma, a parenthesis or a
// space, a backslash inside taking the next character as it is and a quote doubled; a null is
// nothing at all. False when the text is not of that form.
bool ReadRecordText(std::string_view text, std::vector<RequestReads::Column>& cells) {
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
  size_t at = 1;
  for (;;) {
    if (at >= text.size()) return false;
    if (text[at] == ',' || text[at] == ')') {
      cells.emplace_back();  // a null
    } else if (text[at] != '"') {
      const size_t end = text.find_first_of(",)", at);
      if (end == std::string_view::npos) return false;
      cells.push_back(ColumnOf(std::string(text.substr(at, end - at))));
      at = end;
    } else {
      std::string value;
      for (++at;;) {
        const size_t special = text.find_first_of("\"\\", at);
        if (special == std::string_view::npos || special + 1 >= text.size()) return false;
        value.append(text.substr(at, special - at));
        if (text[special] == '\\' || text[special + 1] == '"') {
          value.push_back(text[special + 1]);
          at = special + 2;
          continue;
        }
        at = special + 1;  // the closing quote
        break;
      }
      cells.push_back(ColumnOf(std::move(value)));
    }
    if (at >= text.size()) return false;
    if (text[at] == ')') return at + 1 == text.size();
    if (text[at] != ',') return false;
    ++at;
  }
}

// `text` (a statement in PostgreSQL's form) with each $N placeholder outside quotes raised by
// `by`, so that statements can share one list of binds.
std::string Renumbered(std::string_view text, int by) {
  std::string out;
  out.reserve(text.size() + 8);
  bool quoted = false;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\'') quoted = !quoted;
    out.push_back(c);
    if (quoted || c != '$' || at + 1 >= text.size() || text[at + 1] < '0' || text[at + 1] > '9') {
      continue;
    }
    int number = 0;
    while (at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9') {
      number = number * 10 + (text[++at] - '0');
    }
    out += std::to_string(number + by);
  }
  while (!out.empty() &&
         (out.back() == ';' || std::isspace(static_cast<unsigned char>(out.back())))) {
    out.pop_back();
  }
  return out;
}

// Merged reads a connection keeps prepared at most; those past it are sent as text each time.
constexpr size_t kMergedKept = 64;

class PgCursor final : public SqlCursor {
 public:
  PgCursor(PostgresDatabase::Connection& connection, PostgresDatabase::Connection::Prepared* kept,
           std::string text)
      : connection_(connection), kept_(kept), text_(std::move(text)) {}
  ~PgCursor() override { PQclear(result_); }

  void BindText(int index, std::string_view text) override {
    // libpq sends a text value up to its first NUL: one inside would cut it silently.
    if (text.find('\0') != std::string_view::npos) {
      throw std::invalid_argument("a text holding a NUL byte cannot be stored");
    }
    Set(index, std::string(text), kTextType);
  }
  void BindInt(int index, int64_t value) override { Set(index, std::to_string(value), kInt8Type); }
  void BindDouble(int index, double value) override { Set(index, DoubleText(value), kFloat8Type); }

  bool Step() override {
    if (!result_) Execute();
    ++row_;
    return row_ < PQntuples(result_);
  }
  int64_t Changes() const override {
    const char* count = result_ ? PQcmdTuples(result_) : "";
    int64_t value = 0;
    std::from_chars(count, count + std::strlen(count), value);
    return value;
  }
  int Columns() const override { return result_ ? PQnfields(result_) : 0; }

  std::string ColumnText(int column) const override {
    return HasValue(column) ? TextAt(result_, row_, column) : std::string();
  }
  int64_t ColumnInt(int column) const override {
    return HasValue(column) ? WholeAt(result_, row_, column) : 0;
  }
  double ColumnDouble(int column) const override {
    return HasValue(column) ? RealAt(result_, row_, column) : 0;
  }

 private:
  void Set(int index, std::string value, Oid type) {
    const auto at = static_cast<size_t>(index - 1);
    if (values_.size() <= at) {
      values_.resize(at + 1);
      types_.resize(at + 1, kTextType);
    }
    values_[at] = std::move(value);
    types_[at] = type;
  }

  bool HasValue(int column) const {
    return result_ && row_ >= 0 && row_ < PQntuples(result_) && column < PQnfields(result_) &&
           !PQgetisnull(result_, row_, column);
  }

  void Execute() {
    PGconn* conn = connection_.conn;
    std::vector<const char*> values;
    for (const std::string& value : values_) values.push_back(value.c_str());
    const int count = static_cast<int>(values.size());
    if (!kept_) {
      result_ = Checked(conn,
                        PQexecParams(conn, text_.c_str(), count, types_.data(), values.data(),
                                     nullptr, nullptr, 0),
                        "postgresql statement failed");
      return;
    }
    if (kept_->name.empty() || kept_->types != types_) {
      // Prepared with the types of its binds, so a number is never taken for a text.
      std::string name = PreparedName(++connection_.named);
      PQclear(Checked(conn,
                      PQprepare(conn, name.c_str(), kept_->text.c_str(), count, types_.data()),
                      "postgresql prepare failed"));
      kept_->name = std::move(name);
      kept_->types = types_;
    }
    result_ = Checked(
        conn, PQexecPrepared(conn, kept_->name.c_str(), count, values.data(), nullptr, nullptr, 0),
        "postgresql statement failed");
  }

  PostgresDatabase::Connection& connection_;
  PostgresDatabase::Connection::Prepared* kept_;
  std::string text_;
  std::vector<std::string> values_;
  std::vector<Oid> types_;
  PGresult* result_ = nullptr;
  int row_ = -1;
};

}  // namespace

// A connection taken from the pool; it goes back when the lease ends, unless it was lost.
class PostgresDatabase::Lease {
 public:
  Lease(PostgresDatabase& database, std::unique_ptr<Connection> connection)
      : database_(&database), connection_(std::move(connection)) {}
  Lease(Lease&& other) noexcept
      : database_(other.database_), connection_(std::move(other.connection_)) {}
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  ~Lease() {
    if (!connection_) return;
    if (PQstatus(connection_->conn) == CONNECTION_OK &&
        PQtransactionStatus(connection_->conn) == PQTRANS_IDLE) {
      database_->Give(std::move(connection_));
    } else {
      connection_.reset();
      database_->Drop();
    }
  }
  Connection& operator*() { return *connection_; }
  PGconn* Conn() { return connection_->conn; }

 private:
  PostgresDatabase* database_;
  std::unique_ptr<Connection> connection_;
};

class PostgresDatabase::Session final : public SqlSession {
 public:
  explicit Session(Connection& connection) : connection_(connection) {}

  SqlStatement Use(const char* sql) override {
    auto found = connection_.prepared.find(std::string_view(sql));
    if (found == connection_.prepared.end()) {
      found = connection_.prepared
                  .emplace(sql,
                           Connection::Prepared{ExpandDialect(sql, SqlDialect::PostgreSQL), {}, {}})
                  .first;
    }
    return SqlStatement(std::make_unique<PgCursor>(connection_, &found->second, std::string()));
  }
  SqlStatement Prepare(const std::string& sql) override {
    return SqlStatement(std::make_unique<PgCursor>(connection_, nullptr,
                                                   ExpandDialect(sql, SqlDialect::PostgreSQL)));
  }
  void Exec(const char* sql) override {
    const std::string text = ExpandDialect(sql, SqlDialect::PostgreSQL);
    ExecChecked(connection_.conn, text.c_str(), "postgresql exec failed");
  }
  void LockKey(std::string_view key) override {
    Use("SELECT pg_advisory_xact_lock(hashtextextended(?1, 0))").Bind(1, key).Run();
  }

 private:
  Connection& connection_;
};

PostgresDatabase::PostgresDatabase(const std::string& target, const StoreDatabaseOptions& options)
    : conninfo_(target), poolSize_(std::max(1, options.poolSize)) {
  // "postgresql:" before keywords only names the backend; a URI goes to libpq whole.
  if (conninfo_.rfind("postgresql://", 0) != 0 && conninfo_.rfind("postgres://", 0) != 0) {
    conninfo_ = conninfo_.substr(std::strlen("postgresql:"));
  }
  char* error = nullptr;
  PQconninfoOption* parsed = PQconninfoParse(conninfo_.c_str(), &error);
  if (!parsed) {
    // The text may hold a password: only libpq's reason is shown.
    std::string why = error ? OneLine(error) : "out of memory";
    PQfreemem(error);
    throw std::runtime_error("cannot read the postgresql connection text: " + why);
  }
  PQconninfoFree(parsed);
}

PostgresDatabase::~PostgresDatabase() = default;

std::unique_ptr<PostgresDatabase::Connection> PostgresDatabase::Connect() {
  // The text's own connect_timeout, when it has one, comes later and wins.
  const char* keywords[] = {"connect_timeout", "application_name", "dbname", nullptr};
  const char* values[] = {"3", "skyrend-server", conninfo_.c_str(), nullptr};
  auto connection = std::make_unique<Connection>();
  connection->conn = PQconnectdbParams(keywords, values, 1);
  if (!connection->conn) throw DatabaseUnavailable("database unavailable: out of memory");
  if (PQstatus(connection->conn) != CONNECTION_OK) {
    const std::string why = OneLine(PQerrorMessage(connection->conn));
    throw DatabaseUnavailable("database unavailable: " + why);
  }
  // Notices ("already exists, skipping") tell nothing the server acts on.
  PQsetNoticeProcessor(
      connection->conn, [](void*, const char*) {}, nullptr);
  return connection;
}

void PostgresDatabase::NoteDown(const std::string& why) {
  std::lock_guard lock(mutex_);
  retryAt_ = std::chrono::steady_clock::now() + kReconnectPause;
  if (down_) return;
  down_ = true;
  platform::LogError(kLog, LogText(why) + "; requests are answered 503 until it is back");
}

void PostgresDatabase::NoteUp() {
  std::lock_guard lock(mutex_);
  if (!down_) return;
  down_ = false;
  platform::LogInfo(kLog, "database reachable again");
}

PostgresDatabase::Lease PostgresDatabase::Acquire() {
  std::unique_lock lock(mutex_);
  if (!freed_.wait_for(lock, kPoolWait, [this] { return !idle_.empty() || open_ < poolSize_; })) {
    throw DatabaseUnavailable("every database connection stayed busy");
  }
  if (!idle_.empty()) {
    std::unique_ptr<Connection> connection = std::move(idle_.back());
    idle_.pop_back();
    lock.unlock();
    // An idle connection receives nothing: a readable one was closed by the server (a restart)
    // and is replaced before any statement is sent on it.
    pollfd watched{PQsocket(connection->conn), POLLIN, 0};
    const bool readable = watched.fd < 0 || poll(&watched, 1, 0) != 0;
    if (!readable ||
        (PQconsumeInput(connection->conn) == 1 && PQstatus(connection->conn) == CONNECTION_OK)) {
      return Lease(*this, std::move(connection));
    }
    connection.reset();
    lock.lock();
  } else if (down_ && std::chrono::steady_clock::now() < retryAt_) {
    throw DatabaseUnavailable("database unavailable");
  } else {
    ++open_;
  }
  // A slot of the pool is ours (a replaced connection keeps its slot): connect in it.
  lock.unlock();
  try {
    Lease lease(*this, Connect());
    NoteUp();
    return lease;
  } catch (const DatabaseUnavailable& error) {
    Drop();
    NoteDown(error.what());
    throw;
  }
}

void PostgresDatabase::Give(std::unique_ptr<Connection> connection) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
  }
  freed_.notify_one();
}

void PostgresDatabase::Drop() {
  {
    std::lock_guard lock(mutex_);
    --open_;
  }
  freed_.notify_one();
}

void PostgresDatabase::Migrate(const std::string& base, const std::vector<std::string>& steps) {
  {
    std::lock_guard lock(schemaMutex_);
    base_ = base;
    steps_ = steps;
    schemaReady_ = false;
  }
  try {
    EnsureSchema();
  } catch (const DatabaseUnavailable&) {
    platform::LogInfo(kLog, "the schema is checked once the database is reachable");
  }
}

void PostgresDatabase::EnsureSchema() {
  if (schemaReady_) return;
  std::lock_guard lock(schemaMutex_);
  if (schemaReady_) return;
  MigrateNow();
  schemaReady_ = true;
}

void PostgresDatabase::MigrateNow() {
  Lease lease = Acquire();
  PGconn* conn = lease.Conn();
  const auto latest = static_cast<int64_t>(steps_.size());
  try {
    ExecChecked(conn, kMigrationLock, "cannot take the migration lock");
    struct Unlock {
      PGconn* conn;
      ~Unlock() { PQclear(PQexec(conn, kMigrationUnlock)); }
    } unlock{conn};
    ExecChecked(conn,
                "BEGIN; CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL); "
                "INSERT INTO schema_version (version) SELECT 0 "
                "WHERE NOT EXISTS (SELECT 1 FROM schema_version); COMMIT;",
                "cannot create the schema version");
    auto version = [&] {
      PGresult* result = Checked(conn, PQexec(conn, "SELECT MAX(version) FROM schema_version"),
                                 "cannot read the schema version");
      int64_t found = std::atoll(PQgetvalue(result, 0, 0));
      PQclear(result);
      return found;
    };
    const int64_t found = version();
    // A newer server's database: writing to it with the older shape could lose its data.
    if (found > latest) {
      throw std::runtime_error("database schema version " + std::to_string(found) +
                               " is newer than this server's " + std::to_string(latest));
    }
    ExecChecked(conn, ("BEGIN; " + base_ + " COMMIT;").c_str(), "cannot create tables");
    for (int64_t at = found; at < latest; ++at) {
      // Each step and its version stamp commit together; the texts are constants and the
      // version a number of our own.
      const std::string sql = "BEGIN; " + steps_[static_cast<size_t>(at)] +
                              "; UPDATE schema_version SET version = " + std::to_string(at + 1) +
                              "; COMMIT;";
      PGresult* result = PQexec(conn, sql.c_str());
      if (PQresultStatus(result) != PGRES_COMMAND_OK && PQresultStatus(result) != PGRES_TUPLES_OK) {
        PostgresError error = ErrorOf(conn, result, "step");
        PQclear(result);
        PQclear(PQexec(conn, "ROLLBACK"));
        if (error.Lost()) throw error;
        throw std::runtime_error("cannot migrate the database to schema version " +
                                 std::to_string(at + 1) + ": " + error.what());
      }
      PQclear(result);
    }
  } catch (const PostgresError& error) {
    PQclear(PQexec(conn, "ROLLBACK"));
    if (error.Lost()) throw DatabaseUnavailable(error.what());
    throw std::runtime_error(error.what());
  }
}

int64_t PostgresDatabase::SchemaVersion() {
  int64_t version = 0;
  RunWork([&](SqlSession& session) {
    SqlStatement query = session.Use("SELECT MAX(version) FROM schema_version");
    if (query.Step()) version = query.ColumnInt(0);
  });
  return version;
}

void PostgresDatabase::RunWork(const std::function<void(SqlSession&)>& work) {
  EnsureSchema();
  Lease lease = Acquire();
  Session session(*lease);
  Guarded(work, session);
}

void PostgresDatabase::RunWorkOnDemand(const std::function<void(SqlSession&)>& work) {
  std::optional<Lease> lease;
  std::optional<Session> session;
  OnDemandSession onDemand([&]() -> SqlSession& {
    EnsureSchema();
    lease.emplace(Acquire());
    session.emplace(**lease);
    return *session;
  });
  Guarded(work, onDemand);
}

void PostgresDatabase::Guarded(const std::function<void(SqlSession&)>& work, SqlSession& session) {
  try {
    work(session);
  } catch (const PostgresError& error) {
    if (error.Lost()) {
      NoteDown(error.what());
      throw DatabaseUnavailable(error.what());
    }
    throw std::runtime_error(error.what());
  }
}

std::vector<RequestReads::Rows> PostgresDatabase::ReadMany(
    const std::vector<const AheadRead*>& reads, std::string_view playerId) {
  if (playerId.find('\0') != std::string_view::npos) return {};
  EnsureSchema();
  Lease lease = Acquire();
  const std::string player(playerId);
  if (reads.size() > 1) {
    if (auto answers = ReadMerged(*lease, reads, player)) return std::move(*answers);
  }
  return ReadPipelined(*lease, reads, player);
}

namespace {

// The store's kept text `sql` as `connection` prepares it.
PostgresDatabase::Connection::Prepared& PreparedFor(PostgresDatabase::Connection& connection,
                                                    const char* sql) {
  using Connection = PostgresDatabase::Connection;
  Connection::Prepared*& slot = connection.preparedAt[sql];
  if (!slot) {
    auto found = connection.prepared.find(std::string_view(sql));
    if (found == connection.prepared.end()) {
      found = connection.prepared
                  .emplace(sql,
                           Connection::Prepared{ExpandDialect(sql, SqlDialect::PostgreSQL), {}, {}})
                  .first;
    }
    slot = &found->second;
  }
  return *slot;
}

}  // namespace

std::optional<std::vector<RequestReads::Rows>> PostgresDatabase::ReadMerged(
    Connection& connection, const std::vector<const AheadRead*>& reads, const std::string& player) {
  PGconn* conn = connection.conn;
  // Known by the addresses of the kept texts and the types of their binds.
  std::string key;
  std::vector<Oid> types;
  std::vector<const char*> values;
  std::vector<int> bindsBefore;
  for (const AheadRead* each : reads) {
    const AheadRead& read = *each;
    key.append(reinterpret_cast<const char*>(&read.sql), sizeof read.sql);
    bindsBefore.push_back(static_cast<int>(values.size()));
    for (const auto& [kind, text] : read.binds) {
      // Texts holding a NUL cannot be sent whole (as a bind refuses them).
      if (text.find('\0') != std::string::npos) return std::vector<RequestReads::Rows>{};
      key.push_back(kind == 'i' ? 'i' : 't');
      types.push_back(kind == 'i' ? kInt8Type : kTextType);
      values.push_back(kind == 'p' ? player.c_str() : text.c_str());
    }
    key.push_back(';');
  }
  auto found = connection.merged.find(key);
  if (found != connection.merged.end() && found->second.refused) return std::nullopt;
  // Each read's rows tagged with its place, each row as one record text: the rows of all the
  // reads come back in one result whatever their columns.
  auto mergedText = [&] {
    std::string text;
    for (size_t at = 0; at < reads.size(); ++at) {
      if (at) text += " UNION ALL ";
      text += "SELECT " + std::to_string(at) + ", ROW(ahead_row.*)::text FROM (" +
              Renumbered(PreparedFor(connection, reads[at]->sql).text, bindsBefore[at]) +
              ") ahead_row";
    }
    return text;
  };
  const int count = static_cast<int>(values.size());
  PGresult* result = nullptr;
  if (found == connection.merged.end() && connection.merged.size() >= kMergedKept) {
    const std::string text = mergedText();
    result =
        PQexecParams(conn, text.c_str(), count, types.data(), values.data(), nullptr, nullptr, 0);
  } else {
    Connection::Merged& merged = connection.merged[key];
    if (merged.name.empty()) {
      const std::string text = mergedText();
      std::string name = PreparedName(++connection.named);
      PGresult* prepared = PQprepare(conn, name.c_str(), text.c_str(), count, types.data());
      const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
      if (!ok && PQstatus(conn) == CONNECTION_OK) {
        platform::LogWarning(kLog, "reads sent ahead together cannot be one statement (" +
                                       OneLine(PQresultErrorMessage(prepared)) +
                                       "); each goes alone");
        merged.refused = true;
      }
      PQclear(prepared);
      if (!ok) {
        if (PQstatus(conn) != CONNECTION_OK) {
          NoteDown("database connection lost");
          throw DatabaseUnavailable("database unavailable: the connection was lost");
        }
        return std::nullopt;
      }
      merged.name = std::move(name);
    }
    result = PQexecPrepared(conn, merged.name.c_str(), count, values.data(), nullptr, nullptr, 0);
  }
  std::vector<RequestReads::Rows> answers(reads.size());
  bool answered = PQresultStatus(result) == PGRES_TUPLES_OK && PQnfields(result) == 2;
  for (int row = 0; answered && row < PQntuples(result); ++row) {
    const int64_t at = WholeAt(result, row, 0);
    answered =
        at >= 0 && static_cast<size_t>(at) < reads.size() && !PQgetisnull(result, row, 1) &&
        ReadRecordText(ValueAt(result, row, 1), answers[static_cast<size_t>(at)].emplace_back());
  }
  PQclear(result);
  if (answered) return answers;
  if (PQstatus(conn) != CONNECTION_OK) {
    NoteDown("database connection lost");
    throw DatabaseUnavailable("database unavailable: the connection was lost");
  }
  return std::vector<RequestReads::Rows>{};
}

std::vector<RequestReads::Rows> PostgresDatabase::ReadPipelined(
    Connection& connection, const std::vector<const AheadRead*>& reads, const std::string& player) {
  PGconn* conn = connection.conn;
  if (PQenterPipelineMode(conn) != 1) return {};
  // What was sent, in order: a statement prepared for the first time, or a read.
  struct Sent {
    Connection::Prepared* prepared;
    bool read;
    size_t at;
  };
  std::vector<Sent> sent;
  // One read-only transaction for them all: one snapshot, and the transaction's start and end
  // once rather than for each statement.
  bool ok =
      PQsendQueryParams(conn, "BEGIN READ ONLY", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
  if (ok) sent.push_back({nullptr, false, 0});
  for (size_t at = 0; at < reads.size() && ok; ++at) {
    const AheadRead& read = *reads[at];
    Connection::Prepared& kept = PreparedFor(connection, read.sql);
    const int count = static_cast<int>(read.binds.size());
    std::vector<Oid> types;
    std::vector<const char*> values;
    for (const auto& [kind, text] : read.binds) {
      // Texts holding a NUL cannot be sent whole (as a bind refuses them).
      if (text.find('\0') != std::string::npos) ok = false;
      types.push_back(kind == 'i' ? kInt8Type : kTextType);
      values.push_back(kind == 'p' ? player.c_str() : text.c_str());
    }
    if (!ok) break;
    if (kept.name.empty() || kept.types != types) {
      std::string name = PreparedName(++connection.named);
      ok = PQsendPrepare(conn, name.c_str(), kept.text.c_str(), count, types.data()) == 1;
      if (!ok) break;
      kept.name = std::move(name);
      kept.types = types;
      sent.push_back({&kept, false, at});
    }
    ok = PQsendQueryPrepared(conn, kept.name.c_str(), count, values.data(), nullptr, nullptr, 0) ==
         1;
    if (ok) sent.push_back({&kept, true, at});
  }
  if (ok) {
    ok = PQsendQueryParams(conn, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    if (ok) sent.push_back({nullptr, false, 0});
  }
  const bool synced = PQpipelineSync(conn) == 1;
  std::vector<RequestReads::Rows> answers(reads.size());
  bool answered = ok && synced;
  // Each sent item gives its result and then a null; the sync gives its own result last.
  bool lost = false;
  for (const Sent& item : sent) {
    PGresult* result = PQgetResult(conn);
    if (!result) {
      lost = true;
      break;
    }
    const ExecStatusType status = PQresultStatus(result);
    if (item.read && status == PGRES_TUPLES_OK) {
      RequestReads::Rows& rows = answers[item.at];
      const int columns = PQnfields(result);
      for (int row = 0; row < PQntuples(result); ++row) {
        std::vector<RequestReads::Column>& cells = rows.emplace_back();
        cells.resize(static_cast<size_t>(columns));
        for (int column = 0; column < columns; ++column) {
          if (PQgetisnull(result, row, column)) continue;
          cells[static_cast<size_t>(column)] = {TextAt(result, row, column),
                                                WholeAt(result, row, column),
                                                RealAt(result, row, column)};
        }
      }
    } else if (item.read || status != PGRES_COMMAND_OK) {
      answered = false;
      // A statement prepared in a failed pipeline is prepared again under a new name.
      if (!item.read && item.prepared) item.prepared->name.clear();
    }
    PQclear(result);
    if (PGresult* extra = PQgetResult(conn)) {
      PQclear(extra);
      lost = true;
      break;
    }
  }
  if (!lost && synced) {
    if (PGresult* result = PQgetResult(conn)) PQclear(result);
  }
  // Left in pipeline mode, the connection is not idle: the lease drops it.
  if (lost || PQexitPipelineMode(conn) != 1) answered = false;
  if (!answered) {
    for (const Sent& item : sent) {
      if (!item.read && item.prepared) item.prepared->name.clear();
    }
    if (PQstatus(conn) != CONNECTION_OK) {
      NoteDown("database connection lost");
      throw DatabaseUnavailable("database unavailable: the connection was lost");
    }
    // A failed read leaves the transaction open and aborted.
    if (!lost && PQtransactionStatus(conn) != PQTRANS_IDLE) PQclear(PQexec(conn, "ROLLBACK"));
    return {};
  }
  return answers;
}

void PostgresDatabase::TransactWork(const std::function<void(SqlSession&)>& work) {
  EnsureSchema();
  thread_local std::minstd_rand jitter{std::random_device{}()};
  for (int attempt = 1;; ++attempt) {
    Lease lease = Acquire();
    PGconn* conn = lease.Conn();
    Session session(*lease);
    try {
      ExecChecked(conn, "BEGIN", "cannot begin a transaction");
      work(session);
      ExecChecked(conn, "COMMIT", "cannot commit a transaction");
      return;
    } catch (const PostgresError& error) {
      if (PQtransactionStatus(conn) != PQTRANS_IDLE) PQclear(PQexec(conn, "ROLLBACK"));
      if (error.Lost()) {
        NoteDown(error.what());
        throw DatabaseUnavailable(error.what());
      }
      if (!error.Conflict()) throw std::runtime_error(error.what());
      if (attempt == kTransactionAttempts) {
        platform::LogError(kLog, "transaction gave up after " + std::to_string(attempt) +
                                     " conflicts (" + error.Sqlstate() + ")");
        throw DatabaseUnavailable("transaction conflicts");
      }
      platform::LogInfo(kLog, "transaction conflict " + error.Sqlstate() + ", attempt " +
                                  std::to_string(attempt) + " of " +
                                  std::to_string(kTransactionAttempts) + ": running it again");
    } catch (...) {
      if (PQtransactionStatus(conn) != PQTRANS_IDLE) PQclear(PQexec(conn, "ROLLBACK"));
      throw;
    }
    // Both sides of a deadlock wait apart before they meet again.
    std::this_thread::sleep_for(std::chrono::microseconds(
        (500 << attempt) + std::uniform_int_distribution<int>(0, 1000)(jitter)));
  }
}
