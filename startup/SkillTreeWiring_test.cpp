// The skill tree in the loaded play scene: the built-in talents, a talent bought on the pending
// copy and confirmed by the server unlocking the daggers, which then act in battle; a refused
// build leaving the tree as it was; a build waiting for the next sync kept in the save; and the
// skill point pickup dropped by the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/specials/QTEController.h"
#include "battle/stage/StageLogic.h"
#include "battle/stage/StageLogicController.h"
#include "battle/stage/StageLogicHooks.h"
#include "data/SaveModel.h"
#include "foundation/GameFacts.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "skills/talents/Cloaking.h"
#include "skills/talents/ForbiddenContract.h"
#include "skills/talents/UltraDagger.h"
#include "skilltree/SkillPointDroppedItem.h"
#include "skilltree/SkillTreeController.h"
#include "skilltree/SkillTreeModel.h"
#include "skilltree/SkillTreeUIModel.h"
#include "startup/StartupTestSupport.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

class SkillTreeWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    tree = SkillTreeModel::instance();
    controller = SkillTreeController::instance();
    player = PlayerModel::instance();
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(player, nullptr);
    player->currencies().skillPointsReceivedServer = 5;
    player->currencies().skillPointsSpentServer = 0;
  }
  // The reply of a confirmed tree holding the daggers at `level`.
  static std::string Confirmed(int level, int spent) {
    const platform::Json body = {{"skills", {{{"skill_id", "UltraDagger"}, {"level", level}}}},
                                 {"skill_points_received", 5},
                                 {"skill_points_spent", spent},
                                 {"spells", platform::Json::object()}};
    return body.dump();
  }
  // Buys the daggers' first level on the panel's model and applies it.
  void BuyDaggers(SkillTreeUIModel& edits) {
    ASSERT_TRUE(edits.CanUpgrade(TalentID::UltraDagger));
    edits.TryUpgrade(SkillTreeBranchType::BranchPurple, TalentID::UltraDagger);
    edits.FinalizeUpgrades({});
    ASSERT_EQ(transport->Count("/skilltree/set_skills"), 1);
  }

  SkillTreeModel* tree = nullptr;
  SkillTreeController* controller = nullptr;
  PlayerModel* player = nullptr;
};

TEST_F(SkillTreeWiringTest, TheBuiltInTreeHasItsTalentsInSixBranches) {
  EXPECT_EQ(tree->GetParsedActiveTalentIds().size(), 66u);
  for (SkillTreeBranchType branch : kSkillTreeBranches) {
    SCOPED_TRACE(std::string(EnumName(branch)));
    ASSERT_NE(tree->GetTalentList(branch), nullptr);
    EXPECT_EQ(tree->GetTalentList(branch)->size(), 11u);
  }
}

TEST_F(SkillTreeWiringTest, AConfirmedDaggerTalentActsInBattle) {
  SkillTreeUIModel edits;
  std::vector<bool> finalized;
  platform::Connection c =
      edits.SkillTreeFinalizedDelegate.Connect([&](bool ok) { finalized.push_back(ok); });
  BuyDaggers(edits);
  // Nothing is applied before the server confirms.
  EXPECT_FALSE(GameFacts::Get().isTalentUnlocked("UltraDagger"));
  ASSERT_TRUE(transport->Answer("/skilltree/set_skills", 200, Confirmed(1, 1)));
  engine.Step();
  EXPECT_EQ(finalized, std::vector<bool>{true});
  EXPECT_TRUE(GameFacts::Get().isTalentUnlocked("UltraDagger"));
  EXPECT_EQ(player->currencies().skillPoints(), 4);
  EXPECT_GT(static_cast<double>(BonusModel::instance()->GetBonus(BonusType::UltraDaggerCount)), 0);
  // The dagger event readies a dagger now that the talent is unlocked.
  UltraDagger* daggers = UltraDagger::instance();
  ASSERT_NE(daggers, nullptr);
  QTEController::instance()->OnQTEReady.Invoke(QTEType::UltraDagger);
  EXPECT_EQ(daggers->currentDaggers.size(), 1u);
}

TEST_F(SkillTreeWiringTest, TheBuiltInContractAndCloakingTalentsCarryTheirOtherNumbers) {
  tree->LoadFromServer(platform::Json{{"skills",
                                       {{{"skill_id", "ForbiddenContract"}, {"level", 1}},
                                        {{"skill_id", "RoyalContract"}, {"level", 1}},
                                        {{"skill_id", "Cloaking"}, {"level", 1}}}}});
  BonusModel* bonuses = BonusModel::instance();
  struct Case {
    BonusType type;
    double total;
  };
  for (const Case& c : {Case{BonusType::ForbiddenContractManaCostBase, 1},
                        Case{BonusType::ForbiddenContractTimeUntilMaxDamage, 10},
                        Case{BonusType::RoyalContractManaCostBase, 1},
                        Case{BonusType::RoyalContractTimeUntilMaxGold, 10},
                        Case{BonusType::CloakedSkipAmount, 5}}) {
    SCOPED_TRACE(std::string(EnumName(c.type)));
    EXPECT_DOUBLE_EQ(static_cast<double>(bonuses->GetBonus(c.type)), c.total);
  }
  // A signed contract costs one base more each tick and ends when the mana runs out: 1 + 2 + 3
  // + 4 + 5 of 16, then 6 is more than is left. Meanwhile the damage climbs to 1.2^(5/10).
  ForbiddenContract* contract = ForbiddenContract::instance();
  ASSERT_NE(contract, nullptr);
  player->mana().currentMana = 16;
  contract->Activate();
  ASSERT_EQ(contract->CurrentState, ContractState::Active);
  double multiplier = 1;
  for (int tick = 0; tick < 5; ++tick) {
    contract->ManaBurnTick();
    multiplier = static_cast<double>(
        bonuses->GetBonusFromModifierID("ForbiddenContractDamage", BonusType::ForbiddenContractBonusDamage));
  }
  EXPECT_NEAR(player->mana().currentMana, 1, 1e-4);
  EXPECT_NEAR(multiplier, std::pow(1.2, 0.5), 1e-4);
  contract->ManaBurnTick();
  EXPECT_NE(contract->CurrentState, ContractState::Active);
  // A successful cloak skips five stages, never past the season's best.
  Cloaking* cloaking = Cloaking::instance();
  ASSERT_NE(cloaking, nullptr);
  const int room = player->GetSeasonalMaxStageReached() - StageLogicController::instance()->currentStage;
  EXPECT_EQ(cloaking->GetCloakingStagesSkipped(), std::max(0, std::min(5, room)));
}

