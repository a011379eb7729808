/*
 * Checks the raid level, its events and its derived traits against a small table, then the size of
 * the built-in documents. ThreeLevels writes the table straight into the model, and SetPlayerExp
 * or a bonus change then drives the recalculation.
 */
#include "raid/cards/RaidTraitModel.h"

#include <gtest/gtest.h>

#include "raid/cards/RaidCardTestFixture.h"

namespace {

class RaidTraitModelTest : public raid_cards_test::CardFixture {
 protected:
  // Thresholds 0, 100, 300 for levels 1 to 3.
  void ThreeLevels() {
    // Each row gives PlayerLevel, ExperienceCost, DecksAvailable, SkillsPerDeck and ShopTier.
    // Replacing the map does not change the level until a recalculation runs.
    traits->allRaidPlayerInfo = {{1, {1, 0, 1, 2, 1}}, {2, {2, 100, 2, 3, 1}}, {3, {3, 300, 3, 3, 1}}};
  }
};

TEST_F(RaidTraitModelTest, XpThresholdsWithTheFactor) {
  ThreeLevels();
  // At factor 0.5 the thresholds become 0, 50 and 150, so 49 XP stays at level 1 and 150 just
  // reaches level 3. A negative total still gives level 1.
  struct Case {
    double factor, xp;
    int level;
  } cases[] = {{1, 99, 1}, {1, 100, 2}, {1, 5000, 3}, {1, -5, 1},
               {0.5, 49, 1}, {0.5, 100, 2}, {0.5, 150, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.xp << " xp at factor " << c.factor);
    bonuses->ModifyBonus(BonusType::PlayerRaidLevelCostReduction, ZVDouble(c.factor), "test.factor", true);
    traits->SetPlayerExp(c.xp + 0.25);  // never the total already held
    traits->SetPlayerExp(c.xp);
    EXPECT_EQ(traits->PlayerRaidLevel(), c.level);
  }
  bonuses->RemoveBonus("test.factor", true);
}

TEST_F(RaidTraitModelTest, TheSameTotalRaisesNothingAndTheFactorAloneCanRaiseTheLevel) {
  ThreeLevels();
  traits->SetPlayerExp(120);
  int xpEvents = 0, levelEvents = 0;
  auto xp = traits->PlayerRaidExperienceChangedDelegate.Connect([&] { ++xpEvents; });
  auto level = traits->PlayerRaidLevelChangedDelegate.Connect([&] { ++levelEvents; });
  traits->SetPlayerExp(120);
  EXPECT_EQ(xpEvents + levelEvents, 0);
  // The factor brings the threshold of 300 down to 120, exactly the total held, so the level rises
  // from 2 to 3 with no new XP.
  bonuses->ModifyBonus(BonusType::PlayerRaidLevelCostReduction, ZVDouble(0.4), "test.factor", true);
  EXPECT_EQ(traits->PlayerRaidLevel(), 3);
  EXPECT_EQ(levelEvents, 1);
  bonuses->RemoveBonus("test.factor", true);
}

TEST_F(RaidTraitModelTest, ProgressTraitsAndBaseDamage) {
  ThreeLevels();
  traits->SetPlayerExp(200);
  // 200 lies halfway between the thresholds 100 and 300.
  EXPECT_FLOAT_EQ(traits->GetPercentToNextPlayerLevel(), 0.5f);
  EXPECT_EQ(traits->GetRaidBaseDamage(0), ServerVarsModel::RaidBaseDamage + 1);
  EXPECT_EQ(traits->GetRaidBaseDamage(9), ServerVarsModel::RaidBaseDamage + 3);
  // Level 7 is not in the table, so the trait is 0 instead of a clamped level's value.
  EXPECT_EQ(traits->GetPlayerTraitValue(RaidPlayerTraitID::DecksAvailable, 7), 0);
  traits->SetPlayerExp(300);
  EXPECT_EQ(traits->GetPercentToNextPlayerLevel(), 1);
  // The built-in documents: 60 levels, past the level from which season card boosts apply, and
  // XP for every card level up to the largest maximum.
  traits->ParseDocuments();
  EXPECT_EQ(traits->MaxPlayerRaidLevel(), 60);
  EXPECT_GE(traits->MaxPlayerRaidLevel(), ServerVarsModel::SeasonBoostMinRaidLevel);
  EXPECT_GT(traits->GetBonusXPFromCardLevel(20), 0);
  EXPECT_EQ(traits->GetBonusXPFromCardLevel(99), -1);
}

}  // namespace
