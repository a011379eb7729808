/*
 * Counts artifact upgrades as the model queues them and shows a toast once enough fall within a
 * short window. Awake connects to the model, Start reads the window length, and each counted
 * upgrade starts a routine that takes it back later. A static flag ends the counting after the
 * toast, even for a component created afterwards.
 */
#include "artifacts/ui/ArtifactBuyAmountNotification.h"

#include "artifacts/ArtifactModel.h"
#include "data/LocalizationModel.h"
#include "platform/core/Routine.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "ui/NotificationModel.h"
#include "ui/OptionsController.h"

void ArtifactBuyAmountNotification::Awake() {
  if (ArtifactModel* model = ArtifactModel::instance()) {
    queued_ = model->artifactUpgradeQueuedDelegate.Connect(
        [this](ArtifactInfo* info) { ArtifactUpgradeQueuedHandler(info); });
  }
}

void ArtifactBuyAmountNotification::Start() {
  decrementDelay = ServerVarsModel::artifactBuyAmountNotificationSeconds;
}

void ArtifactBuyAmountNotification::OnDestroy() {
  queued_ = {};
}

void ArtifactBuyAmountNotification::ArtifactUpgradeQueuedHandler(ArtifactInfo*) {
  if (!ServerVarsModel::artifactBuyAmountNotificationEnabled || hasShownNotificationThisSession) {
    return;
  }
  PlayerModel* player = PlayerModel::instance();
  OptionsController* options = OptionsController::instance();
  if (!player || !options) return;
  // The balance must be strictly above the minimum: exactly 1000 relics with a minimum of 1000 do
  // not count.
  if (!(player->wallet().relics() >
        ZVDouble(ServerVarsModel::artifactBuyAmountNotificationMinRelics)) ||
      options->artifactPercentageUpgrades ||
      options->upgradeAmountArtifact != UpgradeAmount::Upgrade1000) {
    return;
  }
  // Each upgrade counts for a while only, so only a quick run of them shows the hint.
  ++counter;
  // The routine outlives this lambda object, so self and delay are parameters, which the coroutine
  // keeps; captures would dangle after the first wait.
  StartRoutine([](ArtifactBuyAmountNotification* self, float delay) -> platform::Routine {
    co_await platform::WaitForSeconds(delay);
    --self->counter;
  }(this, decrementDelay));
  // The counter is not reset when the toast shows. The pending routines still subtract one each,
  // so a reset would take it below zero.
  if (counter < ServerVarsModel::artifactBuyAmountNotificationNumUpgrades) return;
  if (NotificationModel* toasts = NotificationModel::instance()) {
    toasts->ShowNotification(
        LocalizationModel::GetLocalizedString("ARTIFACT_BUY_AMOUNT_NOTIFICATION"), 5.0f);
  }
  hasShownNotificationThisSession = true;
}
