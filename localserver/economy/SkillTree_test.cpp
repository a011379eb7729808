// The skill tree's and build guides' server side on a small tree of its own: builds priced from
// the document and checked against every rule, 403 with nothing stored otherwise; loadouts and
// their names; guide sections paid once per owned item, 400 with the server's view otherwise.
#include <gtest/gtest.h>

#include <string>

#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using Json = platform::Json;

// Two branches: A (root at tier 1, B needing A and 3 points in the branch, its own included, Late
// needing stage 500) and X, whose second level cannot be bought ("-").
constexpr const char* kTree =
    "TalentID,Branch,TalentReq,BonusTypeA,MaxLevel,SPReq,TierNum,"
    "S0,Co0,A0,B0,C0,S1,Co1,A1,B1,C1,S2,Co2,A2,B2,C2\n"
    "A,BranchRed,None,TapDamage,2,0,1,1,1,1,0,0,1,2,1,0,0,1,2,1,0,0\n"
    "B,BranchRed,A,TapDamage,2,3,2,1,1,1,0,0,1,1,1,0,0,1,1,1,0,0\n"
    "Late,BranchRed,None,TapDamage,1,0,1,500,1,1,0,0,500,1,1,0,0\n"
    "X,BranchBlue,None,TapDamage,2,0,1,1,1,1,0,0,1,-,1,0,0,1,1,1,0,0\n";

