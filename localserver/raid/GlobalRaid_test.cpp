// The global raid on the server, on small documents of its own: one shared boss whose health
// every attack cuts by what its taps allow and no more than is left, the phases moving on once,
// the phase rewards collected once, the attack cooldown and the feed spacing answered 429 with
// "wait" on the server's clock, and the feed's names as the players wrote them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "localserver/events/HolidayServer.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using Json = platform::Json;

// One Gorak lord a phase, so a phase's health is the server's health of one lord: 2e7 for the
// army, 1e8 for the elite, 5e10 for the boss.
constexpr const char* kLevels =
    "HolidayEventID,Phase,AreaID,EnemyIDs,HasArmor,TargetingType,NumberOfGoraksToDefeat,"
    "MaximumBonusDamageOnSubmissions,RaidLevelGorakHPMult\n"
    "GlobalRaid,0,Area1,Enemy1,False,None,1,1,0\n"
    "GlobalRaid,1,Area2,Enemy2,False,None,1,1,0\n"
    "GlobalRaid,2,AreaGlobalBoss,EnemyGlobalBoss,True,Pattern,1,2,0\n";
constexpr double kArmy = 2e7, kElite = 1e8, kBoss = 5e10;

class GlobalRaidServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    // A day and an hour into the first scheduled event, with none about to start after it.
    frozenAt_ = 1767571200 + 86400 + 3600;
    ServerTestFixture::SetUp();
    WriteDocument("HolidayEventGlobalRaidLevelInfo.csv", kLevels);
    WriteDocument("HolidayEventGlobalRaidRewardInfo.csv",
                  "HolidayEventID,Phase,HolidayReward\nGlobalRaid,0,Diamonds:100\n"
                  "GlobalRaid,1,Diamonds:200\nGlobalRaid,2,Diamonds:500\n");
    WriteDocument("HolidayEventCurrencyAmounts.csv",
                  "RewardType,Amount\nHolidayEventGlobalRaidRewards,15\n");
    eventId_ = HolidayServer::StartEventNow(server_->Players(), "GlobalRaid", frozenAt_.load());
    AdvanceClock(std::chrono::seconds(10));
  }

  std::unique_ptr<ProtocolTestClient> NewPlayer(std::string* id) {
    auto client = std::make_unique<ProtocolTestClient>(KeptAliveClient());
    *id = Register(*client);
    return client;
  }
  ProtocolReply Post(ProtocolTestClient& client, const std::string& playerId,
                     const std::string& path, Json extra = Json::object()) {
    Json body = {{"ad_id", client.adId}, {"player_id", playerId}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return client.Post(path, body);
  }
  ProtocolReply Attack(ProtocolTestClient& client, const std::string& playerId, double damage,
                       int taps = 600) {
    return Post(client, playerId, "/global_raid/attack",
                {{"damage", damage}, {"taps", taps}, {"attacks_reset_time", ""}});
  }
  // The state a reply carries: its body, or the one a refusal hands back.
  static Json State(const ProtocolReply& reply) {
    if (reply.body.contains("_error")) return reply.body["_error"]["extra"].value("raid_info", Json());
    return reply.body;
  }

  std::string eventId_;
};

