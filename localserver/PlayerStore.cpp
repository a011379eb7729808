#include "localserver/PlayerStore.h"

#include <iterator>
#include <stdexcept>

#include "localserver/PlayerStoreCounters.h"
#include "localserver/ServerCrypto.h"
#include "localserver/SqliteStatement.h"
#include "localserver/SqliteTransaction.h"

namespace {

const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
  player_id TEXT PRIMARY KEY,
  token_hash TEXT NOT NULL UNIQUE,
  ad_id TEXT NOT NULL,
  player_code TEXT NOT NULL,
  player_group TEXT NOT NULL DEFAULT '',
  created_at TEXT NOT NULL,
  country_code TEXT NOT NULL DEFAULT '',
  display_name TEXT NOT NULL DEFAULT '',
  prestige_count INTEGER NOT NULL DEFAULT 0,
  save_string TEXT NOT NULL DEFAULT '',
  last_sync TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS events (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id TEXT NOT NULL,
  source TEXT NOT NULL,
  events TEXT NOT NULL,
  received_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS crash_reports (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  ad_id TEXT NOT NULL,
  traceback TEXT NOT NULL,
  received_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS uploaded_saves (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id TEXT NOT NULL,
  description TEXT NOT NULL,
  all_save TEXT NOT NULL,
  received_at TEXT NOT NULL
);
)sql";

// The steps from the first schema on: step i brings version i to i + 1. Existing steps never
// change; a new one goes at the end with kSchemaVersion raised.
const char* const kSchemaSteps[] = {
    // 0 -> 1: the player's configuration flags.
    "ALTER TABLE players ADD COLUMN game_configuration TEXT NOT NULL DEFAULT '{}';",
    // 1 -> 2: the currency counters the server keeps per player, one row per counter.
    "CREATE TABLE IF NOT EXISTS player_currencies (player_id TEXT NOT NULL, name TEXT NOT NULL, "
    "amount REAL NOT NULL DEFAULT 0, PRIMARY KEY (player_id, name));",
    // 2 -> 3: accounts (e-mail and password, linked sign-in identities), their one-time links,
    // attempt counters, scheduled deletions and the tokens of deleted players.
    "ALTER TABLE players ADD COLUMN email TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE players ADD COLUMN verifying_email TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE players ADD COLUMN password_hash TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE players ADD COLUMN apple_id TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE players ADD COLUMN google_games_id TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE players ADD COLUMN facebook_id TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE players ADD COLUMN deletion_due INTEGER NOT NULL DEFAULT 0;"
    "CREATE UNIQUE INDEX players_email ON players (email) WHERE email <> '';"
    "CREATE INDEX players_verifying_email ON players (verifying_email) "
    "WHERE verifying_email <> '';"
    "CREATE UNIQUE INDEX players_apple_id ON players (apple_id) WHERE apple_id <> '';"
    "CREATE UNIQUE INDEX players_google_games_id ON players (google_games_id) "
    "WHERE google_games_id <> '';"
    "CREATE UNIQUE INDEX players_facebook_id ON players (facebook_id) WHERE facebook_id <> '';"
    "CREATE INDEX players_deletion_due ON players (deletion_due) WHERE deletion_due <> 0;"
    "CREATE TABLE account_links (token_hash TEXT PRIMARY KEY, kind TEXT NOT NULL, "
    "player_id TEXT NOT NULL, email TEXT NOT NULL, expires_at INTEGER NOT NULL);"
    "CREATE TABLE attempts (action TEXT NOT NULL, subject TEXT NOT NULL, "
    "window_start INTEGER NOT NULL, count INTEGER NOT NULL, PRIMARY KEY (action, subject));"
    "CREATE TABLE deleted_tokens (token_hash TEXT PRIMARY KEY, deleted_at INTEGER NOT NULL);",
    // 3 -> 4: the artifacts each player discovered, per collection ("artifact" or
    // "seasonal_artifact"); a salvaged one keeps its row at level 0.
    "CREATE TABLE IF NOT EXISTS player_artifacts (player_id TEXT NOT NULL, kind TEXT NOT NULL, "
    "artifact_id TEXT NOT NULL, level REAL NOT NULL DEFAULT 0, "
    "relics_spent REAL NOT NULL DEFAULT 0, enchantment_level REAL NOT NULL DEFAULT 0, "
    "disenchantment_date TEXT NOT NULL DEFAULT '', is_favourite INTEGER NOT NULL DEFAULT 0, "
    "discovered_order INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (player_id, kind, artifact_id));",
    // 4 -> 5: the running stacks of each player's timed perks (when each ends) and the spells
    // each player has equipped (the JSON text of name -> slot).
    "CREATE TABLE player_perk_stacks (player_id TEXT NOT NULL, perk TEXT NOT NULL, "
    "ends_at INTEGER NOT NULL);"
    "CREATE INDEX player_perk_stacks_player ON player_perk_stacks (player_id, perk);"
    "CREATE TABLE player_spells (player_id TEXT PRIMARY KEY, spells TEXT NOT NULL);",
    // 5 -> 6: the hero weapons and the scroll copies the server has granted each player.
    "CREATE TABLE IF NOT EXISTS helper_weapons (player_id TEXT NOT NULL, helper_id TEXT NOT NULL, "
    "level INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (player_id, helper_id));"
    "CREATE TABLE IF NOT EXISTS clan_scrolls (player_id TEXT NOT NULL, scroll_id TEXT NOT NULL, "
    "level INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (player_id, scroll_id));",
    // 6 -> 7: prestige records: the highest stage each player reported, the highest stage a
    // prestige started from, the start stage and relic multiplier of the current run, the stage up
    // to which prestiges paid skill points, and when the last prestige ran.
    "CREATE TABLE player_prestige (player_id TEXT PRIMARY KEY, "
    "max_reported_stage INTEGER NOT NULL DEFAULT 0, max_prestige_stage INTEGER NOT NULL DEFAULT 0, "
    "start_stage INTEGER NOT NULL DEFAULT 1, additive_relic_multiplier INTEGER NOT NULL DEFAULT 0, "
    "skill_point_stage INTEGER NOT NULL DEFAULT 0, last_prestige TEXT NOT NULL DEFAULT '');",
    // 7 -> 8: the stage of the current run is believed only as far as the time since its last
    // accepted report allows, so each record keeps when that was. Reports before this step were
    // believed unbounded: they count no further than the player's prestiges, and the time starts
    // at the step.
    "ALTER TABLE player_prestige ADD COLUMN reported_at REAL NOT NULL DEFAULT 0;"
    "UPDATE player_prestige SET max_reported_stage = MIN(max_reported_stage, "
    "MAX(max_prestige_stage, start_stage)), "
    "reported_at = (julianday('now') - 2440587.5) * 86400.0;",
    // 8 -> 9: password sign-ins: each e-mail's failures in a row and when the last one was, and
    // the client addresses each e-mail was signed in from, with the last time.
    "CREATE TABLE sign_in_failures (email TEXT PRIMARY KEY, failures INTEGER NOT NULL, "
    "last_failure INTEGER NOT NULL);"
    "CREATE TABLE sign_in_addresses (email TEXT NOT NULL, address TEXT NOT NULL, "
    "last_success INTEGER NOT NULL, PRIMARY KEY (email, address));",
};
static_assert(std::size(kSchemaSteps) == PlayerStore::kSchemaVersion);

}  // namespace

const char* const PlayerStore::kPlayerColumns =
    "player_id, token_hash, ad_id, player_code, player_group, created_at, country_code, "
    "display_name, prestige_count, save_string, game_configuration, email, verifying_email, "
    "password_hash, apple_id, google_games_id, facebook_id, deletion_due";

PlayerRecord PlayerStore::ReadPlayer(const SqliteStatement& row) {
  PlayerRecord record;
  record.playerId = row.ColumnText(0);
  record.tokenHash = row.ColumnText(1);
  record.adId = row.ColumnText(2);
  record.playerCode = row.ColumnText(3);
  record.playerGroup = row.ColumnText(4);
  record.createdAt = row.ColumnText(5);
  record.countryCode = row.ColumnText(6);
  record.displayName = row.ColumnText(7);
  record.prestigeCount = row.ColumnInt(8);
  record.saveString = row.ColumnText(9);
  record.gameConfiguration = row.ColumnText(10);
  record.email = row.ColumnText(11);
  record.verifyingEmail = row.ColumnText(12);
  record.passwordHash = row.ColumnText(13);
  record.appleId = row.ColumnText(14);
  record.googleGamesId = row.ColumnText(15);
  record.facebookId = row.ColumnText(16);
  record.deletionDue = row.ColumnInt(17);
  return record;
}

namespace {

// Support codes avoid letters and digits that read alike.
std::string MakePlayerCode() {
  static const char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::string random = ServerCrypto::RandomHex(8);
  std::string code;
  for (size_t i = 0; i < random.size(); i += 2) {
    int byte = std::stoi(random.substr(i, 2), nullptr, 16);
    code.push_back(kAlphabet[byte % 32]);
  }
  return code;
}

}  // namespace

PlayerStore::PlayerStore(const std::string& path) {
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
  RefuseNewerSchema();
  CreateTables();
  MigrateSchema();
}

PlayerStore::~PlayerStore() {
  statements_.Clear();
  sqlite3_close(db_);
}

void PlayerStore::CreateTables() {
  // The schema is a constant text; no outside value ever reaches sqlite3_exec.
  char* error = nullptr;
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot create tables: " + message);
  }
}

