// The skill tree half of the player store: the confirmed tree, the loadouts and the build guide
// items whose reward was paid.
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"

namespace {

// A talent missing from the map has no level: ChangeSkillTree stores no row for a level of 0 or
// less.
std::map<std::string, int> ReadTree(SqlSession& session, std::string_view playerId) {
  std::map<std::string, int> tree;
  SqlStatement query =
      session.Use("SELECT talent, level FROM player_skill_tree WHERE player_id = ?1");
  query.Bind(1, playerId);
  while (query.Step()) tree[query.ColumnText(0)] = static_cast<int>(query.ColumnInt(1));
  return tree;
}

// The full sort gives the same order on every read, whatever order the items were collected in.
std::vector<PlayerStore::GuideItem> ReadGuide(SqlSession& session, std::string_view playerId) {
  std::vector<PlayerStore::GuideItem> items;
  SqlStatement query = session.Use(
      "SELECT guide, category, item FROM player_build_guide WHERE player_id = ?1 "
      "ORDER BY guide, category, item");
  query.Bind(1, playerId);
  while (query.Step()) {
    items.push_back({query.ColumnText(0), query.ColumnText(1), query.ColumnText(2)});
  }
  return items;
}

}  // namespace

std::map<std::string, int> PlayerStore::SkillTree(std::string_view playerId) {
  return db_->Run([&](SqlSession& session) { return ReadTree(session, playerId); });
}

// The change returned by decide holds the whole new tree, not just the talents that moved. The
// tree and the counter changes are written in one transaction, so points are not taken without the
// levels they paid for.
bool PlayerStore::ChangeSkillTree(std::string_view playerId, const SkillTreeDecision& decide) {
  return db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    std::optional<SkillTreeChange> change =
        decide(ReadTree(session, playerId), PlayerStoreCounters::All(session, playerId));
    if (!change) return false;
    // Clearing all rows first is what removes reset talents. With a at 3 and b at 1 stored, levels
    // of a 4 and b 0 leave only a at 4. A talent left out of the levels is lost as well.
    session.Use("DELETE FROM player_skill_tree WHERE player_id = ?1").Bind(1, playerId).Run();
    for (const auto& [talent, level] : change->levels) {
      // Skipped, not stored as zero, so ReadTree returns only talents that have a level.
      if (level <= 0) continue;
      session.Use("INSERT INTO player_skill_tree (player_id, talent, level) VALUES (?1, ?2, ?3)")
          .Bind(1, playerId)
          .Bind(2, talent)
          .Bind(3, static_cast<int64_t>(level))
          .Run();
    }
    for (const auto& [name, delta] : change->counterDeltas) {
      if (delta != 0) PlayerStoreCounters::Add(session, playerId, name, delta);
    }
    return true;
  });
}

std::vector<PlayerStore::LoadoutRow> PlayerStore::SkillTreeLoadouts(std::string_view playerId) {
  return db_->Run([&](SqlSession& session) {
    std::vector<LoadoutRow> rows;
    SqlStatement query = session.Use(
        "SELECT loadout_id, name, skills FROM player_skill_tree_loadouts WHERE player_id = ?1 "
        "ORDER BY loadout_id");
    query.Bind(1, playerId);
    while (query.Step())
      rows.push_back({query.ColumnInt(0), query.ColumnText(1), query.ColumnText(2)});
    return rows;
  });
}

// A missing name or skills means that the column stays as it is. An empty string is a value like
// any other and overwrites what was stored.
void PlayerStore::SetSkillTreeLoadout(std::string_view playerId, int64_t loadoutId,
                                      const std::optional<std::string>& name,
                                      const std::optional<std::string>& skills) {
  db_->Run([&](SqlSession& session) {
    // Makes sure the row exists, so that the updates below have something to hit. An existing
    // loadout is left untouched by this step, and a new one keeps the table's defaults for
    // whatever is not given.
    session
        .Use(
            "INSERT INTO player_skill_tree_loadouts (player_id, loadout_id) VALUES (?1, ?2) "
            "ON CONFLICT (player_id, loadout_id) DO NOTHING")
        .Bind(1, playerId)
        .Bind(2, loadoutId)
        .Run();
    if (name) {
      session
          .Use(
              "UPDATE player_skill_tree_loadouts SET name = ?3 "
              "WHERE player_id = ?1 AND loadout_id = ?2")
          .Bind(1, playerId)
          .Bind(2, loadoutId)
          .Bind(3, *name)
          .Run();
    }
    if (skills) {
      session
          .Use(
              "UPDATE player_skill_tree_loadouts SET skills = ?3 "
              "WHERE player_id = ?1 AND loadout_id = ?2")
          .Bind(1, playerId)
          .Bind(2, loadoutId)
          .Bind(3, *skills)
          .Run();
    }
  });
}

std::vector<PlayerStore::GuideItem> PlayerStore::BuildGuideCollected(std::string_view playerId) {
  return db_->Run([&](SqlSession& session) { return ReadGuide(session, playerId); });
}

// The items are not passed to decide, so it must know them already and compare them with the
// collected ones it is shown. It returns the counter changes of the reward, or nullopt to refuse
// before anything is written.
bool PlayerStore::CollectBuildGuide(std::string_view playerId, const std::vector<GuideItem>& items,
                                    const GuideDecision& decide) {
  return db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    std::vector<ArtifactRow> artifacts;
    // The table is filtered by kind, so decide sees only the rows marked as artifacts.
    SqlStatement query = session.Use(
        "SELECT artifact_id, level FROM player_artifacts WHERE player_id = ?1 AND kind = "
        "'artifact'");
    query.Bind(1, playerId);
    while (query.Step()) {
      ArtifactRow row;
      row.artifactId = query.ColumnText(0);
      row.level = query.ColumnDouble(1);
      artifacts.push_back(std::move(row));
    }
    std::vector<std::string> looks;
    SqlStatement lookQuery =
        session.Use("SELECT equipment_id FROM player_equipment_looks WHERE player_id = ?1");
    lookQuery.Bind(1, playerId);
    while (lookQuery.Step()) looks.push_back(lookQuery.ColumnText(0));
    std::optional<std::map<std::string, double>> deltas =
        decide(ReadGuide(session, playerId), ReadTree(session, playerId), artifacts, looks);
    if (!deltas) return false;
    // Recorded in the same transaction as the reward, which is what lets the next call see them as
    // paid. An empty map of deltas still marks the items as collected. The insert has no conflict
    // clause, so the list must not hold an item twice or one already collected.
    for (const GuideItem& item : items) {
      session
          .Use(
              "INSERT INTO player_build_guide (player_id, guide, category, item) "
              "VALUES (?1, ?2, ?3, ?4)")
          .Bind(1, playerId)
          .Bind(2, item.guide)
          .Bind(3, item.category)
          .Bind(4, item.item)
          .Run();
    }
    for (const auto& [name, delta] : *deltas) {
      // A delta of zero changes nothing, so its write is spared.
      if (delta != 0) PlayerStoreCounters::Add(session, playerId, name, delta);
    }
    return true;
  });
}