TEST_P(GlobalRaidServerTest, TheStateCarriesEveryKeyTheGameReads) {
  std::string id;
  auto player = NewPlayer(&id);
  ProtocolReply state = Post(*player, id, "/global_raid/");
  ASSERT_EQ(state.status, 200) << state.body.dump();
  for (const char* key : {"current_phase", "start_date", "end_date", "display_end_date",
                          "current_hp", "total_hp", "attack_status", "player_attacked", "rewards",
                          "player_damage"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(state.body.contains(key));
  }
  EXPECT_EQ(state.body["current_phase"], 0);
  EXPECT_EQ(state.body["current_hp"], kArmy);
  EXPECT_EQ(state.body["attack_status"]["attacks_remaining"], 5);
  EXPECT_EQ(state.body["rewards"], Json::array({"locked", "locked", "locked"}));
  EXPECT_EQ(state.body["player_attacked"], false);
}

TEST_P(GlobalRaidServerTest, DamageIsBoundedByTapsAndEachPhaseMovesOnOnce) {
  std::string id;
  auto player = NewPlayer(&id);
  // 10 taps of at most the army lord's health each: far more than reported.
  ProtocolReply hit = Attack(*player, id, 1234.2, 10);
  ASSERT_EQ(hit.status, 200) << hit.body.dump();
  EXPECT_EQ(hit.body["current_hp"], kArmy - 1235);
  EXPECT_EQ(hit.body["player_damage"], 1235);
  // No taps, no damage, whatever is reported.
  AdvanceClock(std::chrono::seconds(60));
  EXPECT_EQ(Attack(*player, id, 1e15, 0).body["current_hp"], kArmy - 1235);
  // Beyond what is left: the army falls, the rest is not carried into the elite.
  AdvanceClock(std::chrono::seconds(60));
  ProtocolReply beaten = Attack(*player, id, 1e15);
  ASSERT_EQ(beaten.status, 200);
  EXPECT_EQ(beaten.body["current_phase"], 1);
  EXPECT_EQ(beaten.body["current_hp"], kElite);
  EXPECT_EQ(beaten.body["player_damage"], kArmy);
  EXPECT_EQ(beaten.body["rewards"], Json::array({"available", "locked", "locked"}));
}

TEST_P(GlobalRaidServerTest, TwentyPlayersHittingTheBossAtOnceAddUpExactly) {
  constexpr int kPlayers = 20;
  std::vector<std::string> ids(kPlayers);
  std::vector<std::unique_ptr<ProtocolTestClient>> players;
  for (int i = 0; i < kPlayers; ++i) players.push_back(NewPlayer(&ids[static_cast<size_t>(i)]));
  // The first beats the army and the elite; then all twenty hit the boss together, for more
  // than it has.
  ASSERT_EQ(Attack(*players[0], ids[0], kArmy).body["current_phase"], 1);
  AdvanceClock(std::chrono::seconds(60));
  ASSERT_EQ(Attack(*players[0], ids[0], kElite).body["current_phase"], 2);
  AdvanceClock(std::chrono::seconds(60));
  std::vector<ProtocolReply> replies(kPlayers);
  std::vector<std::thread> threads;
  for (int i = 0; i < kPlayers; ++i) {
    threads.emplace_back([&, i] {
      const size_t k = static_cast<size_t>(i);
      // 3e9 each, 6e10 in all: above the boss's 5e10.
      replies[k] = Attack(*players[k], ids[k], 3e9 + i);
    });
  }
  for (std::thread& t : threads) t.join();
  double sum = 0;
  int accepted = 0;
  for (int i = 0; i < kPlayers; ++i) {
    const ProtocolReply& reply = replies[static_cast<size_t>(i)];
    if (reply.status == 200) ++accepted;
    const Json state = State(reply);
    ASSERT_TRUE(state.is_object()) << reply.body.dump();
    const double mine = Post(*players[static_cast<size_t>(i)], ids[static_cast<size_t>(i)],
                             "/global_raid/")
                            .body["player_damage"]
                            .get<double>();
    sum += i == 0 ? mine - kArmy - kElite : mine;
  }
  // Those who came after the boss fell are refused; the others' damage is exactly its health.
  EXPECT_GE(accepted, 17);
  ProtocolReply end = Post(*players[1], ids[1], "/global_raid/");
  EXPECT_EQ(end.body["current_phase"], 2);
  EXPECT_EQ(end.body["current_hp"], 0.0) << "never below 0";
  EXPECT_EQ(sum, kBoss);
  EXPECT_EQ(CountInDatabase("SELECT COUNT(*) FROM global_raid_feed WHERE event_id = ?1",
                            eventId_),
            2 + accepted);
}

TEST_P(GlobalRaidServerTest, APhaseRewardIsCollectedOnceAndOnlyByAnAttacker) {
  std::string id, idle;
  auto player = NewPlayer(&id);
  auto other = NewPlayer(&idle);
  EXPECT_EQ(StatusOf(Post(*player, id, "/global_raid/rewards/collect", {{"phase_id", 0}})), 403)
      << "not beaten yet";
  ASSERT_EQ(Attack(*player, id, kArmy).status, 200);
  ProtocolReply paid = Post(*player, id, "/global_raid/rewards/collect", {{"phase_id", 0}});
  ASSERT_EQ(paid.status, 200) << paid.body.dump();
  EXPECT_EQ(paid.body["rewards"].size(), 1u);
  ProtocolReply again = Post(*player, id, "/global_raid/rewards/collect", {{"phase_id", 0}});
  EXPECT_EQ(StatusOf(again), 409);
  EXPECT_EQ(State(again)["rewards"][0], "collected");
  EXPECT_EQ(StatusOf(Post(*other, idle, "/global_raid/rewards/collect", {{"phase_id", 0}})), 403)
      << "a player who never attacked";
  EXPECT_EQ(StatusOf(Post(*player, id, "/global_raid/rewards/collect", {{"phase_id", 7}})), 422);
}

TEST_P(GlobalRaidServerTest, TheCooldownAndTheFeedSpacingAnswer429WithTheWait) {
  std::string id;
  auto player = NewPlayer(&id);
  ASSERT_EQ(Attack(*player, id, 100).status, 200);
  AdvanceClock(std::chrono::seconds(20));
  ProtocolReply early = Attack(*player, id, 100);
  EXPECT_EQ(StatusOf(early), 429);
  EXPECT_EQ(early.body["_error"]["extra"]["wait"], 40);
  EXPECT_EQ(State(early)["attack_status"]["attacks_remaining"], 4);
  AdvanceClock(std::chrono::seconds(40));
  EXPECT_EQ(Attack(*player, id, 100).status, 200);

  ProtocolReply feed = Post(*player, id, "/global_raid/activity_feed");
  ASSERT_EQ(feed.status, 200) << feed.body.dump();
  EXPECT_EQ(feed.body["activity_feed"].size(), 2u);
  const int last = feed.body["timestamp"].get<int>();
  AdvanceClock(std::chrono::seconds(2));
  ProtocolReply soon = Post(*player, id, "/global_raid/activity_feed", {{"last_message_timestamp", last}});
  EXPECT_EQ(StatusOf(soon), 429);
  EXPECT_EQ(soon.body["_error"]["extra"]["wait"], 3);
  AdvanceClock(std::chrono::seconds(3));
  ProtocolReply later = Post(*player, id, "/global_raid/activity_feed", {{"last_message_timestamp", last}});
  ASSERT_EQ(later.status, 200);
  EXPECT_TRUE(later.body["activity_feed"].empty()) << "nothing new since the last line seen";
}

TEST_P(GlobalRaidServerTest, AttacksEndWithTheAllowanceAndTheEvent) {
  std::string id;
  auto player = NewPlayer(&id);
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(Attack(*player, id, 10).status, 200) << i;
    AdvanceClock(std::chrono::seconds(60));
  }
  ProtocolReply none = Attack(*player, id, 10);
  EXPECT_EQ(StatusOf(none), 409);
  EXPECT_EQ(State(none)["attack_status"]["attacks_remaining"], 0);
  AdvanceClock(std::chrono::hours(24 * 7));
  EXPECT_EQ(StatusOf(Attack(*player, id, 10)), 409) << "the fighting is over";
}

SKYREND_TEST_ON_BOTH_BACKENDS(GlobalRaidServerTest);

}  // namespace
