/*
 * Disabling and destroying both stop the wobble, so one figure may ask twice; without a
 * BackgroundController neither does anything.
 */
#include "battle/hud/StageSkipMonsterScript.h"

#include "battle/BackgroundController.h"

namespace {
void StopWobble() {
  if (BackgroundController* controller = BackgroundController::instance()) {
    controller->StopWobbleBackground();
  }
}
}  // namespace

void StageSkipMonsterScript::OnDisable() {
  StopWobble();
}

void StageSkipMonsterScript::OnDestroy() {
  StopWobble();
}
