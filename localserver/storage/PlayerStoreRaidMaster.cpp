/*
 * Keeps each clan's best level for a season and turns it into a final ranking. NoteProgress feeds
 * the progress rows, Standings ranks them on the fly, and PutResult stores a ranked row that
 * Result reads back later. MarkReckoned tells its caller whether this call was the first for the
 * season. Transactions are left to the caller, whose session every function uses.
 */
#include "localserver/storage/RaidMasterTierStore.h"

#include "localserver/storage/StoreDatabase.h"

namespace RaidMasterTierStore {

// Only a higher level updates the row: level 12 noted at 100 and again at 200 keeps 100, which
// wins ties in Standings.
void NoteProgress(SqlSession& s, int64_t season, const std::string& clan, int64_t level,
                  int64_t now) {
  s.Use("INSERT INTO raid_master_progress (season, clan_code, level, reached_at) VALUES "
        "(?1, ?2, ?3, ?4) ON CONFLICT (season, clan_code) DO UPDATE SET level = excluded.level, "
        "reached_at = excluded.reached_at WHERE raid_master_progress.level < excluded.level")
      .Bind(1, season)
      .Bind(2, clan)
      .Bind(3, level)
      .Bind(4, now)
      .Run();
}

std::vector<ClanResult> Standings(SqlSession& s, int64_t season) {
  std::vector<ClanResult> out;
  SqlStatement q = s.Use(
      "SELECT clan_code, level FROM raid_master_progress WHERE season = ?1 "
      "ORDER BY level DESC, reached_at ASC, clan_code ASC");
  q.Bind(1, season);
  while (q.Step()) {
    ClanResult r;
    r.clanCode = q.ColumnText(0);
    r.level = q.ColumnInt(1);
    // Ranks are 1, 2, 3 with no shared places, even at equal levels.
    r.rank = static_cast<int64_t>(out.size()) + 1;
    out.push_back(r);
  }
  return out;
}

bool MarkReckoned(SqlSession& s, int64_t season, int64_t now) {
  SqlStatement q = s.Use(
      "INSERT INTO raid_master_seasons (season, reckoned_at) VALUES (?1, ?2) "
      "ON CONFLICT (season) DO NOTHING");
  q.Bind(1, season).Bind(2, now).Run();
  return q.Changes() > 0;
}

void PutResult(SqlSession& s, int64_t season, const ClanResult& result) {
  s.Use("INSERT INTO raid_master_results (season, clan_code, clan_rank, level) VALUES "
        "(?1, ?2, ?3, ?4) ON CONFLICT (season, clan_code) DO NOTHING")
      .Bind(1, season)
      .Bind(2, result.clanCode)
      .Bind(3, result.rank)
      .Bind(4, result.level)
      .Run();
}

// With no stored row, rank and level keep ClanResult's defaults.
ClanResult Result(SqlSession& s, int64_t season, const std::string& clan) {
  ClanResult r;
  r.clanCode = clan;
  SqlStatement q = s.Use(
      "SELECT clan_rank, level FROM raid_master_results WHERE season = ?1 AND clan_code = ?2");
  q.Bind(1, season).Bind(2, clan);
  if (q.Step()) {
    r.rank = q.ColumnInt(0);
    r.level = q.ColumnInt(1);
  }
  return r;
}

}  // namespace RaidMasterTierStore
