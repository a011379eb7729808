// The account half of the player store: e-mail accounts, linked identities, one-time links,
// attempt counters, sign-in limits and scheduled deletions. Every check-and-write holds the
// store's mutex, so two requests cannot both take the same address or identity.
#include <algorithm>
#include <vector>

#include "localserver/PlayerStore.h"
#include "localserver/ServerCrypto.h"

namespace {

// Column names cannot be bound; they come from this fixed list, never from a request.
const char* IdentityColumn(PlayerStore::Identity identity) {
  switch (identity) {
    case PlayerStore::Identity::Apple: return "apple_id";
    case PlayerStore::Identity::GoogleGames: return "google_games_id";
    case PlayerStore::Identity::Facebook: return "facebook_id";
  }
  return "apple_id";
}

// Runs a constant text of several statements.
void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("sqlite exec failed: " + message);
  }
}

}  // namespace

std::optional<PlayerRecord> PlayerStore::FindWhere(const char* where, std::string_view value) {
  std::string sql = std::string("SELECT ") + kPlayerColumns + " FROM players WHERE " + where;
  SqliteStatement query(db_, sql.c_str());
  if (!query.Bind(1, value).Step()) return std::nullopt;
  return ReadPlayer(query);
}

std::optional<PlayerRecord> PlayerStore::FindById(std::string_view playerId) {
  std::lock_guard lock(mutex_);
  return FindWhere("player_id = ?1", playerId);
}

std::optional<PlayerRecord> PlayerStore::FindByEmail(std::string_view email) {
  if (email.empty()) return std::nullopt;
  std::lock_guard lock(mutex_);
  return FindWhere("email = ?1", email);
}

std::optional<PlayerRecord> PlayerStore::FindByIdentity(Identity identity,
                                                        std::string_view subject) {
  if (subject.empty()) return std::nullopt;
  std::lock_guard lock(mutex_);
  std::string where = std::string(IdentityColumn(identity)) + " = ?1";
  return FindWhere(where.c_str(), subject);
}

PlayerStore::LinkResult PlayerStore::SetVerifyingEmail(std::string_view playerId,
                                                       std::string_view email,
                                                       std::string_view passwordHash) {
  std::lock_guard lock(mutex_);
  // Only a confirmed address is taken: others waiting for the same one do not hold it.
  SqliteStatement taken(db_, "SELECT 1 FROM players WHERE player_id <> ?1 AND email = ?2");
  if (taken.Bind(1, playerId).Bind(2, email).Step()) return LinkResult::TakenElsewhere;
  SqliteStatement update(db_,
                         "UPDATE players SET verifying_email = ?2, password_hash = ?3 "
                         "WHERE player_id = ?1");
  update.Bind(1, playerId).Bind(2, email).Bind(3, passwordHash).Run();
  return LinkResult::Linked;
}

void PlayerStore::SetPasswordHash(std::string_view playerId, std::string_view passwordHash) {
  std::lock_guard lock(mutex_);
  SqliteStatement update(db_, "UPDATE players SET password_hash = ?2 WHERE player_id = ?1");
  update.Bind(1, playerId).Bind(2, passwordHash).Run();
}

