// The raid test panels' start buttons: the fight panel fights the level its fields name (or says
// why it cannot), and the auto attack breaks the first level's lord layer by layer until the
// fight ends in its summary.
#include "devtools/TestRaidPanels.h"

#include <gtest/gtest.h>

#include "foundation/LoadChain.h"
#include "platform/core/GameObject.h"
#include "player/bonus/BonusModel.h"
#include "raid/ClanDungeonScript.h"
#include "raid/RaidAreaModel.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/battle/ui/RaidAttackSummaryPanel.h"
#include "testing/ScreenPress.h"
#include "ui/WidgetTestFixture.h"

namespace {

class TestRaidPanelsTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    MakeModel();
    LoadChain::Raise(LoadStep::BonusModelLoaded);
    platform::GameObject::Create("BonusModel")->AddComponent<BonusModel>();
    platform::GameObject::Create("RaidEnemyModel")->AddComponent<RaidEnemyModel>()->OnGameLoaded();
    platform::GameObject::Create("RaidAreaModel")->AddComponent<RaidAreaModel>()->OnGameLoaded();
    platform::GameObject::Create("RaidLevelModel")->AddComponent<RaidLevelModel>()->OnGameLoaded();
  }
  void TearDown() override {
    if (ClanDungeonScript* live = ClanDungeonModel::currentDungeon()) live->DestroyDungeon();
    engine.Step();
    LoadChain::Restart();
    WidgetTestFixture::TearDown();
  }
  // Presses as a player does, once the panel has opened.
  void Press(const platform::Button* button) {
    engine.RunFor(0.5);
    EXPECT_PRESS(engine, button);
  }
};

TEST_F(TestRaidPanelsTest, TheFightPanelFightsTheLevelItsFieldsName) {
  testing_support::TouchScreen screen(engine);
  TestRaidPanel* panel = PanelFactory::CreateTestRaidPanel();
  ASSERT_NE(panel, nullptr);
  panel->tierInputField->SetText("9");
  panel->levelInputField->SetText("1");
  Press(panel->startButton.Get());
  EXPECT_EQ(ClanDungeonModel::currentDungeon(), nullptr);
  EXPECT_NE(panel->infoText->GetText().find("No raid level 9.1"), std::string::npos);
  panel->tierInputField->SetText("1");
  Press(panel->startButton.Get());
  ASSERT_NE(ClanDungeonModel::currentDungeon(), nullptr);
  EXPECT_EQ(ClanDungeonModel::currentDungeon()->Type(), RaidType::Practice);
}

TEST_F(TestRaidPanelsTest, TheAutoAttackBreaksTheLordLayerByLayerUntilTheFightEnds) {
  testing_support::TouchScreen screen(engine);
  TestRaidAutoAttack* panel = PanelFactory::CreateTestRaidAutoAttack();
  ASSERT_NE(panel, nullptr);
  panel->attacksPerFrameInputField->SetText("200");
  Press(panel->startButton.Get());
  ClanDungeonScript* scene = ClanDungeonModel::currentDungeon();
  ASSERT_NE(scene, nullptr);
  int destroyed = 0;
  auto c = scene->GorakPartMomentOfDestructionEvent.Connect([&](RaidEnemyPart) { ++destroyed; });
  engine.RunFor(ClanDungeonScript::kFirstLordEntrance + 1.0);
  EXPECT_GT(destroyed, 0);
  EXPECT_GT(scene->TotalDamageDealt(), 0);
  // The fight runs out into its summary, whose exit closes it (a practice attack is never
  // submitted, so it offers exit and retry).
  ASSERT_TRUE(engine.RunUntil([] { return platform::GameObject::FindObjectOfType<RaidAttackSummaryPanel>() != nullptr; },
                              60 * 200));
  RaidAttackSummaryPanel* summary = platform::GameObject::FindObjectOfType<RaidAttackSummaryPanel>();
  EXPECT_GT(summary->Record().TapCount, 0);
  Press(summary->exitButton.Get());
  EXPECT_EQ(ClanDungeonModel::currentDungeon(), nullptr);
}

}  // namespace