int64_t PlayerStore::SchemaVersion() {
  SqliteStatement query(db_, "PRAGMA user_version");
  return query.Step() ? query.ColumnInt(0) : 0;
}

void PlayerStore::RefuseNewerSchema() {
  int64_t version = SchemaVersion();
  if (version <= kSchemaVersion) return;
  // A newer server's file: writing to it with the older shape could lose its data.
  sqlite3_close(db_);
  db_ = nullptr;
  throw std::runtime_error("database schema version " + std::to_string(version) +
                           " is newer than this server's " + std::to_string(kSchemaVersion));
}

void PlayerStore::MigrateSchema() {
  for (int64_t version = SchemaVersion(); version < kSchemaVersion; ++version) {
    // Each step and its version stamp commit together, so a failed step leaves the file as it
    // was. The texts are constants; the version is a number of our own.
    std::string sql = std::string("BEGIN; ") + kSchemaSteps[version] +
                      " PRAGMA user_version = " + std::to_string(version + 1) + "; COMMIT;";
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      std::string message = error ? error : "unknown error";
      sqlite3_free(error);
      sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
      sqlite3_close(db_);
      db_ = nullptr;
      throw std::runtime_error("cannot migrate the database to schema version " +
                               std::to_string(version + 1) + ": " + message);
    }
  }
}

