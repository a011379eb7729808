/*
 * Decides whether a stage advance happens at once, waits for the server or is refused.
 * AdvanceStage first checks for a hold, then for the offline cap; past the cap it blocks the
 * screen and hands ReportForced two callbacks, of which success advances the stage and failure
 * sets the hold. The hold is lastStageBlocked, compared with the accepted score on every advance.
 */
#include "tournaments/ReportedStageLogic.h"

#include "battle/hud/WaveDisplay.h"
#include "battle/stage/BossButtonScript.h"
#include "battle/stage/BossTimerScript.h"
#include "ui/HUD.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

ReportedStageLogic::~ReportedStageLogic() {
  *alive_ = false;
}

void ReportedStageLogic::Deactivate() {
  StageLogic::Deactivate();
  if (HUD* hud = HUD::instance()) hud->HideReconnectButton();
}

// With an accepted score of 1 and a cap of 3, going from stage 2 to 3 is 2 ahead and passes; going
// from 2 to 4 is 3 ahead and has to be reported first.
bool ReportedStageLogic::NeedForceReport(int stagesAdvanced) const {
  return currentStage() + stagesAdvanced - AcceptedStage() >= OfflineStageCap();
}

void ReportedStageLogic::AdvanceStage(int stagesAdvanced, bool resetProgress,
                                      std::function<void()> postAdvanceAction) {
  // A hold at stage 5 lasts while the accepted score is 5 or less and ends by itself at 6. The
  // player still gets a monster, but postAdvanceAction is not run.
  if (lastStageBlocked >= AcceptedStage() || !CanGainStage()) {
    SpawnMonster(true);
    return;
  }
  if (CanReport() && NeedForceReport(stagesAdvanced)) {
    const int blocker = ScreenBlocker::Add(true, 0.5f);
    // The answer can come after this logic is destroyed. The callbacks then must not touch `this`,
    // yet they still remove the blocker, or the screen would stay blocked.
    std::weak_ptr<bool> alive = alive_;
    auto post = std::make_shared<std::function<void()>>(std::move(postAdvanceAction));
    ReportForced(
        currentStage() + stagesAdvanced,
        [this, alive, blocker, stagesAdvanced, resetProgress, post] {
          if (alive.expired()) return ScreenBlocker::Remove(blocker);
          UpdateProgressSuccess(blocker, stagesAdvanced, resetProgress, *post);
        },
        [this, alive, blocker] {
          if (alive.expired()) return ScreenBlocker::Remove(blocker);
          UpdateProgressFail(blocker);
        });
    return;
  }
  setTournamentBlockAdvance(false);
  StageLogic::AdvanceStage(stagesAdvanced, resetProgress, std::move(postAdvanceAction));
  // The advance may have reloaded the scene's models: the report finds them again.
  ReportAfterAdvance();
}

void ReportedStageLogic::UpdateProgressSuccess(int blockerID, int stagesAdvanced, bool resetProgress,
                                               std::function<void()> postAdvanceAction) {
  setTournamentBlockAdvance(false);
  ScreenBlocker::Remove(blockerID);
  // Calls the base directly: the stage was just accepted, so it is neither checked against the cap
  // nor reported again.
  StageLogic::AdvanceStage(stagesAdvanced, resetProgress, std::move(postAdvanceAction));
}

void ReportedStageLogic::UpdateProgressFail(int blockerID) {
  setTournamentBlockAdvance(true);
  ScreenBlocker::Remove(blockerID);
  // The stage has not moved, so this is the one the battle stood at before the refused jump.
  lastStageBlocked = currentStage();
  if (HUD* hud = HUD::instance()) hud->ShowReconnectButton();
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "INTERNET_REQUIRED");
  if (BossTimerScript* timer = BossTimerScript::instance()) timer->StopTimer();
  if (BossButtonScript* button = BossButtonScript::instance()) button->HideButton();
  if (WaveDisplay* wave = WaveDisplay::instance()) wave->DisableDisplay();
  SpawnMonster(true);
}
