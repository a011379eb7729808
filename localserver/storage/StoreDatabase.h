#pragma once
// The database under the player store, one interface with two backends: a SQLite file (one
// connection, one server) and PostgreSQL (a pool of connections per server, several servers on
// one database). The store writes each statement once, with ?N placeholders and {word} marks
// where the dialects differ (see ExpandDialect); every value reaches the database as a bind.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// The database cannot be reached, or could not finish the work for conflicts with other work;
// nothing of it was acknowledged and the request may come again. Answered 503 with Retry-After.
class DatabaseUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class SqlDialect { Sqlite, PostgreSQL };

// A statement's text in `dialect`: ?N placeholders as the backend numbers them and each {word}
// replaced; unknown words are left as they are, so the statement fails to prepare.
std::string ExpandDialect(std::string_view sql, SqlDialect dialect);

// One statement's binds and rows, as a backend holds them.
class SqlCursor {
 public:
  virtual ~SqlCursor() = default;
  virtual void BindText(int index, std::string_view text) = 0;
  virtual void BindInt(int index, int64_t value) = 0;
  virtual void BindDouble(int index, double value) = 0;
  // True while a row is available; throws on a database error.
  virtual bool Step() = 0;
  // Rows the statement inserted, changed or removed.
  virtual int64_t Changes() const = 0;
  virtual std::string ColumnText(int column) const = 0;
  virtual int64_t ColumnInt(int column) const = 0;
  virtual double ColumnDouble(int column) const = 0;
  // Columns of the rows; known once the statement ran.
  virtual int Columns() const = 0;
};

class SqlStatement {
 public:
  explicit SqlStatement(std::unique_ptr<SqlCursor> cursor) : cursor_(std::move(cursor)) {}

  SqlStatement& Bind(int index, std::string_view text) {
    cursor_->BindText(index, text);
    return *this;
  }
  SqlStatement& Bind(int index, int64_t value) {
    cursor_->BindInt(index, value);
    return *this;
  }
  SqlStatement& BindDouble(int index, double value) {
    cursor_->BindDouble(index, value);
    return *this;
  }
  bool Step() { return cursor_->Step(); }
  void Run() {
    while (Step()) {
    }
  }
  int64_t Changes() const { return cursor_->Changes(); }
  int Columns() const { return cursor_->Columns(); }
  std::string ColumnText(int column) const { return cursor_->ColumnText(column); }
  int64_t ColumnInt(int column) const { return cursor_->ColumnInt(column); }
  double ColumnDouble(int column) const { return cursor_->ColumnDouble(column); }

 private:
  std::unique_ptr<SqlCursor> cursor_;
};

// One connection while the store uses it.
class SqlSession {
 public:
  virtual ~SqlSession() = default;
  // A statement kept prepared on the connection, for the queries of every request. `sql` is
  // one of a fixed set of texts (it need not outlive the call): each text met stays prepared
  // for the connection's life, so a text that varies with its values goes through `Prepare`.
  virtual SqlStatement Use(const char* sql) = 0;
  // A statement prepared for this use only.
  virtual SqlStatement Prepare(const std::string& sql) = 0;
  // Runs a constant text of statements without values.
  virtual void Exec(const char* sql) = 0;
  // Inside a transaction: waits until no other transaction holds `key`, and holds it until this
  // one ends, so a check and the change it allows are not split by another server.
  virtual void LockKey(std::string_view key) = 0;
};

// A session that opens its backend's own only when a statement first needs it, and forwards
// to it from then on: work whose reads the open request's reads answer takes no connection.
class OnDemandSession final : public SqlSession {
 public:
  explicit OnDemandSession(std::function<SqlSession&()> open) : open_(std::move(open)) {}
  SqlStatement Use(const char* sql) override { return Inner().Use(sql); }
  SqlStatement Prepare(const std::string& sql) override { return Inner().Prepare(sql); }
  void Exec(const char* sql) override { Inner().Exec(sql); }
  void LockKey(std::string_view key) override { Inner().LockKey(key); }

 private:
  SqlSession& Inner() {
    if (!inner_) inner_ = &open_();
    return *inner_;
  }
  std::function<SqlSession&()> open_;
  SqlSession* inner_ = nullptr;
};

// The reads of one request. While one is open on a thread, a SELECT that the request runs again
// outside a transaction with the same binds is answered from its first answer, until a statement
// of the request changes a row of a table the SELECT names (or a statement that may write runs
// whose table is not known): the sync reads the same counters, pets and equipment for each part
// of its reply, and the database answered each read again. A transaction's reads always go to
// the database.
class RequestReads {
 public:
  RequestReads();
  ~RequestReads();
  RequestReads(const RequestReads&) = delete;
  RequestReads& operator=(const RequestReads&) = delete;

