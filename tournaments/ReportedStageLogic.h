#pragma once
// The battle's rules while the stage is a reported score: the stage may run ahead of the score
// the server last accepted only by an offline cap; a bigger jump is reported first and waits for
// the answer, and a failed report holds the battle at its stage until a later report is
// accepted. The regular and the challenge tournaments each name their score, cap and report.
#include <functional>
#include <memory>

#include "battle/stage/StageLogic.h"

class ReportedStageLogic : public StageLogic {
 public:
  ~ReportedStageLogic() override;

  // The stage at which the last forced report failed.
  int lastStageBlocked = 0;

  void Deactivate() override;
  void AdvanceStage(int stagesAdvanced, bool resetProgress,
                    std::function<void()> postAdvanceAction) override;
  bool NeedForceReport(int stagesAdvanced) const;

 protected:
  virtual int AcceptedStage() const = 0;
  virtual int OfflineStageCap() const = 0;
  // Whether any stage may be gained now.
  virtual bool CanGainStage() const { return true; }
  // Whether the score's owner is there to take a report.
  virtual bool CanReport() const = 0;
  // Reports `stage`; one of the two answers follows.
  virtual void ReportForced(int stage, std::function<void()> accepted, std::function<void()> failed) = 0;
  // The report after an ordinary advance, throttled by the owner.
  virtual void ReportAfterAdvance() = 0;

 private:
  void UpdateProgressSuccess(int blockerID, int stagesAdvanced, bool resetProgress,
                             std::function<void()> postAdvanceAction);
  void UpdateProgressFail(int blockerID);
  // Expires with the logic, so a report answered after a reload finds no logic to advance.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
