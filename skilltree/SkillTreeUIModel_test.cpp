// Buying and refunding on the pending copy: the points, the buy rules, the refund cascade and
// its events, loadouts taken as they are, and the bonus preview.
#include "skilltree/SkillTreeUIModel.h"

#include <gtest/gtest.h>

#include <tuple>

#include "skilltree/SkillTreeTestFixture.h"

namespace {

using skilltree_test::SkillTreeFixture;
using T = TalentID;
constexpr SkillTreeBranchType kRed = SkillTreeBranchType::BranchRed;

class SkillTreeUIModelTest : public SkillTreeFixture {};

TEST_F(SkillTreeUIModelTest, BuyingSpendsThePendingPointsOnly) {
  Points(10, 10);
  SkillTreeUIModel ui;
  EXPECT_EQ(ui.GetPlayerSkillPoints(), 0);
  ui.TryUpgrade(kRed, T::TapDmg);
  EXPECT_EQ(ui.GetSkillPanelTalentLevel(T::TapDmg), 0);
  Points(10, 0);
  SkillTreeUIModel fresh;
  int buttons = 0;
  SkillTreeUIModel counted([&] { ++buttons; });
  counted.TryUpgrade(kRed, T::TapDmg);
  counted.TryUpgrade(kRed, T::TapDmg);
  counted.TryUpgrade(kRed, T::TapDmg);
  EXPECT_EQ(counted.GetSkillPanelTalentLevel(T::TapDmg), 3);
  EXPECT_EQ(counted.TotalPointsSpentClient(), 4);
  EXPECT_EQ(buttons, 3);
  // At its maximum: refused.
  counted.TryUpgrade(kRed, T::TapDmg);
  EXPECT_EQ(counted.TotalPointsSpentClient(), 4);
  EXPECT_TRUE(counted.HasPendingChanges());
  EXPECT_EQ(model->GetTalentLevel(T::TapDmg), 0);
  EXPECT_FALSE(fresh.HasPendingChanges());
}

TEST_F(SkillTreeUIModelTest, ALevelPricedDashIsNeverBought) {
  Points(10, 1);
  Apply({{T::AllHelperDmg, 1}});
  SkillTreeUIModel ui;
  EXPECT_FALSE(ui.CanUpgrade(T::AllHelperDmg));
  ui.TryUpgrade(SkillTreeBranchType::BranchBlue, T::AllHelperDmg);
  EXPECT_EQ(ui.GetSkillPanelTalentLevel(T::AllHelperDmg), 1);
  EXPECT_EQ(ui.GetPlayerSkillPoints(), 9);
}

TEST_F(SkillTreeUIModelTest, RefundingTheRootRefundsWhatItCarried) {
  Points(20, 8);
  // TapDmg 3 (4 points), HeavyStrikes 2 (2), Frenzy 1 (2): tiers 1, 2, 3.
  Apply({{T::TapDmg, 3}, {T::HeavyStrikes, 2}, {T::Frenzy, 1}});
  SkillTreeUIModel ui;
  std::vector<std::tuple<TalentID, int, int>> events;
  platform::Connection c =
      ui.SkillTreeTalentLevelChangedDelegate.Connect([&](const Talent& talent, int from, int to) {
        events.emplace_back(talent.thisID, from, to);
      });
  struct Step {
    const char* name;
    TalentID refund;
    std::vector<std::tuple<TalentID, int, int>> events;
    int spent;
  };
  const Step steps[] = {
      // Tiers 1 and 2 still hold 5 for Frenzy's 4.
      {"one level of the tier-2 talent", T::HeavyStrikes, {{T::HeavyStrikes, 2, 1}}, 7},
      // Now they hold 3: Frenzy goes, its event before the cause's own.
      {"a level of the root", T::TapDmg, {{T::Frenzy, 1, 0}, {T::TapDmg, 3, 2}}, 3},
      // Tier 1 holds 1, below HeavyStrikes' 2.
      {"the root's next level", T::TapDmg, {{T::HeavyStrikes, 1, 0}, {T::TapDmg, 2, 1}}, 1},
      {"the root's last level", T::TapDmg, {{T::TapDmg, 1, 0}}, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    events.clear();
    ui.TryDowngrade(s.refund);
    EXPECT_EQ(events, s.events);
    EXPECT_EQ(ui.TotalPointsSpentClient(), s.spent);
  }
  EXPECT_TRUE(ui.HasPendingReset());
  EXPECT_EQ(ui.GetPointsInvestedInTier(kRed, 1), 0);
  // Nothing reached the applied build.
  EXPECT_EQ(model->GetTalentLevel(T::Frenzy), 1);
}

TEST_F(SkillTreeUIModelTest, ABuyCarriedByItsOwnTierFallsAtTheNextRefund) {
  Points(20, 0);
  SkillTreeUIModel ui;
  ui.TryUpgrade(kRed, T::TapDmg);           // tier 1: 1
  ui.TryUpgrade(kRed, T::BurstSkillBoost);  // tier 3: 1, no points asked
  ui.TryUpgrade(kRed, T::BurstSkillBoost);  // tier 3: 2
  ui.TryUpgrade(kRed, T::TapDmg);           // tier 1: 2, the branch 4
  ui.TryUpgrade(kRed, T::HeavyStrikes);     // tier 2: 1, the branch 5
  ui.TryUpgrade(kRed, T::Frenzy);           // the branch holds 5 for its 4; the tiers below, 3
  ASSERT_EQ(ui.GetSkillPanelTalentLevel(T::Frenzy), 1);
  ui.TryDowngrade(T::BurstSkillBoost);  // any refund in the branch checks again
  EXPECT_EQ(ui.GetSkillPanelTalentLevel(T::Frenzy), 0);
  EXPECT_EQ(ui.GetSkillPanelTalentLevel(T::BurstSkillBoost), 1);
  EXPECT_EQ(ui.GetSkillPanelTalentLevel(T::HeavyStrikes), 1);
}

TEST_F(SkillTreeUIModelTest, ALoadoutIsTakenAsItIs) {
  Points(2, 0);
  SkillTreeUIModel ui;
  const SkillTreeLevelBuild loadout =
      SkillTreeLevelBuild::FromLevels({{T::TapDmg, 3}, {T::UltraDagger, 2}});
  ui.ApplyLoadout(&loadout);
  EXPECT_EQ(ui.TotalPointsSpentClient(), 6);
  EXPECT_EQ(ui.GetPlayerSkillPoints(), -4);
  EXPECT_FALSE(ui.CanUpgrade(T::Transmutation));
  ui.ApplyLoadout(nullptr);
  EXPECT_EQ(ui.TotalPointsSpentClient(), 0);
  ui.ClearSkillTree();
  EXPECT_FALSE(ui.HasPendingReset());
}

TEST_F(SkillTreeUIModelTest, ThePreviewShowsTheCopyAndPutsTheAppliedBuildBack) {
  Points(5, 0);
  Apply({{T::UltraDagger, 1}});
  model->ApplyAllBonuses();
  SkillTreeUIModel ui;
  ui.TryUpgrade(SkillTreeBranchType::BranchPurple, T::UltraDagger);
  const double tapDamage = static_cast<double>(bonuses->GetBonus(BonusType::TapDamage));
  ui.PreviewBonusUpgrades(false);
  EXPECT_DOUBLE_EQ(static_cast<double>(bonuses->GetBonus(BonusType::UltraDaggerCount)), 4);
  ui.PreviewBonusUpgrades(true);
  EXPECT_DOUBLE_EQ(static_cast<double>(bonuses->GetBonus(BonusType::UltraDaggerCount)), 3);
  // The battle's contributions the preview added are gone again.
  EXPECT_DOUBLE_EQ(static_cast<double>(bonuses->GetBonus(BonusType::TapDamage)), tapDamage);
}

}  // namespace