  // The open one of this thread; none outside a request.
  static RequestReads* Current();

  struct Column {
    std::string text;
    int64_t whole = 0;
    double number = 0;
  };
  using Rows = std::vector<std::vector<Column>>;
  const Rows* Find(const std::string& key) const;
  // `sql` is the statement's text, for forgetting by table.
  void Keep(std::string key, std::string_view sql, Rows rows);
  // The same without a copy, for rows kept across requests; returns the rows as kept.
  const Rows* Keep(std::string key, std::string_view sql, std::shared_ptr<const Rows> rows);
  // The same for a text kept for the program's life (a read sent ahead), which is not copied.
  void KeepKeptText(std::string key, const char* sql, std::shared_ptr<const Rows> rows);
  void Forget();
  // Forgets what was kept of the statements naming `table`.
  void ForgetTable(std::string_view table);

  // A kept statement the request sent to the database with text and whole-number binds: what a
  // later request of the same kind may read ahead.
  struct Asked {
    const void* owner;
    std::string sql;
    std::vector<std::pair<char, std::string>> binds;  // 't' text or 'i' whole number, from ?1
  };
  void NoteAsked(Asked asked) { asked_.push_back(std::move(asked)); }

  // The generation of the shared tables `owner` read at the request's start: its reads of them
  // may answer from what other requests read at that generation. None once the request changed
  // one of their rows (it reads its own change), or when it read none.
  void NoteSharedGeneration(const void* owner, int64_t generation) {
    sharedOwner_ = owner;
    sharedGeneration_ = generation;
  }
  std::optional<int64_t> SharedGeneration(const void* owner) const {
    if (owner != sharedOwner_) return std::nullopt;
    return sharedGeneration_;
  }
  void ForgoShared();
  // The player the request reads for (the one its body names, until its token says otherwise).
  void NotePlayer(std::string_view playerId) {
    if (player_ != playerId) {
      player_ = std::string(playerId);
      playerGeneration_.reset();
    }
  }
  const std::string& Player() const { return player_; }
  // The same as NoteSharedGeneration for the generation of the player's own rows: its reads of
  // them may answer from what an earlier request of the player's read at that generation.
  void NotePlayerGeneration(const void* owner, int64_t generation) {
    playerOwner_ = owner;
    playerGeneration_ = generation;
  }
  struct PlayerAt {
    std::string_view playerId;
    int64_t generation;
  };
  std::optional<PlayerAt> PlayerGeneration(const void* owner) const {
    if (owner != playerOwner_ || !playerGeneration_) return std::nullopt;
    return PlayerAt{player_, *playerGeneration_};
  }
  void ForgoPlayer();
  void ForgetAsked() { asked_.clear(); }
  const std::vector<Asked>& AskedReads() const { return asked_; }

  // What the request sent to the database: statements, those of them that changed rows, and
  // those read ahead together.
  void CountSent() { ++sent_; }
  void CountWrite() { ++writes_; }
  void CountAhead(int reads) { ahead_ += reads; }
  int Sent() const { return sent_; }
  int Writes() const { return writes_; }
  int Ahead() const { return ahead_; }

 private:
  struct Kept {
    std::string key;
    size_t hash;
    const char* keptSql;  // a text of the program's life; none: `ownSql`
    std::string ownSql;
    std::shared_ptr<const Rows> rows;
  };
  // Room for a sync's reads at the first kept: grown one at a time, the list was moved whole
  // at each doubling, in every request.
  void Reserve() {
    if (kept_.capacity() == 0) kept_.reserve(64);
  }
  RequestReads* outer_;
  std::vector<Kept> kept_;
  std::vector<Asked> asked_;
  const void* sharedOwner_ = nullptr;
  std::optional<int64_t> sharedGeneration_;
  const void* playerOwner_ = nullptr;
  std::string player_;
  std::optional<int64_t> playerGeneration_;
  int sent_ = 0;
  int writes_ = 0;
  int ahead_ = 0;
};

// A statement a request of one kind read before: its binds from ?1, each 'p' (the request's
// player's id), 't' a text or 'i' a whole number as it was bound then.
struct AheadRead {
  const char* sql;  // the constant text of SqlSession::Use
  std::vector<std::pair<char, std::string>> binds;
  bool operator==(const AheadRead&) const = default;
};

// A statement's text kept for the life of the program, for SqlSession::Use of a text built at
// run time (a statement of N rows).
const char* KeptSqlText(std::string text);

