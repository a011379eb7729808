// The prestige records of the player store.
#include <sqlite3.h>

#include "localserver/PlayerStore.h"
#include "localserver/SqliteStatement.h"

// A player without a row gets a PrestigeRecord holding its default field values, not an error, so
// the result alone does not tell whether a row exists.
PlayerStore::PrestigeRecord PlayerStore::Prestige(std::string_view playerId) {
  std::lock_guard lock(mutex_);
  PrestigeRecord record;
  SqliteStatement query = statements_.Use(
      db_,
      "SELECT max_reported_stage, max_prestige_stage, start_stage, additive_relic_multiplier, "
      "skill_point_stage, last_prestige FROM player_prestige WHERE player_id = ?1");
  query.Bind(1, playerId);
  if (query.Step()) {
    record.maxReportedStage = query.ColumnInt(0);
    record.maxPrestigeStage = query.ColumnInt(1);
    record.startStage = query.ColumnInt(2);
    record.additiveRelicMultiplier = query.ColumnInt(3);
    record.skillPointStage = query.ColumnInt(4);
    record.lastPrestige = query.ColumnText(5);
  }
  return record;
}

// Keeps a high-water mark: in the update the bare column is the stored value and excluded is the
// new one, so with 120 stored a report of 90 leaves 120 and a report of 150 raises it. A first
// report creates the row with the remaining columns at the table's defaults.
void PlayerStore::NoteReportedStage(std::string_view playerId, int64_t stage) {
  std::lock_guard lock(mutex_);
  SqliteStatement upsert =
      statements_.Use(db_,
                      "INSERT INTO player_prestige (player_id, max_reported_stage) VALUES (?1, ?2) "
                      "ON CONFLICT (player_id) DO UPDATE SET max_reported_stage = "
                      "MAX(max_reported_stage, excluded.max_reported_stage)");
  upsert.Bind(1, playerId).Bind(2, stage).Run();
}

// Mixes two kinds of write: the record, prestige count and save string replace what is stored,
// while relics and skill points are added to it. Call it once per prestige, since a repeat with
// the same arguments adds again: 30 relics plus 12 gives 42, then 54.
void PlayerStore::RecordPrestige(std::string_view playerId, const PrestigeRecord& record,
                                 int64_t prestigeCount, std::string_view saveString,
                                 double relicsAdded, int64_t skillPointsAdded) {
  std::lock_guard lock(mutex_);
  sqlite3_exec(db_, "BEGIN;", nullptr, nullptr, nullptr);
  // Unlike NoteReportedStage, this overwrites max_reported_stage without taking the larger value,
  // so the record passed in must already carry the highest stage.
  statements_
      .Use(
          db_,
          "INSERT INTO player_prestige (player_id, max_reported_stage, max_prestige_stage, "
          "start_stage, additive_relic_multiplier, skill_point_stage, last_prestige) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) "
          "ON CONFLICT (player_id) DO UPDATE SET max_reported_stage = excluded.max_reported_stage, "
          "max_prestige_stage = excluded.max_prestige_stage, start_stage = excluded.start_stage, "
          "additive_relic_multiplier = excluded.additive_relic_multiplier, "
          "skill_point_stage = excluded.skill_point_stage, last_prestige = excluded.last_prestige")
      .Bind(1, playerId)
      .Bind(2, record.maxReportedStage)
      .Bind(3, record.maxPrestigeStage)
      .Bind(4, record.startStage)
      .Bind(5, record.additiveRelicMultiplier)
      .Bind(6, record.skillPointStage)
      .Bind(7, record.lastPrestige)
      .Run();
  // A plain UPDATE: it creates no players row, and an id that matches none changes nothing.
  statements_
      .Use(db_, "UPDATE players SET prestige_count = ?2, save_string = ?3 WHERE player_id = ?1")
      .Bind(1, playerId)
      .Bind(2, prestigeCount)
      .Bind(3, saveString)
      .Run();
  // The bare amount is the stored balance, so this adds to it; a player's first prestige inserts
  // relicsAdded as the starting balance.
  statements_
      .Use(db_,
           "INSERT INTO player_currencies (player_id, name, amount) VALUES (?1, "
           "'relics_received_server', ?2) ON CONFLICT (player_id, name) DO UPDATE SET amount = "
           "amount + excluded.amount")
      .Bind(1, playerId)
      .BindDouble(2, relicsAdded)
      .Run();
  // Skill points share the amount column with the other currencies, hence the cast to double,
  // which is exact for whole numbers up to 2^53.
  statements_
      .Use(db_,
           "INSERT INTO player_currencies (player_id, name, amount) VALUES (?1, "
           "'skill_points_received', ?2) ON CONFLICT (player_id, name) DO UPDATE SET amount = "
           "amount + excluded.amount")
      .Bind(1, playerId)
      .BindDouble(2, static_cast<double>(skillPointsAdded))
      .Run();
  sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
}
