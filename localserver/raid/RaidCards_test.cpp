// The raid cards' server side on small documents of its own: the card list with the starter
// cards, one upgrade priced from the cost document at the server's copies and wildcards, a
// retried upgrade charged once, a forged quantity or balance refused with its desync key and no
// counter changed, upgrade-all as far as the copies go, and the research tree bounded by the
// card levels held.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "localserver/storage/ClanTables.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/raid/RaidCardServer.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using Json = platform::Json;

class RaidCardServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    WriteDocument("RaidSkillInfo.csv",
                  "CardID,Type,Category,MaxLevel,IsActive\n"
                  "MoonBeam,Basic,Burst,4,true\n"
                  "BurningAttack,Basic,Affliction,4,true\n"
                  "RazorWind,Basic,Burst,3,true\n"
                  "Rust,Basic,Affliction,4,false\n");
    WriteDocument("RaidSkillCardCostInfo.csv", "Level,Cost\n1,1\n2,2\n3,5\n4,8\n");
    WriteDocument("RaidCardLevelRewardInfo.csv", "CardLevel,RaidXP\n2,20\n3,30\n4,40\n");
    // 1 is a root; 2 needs 1 at its maximum.
    WriteDocument("RaidResearchInfo.csv",
                  "ResearchID,Row,RequiredResearchID,ResearchPointsPerLevel,MaxLevel,BonusType,"
                  "BaseEffect,EffectPerLevel\n"
                  "1,1,none,1,2,AllRaidDamage,0,0.02\n"
                  "2,2,1,2,2,BurstDamage,0,0.03\n");
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
  }

  ProtocolReply Post(const std::string& path, Json extra = Json::object()) {
    Json body = {{"ad_id", client_->adId}, {"player_id", playerId_}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return client_->Post(path, body);
  }
  // Copies as a server grant would add them.
  void GrantCopies(const std::string& card, int copies) {
    server_->Players().ChangeClans([&](ClanTables& t) {
      auto cards = RaidCardServer::Cards(t.Session(), playerId_);
      RaidCardServer::CardState state = cards[card];
      if (state.level < 1) state.level = 1;
      state.received += copies;
      RaidCardServer::PutCard(t.Session(), playerId_, card, state);
    });
  }
  std::map<std::string, RaidCardServer::CardState> Cards() {
    std::map<std::string, RaidCardServer::CardState> cards;
    server_->Players().ChangeClans(
        [&](ClanTables& t) { cards = RaidCardServer::Cards(t.Session(), playerId_); });
    return cards;
  }
  double Xp() { return Post("/player/sync").body.value("total_raid_player_xp", -1.0); }
  std::map<std::string, double> Counters() { return server_->Players().Currencies(playerId_); }
  Json UpgradeBody(const std::string& card, int level, int quantity, int wildcards) {
    return {{"skill_id", card}, {"level", level}, {"quantity", quantity}, {"raid_wildcards", wildcards}};
  }

  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(RaidCardServerTest);

TEST_P(RaidCardServerTest, TheListHoldsTheStarterCardsAtLevelOne) {
  ProtocolReply list = Post("/raid/card");
  ASSERT_EQ(list.status, 200) << list.body.dump();
  ASSERT_EQ(list.body["cards"].size(), 3u);
  for (const Json& card : list.body["cards"]) {
    SCOPED_TRACE(card.dump());
    EXPECT_EQ(card["level"], 1);
    EXPECT_EQ(card["quantity_received"], 1);
    EXPECT_EQ(card["quantity_spent"], 0);
  }
  EXPECT_EQ(list.body["raid_wildcards_received"], 0);
}

TEST_P(RaidCardServerTest, AnUpgradeTakesCopiesThenWildcardsAndIsChargedOnce) {
  GrantCopies("MoonBeam", 2);  // 3 copies in hand
  server_->Players().SetCurrencies(playerId_, {{"raid_wildcards_received", 4}});
  ASSERT_EQ(Post("/raid/card/upgrade", UpgradeBody("MoonBeam", 2, 2, 4)).status, 200);
  // Level 3 costs 5: the one copy left and 4 wildcards.
  ProtocolReply up = Post("/raid/card/upgrade", UpgradeBody("MoonBeam", 3, 5, 4));
  ASSERT_EQ(up.status, 200) << up.body.dump();
  EXPECT_EQ(up.body["card"]["level"], 3);
  EXPECT_EQ(up.body["card"]["quantity_spent"], 3);
  EXPECT_EQ(up.body["raid_wildcards_spent"], 4);
  EXPECT_EQ(up.body["raid_xp_received"], 30.0);
  EXPECT_EQ(Xp(), 50.0);
  // The same request again (its reply was lost): the state reached, nothing charged.
  ProtocolReply again = Post("/raid/card/upgrade", UpgradeBody("MoonBeam", 3, 5, 4));
  ASSERT_EQ(again.status, 200) << again.body.dump();
  EXPECT_EQ(again.body["raid_xp_received"], 0);
  EXPECT_EQ(Cards()["MoonBeam"].spent, 3);
  EXPECT_EQ(Counters()["raid_wildcards_spent"], 4);
  EXPECT_EQ(Xp(), 50.0);
}

TEST_P(RaidCardServerTest, AForgedUpgradeIsRefusedWithItsKeyAndChangesNothing) {
  GrantCopies("MoonBeam", 1);  // 2 copies: enough for level 2 only
  server_->Players().SetCurrencies(playerId_, {{"raid_wildcards_received", 1}});
  struct Case {
    const char* name;
    Json body;
    const char* key;
  } cases[] = {
      {"an unknown card", UpgradeBody("Fuse", 2, 2, 1), "desync_card_id"},
      {"an inactive card", UpgradeBody("Rust", 2, 2, 1), "desync_card_id"},
      {"a level skipped", UpgradeBody("MoonBeam", 3, 5, 1), "desync_level"},
      {"a quantity of its own", UpgradeBody("MoonBeam", 2, 1, 1), "infodoc_card_currency_mismatch"},
      {"a wildcard balance of its own", UpgradeBody("MoonBeam", 2, 2, 9), "desync_wildcard"},
  };
  const auto before = Cards();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolReply reply = Post("/raid/card/upgrade", c.body);
    EXPECT_EQ(StatusOf(reply), 409) << reply.body.dump();
    const Json& extra = reply.body["_error"]["extra"];
    EXPECT_TRUE(extra.contains(c.key)) << extra.dump();
    // The refusal carries the server's counters for the client to take.
    EXPECT_EQ(extra["cards"].size(), before.size());
    EXPECT_EQ(extra["raid_wildcards_received"], 1);
  }
  EXPECT_EQ(Cards()["MoonBeam"].level, 1);
  EXPECT_EQ(Cards()["MoonBeam"].spent, 0);
  EXPECT_EQ(Counters()["raid_wildcards_spent"], 0);
  EXPECT_EQ(Xp(), 0.0);
  // Too few copies and wildcards for level 3 once level 2 is bought.
  ASSERT_EQ(Post("/raid/card/upgrade", UpgradeBody("MoonBeam", 2, 2, 1)).status, 200);
  ProtocolReply poor = Post("/raid/card/upgrade", UpgradeBody("MoonBeam", 3, 5, 1));
  EXPECT_TRUE(poor.body["_error"]["extra"].contains("desync_card_currency")) << poor.body.dump();
  EXPECT_EQ(Cards()["MoonBeam"].level, 2);
}

