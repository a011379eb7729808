// The bonuses the player model posts back into the bonus engine.
#include <gtest/gtest.h>

#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModelTestFixture.h"

namespace {

using player_test::PlayerFixture;
using PostedBonusTest = PlayerFixture;

// Reads the one modifier behind the id, not the total of the type, so other AllDamage or GoldAll
// modifiers cannot blur the result.
ZVDouble Posted(BonusModel* bonuses, const std::string& id, BonusType type) {
  return bonuses->GetBonusFromModifierID(id, type);
}

TEST_F(PostedBonusTest, DamagePerSkillPointCountsEveryPointReceived) {
  // The counters are set before the rate is posted, because posting is what triggers the refresh.
  // The balance is 10 - 8 = 2 and would give 1.1, so 1 + 10 x 0.05 = 1.5 shows that received
  // points count.
  player->currencies().skillPointsReceivedServer = 10;
  player->currencies().skillPointsSpentServer = 8;
  Post(BonusType::DamagePerSkillPoint, 0.05);
  EXPECT_NEAR(static_cast<double>(
                  Posted(bonuses, PlayerModel::damagePerSkillPointBonusId, BonusType::AllDamage)),
              1.5, 1e-12);
}

TEST_F(PostedBonusTest, ABranchWithoutPointsPostsOne) {
  // Branch 2 is the knight's place in the refresh order, so this also pins the order of the branch
  // table: 2^3 = 8 for the knight, 5^0 = 1 for the rogue.
  PlayerHooks::Get().branchPoints = [](int branch) { return branch == 2 ? 3 : 0; };
  Post(BonusType::SkillTreeKnightAllDamage, 2, "knight");
  Post(BonusType::SkillTreeRogueAllDamage, 5, "rogue");
  EXPECT_NEAR(static_cast<double>(Posted(
                  bonuses, PlayerModel::BranchBonusId(BonusType::SkillTreeKnightAllDamage),
                  BonusType::AllDamage)),
              8.0, 1e-9);
  EXPECT_EQ(Posted(bonuses, PlayerModel::BranchBonusId(BonusType::SkillTreeRogueAllDamage),
                   BonusType::AllDamage),
            ZVDouble(1));
  EXPECT_EQ(PlayerModel::BranchBonusId(BonusType::SkillTreeKnightAllDamage),
            "PlayerModel.SkillTreeKnightAllDamage");
}

TEST_F(PostedBonusTest, GoldPerLevelFollowsTheLevelAndGoesWhenTheRateGoes) {
  // The level comes first so that the post below already sees it: 1 + 0.1 x 20 = 3.
  player->levels().UpgradeToLevel(20);
  Post(BonusType::GoldPerZezadEvudizLevel, 0.1);
  EXPECT_TRUE(bonuses->HasBonus(PlayerModel::goldPerPlayerLevelBonusId, BonusType::GoldAll));
  EXPECT_NEAR(static_cast<double>(
                  Posted(bonuses, PlayerModel::goldPerPlayerLevelBonusId, BonusType::GoldAll)),
              3.0, 1e-12);
  // No new post follows, so reaching 1 + 0.1 x 30 = 4 shows that a level change refreshes the
  // modifier by itself.
  player->levels().UpgradeToLevel(30);
  EXPECT_NEAR(static_cast<double>(
                  Posted(bonuses, PlayerModel::goldPerPlayerLevelBonusId, BonusType::GoldAll)),
              4.0, 1e-12);
  const ZVDouble goldWithRate = bonuses->GetBonus(BonusType::GoldAll);
  // A rate of 0 is not above zero, so the modifier is removed rather than posted as 1, and the
  // gold total drops with it.
  Post(BonusType::GoldPerZezadEvudizLevel, 0);
  EXPECT_FALSE(bonuses->HasBonus(PlayerModel::goldPerPlayerLevelBonusId, BonusType::GoldAll));
  EXPECT_LT(bonuses->GetBonus(BonusType::GoldAll), goldWithRate);
}

TEST_F(PostedBonusTest, DamagePerManaCapIsCappedAndRemovedWithoutARate) {
  // 1 + rate x cap, the cap counted up to 5000: a small cap raises the damage a little and never
  // cuts it.
  struct Case {
    // 8000 is counted as 5000, giving 1 + 0.001 x 5000 = 6; 500 stays under the limit and gives
    // 1.5.
    int cap;
    double expected;
  } cases[] = {{8000, 6}, {500, 1.5}};
  Post(BonusType::DamagePerManaCap, 0.001);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cap);
    PlayerHooks::Get().activeSkillsManaCap = [&] { return c.cap; };
    // Takes the cap from the hook and brings the posted modifier up to date; the rate is not
    // posted again between the cases.
    player->mana().RefreshManaCap();
    EXPECT_NEAR(static_cast<double>(Posted(bonuses, PlayerModel::damagePerManaCapBonusString,
                                           BonusType::AllDamage)),
                c.expected, 1e-6);
  }
  bonuses->RemoveBonus("Test");
  EXPECT_FALSE(bonuses->HasBonus(PlayerModel::damagePerManaCapBonusString, BonusType::AllDamage));
}

TEST_F(PostedBonusTest, TheParticipationModifierGoesWhenItsRateIsGone) {
  PlayerHooks::Get().ctParticipationCount = [] { return 4; };
  Post(BonusType::DamagePerATParticipation, 0.25);
  EXPECT_NEAR(static_cast<double>(Posted(bonuses, PlayerModel::damagePerManaCTParticipationString,
                                         BonusType::AllDamage)),
              2.0, 1e-12);
  bonuses->RemoveBonus("Test");
  // Asks for the refresh directly, and with the rate gone it takes the removing branch.
  player->RefreshDamageBonusPerCTParticipation();
  EXPECT_FALSE(
      bonuses->HasBonus(PlayerModel::damagePerManaCTParticipationString, BonusType::AllDamage));
}

TEST_F(PostedBonusTest, ABurstOfDamageBonusesIsRecomputedOncePerFrame) {
  int refreshes = 0;
  auto c = player->levels().ZezadEvudizUpgradeAmountDelegate.Connect([&] { ++refreshes; });
  // Each of the three posts asks for a recomputation, but none runs yet; the model just reports
  // that it is updating.
  Post(BonusType::TapDamage, 2, "a");
  Post(BonusType::AllDamage, 3, "b");
  Post(BonusType::AllUpgradeCost, 0.1, "c");
  EXPECT_TRUE(player->IsModelUpdating());
  player->RunDeferredRefresh(0.016f);
  // The second run finds nothing pending, so the count stays at 1.
  player->RunDeferredRefresh(0.016f);
  EXPECT_EQ(refreshes, 1);
  // The stored damage must match a fresh calculation, which shows that the single refresh took in
  // the whole burst.
  EXPECT_NEAR(static_cast<double>(player->damage().currentDamage),
              static_cast<double>(player->damage().GetZezadEvudizDamage(1)), 1e-9);
}

}  // namespace
