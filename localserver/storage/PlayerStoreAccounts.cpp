// The account half of the player store: e-mail accounts, linked identities, one-time links,
// attempt counters, sign-in limits and scheduled deletions. Every check-and-write is one
// transaction holding what it checks (the address, the identity, the link, the attempt
// counter), so two requests, on one server or two, cannot both take the same one.
#include <algorithm>
#include <vector>

#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"
#include "localserver/core/ServerCrypto.h"

namespace {

// Column names cannot be bound; they come from this fixed list, never from a request.
const char* IdentityColumn(PlayerStore::Identity identity) {
  switch (identity) {
    case PlayerStore::Identity::Apple: return "apple_id";
    case PlayerStore::Identity::GoogleGames: return "google_games_id";
    case PlayerStore::Identity::Facebook: return "facebook_id";
  }
  // The switch has no default, so a new enumerator needs a case of its own; without one its value
  // would fall through to here and work on apple_id.
  return "apple_id";
}

// A key is locked rather than a row because the address may not be in any row yet. Call it inside
// a transaction, before the first query on the address. The "email " prefix keeps these keys apart
// from the attempt and identity keys.
void LockEmail(SqlSession& session, std::string_view email) {
  session.LockKey("email " + std::string(email));
}

// The action is part of the key, so one subject can be counted under two actions without one
// blocking the other.
void LockAttempts(SqlSession& session, std::string_view action, std::string_view subject) {
  session.LockKey("attempt " + std::string(action) + " " + std::string(subject));
}

}  // namespace

// `where` goes into the SQL as it stands, so it must be text built in code, with ?1 as its only
// placeholder; anything that comes from a request belongs in `value`, which is bound.
std::optional<PlayerRecord> PlayerStore::FindWhere(SqlSession& session, const char* where,
                                                   std::string_view value) {
  SqlStatement query =
      session.Prepare(std::string("SELECT ") + kPlayerColumns + " FROM players WHERE " + where);
  if (!query.Bind(1, value).Step()) return std::nullopt;
  return ReadPlayer(query);
}

std::optional<PlayerRecord> PlayerStore::FindById(std::string_view playerId) {
  return db_->Run(
      [&](SqlSession& session) { return FindWhere(session, "player_id = ?1", playerId); });
}

std::optional<PlayerRecord> PlayerStore::FindByEmail(std::string_view email) {
  // An empty string in the email column means no confirmed address, so searching for one would
  // return some arbitrary player who has none. An address still waiting in verifying_email is not
  // found here.
  if (email.empty()) return std::nullopt;
  return db_->Run([&](SqlSession& session) { return FindWhere(session, "email = ?1", email); });
}

std::optional<PlayerRecord> PlayerStore::FindByIdentity(Identity identity,
                                                        std::string_view subject) {
  // UnlinkIdentity stores an empty string for "not linked", so an empty subject would match a
  // player without this identity.
  if (subject.empty()) return std::nullopt;
  std::string where = std::string(IdentityColumn(identity)) + " = ?1";
  return db_->Run([&](SqlSession& session) { return FindWhere(session, where.c_str(), subject); });
}

PlayerStore::LinkResult PlayerStore::SetVerifyingEmail(std::string_view playerId,
                                                       std::string_view email,
                                                       std::string_view passwordHash) {
  return db_->Transact([&](SqlSession& session) {
    LockEmail(session, email);
    // Only a confirmed address is taken: others waiting for the same one do not hold it.
    if (session.Prepare("SELECT 1 FROM players WHERE player_id <> ?1 AND email = ?2")
            .Bind(1, playerId)
            .Bind(2, email)
            .Step()) {
      return LinkResult::TakenElsewhere;
    }
    // The address only waits in verifying_email, and email keeps its confirmed value until
    // ConfirmEmail moves the new one over. The password hash, however, replaces the old one at
    // once.
    session
        .Prepare(
            "UPDATE players SET verifying_email = ?2, password_hash = ?3 "
            "WHERE player_id = ?1")
        .Bind(1, playerId)
        .Bind(2, email)
        .Bind(3, passwordHash)
        .Run();
    return LinkResult::Linked;
  });
}

void PlayerStore::SetPasswordHash(std::string_view playerId, std::string_view passwordHash) {
  db_->Run([&](SqlSession& session) {
    session.Prepare("UPDATE players SET password_hash = ?2 WHERE player_id = ?1")
        .Bind(1, playerId)
        .Bind(2, passwordHash)
        .Run();
  });
}

