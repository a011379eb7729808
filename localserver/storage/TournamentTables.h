#pragma once
// The tournament tables as one tournament request reads and changes them, inside the transaction
// the store opened for it (PlayerStore::ChangeTournaments). Brackets and their ranks are shared
// between players, so every change holds one lock for all tournaments: a bracket cannot fill up
// and a prize cannot be paid twice between a check and its write.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SqlSession;

// a / b rounded down (b > 0): the periods of a schedule since its epoch, also before it.
inline int64_t FloorDiv(int64_t a, int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// One scheduled tournament, written when a player first meets it.
struct TournamentRow {
  std::string id;
  int64_t startAt = 0;  // Unix seconds
  int64_t endAt = 0;
  int64_t rewardsExpireAt = 0;
  std::string bonusType = "None";
  double bonusAmount = 0;
  std::string prizeType = "None";
  bool isSuper = false;
};

// A player's place in a tournament.
struct TournamentSeatRow {
  std::string tournamentId;
  std::string playerId;
  int64_t bracket = 1;
  int64_t prizeId = 1;
  int64_t stage = 1;      // the last accepted stage
  int64_t glory = 0;      // the honour the player entered with
  int64_t reachedAt = 0;  // when the stage was accepted; the earlier ranks first on a tie
  int64_t joinedAt = 0;
  int64_t startStage = 1;  // the stage the seat was taken at
  bool retired = false;
  bool claimed = false;
};

// The looks a board shows beside a player: from the server's own record of them.
struct BoardLooks {
  std::string avatar = "Avatar1";
  std::string frame;  // empty: no frame
  int64_t title = 0;
};

// A row of a bracket's board, with the player's name, code and looks.
struct TournamentBoardRow {
  TournamentSeatRow seat;
  std::string playerCode;
  std::string displayName;
  std::string countryCode;
  BoardLooks looks;
};

// A main player's entry in a challenge tournament, with the run's own player.
struct ChallengeEntryRow {
  std::string tournamentId;
  std::string playerId;
  std::string challengePlayerId;
  int64_t bucket = 1;
  int64_t stage = 1;
  int64_t reachedAt = 0;
  int64_t joinedAt = 0;
  bool claimed = false;
  std::string playerCode;  // the run's player, on boards
  std::string displayName;
  BoardLooks looks;  // the main player's, on boards
};

class TournamentTables {
 public:
  explicit TournamentTables(SqlSession& session) : session_(session) {}

  std::optional<TournamentRow> Tournament(std::string_view id);
  // Writes the row unless one with its id is there already.
  void EnsureTournament(const TournamentRow& row);

  std::optional<TournamentSeatRow> Seat(std::string_view tournamentId, std::string_view playerId);
  // The player's newest seat not yet paid; none when there is none.
  std::optional<TournamentSeatRow> OpenSeat(std::string_view playerId);
  void PutSeat(const TournamentSeatRow& seat);
  // The lowest bracket of the prize id with room for one more, or a new one after the highest.
  int64_t BracketWithRoom(std::string_view tournamentId, int64_t prizeId, int64_t size);
  // In rank order: stage, then honour, then the earlier accepted first.
  std::vector<TournamentBoardRow> Board(std::string_view tournamentId, int64_t bracket);
  int64_t JoinCount(std::string_view playerId);

  int64_t Glory(std::string_view playerId);
  void AddGlory(std::string_view playerId, int64_t delta);

  void AddCounter(std::string_view playerId, std::string_view name, double delta);

  std::optional<ChallengeEntryRow> ChallengeEntry(std::string_view tournamentId,
                                                  std::string_view playerId);
  // The entry of a run's own player.
  std::optional<ChallengeEntryRow> ChallengeEntryOfRun(std::string_view challengePlayerId);
  // The main player's oldest entry not yet paid.
  std::optional<ChallengeEntryRow> UnpaidChallengeEntry(std::string_view playerId);
  void PutChallengeEntry(const ChallengeEntryRow& entry);
  int64_t ChallengeBucketWithRoom(std::string_view tournamentId, int64_t size);
  // In rank order: stage, then the earlier accepted first.
  std::vector<ChallengeEntryRow> ChallengeBoard(std::string_view tournamentId, int64_t bucket);
  // Every player who ever received challenge points, the most first.
  struct PointsRow {
    std::string playerId, playerCode, displayName;
    double points = 0;
  };
  std::vector<PointsRow> ChallengePointsBoard();

 private:
  SqlSession& session_;
};
