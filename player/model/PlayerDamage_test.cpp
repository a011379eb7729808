// Sword master damage, critical values and the measured tap DPS.
#include <gtest/gtest.h>

#include "foundation/TimeSpan.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModelTestFixture.h"

namespace {

using player_test::PlayerFixture;
using DamageTest = PlayerFixture;

TEST_F(DamageTest, NeutralBonusesGiveOneDamageAtLevelOneAndNoHeroShare) {
  UseTable();
  player->damage().RefreshCurrentDamage(false);
  EXPECT_EQ(player->damage().GetZezadEvudizDamage(1), ZVDouble(1));
  for (auto conversion : {HelperDamageConversion::None, HelperDamageConversion::ZezadEvudiz,
                          HelperDamageConversion::ShadowClone, HelperDamageConversion::Dagger,
                          HelperDamageConversion::GoldGun}) {
    SCOPED_TRACE(static_cast<int>(conversion));
    EXPECT_EQ(player->damage().GetTapFromHelpers(conversion), ZVDouble(0));
  }
  PlayerHooks::Get().allHelperDPS = [](HelperDamageConversion) { return ZVDouble(40); };
  EXPECT_EQ(player->damage().GetTapDamage(1), ZVDouble(41));
  // The improvement total multiplies from its level on.
  EXPECT_EQ(player->damage().GetZezadEvudizDamage(20), ZVDouble(20 * 6));
}

TEST_F(DamageTest, CriticalChanceStaysWithinItsBounds) {
  // The server's defaults post a base chance; the test's post comes on top of it.
  const double base = static_cast<double>(bonuses->GetBonus(BonusType::CritChance));
  struct Case {
    double chance;
    float expected;
  };
  for (Case c : {Case{0.25, static_cast<float>(base + 0.25)}, Case{5, 1.0f}, Case{-3, 0.0f}}) {
    SCOPED_TRACE(c.chance);
    Post(BonusType::CritChance, c.chance - (c.chance == 0.25 ? 0 : base), "crit");
    player->damage().RefreshCriticalValues(false);
    EXPECT_FLOAT_EQ(player->damage().critChance, c.expected);
  }
}

TEST_F(DamageTest, TheKindOfATapAndTheAverages) {
  Post(BonusType::CritChance, 0.5 - static_cast<double>(bonuses->GetBonus(BonusType::CritChance)),
       "crit");
  Post(BonusType::DeadlyChance, 1, "deadly");
  player->damage().RefreshCriticalValues(false);
  player->damage().RefreshCurrentDamage(false);
  // Outside the boost a deadly strike never comes, whatever the draw.
  EXPECT_EQ(player->damage().GetTapDamageType(0.0f, 0.9f), 1);
  EXPECT_EQ(player->damage().GetTapDamageType(0.0f, 0.1f), 2);
  PlayerHooks::Get().isCritBoostRunning = [] { return true; };
  EXPECT_EQ(player->damage().GetTapDamageType(0.0f, 0.9f), 3);

  // With exponent 0 the clone's average is its damage times the full multiplier.
  EXPECT_EQ(player->damage().GetAverageCritDamage(0.0), player->damage().critDamage);
  EXPECT_NEAR(static_cast<double>(player->damage().GetAverageCritDamage(1.0)),
              0.5 + 0.5 * static_cast<double>(player->damage().critDamage), 1e-9);
}

TEST_F(DamageTest, TheSampledDpsRisesAtOnceAndFallsGradually) {
  player->damage().currentDamage = ZVDouble(10);
  player->damage().currentZezadEvudizDamage = ZVDouble(10);
  DateTime start = player->damage().lastTapDamageAccumulatedUpdateTime;
  player->damage().UpdateTapDamageSum(ZVDouble(1000));
  player->damage().SampleTapDPS(start + TimeSpan::FromSeconds(1));
  EXPECT_EQ(player->damage().currentDPS, ZVDouble(1000));
  // Two samples closer than a ten-thousandth of a second change nothing.
  player->damage().SampleTapDPS(start + TimeSpan::FromSeconds(1.00001));
  EXPECT_EQ(player->damage().currentDPS, ZVDouble(1000));
  player->damage().SampleTapDPS(start + TimeSpan::FromSeconds(2));
  EXPECT_NEAR(static_cast<double>(player->damage().currentDPS), 300, 1e-3);
  player->damage().currentDamage = ZVDouble(1000);
  player->damage().SampleTapDPS(start + TimeSpan::FromSeconds(3));
  EXPECT_EQ(player->damage().currentDPS, ZVDouble(0));
  // A sum without an amount counts one boosted tap.
  player->damage().UpdateTapDamageSum();
  EXPECT_EQ(player->damage().tapDamageAccumulated, ZVDouble(10));
}

}  // namespace
