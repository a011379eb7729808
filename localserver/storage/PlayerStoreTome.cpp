// The Gorak tome's rows of the player store: the cards, one state row of summons and souls of the
// day, and the committed research levels.
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"

// Takes a session rather than opening one, so ChangeTome can read under the lock it already holds.
// Tables without rows for the player leave the record's defaults in place.
PlayerStore::TomeRecord PlayerStore::ReadTomeIn(SqlSession& session, std::string_view playerId) {
  PlayerStore::TomeRecord record;
  SqlStatement cards = session.Use(
      "SELECT gorak_id, received, spent, level FROM player_gorak_cards WHERE player_id = ?1 "
      "ORDER BY gorak_id");
  cards.Bind(1, playerId);
  while (cards.Step()) {
    // The three values fill the card's fields by position, so the order of the selected columns
    // matters.
    record.cards[cards.ColumnText(0)] = {cards.ColumnInt(1), cards.ColumnInt(2), cards.ColumnInt(3)};
  }
  SqlStatement state = session.Use(
      "SELECT num_summons, summon_level, last_banner, souls_day, souls_today FROM player_tome "
      "WHERE player_id = ?1");
  state.Bind(1, playerId);
  if (state.Step()) {
    record.numSummons = state.ColumnInt(0);
    record.summonLevel = state.ColumnInt(1);
    record.lastBanner = state.ColumnText(2);
    record.soulsDay = state.ColumnText(3);
    record.soulsToday = state.ColumnInt(4);
  }
  SqlStatement research = session.Use(
      "SELECT research_id, level FROM player_research_tree WHERE player_id = ?1 "
      "ORDER BY research_id");
  research.Bind(1, playerId);
  while (research.Step()) {
    record.research[static_cast<int>(research.ColumnInt(0))] = static_cast<int>(research.ColumnInt(1));
  }
  return record;
}

PlayerStore::TomeRecord PlayerStore::Tome(std::string_view playerId) {
  return db_->Run([&](SqlSession& session) { return ReadTomeIn(session, playerId); });
}

// The decision sees the tome and all counters as they stand under the player's lock, so what it
// checks still holds when the change is written. Returning nothing means no write and a false
// result.
bool PlayerStore::ChangeTome(std::string_view playerId, const TomeDecision& decide) {
  return db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    std::optional<TomeChange> change =
        decide(ReadTomeIn(session, playerId), PlayerStoreCounters::All(session, playerId));
    if (!change) return false;
    WriteTomeIn(session, playerId, *change);
    return true;
  });
}

// The parts of a change are written differently: cards and counters are deltas added to what is
// stored, the state row is overwritten, and the research is replaced as a whole. Callers must hold
// the player's lock when the change was worked out from an earlier read.
void PlayerStore::WriteTomeIn(SqlSession& session, std::string_view playerId,
                              const TomeChange& change) {
for (const auto& [cardId, delta] : change.cardDeltas) {
    // An all-zero delta would otherwise create an empty row for a card the player has never had.
    if (delta.received == 0 && delta.spent == 0 && delta.level == 0) continue;
    SqlStatement upsert = session.Use(
        "INSERT INTO player_gorak_cards (player_id, gorak_id, received, spent, level) "
        "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (player_id, gorak_id) DO UPDATE SET "
        "received = player_gorak_cards.received + excluded.received, "
        "spent = player_gorak_cards.spent + excluded.spent, "
        "level = player_gorak_cards.level + excluded.level");
    // A new card starts from the delta itself; an existing one adds it. Stored received 5, spent 2
    // with a delta of 3 and 1 becomes 8 and 3.
    upsert.Bind(1, playerId)
        .Bind(2, cardId)
        .Bind(3, delta.received)
        .Bind(4, delta.spent)
        .Bind(5, delta.level)
        .Run();
  }
  // All five state columns are overwritten, so change.state must carry the unchanged values too.
  // Its cards and research are not read here.
  if (change.writeState) {
    const TomeRecord& state = change.state;
    SqlStatement upsert = session.Use(
        "INSERT INTO player_tome (player_id, num_summons, summon_level, last_banner, souls_day, "
        "souls_today) VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (player_id) DO UPDATE SET "
        "num_summons = excluded.num_summons, summon_level = excluded.summon_level, "
        "last_banner = excluded.last_banner, souls_day = excluded.souls_day, "
        "souls_today = excluded.souls_today");
    upsert.Bind(1, playerId)
        .Bind(2, state.numSummons)
        .Bind(3, state.summonLevel)
        .Bind(4, state.lastBanner)
        .Bind(5, state.soulsDay)
        .Bind(6, state.soulsToday)
        .Run();
  }
  // The test is for presence, not content: no map leaves the stored levels alone, while an empty
  // map deletes them all.
  if (const std::optional<std::map<int, int>>& research = change.research) {
    session.Use("DELETE FROM player_research_tree WHERE player_id = ?1").Bind(1, playerId).Run();
    for (const auto& [id, level] : *research) {
      SqlStatement insert = session.Use(
          "INSERT INTO player_research_tree (player_id, research_id, level) VALUES (?1, ?2, ?3)");
      insert.Bind(1, playerId).Bind(2, static_cast<int64_t>(id)).Bind(3, static_cast<int64_t>(level)).Run();
    }
  }
  for (const auto& [name, delta] : change.counterDeltas) {
    if (delta != 0) PlayerStoreCounters::Add(session, playerId, name, delta);
  }
}
