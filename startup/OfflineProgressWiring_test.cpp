// Time away in the loaded scenes: a return to the game walks the real battle forward once the
// heroes are done updating, credits the special Goraks passed, stops the boss timer and, with
// the welcome screen on, opens the welcome-back panel, through the offline model's own reach
// into the scene (no stand-ins).
#include <gtest/gtest.h>

#include "battle/monsters/MonsterModel.h"
#include "battle/specials/MegaBombGorakScript.h"
#include "battle/specials/SpecialGorakModel.h"
#include "battle/stage/BossTimerScript.h"
#include "battle/stage/StageLogicController.h"
#include "foundation/LoadChain.h"
#include "heroes/HelperModel.h"
#include "player/bonus/BonusModel.h"
#include "prestige/InactiveGameplayModel.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/welcome/WelcomeBackPanelScript.h"
#include "startup/account/AccountModel.h"
#include "startup/StartupTestSupport.h"
#include "ui/OptionsController.h"

namespace {

constexpr float kHourAway = 3600;

class OfflineProgressWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    inactive = InactiveGameplayModel::instance();
    stages = StageLogicController::instance();
    heroes = HelperModel::instance();
    bonuses = BonusModel::instance();
    PrestigeModel* prestige = PrestigeModel::instance();
    OptionsController* options = OptionsController::instance();
    ASSERT_NE(inactive, nullptr);
    ASSERT_NE(stages, nullptr);
    ASSERT_NE(heroes, nullptr);
    ASSERT_NE(bonuses, nullptr);
    ASSERT_NE(prestige, nullptr);
    ASSERT_NE(options, nullptr);
    // A run that has been far, so the walk has room; the screen off credits the Goraks at once.
    prestige->maxPrestigeStageCount = 500;
    options->welcomeScreenOff = true;
    // Let the start-up refreshes finish.
    engine.RunFor(1, 0.05);
    ASSERT_FALSE(heroes->IsModelUpdating());
  }

  InactiveGameplayModel* inactive = nullptr;
  StageLogicController* stages = nullptr;
  HelperModel* heroes = nullptr;
  BonusModel* bonuses = nullptr;
};

// The highest stage the walk scales from is the account's profile record once it holds one.
TEST_F(OfflineProgressWiringTest, TheMaxStageComesFromTheProfileRecordOnceTheAccountHoldsOne) {
  AccountModel* account = AccountModel::instance();
  ASSERT_NE(account, nullptr);
  account->playerProfileData.playerID.clear();
  const int fromPrestige = inactive->GetInactiveMaxStage();
  account->playerProfileData.playerID = "player-one";
  account->playerProfileData.stageCount = 1000;
  EXPECT_GT(inactive->GetInactiveMaxStage(), fromPrestige);
}

TEST_F(OfflineProgressWiringTest, TheWalkWaitsForTheHeroesToFinishUpdating) {
  const int before = stages->currentStage;
  // A damage bonus change keeps the heroes busy for a moment.
  bonuses->ModifyBonus(BonusType::AllHelperDamage, ZVDouble(2), "OfflineWiringTest");
  ASSERT_TRUE(heroes->IsModelUpdating());
  LoadChain::GameResumed().Invoke(kHourAway);
  engine.Step(3, 0.005);
  EXPECT_TRUE(heroes->IsModelUpdating());
  EXPECT_EQ(stages->currentStage, before);
  EXPECT_EQ(inactive->elapsedTimeToProcess, kHourAway);

  engine.RunFor(0.5, 0.01);
  EXPECT_FALSE(heroes->IsModelUpdating());
  EXPECT_GT(stages->currentStage, before);
  EXPECT_EQ(inactive->elapsedTimeToProcess, 0);
  EXPECT_FALSE(logs.Contains(
      "Maximum frame delay reached while waiting to start inactive stage advancement!"));
}

TEST_F(OfflineProgressWiringTest, AReturnCreditsTheSpecialGoraksPassedAndStopsTheBossTimer) {
  SpecialGorakModel* specials = SpecialGorakModel::instance();
  BossTimerScript* timer = BossTimerScript::instance();
  ASSERT_NE(specials, nullptr);
  ASSERT_NE(timer, nullptr);
  MegaBombGorakScript* bomb = nullptr;
  for (SpecialGorakScript* kind : specials->SpecialMonsters()) {
    if (auto* found = dynamic_cast<MegaBombGorakScript*>(kind)) bomb = found;
  }
  ASSERT_NE(bomb, nullptr);
  // A spawn chance that the Goraks passed in an hour surely fill, and room for a few stacks.
  bonuses->ModifyBonus(BonusType::MegaBombSpawnChance, ZVDouble(100), "OfflineWiringTestChance");
  bonuses->ModifyBonus(BonusType::MegaBombMaxStacks, ZVDouble(4), "OfflineWiringTestStacks");
  ASSERT_TRUE(bomb->CanSpawnGorak());
  ASSERT_GE(bomb->GetSpawnChance(), 1.0f);
  const int most = bomb->MaxStackCount();
  ASSERT_GE(most, 2);
  ASSERT_EQ(bomb->NumOfStacks(), 0);

  ASSERT_FALSE(stages->isBossBattle);
  timer->StartTimer(30, {});
  ASSERT_TRUE(timer->IsRunning());
  const int before = stages->currentStage;

  LoadChain::GameResumed().Invoke(kHourAway);
  engine.RunFor(0.5, 0.01);
  EXPECT_GT(stages->currentStage, before);
  // The stacks fill up, less the one a MegaBomb on the field will bring when it falls (at this
  // chance the new stage's first monster is one).
  MonsterModel* monsters = MonsterModel::instance();
  ASSERT_NE(monsters, nullptr);
  const bool bombOnField = monsters->currentMonster &&
                           monsters->currentMonster->monsterClass == MonsterClass::MegaBomb;
  EXPECT_EQ(bomb->NumOfStacks(), bombOnField ? most - 1 : most);
  EXPECT_FALSE(timer->IsRunning());
}

TEST_F(OfflineProgressWiringTest, WithTheWelcomeScreenOnAReturnOpensTheWelcomeBackPanelOnce) {
  OptionsController::instance()->welcomeScreenOff = false;
  ASSERT_EQ(WelcomeBackPanelScript::OpenPanel(), nullptr);
  const int before = stages->currentStage;
  LoadChain::GameResumed().Invoke(kHourAway);
  engine.RunFor(0.5, 0.01);
  WelcomeBackPanelScript* panel = WelcomeBackPanelScript::OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->advanceInfo.InitialStage, before);
  EXPECT_EQ(panel->advanceInfo.StageReached, stages->currentStage);
  EXPECT_GT(inactive->GetUncollectedInactiveGold(false), ZVDouble::Zero);
  // A second return merges into the open panel.
  LoadChain::GameResumed().Invoke(kHourAway);
  engine.RunFor(0.5, 0.01);
  EXPECT_EQ(WelcomeBackPanelScript::OpenPanel(), panel);
  EXPECT_FLOAT_EQ(panel->advanceInfo.TimeElapsed, 2 * kHourAway);
}

}  // namespace
