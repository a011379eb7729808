// The battle through the real loading and play scenes: what its parts hear and ask of each
// other and of the subsystems above it once the scenes have loaded, with no stand-ins.
#include <gtest/gtest.h>

#include "battle/input/SwipingController.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/specials/SpecialGorakModel.h"
#include "battle/specials/SpecialGorakScript.h"
#include "battle/stage/StageLogicController.h"
#include "foundation/InstanceController.h"
#include "foundation/LoadChain.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"
#include "skills/perks/ActivePerkModel.h"
#include "startup/SeamReport.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"

namespace {

class BattleWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    savedPercent_ = ServerVarsModel::stageSkipMonsterMaxStagePercent;
    savedCap_ = ServerVarsModel::stageSkipMonsterMaxStageSkipAmount;
    RegisterStartupScenes();
    SeamReport::LoadScenes([this] { engine.Step(); });
    ASSERT_TRUE(LoadChain::Reached(LoadStep::GameLoaded));
  }
  void TearDown() override {
    ServerVarsModel::stageSkipMonsterMaxStagePercent = savedPercent_;
    ServerVarsModel::stageSkipMonsterMaxStageSkipAmount = savedCap_;
    StartupTest::TearDown();
  }

 private:
  float savedPercent_ = 0;
  int savedCap_ = 0;
};

TEST_F(BattleWiringTest, AStageSkipBossSkipsTheStagesItsShareOfTheBestStageGives) {
  StageLogicController* stages = StageLogicController::instance();
  MonsterModel* monsters = MonsterModel::instance();
  PrestigeModel* prestige = PrestigeModel::instance();
  ASSERT_NE(stages, nullptr);
  ASSERT_NE(monsters, nullptr);
  ASSERT_NE(prestige, nullptr);
  ServerVarsModel::stageSkipMonsterMaxStagePercent = 0.05f;
  ServerVarsModel::stageSkipMonsterMaxStageSkipAmount = 50;
  struct Case {
    const char* name;
    int best;  // the best stage the prestige record holds
    int stage;
    int skipped;
  };
  const Case cases[] = {
      {"a twentieth of the best stage", 600, 10, 30},
      {"no more than the cap", 2000, 10, 50},
      {"no further than the best stage", 600, 590, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prestige->maxPrestigeStageServer = c.best;
    stages->currentStage = c.stage;
    EXPECT_EQ(monsters->GetStageSkipMonsterStagesSkipped(), c.skipped);
  }
}

TEST_F(BattleWiringTest, TheMonsterScalingRowsAreReadOnceTheSaveHasLoaded) {
  MonsterModel* monsters = MonsterModel::instance();
  ASSERT_NE(monsters, nullptr);
  EXPECT_FALSE(monsters->gorakScalingInfos.empty());
}

TEST_F(BattleWiringTest, PowerOfSwipeLetsTheBattlefieldBeSwiped) {
  auto* swipe =
      dynamic_cast<SwipingController*>(InstanceController::GetInstance<SwipingController>());
  ActivePerkModel* perks = ActivePerkModel::instance();
  ASSERT_NE(swipe, nullptr);
  ASSERT_NE(perks, nullptr);
  swipe->SetKeepSwipingEnabled(false);
  swipe->SetSwipingEnabled(false);
  ASSERT_TRUE(perks->ActivatePerk(PerkID::PowerOfSwipe));
  EXPECT_TRUE(swipe->isSwipingEnabled);
}

TEST_F(BattleWiringTest, TheSpecialGoraksThatNeedAPrestigeSpawnOnceThePlayerHasOne) {
  SpecialGorakModel* model = SpecialGorakModel::instance();
  StageLogicController* stages = StageLogicController::instance();
  PrestigeModel* prestige = PrestigeModel::instance();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(stages, nullptr);
  ASSERT_NE(prestige, nullptr);
  SpecialGorakScript* treasure = model->GetSpecialGorakScript(MonsterClass::Radeduvoze);
  ASSERT_NE(treasure, nullptr);
  ASSERT_EQ(prestige->GetPrestigeCount(), 0);
  EXPECT_FALSE(treasure->CanSpawnGorak()) << "never prestiged";
  prestige->prestigeCount = 1;
  EXPECT_TRUE(treasure->CanSpawnGorak());
}

}  // namespace
