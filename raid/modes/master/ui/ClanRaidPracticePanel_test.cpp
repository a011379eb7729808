/*
 * Checks the practice set-up through its static settings alone, with no panel built: a case sets
 * the statics, calls an edit and reads the result from raidData. The fixture resets the statics
 * before and after a case, because they would otherwise leak into the next one. A direct write
 * such as tier = 999 skips the setters and takes effect with the next edit.
 */
#include "raid/modes/master/ui/ClanRaidPracticePanel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "raid/RaidTestFixture.h"
#include "raid/battle/RaidEnemyPartInfo.h"
#include "server/ServerVarsModel.h"

namespace {

using P = ClanRaidPracticePanel;

class PracticeTest : public raid_test::RaidFixture {
 protected:
  void SetUp() override {
    RaidFixture::SetUp();
    P::ResetSettings();
    // Set after the reset, which would put the first setting back. Nothing is built here, so a
    // case calls SetTier or another edit before it uses Lord().
    P::raidEnemy = RaidEnemy::Enemy1;
  }
  void TearDown() override {
    P::ResetSettings();
    RaidFixture::TearDown();
  }
  // Fetch the lord anew after an edit: a rebuild replaces it, and a reference kept from before
  // would dangle.
  static GorakLordInfo& Lord() { return *P::raidData->CurrentGorakLord; }
  static RaidEnemyPartInfo& Part(RaidEnemyPart p) { return *Lord().GetPartInfo(p); }
};

TEST_F(PracticeTest, LevelButtonsWrapAroundTheTier) {
  const int n = levels->GetNumberOfLevelsInTier(1);
  // With a single level, wrapping would land on the same level and prove nothing.
  ASSERT_GT(n, 1);
  P::SetTier(1);
  P::SetLevel(1);
  P::StepLevel(-1);
  EXPECT_EQ(P::level, n);
  P::StepLevel(1);
  EXPECT_EQ(P::level, 1);
  P::SetLevel(n + 5);
  EXPECT_EQ(P::level, n);
}

TEST_F(PracticeTest, ATierWithoutLevelsBuildsNoLordAndNeverDivides) {
  P::tier = 999;  // no rows at all
  P::StepLevel(-1);
  P::StepLevel(1);
  EXPECT_EQ(P::level, 1);
  ASSERT_TRUE(P::raidData);
  EXPECT_FALSE(P::raidData->CurrentGorakLord);
  EXPECT_FALSE(P::StartPracticeRaid());
  // The edits of a lord leave a raid without one alone.
  P::OnHealthSliderChanged(0.3f);
  P::UpdateEnemyBonus(true);
  P::ToggleEnchant();
  EXPECT_EQ(P::HealthSliderValue(), -1);
}

TEST_F(PracticeTest, ValuesAreClampedToTheirRanges) {
  P::SetTier(1);
  const float max = P::MaxClanDamageFraction();
  ASSERT_GT(max, ServerVarsModel::practiceTeamTacticsBuffer - 1e-6f);
  struct Case { float entered, stored; };
  // Entered values are percentages and the raid holds fractions: 150 stays 150 and becomes a bonus
  // of 1.5, unless the maximum is lower.
  for (const Case& c : {Case{100000, max * 100}, Case{150, std::min(150.0f, max * 100)}, Case{-5, 0}}) {
    SCOPED_TRACE(c.entered);
    P::clanDamageBonus = c.entered;
    P::ApplyClanDamageBonus();
    EXPECT_NEAR(P::clanDamageBonus, c.stored, 1e-3);
    // Still one entry on the third pass: applying again replaces the bonus.
    ASSERT_EQ(P::raidData->TicketBoostBonuses.size(), 1u);
    EXPECT_NEAR(P::raidData->TicketBoostBonuses[0].bonusAmount, c.stored / 100, 1e-5);
  }
  P::LoyaltyLevel = 20;
  P::ApplyLoyaltyBonus();
  EXPECT_EQ(P::LoyaltyLevel, ServerVarsModel::maxLoyaltyLevelPracticePanel);
  // Without the card's record no clanmate counts.
  P::mirrorForceClanMates = 7;
  P::ApplyMirrorForce();
  EXPECT_EQ(P::mirrorForceClanMates, 0);
}

TEST_F(PracticeTest, TheSliderSplitsArmourAndBody) {
  P::SetTier(2);
  P::SetLevel(1);
  ASSERT_TRUE(P::HasArmor());
  P::selectedPart = RaidEnemyPart::SkeletonHead;
  // 0.75 is half way up the armour's half, (0.75 - 0.5) * 2 = 0.5, over a full body. The 0.25
  // further down empties the armour and leaves the body at 0.25 * 2 = 0.5.
  P::OnHealthSliderChanged(0.75f);
  EXPECT_DOUBLE_EQ(Part(RaidEnemyPart::BodyHead).HealthPercent(), 1.0);
  EXPECT_NEAR(Part(RaidEnemyPart::ArmorHead).HealthPercent(), 0.5, 1e-6);
  EXPECT_NEAR(P::HealthSliderValue(), 0.75f, 1e-6);
  P::OnHealthSliderChanged(0.25f);
  EXPECT_EQ(Part(RaidEnemyPart::ArmorHead).CurrentHP, 0);
  EXPECT_NEAR(Part(RaidEnemyPart::BodyHead).HealthPercent(), 0.5, 1e-6);
  // A new Gorak keeps the health fractions.
  P::SelectEnemy(RaidEnemy::Enemy2);
  EXPECT_EQ(Lord().EnemyID, RaidEnemy::Enemy2);
  EXPECT_NEAR(Part(RaidEnemyPart::BodyHead).HealthPercent(), 0.5, 1e-6);
  EXPECT_EQ(Part(RaidEnemyPart::ArmorHead).CurrentHP, 0);
}

TEST_F(PracticeTest, PartHealthBonusesScaleAndAnAmountOfMinusOneNeverDivides) {
  P::SetTier(2);
  P::SetLevel(1);
  P::allEnemyBonuses = {RaidBonusInfo(), RaidBonusInfo(BonusType::BodyHeadHPMult, 0.5),
                        RaidBonusInfo(BonusType::BodyHeadHPMult, -1)};
  const double total = Part(RaidEnemyPart::BodyHead).TotalHP;
  P::selectedPart = RaidEnemyPart::SkeletonHead;
  P::OnHealthSliderChanged(0.25f);  // body at half
  // Index 0 follows each real bonus, so the second case must take the 1.5 off again and land on
  // the first total.
  struct Case { int index; double factor; };
  // -1 would make the factor 0: it is left out, and leaving it divides by nothing.
  for (const Case& c : {Case{1, 1.5}, Case{0, 1.0}, Case{2, 1.0}, Case{0, 1.0}}) {
    SCOPED_TRACE(c.index);
    P::enemyBonusIndex = c.index;
    P::UpdateEnemyBonus(true);
    const RaidEnemyPartInfo& body = Part(RaidEnemyPart::BodyHead);
    EXPECT_TRUE(std::isfinite(body.TotalHP));
    EXPECT_NEAR(body.TotalHP, total * c.factor, 1e-6 * total);
    EXPECT_NEAR(body.HealthPercent(), 0.5, 1e-6);
    EXPECT_GE(Lord().CurrentHP(), 0);
  }
}

}  // namespace
