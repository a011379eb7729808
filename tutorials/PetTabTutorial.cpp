/*
 * Runs the pet introduction around the boss of kBossStage. Init hides the pet tab until the hero
 * tab's tutorial is done, then subscribes to spawns, deaths and stage changes. A boss spawn on
 * that stage activates the tutorial, and the death of a Tutorial-class monster or a later stage
 * completes it.
 */
#include "tutorials/PetTabTutorial.h"

#include <memory>

#include "battle/monsters/MonsterController.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/StageLogicController.h"
#include "player/model/PlayerModel.h"
#include "telemetry/datawarehouse/DataWarehouseModel.h"
#include "tutorials/TutorialModel.h"
#include "ui/MenuBar.h"

namespace {

const bool kRegistered = TutorialModel::RegisterTutorialClass(
    TutorialID::PetTab, [] { return std::make_unique<PetTabTutorial>(); });

// The fallback of 0 is neither equal to nor above kBossStage, so without a controller the tutorial
// neither starts nor ends by stage.
int CurrentStage() {
  StageLogicController* stages = StageLogicController::instance();
  return stages ? stages->currentStage : 0;
}

}  // namespace

void PetTabTutorial::Init() {
  (void)kRegistered;
  TutorialInfo::Init();
  MenuBar* menu = MenuBar::instance();
  TutorialModel* m = model();
  if (m && !m->IsTutorialDoneOrAbsent(TutorialID::HelperTab)) {
    if (menu) menu->ToggleTab(Tab::TabPet, false);
    InitOnTutorialComplete(TutorialID::HelperTab);
    return;
  }
  if (menu) menu->ToggleTab(Tab::TabPet, true);
  if (StageLogicController* stages = StageLogicController::instance()) {
    triggers_.push_back(stages->MonsterSpawnDelegate.Connect(
        [this](const MonsterInfo& monster) { OnMonsterSpawned(monster); }));
    triggers_.push_back(stages->MonsterDeathDelegate.Connect([this](const MonsterInfo* monster) {
      if (monster && monster->monsterClass == MonsterClass::Tutorial) Complete();
    }));
    triggers_.push_back(stages->StageChangedDelegate.Connect([this](StageType) {
      if (CurrentStage() > kBossStage) Complete();
    }));
  }
  PlayerModel* player = PlayerModel::instance();
  // Covers players who are already past the fight: a best stage of 9 completes at once, while 8
  // still waits for the boss.
  if (player && player->GetMaxStageReached() > kBossStage) Complete();
}

void PetTabTutorial::OnMonsterSpawned(const MonsterInfo& monster) {
  MonsterModel* monsters = MonsterModel::instance();
  if (monsters && monsters->IsBoss() && CurrentStage() == kBossStage) {
    Activate();
    return;
  }
  // A fight that was left goes back to waiting for the next boss of its stage.
  if (monster.monsterClass != MonsterClass::Tutorial &&
      tutorialStatus == TutorialStatus::Active) {
    tutorialStatus = TutorialStatus::Incomplete;
  }
}

bool PetTabTutorial::Activate() {
  if (!TutorialInfo::Activate()) return false;
  // The caged pet takes the boss's place once the pet's introduction has been read.
  if (MonsterController* monsters = MonsterController::instance()) monsters->SpawnTutorialBoss();
  return true;
}

bool PetTabTutorial::Complete() {
  // Several events can lead here, so the log entry and the pointing depend on the base accepting
  // the completion.
  if (!TutorialInfo::Complete()) return false;
  if (DataWarehouseModel* warehouse = DataWarehouseModel::instance()) {
    warehouse->LogUniquePetTutorial();
  }
  if (MenuBar* menu = MenuBar::instance()) {
    menu->ToggleMenuBar(true);
    menu->ToggleTab(Tab::TabPet, true);
    // With the pet tab already open there is nothing left to point at.
    if (menu->activeTab != Tab::TabPet) {
      if (TutorialModel* m = model()) m->PointAtTab(Tab::TabPet, false);
    }
  }
  return true;
}
