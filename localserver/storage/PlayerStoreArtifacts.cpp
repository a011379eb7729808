// The artifact rows of the player store.
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"

namespace {

// Reads and changes a player's artifact rows, kept apart by kind. A plain read takes no lock,
// while a change locks the player, passes the current rows and counters to the caller's decision,
// then stores the returned rows and counter amounts in the same transaction, so that an artifact
// and its price are settled together. Rows the decision does not return stay as they were, and
// nothing here deletes one.
std::vector<PlayerStore::ArtifactRow> ReadArtifacts(SqlSession& session, std::string_view playerId,
                                                    std::string_view kind) {
  std::vector<PlayerStore::ArtifactRow> rows;
  // The id breaks ties, so rows sharing a discovered_order keep a steady sequence.
  SqlStatement query = session.Use(
      "SELECT artifact_id, level, relics_spent, enchantment_level, disenchantment_date, "
      "is_favourite, discovered_order FROM player_artifacts WHERE player_id = ?1 AND kind = ?2 "
      "ORDER BY discovered_order, artifact_id");
  query.Bind(1, playerId).Bind(2, kind);
  while (query.Step()) {
    PlayerStore::ArtifactRow row;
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

}  // namespace

std::vector<PlayerStore::ArtifactRow> PlayerStore::Artifacts(std::string_view playerId,
                                                             std::string_view kind) {
  return db_->Run([&](SqlSession& session) { return ReadArtifacts(session, playerId, kind); });
}

bool PlayerStore::ChangeArtifacts(std::string_view playerId, std::string_view kind,
                                  const ArtifactDecision& decide) {
  return db_->Transact([&](SqlSession& session) {
    // Must precede the reads below: the decision weighs counters that another change to this
    // player could otherwise spend in the meantime.
    PlayerStoreCounters::LockPlayer(session, playerId);
    std::optional<ArtifactChange> change =
        decide(ReadArtifacts(session, playerId, kind), PlayerStoreCounters::All(session, playerId));
    // Nothing has been written at this point, so a refusal leaves rows and counters untouched.
    if (!change) return false;
    // Each row overwrites the whole stored row, so the decision must fill in every field, not only
    // the changed ones. If one id is returned twice, the later entry wins.
    for (const ArtifactRow& row : change->rows) {
      SqlStatement upsert = session.Use(
          "INSERT INTO player_artifacts (player_id, kind, artifact_id, level, relics_spent, "
          "enchantment_level, disenchantment_date, is_favourite, discovered_order) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) "
          "ON CONFLICT (player_id, kind, artifact_id) DO UPDATE SET level = excluded.level, "
          "relics_spent = excluded.relics_spent, enchantment_level = excluded.enchantment_level, "
          "disenchantment_date = excluded.disenchantment_date, "
          "is_favourite = excluded.is_favourite, discovered_order = excluded.discovered_order");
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
    for (const auto& [name, delta] : change->counterDeltas) {
      // These are amounts to add, not new totals; zero would change nothing and is skipped.
      if (delta != 0) PlayerStoreCounters::Add(session, playerId, name, delta);
    }
    return true;
  });
}