bool PlayerStore::ConfirmEmail(std::string_view playerId, std::string_view email) {
  return db_->Transact([&](SqlSession& session) {
    LockEmail(session, email);
    // Several players may wait for one address, so the check made when the wait began is not
    // enough: another player may have confirmed it since.
    if (session.Prepare("SELECT 1 FROM players WHERE player_id <> ?1 AND email = ?2")
            .Bind(1, playerId)
            .Bind(2, email)
            .Step()) {
      return false;
    }
    // The right-hand sides read the row as it was before the update, so email gets the waiting
    // address although the same statement clears it. The WHERE ties the confirmation to the
    // address now waiting: a player who asked for A and then for B changes no row when confirming
    // A, and gets false. Confirming the same address a second time also gives false, as nothing
    // waits any more.
    SqlStatement update = session.Prepare(
        "UPDATE players SET email = verifying_email, verifying_email = '' "
        "WHERE player_id = ?1 AND verifying_email = ?2");
    update.Bind(1, playerId).Bind(2, email).Run();
    // Nothing was changed: the transaction has nothing to keep.
    if (update.Changes() != 1) return false;
    // The owner has proved the address: whoever else was waiting for it loses the wait, and
    // with no confirmed address of their own the password that came with it.
    session
        .Prepare(
            "UPDATE players SET verifying_email = '', password_hash = "
            "CASE WHEN email = '' THEN '' ELSE password_hash END "
            "WHERE player_id <> ?1 AND verifying_email = ?2")
        .Bind(1, playerId)
        .Bind(2, email)
        .Run();
    return true;
  });
}

void PlayerStore::ResetEmailAccount(std::string_view playerId) {
  db_->Run([&](SqlSession& session) {
    // This clears the Facebook link along with the address and password, but leaves the Apple and
    // Google Games identities and the token, so the player can still be found by those.
    session
        .Prepare(
            "UPDATE players SET email = '', verifying_email = '', password_hash = '', "
            "facebook_id = '' WHERE player_id = ?1")
        .Bind(1, playerId)
        .Run();
  });
}

PlayerStore::LinkResult PlayerStore::LinkIdentity(std::string_view playerId, Identity identity,
                                                  std::string_view subject) {
  const std::string column = IdentityColumn(identity);
  return db_->Transact([&](SqlSession& session) {
    // The column name is part of the key, so equal subjects of two different services do not block
    // each other. The lock comes before the check, or two players could both find the subject free
    // and both take it.
    session.LockKey(column + " " + std::string(subject));
    if (session.Prepare("SELECT 1 FROM players WHERE player_id <> ?1 AND " + column + " = ?2")
            .Bind(1, playerId)
            .Bind(2, subject)
            .Step()) {
      return LinkResult::TakenElsewhere;
    }
    // An earlier subject in this column is overwritten. Linking the same subject to its present
    // owner again is harmless and also returns Linked, because the check skips the player's own
    // row.
    session.Prepare("UPDATE players SET " + column + " = ?2 WHERE player_id = ?1")
        .Bind(1, playerId)
        .Bind(2, subject)
        .Run();
    return LinkResult::Linked;
  });
}

void PlayerStore::UnlinkIdentity(std::string_view playerId, Identity identity) {
  db_->Run([&](SqlSession& session) {
    session
        .Prepare(std::string("UPDATE players SET ") + IdentityColumn(identity) +
                 " = '' WHERE player_id = ?1")
        .Bind(1, playerId)
        .Run();
  });
}

// Only the hash is stored, so the returned clear token cannot be read back later and the caller
// must hand it on now. The hash of the former token is overwritten, so that token no longer
// matches the player.
std::string PlayerStore::RenewToken(std::string_view playerId) {
  std::string clearToken = ServerCrypto::RandomHex(32);
  db_->Run([&](SqlSession& session) {
    session.Prepare("UPDATE players SET token_hash = ?2 WHERE player_id = ?1")
        .Bind(1, playerId)
        .Bind(2, ServerCrypto::Sha256Hex(clearToken))
        .Run();
  });
  return clearToken;
}

void PlayerStore::SetDisplayName(std::string_view playerId, std::string_view name) {
  db_->Run([&](SqlSession& session) {
    session.Prepare("UPDATE players SET display_name = ?2 WHERE player_id = ?1")
        .Bind(1, playerId)
        .Bind(2, name)
        .Run();
  });
}

