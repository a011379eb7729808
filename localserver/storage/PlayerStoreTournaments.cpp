// The tournament tables of the player store.
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"
#include "localserver/storage/PlayerStoreEquipmentRows.h"
#include "localserver/storage/TournamentTables.h"

namespace {

// ReadSeat reads these columns by position, so a change in order must be made in both. The "s."
// prefix requires each query to name the seats table s.
constexpr const char* kSeatColumns =
    "s.tournament_id, s.player_id, s.bracket, s.prize_id, s.stage, s.glory, s.reached_at, "
    "s.joined_at, s.retired, s.claimed, s.start_stage";
// The index of the first column after the seat's own. It must equal the number of names in
// kSeatColumns, or Board reads its player columns from the wrong places.
constexpr int kSeatColumnCount = 11;

TournamentSeatRow ReadSeat(const SqlStatement& q) {
  TournamentSeatRow s;
  s.tournamentId = q.ColumnText(0);
  s.playerId = q.ColumnText(1);
  s.bracket = q.ColumnInt(2);
  s.prizeId = q.ColumnInt(3);
  s.stage = q.ColumnInt(4);
  s.glory = q.ColumnInt(5);
  s.reachedAt = q.ColumnInt(6);
  s.joinedAt = q.ColumnInt(7);
  s.retired = q.ColumnInt(8) != 0;
  s.claimed = q.ColumnInt(9) != 0;
  s.startStage = q.ColumnInt(10);
  return s;
}

// The looks of the player a board row joins as `l`; a player who never changed them has the
// defaults.
constexpr const char* kLooksColumns =
    ", COALESCE(l.avatar, 'Avatar1'), COALESCE(l.frame, ''), COALESCE(l.title, 0)";

// Reads the three columns of kLooksColumns from wherever they start, since seats and challenge
// entries put a different number of columns before them.
BoardLooks ReadLooks(const SqlStatement& q, int first) {
  BoardLooks looks;
  looks.avatar = q.ColumnText(first);
  looks.frame = q.ColumnText(first + 1);
  looks.title = q.ColumnInt(first + 2);
  return looks;
}

}  // namespace

std::optional<TournamentRow> TournamentTables::Tournament(std::string_view id) {
  SqlStatement q = session_.Use(
      "SELECT tournament_id, start_at, end_at, rewards_expire_at, bonus_type, bonus_amount, "
      "prize_type, is_super FROM tournaments WHERE tournament_id = ?1");
  q.Bind(1, id);
  if (!q.Step()) return std::nullopt;
  TournamentRow t;
  t.id = q.ColumnText(0);
  t.startAt = q.ColumnInt(1);
  t.endAt = q.ColumnInt(2);
  t.rewardsExpireAt = q.ColumnInt(3);
  t.bonusType = q.ColumnText(4);
  t.bonusAmount = q.ColumnDouble(5);
  t.prizeType = q.ColumnText(6);
  t.isSuper = q.ColumnInt(7) != 0;
  return t;
}

// The first write fixes the tournament's terms: calling this again with other times or prizes
// changes nothing, so it can be called whenever the row is needed.
void TournamentTables::EnsureTournament(const TournamentRow& t) {
  session_
      .Use(
          "INSERT INTO tournaments (tournament_id, start_at, end_at, rewards_expire_at, "
          "bonus_type, bonus_amount, prize_type, is_super) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) "
          "ON CONFLICT (tournament_id) DO NOTHING")
      .Bind(1, t.id)
      .Bind(2, t.startAt)
      .Bind(3, t.endAt)
      .Bind(4, t.rewardsExpireAt)
      .Bind(5, t.bonusType)
      .BindDouble(6, t.bonusAmount)
      .Bind(7, t.prizeType)
      .Bind(8, int64_t{t.isSuper ? 1 : 0})
      .Run();
}

std::optional<TournamentSeatRow> TournamentTables::Seat(std::string_view tournamentId,
                                                        std::string_view playerId) {
  // Built once from constant parts and kept for later calls; the ids are bound, never joined into
  // the text.
  static const std::string sql = std::string("SELECT ") + kSeatColumns +
                                 " FROM tournament_seats s WHERE s.tournament_id = ?1 "
                                 "AND s.player_id = ?2";
  SqlStatement q = session_.Use(sql.c_str());
  q.Bind(1, tournamentId).Bind(2, playerId);
  if (!q.Step()) return std::nullopt;
  return ReadSeat(q);
}

