#pragma once
// The battle's rules in a challenge run: the stage may run ahead of the score the server last
// accepted only by the offline cap; a bigger jump is reported first, a failed report holds the
// battle at its stage until a later report is accepted, and once the tournament is over no
// stage is gained at all.
#include <functional>

#include "tournaments/ReportedStageLogic.h"

class ChallengeTournamentStageLogic : public ReportedStageLogic {
 public:
  ChallengeTournamentStageLogic();

  void Activate(bool resetStage) override;

 protected:
  int AcceptedStage() const override;
  int OfflineStageCap() const override;
  bool CanGainStage() const override;
  bool CanReport() const override;
  void ReportForced(int stage, std::function<void()> accepted, std::function<void()> failed) override;
  void ReportAfterAdvance() override;
};