bool PlayerStore::PlayerIdTaken(std::string_view playerId) {
  SqliteStatement query(db_, "SELECT 1 FROM players WHERE player_id = ?1");
  return query.Bind(1, playerId).Step();
}

PlayerRecord PlayerStore::Register(std::string_view adId, std::string_view createdAt,
                                   std::string* token) {
  std::lock_guard lock(mutex_);
  PlayerRecord record;
  do {
    record.playerId = ServerCrypto::RandomHex(12);
  } while (PlayerIdTaken(record.playerId));
  std::string clearToken = ServerCrypto::RandomHex(32);
  record.tokenHash = ServerCrypto::Sha256Hex(clearToken);
  record.adId = std::string(adId);
  record.playerCode = MakePlayerCode();
  record.createdAt = std::string(createdAt);
  SqliteStatement insert(db_,
                         "INSERT INTO players (player_id, token_hash, ad_id, player_code, "
                         "created_at) VALUES (?1, ?2, ?3, ?4, ?5)");
  insert.Bind(1, record.playerId)
      .Bind(2, record.tokenHash)
      .Bind(3, record.adId)
      .Bind(4, record.playerCode)
      .Bind(5, record.createdAt)
      .Run();
  if (token) *token = std::move(clearToken);
  return record;
}

std::optional<PlayerRecord> PlayerStore::FindByTokenHash(std::string_view tokenHash) {
  static const std::string sql =
      std::string("SELECT ") + kPlayerColumns + " FROM players WHERE token_hash = ?1";
  std::lock_guard lock(mutex_);
  SqliteStatement query = statements_.Use(db_, sql.c_str());
  if (!query.Bind(1, tokenHash).Step()) return std::nullopt;
  PlayerRecord record = ReadPlayer(query);
  // The index lookup found it; the final word is a comparison that does not leak position.
  if (!ServerCrypto::ConstantTimeEquals(record.tokenHash, tokenHash)) return std::nullopt;
  return record;
}

