/*
 * Pins the results of the tome rules at their edges, mostly through small tables whose rows hold
 * inputs and the expected result. SCOPED_TRACE puts a value from the row into a failure message,
 * so the failing case can be found. The tests share no fixture or state and do not depend on their
 * order.
 */
#include "formulas/TomeRules.h"

#include <gtest/gtest.h>

namespace {

using TomeRules::ResearchNode;

TEST(TomeRulesTest, UpgradeCostByLevelAndRarity) {
  // Row 2 is the price of leaving level 1, so rarity 2 at level 1 reads the third entry of {2, 2,
  // 1, 1, 1} and costs 1.
  const TomeRules::CostTable costs = {{2, {2, 2, 1, 1, 1}}, {3, {3, 2, 2, 1, 1}}};
  struct Case {
    int rarity, level, maxLevel;
    std::optional<int> cost;
  };
  for (const Case c : {Case{0, 1, 10, 2}, Case{2, 1, 10, 1}, Case{1, 2, 10, 2},
                       // No row for the target level, a card at its maximum, a bad rarity.
                       Case{0, 3, 10, std::nullopt}, Case{0, 2, 2, std::nullopt},
                       Case{0, 5, 3, std::nullopt}, Case{5, 1, 10, std::nullopt},
                       Case{-1, 1, 10, std::nullopt}}) {
    SCOPED_TRACE(std::to_string(c.rarity) + " at " + std::to_string(c.level));
    EXPECT_EQ(TomeRules::UpgradeCost(costs, c.rarity, c.level, c.maxLevel), c.cost);
  }
}

TEST(TomeRulesTest, RarityChancesNeverDivideByZero) {
  // The weights sum to 10, so each share is its weight in tenths.
  const auto chances = TomeRules::RarityChances({6, 2, 1, 1, 0});
  EXPECT_FLOAT_EQ(chances[0], 0.6f);
  EXPECT_FLOAT_EQ(chances[3], 0.1f);
  EXPECT_FLOAT_EQ(chances[4], 0.0f);
  // The second row would sum to -5 if negatives were added as they stand; counted as 0 they give
  // the same empty result as the first.
  for (const auto& weights : {std::array<int, 5>{0, 0, 0, 0, 0}, std::array<int, 5>{-5, 0, 0, 0, 0}}) {
    for (float chance : TomeRules::RarityChances(weights)) EXPECT_EQ(chance, 0.0f);
  }
  // A negative weight counts as none rather than lowering the others' shares' sum.
  EXPECT_FLOAT_EQ(TomeRules::RarityChances({-4, 1, 1, 0, 0})[1], 0.5f);
}

TEST(TomeRulesTest, WeightedDrawsFallOnTheirShare) {
  // The sum is 4, so index 0 owns rolls below 0.25 and index 2 the rest: 0.24 lands at 0.96 and
  // 0.26 at 1.04. A roll of 1.0 puts the point at 4, past the last share, and checks the fallback.
  const std::vector<double> weights = {1, 0, 3};
  struct Case {
    double roll;
    int index;
  };
  for (const Case c : {Case{0.0, 0}, Case{0.24, 0}, Case{0.26, 2}, Case{0.999, 2}, Case{1.0, 2}}) {
    SCOPED_TRACE(c.roll);
    EXPECT_EQ(TomeRules::DrawWeighted(weights, c.roll), c.index);
  }
  EXPECT_EQ(TomeRules::DrawWeighted({0, 0}, 0.5), -1);
  EXPECT_EQ(TomeRules::DrawWeighted({}, 0.5), -1);
}

TEST(TomeRulesTest, SummonLevelFollowsTheLifetimeSummons) {
  // There is no row 5, so 200 summons and 100000 both end at level 5.
  const std::map<int, int> required = {{1, 10}, {2, 50}, {3, 50}, {4, 200}};
  struct Case {
    long long summons;
    int level;
  };
  // Level 3 asks no more than level 2: both are left together.
  for (const Case c : {Case{0, 1}, Case{9, 1}, Case{10, 2}, Case{49, 2}, Case{50, 4},
                       Case{200, 5}, Case{100000, 5}}) {
    SCOPED_TRACE(c.summons);
    EXPECT_EQ(TomeRules::SummonLevelFor(required, c.summons), c.level);
  }
  EXPECT_EQ(TomeRules::SummonLevelFor({}, 1000), 1);
}

TEST(TomeRulesTest, SoulsOfARunWithinTheCaps) {
  const TomeRules::SoulSettings settings{0.1f, 1000, 100};
  TomeRules::SoulBonuses bonuses;
  EXPECT_FLOAT_EQ(TomeRules::SoulChance(settings, bonuses), 0.1f);
  // 400 stages at 0.1 each; the product must not fall just below 40, as truncation would then give
  // 39.
  EXPECT_EQ(TomeRules::SoulsForRun(0.1f, 500, 100), 40);
  // A run that ended below its start earns nothing, not a negative amount.
  EXPECT_EQ(TomeRules::SoulsForRun(0.1f, 50, 100), 0);
  bonuses.chance = 0.05;
  bonuses.chanceMult = 2;
  bonuses.perDay = 500;
  bonuses.perDayMult = 1.5;
  bonuses.perPrestige = 20;
  // (0.1 + 0.05) * 2: the bonus is added before the multiplier applies, and the daily cap follows
  // the same order with (1000 + 500) * 1.5.
  EXPECT_FLOAT_EQ(TomeRules::SoulChance(settings, bonuses), 0.3f);
  EXPECT_EQ(TomeRules::DailySoulCap(settings, bonuses), 2250);
  EXPECT_EQ(TomeRules::PrestigeSoulCap(settings, bonuses), 120);
  // The sum is -0.9 and the multiplier of 2 is still set, so the product of -1.8 has to be raised
  // to 0.
  bonuses.chance = -1;
  EXPECT_EQ(TomeRules::SoulChance(settings, bonuses), 0.0f);
  struct Case {
    int run, prestigeCap, dailyCap, today, granted;
  };
  // In the third row today's cap leaves 1000 - 950 = 50, less than both the run and the prestige
  // cap; in the fifth it leaves -200, which grants 0.
  for (const Case c : {Case{40, 100, 1000, 0, 40}, Case{400, 100, 1000, 0, 100},
                       Case{400, 100, 1000, 950, 50}, Case{400, 100, 1000, 1000, 0},
                       Case{400, 100, 1000, 1200, 0}, Case{-5, 100, 1000, 0, 0}}) {
    SCOPED_TRACE(c.run);
    EXPECT_EQ(TomeRules::SoulsGranted(c.run, c.prestigeCap, c.dailyCap, c.today), c.granted);
  }
}

TEST(TomeRulesTest, AResearchTreeIsCheckedAgainstItsRules) {
  // Node 3 needs node 1 at level 2 and node 2 at level 3, while node 4 names an id that is not in
  // the list.
  const std::vector<ResearchNode> nodes = {
      {1, {}, 1, 2}, {2, {}, 2, 3}, {3, {1, 2}, 5, 1}, {4, {9}, 1, 1}};
  struct Case {
    const char* what;
    std::map<int, int> committed;
    std::map<int, int> target;
    long long points;
    bool ok;
    long long cost;
  };
  // In the third row node 2 costs 3 * 2 and node 3 costs 1 * 5, together 11; node 1 is absent from
  // the target and counts at its committed maximum.
  const Case cases[] = {
      {"roots raised", {}, {{1, 2}, {2, 1}}, 10, true, 4},
      {"unchanged entries cost nothing", {{1, 2}}, {{1, 2}}, 0, true, 0},
      {"a dependant with its prerequisites raised together", {{1, 2}},
       {{2, 3}, {3, 1}}, 11, true, 11},
      {"prerequisite short of its maximum", {{1, 1}, {2, 3}}, {{3, 1}}, 99, false, 0},
      {"prerequisite without a node", {}, {{4, 1}}, 99, false, 0},
      {"above the maximum", {}, {{1, 3}}, 99, false, 0},
      {"below the committed level", {{1, 2}}, {{1, 1}}, 99, false, 0},
      {"unknown node", {}, {{7, 1}}, 99, false, 0},
      {"more than the points held", {}, {{2, 3}}, 5, false, 0},
      {"exactly the points held", {}, {{2, 3}}, 6, true, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TomeRules::ResearchVerdict verdict =
        TomeRules::CheckResearchTree(nodes, c.committed, c.target, c.points);
    EXPECT_EQ(verdict.ok, c.ok) << verdict.error;
    // A rejected tree may still carry a sum, such as 6 in the row that holds 5 points, so the cost
    // is compared for accepted trees only.
    if (c.ok) {
      EXPECT_EQ(verdict.cost, c.cost);
    }
  }
}

}  // namespace
