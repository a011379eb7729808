#pragma once
// The rows of the seasons, scheduled bonus events and minigames, read and written inside the
// caller's transaction (PlayerStore::ChangeSeasons or ReadSeasons). Times are Unix seconds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SqlSession;

namespace SeasonTables {

struct Season {
  int64_t id = 0;
  int64_t startAt = 0, endAt = 0;
};
struct Score {
  std::string playerId, playerCode, displayName, countryCode;
  int64_t stage = 0;
  int64_t finalRank = 0;
};
struct ScheduledEvent {
  std::string id, type;
  int64_t previewAt = 0, startAt = 0, endAt = 0;
  int64_t limitFree = -1, limitPaid = -1, limitVip = -1;
  std::string bonuses = "{}";  // JSON text: bonus type name -> amount
};
struct Minigame {
  std::string id, type;
  int64_t previewAt = 0, startAt = 0, endAt = 0, reviewAt = 0;
};

// The season running at `now`, else the next one announced; none when neither exists.
std::optional<Season> Current(SqlSession& session, int64_t now);
// The first season starting after `after`.
std::optional<Season> NextAfter(SqlSession& session, int64_t after);
// The latest season that has ended by `now`.
std::optional<Season> LastEnded(SqlSession& session, int64_t now);
std::vector<Season> EndedUnsettled(SqlSession& session, int64_t now);
void AddSeason(SqlSession& session, int64_t startAt, int64_t endAt);
void MarkSettled(SqlSession& session, int64_t seasonId);

// The latest season the player joined: one in whose dates the player prestiged with a highest
// prestige stage of at least `joinStage`; -1 for none.
int64_t JoinedSeason(SqlSession& session, std::string_view playerId, int64_t joinStage);
// The stage the server believes for the player's current run.
int64_t BelievedRunStage(SqlSession& session, std::string_view playerId);
// Raises the player's score in the season to `stage` (never lowers it); returns the score.
int64_t RaiseScore(SqlSession& session, int64_t seasonId, std::string_view playerId,
                   int64_t stage, double now);
int64_t ScoreOf(SqlSession& session, int64_t seasonId, std::string_view playerId);
// The season's scores, best first; an equal stage ranks the one reached earlier first.
std::vector<Score> Ranked(SqlSession& session, int64_t seasonId);
void Finish(SqlSession& session, int64_t seasonId, std::string_view playerId, int64_t rank,
            std::string_view reward);

// The event announced or running at `now`.
std::optional<ScheduledEvent> CurrentEvent(SqlSession& session, int64_t now);
void AddEvent(SqlSession& session, const ScheduledEvent& event);
// Prestiges the player made in [from, to).
int64_t PrestigesBetween(SqlSession& session, std::string_view playerId, int64_t from, int64_t to);

// The minigames announced and not past their review date at `now`, one per type (the latest).
std::vector<Minigame> ListedMinigames(SqlSession& session, int64_t now);
void AddMinigame(SqlSession& session, const Minigame& minigame);

}  // namespace SeasonTables