bool PlayerStore::ConfirmEmail(std::string_view playerId, std::string_view email) {
  std::lock_guard lock(mutex_);
  SqliteStatement taken(db_, "SELECT 1 FROM players WHERE player_id <> ?1 AND email = ?2");
  if (taken.Bind(1, playerId).Bind(2, email).Step()) return false;
  Exec(db_, "BEGIN");
  try {
    SqliteStatement update(db_,
                           "UPDATE players SET email = verifying_email, verifying_email = '' "
                           "WHERE player_id = ?1 AND verifying_email = ?2");
    update.Bind(1, playerId).Bind(2, email).Run();
    if (sqlite3_changes(db_) != 1) {
      Exec(db_, "ROLLBACK");
      return false;
    }
    // The owner has proved the address: whoever else was waiting for it loses the wait, and
    // with no confirmed address of their own the password that came with it.
    SqliteStatement others(db_,
                           "UPDATE players SET verifying_email = '', password_hash = "
                           "CASE WHEN email = '' THEN '' ELSE password_hash END "
                           "WHERE player_id <> ?1 AND verifying_email = ?2");
    others.Bind(1, playerId).Bind(2, email).Run();
    Exec(db_, "COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  return true;
}

void PlayerStore::ResetEmailAccount(std::string_view playerId) {
  std::lock_guard lock(mutex_);
  SqliteStatement update(db_,
                         "UPDATE players SET email = '', verifying_email = '', password_hash = '', "
                         "facebook_id = '' WHERE player_id = ?1");
  update.Bind(1, playerId).Run();
}

PlayerStore::LinkResult PlayerStore::LinkIdentity(std::string_view playerId, Identity identity,
                                                  std::string_view subject) {
  std::lock_guard lock(mutex_);
  std::string column = IdentityColumn(identity);
  std::string check = "SELECT 1 FROM players WHERE player_id <> ?1 AND " + column + " = ?2";
  SqliteStatement taken(db_, check.c_str());
  if (taken.Bind(1, playerId).Bind(2, subject).Step()) return LinkResult::TakenElsewhere;
  std::string set = "UPDATE players SET " + column + " = ?2 WHERE player_id = ?1";
  SqliteStatement update(db_, set.c_str());
  update.Bind(1, playerId).Bind(2, subject).Run();
  return LinkResult::Linked;
}

void PlayerStore::UnlinkIdentity(std::string_view playerId, Identity identity) {
  std::lock_guard lock(mutex_);
  std::string set =
      std::string("UPDATE players SET ") + IdentityColumn(identity) + " = '' WHERE player_id = ?1";
  SqliteStatement update(db_, set.c_str());
  update.Bind(1, playerId).Run();
}

std::string PlayerStore::RenewToken(std::string_view playerId) {
  std::lock_guard lock(mutex_);
  std::string clearToken = ServerCrypto::RandomHex(32);
  SqliteStatement update(db_, "UPDATE players SET token_hash = ?2 WHERE player_id = ?1");
  update.Bind(1, playerId).Bind(2, ServerCrypto::Sha256Hex(clearToken)).Run();
  return clearToken;
}

void PlayerStore::SetDisplayName(std::string_view playerId, std::string_view name) {
  std::lock_guard lock(mutex_);
  SqliteStatement update(db_, "UPDATE players SET display_name = ?2 WHERE player_id = ?1");
  update.Bind(1, playerId).Bind(2, name).Run();
}

void PlayerStore::AddLink(std::string_view tokenHash, std::string_view kind,
                          std::string_view playerId, std::string_view email, int64_t expiresAt) {
  std::lock_guard lock(mutex_);
  SqliteStatement insert(db_,
                         "INSERT INTO account_links (token_hash, kind, player_id, email, "
                         "expires_at) VALUES (?1, ?2, ?3, ?4, ?5)");
  insert.Bind(1, tokenHash).Bind(2, kind).Bind(3, playerId).Bind(4, email).Bind(5, expiresAt).Run();
}

std::optional<PlayerStore::AccountLink> PlayerStore::PeekLink(std::string_view tokenHash,
                                                              std::string_view kind, int64_t now) {
  std::lock_guard lock(mutex_);
  SqliteStatement query(db_,
                        "SELECT player_id, email FROM account_links WHERE token_hash = ?1 AND "
                        "kind = ?2 AND expires_at > ?3");
  if (!query.Bind(1, tokenHash).Bind(2, kind).Bind(3, now).Step()) return std::nullopt;
  return AccountLink{std::string(kind), query.ColumnText(0), query.ColumnText(1)};
}

std::optional<PlayerStore::AccountLink> PlayerStore::TakeLink(std::string_view tokenHash,
                                                              std::string_view kind, int64_t now) {
  std::optional<AccountLink> link = PeekLink(tokenHash, kind, now);
  std::lock_guard lock(mutex_);
  SqliteStatement remove(db_, "DELETE FROM account_links WHERE token_hash = ?1 AND kind = ?2");
  remove.Bind(1, tokenHash).Bind(2, kind).Run();
  // Two requests with one link: only the one whose delete removed the row may use it.
  if (sqlite3_changes(db_) != 1) return std::nullopt;
  // Expired links go as they are met, so the table does not grow.
  SqliteStatement expired(db_, "DELETE FROM account_links WHERE expires_at <= ?1");
  expired.Bind(1, now).Run();
  return link;
}

int64_t PlayerStore::TakeAttempt(std::string_view action, std::string_view subject, int64_t now,
                                 int64_t windowSeconds, int maxAttempts) {
  std::lock_guard lock(mutex_);
  return CountAttempt(action, subject, now, windowSeconds, maxAttempts);
}

int64_t PlayerStore::CountAttempt(std::string_view action, std::string_view subject, int64_t now,
                                  int64_t windowSeconds, int maxAttempts) {
  SqliteStatement query(db_,
                        "SELECT window_start, count FROM attempts WHERE action = ?1 AND "
                        "subject = ?2");
  if (query.Bind(1, action).Bind(2, subject).Step()) {
    int64_t windowStart = query.ColumnInt(0);
    int64_t count = query.ColumnInt(1);
    if (now < windowStart + windowSeconds) {
      if (count >= maxAttempts) return windowStart + windowSeconds - now;
      SqliteStatement update(db_,
                             "UPDATE attempts SET count = count + 1 WHERE action = ?1 AND "
                             "subject = ?2");
      update.Bind(1, action).Bind(2, subject).Run();
      return 0;
    }
  }
  // Windows that have ended are forgotten, so addresses do not stay in the table.
  SqliteStatement ended(db_, "DELETE FROM attempts WHERE action = ?1 AND window_start <= ?2");
  ended.Bind(1, action).Bind(2, now - windowSeconds).Run();
  SqliteStatement upsert(db_,
                         "INSERT OR REPLACE INTO attempts (action, subject, window_start, count) "
                         "VALUES (?1, ?2, ?3, 1)");
  upsert.Bind(1, action).Bind(2, subject).Bind(3, now).Run();
  return 0;
}

namespace {

const char* kSignInAddressAction = "sign_in_address";

// The wait before the next check of an account with `failures` in a row, the last at
// `lastFailure`: none for the first few, then one second, doubling up to the longest delay.
int64_t AccountWait(int64_t failures, int64_t lastFailure, int64_t now,
                    const PlayerStore::SignInLimits& limits) {
  if (failures < limits.freeFailures) return 0;
  int64_t steps = failures - limits.freeFailures;
  int64_t delay = steps >= 40 ? limits.longestDelay
                              : std::min<int64_t>(int64_t{1} << steps, limits.longestDelay);
  return std::max<int64_t>(0, lastFailure + delay - now);
}

}  // namespace

int64_t PlayerStore::TakeSignInTurn(std::string_view email, std::string_view address,
                                    int64_t now, const SignInLimits& limits) {
  std::lock_guard lock(mutex_);
  Exec(db_, "BEGIN");
  try {
    SqliteStatement forgotten(db_, "DELETE FROM sign_in_failures WHERE last_failure <= ?1");
    forgotten.Bind(1, now - limits.failureMemory).Run();
    int64_t failures = 0;
    int64_t lastFailure = 0;
    SqliteStatement account(db_,
                            "SELECT failures, last_failure FROM sign_in_failures WHERE email = ?1");
    if (account.Bind(1, email).Step()) {
      failures = account.ColumnInt(0);
      lastFailure = account.ColumnInt(1);
    }
    int64_t wait = AccountWait(failures, lastFailure, now, limits);
    if (wait > 0) {
      SqliteStatement known(db_,
                            "SELECT 1 FROM sign_in_addresses WHERE email = ?1 AND address = ?2 "
                            "AND last_success > ?3");
      if (known.Bind(1, email).Bind(2, address).Bind(3, now - limits.knownAddressLifetime).Step()) {
        wait = 0;
      }
    }
    if (wait == 0) {
      wait = CountAttempt(kSignInAddressAction, address, now, limits.addressWindow,
                          limits.failuresPerAddress);
    }
    if (wait == 0) {
      SqliteStatement count(db_,
                            "INSERT INTO sign_in_failures (email, failures, last_failure) "
                            "VALUES (?1, 1, ?2) ON CONFLICT (email) DO UPDATE SET "
                            "failures = failures + 1, last_failure = excluded.last_failure");
      count.Bind(1, email).Bind(2, now).Run();
    }
    Exec(db_, "COMMIT");
    return wait;
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void PlayerStore::SignInSucceeded(std::string_view email, std::string_view address, int64_t now,
                                  const SignInLimits& limits) {
  std::lock_guard lock(mutex_);
  Exec(db_, "BEGIN");
  try {
    SqliteStatement giveBack(db_,
                             "UPDATE attempts SET count = count - 1 WHERE action = ?1 AND "
                             "subject = ?2 AND count > 0");
    giveBack.Bind(1, kSignInAddressAction).Bind(2, address).Run();
    SqliteStatement forget(db_, "DELETE FROM sign_in_failures WHERE email = ?1");
    forget.Bind(1, email).Run();
    SqliteStatement old(db_, "DELETE FROM sign_in_addresses WHERE last_success <= ?1");
    old.Bind(1, now - limits.knownAddressLifetime).Run();
    SqliteStatement known(db_,
                          "INSERT OR REPLACE INTO sign_in_addresses (email, address, "
                          "last_success) VALUES (?1, ?2, ?3)");
    known.Bind(1, email).Bind(2, address).Bind(3, now).Run();
    Exec(db_, "COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void PlayerStore::ScheduleDeletion(std::string_view playerId, int64_t due) {
  std::lock_guard lock(mutex_);
  SqliteStatement update(db_, "UPDATE players SET deletion_due = ?2 WHERE player_id = ?1");
  update.Bind(1, playerId).Bind(2, due).Run();
}

void PlayerStore::CancelDeletion(std::string_view playerId) {
  ScheduleDeletion(playerId, 0);
}

int PlayerStore::RemoveDueDeletions(int64_t now) {
  std::lock_guard lock(mutex_);
  struct Due {
    std::string playerId, tokenHash, email, verifyingEmail;
  };
  std::vector<Due> due;
  {
    SqliteStatement query =
        statements_.Use(db_,
                        "SELECT player_id, token_hash, email, verifying_email FROM players "
                        "WHERE deletion_due <> 0 AND deletion_due <= ?1");
    query.Bind(1, now);
    while (query.Step()) {
      due.push_back(
          {query.ColumnText(0), query.ColumnText(1), query.ColumnText(2), query.ColumnText(3)});
    }
  }
  for (const auto& [playerId, tokenHash, email, verifyingEmail] : due) {
    // All of one player's rows go together or not at all.
    Exec(db_, "BEGIN");
    try {
      SqliteStatement tomb(
          db_, "INSERT OR REPLACE INTO deleted_tokens (token_hash, deleted_at) VALUES (?1, ?2)");
      tomb.Bind(1, tokenHash).Bind(2, now).Run();
      for (const char* sql : {"DELETE FROM events WHERE player_id = ?1",
                              "DELETE FROM uploaded_saves WHERE player_id = ?1",
                              "DELETE FROM account_links WHERE player_id = ?1",
                              "DELETE FROM player_currencies WHERE player_id = ?1",
                              "DELETE FROM players WHERE player_id = ?1"}) {
        SqliteStatement remove(db_, sql);
        remove.Bind(1, playerId).Run();
      }
      for (const std::string& address : {email, verifyingEmail}) {
        if (address.empty()) continue;
        for (const char* sql : {"DELETE FROM attempts WHERE subject = ?1",
                                "DELETE FROM sign_in_failures WHERE email = ?1",
                                "DELETE FROM sign_in_addresses WHERE email = ?1"}) {
          SqliteStatement remove(db_, sql);
          remove.Bind(1, address).Run();
        }
      }
      Exec(db_, "COMMIT");
    } catch (...) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }
  return static_cast<int>(due.size());
}

bool PlayerStore::IsDeletedToken(std::string_view tokenHash) {
  std::lock_guard lock(mutex_);
  SqliteStatement query(db_, "SELECT 1 FROM deleted_tokens WHERE token_hash = ?1");
  return query.Bind(1, tokenHash).Step();
}
