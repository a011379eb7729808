// The talents as read from their document, their states, the applied build's points and
// bonuses, and the questions the lower folders ask through the tree's slots.
#include <gtest/gtest.h>

#include "battle/drops/DropsHooks.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/GameFacts.h"
#include "player/model/PlayerHooks.h"
#include "skilltree/SkillTreeTestFixture.h"

namespace {

using skilltree_test::SkillTreeFixture;
using T = TalentID;

class SkillTreeModelTest : public SkillTreeFixture {};

// Compares costs, stages and amounts with the values the fixture's document gives, at indices
// inside and outside the list.
TEST_F(SkillTreeModelTest, CellsReadByTheDocumentRules) {
  struct Case {
    const char* name;
    TalentID id;
    int level;
    int cost;
    int stage;
    double amount;
  };
  // The level is an index into the talent's entries. For TapDmg index 2 costs 2 with amount 2,
  // while the last entry costs 1 with amount 2.5, so the row with 99 shows that the last entry is
  // read and not merely a nearby one.
  const Case cases[] = {
      {"the first entry", T::TapDmg, 0, 1, 1, 1},
      {"a later entry", T::TapDmg, 2, 2, 1, 2},
      {"below 0 reads the first", T::TapDmg, -1, 1, 1, 1},
      {"beyond the last reads the last", T::TapDmg, 99, 1, 1, 2.5},
      {"\"-\" cost and stage", T::AllHelperDmg, 1, -1, 180000, 1.1},
      {"an unknown talent", T::PetDmg, 0, -1, -1, 0},
  };
  for (const Case& c : cases) {
    // Adds the row's name to a failure message, since the rows share the same expectations.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(model->GetUnlockCost(c.id, c.level), c.cost);
    EXPECT_EQ(model->GetStageRequirement(c.id, c.level), c.stage);
    EXPECT_DOUBLE_EQ(model->GetTalentAmount(c.id, c.level), c.amount);
  }
  // Level cells stop at the first incomplete index: Frenzy has entries 0 and 1 only.
  ASSERT_TRUE(model->GetTalent(T::Frenzy));
  // The ASSERT above ends the test when the talent is missing, so the empty optional is not
  // dereferenced here.
  EXPECT_EQ(model->GetTalent(T::Frenzy)->upgradeInfoList.size(), 2u);
  // The trailing underscore is part of the id, as in SkillTreeModel::longString.
  EXPECT_EQ(model->GetTalent(T::Frenzy)->localizationLongDesc, "SKILLTREE_FRENZY_LONGDESC_");
  EXPECT_EQ(model->GetTalent(T::Frenzy)->bonusTypeD, BonusType::GoldGunChargeBoost);
  // The retired row joins its branch's list but never the live talents.
  const std::vector<TalentID>& live = model->GetParsedActiveTalentIds();
  EXPECT_EQ(std::count(live.begin(), live.end(), T::LessMonsters), 0);
  // The 5 includes the retired LessMonsters, so code that walks this list may meet talents that
  // FindTalent does not treat as live.
  EXPECT_EQ(model->GetTalentList(SkillTreeBranchType::BranchRed)->size(), 5u);
  // An active skill without a talent of its own maps to None.
  EXPECT_EQ(SkillTreeModel::GetTalentFromActiveSkillID(ActiveSkillID::GoldCostReduction), T::None);
}

// The level, prerequisite level, free points and branch points are all arguments, so an edited
// copy of a build can be judged without applying it. The stage is not an argument; the CloneDmg
// row covers it.
TEST_F(SkillTreeModelTest, TalentStates) {
  struct Case {
    const char* name;
    TalentID id;
    int level, prereq, points, branch;
    TalentState state;
  };
  // The two HeavyStrikes rows with a bought prerequisite differ in the branch points alone: 2 are
  // enough, 1 is not. The TapDmg row with 99 points shows that the maximum is decided before the
  // points.
  const Case cases[] = {
      {"a root with points", T::TapDmg, 0, 0, 5, 0, TalentState::CanUpgradeLocked},
      {"a bought root with points", T::TapDmg, 1, 0, 5, 1, TalentState::CanUpgradeUnlocked},
      {"without points", T::TapDmg, 1, 0, 0, 1, TalentState::Unlocked},
      {"at its maximum, whatever the points", T::TapDmg, 3, 0, 99, 9, TalentState::MaxedOut},
      {"its prerequisite at 0", T::HeavyStrikes, 0, 0, 9, 9, TalentState::Locked},
      {"its prerequisite bought", T::HeavyStrikes, 0, 1, 9, 2, TalentState::CanUpgradeLocked},
      {"too few points in the branch", T::HeavyStrikes, 0, 1, 9, 1, TalentState::Locked},
      {"a stage not reached", T::CloneDmg, 0, 0, 9, 0, TalentState::Locked},
      // Priced "-": buying it would add a point, so it stays unbuyable.
      {"a level priced \"-\"", T::AllHelperDmg, 1, 0, 9, 9, TalentState::Unlocked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(model->GetTalentState(c.id, c.level, c.prereq, c.points, c.branch), c.state);
  }
}

// An unpriced level reads as cost -1. Summed blindly, levels 1 and 2 would give 1 + -1 = 0 points
// instead of 1.
TEST_F(SkillTreeModelTest, AnUnbuyableLevelNeverCountsAsPoints) {
  Apply({{T::AllHelperDmg, 2}});
  // Level 1 cost 1; level 2 is priced "-" and was never paid.
  EXPECT_EQ(model->MainSkillTreeBuild().GetBranchPoints(SkillTreeBranchType::BranchBlue), 1);
  const SkillTreeLevelBuild none = SkillTreeLevelBuild::FromLevels({});
  // Going from the applied build to an empty one gives back the 1 point that was paid, not one per
  // level.
  EXPECT_EQ(none.ComputeTotalPointsPointsRemoved(&model->MainSkillTreeBuild()), 1);
}

TEST_F(SkillTreeModelTest, TheAppliedBuildPostsItsBonusesAndTheResetRemovesThem) {
  // The counters are declared before the connections, so they are destroyed after them; the
  // handlers hold references to them.
  int changed = 0;
  int resets = 0;
  platform::Connection c1 =
      model->SkillTreeSkillChangedDelegate.Connect([&](TalentID) { ++changed; });
  platform::Connection c2 = model->SkillTreeResetDelegate.Connect([&] { ++resets; });
  // Both connections already exist here. The exact count expected below therefore also shows that
  // Apply alone announces no talent.
  Apply({{T::Transmutation, 2}, {T::Frenzy, 1}, {T::UltraDagger, 1}});
  model->ApplyAllBonuses();
  // Every member but None is announced, retired ones included.
  EXPECT_EQ(changed, static_cast<int>(GetEnumTable<TalentID>().entries.size()) - 1);
  EXPECT_DOUBLE_EQ(static_cast<double>(bonuses->GetBonus(BonusType::SkillTreeGoldAll)), 1.2);
  EXPECT_DOUBLE_EQ(static_cast<double>(bonuses->GetBonus(BonusType::UltraDaggerCount)), 3);
  EXPECT_DOUBLE_EQ(static_cast<double>(bonuses->GetBonus(BonusType::FrenzyCount)), 1);
  // This one comes from Frenzy too, through its bonusTypeD, so a single talent posts more than one
  // bonus.
  EXPECT_DOUBLE_EQ(static_cast<double>(bonuses->GetBonus(BonusType::GoldGunChargeBoost)), 1.5);
  model->MainSkillTreeBuild().ResetSkills(false);
  // With false passed, the reset clears the bonuses without raising SkillTreeResetDelegate.
  EXPECT_EQ(resets, 0);
  // The cleared values differ by bonus: the gold multiplier rests at 1, the counts and the charge
  // boost at 0.
  EXPECT_DOUBLE_EQ(static_cast<double>(bonuses->GetBonus(BonusType::SkillTreeGoldAll)), 1);
  EXPECT_DOUBLE_EQ(static_cast<double>(bonuses->GetBonus(BonusType::UltraDaggerCount)), 0);
  EXPECT_DOUBLE_EQ(static_cast<double>(bonuses->GetBonus(BonusType::GoldGunChargeBoost)), 0);
  EXPECT_FALSE(model->IsTalentUnlocked(T::UltraDagger));
}

TEST_F(SkillTreeModelTest, ServerDataReplacesTheAppliedBuild) {
  int synced = 0;
  platform::Connection c = model->MainSkillTreeBuildServerSynced.Connect([&] { ++synced; });
  Apply({{T::TapDmg, 1}});
  // Holds a repeated talent, a retired one and a level above the maximum. The free points are
  // received minus spent, 8 - 3 = 5.
  const platform::Json reply = {{"skill_points_received", 8},
                                {"skill_points_spent", 3},
                                {"skills",
                                 {{{"skill_id", "TapDmg"}, {"level", 1}},
                                  {{"skill_id", "TapDmg"}, {"level", 3}},
                                  {{"skill_id", "LessMonsters"}, {"level", 1}},
                                  {{"skill_id", "UltraDagger"}, {"level", 9}}}}};
  model->LoadFromServer(reply);
  EXPECT_EQ(synced, 1);
  EXPECT_EQ(player->currencies().skillPoints(), 5);
  // The later element of a talent counts; stored levels are capped on every read.
  EXPECT_EQ(model->GetTalentLevel(T::TapDmg), 3);
  EXPECT_EQ(model->GetTalentLevel(T::UltraDagger), 2);
  // Passing false reads the stored level without the cap, so 9 is kept although reads with the cap
  // give 2.
  EXPECT_EQ(model->MainSkillTreeBuild().GetTalentLevel(T::UltraDagger, false), 9);
  // Red follows the level that counts, 3, which pays the costs at indices 0, 1 and 2; the first is
  // 1 and the last 2.
  EXPECT_EQ(model->MainSkillTreeBuild().GetBranchPoints(SkillTreeBranchType::BranchRed), 4);
  // A reply without "skills" leaves the tree as it is.
  model->LoadFromServer({{"skill_points_received", 8}, {"skill_points_spent", 3}});
  EXPECT_EQ(model->GetTalentLevel(T::TapDmg), 3);
  // The event marks a replaced build, so a reply that carries only points does not raise it.
  EXPECT_EQ(synced, 1);
}

TEST_F(SkillTreeModelTest, TheSaveKeepsLiveTalentsOnly) {
  Apply({{T::TapDmg, 2}});
  model->hasResetTreeThisPrestige = true;
  SaveDict<ISavableGlobal> save;
  model->SaveToSaveDict(save);
  platform::Json json = save.AsJson();
  // Puts a retired talent into the saved levels by hand, as an older save may hold one.
  json["idToLevelDict2.0"]["LessMonsters"] = 4;
  SaveDict<ISavableGlobal> edited(json);
  // Empties the tree and clears the flag first, so the values checked below can only come from the
  // load.
  Apply({});
  model->hasResetTreeThisPrestige = false;
  model->LoadFromSaveDict(edited);
  EXPECT_EQ(model->GetTalentLevel(T::TapDmg), 2);
  EXPECT_TRUE(model->hasResetTreeThisPrestige);
  EXPECT_FALSE(model->MainSkillTreeBuild().GetTalentDict().contains("LessMonsters"));
}

// Calls the slots the way the lower folders do, without going through the model's own methods.
TEST_F(SkillTreeModelTest, TheLowerFoldersAskThroughTheSlots) {
  int chestGold = 0;
  platform::Connection c = DropsHooks::Get().connectChestGoldTalentChanged([&] { ++chestGold; });
  Apply({{T::UltraDagger, 1}, {T::TapDmg, 1}, {T::HeavyStrikes, 1}});
  model->ApplyAllBonuses();
  EXPECT_TRUE(GameFacts::Get().isTalentUnlocked("UltraDagger"));
  // Two ways to get false: Cloaking is a talent that was not bought, the next name is no talent at
  // all.
  EXPECT_FALSE(GameFacts::Get().isTalentUnlocked("Cloaking"));
  EXPECT_FALSE(GameFacts::Get().isTalentUnlocked("not a talent"));
  EXPECT_EQ(PlayerControllerHooks::Get().talentLevel(T::UltraDagger), 1);
  // Purple is the player model's first branch, red its third.
  EXPECT_EQ(PlayerHooks::Get().branchPoints(0), 1);
  // TapDmg and HeavyStrikes are both red, at 1 point each.
  EXPECT_EQ(PlayerHooks::Get().branchPoints(2), 2);
  EXPECT_EQ(PlayerHooks::Get().branchPoints(6), 0);
  EXPECT_EQ(chestGold, 1);  // every member is announced once by ApplyAllBonuses
  // The slot returns an optional, so this fails for an empty answer as well as for a wrong price.
  EXPECT_EQ(PlayerScreensHooks::Get().cheapestTalentCost(), 1);
}

}  // namespace
