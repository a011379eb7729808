// Sword master levels: the cost of n levels and its inverse, the offered purchase, the purchase
// and the improvement table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "player/model/PlayerModelTestFixture.h"
#include "ui/OptionsController.h"

namespace {

using player_test::PlayerFixture;

// Checks level pricing, purchases and improvement progress through a player model from the shared
// fixture. Tests put the level, gold, options or improvement table in place, call the method under
// test and read the fields or events back. The closed-form cost is compared with a level-by-level
// sum, and its inverse is checked against prices from both. An OptionsController made for each
// test supplies the buy amount and the rounding choice.
class LevelTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    options = platform::GameObject::Create("Options")->AddComponent<OptionsController>();
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(options->gameObject());
    PlayerFixture::TearDown();
  }
  // The price of one level at a time, summed: what the closed form must agree with.
  static double DirectSum(int from, int count) {
    double b = ServerVarsModel::playerUpgradeCostBase;
    double g = ServerVarsModel::playerUpgradeCostGrowth;
    double sum = 0;
    for (int k = from; k < from + count; ++k) sum += b * std::pow(g, k);
    return sum;
  }
  OptionsController* options = nullptr;
};

TEST_F(LevelTest, OneLevelFromLevelOneCostsAboutFiveAndAHalfShownAsSix) {
  // One level from level 1 costs base * growth, 5.375 here; the offer rounds prices below 1000 up,
  // hence 6.
  EXPECT_NEAR(static_cast<double>(player->levels().GetUpgradeCost(1, 1)), 5.375, 1e-4);
  options->upgradeAmount = UpgradeAmount::Upgrade1;
  player->levels().RefreshUpgradeUIAmounts();
  EXPECT_EQ(player->levels().upgradeLevel, 1);
  EXPECT_EQ(player->levels().upgradeCost, ZVDouble(6));
}

TEST_F(LevelTest, CostsAndTheirInverseAgreeWithDirectSums) {
  struct Case {
    int level;
    int count;
  };
  for (Case c : {Case{1, 1}, Case{1, 10}, Case{37, 63}, Case{500, 250}, Case{4000, 1000},
                 Case{9000, 20}}) {
    SCOPED_TRACE(testing::Message() << c.level << " + " << c.count);
    const double direct = DirectSum(c.level, c.count);
    const double closed = static_cast<double>(player->levels().GetUpgradeCost(c.level, c.count));
    // The growth's excess over 1 is formed in float, so the two differ by that rounding.
    EXPECT_NEAR(closed / direct, 1.0, 1e-5);
    // A little more than the direct price always buys the levels; a little less never does.
    EXPECT_EQ(player->levels().GetMaxNumUpgrades(c.level, ZVDouble(direct * 1.001)), c.count);
    // Exactly one level fewer is expected only while the 0.5 per cent shortfall is smaller than
    // the price of the last level.
    EXPECT_EQ(player->levels().GetMaxNumUpgrades(c.level, ZVDouble(direct * 0.995)), c.count - 1);
  }
}

TEST_F(LevelTest, TheInverseStaysExactAtHighLevelsWhereAFloatLogarithmLosesLevels) {
  // At level 60000 ln X is about 4340, and a float keeps it only to about 3 decimals: gold for
  // one level and a hair more reads as no level at all there.
  const int level = 60000;
  for (int count : {1, 2, 7, 40}) {
    SCOPED_TRACE(count);
    const ZVDouble cost = player->levels().GetUpgradeCost(level, count);
    EXPECT_EQ(player->levels().GetMaxNumUpgrades(level, cost * ZVDouble(1.0001)), count);
  }
  EXPECT_EQ(player->levels().GetMaxNumUpgrades(level, ZVDouble(0)), 0);
  EXPECT_EQ(player->levels().GetMaxNumUpgrades(level, ZVDouble(-10)), 0);
}

