#pragma once
// The scripted player's challenge tournament: joined from its side-bar button, the run played a
// while, back to the main game from the panel's leaderboard page, then its prize collected and a
// look bought in the points store.
#include <string>
#include <vector>

#include "events/seasons/ui/SideBarAutoplay.h"

class ChallengeTournamentModel;
class ChallengeTournamentPanel;

class ChallengeAutoplay : public SideBarAutoplay {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;
  // No taps on the monster while the challenge panel stands over it: they would land on its
  // pages (a points store tile there opened its purchase).
  bool HoldsBattleTaps() const override;

 private:
  // Joins a challenge tournament from its side-bar button, plays the run a while, and warps back
  // to the main game from the panel's leaderboard page.
  bool ChallengeTurn();
  bool WantsChallengeVisitAfterRun(const ChallengeTournamentModel& model) const;
  bool ChallengeStoreTurn(ChallengeTournamentPanel& panel);
  std::string ChallengeFields() const;

  int challengeJoins_ = 0;
  int challengeStage_ = 0;
  int mainStageAfterChallenge_ = 0;
  int mainStageBeforeChallenge_ = 0;
  double challengeEnteredAt_ = -1;
  int challengeWaitTurns_ = 0;
  bool challengeLeft_ = false;
  double challengeVisitAt_ = 0;
  bool challengeDealBought_ = false;
  int challengeDealCost_ = 0;
  int challengePointsBeforeDeal_ = 0;
  int challengeStoreVisits_ = 0;
  // Visits after the run while its prize waits; a prize that cannot be collected lets go.
  int challengeCollectVisits_ = 0;
  static constexpr int kMaxCollectVisits = 10;
  static constexpr double kChallengeRunSeconds = 300;
  static constexpr int kChallengeJoinFromStage = 10;
};
