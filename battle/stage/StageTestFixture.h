#pragma once
// The battle on a manual clock: the bonus engine and the player under the real background
// model, monster model, stage logic controller, monster controller, boss timer and boss button,
// started as a new game on the main logic. Chance bonuses are zeroed so that kills pay their
// plain gold and every spawn is a single ordinary monster unless a test asks otherwise.
#include <gtest/gtest.h>

#include <functional>

#include "battle/BackgroundController.h"
#include "battle/BackgroundHooks.h"
#include "battle/BackgroundModel.h"
#include "battle/monsters/MonsterController.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/monsters/MonsterModelHooks.h"
#include "battle/stage/BossButtonScript.h"
#include "battle/stage/BossTimerScript.h"
#include "battle/stage/StageLogicController.h"
#include "battle/stage/StageLogicHooks.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerRequestIdentity.h"
#include "testing/HookSnapshot.h"
#include "ui/HudHooks.h"

namespace stage_test {

class StageFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    testing_support::HookSnapshot<StageLogicHooks, MonsterModelHooks, BackgroundHooks,
                                  ServerRequestIdentity, HudHooks>::ResetAll();
    for (BonusType type :
         {BonusType::Goldx10Chance, BonusType::JackpotGoldChance, BonusType::ChestChance,
          BonusType::MultiMonsters, BonusType::MultiMonstersGold,
          BonusType::StageSkipMonsterSpawnChance, BonusType::ManaMonsterSpawnChance}) {
      bonuses->ResetBonus(type, false);
    }
    using platform::GameObject;
    backgrounds = GameObject::Create("BackgroundModel")->AddComponent<BackgroundModel>();
    // The controller first: its constructor fills the stage slots the monster model reads.
    controller =
        GameObject::Create("StageLogicController")->AddComponent<StageLogicController>();
    monsters = GameObject::Create("MonsterModel")->AddComponent<MonsterModel>();
    GameObject* monsterObject = GameObject::Create("MonsterController");
    monsterObject->SetActive(false);
    monsterController = monsterObject->AddComponent<MonsterController>();
    if (configureMonsterController) configureMonsterController(monsterController);
    monsterObject->SetActive(true);
    timer = GameObject::Create("BossTimer")->AddComponent<BossTimerScript>();
    timer->isMonsterStunned = [this] { return monsterController->isStunned(); };
    GameObject* buttonObject = GameObject::Create("BossButton");
    buttonObject->SetActive(false);
    bossButton = buttonObject->AddComponent<BossButtonScript>();
    bossButton->button =
        platform::Handle<platform::Button>(buttonObject->AddComponent<platform::Button>());
    buttonObject->SetActive(true);

    SaveDict<ISavableGlobal> newGame;
    controller->LoadFromSaveDict(newGame);
    controller->SetStageLogic(StageType::Main);
    engine_.Step();
  }
  void TearDown() override {
    hooks_.Restore();
    PlayerFixture::TearDown();
  }

  StageLogic* logic() const { return controller->currentStageLogic(); }
  const MonsterInfo* monster() const { return monsters->GetCurrentMonster(); }
  ZVDouble Overkill() const { return monster()->originalHP * ZVDouble(1000); }

  // Past the spawn protection of the monster on screen.
  void WaitOutProtection() { engine_.RunFor(1.05); }
  // Runs until the death has played and the next monster stands.
  void FinishDeath() {
    ASSERT_TRUE(engine_.RunUntil([this] { return !monsterController->IsPlayingDeath(); }, 600));
  }
  // Kills the monster on screen with one blow of the type and lets the next one come.
  void Kill(DamageType type = DamageType::Tap) {
    WaitOutProtection();
    ASSERT_NE(monster(), nullptr);
    ASSERT_TRUE(logic()->AttackMonster(Overkill(), type));
    FinishDeath();
  }
  void KillWave() {
    while (!controller->isBossBattle) {
      Kill();
      if (HasFatalFailure()) return;
    }
  }

  // Set before SetUp to change the monster controller before it wakes.
  std::function<void(MonsterController*)> configureMonsterController;
  BackgroundModel* backgrounds = nullptr;
  StageLogicController* controller = nullptr;
  MonsterModel* monsters = nullptr;
  MonsterController* monsterController = nullptr;
  BossTimerScript* timer = nullptr;
  BossButtonScript* bossButton = nullptr;

 private:
  testing_support::HookSnapshot<StageLogicHooks, MonsterModelHooks, BackgroundHooks,
                                ServerRequestIdentity, HudHooks>
      hooks_;
};

}  // namespace stage_test