void PlayerStore::TouchSync(std::string_view playerId, std::string_view when) {
  std::lock_guard lock(mutex_);
  SqliteStatement update =
      statements_.Use(db_, "UPDATE players SET last_sync = ?2 WHERE player_id = ?1");
  update.Bind(1, playerId).Bind(2, when).Run();
}

void PlayerStore::SetGameConfiguration(std::string_view playerId,
                                       std::string_view configuration,
                                       std::string_view saveString) {
  std::lock_guard lock(mutex_);
  if (saveString.empty()) {
    SqliteStatement update(db_, "UPDATE players SET game_configuration = ?2 WHERE player_id = ?1");
    update.Bind(1, playerId).Bind(2, configuration).Run();
    return;
  }
  SqliteStatement update(db_,
                         "UPDATE players SET game_configuration = ?2, save_string = ?3 "
                         "WHERE player_id = ?1");
  update.Bind(1, playerId).Bind(2, configuration).Bind(3, saveString).Run();
}

void PlayerStore::AddEvents(std::string_view playerId, std::string_view source,
                            std::string_view events, std::string_view when) {
  std::lock_guard lock(mutex_);
  SqliteStatement insert(
      db_, "INSERT INTO events (player_id, source, events, received_at) VALUES (?1, ?2, ?3, ?4)");
  insert.Bind(1, playerId).Bind(2, source).Bind(3, events).Bind(4, when).Run();
}

void PlayerStore::AddCrashReport(std::string_view adId, std::string_view traceback,
                                 std::string_view when) {
  std::lock_guard lock(mutex_);
  SqliteStatement insert(
      db_, "INSERT INTO crash_reports (ad_id, traceback, received_at) VALUES (?1, ?2, ?3)");
  insert.Bind(1, adId).Bind(2, traceback).Bind(3, when).Run();
}

void PlayerStore::AddUploadedSave(std::string_view playerId, std::string_view description,
                                  std::string_view allSave, std::string_view when) {
  std::lock_guard lock(mutex_);
  SqliteStatement insert(db_,
                         "INSERT INTO uploaded_saves (player_id, description, all_save, "
                         "received_at) VALUES (?1, ?2, ?3, ?4)");
  insert.Bind(1, playerId).Bind(2, description).Bind(3, allSave).Bind(4, when).Run();
}

int64_t PlayerStore::CountRows(std::string_view table) {
  // Table names cannot be bound, so only the known ones are accepted.
  static const char* kTables[] = {"players",       "events",         "crash_reports",
                                  "uploaded_saves", "player_currencies", "attempts",
                                  "account_links",  "deleted_tokens",   "sign_in_failures",
                                  "sign_in_addresses"};
  for (const char* known : kTables) {
    if (table == known) {
      std::lock_guard lock(mutex_);
      std::string sql = std::string("SELECT COUNT(*) FROM ") + known;
      SqliteStatement query(db_, sql.c_str());
      return query.Step() ? query.ColumnInt(0) : 0;
    }
  }
  return -1;
}

std::map<std::string, double> PlayerStore::Currencies(std::string_view playerId) {
  std::lock_guard lock(mutex_);
  std::map<std::string, double> counters;
  SqliteStatement query =
      statements_.Use(db_, "SELECT name, amount FROM player_currencies WHERE player_id = ?1");
  query.Bind(1, playerId);
  while (query.Step()) counters[query.ColumnText(0)] = query.ColumnDouble(1);
  return counters;
}

void PlayerStore::ChangeCurrencies(std::string_view playerId, const CounterDecision& decide) {
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(db_);
  const std::map<std::string, double> deltas =
      decide(PlayerStoreCounters::All(statements_, db_, playerId));
  for (const auto& [name, delta] : deltas) {
    if (delta != 0) PlayerStoreCounters::Add(statements_, db_, playerId, name, delta);
  }
  transaction.Commit();
}

void PlayerStore::SetCurrencies(std::string_view playerId,
                                const std::map<std::string, double>& counters) {
  std::lock_guard lock(mutex_);
  // All counters of one change land together or not at all.
  SqliteTransaction transaction(db_);
  for (const auto& [name, amount] : counters) {
    SqliteStatement upsert = statements_.Use(
        db_,
        "INSERT INTO player_currencies (player_id, name, amount) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (player_id, name) DO UPDATE SET amount = excluded.amount");
    upsert.Bind(1, playerId).Bind(2, name).BindDouble(3, amount).Run();
  }
  transaction.Commit();
}
