#include "tournaments/TournamentStageLogic.h"

#include "battle/hud/WaveDisplay.h"
#include "battle/stage/BossButtonScript.h"
#include "battle/stage/BossTimerScript.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"
#include "tournaments/TournamentModel.h"
#include "ui/HUD.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

TournamentModel* Tournament() {
  return TournamentModel::instance();
}

int Reported() {
  TournamentModel* t = Tournament();
  return t ? t->GetTournamentProgressReported() : 0;
}

}  // namespace

TournamentStageLogic::TournamentStageLogic() {
  stageType = StageType::Tournament;
}

TournamentStageLogic::~TournamentStageLogic() {
  *alive_ = false;
}

void TournamentStageLogic::Activate(bool) {
  if (TournamentModel* t = Tournament()) t->LoadTournamentBonuses();
  SetStage(currentStage(), false, true);
}

void TournamentStageLogic::Deactivate() {
  StageLogic::Deactivate();
  if (BonusModel* bonuses = BonusModel::instance()) bonuses->RemoveBonus(TournamentModel::BONUS_ID, true);
  if (HUD* hud = HUD::instance()) hud->HideReconnectButton();
}

bool TournamentStageLogic::NeedForceReport(int stagesAdvanced) const {
  return currentStage() + stagesAdvanced - Reported() >= ServerVarsModel::tournamentOfflineStageCap;
}

void TournamentStageLogic::AdvanceStage(int stagesAdvanced, bool resetProgress,
                                        std::function<void()> postAdvanceAction) {
  if (lastStageBlocked >= Reported()) {
    SpawnMonster(true);
    return;
  }
  TournamentModel* t = Tournament();
  if (t && NeedForceReport(stagesAdvanced)) {
    const int blocker = ScreenBlocker::Add(true, 0.5f);
    std::weak_ptr<bool> alive = alive_;
    auto post = std::make_shared<std::function<void()>>(std::move(postAdvanceAction));
    t->UpdateProgress(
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
  if (t) t->UpdateProgress(false, false);
}

void TournamentStageLogic::UpdateProgressSuccess(int blockerID, int stagesAdvanced,
                                                 bool resetProgress,
                                                 std::function<void()> postAdvanceAction) {
  setTournamentBlockAdvance(false);
  ScreenBlocker::Remove(blockerID);
  StageLogic::AdvanceStage(stagesAdvanced, resetProgress, std::move(postAdvanceAction));
}

void TournamentStageLogic::UpdateProgressFail(int blockerID) {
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
