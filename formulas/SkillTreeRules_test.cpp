#include "formulas/SkillTreeRules.h"

#include <gtest/gtest.h>

namespace {

using SkillTreeRules::Talent;

Talent Make(std::vector<int> costs, int maxLevel) {
  Talent talent;
  talent.name = "T";
  talent.branch = "BranchRed";
  talent.maxLevel = maxLevel;
  talent.costs = costs;
  talent.stages.assign(costs.size(), 1);
  return talent;
}

TEST(SkillTreeRulesTest, LookupsClampToTheEntriesThatExist) {
  const Talent talent = Make({1, 2, 3, 4}, 3);
  struct Case {
    int level;
    int cost;
  };
  for (const Case c : {Case{-1, 1}, Case{0, 1}, Case{3, 4}, Case{99, 4}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(SkillTreeRules::CostOf(talent, c.level), c.cost);
  }
  EXPECT_EQ(SkillTreeRules::CostOf(Make({}, 0), 0), -1);
}

TEST(SkillTreeRulesTest, AnUnbuyableLevelNeverCountsAsPoints) {
  // The second level is priced "-" (-1): it must never lower the total or pass as free.
  const Talent talent = Make({2, -1, 3}, 3);
  EXPECT_EQ(SkillTreeRules::InvestedPoints(talent, 1), 2);
  EXPECT_EQ(SkillTreeRules::InvestedPoints(talent, 2), -1);
  EXPECT_FALSE(SkillTreeRules::CheckBuild({talent}, {{"T", 2}}, 100, 100).ok);
  // Levels beyond the maximum are capped when counted.
  EXPECT_EQ(SkillTreeRules::InvestedPoints(Make({2, 2, 2}, 1), 5), 2);
}

}  // namespace
