// The bounds of a global raid attack's damage.
#include "formulas/GlobalRaidFormulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace GlobalRaidFormulas;

// The counted figure is the smaller of the rounded-up report and the tap bound. In the second row
// 10 taps at 1000 allow 10000; in the third 5000 taps are first cut to 600, which allows 600000.
// An infinite report still counts the full tap bound, whereas a not-a-number report counts 0.
TEST(GlobalRaidFormulas, ReportedDamageIsBoundedByTapsAndRoundedUp) {
  struct Case {
    const char* name;
    double reported;
    int64_t taps, maxTaps;
    double perTap;
    int64_t counted;
  } cases[] = {
      {"rounded up", 1234.2, 100, 600, 1000, 1235},
      {"bounded by the taps", 1e9, 10, 600, 1000, 10000},
      {"taps beyond the attack's most count the most", 1e9, 5000, 600, 1000, 600000},
      {"no taps, no damage", 500, 0, 600, 1000, 0},
      {"negative", -5, 10, 600, 1000, 0},
      {"not a number", std::nan(""), 10, 600, 1000, 0},
      {"infinite", std::numeric_limits<double>::infinity(), 10, 600, 1000, 10000},
      {"beyond 32 bits", 6e12, 600, 600, 1e10, 6000000000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BoundedDamage(c.reported, c.taps, c.maxTaps, c.perTap), c.counted);
  }
}

// The last two checks cover the tap limit: 30 seconds at 20 taps a second hold 600, and a negative
// length holds none.
TEST(GlobalRaidFormulas, AnAttackTakesNoMoreThanIsLeft) {
  EXPECT_EQ(DamageTaken(100, 30), 30);
  EXPECT_EQ(DamageTaken(100, 300), 100);
  EXPECT_EQ(DamageTaken(0, 300), 0);
  EXPECT_EQ(DamageTaken(100, -3), 0);
  EXPECT_EQ(MaxTaps(30, 20), 600);
  EXPECT_EQ(MaxTaps(-1, 20), 0);
}

// Bad inputs fall back differently: a negative base or a not-a-number bonus zeroes the tap, while
// a target multiplier that is below 1 or not a number acts as 1, leaving 140 * 25 = 3500.
TEST(GlobalRaidFormulas, ATapDealsItsBaseDamageTimesTheBonusesAtMost) {
  struct Case {
    const char* name;
    double base, bonus, target, perTap;
  } cases[] = {
      {"base times the bonus", 140, 25, 1, 3500},
      {"a highlighted target", 140, 25, 2, 7000},
      {"a target bonus below 1 lowers nothing", 140, 25, 0.5, 3500},
      {"no base damage", -5, 25, 2, 0},
      {"a bonus not a number", 140, std::nan(""), 1, 0},
      {"a target not a number", 140, 25, std::nan(""), 3500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(DamagePerTap(c.base, c.bonus, c.target), c.perTap);
  }
}

}  // namespace
