// The collection half of the player store: hero weapons and scroll copies the server granted.
#include "localserver/storage/PlayerStore.h"

namespace {

// Table and column names cannot be bound; they come from these constants, never from a request.
struct CollectionSql {
  // Gives the item id and then the level for either table, since CollectionLevels reads them by
  // position.
  const char* select;
  // Takes the player as ?1, the item as ?2 and the amount as ?3 for either table.
  const char* add;
};

// Levels never drop below 0 through these statements: level 3 with -5 becomes 0. The update adds
// ?3 and not excluded.level, which is already held at 0 or more: level 3 with -2 gives 1, whereas
// excluded.level would leave it at 3.
CollectionSql SqlFor(PlayerStore::Collection collection) {
  if (collection == PlayerStore::Collection::ClanScrolls) {
    return {"SELECT scroll_id, level FROM clan_scrolls WHERE player_id = ?1 ORDER BY scroll_id",
            "INSERT INTO clan_scrolls (player_id, scroll_id, level) VALUES (?1, ?2, "
            "{greatest}(?3, 0)) ON CONFLICT (player_id, scroll_id) DO UPDATE SET "
            "level = {greatest}(clan_scrolls.level + ?3, 0)"};
  }
  return {"SELECT helper_id, level FROM helper_weapons WHERE player_id = ?1 ORDER BY helper_id",
          "INSERT INTO helper_weapons (player_id, helper_id, level) VALUES (?1, ?2, "
          "{greatest}(?3, 0)) ON CONFLICT (player_id, helper_id) DO UPDATE SET "
          "level = {greatest}(helper_weapons.level + ?3, 0)"};
}

}  // namespace

std::map<std::string, int> PlayerStore::CollectionLevels(std::string_view playerId,
                                                         Collection collection) {
  return db_->Run(
      [&](SqlSession& session) { return CollectionLevels(session, playerId, collection); });
}

// Works on the caller's session, so it can read within a transaction that is already open. Items
// without a row are simply missing from the map.
std::map<std::string, int> PlayerStore::CollectionLevels(SqlSession& session,
                                                         std::string_view playerId,
                                                         Collection collection) {
  std::map<std::string, int> levels;
  SqlStatement query = session.Use(SqlFor(collection).select);
  query.Bind(1, playerId);
  while (query.Step()) levels[query.ColumnText(0)] = static_cast<int>(query.ColumnInt(1));
  return levels;
}

void PlayerStore::AddToCollection(std::string_view playerId, Collection collection,
                                  std::string_view itemId, int count) {
  db_->Run([&](SqlSession& session) { AddToCollection(session, playerId, collection, itemId, count); });
}

// The sum is made inside the statement, with no read beforehand, so the caller need not know the
// current level. `count` is an amount to add and may be negative.
void PlayerStore::AddToCollection(SqlSession& session, std::string_view playerId,
                                  Collection collection, std::string_view itemId, int count) {
  session.Use(SqlFor(collection).add)
      .Bind(1, playerId)
      .Bind(2, itemId)
      .Bind(3, static_cast<int64_t>(count))
      .Run();
}
