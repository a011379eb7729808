// A boss fight for the screen check and the gallery: the wave complete, the boss up, its timer
// running and the leave button in, where the HUD's top shows them beside the gold counter and
// the stage bar; and the same with diamonds picked up meanwhile, their counter slid in.
#include "battle/stage/StageLogic.h"
#include "battle/stage/StageLogicController.h"
#include "platform/core/GameObject.h"
#include "ui/CurrencyDisplay.h"
#include "ui/HUD.h"
#include "ui/ScreenCases.h"
#include "ui/ZVToolTransform.h"

namespace {

bool SpawnBoss() {
  StageLogicController* stages = StageLogicController::instance();
  StageLogic* logic = stages ? stages->currentStageLogic() : nullptr;
  if (logic == nullptr) return false;
  stages->SetKillCount(stages->GetMonsterCountPerStage());
  logic->SpawnBoss(false);
  return true;
}

void ForfeitBoss() {
  StageLogicController* stages = StageLogicController::instance();
  if (StageLogic* logic = stages ? stages->currentStageLogic() : nullptr) logic->ForfitBoss();
}

DiamondCurrencyDisplay* DiamondCounter() {
  HUD* hud = HUD::instance();
  platform::GameObject* top = hud ? hud->topAnchor.Get() : nullptr;
  if (top == nullptr) return nullptr;
  for (platform::Transform* child : top->transform()->children()) {
    if (auto* counter = child->gameObject()->GetComponent<DiamondCurrencyDisplay>()) return counter;
  }
  return nullptr;
}

const bool kRegistered = [] {
  // The boss given up at the close, so the cases after it show the battle as it was.
  ScreenCases::Register(ScreenCase{"battle", "boss-fight", SpawnBoss, 1.0, ForfeitBoss});
  ScreenCases::Register(ScreenCase{"battle", "boss-fight-diamonds",
                                   [] {
                                     DiamondCurrencyDisplay* diamonds = DiamondCounter();
                                     if (diamonds == nullptr || !SpawnBoss()) return false;
                                     diamonds->ShowCounter(true, -1);
                                     return true;
                                   },
                                   1.0, [] {
                                     if (DiamondCurrencyDisplay* diamonds = DiamondCounter()) {
                                       ZVTool::MoveUI(diamonds->gameObject(), false, false);
                                       diamonds->isCounterShowing = false;
                                     }
                                     ForfeitBoss();
                                   }});
  return true;
}();

}  // namespace
