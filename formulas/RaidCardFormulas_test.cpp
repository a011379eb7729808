#include "formulas/RaidCardFormulas.h"

#include <gtest/gtest.h>

namespace {

using namespace RaidCardFormulas;

TEST(RaidCardFormulas, LevelsFromCopies) {
  const Costs costs{1, 2, 4, 8};
  struct Case {
    int copies, offset, level;
  } cases[] = {
      {7, 1, 3},    // 2 and 4 are paid, 8 is not
      {7, 0, 3},    // an offset below 1 counts as 1
      {100, 1, 4},  // never beyond the list
      {1, 1, 1},    {2, 1, 2}, {0, 3, 3}, {8, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.copies << " copies from " << c.offset);
    EXPECT_EQ(LevelForCardCount(costs, c.copies, c.offset), c.level);
  }
}

TEST(RaidCardFormulas, CostLookupClamps) {
  const Costs costs{1, 2, 4};
  EXPECT_EQ(CostOfLevel(costs, 0), 1);
  EXPECT_EQ(CostOfLevel(costs, 2), 2);
  EXPECT_EQ(CostOfLevel(costs, 9), 4);
  EXPECT_EQ(CostOfLevel({}, 2), 0);
}

TEST(RaidCardFormulas, UpgradePriceTakesCopiesFirstThenWildcards) {
  const Costs costs{1, 2, 5, 8};
  // 3 copies and 2 wildcards buy a level costing 5; one wildcard is too few.
  auto price = PriceUpgrade(costs, 4, 2, 3, 2);
  ASSERT_TRUE(price);
  EXPECT_EQ(price->targetLevel, 3);
  EXPECT_EQ(price->copies, 3);
  EXPECT_EQ(price->wildcards, 2);
  EXPECT_FALSE(PriceUpgrade(costs, 4, 2, 3, 1));
  // Locked or at the maximum: nothing to buy.
  EXPECT_FALSE(PriceUpgrade(costs, 4, 0, 50, 50));
  EXPECT_FALSE(PriceUpgrade(costs, 4, 4, 50, 50));
  // More copies than the cost spend only the cost.
  price = PriceUpgrade(costs, 4, 1, 10, 0);
  ASSERT_TRUE(price);
  EXPECT_EQ(price->copies, 2);
  EXPECT_EQ(price->wildcards, 0);
}

TEST(RaidCardFormulas, UpgradeAllStopsAtCopiesAndMaximum) {
  const Costs costs{1, 2, 4, 8};
  EXPECT_EQ(UpgradeWithCopies(costs, 4, 1, 7).level, 3);
  EXPECT_EQ(UpgradeWithCopies(costs, 4, 1, 7).copiesSpent, 6);
  EXPECT_EQ(UpgradeWithCopies(costs, 3, 1, 100).level, 3);
  EXPECT_EQ(UpgradeWithCopies(costs, 4, 0, 100).level, 0);
}

TEST(RaidCardFormulas, RaidXpSumsTheLevelsGained) {
  const std::map<int, int> xp{{2, 20}, {3, 30}, {5, 50}};
  EXPECT_EQ(RaidXpForLevels(xp, 1, 3), 50);
  EXPECT_EQ(RaidXpForLevels(xp, 3, 5), 50);  // level 4 has no row
  EXPECT_EQ(RaidXpForLevels(xp, 3, 3), 0);
}

TEST(RaidCardFormulas, PlayerLevelIsTheLastThresholdTheXpCovers) {
  const std::map<int, double> costs{{1, 0}, {2, 100}, {3, 240}, {5, 600}};
  struct Case {
    double xp, factor;
    int level;
  };
  for (const Case& c : {Case{-5, 1, 1}, Case{0, 1, 1}, Case{99, 1, 1}, Case{100, 1, 2},
                        Case{239, 1, 2}, Case{240, 1, 3}, Case{10000, 1, 3},  // no row 4: a gap
                        Case{50, 0.5, 2}, Case{49.5, 0.5, 1}, Case{119, 0.5, 2}, Case{120, 0.5, 3}}) {
    SCOPED_TRACE(testing::Message() << "xp " << c.xp << " factor " << c.factor);
    EXPECT_EQ(PlayerLevelForXp(costs, c.xp, c.factor), c.level);
  }
  EXPECT_EQ(PlayerLevelForXp({}, 500), 1);
}

}  // namespace
