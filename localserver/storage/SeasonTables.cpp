/*
 * Reads and writes seasons, their scores, bonus events and minigames through the session the
 * caller passes in, and keeps no state between calls. Nothing here opens or commits a transaction,
 * so steps that must hold together belong in one transaction of the caller. A season's scores are
 * raised while it is played; once it has ended, it can be found as unsettled, ranked, finished
 * player by player and marked settled. Lookups by time take the caller's clock, and their boundary
 * rules differ between seasons, events and minigames.
 */
#include "localserver/storage/SeasonTables.h"

#include "localserver/storage/StoreDatabase.h"

namespace SeasonTables {

namespace {

// Advances the query by one row, so it serves both single lookups and the loop in EndedUnsettled.
// The SELECT must list season_id, start_at and end_at in that order, since columns are read by
// position.
std::optional<Season> OneSeason(SqlStatement& query) {
  if (!query.Step()) return std::nullopt;
  return Season{query.ColumnInt(0), query.ColumnInt(1), query.ColumnInt(2)};
}

}  // namespace

// Both ends are inclusive, matching the strict end_at < now of LastEnded and EndedUnsettled: a
// season from 100 to 200 is still current at 200 and has ended at 201. If seasons overlap, the
// highest id wins.
std::optional<Season> Current(SqlSession& session, int64_t now) {
  SqlStatement running = session.Use(
      "SELECT season_id, start_at, end_at FROM seasons WHERE start_at <= ?1 AND ?1 <= end_at "
      "ORDER BY season_id DESC LIMIT 1");
  running.Bind(1, now);
  if (std::optional<Season> s = OneSeason(running)) return s;
  return NextAfter(session, now);
}

std::optional<Season> NextAfter(SqlSession& session, int64_t after) {
  SqlStatement next = session.Use(
      "SELECT season_id, start_at, end_at FROM seasons WHERE start_at > ?1 "
      "ORDER BY start_at, season_id LIMIT 1");
  next.Bind(1, after);
  return OneSeason(next);
}

std::optional<Season> LastEnded(SqlSession& session, int64_t now) {
  SqlStatement query = session.Use(
      "SELECT season_id, start_at, end_at FROM seasons WHERE end_at < ?1 "
      "ORDER BY end_at DESC, season_id DESC LIMIT 1");
  query.Bind(1, now);
  return OneSeason(query);
}

// Returns the lowest id first, and a season keeps appearing here until MarkSettled is called for
// it.
std::vector<Season> EndedUnsettled(SqlSession& session, int64_t now) {
  SqlStatement query = session.Use(
      "SELECT season_id, start_at, end_at FROM seasons WHERE end_at < ?1 AND settled = 0 "
      "ORDER BY season_id");
  query.Bind(1, now);
  std::vector<Season> out;
  while (std::optional<Season> s = OneSeason(query)) out.push_back(*s);
  return out;
}

void AddSeason(SqlSession& session, int64_t startAt, int64_t endAt) {
  SqlStatement last = session.Use("SELECT COALESCE(MAX(season_id), 0) FROM seasons");
  // COALESCE turns the NULL maximum of an empty table into 0, so the first season gets id 1. Ids
  // follow the order of adding, not the dates.
  const int64_t id = last.Step() ? last.ColumnInt(0) + 1 : 1;
  session.Use("INSERT INTO seasons (season_id, start_at, end_at) VALUES (?1, ?2, ?3)")
      .Bind(1, id)
      .Bind(2, startAt)
      .Bind(3, endAt)
      .Run();
}

void MarkSettled(SqlSession& session, int64_t seasonId) {
  session.Use("UPDATE seasons SET settled = 1 WHERE season_id = ?1").Bind(1, seasonId).Run();
}

// Both season dates count as inside. EXISTS yields a season once however many prestiges match, and
// the descending id picks the latest.
int64_t JoinedSeason(SqlSession& session, std::string_view playerId, int64_t joinStage) {
  SqlStatement query = session.Use(
      "SELECT s.season_id FROM seasons s WHERE EXISTS (SELECT 1 FROM player_prestige_log l "
      "WHERE l.player_id = ?1 AND l.prestiged_at >= s.start_at AND l.prestiged_at <= s.end_at "
      "AND l.max_prestige_stage >= ?2) ORDER BY s.season_id DESC LIMIT 1");
  query.Bind(1, playerId).Bind(2, joinStage);
  return query.Step() ? query.ColumnInt(0) : -1;
}

int64_t BelievedRunStage(SqlSession& session, std::string_view playerId) {
  SqlStatement query =
      session.Use("SELECT max_reported_stage FROM player_prestige WHERE player_id = ?1");
  query.Bind(1, playerId);
  // A player without a prestige row counts as being at stage 1.
  return query.Step() ? query.ColumnInt(0) : 1;
}

// The upsert's WHERE leaves the row untouched unless the stage is strictly higher, so repeating a
// score keeps its earlier reached_at, which decides ties in Ranked. With 40 stored at time 150,
// another 40 at 180 changes nothing, while 45 at 200 replaces both values.
int64_t RaiseScore(SqlSession& session, int64_t seasonId, std::string_view playerId,
                   int64_t stage, double now) {
  session
      .Use(
          "INSERT INTO season_scores (season_id, player_id, stage, reached_at) "
          "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (season_id, player_id) DO UPDATE SET "
          "stage = excluded.stage, reached_at = excluded.reached_at "
          "WHERE excluded.stage > season_scores.stage")
      .Bind(1, seasonId)
      .Bind(2, playerId)
      .Bind(3, stage)
      .BindDouble(4, now)
      .Run();
  // Read back because the stored score may be higher than the stage passed in.
  return ScoreOf(session, seasonId, playerId);
}

int64_t ScoreOf(SqlSession& session, int64_t seasonId, std::string_view playerId) {
  SqlStatement query =
      session.Use("SELECT stage FROM season_scores WHERE season_id = ?1 AND player_id = ?2");
  query.Bind(1, seasonId).Bind(2, playerId);
  return query.Step() ? query.ColumnInt(0) : 0;
}

// Scores of stage 0 and those without a players row are left out. The player id settles what stage
// and time leave equal, so the order is repeatable. finalRank is the rank stored by Finish, not
// the position in this list.
std::vector<Score> Ranked(SqlSession& session, int64_t seasonId) {
  SqlStatement query = session.Use(
      "SELECT s.player_id, p.player_code, p.display_name, p.country_code, s.stage, s.final_rank "
      "FROM season_scores s JOIN players p ON p.player_id = s.player_id "
      "WHERE s.season_id = ?1 AND s.stage > 0 ORDER BY s.stage DESC, s.reached_at, s.player_id");
  query.Bind(1, seasonId);
  std::vector<Score> out;
  while (query.Step()) {
    out.push_back({query.ColumnText(0), query.ColumnText(1), query.ColumnText(2),
                   query.ColumnText(3), query.ColumnInt(4), query.ColumnInt(5)});
  }
  return out;
}

// The paid = 0 condition lets only the first call take effect; a repeat keeps the original rank
// and reward. A player without a score row gets none here.
void Finish(SqlSession& session, int64_t seasonId, std::string_view playerId, int64_t rank,
            std::string_view reward) {
  session
      .Use(
          "UPDATE season_scores SET final_rank = ?3, reward = ?4, paid = 1 "
          "WHERE season_id = ?1 AND player_id = ?2 AND paid = 0")
      .Bind(1, seasonId)
      .Bind(2, playerId)
      .Bind(3, rank)
      .Bind(4, reward)
      .Run();
}

// The end is exclusive here, unlike a season's. The latest start wins, so an event in preview
// hides one still running: with A running 100 to 300 and B previewed at 200 to start at 300, time
// 250 gives B.
std::optional<ScheduledEvent> CurrentEvent(SqlSession& session, int64_t now) {
  SqlStatement query = session.Use(
      "SELECT event_id, event_type, preview_at, start_at, end_at, limit_free, limit_paid, "
      "limit_vip, bonuses FROM scheduled_events WHERE preview_at <= ?1 AND ?1 < end_at "
      "ORDER BY start_at DESC, event_id LIMIT 1");
  query.Bind(1, now);
  if (!query.Step()) return std::nullopt;
  ScheduledEvent e;
  e.id = query.ColumnText(0);
  e.type = query.ColumnText(1);
  e.previewAt = query.ColumnInt(2);
  e.startAt = query.ColumnInt(3);
  e.endAt = query.ColumnInt(4);
  e.limitFree = query.ColumnInt(5);
  e.limitPaid = query.ColumnInt(6);
  e.limitVip = query.ColumnInt(7);
  e.bonuses = query.ColumnText(8);
  return e;
}

// An id already present keeps its stored row, so adding the same event again is harmless but
// cannot edit it.
void AddEvent(SqlSession& session, const ScheduledEvent& e) {
  session
      .Use(
          "INSERT INTO scheduled_events (event_id, event_type, preview_at, start_at, end_at, "
          "limit_free, limit_paid, limit_vip, bonuses) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
          "?9) ON CONFLICT (event_id) DO NOTHING")
      .Bind(1, e.id)
      .Bind(2, e.type)
      .Bind(3, e.previewAt)
      .Bind(4, e.startAt)
      .Bind(5, e.endAt)
      .Bind(6, e.limitFree)
      .Bind(7, e.limitPaid)
      .Bind(8, e.limitVip)
      .Bind(9, e.bonuses)
      .Run();
}

// The half-open range lets adjoining windows share a boundary without counting a prestige twice:
// one made at 200 falls in [200, 300), not in [100, 200).
int64_t PrestigesBetween(SqlSession& session, std::string_view playerId, int64_t from, int64_t to) {
  SqlStatement query = session.Use(
      "SELECT COUNT(*) FROM player_prestige_log WHERE player_id = ?1 AND prestiged_at >= ?2 "
      "AND prestiged_at < ?3");
  query.Bind(1, playerId).BindDouble(2, static_cast<double>(from)).BindDouble(3, static_cast<double>(to));
  return query.Step() ? query.ColumnInt(0) : 0;
}

std::vector<Minigame> ListedMinigames(SqlSession& session, int64_t now) {
  SqlStatement query = session.Use(
      "SELECT minigame_id, minigame_type, preview_at, start_at, end_at, review_at FROM minigames "
      "WHERE preview_at <= ?1 AND ?1 <= review_at ORDER BY minigame_type, start_at DESC, "
      "minigame_id");
  query.Bind(1, now);
  std::vector<Minigame> out;
  while (query.Step()) {
    Minigame m{query.ColumnText(0), query.ColumnText(1), query.ColumnInt(2),
               query.ColumnInt(3),  query.ColumnInt(4),  query.ColumnInt(5)};
    // Rows come grouped by type with the latest start first, so comparing with the last kept entry
    // is enough to drop the older ones. This depends on the ORDER BY above.
    if (!out.empty() && out.back().type == m.type) continue;
    out.push_back(m);
  }
  return out;
}

// As with events, an existing id is left unchanged.
void AddMinigame(SqlSession& session, const Minigame& m) {
  session
      .Use(
          "INSERT INTO minigames (minigame_id, minigame_type, preview_at, start_at, end_at, "
          "review_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (minigame_id) DO NOTHING")
      .Bind(1, m.id)
      .Bind(2, m.type)
      .Bind(3, m.previewAt)
      .Bind(4, m.startAt)
      .Bind(5, m.endAt)
      .Bind(6, m.reviewAt)
      .Run();
}

}  // namespace SeasonTables
