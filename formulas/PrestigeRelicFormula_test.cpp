// The relics of a prestige's stage: the formula, its cap, and numbers that always stay numbers.
#include "formulas/PrestigeRelicFormula.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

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
  const ZVDouble atCap = PrestigeRelicFormula::BaseRelics(180000, vars);
  EXPECT_EQ(PrestigeRelicFormula::BaseRelics(250000, vars), atCap);
  EXPECT_GT(atCap, ZVDouble(1e180));  // beyond float, still a finite big number
  EXPECT_FALSE(ZVDouble::IsInfinity(atCap));
}

TEST(PrestigeRelicFormulaTest, SeasonalRelicsAreAlwaysANumber) {
  const SeasonalRelicFormulaVars vars;
  for (int stage : {1, 1000, 179999, 180000, 200000}) {
    SCOPED_TRACE(stage);
    const double relics = PrestigeRelicFormula::BaseSeasonalRelics(stage, vars);
    EXPECT_TRUE(std::isfinite(relics));
    EXPECT_GT(relics, 0);
  }
  EXPECT_DOUBLE_EQ(PrestigeRelicFormula::BaseSeasonalRelics(180000, vars), 10);
}

}  // namespace
