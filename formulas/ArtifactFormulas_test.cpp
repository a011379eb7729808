// The artifact price curves: the regular integral and its inverse, the seasonal relics and
// levels, and the salvage fee.
#include "formulas/ArtifactFormulas.h"

#include <gtest/gtest.h>

namespace {

TEST(ArtifactFormulasTest, RegularPricesAreTheRoundedDownIntegralOfTheCurve) {
  struct Case {
    double level, levels, coef, expo, price;
  } cases[] = {
      {0, 1, 1.5, 2, 1},
      {10, 5, 1, 2, 855},
      {100, 1, 2, 1.5, 2030},
      {0, 10, 1.45, 2.3, 1029},
      {1000, 100, 1.9, 2, 209832880},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " +" << c.levels);
    EXPECT_DOUBLE_EQ(static_cast<double>(ArtifactFormulas::RegularUpgradeCost(
                         ZVDouble(c.level), ZVDouble(c.levels), c.coef, c.expo)),
                     c.price);
  }
}

TEST(ArtifactFormulasTest, TheAffordableLevelsInvertThePrice) {
  // 15 levels from 10 cost 855.4 before rounding: 856 relics buy 5, 855 only 4.
  EXPECT_DOUBLE_EQ(static_cast<double>(ArtifactFormulas::RegularAffordableLevels(
                       ZVDouble(856), ZVDouble(10), 1, 2)),
                   5);
  EXPECT_DOUBLE_EQ(static_cast<double>(ArtifactFormulas::RegularAffordableLevels(
                       ZVDouble(855), ZVDouble(10), 1, 2)),
                   4);
  // A coefficient of 0 counts as 1 for the inverse.
  EXPECT_DOUBLE_EQ(static_cast<double>(ArtifactFormulas::RegularAffordableLevels(
                       ZVDouble(856), ZVDouble(10), 0, 2)),
                   5);
}

TEST(ArtifactFormulasTest, SeasonalRelicsAndLevelsAreInverses) {
  struct Case {
    double level, relics;
  } cases[] = {{0, 1}, {11, 10}, {44, 100}, {99, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    EXPECT_DOUBLE_EQ(
        static_cast<double>(ArtifactFormulas::SeasonalRelicsAtLevel(ZVDouble(c.level), 11, 2)),
        c.relics);
    if (c.relics > 1) {
      EXPECT_DOUBLE_EQ(
          static_cast<double>(ArtifactFormulas::SeasonalLevelsForRelics(ZVDouble(c.relics), 11, 2)),
          c.level);
    }
  }
  EXPECT_DOUBLE_EQ(
      static_cast<double>(ArtifactFormulas::SeasonalUpgradeCost(ZVDouble(11), ZVDouble(33), 11, 2)),
      90);
}

TEST(ArtifactFormulasTest, TheSalvageFeeGrowsWithDiscoveriesAndStopsAtTheMaximum) {
  const int first = ArtifactFormulas::SalvageCost(0, 1.31, 10, 2.93, 8, 43, 2000);
  const int later = ArtifactFormulas::SalvageCost(20, 1.31, 10, 2.93, 8, 43, 2000);
  EXPECT_GE(first, 43);
  EXPECT_GT(later, first);
  EXPECT_EQ(ArtifactFormulas::SalvageCost(400, 1.31, 10, 2.93, 8, 43, 2000), 2000);
  // Past the range of a double the fee is the maximum, not an undefined conversion.
  EXPECT_EQ(ArtifactFormulas::SalvageCost(100000, 1.31, 10, 2.93, 8, 43, 2000), 2000);
}

}  // namespace