TEST_P(RaidCardServerTest, UpgradeAllBuysWhatEachCardsCopiesPayFor) {
  GrantCopies("MoonBeam", 100);
  GrantCopies("BurningAttack", 2);  // 3 in hand: level 2 (2), not 3 (5)
  server_->Players().SetCurrencies(playerId_, {{"raid_wildcards_received", 50}});
  ProtocolReply all = Post("/raid/card/upgrade_all");
  ASSERT_EQ(all.status, 200) << all.body.dump();
  EXPECT_EQ(all.body["cards"].size(), 2u);  // RazorWind has no copy to spend
  auto cards = Cards();
  EXPECT_EQ(cards["MoonBeam"].level, 4);
  EXPECT_EQ(cards["MoonBeam"].spent, 15);
  EXPECT_EQ(cards["BurningAttack"].level, 2);
  EXPECT_EQ(cards["RazorWind"].level, 1);
  EXPECT_EQ(all.body["raid_xp_received"], 20.0 + 30 + 40 + 20);
  // Wildcards are never spent by upgrade-all.
  EXPECT_EQ(Counters()["raid_wildcards_spent"], 0);
}

TEST_P(RaidCardServerTest, AResearchTreeMustFitTheCardLevelsHeld) {
  // Three starter cards at level 1: three points.
  struct Case {
    const char* name;
    Json tree;
    int status;
    long long spent;
  } cases[] = {
      {"not an object", Json::array({1}), 400, 0},
      {"a prerequisite not full", {{"1", 1}, {"2", 1}}, 403, 0},
      {"over budget", {{"1", 2}, {"2", 1}}, 403, 0},
      {"within the points", {{"1", 2}}, 200, 2},
      {"a level falls", {{"1", 1}}, 403, 2},
      {"one point left, two asked", {{"2", 1}}, 403, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolReply reply = Post("/research_tree_card_level/set_tree", {{"research_tree_card_level", c.tree}});
    EXPECT_EQ(StatusOf(reply), c.status) << reply.body.dump();
    EXPECT_EQ(Counters()["research_points_card_level_spent"], c.spent);
    if (c.status == 403) {
      const Json& extra = reply.body["_error"]["extra"];
      const Json held = c.spent ? Json{{"1", 2}} : Json::object();
      EXPECT_EQ(extra["research_tree"], held) << extra.dump();
      EXPECT_EQ(extra["research_points_card_level_spent"], c.spent);
    }
  }
  // Card levels earn points: one more level pays for research 2's first level.
  GrantCopies("RazorWind", 2);
  ASSERT_EQ(Post("/raid/card/upgrade_all").status, 200);
  EXPECT_EQ(StatusOf(Post("/research_tree_card_level/set_tree",
                        {{"research_tree_card_level", {{"1", 2}, {"2", 1}}}})),
            200);
  ProtocolReply sync = Post("/player/sync");
  EXPECT_EQ(sync.body["research_tree_card_level"], (Json{{"1", 2}, {"2", 1}}));
  EXPECT_EQ(sync.body["research_points_card_level_spent"], 4);
}

}  // namespace
