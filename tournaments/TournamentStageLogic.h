#pragma once
// The battle's rules while a regular tournament is active: the tournament's bonus applies, each
// advance reports the stage, and the stage may not run the offline cap ahead of the stage the
// server last accepted: such an advance waits for a forced report, and a failed one holds the
// battle at its stage until a later report is accepted.
#include <functional>
#include <memory>

#include "battle/stage/StageLogic.h"

class TournamentStageLogic : public StageLogic {
 public:
  TournamentStageLogic();
  ~TournamentStageLogic() override;

  int lastStageBlocked = 0;

  void Activate(bool resetStage) override;
  void Deactivate() override;
  void AdvanceStage(int stagesAdvanced, bool resetProgress,
                    std::function<void()> postAdvanceAction) override;
  bool NeedForceReport(int stagesAdvanced) const;

 private:
  void UpdateProgressSuccess(int blockerID, int stagesAdvanced, bool resetProgress,
                             std::function<void()> postAdvanceAction);
  void UpdateProgressFail(int blockerID);
  // Expires with the logic, so a report answered after a reload finds no logic to advance.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
