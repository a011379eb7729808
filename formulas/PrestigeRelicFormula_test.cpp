// The relics of a prestige's stage: the formula, its cap, and numbers that always stay numbers.
#include "formulas/PrestigeRelicFormula.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Stages 48 and 49 straddle the point where the powers outgrow the negative linear part, so 48 is
// held at zero and 49 gives the first positive amount.
TEST(PrestigeRelicFormulaTest, BaseRelicsFollowTheFormulaAndStopAtTheCap) {
  struct Case {
    int stage;
    double relics;
  } cases[] = {{-5, 0}, {1, 0}, {48, 0}, {49, 0.91416}, {100, 84.29299}, {1000, 1995.79302}};
  const RelicFormulaVars vars;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_NEAR(static_cast<double>(PrestigeRelicFormula::BaseRelics(c.stage, vars)), c.relics,
                1e-4);
  }
  // 180000 is the default relicsStageMax, so stage 250000 must give exactly the same number.
  const ZVDouble atCap = PrestigeRelicFormula::BaseRelics(180000, vars);
  EXPECT_EQ(PrestigeRelicFormula::BaseRelics(250000, vars), atCap);
  EXPECT_GT(atCap, ZVDouble(1e180));  // beyond float, still a finite big number
  EXPECT_FALSE(ZVDouble::IsInfinity(atCap));
}

// At stage 1 the power's exponent is -179999 * 0.000098, about -17.64, so the amount is tiny but
// must still be above zero.
TEST(PrestigeRelicFormulaTest, SeasonalRelicsAreAlwaysANumber) {
  const SeasonalRelicFormulaVars vars;
  for (int stage : {1, 1000, 179999, 180000, 200000}) {
    SCOPED_TRACE(stage);
    const double relics = PrestigeRelicFormula::BaseSeasonalRelics(stage, vars);
    EXPECT_TRUE(std::isfinite(relics));
    EXPECT_GT(relics, 0);
  }
  // Here the offset cancels the stage, the power becomes 1, and the bare multiplier of 10 remains.
  EXPECT_DOUBLE_EQ(PrestigeRelicFormula::BaseSeasonalRelics(180000, vars), 10);
}

// Steps only earned by this prestige count once something else raises the seasonal relics.
TEST(PrestigeRelicFormulaTest, ThePrestigesSeasonalRelicsCountTheStepsOnceABonusCounts) {
  // The base is 10 in each row and the expected relics are already rounded up. The row with only
  // first steps proves the gate: if its five steps counted, 10 * 1.0053^5 = 10.27 would round up
  // to 11. The row with a factor below one shows that an open gate can also lower the payout.
  struct Case {
    const char* name;
    double fromPrestige, additive;
    int held, counted;
    double relics;
  } cases[] = {
      {"no bonus", 1, 0, 0, 0, 10},
      {"the first steps alone", 1, 0, 0, 5, 10},
      {"steps held", 1, 0, 5, 10, 11},          // 10 * 1.0053^10 = 10.54
      {"a share more, first steps", 1, 0.1, 0, 5, 12},  // 10 * 1.0053^5 * 1.1 = 11.29
      {"a share more, no steps", 1, 0.1, 0, 0, 11},
      {"a factor, first steps", 1.5, 0, 0, 5, 16},  // 15.40
      {"a factor of one opens nothing", 1, 0, 0, 5, 10},
      {"a factor below one, steps held", 0.5, 0, 5, 5, 6},  // 5.13
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeasonalRelicBonuses b;
    b.fromPrestige = ZVDouble(c.fromPrestige);
    b.additive = ZVDouble(c.additive);
    b.heldSteps = c.held;
    b.countedSteps = c.counted;
    EXPECT_EQ(PrestigeRelicFormula::SeasonalRelicsOfPrestige(ZVDouble(10), b), ZVDouble(c.relics));
  }
  // The held step opens the gate whatever the factor is, so the not-a-number factor really enters
  // the product and the final check has to turn it into zero.
  SeasonalRelicBonuses broken;
  broken.fromPrestige = ZVDouble(std::nan(""));
  broken.heldSteps = 1;
  EXPECT_EQ(PrestigeRelicFormula::SeasonalRelicsOfPrestige(ZVDouble(10), broken), ZVDouble::Zero);
}

}  // namespace
