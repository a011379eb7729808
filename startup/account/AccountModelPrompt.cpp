// The prompt that now and then asks a player without an account to create one, when the stage
// changes: from a server-set stage on, at most once per prestige run and a few times in all.
#include "battle/StageLogicController.h"
#include "platform/core/Log.h"
#include "server/ServerVarsModel.h"
#include "startup/StartupServices.h"
#include "startup/account/AccountModel.h"
#include "ui/PanelFactory.h"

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
  if (accountStatus != AccountStatus::None) return;
  StageLogicController* stages = StageLogicController::instance();
  if (!stages || stages->currentStage < ServerVarsModel::promptStage) return;
  if (promptTimes >= ServerVarsModel::promptTimes) return;
  const int prestigeCount = StartupServices::Get().prestigeCount();
  if (promptPrestige == prestigeCount || StartupServices::Get().isInChallengeMode()) return;
  ++promptTimes;
  promptPrestige = prestigeCount;
  OpenAccountPrompt();
}

void AccountModel::OpenAccountPrompt() {
  PanelFactory::Open<PanelScript>({.path = "Prefabs/PromptAccountPanelPrefab",
                                   .title = "PROMPT_ACCOUNT_TITLE",
                                   .description = "PROMPT_ACCOUNT_DESC",
                                   .hiddenDuringCriticalTutorial = true});
}
