// The fairy and ad chest rows of the player store.
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"

namespace {

// Returns only the chest types that have a row, sorted by type; a player who has none gets an
// empty list, so a decision has to treat a missing type as one not stored yet.
std::vector<PlayerStore::AdChestRow> ReadChests(SqlSession& session, std::string_view playerId) {
  std::vector<PlayerStore::AdChestRow> rows;
  SqlStatement query = session.Use(
      "SELECT chest_type, claimed_tier, reset_at FROM player_ad_chests WHERE player_id = ?1 "
      "ORDER BY chest_type");
  query.Bind(1, playerId);
  while (query.Step()) {
    rows.push_back({query.ColumnText(0), query.ColumnInt(1), query.ColumnInt(2)});
  }
  return rows;
}

}  // namespace

// Works in the caller's session so that ChangeFairies and ChangeEquipmentWithFairies can read the
// record under their own lock. A player without a row gets the default record.
PlayerStore::FairyRecord PlayerStore::ReadFairiesIn(SqlSession& session,
                                                   std::string_view playerId) {
  FairyRecord record;
  SqlStatement query = session.Use(
      "SELECT day, fat_fairies, diamond_fairies, equipment_fairies, diamond_index "
      "FROM player_fairies WHERE player_id = ?1");
  query.Bind(1, playerId);
  if (query.Step()) {
    record.day = query.ColumnText(0);
    record.fatFairies = query.ColumnInt(1);
    record.diamondFairies = query.ColumnInt(2);
    record.equipmentFairies = query.ColumnInt(3);
    record.diamondIndex = query.ColumnInt(4);
  }
  return record;
}

// Overwrites the whole row, the day and its counts together. A caller that changes one count
// passes the others on from the record it read, or they are lost.
void PlayerStore::WriteFairiesIn(SqlSession& session, std::string_view playerId,
                                 const FairyRecord& r) {
  session
      .Use(
          "INSERT INTO player_fairies (player_id, day, fat_fairies, diamond_fairies, "
          "equipment_fairies, diamond_index) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
          "ON CONFLICT (player_id) DO UPDATE SET day = excluded.day, "
          "fat_fairies = excluded.fat_fairies, diamond_fairies = excluded.diamond_fairies, "
          "equipment_fairies = excluded.equipment_fairies, "
          "diamond_index = excluded.diamond_index")
      .Bind(1, playerId)
      .Bind(2, r.day)
      .Bind(3, r.fatFairies)
      .Bind(4, r.diamondFairies)
      .Bind(5, r.equipmentFairies)
      .Bind(6, r.diamondIndex)
      .Run();
}

// Reads without the player lock. Fairies and AdChests each use a database call of their own, so a
// change may fall between the two; ChangeFairies reads both under one lock.
PlayerStore::FairyRecord PlayerStore::Fairies(std::string_view playerId) {
  return db_->Run([&](SqlSession& session) { return ReadFairiesIn(session, playerId); });
}

std::vector<PlayerStore::AdChestRow> PlayerStore::AdChests(std::string_view playerId) {
  return db_->Run([&](SqlSession& session) { return ReadChests(session, playerId); });
}

// Hands `decide` the fairies, the chests and the counters read under the player's lock, then
// writes everything it returns in the same transaction. A reward and the claim that earned it are
// thus stored together.
bool PlayerStore::ChangeFairies(std::string_view playerId, const FairyDecision& decide) {
  return db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    std::optional<FairyChange> change =
        decide(ReadFairiesIn(session, playerId), ReadChests(session, playerId),
               PlayerStoreCounters::All(session, playerId));
    // The refusal comes before any write, so false means that nothing in these tables was changed.
    if (!change) return false;
    // The fairy record is optional: a change that concerns only chests leaves it out, and the
    // stored row stays as it is.
    if (change->fairies) WriteFairiesIn(session, playerId, *change->fairies);
    // Tier and reset time are set, not added to. Types that are not listed keep their rows, so
    // `decide` returns just the chests it changed.
    for (const AdChestRow& row : change->chests) {
      session
          .Use(
              "INSERT INTO player_ad_chests (player_id, chest_type, claimed_tier, reset_at) "
              "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (player_id, chest_type) DO UPDATE SET "
              "claimed_tier = excluded.claimed_tier, reset_at = excluded.reset_at")
          .Bind(1, playerId)
          .Bind(2, row.chestType)
          .Bind(3, row.claimedTier)
          .Bind(4, row.resetAt)
          .Run();
    }
    // Unlike the tier above, these are amounts to add, negative for a cost. Passing a new total
    // here would add it on top of the stored one.
    for (const auto& [name, delta] : change->counterDeltas) {
      if (delta != 0) PlayerStoreCounters::Add(session, playerId, name, delta);
    }
    // Counts are added too: 5 stored and 3 added give 8, and without a row the 3 is stored as it
    // is. The event is part of the key, so the same ingredient in two events is counted apart.
    // Zero counts are not filtered out here and would create a row.
    for (const IngredientDelta& added : change->ingredients) {
      session
          .Use("INSERT INTO alchemy_ingredients (event_id, player_id, ingredient, count) "
               "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (event_id, player_id, ingredient) DO UPDATE "
               "SET count = alchemy_ingredients.count + excluded.count")
          .Bind(1, added.eventId)
          .Bind(2, playerId)
          .Bind(3, static_cast<int64_t>(added.ingredient))
          .Bind(4, added.count)
          .Run();
    }
    return true;
  });
}
