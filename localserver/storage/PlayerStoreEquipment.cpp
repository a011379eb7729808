// The equipment rows of the player store.
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"
#include "localserver/storage/PlayerStoreEquipmentRows.h"

namespace {

// Gathers the state from four tables with one query each. A caller that goes on to write needs the
// player lock before this call, or the four parts may already be outdated when the change is
// written.
PlayerStore::EquipmentState ReadEquipment(SqlSession& session, std::string_view playerId) {
  PlayerStore::EquipmentState state;
  SqlStatement items = session.Use(
      "SELECT slot, equipment_id, level, is_equipped, is_locked, bonuses FROM player_equipment "
      "WHERE player_id = ?1 ORDER BY slot");
  items.Bind(1, playerId);
  while (items.Step()) {
    PlayerStore::EquipmentItemRow row;
    row.slot = items.ColumnInt(0);
    row.equipmentId = items.ColumnText(1);
    row.level = items.ColumnDouble(2);
    row.equipped = items.ColumnInt(3) != 0;
    row.locked = items.ColumnInt(4) != 0;
    row.bonuses = items.ColumnText(5);
    state.items.push_back(std::move(row));
  }
  // The looks come back in the order they were gained; the id settles ties, so the list is the
  // same on every read.
  SqlStatement looks = session.Use(
      "SELECT equipment_id FROM player_equipment_looks WHERE player_id = ?1 "
      "ORDER BY owned_order, equipment_id");
  looks.Bind(1, playerId);
  while (looks.Step()) state.looks.push_back(looks.ColumnText(0));
  SqlStatement sets =
      session.Use("SELECT set_id, completed_at FROM player_equipment_sets WHERE player_id = ?1");
  sets.Bind(1, playerId);
  while (sets.Step()) state.setDates[sets.ColumnText(0)] = sets.ColumnText(1);
  SqlStatement row = session.Use(
      "SELECT next_slot, max_stage, total_collected, farm_day, farmed_today, player_looks, "
      "drop_stages "
      "FROM player_equipment_state WHERE player_id = ?1");
  row.Bind(1, playerId);
  // Without a state row the scalar fields keep their defaults, while the items, looks and set
  // dates read above are still returned.
  if (row.Step()) {
    state.nextSlot = row.ColumnInt(0);
    state.maxStage = row.ColumnInt(1);
    state.totalCollected = row.ColumnInt(2);
    state.farmDay = row.ColumnText(3);
    state.farmedToday = row.ColumnInt(4);
    state.playerLooks = row.ColumnText(5);
    state.dropStages = row.ColumnText(6);
  }
  return state;
}

// Mixes three kinds of writing: items and the state row are replaced, looks and set dates are only
// added, and counters are changed by an amount. It opens no transaction itself, so the caller's
// must span all of these statements for them to hold together.
void WriteChange(SqlSession& session, std::string_view playerId,
                 const PlayerStore::EquipmentChange& change, int64_t lookCount) {
  // Removals run before the upserts, so a slot that is both removed and listed in `items` ends up
  // holding the new item. The other way round the fresh row would be deleted.
  for (int64_t slot : change.removedSlots) {
    SqlStatement remove =
        session.Use("DELETE FROM player_equipment WHERE player_id = ?1 AND slot = ?2");
    remove.Bind(1, playerId).Bind(2, slot).Run();
  }
  // Only the listed items are touched; a slot that is in neither list keeps its row. Each listed
  // item must be complete, because all its columns are overwritten.
  for (const PlayerStore::EquipmentItemRow& item : change.items) {
    SqlStatement upsert = session.Use(
        "INSERT INTO player_equipment (player_id, slot, equipment_id, level, is_equipped, "
        "is_locked, bonuses) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) "
        "ON CONFLICT (player_id, slot) DO UPDATE SET equipment_id = excluded.equipment_id, "
        "level = excluded.level, is_equipped = excluded.is_equipped, "
        "is_locked = excluded.is_locked, bonuses = excluded.bonuses");
    upsert.Bind(1, playerId)
        .Bind(2, item.slot)
        .Bind(3, item.equipmentId)
        .BindDouble(4, item.level)
        .Bind(5, static_cast<int64_t>(item.equipped ? 1 : 0))
        .Bind(6, static_cast<int64_t>(item.locked ? 1 : 0))
        .Bind(7, item.bonuses)
        .Run();
  }
  // New looks are numbered on from the count owned before: with 3 looks at 0, 1 and 2, two new
  // ones get 3 and 4. A look already owned keeps its old place, and the number it used up is left
  // as a gap, which does no harm because the numbers serve only for sorting.
  for (const std::string& look : change.newLooks) {
    SqlStatement add = session.Use(
        "INSERT INTO player_equipment_looks (player_id, equipment_id, owned_order) "
        "VALUES (?1, ?2, ?3) ON CONFLICT (player_id, equipment_id) DO NOTHING");
    add.Bind(1, playerId).Bind(2, look).Bind(3, lookCount++).Run();
  }
  // The first completion date stays: a set that already has a row is not dated again.
  for (const auto& [set, when] : change.newSetDates) {
    SqlStatement add = session.Use(
        "INSERT INTO player_equipment_sets (player_id, set_id, completed_at) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (player_id, set_id) DO NOTHING");
    add.Bind(1, playerId).Bind(2, set).Bind(3, when).Run();
  }
  // The state row is written on every change, even one that only moves items, and every column is
  // replaced. `change.state` must therefore carry over the current values that are meant to stay;
  // a default-built one would reset next_slot and the totals.
  const PlayerStore::EquipmentState& s = change.state;
  SqlStatement state = session.Use(
      "INSERT INTO player_equipment_state (player_id, next_slot, max_stage, total_collected, "
      "farm_day, farmed_today, player_looks, drop_stages) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) "
      "ON CONFLICT (player_id) DO UPDATE SET next_slot = excluded.next_slot, "
      "max_stage = excluded.max_stage, total_collected = excluded.total_collected, "
      "farm_day = excluded.farm_day, farmed_today = excluded.farmed_today, "
      "player_looks = excluded.player_looks, drop_stages = excluded.drop_stages");
  state.Bind(1, playerId)
      .Bind(2, s.nextSlot)
      .Bind(3, s.maxStage)
      .Bind(4, s.totalCollected)
      .Bind(5, s.farmDay)
      .Bind(6, s.farmedToday)
      .Bind(7, s.playerLooks)
      .Bind(8, s.dropStages)
      .Run();
  // A zero delta is skipped, so that it does not create a counter row holding 0.
  for (const auto& [name, delta] : change.counterDeltas) {
    if (delta != 0) PlayerStoreCounters::Add(session, playerId, name, delta);
  }
}

}  // namespace

