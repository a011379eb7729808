// The prompt that now and then asks a player without an account to create one, when the stage
// changes: from a server-set stage on, at most once per prestige run and a few times in all.
#include "battle/stage/StageLogicController.h"
#include "startup/account/AccountModel.h"

void AccountModel::ConnectStageChanged() {
  if (stageChanged_.IsConnected()) return;
  if (StageLogicController* stages = StageLogicController::instance()) {
    stageChanged_ = stages->StageChangedDelegate.Connect(
        [this](StageType type) { PromptAccountCreation(type); });
  }
}

// A battle made after this model in the same scene is there by the first frame.
void AccountModel::Start() {
  ConnectStageChanged();
}

void AccountModel::PromptAccountCreation(StageType /*stageType*/) {
  PromptAccountCreation();
}

