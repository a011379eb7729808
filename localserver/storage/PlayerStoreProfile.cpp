// The profile's rows of the player store: the looks, the granted cosmetics and the reports.
#include <algorithm>

#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"

namespace {

// Each of the three reads stands alone: a player without a player_looks or player_prestige row
// keeps the defaults of LooksRecord for those fields, and one without cosmetics gets an empty
// granted map. The caller's session is used, so ChangeLooks can read inside its own transaction.
PlayerStore::LooksRecord ReadLooks(SqlSession& session, std::string_view playerId) {
  PlayerStore::LooksRecord looks;
  SqlStatement query = session.Use(
      "SELECT avatar, avatar_achievement, frame, title, player_background, raid_background "
      "FROM player_looks WHERE player_id = ?1");
  query.Bind(1, playerId);
  if (query.Step()) {
    looks.avatar = query.ColumnText(0);
    looks.avatarAchievement = query.ColumnInt(1);
    looks.frame = query.ColumnText(2);
    looks.title = query.ColumnInt(3);
    looks.playerBackground = query.ColumnText(4);
    looks.raidBackground = query.ColumnText(5);
  }
  // Grouped by kind, each list runs from the oldest grant to the newest. The item_id tie-break
  // keeps the order the same on every read when several items share one granted_at.
  SqlStatement grants = session.Use(
      "SELECT kind, item_id FROM player_cosmetics WHERE player_id = ?1 "
      "ORDER BY granted_at, item_id");
  grants.Bind(1, playerId);
  while (grants.Step()) looks.granted[grants.ColumnText(0)].push_back(grants.ColumnText(1));
  // The highest stage reached: the current run's believed one or an earlier run's.
  SqlStatement stage = session.Use(
      "SELECT max_reported_stage, max_prestige_stage FROM player_prestige WHERE player_id = ?1");
  stage.Bind(1, playerId);
  // With 40 in max_reported_stage and 55 in max_prestige_stage, believedStage becomes 55.
  if (stage.Step()) looks.believedStage = std::max(stage.ColumnInt(0), stage.ColumnInt(1));
  return looks;
}

// Whether the look was already granted to the player.
bool OwnsCosmetic(SqlSession& session, std::string_view playerId, std::string_view kind,
                  std::string_view itemId) {
  SqlStatement known = session.Use(
      "SELECT 1 FROM player_cosmetics WHERE player_id = ?1 AND kind = ?2 AND item_id = ?3");
  known.Bind(1, playerId).Bind(2, kind).Bind(3, itemId);
  return known.Step();
}

// A plain insert with no conflict clause: callers check OwnsCosmetic first, under the player's
// lock.
void AddCosmetic(SqlSession& session, std::string_view playerId, std::string_view kind,
                 std::string_view itemId, int64_t now) {
  session
      .Use("INSERT INTO player_cosmetics (player_id, kind, item_id, granted_at) "
           "VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, playerId)
      .Bind(2, kind)
      .Bind(3, itemId)
      .Bind(4, now)
      .Run();
}

}  // namespace

PlayerStore::LooksRecord PlayerStore::Looks(std::string_view playerId) {
  return db_->Run([&](SqlSession& session) { return ReadLooks(session, playerId); });
}

// nullopt means that no player has this code. A known player who never changed their looks still
// gets a record, filled with defaults.
std::optional<PlayerStore::LooksRecord> PlayerStore::LooksByCode(std::string_view playerCode) {
  return db_->Run([&](SqlSession& session) -> std::optional<LooksRecord> {
    // A blank code is answered before the query, so it can never match a player row whose code is
    // blank.
    if (playerCode.empty()) return std::nullopt;
    SqlStatement query = session.Use("SELECT player_id FROM players WHERE player_code = ?1");
    query.Bind(1, playerCode);
    if (!query.Step()) return std::nullopt;
    const std::string playerId = query.ColumnText(0);
    return ReadLooks(session, playerId);
  });
}

// The current looks are read after the lock is taken, so decide judges the rows that its answer
// will replace. When it returns nullopt, nothing is written and the caller gets false.
bool PlayerStore::ChangeLooks(std::string_view playerId, const LooksDecision& decide) {
  return db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    std::optional<LooksRecord> looks = decide(ReadLooks(session, playerId));
    if (!looks) return false;
    // All six columns are overwritten, so decide has to return the fields it leaves alone as well
    // as the changed ones. The granted and believedStage members are not stored from here.
    session
        .Use("INSERT INTO player_looks (player_id, avatar, avatar_achievement, frame, title, "
             "player_background, raid_background) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) "
             "ON CONFLICT (player_id) DO UPDATE SET avatar = excluded.avatar, "
             "avatar_achievement = excluded.avatar_achievement, frame = excluded.frame, "
             "title = excluded.title, player_background = excluded.player_background, "
             "raid_background = excluded.raid_background")
        .Bind(1, playerId)
        .Bind(2, looks->avatar)
        .Bind(3, looks->avatarAchievement)
        .Bind(4, looks->frame)
        .Bind(5, looks->title)
        .Bind(6, looks->playerBackground)
        .Bind(7, looks->raidBackground)
        .Run();
    return true;
  });
}

