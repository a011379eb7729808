#include "battle/specials/SpecialGorakHooks.h"

#include "battle/stage/StageLogicController.h"
#include "player/model/PlayerModel.h"

SpecialGorakHooks::SpecialGorakHooks() {
  currentStage = [] {
    StageLogicController* stage = StageLogicController::instance();
    return stage ? stage->currentStage : 1;
  };
  seasonalMaxStageReached = [] {
    PlayerModel* player = PlayerModel::instance();
    return player ? player->GetSeasonalMaxStageReached() : 0;
  };
  connectStageChanged = [](std::function<void(StageType)> handler) {
    StageLogicController* stage = StageLogicController::instance();
    return stage ? stage->StageChangedDelegate.Connect(std::move(handler)) : platform::Connection();
  };
}
