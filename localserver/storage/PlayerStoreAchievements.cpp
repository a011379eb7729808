// The goal rows of the player store: one record per player and its accepted tiers.
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/ClanTables.h"
#include "localserver/storage/PlayerStoreCounters.h"

namespace {

// Loads a player's achievement row and tier rows into one record, hands it with the player's
// counters to the caller's decision, and writes back what differs. ChangeAchievementsWhenMoving
// first decides on a plain read and goes on to ChangeAchievements only when a row would change.
// ChangeAchievements locks the player, then reads and decides afresh, since the earlier read may
// be out of date by then. One call can therefore run the decision twice, so it must not have
// effects of its own that would count double. An empty decision is a refusal: nothing is written
// and the result is false.
PlayerStore::AchievementRecord ReadRecord(SqlSession& session, std::string_view playerId) {
  PlayerStore::AchievementRecord record;
  SqlStatement query = session.Use(
      "SELECT counters, counters_at, day, day_base, day_collected, login_days, login_last, "
      "milestone_index, milestone_base, milestones_done, advanced_start "
      "FROM player_achievements WHERE player_id = ?1");
  query.Bind(1, playerId);
  if (query.Step()) {
    record.counters = query.ColumnText(0);
    record.countersAt = query.ColumnDouble(1);
    record.day = query.ColumnText(2);
    record.dayBase = query.ColumnText(3);
    record.dayCollected = query.ColumnText(4);
    record.loginDays = query.ColumnInt(5);
    record.loginLast = query.ColumnText(6);
    record.milestoneIndex = query.ColumnInt(7);
    record.milestoneBase = query.ColumnText(8);
    record.milestonesDone = query.ColumnText(9);
    record.advancedStart = query.ColumnInt(10);
  }
  // Read whether or not the main row exists: WriteTiers can store tiers for a player whose other
  // fields still equal the defaults and who has no main row.
  SqlStatement tiers =
      session.Use("SELECT type, tier FROM player_achievement_tiers WHERE player_id = ?1");
  tiers.Bind(1, playerId);
  while (tiers.Step()) record.tiers[tiers.ColumnText(0)] = tiers.ColumnInt(1);
  return record;
}

// The record's own row, without the tiers.
bool SameRow(const PlayerStore::AchievementRecord& a, const PlayerStore::AchievementRecord& b) {
  // A field added to the record's row must be compared here too; otherwise a change in that field
  // alone would count as no move and would not be written.
  return a.counters == b.counters && a.countersAt == b.countersAt && a.day == b.day &&
         a.dayBase == b.dayBase && a.dayCollected == b.dayCollected &&
         a.loginDays == b.loginDays && a.loginLast == b.loginLast &&
         a.milestoneIndex == b.milestoneIndex && a.milestoneBase == b.milestoneBase &&
         a.milestonesDone == b.milestonesDone && a.advancedStart == b.advancedStart;
}

// The tiers of `after` that `before` does not hold at that value, in one statement.
void WriteTiers(SqlSession& session, std::string_view playerId,
                const std::map<std::string, int64_t>& before,
                const std::map<std::string, int64_t>& after) {
  // A tier that `before` holds and `after` lacks is not collected, so its row stays in the table;
  // leaving a tier out of a record does not delete it.
  std::vector<std::pair<std::string, int64_t>> changed;
  for (const auto& [type, tier] : after) {
    auto was = before.find(type);
    if (was == before.end() || was->second != tier) changed.emplace_back(type, tier);
  }
  // Without a changed tier the VALUES list would be empty, which is not valid SQL.
  if (changed.empty()) return;
  std::string values;
  for (size_t row = 0; row < changed.size(); ++row) {
    // ?1 is the player in every row, and each row adds two numbers of its own. Two changed tiers
    // give "(?1, ?2, ?3), (?1, ?4, ?5)". The values are bound, so the text varies only with the
    // number of rows.
    values += (row == 0 ? "(?1, ?" : ", (?1, ?") + std::to_string(2 + 2 * row) + ", ?" +
              std::to_string(3 + 2 * row) + ")";
  }
  SqlStatement upsert = session.Use(
      KeptSqlText("INSERT INTO player_achievement_tiers (player_id, type, tier) VALUES " + values +
                  " ON CONFLICT (player_id, type) DO UPDATE SET tier = excluded.tier"));
  upsert.Bind(1, playerId);
  // Follows the same numbering as the text above: type at 2, 4, 6 and tier right after it.
  int at = 2;
  for (const auto& [type, tier] : changed) {
    upsert.Bind(at, type);
    upsert.Bind(at + 1, tier);
    at += 2;
  }
  upsert.Run();
}

// Whether writing `change` over `stored` would change a row.
bool Moves(const PlayerStore::AchievementRecord& stored, const PlayerStore::AchievementChange& change) {
  // These tests mirror the writes in ChangeAchievements. A write added there needs its test here,
  // or the unlocked pass would report success and drop it.
  if (change.raidTickets > 0) return true;
  for (const auto& entry : change.counterDeltas) {
    if (entry.second != 0) return true;
  }
  if (!change.record) return false;
  if (!SameRow(*change.record, stored)) return true;
  // Looks only at tiers the change holds, as WriteTiers does, so a missing tier is no move.
  for (const auto& [type, tier] : change.record->tiers) {
    auto was = stored.tiers.find(type);
    if (was == stored.tiers.end() || was->second != tier) return true;
  }
  return false;
}

}  // namespace