// Opens the file-local reader to other parts of the store, which call it with a session that
// already has their transaction.
PlayerStore::EquipmentState PlayerStoreEquipmentRows::Read(SqlSession& session,
                                                           std::string_view playerId) {
  return ReadEquipment(session, playerId);
}

// `lookCount` must be counted before the change, as with `current.looks.size()` from a Read in the
// same transaction; a smaller number would sort new looks among the old ones.
void PlayerStoreEquipmentRows::Write(SqlSession& session, std::string_view playerId,
                                     const PlayerStore::EquipmentChange& change,
                                     int64_t lookCount) {
  WriteChange(session, playerId, change, lookCount);
}

// Takes no player lock, so the result is for showing or checking; a change that depends on it
// belongs in one of the Change methods, which read again under the lock.
PlayerStore::EquipmentState PlayerStore::Equipment(std::string_view playerId) {
  return db_->Run([&](SqlSession& session) { return ReadEquipment(session, playerId); });
}

// For a decision that touches fairies and items together: `decide` sees both records and the
// counters as they stand under one lock, and returns a pair of the fairy record and the equipment
// change. Both are written in one transaction, so neither can be stored without the other.
bool PlayerStore::ChangeEquipmentWithFairies(std::string_view playerId,
                                             const FairyEquipmentDecision& decide) {
  return db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    const EquipmentState current = ReadEquipment(session, playerId);
    auto change = decide(ReadFairiesIn(session, playerId), current,
                         PlayerStoreCounters::All(session, playerId));
    if (!change) return false;
    // The fairy record replaces the stored one whole, so `decide` has to return all its fields,
    // not just those it changed.
    WriteFairiesIn(session, playerId, change->first);
    WriteChange(session, playerId, change->second, static_cast<int64_t>(current.looks.size()));
    return true;
  });
}

// `decide` works on the state read after the lock, so two requests of one player are judged one
// after the other, and the second sees what the first wrote. The result tells whether a change was
// written.
bool PlayerStore::ChangeEquipment(std::string_view playerId, const EquipmentDecision& decide) {
  return db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    const EquipmentState current = ReadEquipment(session, playerId);
    std::optional<EquipmentChange> change =
        decide(current, PlayerStoreCounters::All(session, playerId));
    // A refusal leaves before the first write, so the stored items and counters stay as they were.
    if (!change) return false;
    // The count comes from `current`, which was read before the change and under the same lock, so
    // no other holder of the lock can have added looks in between.
    WriteChange(session, playerId, *change, static_cast<int64_t>(current.looks.size()));
    return true;
  });
}

// Works like ChangeEquipment, but the decision also gets the challenge entry of the player's run.
// It is read in the same transaction as the items, so both belong to one moment.
bool PlayerStore::ChangeRunEquipment(std::string_view playerId,
                                     const RunEquipmentDecision& decide) {
  return db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    TournamentTables tables(session);
    // The entry is optional and is handed on as it is: `decide` must cope with an empty one, which
    // does not stop the change by itself.
    const std::optional<ChallengeEntryRow> run = tables.ChallengeEntryOfRun(playerId);
    const EquipmentState current = ReadEquipment(session, playerId);
    std::optional<EquipmentChange> change =
        decide(run, current, PlayerStoreCounters::All(session, playerId));
    if (!change) return false;
    WriteChange(session, playerId, *change, static_cast<int64_t>(current.looks.size()));
    return true;
  });
}
