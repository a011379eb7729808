/*
 * Checks the card research tree on the built-in document: its shape, the cost and sent form of
 * staged raises, both outcomes of a commit, and the removal of bonuses when the server's state has
 * no tree. The commit tests send first, deliver the reply through Answer, and then read the levels
 * and the spent counter. A commit is sent at once, so no frame has to pass in between.
 */
#include "raid/cards/RaidCardResearchModel.h"

#include <gtest/gtest.h>

#include "raid/cards/RaidCardTestFixture.h"

namespace {

using raid_cards_test::Json;

class RaidCardResearchModelTest : public raid_cards_test::CardFixture {
 protected:
  double Bonus(BonusType type) const { return static_cast<double>(bonuses->GetBonus(type)); }
};

TEST_F(RaidCardResearchModelTest, TheBuiltInTreeHasRootsRowsAndNoCycle) {
  ASSERT_EQ(research->allResearchInfo.size(), 31u);
  EXPECT_FALSE(research->GetResearchInfoWithoutRequirements().empty());
  EXPECT_EQ(research->GetResearchInfoGroupedByRows().size(), 9u);
  for (const auto& [id, info] : research->allResearchInfo) {
    SCOPED_TRACE(id);
    std::vector<const RaidCardResearchInfo*> needs, dependants;
    EXPECT_TRUE(research->GetResearchInfoRequirements(id, needs));
    EXPECT_TRUE(research->GetResearchInfoReliantOnNode(id, dependants));
    // A node listed among its own dependants would have to be researched before itself.
    for (const RaidCardResearchInfo* d : dependants) EXPECT_NE(d->ResearchID, id) << "a cycle";
  }
  // Base 0.05 and 0.05 a level: level 3 posts 0.2.
  EXPECT_NEAR(static_cast<double>(research->GetResearchBonusAmount(30, 3)), 0.2, 1e-6);
}

TEST_F(RaidCardResearchModelTest, StagedRaisesAreSentAsAbsoluteLevelsAndCostTheirPoints) {
  research->SetResearchLevelsFromResponseDict(Json{{"1", 5}});
  // Node 1 is staged at 0, below its committed 5; it stays at 5 and costs nothing, because staging
  // only raises. Node 2 costs 2 levels at 1 point and node 5 one level at 2 points, 4 in all.
  const std::map<int, int> staged{{1, 0}, {2, 2}, {5, 1}};
  const std::map<std::string, int> tree = research->GetResponseDictFromResearchLevels(&staged);
  EXPECT_EQ(tree, (std::map<std::string, int>{{"1", 5}, {"2", 2}, {"5", 1}}));
  EXPECT_EQ(research->StagedCost(staged), 2 * 1 + 1 * 2);
}

TEST_F(RaidCardResearchModelTest, AnAcceptedCommitSpendsThePointsAndPostsTheBonus) {
  const double before = Bonus(BonusType::AllRaidDamage);
  bool accepted = false;
  research->CommitResearch({{1, 2}}, [&](bool ok) { accepted = ok; });
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_NE(transport->requests.back().body.value_or("").find("\"research_tree_card_level\":{\"1\":2}"), std::string::npos)
      << transport->requests.back().body.value_or("");
  Answer(200, Json{{"research_tree_card_level", {{"1", 2}}}, {"research_points_card_level_spent", 2}});
  EXPECT_TRUE(accepted);
  EXPECT_EQ(research->GetResearchLevel(1), 2);
  EXPECT_EQ(player->currencies().raidCardResearchPointsSpentServer, 2);
  EXPECT_NEAR(Bonus(BonusType::AllRaidDamage) - before, 0.04, 1e-6);
}

TEST_F(RaidCardResearchModelTest, ARefusedCommitTakesTheServersTreeAndCounter) {
  // Three different levels are in play: 1 committed, 4 staged and 3 from the server. Ending at 3
  // shows that the server's tree was taken.
  research->SetResearchLevelsFromResponseDict(Json{{"1", 1}});
  // Starts as true, so only the callback can turn it false.
  bool accepted = true;
  research->CommitResearch({{1, 4}}, [&](bool ok) { accepted = ok; });
  Json extra{{"research_tree", {{"1", 3}}}, {"research_points_card_level_spent", 3}};
  Answer(200, Json{{"_error", {{"http_code", 403}, {"message", "over budget"}, {"extra", extra}}}});
  EXPECT_FALSE(accepted);
  EXPECT_EQ(research->GetResearchLevel(1), 3);
  EXPECT_EQ(player->currencies().raidCardResearchPointsSpentServer, 3);
}

TEST_F(RaidCardResearchModelTest, AServerStateWithoutATreeTakesBackTheSharesItClears) {
  const double before = Bonus(BonusType::BurstDamage);
  research->SetResearchLevelsFromResponseDict(Json{{"1", 5}, {"2", 3}});
  EXPECT_GT(Bonus(BonusType::BurstDamage), before);
  // An object without the tree's key counts as an empty tree. The levels fall to 0, and the shares
  // they posted must go with them, or the bonus would stay raised by nodes no longer held.
  research->LoadFromServer(Json::object());
  EXPECT_EQ(research->GetResearchLevel(2), 0);
  EXPECT_NEAR(Bonus(BonusType::BurstDamage), before, 1e-9);
}

}  // namespace
