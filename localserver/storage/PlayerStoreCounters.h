#pragma once
// The currency counters as the store's own parts read and change them, in the caller's session
// (inside its transaction). A change is always relative: an amount added to what is stored at
// the moment of the write, never a total worked out from an earlier read, so no other change
// can be written over.
#include <map>
#include <string>
#include <string_view>

#include "localserver/storage/StoreDatabase.h"

namespace PlayerStoreCounters {

inline std::map<std::string, double> All(SqlSession& session, std::string_view playerId) {
  std::map<std::string, double> counters;
  SqlStatement query =
      session.Use("SELECT name, amount FROM player_currencies WHERE player_id = ?1");
  query.Bind(1, playerId);
  while (query.Step()) counters[query.ColumnText(0)] = query.ColumnDouble(1);
  return counters;
}

// One counter of those `All` read: 0 for a counter without a row.
inline double In(const std::map<std::string, double>& counters, const std::string& name) {
  const auto found = counters.find(name);
  return found == counters.end() ? 0.0 : found->second;
}

inline double One(SqlSession& session, std::string_view playerId, std::string_view name) {
  SqlStatement query =
      session.Use("SELECT amount FROM player_currencies WHERE player_id = ?1 AND name = ?2");
  query.Bind(1, playerId).Bind(2, name);
  return query.Step() ? query.ColumnDouble(0) : 0;
}

inline void Add(SqlSession& session, std::string_view playerId, std::string_view name,
                double delta) {
  SqlStatement upsert = session.Use(
      "INSERT INTO player_currencies (player_id, name, amount) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (player_id, name) DO UPDATE SET "
      "amount = player_currencies.amount + excluded.amount");
  upsert.Bind(1, playerId).Bind(2, name).BindDouble(3, delta).Run();
}

// Adds every nonzero delta of `deltas` in one statement.
inline void AddAll(SqlSession& session, std::string_view playerId,
                   const std::map<std::string, double>& deltas) {
  int rows = 0;
  for (const auto& entry : deltas) rows += entry.second != 0 ? 1 : 0;
  if (rows == 0) return;
  // ?1 is the player of every row: a row is (?1, name, delta).
  std::string values;
  for (int row = 0; row < rows; ++row) {
    values += (row == 0 ? "(?1, ?" : ", (?1, ?") + std::to_string(2 + 2 * row) + ", ?" +
              std::to_string(3 + 2 * row) + ")";
  }
  SqlStatement upsert = session.Use(KeptSqlText(
      "INSERT INTO player_currencies (player_id, name, amount) VALUES " + values +
      " ON CONFLICT (player_id, name) DO UPDATE SET "
      "amount = player_currencies.amount + excluded.amount"));
  upsert.Bind(1, playerId);
  int at = 2;
  for (const auto& [name, delta] : deltas) {
    if (delta == 0) continue;
    upsert.Bind(at, name);
    upsert.BindDouble(at + 1, delta);
    at += 2;
  }
  upsert.Run();
}

// Raises a counter to `floor` unless it holds more already: a counter that only grows, set from
// a figure of the device, cannot be lowered by a report that was overtaken.
inline void Raise(SqlSession& session, std::string_view playerId, std::string_view name,
                  double floor) {
  SqlStatement upsert = session.Use(
      "INSERT INTO player_currencies (player_id, name, amount) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (player_id, name) DO UPDATE SET "
      "amount = {greatest}(player_currencies.amount, excluded.amount)");
  upsert.Bind(1, playerId).Bind(2, name).BindDouble(3, floor).Run();
}

// Holds the player against every other server's transaction on them until this one ends.
inline void LockPlayer(SqlSession& session, std::string_view playerId) {
  session.LockKey("player " + std::string(playerId));
}

}  // namespace PlayerStoreCounters
