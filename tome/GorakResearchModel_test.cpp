/*
 * Drives the research model that the fixture supplies, partly on the tree it was built with and
 * partly on small trees the tests put in its place. The tests write committed levels straight into
 * the model or feed them in as a server reply or a save, then read back amounts, request bodies,
 * node selections and posted bonuses. Replacing the tree leaves the levels alone, so a test that
 * depends on levels sets them itself.
 */
#include "tome/GorakResearchModel.h"

#include <gtest/gtest.h>

#include "tome/TomeTestFixture.h"

namespace {

using platform::Json;

class GorakResearchModelTest : public tome_test::TomeFixture {
 protected:
  // A tree of the test's own.
  void Tree(std::vector<GorakResearchInfo> nodes) {
    // The model's own containers are refilled, and the node order is kept beside the map because
    // the map does not remember it.
    research->allResearchInfo.clear();
    research->researchOrder.clear();
    for (GorakResearchInfo& node : nodes) {
      research->researchOrder.push_back(node.ResearchID);
      research->allResearchInfo[node.ResearchID] = node;
    }
    // A second pass, because a node may name a prerequisite that comes later in the list; all
    // nodes must be stored before the reverse links are made.
    for (auto& [id, info] : research->allResearchInfo) {
      for (int need : info.RequiredResearchID) {
        // The count check keeps a missing prerequisite out of the tree: indexing with [] would add
        // an empty node for it, such as 9 for a node that requires {9}.
        if (research->allResearchInfo.count(need)) research->allResearchInfo[need].UnlocksResearchIDs.insert(id);
      }
    }
  }
  // The defaults give a plain damage node, so a test that is about the shape of the tree names
  // just the id, row, prerequisites and maximum.
  static GorakResearchInfo Node(int id, int row, std::vector<int> required, int maxLevel,
                                BonusType type = BonusType::AllDamage, float base = 0,
                                float perLevel = 0.1f, float growth = 1) {
    GorakResearchInfo info;
    info.ResearchID = id;
    info.Row = row;
    info.RequiredResearchID = std::move(required);
    info.MaxLevel = maxLevel;
    info.ResearchPointsPerLevel = 1;
    info.bonusType = type;
    info.BaseEffect = base;
    info.EffectPerLevel = perLevel;
    info.GrowthExpo = growth;
    return info;
  }
};

TEST_F(GorakResearchModelTest, TheBuiltInTreeHasRealPrerequisitesAndNoCycle) {
  ASSERT_GE(research->allResearchInfo.size(), 25u);
  EXPECT_FALSE(research->GetGorakResearchInfoWithoutRequirements().empty());
  for (const auto& [id, info] : research->allResearchInfo) {
    SCOPED_TRACE(id);
    std::vector<const GorakResearchInfo*> needs, dependants;
    EXPECT_TRUE(research->GetGorakResearchInfoRequirements(id, needs));
    EXPECT_TRUE(research->GetGorakResearchInfoReliantOnNode(id, dependants));
    // Dependants are followed through the whole chain, so a node found among its own dependants
    // means the prerequisites loop.
    for (const GorakResearchInfo* d : dependants) EXPECT_NE(d->ResearchID, id) << "a cycle";
  }
  EXPECT_GE(research->GetGorakInfoGroupedByRows().size(), 6u);
}

TEST_F(GorakResearchModelTest, BonusAmountsByLevel) {
  // Nodes 1 and 2 differ in growth alone, so the gap between their amounts at the same level comes
  // from growth.
  Tree({Node(1, 1, {}, 5, BonusType::AllDamage, 1, 0.5f, 0), Node(2, 1, {}, 5, BonusType::AllDamage, 1, 0.5f, 2),
        Node(3, 1, {}, 5, BonusType::CritChance, 0, 0.01f, 0)});
  struct Case {
    int id, level;
    double amount;
  };
  // With growth 0 the amount is the base plus level times effect: 1 + 2 * 0.5 = 2, and 0 + 4 *
  // 0.01 = 0.04. Level -3 counts as level 0 and gives the base, and node 9, which the tree lacks,
  // gives 0.
  for (const Case c : {Case{1, 2, 2}, Case{2, 2, 6}, Case{1, 0, 1}, Case{1, -3, 1},
                       Case{3, 0, 0}, Case{3, 4, 0.04}, Case{9, 2, 0}}) {
    SCOPED_TRACE(std::to_string(c.id) + "@" + std::to_string(c.level));
    EXPECT_NEAR(static_cast<double>(research->GetResearchBonusAmount(c.id, c.level)), c.amount, 1e-6);
  }
}

TEST_F(GorakResearchModelTest, TheSetTreeBody) {
  research->researchLevels = {{3, 2}};
  struct Case {
    const char* what;
    std::map<int, int> offsets;
    std::map<std::string, int> body;
  };
  // Offsets are added to the committed level, and a node without one starts at 0: node 3 goes from
  // 2 to 3, node 5 from 0 to 2. An offset of 0 still writes its node into the body, as node 7
  // shows.
  const Case cases[] = {
      {"committed only", {}, {{"3", 2}}},
      {"offsets on a committed and a new node", {{3, 1}, {5, 2}}, {{"3", 3}, {"5", 2}}},
      {"an offset of 0", {{3, 1}, {5, 2}, {7, 0}}, {{"3", 3}, {"5", 2}, {"7", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(research->GetResponseDictFromResearchLevels(&c.offsets), c.body);
  }
  // A null pointer is accepted and means no offsets.
  EXPECT_EQ(research->GetResponseDictFromResearchLevels(nullptr), (std::map<std::string, int>{{"3", 2}}));
}

TEST_F(GorakResearchModelTest, AServerTreeLackingANodeWithdrawsItsBonus) {
  Tree({Node(1, 1, {}, 5), Node(2, 2, {1}, 5, BonusType::CritChance, 0, 0.01f, 0)});
  research->SetResearchLevelsFromResponseDict(Json{{"1", 2}, {"2", 3}});
  const std::string one = research->BonusSourceId(1);
  const std::string two = research->BonusSourceId(2);
  // Node 2 has base 0 and 0.01 per level, so level 3 posts 0.03.
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonusFromModifierID(two, BonusType::CritChance)), 0.03, 1e-6);
  // A reply replaces the whole set of levels and is not merged into it: node 2 is absent, so it
  // falls to 0 and loses its bonus, while node 1 keeps its own. The key "x" does not stop the rest
  // from loading.
  research->SetResearchLevelsFromResponseDict(Json{{"1", 2}, {"x", 4}});
  EXPECT_FALSE(bonuses->HasBonus(two, BonusType::CritChance));
  EXPECT_TRUE(bonuses->HasBonus(one, BonusType::AllDamage));
  EXPECT_EQ(research->GetResearchLevel(2), 0);
  // An empty object is still a valid reply; it clears the levels and takes node 1's bonus away
  // too.
  research->LoadFromServer(Json::object());
  EXPECT_TRUE(research->researchLevels.empty());
  EXPECT_FALSE(bonuses->HasBonus(one, BonusType::AllDamage));
}

TEST_F(GorakResearchModelTest, FirstSelectionAndDependants) {
  Tree({Node(1, 1, {}, 0), Node(2, 2, {1}, 2), Node(3, 3, {2}, 1), Node(4, 3, {9}, 1)});
  // A node of maximum 0 is complete from the start; node 4's prerequisite does not exist.
  EXPECT_EQ(research->GetHighestCompletedGorakResearchInfo()->ResearchID, 2);
  // With node 2 at its maximum of 2 the selection moves on to node 3, so the node returned is one
  // whose prerequisites are complete, not one that is complete itself.
  research->researchLevels = {{2, 2}};
  EXPECT_EQ(research->GetHighestCompletedGorakResearchInfo()->ResearchID, 3);
  std::vector<const GorakResearchInfo*> dependants;
  ASSERT_TRUE(research->GetGorakResearchInfoReliantOnNode(1, dependants));
  // Node 2 needs node 1 directly and node 3 needs it through node 2; node 4 hangs on the absent 9
  // and does not count.
  ASSERT_EQ(dependants.size(), 2u);
  std::vector<const GorakResearchInfo*> needs;
  EXPECT_FALSE(research->GetGorakResearchInfoRequirements(4, needs));
  EXPECT_TRUE(needs.empty());
}

TEST_F(GorakResearchModelTest, SavedLevelsComeBackAndABadSaveKeepsThem) {
  research->researchLevels = {{4, 1}, {2, 3}};
  SaveDict<ISavableGlobal> saved;
  research->SaveToSaveDict(saved);
  // Cleared so that the levels checked below can come from the save alone.
  research->researchLevels.clear();
  research->LoadFromSaveDict(saved);
  EXPECT_EQ(research->GetResearchLevel(2), 3);
  EXPECT_EQ(research->GetResearchLevel(4), 1);
  SaveDict<ISavableGlobal> bad;
  // A string stands where the level table belongs; the load must leave the current levels as they
  // were.
  bad.Set("researchLevels", std::string("nonsense"));
  research->LoadFromSaveDict(bad);
  EXPECT_EQ(research->GetResearchLevel(2), 3);
}

}  // namespace
