// The perk and spell endpoints over loopback: perks priced from the served "PerkInfo" and paid
// from credits or granted diamonds only, their stacks kept; spells kept in slot order.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "localserver/storage/PlayerStore.h"
#include "platform/io/BuildPaths.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

class SkillsEndpointTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    WriteDocument("PerkInfo.csv",
                  "PerkID,BaseCost,BonusTypeA,Duration\nDoom,60,AllDamage,300\n"
                  "PowerOfSwipe,30,CritChance,900\nClanMakeItRain,75,None,0\n");
    // Its two tiers pay the 100 diamonds the perks below are bought with.
    WriteDocument("AchievementInfo.csv", "Type,Requirement,Reward\nTapCount,\"1,10\",\"40,60\"\n");
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
  }
  ProtocolReply Use(const std::string& perk, int achievementDiamonds = 0) {
    return client_->Post("/perks/activate", {{"ad_id", client_->adId},
                                             {"player_id", playerId_},
                                             {"perk_id", perk},
                                             {"diamond_received_local", 0},
                                             {"diamond_received_achievement", achievementDiamonds},
                                             {"diamond_spent_local", 0},
                                             {"current_stage", 5}});
  }
  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(SkillsEndpointTest);

TEST_P(SkillsEndpointTest, PerksArePaidFromGrantedDiamondsAndStackUpToThree) {
  ProtocolReply poor = Use("doom", 100);
  EXPECT_EQ(poor.status, 409) << "the device's own achievement number pays nothing";
  // Two tiers the server accepts pay the 100 diamonds.
  ASSERT_EQ(client_->Post("/player/sync",
                          {{"ad_id", client_->adId},
                           {"achievements", {{"TapCounttier", 2}, {"TapCountprogress", "10"}}}})
                .status,
            200);
  ProtocolReply paid = Use("power_of_swipe");
  ASSERT_EQ(paid.status, 200) << paid.body.dump();
  EXPECT_EQ(paid.body["diamond_spent_server"], 30);
  ASSERT_EQ(paid.body["perk_time_remaining"]["power_of_swipe"].size(), 1u);
  EXPECT_EQ(paid.body["perk_time_remaining"]["power_of_swipe"][0], 900);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Use("power_of_swipe").status, 200);
  // 100 - 90 = 10 left: the fourth is too dear, and the stacks stay three.
  EXPECT_EQ(Use("power_of_swipe").status, 409);
  ProtocolReply sync = client_->Post("/player/sync", {{"ad_id", client_->adId}});
  ASSERT_EQ(sync.status, 200);
  EXPECT_EQ(sync.body["perk_time_remaining"]["power_of_swipe"].size(), 3u);
  EXPECT_EQ(sync.body["diamond_spent_server"], 90);
  // The stacks run out on the server's clock.
  AdvanceClock(std::chrono::seconds(901));
  sync = client_->Post("/player/sync", {{"ad_id", client_->adId}});
  EXPECT_TRUE(sync.body["perk_time_remaining"]["power_of_swipe"].empty());
}

TEST_P(SkillsEndpointTest, UnknownOrUnpricedPerksAreNotFound) {
  EXPECT_EQ(Use("free_money", 100).status, 404);
  EXPECT_EQ(Use("double_damage", 100).status, 404);  // no row in this server's table
  EXPECT_EQ(client_->Post("/perks/activate", {{"ad_id", client_->adId}, {"perk_id", 5}}).status,
            400);
}

TEST_P(SkillsEndpointTest, PerkPricesAndDurationsAreReadInDecimalOnly) {
  server_->Players().SetCurrencies(playerId_, {{"diamond_received_server", 1e6}});
  struct Case {
    const char* cost;
    const char* duration;
    int status;
    double paid;     // diamonds the perk costs, when it is sold
    size_t stacks;   // its running stacks afterwards
  } cases[] = {
      {"60", "300", 200, 60, 1},      {"6e1", "3e2", 200, 60, 1},  {"0x3C", "300", 404, 0, 0},
      {"inf", "300", 404, 0, 0},      {"nan", "300", 404, 0, 0},   {" 60", "300", 404, 0, 0},
      {"-60", "300", 404, 0, 0},      {"1e400", "300", 404, 0, 0}, {"3e9", "300", 404, 0, 0},
      // A duration that does not read is logged and lasts no time.
      {"60", "0x12C", 200, 60, 0},    {"60", "inf", 200, 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cost) + " / " + c.duration);
    WriteDocument("PerkInfo.csv", std::string("PerkID,BaseCost,Duration\nDoom,") + c.cost + "," +
                                      c.duration + "\n");
    AdvanceClock(std::chrono::seconds(301));  // the last case's stack has run out
    const double before = server_->Players().Currencies(playerId_)["diamond_spent_server"];
    ProtocolReply reply = Use("doom");
    EXPECT_EQ(reply.status, c.status) << reply.body.dump();
    EXPECT_EQ(server_->Players().Currencies(playerId_)["diamond_spent_server"] - before, c.paid);
    if (c.status == 200) {
      EXPECT_EQ(reply.body["perk_time_remaining"]["doom"].size(), c.stacks);
    }
  }
}

