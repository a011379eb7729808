/*
 * Keeps the attacks of each raid as numbered rows, with the damage stored as JSON text: Record
 * appends one under the next number and OfRaid returns them in that order.
 */
#include "localserver/storage/RaidAttackLogs.h"

#include "localserver/storage/StoreDatabase.h"

namespace RaidAttackLogs {

// The row's own attackNumber is ignored.
void Record(SqlSession& s, int64_t raidId, const RaidAttackLogRow& row) {
  // The clans' lock holds while this runs, so the next number cannot be taken twice.
  SqlStatement q =
      s.Use("SELECT COALESCE(MAX(attack_number), 0) FROM raid_attack_logs WHERE raid_id = ?1");
  q.Bind(1, raidId);
  // Numbers start at 1 for each raid; after attacks 1 to 3 the next is 4.
  const int64_t next = (q.Step() ? q.ColumnInt(0) : 0) + 1;
  s.Use(
       "INSERT INTO raid_attack_logs (raid_id, attack_number, player_id, share, damage, made_at) "
       "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
      .Bind(1, raidId)
      .Bind(2, next)
      .Bind(3, row.playerId)
      .Bind(4, row.share)
      .Bind(5, row.damage.dump())
      .Bind(6, row.madeAt)
      .Run();
}

std::vector<RaidAttackLogRow> OfRaid(SqlSession& s, int64_t raidId) {
  std::vector<RaidAttackLogRow> rows;
  SqlStatement q = s.Use(
      "SELECT attack_number, player_id, share, damage, made_at FROM raid_attack_logs "
      "WHERE raid_id = ?1 ORDER BY attack_number");
  q.Bind(1, raidId);
  while (q.Step()) {
    RaidAttackLogRow row;
    row.attackNumber = q.ColumnInt(0);
    row.playerId = q.ColumnText(1);
    row.share = q.ColumnText(2);
    row.damage = platform::Json::parse(q.ColumnText(3), nullptr, false);
    // Damage that does not parse, or is not an object, becomes an empty object, so readers can
    // look up keys without checking its type.
    if (!row.damage.is_object()) row.damage = platform::Json::object();
    row.madeAt = q.ColumnInt(4);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace RaidAttackLogs
