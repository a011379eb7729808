/*
 * Ties the reported stage rules to the challenge run: the accepted score, the run's state and the
 * reports go through ChallengeTournamentModel, the cap comes from the server variables. The model
 * is looked up anew on each call, so no pointer to it is kept between calls. Without a model no
 * stage is gained and nothing is reported.
 */
#include "tournaments/ChallengeTournamentStageLogic.h"

#include "server/ServerVarsModel.h"
#include "tournaments/ChallengeTournamentModel.h"

namespace {

ChallengeTournamentModel* Model() {
  return ChallengeTournamentModel::instance();
}

}  // namespace

ChallengeTournamentStageLogic::ChallengeTournamentStageLogic() {
  stageType = StageType::ChallengeTournament;
  // Lies below the 0 that AcceptedStage gives without a model, so a new logic does not count as
  // held in AdvanceStage.
  lastStageBlocked = -1;
}

// Keeps the battle's advance block as it is: a block from before the switch still holds.
void ChallengeTournamentStageLogic::Activate(bool) {
  SetStage(currentStage(), false, true);
}

int ChallengeTournamentStageLogic::AcceptedStage() const {
  ChallengeTournamentModel* m = Model();
  return m ? m->LastSubmittedStage : 0;
}

int ChallengeTournamentStageLogic::OfflineStageCap() const {
  return ServerVarsModel::challengeTournamentOfflineStageCap;
}

bool ChallengeTournamentStageLogic::CanGainStage() const {
  ChallengeTournamentModel* m = Model();
  return m && m->IsTournamentOngoing();
}

bool ChallengeTournamentStageLogic::CanReport() const {
  return Model() != nullptr;
}

// Without a model neither answer is called, which is why AdvanceStage asks CanReport first.
void ChallengeTournamentStageLogic::ReportForced(int stage, std::function<void()> accepted,
                                                 std::function<void()> failed) {
  if (ChallengeTournamentModel* m = Model()) {
    m->TrySubmitScore(stage, true, false, std::move(accepted), std::move(failed));
  }
}

void ChallengeTournamentStageLogic::ReportAfterAdvance() {
  if (ChallengeTournamentModel* m = Model()) m->TrySubmitScore(false, false);
}
