// A boss fight for the screen check and the gallery: the wave complete, the boss up, its timer
// running and the leave button in, where the HUD's top shows them beside the gold counter and
// the stage bar.
#include "battle/stage/StageLogic.h"
#include "battle/stage/StageLogicController.h"
#include "ui/ScreenCases.h"

namespace {

const bool kRegistered = [] {
  ScreenCases::Register(ScreenCase{
      "battle", "boss-fight",
      [] {
        StageLogicController* stages = StageLogicController::instance();
        StageLogic* logic = stages ? stages->currentStageLogic() : nullptr;
        if (logic == nullptr) return false;
        stages->SetKillCount(stages->GetMonsterCountPerStage());
        logic->SpawnBoss(false);
        return true;
      },
      1.0,
      // The boss given up, so the cases after it show the battle as it was.
      [] {
        StageLogicController* stages = StageLogicController::instance();
        if (StageLogic* logic = stages ? stages->currentStageLogic() : nullptr) logic->ForfitBoss();
      }});
  return true;
}();

}  // namespace
