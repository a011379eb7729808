// The dungeon quest's rows of the player store: one row per player and event, its keys and tile
// states as JSON texts, read and written whole inside one transaction with the player locked.
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"

namespace {

using Json = platform::Json;
using Record = PlayerStore::DungeonQuestRecord;

// A player without a row for this event gets the default-built Record back, so the first visit
// goes through the same code as later ones and the row appears with the first write.
Record ReadRow(SqlSession& session, std::string_view eventId, std::string_view playerId) {
  Record r;
  SqlStatement row = session.Use(
      "SELECT highest_floor, torches_spent, keys, states, completion_paid FROM "
      "dungeon_quest_players WHERE event_id = ?1 AND player_id = ?2");
  row.Bind(1, eventId).Bind(2, playerId);
  if (!row.Step()) return r;
  r.highestFloor = row.ColumnInt(0);
  r.torchesSpent = row.ColumnInt(1);
  // With exceptions switched off, a text that does not parse gives a discarded value, which is no
  // object; the keys then stay empty and nothing is thrown out of the caller's transaction.
  const Json keys = Json::parse(row.ColumnText(2), nullptr, false);
  if (keys.is_object()) {
    for (const auto& [id, amount] : keys.items()) {
      // An amount stored as a fraction, a text or null is skipped, since only whole numbers
      // convert to the int64_t count without loss.
      if (amount.is_number_integer()) r.keys[id] = amount.get<int64_t>();
    }
  }
  const Json states = Json::parse(row.ColumnText(3), nullptr, false);
  if (states.is_object()) {
    for (const auto& [floor, cells] : states.items()) {
      // std::stoi throws on a name without a leading number and on one beyond the range of int.
      // The catch sits inside the loop, so one such entry is logged and left out while the other
      // floors are still read.
      try {
        if (cells.is_string()) r.states[std::stoi(floor)] = cells.get<std::string>();
      } catch (const std::exception&) {
        platform::LogError("dungeon_quest", "a stored floor that is no number: " + floor);
      }
    }
  }
  r.completionPaid = row.ColumnInt(4) != 0;
  return r;
}

// Every column but the two key columns is replaced, so `r` has to be the complete record: a key or
// floor missing from its maps is gone from the row afterwards.
void WriteRow(SqlSession& session, std::string_view eventId, std::string_view playerId,
              const Record& r) {
  Json keys = Json::object();
  for (const auto& [id, amount] : r.keys) keys[id] = amount;
  Json states = Json::object();
  // JSON object names are texts, so floor 12 is stored under "12" and ReadRow turns it back into a
  // number.
  for (const auto& [floor, cells] : r.states) states[std::to_string(floor)] = cells;
  session
      .Use("INSERT INTO dungeon_quest_players (event_id, player_id, highest_floor, torches_spent, "
           "keys, states, completion_paid) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT "
           "(event_id, player_id) DO UPDATE SET highest_floor = excluded.highest_floor, "
           "torches_spent = excluded.torches_spent, keys = excluded.keys, "
           "states = excluded.states, completion_paid = excluded.completion_paid")
      .Bind(1, eventId)
      .Bind(2, playerId)
      .Bind(3, r.highestFloor)
      .Bind(4, r.torchesSpent)
      .Bind(5, keys.dump())
      .Bind(6, states.dump())
      .Bind(7, static_cast<int64_t>(r.completionPaid ? 1 : 0))
      .Run();
}

}  // namespace

PlayerStore::DungeonQuestRecord PlayerStore::DungeonQuest(std::string_view eventId,
                                                         std::string_view playerId) {
  Record r;
  db_->Run([&](SqlSession& session) { r = ReadRow(session, eventId, playerId); });
  return r;
}

// `decide` also receives the session, so it can write rows of its own in the same transaction. An
// empty result skips only the write of this row.
void PlayerStore::ChangeDungeonQuest(std::string_view eventId, std::string_view playerId,
                                     const DungeonQuestDecision& decide) {
  db_->Transact([&](SqlSession& session) {
    // The lock comes before the read: were it taken after, two servers could both read the same
    // row, and the second whole-row write would drop what the first one added.
    PlayerStoreCounters::LockPlayer(session, playerId);
    const Record stored = ReadRow(session, eventId, playerId);
    std::optional<Record> next = decide(stored, session);
    if (next) WriteRow(session, eventId, playerId, *next);
  });
}
