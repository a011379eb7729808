// The perks' and spells' tables of the player store.
#include <algorithm>

#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"

// Tries a perk credit first. Without one, the price comes from the single counter named by
// balanceKey or, if that is empty, from the diamond counters. A named balance that is too low ends
// in TooPoor and does not fall through to the diamond counters.
PlayerStore::PerkUseResult PlayerStore::UsePerk(std::string_view playerId, const PerkUse& use,
                                                int64_t now) {
  // The check and the spend land together: two requests at once cannot both pass the check.
  return db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    auto counter = [&](const std::string& name) {
      return PlayerStoreCounters::One(session, playerId, name);
    };
    auto spend = [&](const std::string& name, double amount) {
      PlayerStoreCounters::Add(session, playerId, name, amount);
    };
    const std::string spentKey = use.perk + "_spent";
    PerkUseResult result = PerkUseResult::TooPoor;
    // Credits are the received count minus the spent count: 3 received and 2 spent leave one to
    // use, while 3 and 3 go on to the paid ways.
    if (counter(use.receivedKey) - counter(spentKey) >= 1) {
      spend(spentKey, 1);
      result = PerkUseResult::PaidWithCredit;
    } else if (!use.balanceKey.empty()) {
      if (counter(use.balanceKey) >= use.diamondCost) {
        spend(use.balanceKey, -use.diamondCost);
        result = PerkUseResult::PaidWithDiamonds;
      }
    } else {
      // No counter holds the balance here; it is the sum of what was received less what was spent.
      // With 125 received and 70 spent, 55 remain, so a cost of 50 passes and raises
      // diamond_spent_server by 50.
      const double received =
          counter("diamond_received_server") + counter("diamond_received_local") +
          counter("diamond_received_achievement") + counter("diamond_received_fairy");
      const double spent = counter("diamond_spent_server") + counter("diamond_spent_local");
      if (received - spent >= use.diamondCost) {
        spend("diamond_spent_server", use.diamondCost);
        result = PerkUseResult::PaidWithDiamonds;
      }
    }
    if (result == PerkUseResult::TooPoor) return result;  // nothing was written
    spend("perks_used", 1);  // every use, however paid: the perk achievement counts them
    // A perk with no duration is paid and counted but leaves no stack row.
    if (use.seconds > 0) {
      // Clears the ended stacks of all the player's perks. A stack ending exactly now counts as
      // ended, as it does in PerkStackEnds.
      session.Use("DELETE FROM player_perk_stacks WHERE player_id = ?1 AND ends_at <= ?2")
          .Bind(1, playerId)
          .Bind(2, now)
          .Run();
      session.Use("INSERT INTO player_perk_stacks (player_id, perk, ends_at) VALUES (?1, ?2, ?3)")
          .Bind(1, playerId)
          .Bind(2, use.perk)
          .Bind(3, now + use.seconds)
          .Run();
      // Keeps the maxStacks rows that end last, the new one included in the count. With a limit of
      // 2 and ends at 100, 200 and 300, the offset passes over 300 and 200, and 100 is deleted.
      session
          .Use(
              "DELETE FROM player_perk_stacks WHERE {rowid} IN (SELECT {rowid} FROM "
              "player_perk_stacks WHERE player_id = ?1 AND perk = ?2 ORDER BY ends_at DESC "
              "LIMIT {all_rows} OFFSET ?3)")
          .Bind(1, playerId)
          .Bind(2, use.perk)
          .Bind(3, static_cast<int64_t>(use.maxStacks))
          .Run();
    }
    return result;
  });
}

// The ends come back soonest first; an empty list means no running stack.
std::vector<int64_t> PlayerStore::PerkStackEnds(std::string_view playerId, std::string_view perk,
                                                int64_t now) {
  return db_->Run([&](SqlSession& session) {
    // Every perk's stacks in one read: a request asks for each perk in turn, and its reads
    // answer the same statement again (RequestReads).
    SqlStatement query = session.Use(
        "SELECT perk, ends_at FROM player_perk_stacks WHERE player_id = ?1 AND ends_at > ?2 "
        "ORDER BY ends_at");
    query.Bind(1, playerId).Bind(2, now);
    std::vector<int64_t> ends;
    while (query.Step()) {
      if (query.ColumnText(0) == perk) ends.push_back(query.ColumnInt(1));
    }
    return ends;
  });
}

std::string PlayerStore::EquippedSpells(std::string_view playerId) {
  return db_->Run([&](SqlSession& session) {
    SqlStatement query = session.Use("SELECT spells FROM player_spells WHERE player_id = ?1");
    query.Bind(1, playerId);
    // A player without a row and one with a blank value both give an empty string.
    return query.Step() ? query.ColumnText(0) : std::string();
  });
}

void PlayerStore::SetEquippedSpells(std::string_view playerId, std::string_view spells) {
  db_->Run([&](SqlSession& session) {
    // The closing WHERE skips the update when the same spells are sent again.
    session
        .Use(
            "INSERT INTO player_spells (player_id, spells) VALUES (?1, ?2) "
            "ON CONFLICT (player_id) DO UPDATE SET spells = excluded.spells "
            "WHERE player_spells.spells <> excluded.spells")
        .Bind(1, playerId)
        .Bind(2, spells)
        .Run();
  });
}