// Takes the player's lock in a transaction of its own, then hands over to the session overload.
// Returns false if the item was already owned.
bool PlayerStore::GrantCosmetic(std::string_view playerId, std::string_view kind,
                                std::string_view itemId, int64_t now) {
  return db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    return GrantCosmetic(session, playerId, kind, itemId, now);
  });
}

// For callers already inside a transaction. It takes no lock itself, so the caller must hold the
// player's lock for the check and the insert to belong together. An owned item keeps its first
// granted_at.
bool PlayerStore::GrantCosmetic(SqlSession& session, std::string_view playerId, std::string_view kind,
                                std::string_view itemId, int64_t now) {
  if (OwnsCosmetic(session, playerId, kind, itemId)) return false;
  AddCosmetic(session, playerId, kind, itemId, now);
  return true;
}

// Ownership is tested before the price, so an owner with an empty counter gets Owned, not
// NotEnough. A counter that equals the cost is enough: 500 against a cost of 500 buys the item and
// leaves 0, while 499 is refused.
PlayerStore::CosmeticBuy PlayerStore::BuyCosmetic(std::string_view playerId, std::string_view kind,
                                                  std::string_view itemId, std::string_view counter,
                                                  double cost, int64_t now) {
  // Kept outside the lambda because the lambda's own return value only tells Transact whether
  // something was changed, not which refusal it was.
  CosmeticBuy result = CosmeticBuy::Bought;
  db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    if (OwnsCosmetic(session, playerId, kind, itemId)) {
      result = CosmeticBuy::Owned;
      return false;
    }
    if (PlayerStoreCounters::One(session, playerId, counter) < cost) {
      result = CosmeticBuy::NotEnough;
      return false;
    }
    // The price is taken and the item added in one transaction, so neither is stored without the
    // other.
    PlayerStoreCounters::Add(session, playerId, counter, -cost);
    AddCosmetic(session, playerId, kind, itemId, now);
    result = CosmeticBuy::Bought;
    return true;
  });
  return result;
}

bool PlayerStore::AddCheaterReport(std::string_view reporterId, std::string_view reportedCode,
                                   int64_t now) {
  return db_->Transact([&](SqlSession& session) {
    // The lock covers this pair of reporter and reported code, not the whole player. A second
    // sending of the same report waits here, then finds the first one's row and returns false.
    session.LockKey("report " + std::string(reporterId) + " " + std::string(reportedCode));
    SqlStatement known = session.Use(
        "SELECT 1 FROM cheater_reports WHERE reporter_id = ?1 AND reported_code = ?2");
    known.Bind(1, reporterId).Bind(2, reportedCode);
    if (known.Step()) return false;
    session
        .Use("INSERT INTO cheater_reports (reporter_id, reported_code, reported_at) "
             "VALUES (?1, ?2, ?3)")
        .Bind(1, reporterId)
        .Bind(2, reportedCode)
        .Bind(3, now)
        .Run();
    return true;
  });
}