TEST_F(LevelTest, TheOfferedPurchaseFollowsTheOptionAndTheRounding) {
  struct Case {
    const char* name;
    UpgradeAmount option;
    bool round;
    int level;
    int affordable;
    int offered;
  };
  // With rounding at 37, the largest choice looks at the level the gold reaches. 2 affordable ends
  // at 39, whose multiple 30 lies behind, so one step of 10 is offered; 70 ends at 107, where the
  // step becomes 100 and 100 - 37 = 63 is raised to 100. A rounded offer may thus exceed what is
  // affordable.
  const Case cases[] = {
      {"x10 rounded at 37", UpgradeAmount::Upgrade10, true, 37, 100, 3},
      {"x10 rounded at 40", UpgradeAmount::Upgrade10, true, 40, 100, 10},
      {"max rounded, 2 affordable", UpgradeAmount::UpgradeMax, true, 37, 2, 10},
      {"max rounded, 50 affordable", UpgradeAmount::UpgradeMax, true, 37, 50, 43},
      {"max rounded, 70 affordable", UpgradeAmount::UpgradeMax, true, 37, 70, 100},
      {"x100 unrounded, 40 affordable", UpgradeAmount::Upgrade100, false, 37, 40, 40},
      {"x100 unrounded, nothing affordable", UpgradeAmount::Upgrade100, false, 37, 0, 1},
      {"prestige tutorial option", UpgradeAmount::UpgradePrestigeTutorial, true, 37, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options->upgradeAmount = c.option;
    options->roundUpgrades = c.round;
    player->levels().level = c.level;
    // Gold for exactly the affordable levels plus a margin below the next one.
    player->wallet().gold =
        c.affordable > 0 ? player->levels().GetUpgradeCost(c.level, c.affordable) * ZVDouble(1.0005)
                         : ZVDouble(0);
    // Confirms the gold really buys the intended count; otherwise a wrong offer would point at the
    // wrong method.
    ASSERT_EQ(player->levels().GetMaxNumUpgrades(1.0f), c.affordable);
    player->levels().RefreshUpgradeUIAmounts();
    EXPECT_EQ(player->levels().upgradeLevel, c.offered);
  }
}

TEST_F(LevelTest, OnlyAPurchaseThatHappenedIsAnnouncedAndItCostsTheUnroundedPrice) {
  std::vector<int> bought;
  auto c = player->levels().LevelUpgradeDelegate.Connect([&](int n) { bought.push_back(n); });
  // Gold of 5 is below the exact 5.375, so the purchase fails and must leave the level as it was.
  player->wallet().gold = ZVDouble(5);
  player->levels().Upgrade(1);  // costs 5.375
  EXPECT_TRUE(bought.empty());
  EXPECT_EQ(player->levels().level, 1);
  EXPECT_TRUE(log_.Contains("not enough money"));
  player->levels().Upgrade(0);
  player->levels().Upgrade(-3);
  EXPECT_TRUE(bought.empty());

  player->wallet().gold = ZVDouble(100);
  const ZVDouble cost = player->levels().GetUpgradeCost(1, 1);
  player->levels().Upgrade(1);
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0], 1);
  EXPECT_EQ(player->levels().level, 2);
  // 100 - 5.375 leaves 94.625; spending the displayed 6 would leave 94 and fail here.
  EXPECT_NEAR(static_cast<double>(player->wallet().gold), 100 - static_cast<double>(cost), 1e-9);
  EXPECT_EQ(player->levels().baseDamage, ZVDouble(2));
}

TEST_F(LevelTest, PassingSeveralImprovementsAtOnceRaisesOneEventWithTheirProduct) {
  UseTable();
  std::vector<double> gains;
  auto c =
      player->levels().ImprovementChangedDelegate.Connect([&](double g) { gains.push_back(g); });
  // Passes the rows at 10 and 20 in one go, so the amounts 2 and 3 arrive as one product of 6.
  player->levels().UpgradeToLevel(25);
  ASSERT_EQ(gains.size(), 1u);
  EXPECT_DOUBLE_EQ(gains[0], 6);
  EXPECT_EQ(player->levels().improvementIndex, 2);
  EXPECT_DOUBLE_EQ(player->levels().improvementBonus, 6);
  // No row lies between 25 and 26, so no second event is due; progress is now 6 of the 30 levels
  // from 20 to 50, or 0.2.
  player->levels().UpgradeToLevel(26);
  EXPECT_EQ(gains.size(), 1u);
  EXPECT_FLOAT_EQ(player->levels().GetPercentageTilNextImprovement(), (26.0f - 20) / 30);
  EXPECT_EQ(player->levels().NextLevelImprovement(), 50);
  EXPECT_FLOAT_EQ(player->levels().NextImprovementAmount(), 5);
}