// Fixture for the tests below: it writes a four-talent tree and a one-guide table, registers a
// player, and then drives the server through its endpoints as that player. Points are the
// exception, since GrantPoints puts them straight into the player store. A test grants points
// first, because a build costing more than the points received is refused, and sets a build before
// collecting a talent section, because a talent counts as owned through the stored build.
class SkillTreeServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    WriteDocument("SkillTreeInfo2.0.csv", kTree);
    // The quotes keep "A,B" in one cell, so the talent section holds two ids. The three rewards
    // differ, so an amount paid tells which section it came from.
    WriteDocument("BuildGuideInfo.csv",
                  "GuideID,EquipmentCollection,EquipmentCollectionReward,TalentIDCollection,"
                  "TalentIDCollectionReward,ArtifactIDCollection,ArtifactIDCollectionReward\n"
                  "Dagger,\"Weapon_Holy\",Diamonds:20,\"A,B\",Diamonds:10,\"Artifact1\","
                  "Diamonds:15\n");
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
  }
  // The extra keys are assigned after the two ids, so a test can also replace an id by passing its
  // key.
  ProtocolReply Post(const std::string& path, Json extra = Json::object()) {
    Json body = {{"ad_id", client_->adId}, {"player_id", playerId_}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return client_->Post(path, body);
  }
  // The request names the level "levels", while the list and the loadouts name it "level"; hence
  // the key parameter. The map sorts by talent id, and JSON arrays compare in order, so a
  // comparison with a reply also checks the order of its entries.
  static Json Skills(const std::map<std::string, int>& levels, const char* key = "levels") {
    Json list = Json::array();
    for (const auto& [talent, level] : levels) list.push_back({{"skill_id", talent}, {key, level}});
    return list;
  }
  // Sends the whole build, not a change to the stored one: a talent left out is given up. The
  // price is passed separately so that a test can claim a wrong one.
  ProtocolReply SetSkills(const std::map<std::string, int>& levels, int used) {
    return Post("/skilltree/set_skills", {{"skill_points_used", used},
                                          {"skill_list", Skills(levels)},
                                          {"stage", 1},
                                          {"spells", Json::object()}});
  }
  void GrantPoints(double points) {
    server_->Players().SetCurrencies(playerId_, {{"skill_points_received", points}});
  }

  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(SkillTreeServerTest);

TEST_P(SkillTreeServerTest, AConfirmedBuildIsStoredAndItsPriceSpent) {
  GrantPoints(10);
  // A costs 1 for its first level and 2 for its second, B costs 1 for its first: 1 + 2 + 1 = 4.
  // That also meets B's need for 3 points in the branch.
  ProtocolReply set = SetSkills({{"A", 2}, {"B", 1}}, 4);
  ASSERT_EQ(set.status, 200) << set.body.dump();
  EXPECT_EQ(set.body["skill_points_spent"], 4);
  EXPECT_EQ(set.body["skill_points_received"], 10);
  ProtocolReply list = Post("/skilltree/list");
  ASSERT_EQ(list.status, 200);
  EXPECT_EQ(list.body["skills"], Skills({{"A", 2}, {"B", 1}}, "level"));
  EXPECT_TRUE(list.body["spells"].is_object());
  // A smaller build gives the points back.
  ASSERT_EQ(SetSkills({{"A", 1}}, 1).status, 200);
  EXPECT_EQ(Post("/player/sync").body["skill_points_spent"], 1);
}

TEST_P(SkillTreeServerTest, ABuildBreakingARuleIsRefusedAndNothingStored) {
  struct Case {
    const char* name;
    std::map<std::string, int> levels;
    int used;
    int status;
  };
  // Where a price can be summed, the points used match it, so the named rule is what fails: A at 3
  // is sent with 1 + 2 + 2 = 5, and A with B at 1 each is 2 points in a branch that needs 3. Late
  // needs stage 500 while SetSkills reports 1. A negative level is a malformed request, hence 400
  // and not 403.
  const Case cases[] = {
      {"the points used differ from the price", {{"A", 1}}, 2, 403},
      {"a level beyond the maximum", {{"A", 3}}, 5, 403},
      {"the prerequisite at 0", {{"B", 1}, {"X", 1}}, 2, 403},
      {"too few points in the branch", {{"A", 1}, {"B", 1}}, 2, 403},
      {"a stage not reached", {{"Late", 1}}, 1, 403},
      {"a talent that does not exist", {{"Nope", 1}}, 1, 403},
      {"a level priced \"-\"", {{"X", 2}}, 0, 403},
      {"more than the points received", {{"A", 2}, {"B", 2}, {"X", 1}}, 6, 403},
      {"a negative level", {{"A", -1}}, 0, 400},
  };
  // Five points lie just below the dearest case: A at 2, B at 2 and X at 1 cost 3 + 2 + 1 = 6.
  GrantPoints(5);
  // A stored build that no case repeats makes a wrongly stored one visible; with an empty tree, a
  // build wiped by a refusal would go unnoticed.
  ASSERT_EQ(SetSkills({{"X", 1}}, 1).status, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolReply set = SetSkills(c.levels, c.used);
    EXPECT_EQ(set.status, c.status) << set.body.dump();
    ProtocolReply list = Post("/skilltree/list");
    EXPECT_EQ(list.body["skills"], Skills({{"X", 1}}, "level"));
    EXPECT_EQ(list.body["skill_points_spent"], 1);
  }
}

TEST_P(SkillTreeServerTest, LoadoutsKeepTheirTalentsAndNames) {
  ProtocolReply saved =
      Post("/skilltreeloadout/set_skills",
           {{"loadout_schema", {{"loadout_id", 1}, {"skill_items", Skills({{"A", 2}}, "level")}}}});
  ASSERT_EQ(saved.status, 200) << saved.body.dump();
  // This request carries a name and no talents, the one before it talents and no name. The slot
  // must end up with both, so a save may touch just the parts it was sent.
  ASSERT_EQ(Post("/skilltreeloadout/set_skills",
                 {{"loadout_schema", {{"loadout_id", 1}, {"name", "Gold run 2"}}}})
                .status,
            200);
  ProtocolReply list = Post("/skilltreeloadout/list");
  ASSERT_EQ(list.status, 200);
  ASSERT_EQ(list.body["skill_tree_loadouts"].size(), 1u);
  const Json& slot = list.body["skill_tree_loadouts"][0];
  EXPECT_EQ(slot["loadout_id"], 1);
  EXPECT_EQ(slot["name"], "Gold run 2");
  EXPECT_EQ(slot["skill_items"], Skills({{"A", 2}}, "level"));

  struct Case {
    const char* name;
    Json schema;
  };
  // The first four requests carry a name, and two of those aim at slot 1, so the check after the
  // loop would show a refused name that was stored anyway.
  const Case refused[] = {
      {"a tag in the name", {{"loadout_id", 1}, {"name", "<b>x</b>"}}},
      {"a name of 31 characters", {{"loadout_id", 1}, {"name", std::string(31, 'a')}}},
      {"slot 0", {{"loadout_id", 0}, {"name", "a"}}},
      // Two regular slots and one of VIP status.
      {"a slot beyond the server's", {{"loadout_id", 4}, {"name", "a"}}},
      {"nothing to save", {{"loadout_id", 1}}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Post("/skilltreeloadout/set_skills", {{"loadout_schema", c.schema}}).status, 400);
  }
  EXPECT_EQ(Post("/skilltreeloadout/list").body["skill_tree_loadouts"][0]["name"], "Gold run 2");
}

TEST_P(SkillTreeServerTest, AGuideSectionPaysOncePerOwnedItem) {
  // A at level 1 makes it an owned talent of the guide, while B is in the guide but not owned.
  GrantPoints(5);
  ASSERT_EQ(SetSkills({{"A", 1}}, 1).status, 200);
  auto collect = [this](const char* category, Json ids) {
    return Post("/build_guide/collect",
                {{"guide_id", "Dagger"}, {"category", category}, {"collection_ids", ids}});
  };
  // The section lists A and B, yet collecting A alone pays the full 10 diamonds: the reward is per
  // item, not for a finished section.
  ProtocolReply paid = collect("talent_id_collection", {"A"});
  ASSERT_EQ(paid.status, 200) << paid.body.dump();
  EXPECT_EQ(paid.body["diamond_received_server"], 10);
  EXPECT_EQ(paid.body["single_build_guide"]["talent_id_collection"], Json({"A"}));
  EXPECT_EQ(paid.body["rewards"][0]["item_type"], "diamonds");

  struct Case {
    const char* name;
    const char* category;
    Json ids;
  };
  const Case refused[] = {
      {"collected before", "talent_id_collection", {"A"}},
      {"not owned", "talent_id_collection", {"B"}},
      {"not in the guide", "talent_id_collection", {"X"}},
      {"equipment never owned", "equipment_collection", {"Weapon_Holy"}},
      {"an artifact not discovered", "artifact_id_collection", {"Artifact1"}},
      {"one id twice", "talent_id_collection", {"B", "B"}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    // The refusal is read from the body's "_error" object, whose "extra" must still list A alone
    // after each attempt.
    ProtocolReply reply = collect(c.category, c.ids);
    const Json& error = reply.body["_error"];
    EXPECT_EQ(error["http_code"], 400) << reply.body.dump();
    // The server's view of the guide, for the client to merge.
    EXPECT_EQ(error["extra"]["guide_id"], "Dagger");
    EXPECT_EQ(error["extra"]["talent_id_collection"], Json({"A"}));
  }
  // The total is still the 10 of the one accepted collection, so none of the refusals paid. The
  // sync and the guide endpoint must return the same list, with one entry for the one guide
  // collected from.
  ProtocolReply sync = Post("/player/sync");
  EXPECT_EQ(sync.body["diamond_received_server"], 10);
  ASSERT_EQ(sync.body["build_guide"].size(), 1u);
  EXPECT_EQ(sync.body["build_guide"][0]["talent_id_collection"], Json({"A"}));
  EXPECT_EQ(Post("/build_guide/get").body["build_guide"], sync.body["build_guide"]);
}

}  // namespace