class StoreDatabase {
 public:
  virtual ~StoreDatabase() = default;
  virtual SqlDialect Dialect() const = 0;

  // Creates `base` if missing and brings the schema to steps.size() one step at a time, each
  // step and its version stamp in one transaction. Throws std::runtime_error for a schema a
  // newer server has stepped beyond, or when a step fails. The texts are expanded already.
  virtual void Migrate(const std::string& base, const std::vector<std::string>& steps) = 0;
  virtual int64_t SchemaVersion() = 0;

  // `work` on a connection of its own; each statement commits alone.
  virtual void RunWork(const std::function<void(SqlSession&)>& work) = 0;
  // `work` in one transaction, committed when it returns; when it throws nothing of it stays.
  // A transaction the database gave up for a conflict with another (a serialisation failure or
  // a deadlock) is run again from the start a few times, so `work` must decide only from what
  // it reads.
  virtual void TransactWork(const std::function<void(SqlSession&)>& work) = 0;

  // Requests of one kind (`route`) read mostly the same statements: those an earlier one of the
  // kind sent are sent at once, its player's id replaced by `playerId`, and the open request's
  // reads answer them from then on (a read whose binds differ this time is simply asked again).
  // Nothing without an open request's reads; a failure only costs the reads their head start.
  // `first`, when given, goes out first among them (the request's token lookup). True when the
  // kind had reads to send.
  bool ReadAhead(const void* route, std::string_view playerId, const AheadRead* first = nullptr);
  // Learns what the open request of `route` read for `playerId`, for ReadAhead.
  void LearnReads(const void* route, std::string_view playerId);

  // Tables every player reads alike (schedules): a read that names only these, outside a
  // transaction, is answered across requests from what one read at the same generation, the
  // single number `generationSql` reads, which the schema's triggers raise with every change of
  // their rows, by any server or by hand. A request reads the generation first, with its reads
  // ahead, so what it is answered is never older than what the database held when it began.
  void ShareReads(std::vector<std::string> tables, const char* generationSql);

  // The answers of shared reads, by request key, of one generation.
  class SharedReads {
   public:
    bool On() const { return generationSql_ != nullptr; }
    const char* GenerationSql() const { return generationSql_; }
    // Whether the kept text `sql` reads only shared tables (worked out once per text).
    bool Shares(const char* sql);
    // The answer kept under `key` at `generation`.
    std::optional<RequestReads::Rows> Find(int64_t generation, const std::string& key);
    // Keeps `rows` under `key` at `generation`, starting that generation afresh when the kept
    // one differs.
    void Keep(int64_t generation, const std::string& key, const RequestReads::Rows& rows);
    // The generation whose answers are kept; none yet.
    std::optional<int64_t> Generation();
    // A request read `generation`: answers kept of an older one are dropped.
    void Note(int64_t generation);
    // Whether a write to `table` changes what shared reads answer.
    bool Holds(std::string_view table) const;

   private:
    friend class StoreDatabase;
    std::vector<std::string> tables_;
    const char* generationSql_ = nullptr;
    std::shared_mutex mutex_;
    std::optional<int64_t> generation_;
    std::unordered_map<std::string, RequestReads::Rows> answers_;
    // By the text itself, not its address: a text may be built for a read and freed, and its
    // address then taken by another.
    std::map<std::string, bool, std::less<>> shares_;
  };

  // Tables each of whose rows belongs to the player its `player_id` names. A read of such tables
  // that takes only the request's player's rows of each (and perhaps rows of the shared
  // tables), outside a transaction, is answered across the player's requests from what one read
  // at the same generation of the player (and of the shared tables): the number `generationSql`
  // reads for the player's id (?1), which the schema's triggers raise with every change of the
  // player's rows in these tables, in the change's own transaction, whichever server or hand
  // makes it. A request reads it with its reads ahead, before any read it answers, so what it
  // is answered is never older than what the database held when it began.
  void CachePlayerReads(std::vector<std::string> tables, const char* generationSql);

