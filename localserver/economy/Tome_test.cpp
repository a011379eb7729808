// The Gorak tome's server side on small documents of its own: summons paid in souls or diamonds
// from the server's counters and drawn by its summon level and banner; upgrades priced from the
// cost document at the server's copies; research trees checked against the server's points; the
// souls of a prestige bounded by the server's own reckoning and caps. A forged request is refused
// or bounded and changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using Json = platform::Json;

// Three cards: two common ones of different sub-types, one rare; all common draws at level 1.
constexpr const char* kCards =
    "GorakID,MonsterType,MonsterVariant,Rarity,Type,SubType,MaxLevel,BonusType,EffectPerLevel,"
    "GrowthExpo,BonusIcon,IsActive\n"
    "Gorak0,BambooBot,1,0,Beast,Forest,3,AllDamage,0.02,0,Dmg,True\n"
    "Gorak1,Beans,1,0,Construct,Cavern,3,TapDamage,0.05,0,Dmg,True\n"
    "Gorak2,Cactus,1,1,Spirit,Forest,3,GoldAll,0.04,0,Dmg,True\n"
    "Gorak3,Cactus,1,1,Spirit,Forest,3,GoldAll,0.04,0,Dmg,False\n";

class TomeServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    seed_ = 7;
    ServerTestFixture::SetUp();
    // At 01:00 UTC of today, so the runs below stay within one UTC day until the test moves on.
    const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    frozenAt_ = now / 86400 * 86400 + 3600;
    WriteDocument("GorakCardInfo.csv", kCards);
    WriteDocument("GorakCardUpgradeCostInfo.csv",
                  "Level,Rarity0,Rarity1,Rarity2,Rarity3,Rarity4\n2,2,1,1,1,1\n3,4,2,1,1,1\n");
    // Level 1 draws commons only; level 2 (from 10 summons on) rares only.
    WriteDocument("SummonLevelGorakCardRateInfo.csv",
                  "Level,Rarity0,Rarity1,Rarity2,Rarity3,Rarity4\n1,1,0,0,0,0\n2,0,1,0,0,0\n");
    WriteDocument("GorakSummonBannerInfo.csv",
                  "BannerID,BoostCardsOfType\nRandom,Random\nForest,Forest\n");
    WriteDocument("GorakSummonLevelCost.csv", "Level,LifetimeSummonsRequired\n1,10\n2,100\n");
    // 1 and 2 are roots; 3 needs both at their maximum.
    WriteDocument("GorakResearchInfo.csv",
                  "ResearchID,Row,RequiredResearchID,ResearchPointsPerLevel,MaxLevel,BonusType,"
                  "BaseEffect,EffectPerLevel,GrowthExpo\n"
                  "1,1,-,1,2,AllDamage,0,0.03,0\n"
                  "2,1,-,2,1,GoldAll,0,0.03,0\n"
                  "3,2,\"1,2\",3,2,TapDamage,0,0.03,0\n");
    WriteDocument("ServerVarsInfo.csv",
                  "ServerVarsKey,Google,Amazon\n"
                  "summonAmounts,\"[5, 10]\",\"[5, 10]\"\n"
                  "gorakCardSoulsCost,100,100\n"
                  "gorakCardDiamondCost,5,5\n"
                  "bannerBoostWeightMult,1000000,1000000\n"
                  "gorakSoulsBaseDropChance,0.1,0.1\n"
                  "gorakSoulsMaxPerPrestige,100,100\n"
                  "gorakSoulsMaxPerDay,150,150\n"
                  "gorakSoulsStartingAmount,500,500\n");
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
  }

  ProtocolReply Post(const std::string& path, Json extra = Json::object(), long long stage = 0) {
    Json body = {{"ad_id", client_->adId}, {"player_id", playerId_}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    client_->headerOverrides["X-Skr-Current-Stage"] = stage > 0 ? std::to_string(stage) : "";
    return client_->Post(path, body);
  }
  ProtocolReply Summon(const std::string& banner, Json amount, bool souls) {
    return Post("/gorak_cards/gacha",
                {{"banner", banner}, {"num_summons", amount}, {"use_gorak_souls", souls}});
  }
  // A refusal that carries the server's counters comes in the body, under "_error".
  void Grant(const std::map<std::string, double>& counters) {
    server_->Players().SetCurrencies(playerId_, counters);
  }
  std::map<std::string, double> Counters() { return server_->Players().Currencies(playerId_); }
  PlayerStore::TomeRecord Tome() { return server_->Players().Tome(playerId_); }
  long long Copies() {
    long long copies = 0;
    for (const auto& [id, card] : Tome().cards) copies += card.received;
    return copies;
  }

  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(TomeServerTest);

TEST_P(TomeServerTest, ANewPlayersFirstSummonIsPaidFromItsStartingSouls) {
  // Registered by the fixture with the document's 500 souls, the price of a summon of 5.
  ProtocolReply sync = Post("/player/sync");
  ASSERT_EQ(sync.status, 200);
  EXPECT_EQ(sync.body["gorak_souls_collected"], 500);
  EXPECT_EQ(sync.body["gorak_souls_spent"], 0);
  EXPECT_EQ(sync.body["daily_gorak_souls_collected"], 0) << "not a run's souls";
  ProtocolReply first = Summon("Random", 5, true);
  ASSERT_EQ(first.status, 200) << first.body.dump();
  EXPECT_EQ(first.body["gorak_souls_spent"], 500);
  EXPECT_EQ(StatusOf(Summon("Random", 5, true)), 403) << "the starting souls pay once";
}

TEST_P(TomeServerTest, TheStartingSoulsFollowTheDocumentAtRegistration) {
  struct Case {
    const char* name;
    const char* row;  // the document's row, or none
    double souls;
  } cases[] = {
      {"a whole amount", "gorakSoulsStartingAmount,1200,1200\n", 1200},
      {"a fraction is cut to whole souls", "gorakSoulsStartingAmount,12.7,12.7\n", 12},
      {"a negative amount gives none", "gorakSoulsStartingAmount,-40,-40\n", 0},
      {"none", "gorakSoulsStartingAmount,0,0\n", 0},
      {"without the row the default", "", 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDocument("ServerVarsInfo.csv", std::string("ServerVarsKey,Google,Amazon\n") + c.row);
    ProtocolTestClient client = Client();
    const std::string id = Register(client);
    ASSERT_FALSE(id.empty());
    std::map<std::string, double> counters = server_->Players().Currencies(id);
    EXPECT_EQ(counters["gorak_souls_collected"], c.souls);
    EXPECT_EQ(counters["gorak_souls_spent"], 0);
  }
  // Players registered before keep what they hold.
  EXPECT_EQ(Counters()["gorak_souls_collected"], 500);
}

TEST_P(TomeServerTest, ASoulSummonIsPaidFromTheServersSoulsAndRaisesItsCounters) {
  Grant({{"gorak_souls_collected", 1200}});
  ProtocolReply reply = Summon("Random", 5, true);
  ASSERT_EQ(reply.status, 200) << reply.body.dump();
  EXPECT_EQ(reply.body["gorak_souls_spent"], 500);
  EXPECT_EQ(reply.body["gorak_souls_collected"], 1200);
  EXPECT_EQ(reply.body["num_summons"], 5);
  EXPECT_EQ(reply.body["summon_level"], 1);
  EXPECT_EQ(reply.body["research_points_received"], 5);
  // Level 1 draws commons only; every drawn card is discovered at level 1.
  long long rewarded = 0;
  for (const Json& item : reply.body["gorak_card_rewards"]) {
    EXPECT_EQ(item["item_type"], "gorak_card");
    EXPECT_EQ(item["data"]["rarity"], 0);
    rewarded += item["data"]["count"].get<long long>();
  }
  EXPECT_EQ(rewarded, 5);
  EXPECT_EQ(Copies(), 5);
  for (const auto& [id, card] : Tome().cards) EXPECT_EQ(card.level, 1) << id;
  // The tenth summon reaches level 2, which draws rares; the sync carries the counters.
  ASSERT_EQ(Summon("Random", 5, true).status, 200);
  EXPECT_EQ(Tome().summonLevel, 2);
  Grant({{"diamond_received_server", 30}});
  const double diamondsSpent = Counters()["diamond_spent_server"];
  ProtocolReply third = Summon("Forest", 5, false);
  ASSERT_EQ(third.status, 200) << third.body.dump();
  EXPECT_EQ(third.body["diamond_spent_server"], diamondsSpent + 25);
  for (const Json& item : third.body["gorak_card_rewards"]) EXPECT_EQ(item["data"]["id"], "Gorak2");
  ProtocolReply sync = Post("/player/sync");
  ASSERT_EQ(sync.status, 200);
  EXPECT_EQ(sync.body["num_summons"], 15);
  EXPECT_EQ(sync.body["summon_level"], 2);
  EXPECT_EQ(sync.body["LastSelectedBannerId"], "Forest");
  EXPECT_EQ(sync.body["gorak_souls_spent"], 1000);
}

TEST_P(TomeServerTest, ABannerBoostsTheCardsOfItsSubType) {
  Grant({{"gorak_souls_collected", 10000}});
  // With the boost a million to one, every common drawn under the Forest banner is the Forest one.
  for (int summon = 0; summon < 2; ++summon) {
    ProtocolReply reply = Summon("Forest", 5, true);
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    for (const Json& item : reply.body["gorak_card_rewards"]) {
      EXPECT_EQ(item["data"]["id"], "Gorak0");
    }
  }
}

TEST_P(TomeServerTest, AForgedSummonIsRefusedAndChangesNothing) {
  Grant({{"gorak_souls_collected", 450}, {"diamond_received_server", 20}});
  struct Case {
    const char* name;
    Json body;
    int status;
  } cases[] = {
      {"an unknown banner", {{"banner", "Moon"}, {"num_summons", 5}, {"use_gorak_souls", true}}, 400},
      {"no banner", {{"num_summons", 5}, {"use_gorak_souls", true}}, 400},
      {"an amount not offered", {{"banner", "Random"}, {"num_summons", 1}, {"use_gorak_souls", true}},
       400},
      {"a negative amount", {{"banner", "Random"}, {"num_summons", -5}, {"use_gorak_souls", true}},
       400},
      {"an amount in text", {{"banner", "Random"}, {"num_summons", "5x"}, {"use_gorak_souls", true}},
       400},
      {"no currency named", {{"banner", "Random"}, {"num_summons", 5}}, 400},
      {"souls short of the price", {{"banner", "Random"}, {"num_summons", 5}, {"use_gorak_souls", true}},
       403},
      {"diamonds short of the price",
       {{"banner", "Random"}, {"num_summons", 5}, {"use_gorak_souls", false}}, 409},
      {"a balance sent along is no balance",
       {{"banner", "Random"},
        {"num_summons", 10},
        {"use_gorak_souls", true},
        {"gorak_souls_collected", 99999}},
       403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolReply reply = Post("/gorak_cards/gacha", c.body);
    EXPECT_EQ(StatusOf(reply), c.status) << reply.body.dump();
    EXPECT_EQ(Tome().numSummons, 0);
    EXPECT_EQ(Copies(), 0);
    EXPECT_EQ(Counters()["gorak_souls_spent"], 0);
    EXPECT_EQ(Counters()["diamond_spent_server"], 0);
    EXPECT_EQ(Counters()["research_points_received"], 0);
    if (c.status == 403) {
      // The refusal carries the server's souls so the device can mend its view.
      EXPECT_EQ(reply.body["_error"]["extra"]["gorak_souls_collected"], 450) << reply.body.dump();
    }
  }
}

TEST_P(TomeServerTest, UpgradesArePricedFromTheCostDocumentAtTheServersCopies) {
  Grant({{"gorak_souls_collected", 1000}});
  ASSERT_EQ(Summon("Random", 10, true).status, 200);
  const PlayerStore::TomeRecord before = Tome();
  // An unknown or inactive card, or one never drawn, cannot be upgraded.
  EXPECT_EQ(Post("/gorak_cards/upgrade", {{"gorak_id", "Gorak99"}}).status, 400);
  EXPECT_EQ(Post("/gorak_cards/upgrade", {{"gorak_id", "Gorak3"}}).status, 400);
  EXPECT_EQ(StatusOf(Post("/gorak_cards/upgrade", {{"gorak_id", "Gorak2"}})), 403);
  // Level 1 to 2 costs 2 copies of a common, 2 to 3 another 4; 3 is the maximum.
  ProtocolReply all = Post("/gorak_cards/upgrade_all");
  ASSERT_EQ(all.status, 200) << all.body.dump();
  for (const auto& [id, card] : Tome().cards) {
    SCOPED_TRACE(id);
    const long long copies = before.cards.at(id).received;
    const long long level = copies >= 6 ? 3 : copies >= 2 ? 2 : 1;
    EXPECT_EQ(card.level, level);
    EXPECT_EQ(card.spent, level == 3 ? 6 : level == 2 ? 2 : 0);
  }
  const PlayerStore::TomeRecord after = Tome();
  EXPECT_EQ(all.body["gorak_cards"].size(),
            static_cast<size_t>(std::count_if(after.cards.begin(), after.cards.end(),
                                              [](const auto& c) { return c.second.level > 1; })));
  // Nothing is left to pay for: a second single upgrade is refused, the list shows the rows.
  for (const auto& [id, card] : Tome().cards) {
    if (card.level < 3) {
      EXPECT_EQ(StatusOf(Post("/gorak_cards/upgrade", {{"gorak_id", id}})), 403) << id;
    }
  }
  ProtocolReply list = Post("/gorak_cards/list");
  ASSERT_EQ(list.status, 200);
  EXPECT_EQ(list.body["gorak_cards"].size(), Tome().cards.size());
}

TEST_P(TomeServerTest, AResearchTreeIsCheckedAgainstTheDocumentAndTheServersPoints) {
  Grant({{"research_points_received", 6}});
  struct Case {
    const char* name;
    Json tree;
    int status;
    long long spent;  // afterwards
  } cases[] = {
      {"not an object", Json::array({1, 2}), 400, 0},
      {"a level in text", {{"1", "two"}}, 400, 0},
      {"an unknown node", {{"9", 1}}, 403, 0},
      {"above the maximum", {{"1", 3}}, 403, 0},
      {"a prerequisite not full", {{"1", 2}, {"3", 1}}, 403, 0},
      {"more than the points", {{"1", 2}, {"2", 1}, {"3", 1}}, 403, 0},
      {"a first node", {{"1", 1}}, 200, 1},
      {"both roots full", {{"1", 2}, {"2", 1}}, 200, 4},
      {"below the committed level", {{"1", 1}}, 403, 4},
      {"a node left out keeps its level", {{"2", 1}}, 200, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolReply reply = Post("/research_tree/set_tree", {{"research_tree", c.tree}});
    EXPECT_EQ(StatusOf(reply), c.status) << reply.body.dump();
    EXPECT_EQ(Counters()["research_points_spent"], c.spent);
    if (c.status == 403) {
      // A refusal carries the committed tree and the counters.
      const Json& extra = reply.body["_error"]["extra"];
      EXPECT_TRUE(extra["research_tree"].is_object()) << reply.body.dump();
      EXPECT_EQ(extra["research_points_received"], 6);
      EXPECT_EQ(extra["research_points_spent"], c.spent);
    }
  }
  EXPECT_EQ(Tome().research, (std::map<int, int>{{1, 2}, {2, 1}}));
  EXPECT_EQ(Post("/player/sync").body["research_tree"], (Json{{"1", 2}, {"2", 1}}));
}

TEST_P(TomeServerTest, APrestigeGrantsTheLeastOfTheClaimAndTheServersReckoningWithinItsCaps) {
  // Each run climbs 990 stages at 0.1 souls a stage: the server reckons 99 (from stage 1), the
  // per-prestige cap is 100 and the daily cap 150. The player starts with 500 souls, none of
  // them counted against a day.
  struct Case {
    const char* name;
    long long claim;
    long long advanceSeconds;
    long long collected;  // afterwards, beyond the starting souls
    long long today;
  } cases[] = {
      {"a claim above the reckoning", 99999, 3600, 99, 99},
      {"a smaller claim is taken", 20, 3600, 119, 119},
      {"the daily cap leaves 31", 99999, 3600, 150, 150},
      {"nothing more today", 50, 3600, 150, 150},
      // The next UTC day starts a new count.
      {"after midnight", 99999, 86400, 249, 99},
      {"a negative claim grants nothing", -50, 3600, 249, 99},
  };
  long long count = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdvanceClock(std::chrono::seconds(c.advanceSeconds));
    ASSERT_EQ(Post("/player/sync", Json::object(), 991).status, 200);
    ProtocolReply reply = Post("/prestige/prestige",
                               {{"stage", 991},
                                {"prestige_count", count},
                                {"prestige_gorak_souls_collected", c.claim}},
                               991);
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    ++count;
    EXPECT_EQ(reply.body["gorak_souls_collected"], 500 + c.collected);
    EXPECT_EQ(reply.body["daily_gorak_souls_collected"], c.today);
    EXPECT_EQ(Counters()["gorak_souls_collected"], 500 + c.collected);
  }
}

}  // namespace