TEST_F(SkillTreeWiringTest, ARefusedBuildLeavesTheTreeAsItWas) {
  SkillTreeUIModel edits;
  std::vector<bool> finalized;
  platform::Connection c =
      edits.SkillTreeFinalizedDelegate.Connect([&](bool ok) { finalized.push_back(ok); });
  BuyDaggers(edits);
  const size_t panels = PanelModel::allPanels().size();
  ASSERT_TRUE(transport->Answer(
      "/skilltree/set_skills", 200,
      R"({"_error":{"http_code":403,"message":"the skill tree differs","extra":{}}})"));
  engine.Step();
  EXPECT_EQ(finalized, std::vector<bool>{false});
  EXPECT_FALSE(GameFacts::Get().isTalentUnlocked("UltraDagger"));
  EXPECT_EQ(edits.GetSkillPanelTalentLevel(TalentID::UltraDagger), 0) << "the edits are dropped";
  EXPECT_EQ(player->currencies().skillPoints(), 5);
  EXPECT_GT(PanelModel::allPanels().size(), panels) << "the server-difference alert";
}

TEST_F(SkillTreeWiringTest, ABuildWaitingForTheSyncIsKeptInTheSave) {
  {
    SkillTreeUIModel edits;
    edits.TryUpgrade(SkillTreeBranchType::BranchPurple, TalentID::UltraDagger);
    edits.SkillTreeDelayedReset({});
  }  // the panel closed
  EXPECT_EQ(transport->Count("/skilltree/set_skills"), 0);
  SaveDict<ISavableGlobal> save;
  controller->SaveToSaveDict(save);
  ASSERT_TRUE(save.ContainsKey("delayedSkillTreeChange"));
  // As after a restart: the stored change comes back from the save and goes at the next sync.
  controller->LoadFromSaveDict(save);
  EXPECT_TRUE(controller->HasDelayedReset());
  player->PlayerSyncedToServerDelegate.Invoke();
  EXPECT_EQ(transport->Count("/skilltree/set_skills"), 1);
  EXPECT_FALSE(controller->HasDelayedReset());
  player->PlayerSyncedToServerDelegate.Invoke();
  EXPECT_EQ(transport->Count("/skilltree/set_skills"), 1) << "sent once";
  ASSERT_TRUE(transport->Answer("/skilltree/set_skills", 200, Confirmed(1, 1)));
  engine.Step();
  EXPECT_TRUE(tree->IsTalentUnlocked(TalentID::UltraDagger));
}

// Each loadout request holds its own block until its own reply; the list keeps the slots whose
// ids read as numbers, each one lower than the server's.
TEST_F(SkillTreeWiringTest, LoadoutRequestsEachHoldTheirOwnBlock) {
  const size_t before = ScreenBlocker::dimBlockers.size();
  std::map<int, std::string> names;
  controller->ListSkillTreeLoadouts([&](bool ok, SkillTreeController::Loadouts loadouts) {
    EXPECT_TRUE(ok);
    for (auto& [slot, entry] : loadouts) names[slot] = entry.second;
  });
  bool saved = false;
  const SkillTreeLevelBuild build = SkillTreeLevelBuild::FromLevels({{TalentID::TapDmg, 1}});
  controller->SetSkillTreeLoadout(1, &build, [&](bool ok) { saved = ok; });
  EXPECT_EQ(ScreenBlocker::dimBlockers.size(), before + 2);
  ASSERT_TRUE(transport->Answer("/skilltreeloadout/set_skills", 200, "{}"));
  engine.Step();
  EXPECT_TRUE(saved);
  EXPECT_EQ(ScreenBlocker::dimBlockers.size(), before + 1) << "the list's block is still held";
  ASSERT_TRUE(transport->Answer(
      "/skilltreeloadout/list", 200,
      R"({"skill_tree_loadouts":[{"loadout_id":"x","name":"bad"},)"
      R"({"loadout_id":1,"name":"<b>Gold</b>","skill_items":[{"skill_id":"TapDmg","level":2}]}]})"));
  engine.Step();
  EXPECT_EQ(ScreenBlocker::dimBlockers.size(), before);
  EXPECT_EQ(names, (std::map<int, std::string>{{0, "<b>Gold</b>"}}));
}

TEST_F(SkillTreeWiringTest, TheStageDropsThePickupWhilePointsWait) {
  if (SkillPointDroppedItem* item = SkillPointDroppedItem::instance()) {
    platform::GameObject::DestroyImmediate(item->gameObject());
  }
  GameFacts::Get().currentStage = [] { return 120; };
  StageLogicHooks::Get().tryDropSkillPoint(false);
  ASSERT_NE(SkillPointDroppedItem::instance(), nullptr);
  EXPECT_EQ(SkillPointDroppedItem::instance()->lwfSprite.Current(), SkillPointAnimations::Idle);
}

}  // namespace
