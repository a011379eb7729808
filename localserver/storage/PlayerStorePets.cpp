// The pet rows of the player store: experience per pet and one state row of eggs and quests.
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"

namespace {

// Experience and state come from separate tables and do not depend on each other: `xp` can be
// filled while the state fields still hold their defaults.
PlayerStore::PetRecord ReadPets(SqlSession& session, std::string_view playerId) {
  PlayerStore::PetRecord record;
  SqlStatement pets =
      session.Use("SELECT pet_id, xp FROM player_pets WHERE player_id = ?1 ORDER BY pet_id");
  pets.Bind(1, playerId);
  while (pets.Step()) record.xp[pets.ColumnText(0)] = pets.ColumnInt(1);
  SqlStatement state = session.Use(
      "SELECT egg_start, seasonal_egg_start, ad_day, ad_taken, quests FROM player_pet_state "
      "WHERE player_id = ?1");
  state.Bind(1, playerId);
  if (state.Step()) {
    // Marks that a state row was found, which lets a caller tell a player with no state yet from
    // one whose stored values happen to equal the defaults.
    record.exists = true;
    record.eggStart = state.ColumnDouble(0);
    record.seasonalEggStart = state.ColumnDouble(1);
    record.adDay = state.ColumnInt(2);
    record.adTaken = state.ColumnInt(3);
    record.quests = state.ColumnText(4);
  }
  return record;
}

}  // namespace

PlayerStore::PetRecord PlayerStore::Pets(std::string_view playerId) {
  return db_->Run([&](SqlSession& session) { return ReadPets(session, playerId); });
}

// For callers already inside a transaction: they see the pets in their own session, including what
// they have written there so far.
PlayerStore::PetRecord PlayerStore::PetsIn(SqlSession& session, std::string_view playerId) {
  return ReadPets(session, playerId);
}

// The pets and counters are read after the lock, so an egg or reward judged by `decide` cannot be
// taken twice by two requests that both saw the old state.
bool PlayerStore::ChangePets(std::string_view playerId, const PetDecision& decide) {
  return db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    std::optional<PetChange> change =
        decide(ReadPets(session, playerId), PlayerStoreCounters::All(session, playerId));
    if (!change) return false;
    WritePetChange(session, playerId, *change);
    return true;
  });
}

// Expects the caller to hold the transaction and the player lock, as ChangePets does. Of the state
// record only the egg, ad and quest fields are stored; its `xp` map is ignored here, so experience
// changes solely through `xpDeltas`.
void PlayerStore::WritePetChange(SqlSession& session, std::string_view playerId,
                                 const PetChange& change) {
  for (const auto& [petId, delta] : change.xpDeltas) {
    if (delta == 0) continue;
    // Adds to the stored experience: 120 with a delta of 30 becomes 150. A pet without a row
    // starts at the delta itself.
    SqlStatement upsert = session.Use(
        "INSERT INTO player_pets (player_id, pet_id, xp) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (player_id, pet_id) DO UPDATE SET xp = player_pets.xp + excluded.xp");
    upsert.Bind(1, playerId).Bind(2, petId).Bind(3, delta).Run();
  }
  // An absent state leaves the row untouched, so a change of experience alone cannot reset the
  // eggs or quests. A present one replaces all five columns and creates the row if needed, after
  // which ReadPets reports `exists`.
  if (const std::optional<PetRecord>& state = change.state) {
    SqlStatement upsert = session.Use(
        "INSERT INTO player_pet_state (player_id, egg_start, seasonal_egg_start, ad_day, "
        "ad_taken, quests) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
        "ON CONFLICT (player_id) DO UPDATE SET egg_start = excluded.egg_start, "
        "seasonal_egg_start = excluded.seasonal_egg_start, ad_day = excluded.ad_day, "
        "ad_taken = excluded.ad_taken, quests = excluded.quests");
    upsert.Bind(1, playerId)
        .BindDouble(2, state->eggStart)
        .BindDouble(3, state->seasonalEggStart)
        .Bind(4, state->adDay)
        .Bind(5, state->adTaken)
        .Bind(6, state->quests)
        .Run();
  }
  // Costs and rewards go in as amounts, in the same transaction as the pets they belong to.
  for (const auto& [name, delta] : change.counterDeltas) {
    if (delta != 0) PlayerStoreCounters::Add(session, playerId, name, delta);
  }
}
