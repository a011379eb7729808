// The currency counters the server keeps: what the sync reports, what it accepts from the
// client, and skill points collected for stages.
#include <gtest/gtest.h>

#include <string>

#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

class PlayerCurrenciesTest : public BackendTestFixture {
 protected:
  ProtocolReply Sync(const platform::Json& extra = platform::Json::object()) {
    platform::Json body = {{"ad_id", client_->adId}, {"player_id", playerId_}};
    for (const auto& [key, value] : extra.items()) body[key] = value;
    return client_->Post("/player/sync", body);
  }
  // The collection reports the stage it was made at in its header, as the game does.
  ProtocolReply Collect(const platform::Json& stage, long long header) {
    client_->headerOverrides["X-Skr-Current-Stage"] = std::to_string(header);
    ProtocolReply reply = client_->Post(
        "/skilltree/collect",
        {{"ad_id", client_->adId}, {"player_id", playerId_}, {"stage", stage}});
    client_->headerOverrides.erase("X-Skr-Current-Stage");
    return reply;
  }
  void Grant(const std::map<std::string, double>& counters) {
    server_->Players().SetCurrencies(playerId_, counters);
  }
  void SetUp() override {
    ServerTestFixture::SetUp();
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
  }
  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(PlayerCurrenciesTest);

TEST_P(PlayerCurrenciesTest, ANewPlayerSyncsEveryCounterAtZero) {
  ProtocolReply reply = Sync();
  ASSERT_EQ(reply.status, 200) << reply.body.dump();
  for (const char* key : {"diamond_received_server", "diamond_spent_server",
                          "diamond_received_local", "diamond_spent_local",
                          "diamond_received_achievement", "diamond_received_fairy", "relics",
                          "relics_received_server", "relics_spent", "seasonal_relics",
                          "skill_points_received", "skill_points_spent", "max_skill_point_stage",
                          "equipment_shards_received", "equipment_shards_spent"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(reply.body.contains(key));
    EXPECT_EQ(reply.body[key].get<double>(), 0);
  }
}

TEST_P(PlayerCurrenciesTest, GrantedDiamondsAndRelicsComeBackAndSurviveARestart) {
  Grant({{"diamond_received_server", 120}, {"diamond_spent_server", 20},
         {"relics_received_server", 5e20}, {"relics_spent", 1e20}});
  RestartServer();
  std::string token = client_->token;
  client_ = std::make_unique<ProtocolTestClient>(Client());
  client_->token = token;
  ProtocolReply reply = Sync();
  ASSERT_EQ(reply.status, 200) << reply.body.dump();
  EXPECT_EQ(reply.body["diamond_received_server"], 120);
  EXPECT_EQ(reply.body["diamond_spent_server"], 20);
  EXPECT_DOUBLE_EQ(reply.body["relics_received_server"].get<double>(), 5e20);
  EXPECT_DOUBLE_EQ(reply.body["relics"].get<double>(), 4e20);
  EXPECT_EQ(server_->Players().SchemaVersion(), PlayerStore::kSchemaVersion);
}

TEST_P(PlayerCurrenciesTest, TheClientCannotRaiseServerCountersOrSpendWhatWasNotGranted) {
  // The achievements pay 100 diamonds in all.
  WriteDocument("AchievementInfo.csv", "Type,Requirement,Reward\nTapCount,\"1,10\",\"40,60\"\n");
  Grant({{"diamond_received_server", 100}});
  // A client claiming server diamonds or relics is not believed.
  ProtocolReply reply = Sync({{"diamond_received_server", 100000}, {"relics", 1e30},
                              {"diamond_spent_local", 30}});
  ASSERT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body["diamond_received_server"], 100);
  EXPECT_EQ(reply.body["relics"].get<double>(), 0);
  EXPECT_EQ(reply.body["diamond_spent_local"], 30);

  struct Case {
    const char* name;
    platform::Json sent;
    long long spentLocal;
    long long receivedLocal;
    long long achievement;
  };
  const Case cases[] = {
      // Spends beyond what was received stop at the received total.
      {"overspend", {{"diamond_spent_local", 5000}}, 100, 0, 0},
      // Counters never go down.
      {"lower spend", {{"diamond_spent_local", 10}}, 100, 0, 0},
      {"local within allowance", {{"diamond_received_local", 40}}, 100, 40, 0},
      // A new account's local allowance is the base of 50.
      {"local beyond allowance", {{"diamond_received_local", 9999}}, 100, 50, 0},
      // Achievement diamonds are what the accepted tiers pay, never the device's number.
      {"achievement number", {{"diamond_received_achievement", 15}}, 100, 50, 0},
      {"achievement tier", {{"achievements", {{"TapCounttier", 1}, {"TapCountprogress", "1"}}}},
       100, 50, 40},
      {"unreadable counters are ignored",
       {{"diamond_spent_local", "lots"}, {"diamond_received_local", 1.5}}, 100, 50, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolReply r = Sync(c.sent);
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.body["diamond_spent_local"], c.spentLocal);
    EXPECT_EQ(r.body["diamond_received_local"], c.receivedLocal);
    EXPECT_EQ(r.body["diamond_received_achievement"], c.achievement);
  }
  // Once more received, the earlier refused spend fits.
  ProtocolReply r = Sync({{"diamond_spent_local", 160}});
  EXPECT_EQ(r.body["diamond_spent_local"], 160);
}

TEST_P(PlayerCurrenciesTest, SkillPointsAreGrantedOncePerStageThreshold) {
  struct Case {
    platform::Json stage;
    long long header;
    int status;
    long long received;
    long long maxStage;
  };
  const Case cases[] = {
      {50, 50, 200, 0, 50},      // below the first threshold
      {51, 51, 200, 1, 51},      // the first one
      {550, 550, 200, 1, 550},   // not yet the second
      {551, 551, 200, 2, 551},   // the second
      {551, 551, 200, 2, 551},   // asking again pays nothing
      {300, 300, 200, 2, 551},   // a lower stage changes nothing
      {"1051", 1051, 200, 3, 1051},
      {999999999, 999999999, 200, 400, 200000},  // capped at the prestige maximum
      {-4, 1, 400, 400, 200000},
      {"x", 1, 400, 400, 200000},
      {2.5, 1, 400, 400, 200000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage.dump());
    // Long enough for any stage to have been reached since the last report.
    AdvanceClock(std::chrono::hours(2));
    ProtocolReply r = Collect(c.stage, c.header);
    ASSERT_EQ(r.status, c.status) << r.body.dump();
    ProtocolReply sync = Sync();
    EXPECT_EQ(sync.body["skill_points_received"], c.received);
    EXPECT_EQ(sync.body["max_skill_point_stage"], c.maxStage);
  }
}

TEST_P(PlayerCurrenciesTest, CollectingNeedsTheToken) {
  client_->token = "";
  EXPECT_EQ(Collect(600, 600).status, 401);
}

}  // namespace
