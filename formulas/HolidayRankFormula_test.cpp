// The rank a holiday result reaches: the greatest position whose percentile and currency it
// meets; the earlier row wins a tie; a share of players as the percentile.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "formulas/HolidayRankFormula.h"

namespace {

using HolidayRankFormula::Row;

TEST(HolidayRankFormulaTest, HighestRowMetByPercentileAndCurrency) {
  const std::vector<Row> rows = {{0, 1, 0}, {1, 0.5f, 100}, {2, 0.25f, 250}, {2, 0.25f, 0}, {3, 0.1f, 400}};
  struct Case {
    const char* name;
    float percentile;
    int currency;
    int row;
  };
  const Case cases[] = {
      {"top with plenty", 0.05f, 1000, 4},
      {"a percentile equal to the row's qualifies", 0.1f, 400, 4},
      {"one currency short", 0.1f, 399, 2},
      {"equal positions keep the earlier row", 0.2f, 300, 2},
      {"nothing met", 2.0f, 0, -1},
      {"not a number", std::nanf(""), 1000, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HolidayRankFormula::HighestRow(rows, c.percentile, c.currency), c.row);
  }
  EXPECT_FLOAT_EQ(HolidayRankFormula::Percentile(1, 4), 0.25f);
  EXPECT_FLOAT_EQ(HolidayRankFormula::Percentile(1, 0), 1.0f);
}

}  // namespace
