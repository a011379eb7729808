#include "tournaments/ChallengeTournamentStageLogic.h"

#include "battle/hud/WaveDisplay.h"
#include "battle/stage/BossButtonScript.h"
#include "battle/stage/BossTimerScript.h"
#include "server/ServerVarsModel.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "ui/HUD.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

ChallengeTournamentModel* Model() {
  return ChallengeTournamentModel::instance();
}

int Accepted() {
  ChallengeTournamentModel* m = Model();
  return m ? m->LastSubmittedStage : 0;
}

}  // namespace

ChallengeTournamentStageLogic::ChallengeTournamentStageLogic() {
  stageType = StageType::ChallengeTournament;
}

ChallengeTournamentStageLogic::~ChallengeTournamentStageLogic() {
  *alive_ = false;
}

// Keeps the battle's advance block as it is: a block from before the switch still holds.
void ChallengeTournamentStageLogic::Activate(bool) {
  SetStage(currentStage(), false, true);
}

void ChallengeTournamentStageLogic::Deactivate() {
  StageLogic::Deactivate();
  if (HUD* hud = HUD::instance()) hud->HideReconnectButton();
}

bool ChallengeTournamentStageLogic::NeedForceReport(int stagesAdvanced) const {
  return currentStage() + stagesAdvanced - Accepted() >=
         ServerVarsModel::challengeTournamentOfflineStageCap;
}

void ChallengeTournamentStageLogic::AdvanceStage(int stagesAdvanced, bool resetProgress,
                                                 std::function<void()> postAdvanceAction) {
  ChallengeTournamentModel* m = Model();
  if (lastStageBlocked >= Accepted() || !m || !m->IsTournamentOngoing()) {
    SpawnMonster(true);
    return;
  }
  if (NeedForceReport(stagesAdvanced)) {
    const int blocker = ScreenBlocker::Add(true, 0.5f);
    std::weak_ptr<bool> alive = alive_;
    auto post = std::make_shared<std::function<void()>>(std::move(postAdvanceAction));
    m->TrySubmitScore(
        currentStage() + stagesAdvanced, true, false,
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
  // The advance may have reloaded the scene's models.
  if (ChallengeTournamentModel* after = Model()) after->TrySubmitScore(false, false);
}

void ChallengeTournamentStageLogic::UpdateProgressSuccess(int blockerID, int stagesAdvanced,
                                                          bool resetProgress,
                                                          std::function<void()> postAdvanceAction) {
  setTournamentBlockAdvance(false);
  ScreenBlocker::Remove(blockerID);
  StageLogic::AdvanceStage(stagesAdvanced, resetProgress, std::move(postAdvanceAction));
}

void ChallengeTournamentStageLogic::UpdateProgressFail(int blockerID) {
  setTournamentBlockAdvance(true);
  ScreenBlocker::Remove(blockerID);
  lastStageBlocked = currentStage();
  if (HUD* hud = HUD::instance()) hud->ShowReconnectButton();
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "INTERNET_REQUIRED");
  if (BossTimerScript* timer = BossTimerScript::instance()) timer->StopTimer();
  if (BossButtonScript* button = BossButtonScript::instance()) button->HideButton();
  if (WaveDisplay* wave = WaveDisplay::instance()) wave->DisableDisplay();
  SpawnMonster(true);
}
