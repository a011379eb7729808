#pragma once
// The scripted player's regular tournament: joined from its side-bar entry, the join screen and the
// prestige screen, and once it has ended its prize collected from the leaderboard screen.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "ui/autoplay/ScriptedStrategy.h"

class PrestigeAutoplay;

class TournamentAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;

 private:
  // Joins a regular tournament from its side-bar entry, the join screen and the prestige screen,
  // and once it has ended collects its prize from the leaderboard screen.
  bool TournamentTurn();
  std::string TournamentFields() const;
  // The prestige's strategy: a join waits while a prestige is under way.
  PrestigeAutoplay& Prestige() const;

  int tournamentsJoined_ = 0;
  int tournamentRank_ = 0;
  std::string tournamentJoinedId_;
  // The rank the collect was pressed at, kept until the server has paid it.
  int tournamentCollectRank_ = 0;
  platform::Connection tournamentCollected_;
  double tournamentVisitAt_ = 0;
  int tournamentWaitTurns_ = 0;
  int tournamentCollectVisits_ = 0;
  int tournamentJoinTries_ = 0;
  // Visits after the end while its prize waits; a prize that cannot be collected lets go.
  static constexpr int kMaxCollectVisits = 10;
  static constexpr int kTournamentJoinFromStage = 10;
};
