/*
 * Runs the tournament as a stage mode and leaves the records and the sending to TournamentModel.
 * Activating applies the tournament's bonus and then sets the stage; deactivating takes the bonus
 * away again under the same BONUS_ID.
 */
#include "tournaments/TournamentStageLogic.h"

#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"
#include "tournaments/TournamentModel.h"

namespace {

TournamentModel* Tournament() {
  return TournamentModel::instance();
}

}  // namespace

TournamentStageLogic::TournamentStageLogic() {
  stageType = StageType::Tournament;
}

void TournamentStageLogic::Activate(bool) {
  if (TournamentModel* t = Tournament()) t->LoadTournamentBonuses();
  SetStage(currentStage(), false, true);
}

void TournamentStageLogic::Deactivate() {
  ReportedStageLogic::Deactivate();
  if (BonusModel* bonuses = BonusModel::instance()) bonuses->RemoveBonus(TournamentModel::BONUS_ID, true);
}

// 0 when there is no model or no joined tournament.
int TournamentStageLogic::AcceptedStage() const {
  TournamentModel* t = Tournament();
  return t ? t->GetTournamentProgressReported() : 0;
}

int TournamentStageLogic::OfflineStageCap() const {
  return ServerVarsModel::tournamentOfflineStageCap;
}

bool TournamentStageLogic::CanReport() const {
  return Tournament() != nullptr;
}

// Forced, so the cooldowns are skipped, and errors are not shown to the player.
void TournamentStageLogic::ReportForced(int stage, std::function<void()> accepted,
                                        std::function<void()> failed) {
  if (TournamentModel* t = Tournament()) t->UpdateProgress(stage, true, false, std::move(accepted), std::move(failed));
}

// Unforced: the model decides whether this advance is worth sending now.
void TournamentStageLogic::ReportAfterAdvance() {
  if (TournamentModel* t = Tournament()) t->UpdateProgress(false, false);
}