TEST_P(SkillsEndpointTest, SpellsAreKeptInSlotOrderAndUnknownNamesRefused) {
  ProtocolReply first = client_->Post("/player/sync", {{"ad_id", client_->adId}});
  EXPECT_EQ(first.body["equipped_spells"].size(), 6u);
  ProtocolReply equipped = client_->Post(
      "/spells/equip", {{"ad_id", client_->adId},
                        {"spells", {{"TapBoost", 4}, {"CritBoost", 1}}},
                        {"stage", 3}});
  ASSERT_EQ(equipped.status, 200);
  EXPECT_EQ(equipped.body["equipped_spells"], platform::Json::parse(R"({"CritBoost":0,"TapBoost":1})"));
  EXPECT_EQ(client_->Post("/spells/equip", {{"ad_id", client_->adId}, {"spells", {{"Nope", 0}}}})
                .status,
            404);
  EXPECT_EQ(client_->Post("/spells/equip", {{"ad_id", client_->adId}, {"spells", "TapBoost"}})
                .status,
            400);
  ProtocolReply sync = client_->Post("/player/sync", {{"ad_id", client_->adId}});
  EXPECT_EQ(sync.body["equipped_spells"], equipped.body["equipped_spells"]);
}

// Equipping the spells already equipped changes no row: the player's generation stays, so the
// servers' copies of the player's reads stay good for the next sync.
TEST_P(SkillsEndpointTest, EquippingTheSameSpellsAgainWritesNothing) {
  auto equip = [this](platform::Json spells) {
    return client_->Post("/spells/equip", {{"ad_id", client_->adId}, {"spells", spells}}).status;
  };
  const char* generation = "SELECT generation FROM player_generations WHERE player_id = ?1";
  ASSERT_EQ(equip({{"TapBoost", 0}}), 200);
  const int64_t equipped = CountInDatabase(generation, playerId_);
  ASSERT_EQ(equip({{"TapBoost", 3}}), 200) << "the same slots in order";
  EXPECT_EQ(CountInDatabase(generation, playerId_), equipped);
  ASSERT_EQ(equip({{"CritBoost", 0}}), 200);
  EXPECT_GT(CountInDatabase(generation, playerId_), equipped) << "another spell is a change";
  EXPECT_EQ(client_->Post("/player/sync", {{"ad_id", client_->adId}}).body["equipped_spells"],
            platform::Json::parse(R"({"CritBoost":0})"));
}

// With the shipped perks and talents, a perk takes a fourth stack once the confirmed tree holds
// the talent that gives it, as the device allows it then; without it a fourth use replaces the
// stack that ends first.
TEST_P(SkillsEndpointTest, TheTalentOfTheFourthPerkStackLetsTheServerKeepFour) {
  for (const char* name : {"PerkInfo.csv", "SkillTreeInfo2.0.csv"}) WriteShippedDocument(name);
  const struct {
    int level;
    size_t stacks;
  } cases[] = {{0, 3}, {1, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    ASSERT_TRUE(server_->Players().ChangeSkillTree(
        playerId_, [&c](const std::map<std::string, int>&, const std::map<std::string, double>&) {
          PlayerStore::SkillTreeChange change;
          if (c.level > 0) change.levels["LoadedDice"] = c.level;
          return std::optional<PlayerStore::SkillTreeChange>(change);
        }));
    AdvanceClock(std::chrono::seconds(901));  // the last case's stacks have run out
    server_->Players().SetCurrencies(playerId_, {{"diamond_received_server", 1e6}});
    for (int i = 0; i < 4; ++i) ASSERT_EQ(Use("power_of_swipe").status, 200);
    ProtocolReply sync = client_->Post("/player/sync", {{"ad_id", client_->adId}});
    EXPECT_EQ(sync.body["perk_time_remaining"]["power_of_swipe"].size(), c.stacks);
  }
}

}  // namespace
