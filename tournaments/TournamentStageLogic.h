#pragma once
// The battle's rules while a regular tournament is active: the tournament's bonus applies, each
// advance reports the stage, and the stage may not run the offline cap ahead of the stage the
// server last accepted: such an advance waits for a forced report, and a failed one holds the
// battle at its stage until a later report is accepted.
#include <functional>

#include "tournaments/ReportedStageLogic.h"

class TournamentStageLogic : public ReportedStageLogic {
 public:
  TournamentStageLogic();

  void Activate(bool resetStage) override;
  void Deactivate() override;

 protected:
  int AcceptedStage() const override;
  int OfflineStageCap() const override;
  bool CanReport() const override;
  void ReportForced(int stage, std::function<void()> accepted, std::function<void()> failed) override;
  void ReportAfterAdvance() override;
};