TEST_F(LevelTest, ImprovementBonusByLevelAndOnAnEmptyTable) {
  UseTable();
  struct Case {
    int level;
    double bonus;
  };
  // The pairs sit on both sides of each row's level: the total applies from the row's own level
  // on, so 9 gives 1 and 10 gives 2, and past the last row it stays at 30.
  for (Case c : {Case{1, 1}, Case{9, 1}, Case{10, 2}, Case{19, 2}, Case{20, 6}, Case{49, 6},
                 Case{50, 30}, Case{100000, 30}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(player->levels().GetImprovementBonus(c.level), ZVDouble(c.bonus));
  }
  EXPECT_EQ(player->levels().GetMaxImprovementLevel(), 50);

  // A table that failed to load leaves every figure neutral instead of reading past its end.
  UseTable("Level,AmountNew,TotalNew\n");
  EXPECT_EQ(player->levels().GetImprovementBonus(1), ZVDouble(1));
  EXPECT_EQ(player->levels().GetImprovementBonus(1000000), ZVDouble(1));
  EXPECT_EQ(player->levels().GetMaxImprovementLevel(), 0);
  EXPECT_EQ(player->levels().NextLevelImprovement(), 0);
  EXPECT_EQ(player->levels().NextImprovementAmount(), 0);
  // An index of 0 already equals the row count of an empty table, so the method answers 1 before
  // it reads a row.
  player->levels().improvementIndex = 0;
  EXPECT_EQ(player->levels().GetPercentageTilNextImprovement(), 1.0f);
}

TEST_F(LevelTest, UnreadableOrOutOfOrderRowsAreSkipped) {
  // The level x and the blank amount cannot be read, and 5 is not above 10. The row at 40 is
  // compared with 10, the last row kept, so it survives.
  UseTable("Level,AmountNew,TotalNew\n10,2,2\nx,3,6\n30,,6\n5,2,4\n40,3,6\n");
  EXPECT_EQ(player->levels().improvementLevels, (std::vector<int>{10, 40}));
  EXPECT_TRUE(log_.Contains("PlayerImprovementsInfo"));
}

TEST_F(LevelTest, TheBuiltInTableLoadsInAscendingOrder) {
  ASSERT_FALSE(player->levels().improvementLevels.empty());
  EXPECT_TRUE(std::is_sorted(player->levels().improvementLevels.begin(),
                             player->levels().improvementLevels.end()));
  // GetImprovementBonus finds its row in the levels and reads the totals at the same index, so the
  // sizes must match.
  EXPECT_EQ(player->levels().improvementLevels.size(), player->levels().improvementTotals.size());
  EXPECT_GT(player->levels().improvementTotals.back(), ZVDouble(1e15));
}

// The offered purchase's price is kept between refreshes: after each change that can move it it
// equals a fresh working of the offered amount.
TEST_F(LevelTest, TheKeptPriceFollowsEveryChangeThatMovesIt) {
  PlayerLevels& levels = player->levels();
  // Uses the amount the refresh has just chosen, so only the price is judged here, not the choice
  // of amount.
  auto fresh = [&] {
    ZVDouble cost = levels.GetUpgradeCost(levels.level, levels.upgradeLevel);
    return cost < ZVDouble(1000) ? ZVDouble::Ceiling(cost) : cost;
  };
  // The steps build on one another: each starts from the state the last one left, so their order
  // matters. The first changes nothing and so exercises the kept price. Gold alone does not move
  // the price of a single level, but under the largest choice it can change the amount and so
  // force a new price.
  struct Step { const char* name; std::function<void()> change; } steps[] = {
      {"nothing", [] {}},
      {"gold", [&] { player->wallet().gold = ZVDouble(1e40); }},
      {"level", [&] { levels.level = 250; }},
      {"buy amount", [&] { options->upgradeAmount = UpgradeAmount::Upgrade10; }},
      {"rounding", [&] { options->roundUpgrades = true; }},
      {"the most", [&] { options->upgradeAmount = UpgradeAmount::UpgradeMax; }},
      {"less gold, the most", [&] { player->wallet().gold = ZVDouble(1e20); }},
      {"own cost bonus", [&] { Post(BonusType::ZezadEvudizUpgradeCost, 0.1, "own"); }},
      {"all cost bonus", [&] { Post(BonusType::AllUpgradeCost, 0.2, "all"); }},
      {"fairy cost bonus", [&] { Post(BonusType::AllUpgradeCostFairy, 0.3, "fairy"); }},
      {"cost base", [&] { ServerVarsModel::playerUpgradeCostBase *= 2; }},
      {"cost growth", [&] { ServerVarsModel::playerUpgradeCostGrowth = 1.1f; }},
      {"level back to one", [&] { levels.level = 1; }},
  };
  options->upgradeAmount = UpgradeAmount::Upgrade1;
  options->roundUpgrades = false;
  levels.level = 12;
  player->wallet().gold = ZVDouble(1e9);
  levels.RefreshUpgradeUIAmounts();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    levels.RefreshUpgradeUIAmounts();
    EXPECT_EQ(levels.upgradeCost, fresh());
  }
}

}  // namespace
