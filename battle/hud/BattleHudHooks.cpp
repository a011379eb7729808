#include "battle/hud/BattleHudHooks.h"

#include "battle/StageLogicController.h"
#include "server/ServerVarsModel.h"

BattleHudHooks::BattleHudHooks() {
  currentStage = [] {
    StageLogicController* stage = StageLogicController::instance();
    return stage ? stage->currentStage : 1;
  };
  connectStageChanged = [](std::function<void(StageType)> handler) {
    StageLogicController* stage = StageLogicController::instance();
    return stage ? stage->StageChangedDelegate.Connect(std::move(handler)) : platform::Connection();
  };
  monsterCountPerStage = [] { return ServerVarsModel::monsterCountBase; };
}
