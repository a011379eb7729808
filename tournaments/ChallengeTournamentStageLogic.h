#pragma once
// The battle's rules in a challenge run: the stage may run ahead of the score the server last
// accepted only by the offline cap; a bigger jump is reported first, a failed report holds the
// battle at its stage until a later report is accepted, and once the tournament is over no
// stage is gained at all.
#include <functional>
#include <memory>

#include "battle/stage/StageLogic.h"

class ChallengeTournamentStageLogic : public StageLogic {
 public:
  ChallengeTournamentStageLogic();
  ~ChallengeTournamentStageLogic() override;

  // The stage at which the last forced report failed.
  int lastStageBlocked = -1;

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