// Finds the latest joined seat whose prize is not yet claimed, in any tournament. A retired seat
// still counts as open until it is claimed.
std::optional<TournamentSeatRow> TournamentTables::OpenSeat(std::string_view playerId) {
  static const std::string sql = std::string("SELECT ") + kSeatColumns +
                                 " FROM tournament_seats s WHERE s.player_id = ?1 AND "
                                 "s.claimed = 0 ORDER BY s.joined_at DESC LIMIT 1";
  SqlStatement q = session_.Use(sql.c_str());
  q.Bind(1, playerId);
  if (!q.Step()) return std::nullopt;
  return ReadSeat(q);
}

// Writes the whole seat, replacing every column but the key. To change one field, read the seat
// first, alter it and put it back, under the tournaments' lock so that no other change is lost
// between.
void TournamentTables::PutSeat(const TournamentSeatRow& s) {
  session_
      .Use(
          "INSERT INTO tournament_seats (tournament_id, player_id, bracket, prize_id, stage, "
          "glory, reached_at, joined_at, retired, claimed, start_stage) VALUES "
          "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11) ON CONFLICT (tournament_id, player_id) DO "
          "UPDATE SET bracket = excluded.bracket, prize_id = excluded.prize_id, "
          "stage = excluded.stage, glory = excluded.glory, reached_at = excluded.reached_at, "
          "joined_at = excluded.joined_at, retired = excluded.retired, claimed = excluded.claimed, "
          "start_stage = excluded.start_stage")
      .Bind(1, s.tournamentId)
      .Bind(2, s.playerId)
      .Bind(3, s.bracket)
      .Bind(4, s.prizeId)
      .Bind(5, s.stage)
      .Bind(6, s.glory)
      .Bind(7, s.reachedAt)
      .Bind(8, s.joinedAt)
      .Bind(9, int64_t{s.retired ? 1 : 0})
      .Bind(10, int64_t{s.claimed ? 1 : 0})
      .Bind(11, s.startStage)
      .Run();
}

// Picks the lowest-numbered bracket of this prize with fewer than size seats, or a new number if
// all are full. It reserves nothing: the caller must put the seat under the same lock, or two
// joins could take the last place.
int64_t TournamentTables::BracketWithRoom(std::string_view tournamentId, int64_t prizeId,
                                          int64_t size) {
  SqlStatement q = session_.Use(
      "SELECT bracket, COUNT(*) FROM tournament_seats WHERE tournament_id = ?1 AND prize_id = ?2 "
      "GROUP BY bracket ORDER BY bracket");
  q.Bind(1, tournamentId).Bind(2, prizeId);
  while (q.Step()) {
    if (q.ColumnInt(1) < size) return q.ColumnInt(0);
  }
  // The new number comes from the highest bracket of the whole tournament, not just of this prize,
  // so brackets of different prizes never share a number. If prize 1 fills brackets 1 and 3 and
  // prize 2 has bracket 2, the next for prize 1 is 4. An empty tournament starts at 1.
  SqlStatement top =
      session_.Use("SELECT COALESCE(MAX(bracket), 0) FROM tournament_seats WHERE tournament_id = ?1");
  top.Bind(1, tournamentId);
  return (top.Step() ? top.ColumnInt(0) : 0) + 1;
}