PlayerStore::AchievementRecord PlayerStore::Achievements(std::string_view playerId) {
  return db_->Run([&](SqlSession& session) { return ReadRecord(session, playerId); });
}

bool PlayerStore::ChangeAchievementsWhenMoving(std::string_view playerId,
                                               const AchievementDecision& decide) {
  // Most syncs move nothing: decided on the rows as they are, without holding the player, such a
  // decision writes nothing and needs no transaction. One that moves something is decided
  // again holding the player.
  std::optional<bool> unmoved = db_->Run([&](SqlSession& session) -> std::optional<bool> {
    const AchievementRecord stored = ReadRecord(session, playerId);
    std::optional<AchievementChange> change =
        decide(stored, PlayerStoreCounters::All(session, playerId));
    // A refusal on the unlocked read is final; it is not tried again under the lock.
    if (!change) return false;
    if (!Moves(stored, *change)) return true;
    // Empty stands for "something moves", which keeps it apart from both final answers, true and
    // false.
    return std::nullopt;
  });
  // Tests whether there is an answer, not whether it is true: a held false is returned as it is.
  if (unmoved) return *unmoved;
  return ChangeAchievements(playerId, decide);
}

bool PlayerStore::ChangeAchievements(std::string_view playerId, const AchievementDecision& decide) {
  return db_->Transact([&](SqlSession& session) {
    // Comes before the reads, so that another change locking the same player cannot slip in
    // between what is read here and what is written below.
    PlayerStoreCounters::LockPlayer(session, playerId);
    const AchievementRecord stored = ReadRecord(session, playerId);
    std::optional<AchievementChange> change =
        decide(stored, PlayerStoreCounters::All(session, playerId));
    if (!change) return false;
    // Only what moved is written: a missing row reads as the defaults, so those need no row.
    if (change->record && !SameRow(*change->record, stored)) {
      const AchievementRecord& r = *change->record;
      session
          .Use(
              "INSERT INTO player_achievements (player_id, counters, counters_at, day, day_base, "
              "day_collected, login_days, login_last, milestone_index, milestone_base, "
              "milestones_done, advanced_start) "
              "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12) "
              "ON CONFLICT (player_id) DO UPDATE SET counters = excluded.counters, "
              "counters_at = excluded.counters_at, day = excluded.day, "
              "day_base = excluded.day_base, day_collected = excluded.day_collected, "
              "login_days = excluded.login_days, login_last = excluded.login_last, "
              "milestone_index = excluded.milestone_index, "
              "milestone_base = excluded.milestone_base, "
              "milestones_done = excluded.milestones_done, "
              "advanced_start = excluded.advanced_start")
          .Bind(1, playerId)
          .Bind(2, r.counters)
          .BindDouble(3, r.countersAt)
          .Bind(4, r.day)
          .Bind(5, r.dayBase)
          .Bind(6, r.dayCollected)
          .Bind(7, r.loginDays)
          .Bind(8, r.loginLast)
          .Bind(9, r.milestoneIndex)
          .Bind(10, r.milestoneBase)
          .Bind(11, r.milestonesDone)
          .Bind(12, r.advancedStart)
          .Run();
    }
    // Stands outside the row test above, because a tier can change while the row itself stays the
    // same.
    if (change->record) WriteTiers(session, playerId, stored.tiers, change->record->tiers);
    PlayerStoreCounters::AddAll(session, playerId, change->counterDeltas);
    if (change->raidTickets > 0) {
      // The player, then the clans: no clan request locks a player, so the order never turns.
      session.LockKey("clans");
      // The returned count is not looked at: a player without a clan gets no tickets, and the
      // change still succeeds.
      ClanTables(session).GiveRaidTickets(playerId, change->raidTickets, change->raidTicketsAt);
    }
    return true;
  });
}