  // The answers of each player's own reads at the player's generation, for the players of the
  // last requests.
  class PlayerReads {
   public:
    using Answers = std::unordered_map<std::string, std::shared_ptr<const RequestReads::Rows>>;
    bool On() const { return generationSql_ != nullptr; }
    const char* GenerationSql() const { return generationSql_; }
    // What makes the kept text `sql` answerable from the player's kept answers.
    struct OwnRead {
      // The bind (from 1) that must hold the player's id; 0 when the text never is: each table
      // of players it names is held to that player's rows by an equality that every row
      // answered meets (`player_id` = the bind, or = the `player_id` of a table held so), and
      // nothing else decides (no OR, NOT, CASE, clock, or table neither of players nor shared).
      int bind = 0;
      // It reads shared tables too: its answers stand only at the shared generation as well.
      bool shared = false;
    };
    // Worked out once per text.
    OwnRead Own(const char* sql);
    struct Kept {
      int64_t generation = 0;
      std::shared_ptr<const Answers> answers;
      // The generation had moved when the player's last request read it here: the player
      // changes their rows between requests (or another server's requests do), and the next
      // request sends the player's reads at once rather than after finding it moved again.
      bool moved = false;
    };
    // The player's answers with the generation they were read at; none when none are kept.
    std::optional<Kept> Find(std::string_view playerId);
    // Adds `answers` to the player's at `generation`, starting afresh from an older one; an
    // answer of a generation older than the one kept is dropped. `moved`, when given, is what
    // the request found of the generation.
    void Keep(std::string_view playerId, int64_t generation, const Answers& answers,
              std::optional<bool> moved = std::nullopt);
    // Whether a write to `table` changes what a player's kept reads answer.
    bool Holds(std::string_view table) const;
    // Forgets the player's answers: a request of theirs changed their rows, so the next one
    // would find them of an older generation.
    void Drop(std::string_view playerId);

   private:
    friend class StoreDatabase;
    struct Player {
      int64_t generation = 0;
      std::shared_ptr<const Answers> answers;
      bool moved = false;
      uint64_t used = 0;
    };
    struct Shard {
      std::mutex mutex;
      std::unordered_map<std::string, Player> players;
      uint64_t clock = 0;
    };
    Shard& ShardOf(std::string_view playerId);
    std::vector<std::string> tables_;
    const SharedReads* shared_ = nullptr;
    const char* generationSql_ = nullptr;
    std::shared_mutex textsMutex_;
    std::map<std::string, OwnRead, std::less<>> binds_;
    static constexpr size_t kShards = 16;
    Shard shards_[kShards];
  };

  template <typename Work>
  auto Run(Work&& work) {
    return Call(&StoreDatabase::RunWork, std::forward<Work>(work));
  }
  template <typename Work>
  auto Transact(Work&& work) {
    return Call(&StoreDatabase::TransactWork, std::forward<Work>(work));
  }

 protected:
  // Each read's rows, its 'p' binds `playerId`, on one connection outside a transaction; a
  // backend may send them together. Throws as RunWork does.
  virtual std::vector<RequestReads::Rows> ReadMany(const std::vector<const AheadRead*>& reads,
                                                   std::string_view playerId);
  // RunWork for work outside a transaction while a request's reads are open, which may answer
  // all its statements: the backend connects at the first one that reaches the database. A sync
  // ran some forty pieces of work, each taking and giving back a connection (and on SQLite a
  // BEGIN and COMMIT) for reads the request held already.
  virtual void RunWorkOnDemand(const std::function<void(SqlSession&)>& work) { RunWork(work); }

 private:
  using How = void (StoreDatabase::*)(const std::function<void(SqlSession&)>&);
  // `work` through `how`, its session watched by the request's reads when one is open.
  void Watched(How how, const std::function<void(SqlSession&)>& work);

  template <typename Work>
  auto Call(How how, Work&& work) {
    using Result = std::invoke_result_t<Work&, SqlSession&>;
    if constexpr (std::is_void_v<Result>) {
      Watched(how, [&](SqlSession& session) { work(session); });
    } else {
      std::optional<Result> result;
      Watched(how, [&](SqlSession& session) { result.emplace(work(session)); });
      return std::move(*result);
    }
  }

  SharedReads shared_;
  PlayerReads player_;
  // What the shared and the player's reads make of each text read ahead, by its address (the
  // texts read ahead live as long as the program): a sync asked both of some forty texts.
  struct AheadTraits {
    bool shares = false;
    PlayerReads::OwnRead own;
  };
  AheadTraits TraitsOf(const char* keptText);
  std::shared_mutex traitsMutex_;
  std::unordered_map<const char*, AheadTraits> traits_;
  std::mutex aheadMutex_;
  // Replaced whole when a request learns something new, so each request reads ahead from the
  // list as it was without copying it.
  std::map<const void*, std::shared_ptr<const std::vector<AheadRead>>> ahead_;
};

struct StoreDatabaseOptions {
  // Connections each server keeps open to PostgreSQL at most; a SQLite file has one.
  int poolSize = 8;
};

// "postgresql://…" or "postgres://…" (a libpq URI) and "postgresql:KEY=VALUE …" (a libpq
// keyword string) name PostgreSQL; anything else is the path of a SQLite file.
bool NamesPostgreSQL(std::string_view target);