// Ranks by stage, then glory, then who reached it first, then who joined first. The player id
// comes last so that full ties keep the same order on every read. A seat without a players row is
// left out, while missing looks only give the defaults.
std::vector<TournamentBoardRow> TournamentTables::Board(std::string_view tournamentId,
                                                        int64_t bracket) {
  static const std::string sql =
      std::string("SELECT ") + kSeatColumns + ", p.player_code, p.display_name, p.country_code" +
      kLooksColumns +
      " FROM tournament_seats s JOIN players p ON p.player_id = s.player_id "
      "LEFT JOIN player_looks l ON l.player_id = s.player_id "
      "WHERE s.tournament_id = ?1 AND s.bracket = ?2 "
      "ORDER BY s.stage DESC, s.glory DESC, s.reached_at ASC, s.joined_at ASC, s.player_id ASC";
  SqlStatement q = session_.Use(sql.c_str());
  q.Bind(1, tournamentId).Bind(2, bracket);
  std::vector<TournamentBoardRow> rows;
  while (q.Step()) {
    TournamentBoardRow row;
    row.seat = ReadSeat(q);
    row.playerCode = q.ColumnText(kSeatColumnCount);
    row.displayName = q.ColumnText(kSeatColumnCount + 1);
    row.countryCode = q.ColumnText(kSeatColumnCount + 2);
    // The three player columns sit at 11 to 13, so the looks start at 14.
    row.looks = ReadLooks(q, kSeatColumnCount + 3);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Counts seats in all tournaments, including retired and claimed ones. PutSeat on an existing seat
// does not raise it.
int64_t TournamentTables::JoinCount(std::string_view playerId) {
  SqlStatement q = session_.Use("SELECT COUNT(*) FROM tournament_seats WHERE player_id = ?1");
  q.Bind(1, playerId);
  return q.Step() ? q.ColumnInt(0) : 0;
}

// The player's running total, kept apart from the glory in each seat. Writing a seat does not
// change it; only AddGlory here does. No row reads as 0.
int64_t TournamentTables::Glory(std::string_view playerId) {
  SqlStatement q = session_.Use("SELECT glory FROM player_tournament WHERE player_id = ?1");
  q.Bind(1, playerId);
  return q.Step() ? q.ColumnInt(0) : 0;
}

// Adds to the total in one statement, creating the row on first use: 30 stored and a delta of 12
// gives 42.
void TournamentTables::AddGlory(std::string_view playerId, int64_t delta) {
  session_
      .Use(
          "INSERT INTO player_tournament (player_id, glory) VALUES (?1, ?2) "
          "ON CONFLICT (player_id) DO UPDATE SET glory = player_tournament.glory + excluded.glory")
      .Bind(1, playerId)
      .Bind(2, delta)
      .Run();
}

void TournamentTables::AddCounter(std::string_view playerId, std::string_view name, double delta) {
  if (delta != 0) PlayerStoreCounters::Add(session_, playerId, name, delta);
}

namespace {

// ReadEntry takes these by position, and ChallengeBoard counts on there being eight of them.
constexpr const char* kEntryColumns =
    "e.tournament_id, e.player_id, e.challenge_player_id, e.bucket, e.stage, e.reached_at, "
    "e.joined_at, e.claimed";

ChallengeEntryRow ReadEntry(const SqlStatement& q) {
  ChallengeEntryRow e;
  e.tournamentId = q.ColumnText(0);
  e.playerId = q.ColumnText(1);
  e.challengePlayerId = q.ColumnText(2);
  e.bucket = q.ColumnInt(3);
  e.stage = q.ColumnInt(4);
  e.reachedAt = q.ColumnInt(5);
  e.joinedAt = q.ColumnInt(6);
  e.claimed = q.ColumnInt(7) != 0;
  return e;
}

}  // namespace

std::optional<ChallengeEntryRow> TournamentTables::ChallengeEntry(std::string_view tournamentId,
                                                                  std::string_view playerId) {
  static const std::string sql = std::string("SELECT ") + kEntryColumns +
                                 " FROM challenge_entries e WHERE e.tournament_id = ?1 AND "
                                 "e.player_id = ?2";
  SqlStatement q = session_.Use(sql.c_str());
  q.Bind(1, tournamentId).Bind(2, playerId);
  if (!q.Step()) return std::nullopt;
  return ReadEntry(q);
}

// Goes from the challenge's own player id back to the entry, which holds the id of the player who
// entered.
std::optional<ChallengeEntryRow> TournamentTables::ChallengeEntryOfRun(
    std::string_view challengePlayerId) {
  static const std::string sql = std::string("SELECT ") + kEntryColumns +
                                 " FROM challenge_entries e WHERE e.challenge_player_id = ?1";
  SqlStatement q = session_.Use(sql.c_str());
  q.Bind(1, challengePlayerId);
  if (!q.Step()) return std::nullopt;
  return ReadEntry(q);
}

// The oldest unclaimed entry comes first, so entries are settled in the order they were joined.
// OpenSeat takes the newest instead.
std::optional<ChallengeEntryRow> TournamentTables::UnpaidChallengeEntry(std::string_view playerId) {
  static const std::string sql = std::string("SELECT ") + kEntryColumns +
                                 " FROM challenge_entries e WHERE e.player_id = ?1 AND "
                                 "e.claimed = 0 ORDER BY e.joined_at ASC LIMIT 1";
  SqlStatement q = session_.Use(sql.c_str());
  q.Bind(1, playerId);
  if (!q.Step()) return std::nullopt;
  return ReadEntry(q);
}

// As with PutSeat, the whole row is replaced, so an entry must be read before one field of it is
// changed.
void TournamentTables::PutChallengeEntry(const ChallengeEntryRow& e) {
  session_
      .Use(
          "INSERT INTO challenge_entries (tournament_id, player_id, challenge_player_id, bucket, "
          "stage, reached_at, joined_at, claimed) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) "
          "ON CONFLICT (tournament_id, player_id) DO UPDATE SET "
          "challenge_player_id = excluded.challenge_player_id, bucket = excluded.bucket, "
          "stage = excluded.stage, reached_at = excluded.reached_at, "
          "joined_at = excluded.joined_at, claimed = excluded.claimed")
      .Bind(1, e.tournamentId)
      .Bind(2, e.playerId)
      .Bind(3, e.challengePlayerId)
      .Bind(4, e.bucket)
      .Bind(5, e.stage)
      .Bind(6, e.reachedAt)
      .Bind(7, e.joinedAt)
      .Bind(8, int64_t{e.claimed ? 1 : 0})
      .Run();
}

// Returns the lowest bucket with room. The rows come in rising order, so if none has room the last
// one seen is the highest and the next number follows it. With size 50, buckets holding 50 and 49
// give 2; two full ones give 3; no entries give 1.
int64_t TournamentTables::ChallengeBucketWithRoom(std::string_view tournamentId, int64_t size) {
  SqlStatement q = session_.Use(
      "SELECT bucket, COUNT(*) FROM challenge_entries WHERE tournament_id = ?1 GROUP BY bucket "
      "ORDER BY bucket");
  q.Bind(1, tournamentId);
  int64_t highest = 0;
  while (q.Step()) {
    if (q.ColumnInt(1) < size) return q.ColumnInt(0);
    highest = q.ColumnInt(0);
  }
  return highest + 1;
}

// The code and name come from the challenge's player row, but the looks come from the player who
// entered, so the two joins use different ids.
std::vector<ChallengeEntryRow> TournamentTables::ChallengeBoard(std::string_view tournamentId,
                                                                int64_t bucket) {
  static const std::string sql =
      std::string("SELECT ") + kEntryColumns + ", p.player_code, p.display_name" + kLooksColumns +
      " FROM challenge_entries e JOIN players p ON p.player_id = e.challenge_player_id "
      "LEFT JOIN player_looks l ON l.player_id = e.player_id "
      "WHERE e.tournament_id = ?1 AND e.bucket = ?2 "
      "ORDER BY e.stage DESC, e.reached_at ASC, e.joined_at ASC, e.player_id ASC";
  SqlStatement q = session_.Use(sql.c_str());
  q.Bind(1, tournamentId).Bind(2, bucket);
  std::vector<ChallengeEntryRow> rows;
  while (q.Step()) {
    ChallengeEntryRow row = ReadEntry(q);
    // Columns 0 to 7 belong to the entry, 8 and 9 are the code and name, and the looks start at
    // 10.
    row.playerCode = q.ColumnText(8);
    row.displayName = q.ColumnText(9);
    row.looks = ReadLooks(q, 10);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Ranks players across all tournaments by the points they have received. Those with none are left
// out, and equal amounts are ordered by player id.
std::vector<TournamentTables::PointsRow> TournamentTables::ChallengePointsBoard() {
  static const std::string sql =
      "SELECT c.player_id, p.player_code, p.display_name, c.amount FROM player_currencies c "
      "JOIN players p ON p.player_id = c.player_id WHERE c.name = 'challenge_points_received' "
      "AND c.amount > 0 ORDER BY c.amount DESC, c.player_id ASC";
  SqlStatement q = session_.Use(sql.c_str());
  std::vector<PointsRow> rows;
  while (q.Step()) rows.push_back({q.ColumnText(0), q.ColumnText(1), q.ColumnText(2), q.ColumnDouble(3)});
  return rows;
}

// One lock covers all tournaments, so work that looks for room and then puts a seat runs alone
// among the changes made through here.
void PlayerStore::ChangeTournaments(const std::function<void(TournamentTables&)>& work) {
  db_->Transact([&](SqlSession& session) {
    session.LockKey("tournaments");
    TournamentTables tables(session);
    work(tables);
  });
}

// For work that also pays a player: the seats, the equipment and whatever the work does with the
// session are stored in one transaction.
void PlayerStore::ChangeTournamentsPaying(std::string_view playerId,
                                          const TournamentPayWork& work) {
  db_->Transact([&](SqlSession& session) {
    // The player, then the tournaments, as a join holds them.
    PlayerStoreCounters::LockPlayer(session, playerId);
    // Taking the two locks in the opposite order elsewhere could leave two transactions waiting
    // for each other.
    session.LockKey("tournaments");
    TournamentTables tables(session);
    const EquipmentState equipment = PlayerStoreEquipmentRows::Read(session, playerId);
    // Equipment is written only when the work returns a change. Its changes through the tables or
    // the session stand either way.
    if (std::optional<EquipmentChange> change = work(tables, equipment, session)) {
      PlayerStoreEquipmentRows::Write(session, playerId, *change,
                                      static_cast<int64_t>(equipment.looks.size()));
    }
  });
}

// Takes no lock, so a seat or bracket read here may have changed by the time of a later write;
// decisions belong in the Change methods.
void PlayerStore::ReadTournaments(const std::function<void(TournamentTables&)>& work) {
  db_->Run([&](SqlSession& session) {
    TournamentTables tables(session);
    work(tables);
  });
}
