// The raid modes' master-tier folder in the loaded play scene: the deck builder's practice button
// opens the practice set-up, whose start fights the chosen lord unreported with the practice
// loyalty level; the master tier's model answers the level model's season question, and a
// reply of the season adds the master tier to the tiers.
#include <gtest/gtest.h>

#include "clan/ClanLoyaltyController.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "raid/ClanDungeonScript.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "raid/modes/master/RaidMasterTierModel.h"
#include "raid/modes/master/ui/ClanRaidPracticePanel.h"
#include "startup/StartupTestSupport.h"
#include "ui/PanelModel.h"

namespace {

class RaidMasterWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ClanRaidPracticePanel::ResetSettings();
    ASSERT_TRUE(LoadRealScenes());
  }
  void TearDown() override {
    if (ClanDungeonScript* fight = ClanDungeonModel::currentDungeon()) fight->DestroyDungeon();
    engine.Step();
    ClanRaidPracticePanel::ResetSettings();
    StartupTest::TearDown();
  }
};

TEST_F(RaidMasterWiringTest, ThePracticeButtonOfTheDeckBuilderStartsAnUnreportedFight) {
  DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
  ASSERT_NE(builder, nullptr);
  engine.Step();
  ASSERT_NE(builder->PracticeButton(), nullptr);
  builder->PracticeButton()->onClick.Invoke();
  engine.Step();
  auto* setup = platform::GameObject::FindObjectOfType<ClanRaidPracticePanel>();
  ASSERT_NE(setup, nullptr);
  setup->Button("Enemy2")->onClick.Invoke();
  setup->Button("LevelRight")->onClick.Invoke();
  EXPECT_EQ(ClanRaidPracticePanel::level, 2);
  ASSERT_TRUE(setup->Button("Start")->interactable);
  ClanRaidPracticePanel::LoyaltyLevel = 3;
  const int attacksBefore = transport->Count("/raid/log_attack");
  setup->Button("Start")->onClick.Invoke();
  engine.Step();
  ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->Type(), RaidType::Practice);
  EXPECT_EQ(fight->GorakLord()->EnemyID, RaidEnemy::Enemy2);
  EXPECT_EQ(ClanRaidPracticePanel::practiceFightsStarted, 1);
  const ClanLoyaltyController* loyalty = ClanLoyaltyController::instance();
  ASSERT_NE(loyalty, nullptr);
  EXPECT_DOUBLE_EQ(ClanDungeonModel::LoyaltyDamageQuery()(RaidType::Practice),
                   static_cast<double>(loyalty->GetRaidDamageBonus(3)));
  engine.RunFor(ClanDungeonScript::kFirstLordEntrance + 0.1);
  fight->OnPlayerTappedMonsterPart({0, 0}, RaidEnemyPart::BodyChestUpper);
  engine.RunFor(fight->TimeRemaining() + 1.5);
  EXPECT_TRUE(fight->HasEnded());
  engine.RunFor(ClanDungeonScript::kEndPanelDelay + 0.5);
  EXPECT_EQ(transport->Count("/raid/log_attack"), attacksBefore);
}

TEST_F(RaidMasterWiringTest, ASeasonReplyAddsTheMasterTierToTheLevelModelsTiers) {
  RaidMasterTierModel* master = RaidMasterTierModel::instance();
  RaidLevelModel* levels = RaidLevelModel::instance();
  ASSERT_NE(master, nullptr);
  ASSERT_NE(levels, nullptr);
  const int standard = levels->GetNumberOfTiers();
  const DateTime now = RaidMasterTierModel::Now();
  platform::Json reply = {{"master_tier_id", 1}, {"season", 1}};
  reply["start_date"] = now.AddSeconds(-3600);
  reply["end_date"] = now.AddSeconds(86400);
  master->ParseMasterTierServer(&reply);
  EXPECT_TRUE(master->IsSeasonActiveAndRunning());
  EXPECT_EQ(levels->GetNumberOfTiers(), standard + 1);
  EXPECT_TRUE(levels->IsMasterTier(levels->GetMaxTier()));
}

}  // namespace