void PlayerStore::AddLink(std::string_view tokenHash, std::string_view kind,
                          std::string_view playerId, std::string_view email, int64_t expiresAt) {
  // The caller passes the hash of the link's token, and PeekLink and TakeLink must be given the
  // same hash. `expiresAt` is the first moment the link no longer works: with 1000 it is found at
  // 999 and not at 1000.
  db_->Run([&](SqlSession& session) {
    session
        .Prepare(
            "INSERT INTO account_links (token_hash, kind, player_id, email, expires_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, tokenHash)
        .Bind(2, kind)
        .Bind(3, playerId)
        .Bind(4, email)
        .Bind(5, expiresAt)
        .Run();
  });
}

// Looks without using the link up, and the kind must match as well as the hash. This overload runs
// in the caller's session so that TakeLink can read and delete in one transaction.
std::optional<PlayerStore::AccountLink> PlayerStore::PeekLink(SqlSession& session,
                                                              std::string_view tokenHash,
                                                              std::string_view kind, int64_t now) {
  SqlStatement query = session.Prepare(
      "SELECT player_id, email FROM account_links WHERE token_hash = ?1 AND "
      "kind = ?2 AND expires_at > ?3");
  if (!query.Bind(1, tokenHash).Bind(2, kind).Bind(3, now).Step()) return std::nullopt;
  return AccountLink{std::string(kind), query.ColumnText(0), query.ColumnText(1)};
}

std::optional<PlayerStore::AccountLink> PlayerStore::PeekLink(std::string_view tokenHash,
                                                              std::string_view kind, int64_t now) {
  return db_->Run([&](SqlSession& session) { return PeekLink(session, tokenHash, kind, now); });
}

std::optional<PlayerStore::AccountLink> PlayerStore::TakeLink(std::string_view tokenHash,
                                                              std::string_view kind, int64_t now) {
  return db_->Transact([&](SqlSession& session) -> std::optional<AccountLink> {
    // The link must be read before the delete, which removes the row holding the player and the
    // address. The delete ignores the expiry, so an expired link is removed too, but `link` is
    // then empty and so is the result.
    std::optional<AccountLink> link = PeekLink(session, tokenHash, kind, now);
    SqlStatement remove =
        session.Prepare("DELETE FROM account_links WHERE token_hash = ?1 AND kind = ?2");
    remove.Bind(1, tokenHash).Bind(2, kind).Run();
    // Two requests with one link: only the one whose delete removed the row may use it.
    if (remove.Changes() != 1) return std::nullopt;
    // Expired links go as they are met, so the table does not grow.
    session.Prepare("DELETE FROM account_links WHERE expires_at <= ?1").Bind(1, now).Run();
    return link;
  });
}

int64_t PlayerStore::TakeAttempt(std::string_view action, std::string_view subject, int64_t now,
                                 int64_t windowSeconds, int maxAttempts) {
  // For callers with no transaction open; TakeSignInTurn already has one and calls CountAttempt
  // directly.
  return db_->Transact([&](SqlSession& session) {
    return CountAttempt(session, action, subject, now, windowSeconds, maxAttempts);
  });
}

// Returns 0 when the attempt is allowed and has been counted, otherwise the seconds until the
// window ends. The window is fixed and starts with its first attempt. It must run inside a
// transaction, as the lock has to cover both the read and the write.
int64_t PlayerStore::CountAttempt(SqlSession& session, std::string_view action,
                                  std::string_view subject, int64_t now, int64_t windowSeconds,
                                  int maxAttempts) {
  LockAttempts(session, action, subject);
  SqlStatement query = session.Prepare(
      "SELECT window_start, count FROM attempts WHERE action = ?1 AND subject = ?2");
  if (query.Bind(1, action).Bind(2, subject).Step()) {
    int64_t windowStart = query.ColumnInt(0);
    int64_t count = query.ColumnInt(1);
    if (now < windowStart + windowSeconds) {
      // With a window of 600 seconds begun at 1000 and a limit of 5, a sixth attempt at 1200 gets
      // 1000 + 600 - 1200 = 400. A refused attempt is not counted and does not move the window, so
      // trying again never lengthens the wait.
      if (count >= maxAttempts) return windowStart + windowSeconds - now;
      session.Prepare("UPDATE attempts SET count = count + 1 WHERE action = ?1 AND subject = ?2")
          .Bind(1, action)
          .Bind(2, subject)
          .Run();
      return int64_t{0};
    }
  }
  // Windows that have ended are forgotten, so addresses do not stay in the table.
  session.Prepare("DELETE FROM attempts WHERE action = ?1 AND window_start <= ?2")
      .Bind(1, action)
      .Bind(2, now - windowSeconds)
      .Run();
  // The first attempt of a window is stored with count 1 and is not compared with maxAttempts.
  session
      .Prepare(
          "INSERT INTO attempts (action, subject, window_start, count) "
          "VALUES (?1, ?2, ?3, 1) ON CONFLICT (action, subject) DO UPDATE SET "
          "window_start = excluded.window_start, count = excluded.count")
      .Bind(1, action)
      .Bind(2, subject)
      .Bind(3, now)
      .Run();
  return int64_t{0};
}

namespace {

const char* kSignInAddressAction = "sign_in_address";

// The wait before the next check of an account with `failures` in a row, the last at
// `lastFailure`: none for the first few, then one second, doubling up to the longest delay.
int64_t AccountWait(int64_t failures, int64_t lastFailure, int64_t now,
                    const PlayerStore::SignInLimits& limits) {
  // `failures` is the number before the present attempt. With freeFailures 5, the first five
  // attempts pass freely and the sixth is the first that may have to wait.
  if (failures < limits.freeFailures) return 0;
  int64_t steps = failures - limits.freeFailures;
  // With 5 free failures and a longest delay of 900, 8 failures give 1 << 3 = 8 seconds, and 15
  // give 1024, cut to 900. The test for 40 steps keeps the shift within 64 bits however high the
  // count climbs.
  int64_t delay = steps >= 40 ? limits.longestDelay
                              : std::min<int64_t>(int64_t{1} << steps, limits.longestDelay);
  // A delay that has already passed gives 0, not a negative number, since the caller compares the
  // result with 0.
  return std::max<int64_t>(0, lastFailure + delay - now);
}

}  // namespace

// Call this before the password is checked: a turn that is granted (0) is booked as a failure
// straight away, and SignInSucceeded takes it back if the password was right. Requests sent in
// parallel therefore each see the failures booked before them. A positive result is the number of
// seconds to wait, and the password should then not be checked.
int64_t PlayerStore::TakeSignInTurn(std::string_view email, std::string_view address, int64_t now,
                                    const SignInLimits& limits) {
  return db_->Transact([&](SqlSession& session) {
    // The account first, then the address (in CountAttempt), in every transaction alike.
    LockEmail(session, email);
    // Purging before the read means an account whose last failure is older than failureMemory
    // starts again from zero.
    session.Prepare("DELETE FROM sign_in_failures WHERE last_failure <= ?1")
        .Bind(1, now - limits.failureMemory)
        .Run();
    int64_t failures = 0;
    int64_t lastFailure = 0;
    SqlStatement account =
        session.Prepare("SELECT failures, last_failure FROM sign_in_failures WHERE email = ?1");
    if (account.Bind(1, email).Step()) {
      failures = account.ColumnInt(0);
      lastFailure = account.ColumnInt(1);
    }
    int64_t wait = AccountWait(failures, lastFailure, now, limits);
    // An address that recently signed in to this account skips the account's delay, so failures
    // caused from elsewhere do not shut the owner out. It still has to pass the limit per address
    // below.
    if (wait > 0) {
      if (session
              .Prepare("SELECT 1 FROM sign_in_addresses WHERE email = ?1 AND address = ?2 "
                       "AND last_success > ?3")
              .Bind(1, email)
              .Bind(2, address)
              .Bind(3, now - limits.knownAddressLifetime)
              .Step()) {
        wait = 0;
      }
    }
    // The address is counted only once the account lets the attempt through, so a refusal by the
    // account does not use up the address's allowance.
    if (wait == 0) {
      wait = CountAttempt(session, kSignInAddressAction, address, now, limits.addressWindow,
                          limits.failuresPerAddress);
    }
    // `wait` may have been set again by CountAttempt. A refused turn adds no failure, so it
    // neither raises the account's delay nor moves last_failure.
    if (wait == 0) {
      session
          .Prepare(
              "INSERT INTO sign_in_failures (email, failures, last_failure) "
              "VALUES (?1, 1, ?2) ON CONFLICT (email) DO UPDATE SET "
              "failures = sign_in_failures.failures + 1, "
              "last_failure = excluded.last_failure")
          .Bind(1, email)
          .Bind(2, now)
          .Run();
    }
    return wait;
  });
}

void PlayerStore::SignInSucceeded(std::string_view email, std::string_view address, int64_t now,
                                  const SignInLimits& limits) {
  db_->Transact([&](SqlSession& session) {
    // The same lock order as in TakeSignInTurn, the account and then the address; the opposite
    // order could leave two transactions waiting for each other.
    LockEmail(session, email);
    LockAttempts(session, kSignInAddressAction, address);
    // Gives back the one attempt that TakeSignInTurn counted for this address, while earlier
    // failures from it still count. The window may have been renewed or removed since, so the
    // count is kept from going below zero.
    session
        .Prepare(
            "UPDATE attempts SET count = count - 1 WHERE action = ?1 AND subject = ?2 "
            "AND count > 0")
        .Bind(1, kSignInAddressAction)
        .Bind(2, address)
        .Run();
    // The whole run of failures is dropped, not just the one booked for this turn, so the
    // account's delay starts afresh.
    session.Prepare("DELETE FROM sign_in_failures WHERE email = ?1").Bind(1, email).Run();
    session.Prepare("DELETE FROM sign_in_addresses WHERE last_success <= ?1")
        .Bind(1, now - limits.knownAddressLifetime)
        .Run();
    // Remembers the address as known for this account, and each further success renews its
    // lifetime.
    session
        .Prepare(
            "INSERT INTO sign_in_addresses (email, address, last_success) "
            "VALUES (?1, ?2, ?3) ON CONFLICT (email, address) DO UPDATE SET "
            "last_success = excluded.last_success")
        .Bind(1, email)
        .Bind(2, address)
        .Bind(3, now)
        .Run();
  });
}

void PlayerStore::ScheduleDeletion(std::string_view playerId, int64_t due) {
  db_->Run([&](SqlSession& session) {
    session.Prepare("UPDATE players SET deletion_due = ?2 WHERE player_id = ?1")
        .Bind(1, playerId)
        .Bind(2, due)
        .Run();
  });
}

void PlayerStore::CancelDeletion(std::string_view playerId) {
  // A due time of 0 means that no deletion is planned; RemoveDueDeletions skips such rows.
  ScheduleDeletion(playerId, 0);
}

int PlayerStore::RemoveDueDeletions(int64_t now) {
  struct Due {
    std::string playerId, tokenHash, email, verifyingEmail;
  };
  // The due players are collected first and then removed in a transaction each. The token hash and
  // both addresses are copied here because the later deletes need them.
  std::vector<Due> due = db_->Run([&](SqlSession& session) {
    std::vector<Due> found;
    SqlStatement query = session.Use(
        "SELECT player_id, token_hash, email, verifying_email FROM players "
        "WHERE deletion_due <> 0 AND deletion_due <= ?1");
    query.Bind(1, now);
    while (query.Step()) {
      found.push_back(
          {query.ColumnText(0), query.ColumnText(1), query.ColumnText(2), query.ColumnText(3)});
    }
    return found;
  });
  // Clang before 16 cannot capture a structured binding.
  for (const Due& player : due) {
    // All of one player's rows go together or not at all.
    db_->Transact([&](SqlSession& session) {
      // The lock comes before any of the player's rows are touched. The token hash is then kept in
      // deleted_tokens, where IsDeletedToken finds it after the player's row has gone.
      PlayerStoreCounters::LockPlayer(session, player.playerId);
      session
          .Prepare(
              "INSERT INTO deleted_tokens (token_hash, deleted_at) VALUES (?1, ?2) "
              "ON CONFLICT (token_hash) DO UPDATE SET deleted_at = excluded.deleted_at")
          .Bind(1, player.tokenHash)
          .Bind(2, now)
          .Run();
      for (const char* sql : {"DELETE FROM events WHERE player_id = ?1",
                              "DELETE FROM uploaded_saves WHERE player_id = ?1",
                              "DELETE FROM account_links WHERE player_id = ?1",
                              "DELETE FROM player_currencies WHERE player_id = ?1",
                              "DELETE FROM tournament_seats WHERE player_id = ?1",
                              "DELETE FROM player_tournament WHERE player_id = ?1",
                              "DELETE FROM challenge_entries WHERE player_id = ?1",
                              "DELETE FROM players WHERE player_id = ?1"}) {
        session.Prepare(sql).Bind(1, player.playerId).Run();
      }
      // These tables are keyed by address, not by player, so the deletes above do not reach them.
      // Both the confirmed and the waiting address are cleared, and attempts are removed under
      // every action that used the address as its subject.
      for (const std::string& address : {player.email, player.verifyingEmail}) {
        if (address.empty()) continue;
        for (const char* sql : {"DELETE FROM attempts WHERE subject = ?1",
                                "DELETE FROM sign_in_failures WHERE email = ?1",
                                "DELETE FROM sign_in_addresses WHERE email = ?1"}) {
          session.Prepare(sql).Bind(1, address).Run();
        }
      }
    });
  }
  return static_cast<int>(due.size());
}

bool PlayerStore::IsDeletedToken(std::string_view tokenHash) {
  // True only for tokens of players removed by RemoveDueDeletions, which lets a caller tell a
  // deleted account from a token that was never known.
  return db_->Run([&](SqlSession& session) {
    return session.Prepare("SELECT 1 FROM deleted_tokens WHERE token_hash = ?1")
        .Bind(1, tokenHash)
        .Step();
  });
}
