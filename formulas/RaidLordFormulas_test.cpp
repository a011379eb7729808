/*
 * Checks part hit points and the damage bound against worked figures, the former through a table
 * whose case names are traced on failure.
 */
#include "formulas/RaidLordFormulas.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace RaidLordFormulas;

TEST(RaidLordFormulas, PartHitPoints) {
  // Multipliers not set here stay at 1, so the armoured head expects 1000 x 0.2 = 200 and an arm's
  // share 1000 x 0.5 / 4 = 125.
  EnemyRow enemy;
  enemy.bodyArms = 0.5;
  enemy.armorHead = 0.2;
  struct Case {
    const char* name;
    PartRow part;
    bool armored;
    int arms;
    double expected;
  };
  const Case cases[] = {
      {"armour without armour", {"ArmorHead", "Armor", "Head", true, true}, false, 4, 0},
      {"armour head", {"ArmorHead", "Armor", "Head", true, true}, true, 4, 200},
      {"arm share", {"BodyHandLeft", "Body", "Arm", true, true}, false, 4, 125},
      {"no arm count", {"BodyHandLeft", "Body", "Arm", true, true}, false, 0, 500},
      {"finger", {"BodyFinger1Left", "Body", "Finger", false, false}, true, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(PartHP(enemy, c.part, c.armored, 1000, c.arms, 2), c.expected);
  }
}

TEST(RaidLordFormulas, ReportedDamageIsBounded) {
  EXPECT_DOUBLE_EQ(BoundDamage(50, 20), 20);
  EXPECT_DOUBLE_EQ(BoundDamage(5, 20), 5);
  EXPECT_DOUBLE_EQ(BoundDamage(-5, 20), 0);
  EXPECT_DOUBLE_EQ(BoundDamage(std::numeric_limits<double>::quiet_NaN(), 20), 0);
  // Infinity counts as no damage; it is not cut down to the 20 remaining.
  EXPECT_DOUBLE_EQ(BoundDamage(std::numeric_limits<double>::infinity(), 20), 0);
  EXPECT_DOUBLE_EQ(BoundDamage(5, -1), 0);
}

}  // namespace
