// The artifact rows of the player store.
#include "localserver/PlayerStore.h"

// Reads under the store's mutex and returns copies, so the caller can use the rows after the lock
// is released. A player or kind with no rows gives an empty vector. The sort falls back to
// artifact_id, so rows sharing a discovered_order still come out in the same sequence on each
// call.
std::vector<PlayerStore::ArtifactRow> PlayerStore::Artifacts(std::string_view playerId,
                                                             std::string_view kind) {
  std::lock_guard lock(mutex_);
  std::vector<ArtifactRow> rows;
  SqliteStatement query = statements_.Use(
      db_,
      "SELECT artifact_id, level, relics_spent, enchantment_level, disenchantment_date, "
      "is_favourite, discovered_order FROM player_artifacts WHERE player_id = ?1 AND kind = ?2 "
      "ORDER BY discovered_order, artifact_id");
  query.Bind(1, playerId).Bind(2, kind);
  while (query.Step()) {
    // Columns count from 0 in the order of the SELECT list, while the bound parameters count from
    // 1; reordering the list means renumbering these reads.
    ArtifactRow row;
    row.artifactId = query.ColumnText(0);
    row.level = query.ColumnDouble(1);
    row.relicsSpent = query.ColumnDouble(2);
    row.enchantmentLevel = query.ColumnDouble(3);
    row.disenchantmentDate = query.ColumnText(4);
    row.favourite = query.ColumnInt(5) != 0;
    row.discoveredOrder = query.ColumnInt(6);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Writes what it is given and deletes nothing: with A, B and C stored, passing only A and B leaves
// C as it was. Counters are new totals, not differences, so a stored 10 and a passed 4 end as 4.
void PlayerStore::SaveArtifacts(std::string_view playerId, std::string_view kind,
                                const std::vector<ArtifactRow>& rows,
                                const std::map<std::string, double>& counters) {
  std::lock_guard lock(mutex_);
  sqlite3_exec(db_, "BEGIN;", nullptr, nullptr, nullptr);
  for (const ArtifactRow& row : rows) {
    SqliteStatement upsert = statements_.Use(
        db_,
        "INSERT INTO player_artifacts (player_id, kind, artifact_id, level, relics_spent, "
        "enchantment_level, disenchantment_date, is_favourite, discovered_order) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) "
        "ON CONFLICT (player_id, kind, artifact_id) DO UPDATE SET level = excluded.level, "
        "relics_spent = excluded.relics_spent, enchantment_level = excluded.enchantment_level, "
        "disenchantment_date = excluded.disenchantment_date, "
        "is_favourite = excluded.is_favourite, discovered_order = excluded.discovered_order");
    // The favourite flag is stored as 1 or 0, which Artifacts turns back into a bool by testing
    // for non-zero.
    upsert.Bind(1, playerId)
        .Bind(2, kind)
        .Bind(3, row.artifactId)
        .BindDouble(4, row.level)
        .BindDouble(5, row.relicsSpent)
        .BindDouble(6, row.enchantmentLevel)
        .Bind(7, row.disenchantmentDate)
        .Bind(8, static_cast<int64_t>(row.favourite ? 1 : 0))
        .Bind(9, row.discoveredOrder)
        .Run();
  }
  for (const auto& [name, amount] : counters) {
    SqliteStatement upsert = statements_.Use(
        db_,
        "INSERT INTO player_currencies (player_id, name, amount) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (player_id, name) DO UPDATE SET amount = excluded.amount");
    upsert.Bind(1, playerId).Bind(2, name).BindDouble(3, amount).Run();
  }
  sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
}
