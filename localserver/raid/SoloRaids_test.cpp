// The solo raid tower on both backends: floors open in order, an attack must use an unused floor
// deck and the server's raid experience, an attack reporting more than its taps and cards deal
// is refused, damage is bounded by the lord's health, a cleared floor
// pays once however often the request is retried, the farming floor pays once a day, and the
// leaderboards rank players and show their names as they are.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "localserver/raid/RaidCardServer.h"
#include "localserver/storage/ClanTables.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using Json = platform::Json;
constexpr int64_t kWeek = 7 * 86400;

class SoloRaidsServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    WriteDocument("ServerVarsInfo.csv",
                  "ServerVarsKey,Google,Amazon\nuniqueGorakLordArmParts,4,4\nuniqueGorakLordLegParts,2,2\n"
                  "soloRaidBaseHP,100,100\nsoloRaidFloorHPGrowth,2,2\nsoloRaidMaxAttacksPerFloor,2,2\n"
                  "soloRaidDecksPerFloor,2,2\nmaxDeckSlots,2,2\n");
    WriteDocument("RaidEnemyInfo.csv", "EnemyID,BaseHPMult,BodyHeadMult,ArmorHeadMult\nEnemy1,1,0.6,0.2\n");
    WriteDocument("RaidEnemyPartInfo.csv",
                  "Part,PartType,PartRegion,ProtectingPart,ProtectedPart,IsDestructible,HasHealth\n"
                  "BodyHead,Body,Head,ArmorHead,,true,true\n"
                  "ArmorHead,Armor,Head,,BodyHead,true,true\n");
    WriteDocument("RaidSkillInfo.csv",
                  "CardID,Type,Category,MaxLevel,IsActive\nMoonBeam,Basic,Burst,4,true\n"
                  "BurningAttack,Basic,Affliction,4,true\nRazorWind,Basic,Burst,3,true\n");
    WriteDocument("RaidSkillCardCostInfo.csv", "Level,Cost\n1,1\n2,2\n3,5\n4,8\n");
    // Two worlds of two floors.
    WriteDocument("SoloRaidLevelInfo.csv",
                  "WorldID,LevelID,Reward,AvatarReward,NewPlayerReward\n1,1,Diamonds:10,,\n"
                  "1,2,Diamonds:20,,PlayerRaidXP:5\n2,1,Diamonds:30,,\n2,2,Diamonds:40,,\n");
    WriteDocument("SoloRaidFarmingLevelInfo.csv",
                  "WorldID,Reward,AvatarReward,NewPlayerReward\n1,Diamonds:7,,\n2,Diamonds:9,,\n");
    FreezeClock();
    // An hour into a tower, so every case sees the same schedule.
    AdvanceClock(std::chrono::seconds(kWeek - frozenAt_.load() % kWeek + 3600));
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
  }

  ProtocolReply Post(const std::string& path, Json extra = Json::object()) {
    Json body = {{"ad_id", client_->adId}, {"player_id", playerId_}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return client_->Post(path, body);
  }

  static Json FloorOf(const ProtocolReply& reply, int floor) {
    return floor == 0 ? reply.body["farming_info"] : reply.body["floor_info"];
  }

  // An attack with the floor's deck `deck` that reports `damage` off the lord.
  Json Attack(const Json& floorInfo, int floor, std::size_t deck, double damage) {
    return Json{{"floor_id", floor},
                {"attacks", Json::array({Json{{"sequence_index", 0},
                                              {"damage_log", {{"TotalHPReduced", damage}}}}})},
                {"event_log", Json::array()},
                {"skills_used", floorInfo["deck_list"][deck]["cards"]},
                {"client_raid_player_xp", xp_}};
  }

  double Diamonds() {
    return server_->Players().Currencies(playerId_).count("diamond_received_server")
               ? server_->Players().Currencies(playerId_).at("diamond_received_server")
               : 0.0;
  }

  static bool Refused(const ProtocolReply& reply) {
    return reply.status == 200 && reply.body.contains("_error") &&
           reply.body["_error"].value("http_code", 0) == 409;
  }

  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
  double xp_ = 0;
};

SKYREND_TEST_ON_BOTH_BACKENDS(SoloRaidsServerTest);

TEST_P(SoloRaidsServerTest, TheTowerListsItsFloorsAndTimes) {
  ProtocolReply state = Post("/solo_raid");
  ASSERT_EQ(state.status, 200) << state.body.dump();
  EXPECT_EQ(state.body["world_id"], 1);
  EXPECT_EQ(state.body["last_completed_floor_id"], 0);
  ASSERT_EQ(state.body["universe_layout"].size(), 2u);
  EXPECT_TRUE(state.body["universe_layout"][0]["is_entry_point"].get<bool>());
  EXPECT_EQ(state.body["universe_layout"][0]["connected_floors"], Json::array({2}));
  EXPECT_TRUE(state.body["universe_layout"][1]["is_exit_point"].get<bool>());
  for (const char* key : {"universe_expiry_time", "current_universe_end_time", "next_universe_start_time",
                          "farming_info", "rank_info", "total_raid_player_xp", "bonus_xp_pool_remaining"}) {
    EXPECT_TRUE(state.body.contains(key)) << key;
  }
  EXPECT_EQ(state.body["farming_info"]["rewards"], "Diamonds:7");
}

TEST_P(SoloRaidsServerTest, FloorsOpenInOrderAndAttacksAreChecked) {
  // Floor 2 waits for floor 1.
  EXPECT_EQ(Post("/solo_raid/initiate", {{"floor_id", 2}}).body["_error"].value("http_code", 0), 409);
  ProtocolReply entered = Post("/solo_raid/initiate", {{"floor_id", 1}});
  ASSERT_EQ(entered.status, 200) << entered.body.dump();
  const Json floor = FloorOf(entered, 1);
  EXPECT_EQ(floor["max_attacks"], 2);
  ASSERT_EQ(floor["deck_list"].size(), 2u);
  EXPECT_EQ(floor["deck_list"][0]["cards"].size(), 2u);
  EXPECT_EQ(floor["gorak_lords"]["current"]["total_hp"], 100.0);
  // Without an area document the floor names none; the fight's area comes with it below.
  EXPECT_EQ(floor["gorak_lords"]["area_id"], "None");

  struct Case {
    const char* name;
    Json change;
    const char* error;
  };
  const Case cases[] = {
      {"a deck the floor does not supply", Json{{"skills_used", {{"MoonBeam", 1}}}}, "not_a_floor_deck"},
      {"no cards", Json{{"skills_used", Json::object()}}, "not_a_floor_deck"},
      {"a level above the card's maximum", Json{{"skills_used", {{"RazorWind", 9}}}}, "desync_skill_level"},
      {"another raid experience", Json{{"client_raid_player_xp", 99.0}}, "desync_player_level"},
      {"a floor not entered", Json{{"floor_id", 2}}, "floor_not_active"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json body = Attack(floor, 1, 0, 10);
    for (auto& [k, v] : c.change.items()) body[k] = v;
    ProtocolReply reply = Post("/solo_raid/validate", body);
    ASSERT_TRUE(Refused(reply)) << reply.body.dump();
    EXPECT_TRUE(reply.body["_error"]["extra"]["validation_errors"].value(c.error, false)) << reply.body.dump();
    EXPECT_TRUE(reply.body["_error"]["extra"].contains("raid_info"));
  }
  EXPECT_EQ(Post("/solo_raid/validate", Attack(floor, 1, 0, 10)).status, 200);
  // A deck attacks a floor once.
  ASSERT_EQ(Post("/solo_raid/log_attack", Attack(floor, 1, 0, 10)).status, 200);
  ProtocolReply again = Post("/solo_raid/log_attack", Attack(floor, 1, 0, 10));
  ASSERT_TRUE(Refused(again));
  EXPECT_TRUE(again.body["_error"]["extra"]["attack_log_errors"].value("deck_already_used", false));
}

TEST_P(SoloRaidsServerTest, AFloorIsFoughtInANumberedAreaOfTheRaid) {
  WriteDocument("RaidAreaInfo.csv",
                "AreaID,IconCount\nArea1,3\nAreaSpecial1,1\nArea2,3\nAreaPractice,0\n");
  ProtocolReply entered = Post("/solo_raid/initiate", {{"floor_id", 1}});
  ASSERT_EQ(entered.status, 200) << entered.body.dump();
  EXPECT_EQ(FloorOf(entered, 1)["gorak_lords"]["area_id"], "Area1") << "world 1";
}

TEST_P(SoloRaidsServerTest, DamageIsBoundedAndAClearedFloorPaysOnce) {
  const Json floor = FloorOf(Post("/solo_raid/initiate", {{"floor_id", 1}}), 1);
  const double before = Diamonds();
  // A hit of a million, which taps can deal, takes only the 100 the lord had.
  ProtocolReply cleared = Post("/solo_raid/log_attack", Attack(floor, 1, 0, 1e6));
  ASSERT_EQ(cleared.status, 200) << cleared.body.dump();
  EXPECT_EQ(cleared.body["last_completed_floor_id"], 1);
  const Json history = FloorOf(cleared, 1)["attack_histories"];
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0]["damage"], 100.0);
  EXPECT_EQ(FloorOf(cleared, 1)["reward_list"].size(), 1u);
  EXPECT_EQ(Diamonds(), before + 10);
  // The same request again (a retry after a lost reply) is refused and pays nothing more.
  EXPECT_TRUE(Refused(Post("/solo_raid/log_attack", Attack(floor, 1, 1, 1e6))));
  EXPECT_EQ(Diamonds(), before + 10);
  // Floor 2 opens now and floor 1 is done.
  EXPECT_EQ(Post("/solo_raid/initiate", {{"floor_id", 1}}).body["_error"].value("http_code", 0), 409);
  ASSERT_EQ(Post("/solo_raid/initiate", {{"floor_id", 2}}).status, 200);
}

// The most an attack deals: 45 s of 20 taps at the base damage of the highest raid level (100
// + 1, these documents holding one level), times the fight's bonuses at most (25); these decks'
// cards add nothing to taps.
TEST_P(SoloRaidsServerTest, AnAttackBeyondWhatItsTapsAndCardsDealIsRefusedAndKeepsNothing) {
  constexpr double kMost = 45 * 20 * 101 * 25.0;
  const Json floor = FloorOf(Post("/solo_raid/initiate", {{"floor_id", 1}}), 1);
  const double before = Diamonds();
  struct Case {
    const char* name;
    std::vector<double> lords;  // the damage reported off each lord of the sequence
    bool refused;
  } cases[] = {
      {"one more than taps deal", {kMost + 1}, true},
      {"a forged billion", {1e9}, true},
      {"two lords together past it", {kMost / 2 + 1, kMost / 2 + 1}, true},
      {"the most taps deal", {kMost}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json body = Attack(floor, 1, 0, 0);
    body["attacks"] = Json::array();
    for (std::size_t i = 0; i < c.lords.size(); ++i) {
      body["attacks"].push_back(Json{{"sequence_index", static_cast<int>(i)},
                                     {"damage_log", {{"TotalHPReduced", c.lords[i]}}}});
    }
    const ProtocolReply reply = Post("/solo_raid/log_attack", body);
    ASSERT_EQ(Refused(reply), c.refused) << reply.body.dump();
    if (c.refused) {
      EXPECT_TRUE(reply.body["_error"]["extra"]["attack_log_errors"].value("damage_out_of_bounds", false));
      // Nothing kept: the floor stands at full health, its attempts and deck unused.
      const Json state = FloorOf(Post("/solo_raid"), 1);
      EXPECT_EQ(state["attack_histories"].size(), 0u);
      EXPECT_EQ(Diamonds(), before);
    } else {
      EXPECT_EQ(reply.body["last_completed_floor_id"], 1);
    }
  }
}

TEST_P(SoloRaidsServerTest, AFloorsRaidCardRewardReachesThePlayersCards) {
  WriteDocument("SoloRaidLevelInfo.csv",
                "WorldID,LevelID,Reward,AvatarReward,NewPlayerReward\n1,1,RaidCard:2,,\n"
                "1,2,Diamonds:20,,\n2,1,Diamonds:30,,\n2,2,Diamonds:40,,\n");
  auto read = [this](const std::string& card, const char* key) {
    const ProtocolReply list = Post("/raid/card");
    for (const Json& row : list.body["cards"]) {
      if (row.value("skill_name", std::string()) == card) return row[key].get<int>();
    }
    return 0;
  };
  auto received = [&](const std::string& card) { return read(card, "quantity_received"); };
  const Json floor = FloorOf(Post("/solo_raid/initiate", {{"floor_id", 1}}), 1);
  // The copies are of the floor's first deck's first card.
  ASSERT_FALSE(floor["deck_list"][0]["cards"].empty()) << floor.dump();
  const std::string card = floor["deck_list"][0]["cards"].begin().key();
  // A card the player never had.
  server_->Players().ChangeClans([&](ClanTables& t) {
    RaidCardServer::Cards(t.Session(), playerId_);
    RaidCardServer::PutCard(t.Session(), playerId_, card, RaidCardServer::CardState{});
  });
  const int before = received(card);
  ProtocolReply cleared = Post("/solo_raid/log_attack", Attack(floor, 1, 0, 1e6));
  ASSERT_EQ(cleared.status, 200) << cleared.body.dump();
  // The reward item type the client's rewards read for raid cards.
  EXPECT_EQ(FloorOf(cleared, 1)["reward_list"],
            Json::array({Json{{"item_type", "card_skill"}, {"data", {{"id", card}, {"count", 2}}}}}));
  EXPECT_EQ(received(card), before + 2);
  // A card's first copies unlock its first level, for nothing; the card list said level 0, which
  // locked the card on the device again.
  EXPECT_EQ(read(card, "level"), 1);
  EXPECT_EQ(read(card, "quantity_spent"), 0);
  // Paid once: a retry adds no copies.
  EXPECT_TRUE(Refused(Post("/solo_raid/log_attack", Attack(floor, 1, 1, 1e6))));
  EXPECT_EQ(received(card), before + 2);
}

TEST_P(SoloRaidsServerTest, TheSameClearingAttackSentTwiceAtOncePaysOnce) {
  const Json floor = FloorOf(Post("/solo_raid/initiate", {{"floor_id", 1}}), 1);
  const double before = Diamonds();
  ProtocolReply replies[2];
  // The same player's retry on a second connection, as a lost reply's resend arrives.
  ProtocolTestClient second = Client();
  second.adId = client_->adId;
  second.token = client_->token;
  Json body = Attack(floor, 1, 0, 1e6);
  body["ad_id"] = client_->adId;
  body["player_id"] = playerId_;
  std::thread a([&] { replies[0] = Post("/solo_raid/log_attack", Attack(floor, 1, 0, 1e6)); });
  std::thread b([&] { replies[1] = second.Post("/solo_raid/log_attack", body); });
  a.join();
  b.join();
  const int accepted = (replies[0].status == 200 && !replies[0].body.contains("_error")) +
                       (replies[1].status == 200 && !replies[1].body.contains("_error"));
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(Diamonds(), before + 10);
  EXPECT_EQ(Post("/solo_raid").body["last_completed_floor_id"], 1);
}

TEST_P(SoloRaidsServerTest, AFloorWhoseAttacksAreUsedUpIsRetriedFromFullHealth) {
  const Json floor = FloorOf(Post("/solo_raid/initiate", {{"floor_id", 1}}), 1);
  EXPECT_EQ(Post("/solo_raid/retry", {{"floor_id", 1}}).body["_error"].value("http_code", 0), 409);
  ASSERT_EQ(Post("/solo_raid/log_attack", Attack(floor, 1, 0, 30)).status, 200);
  ProtocolReply used = Post("/solo_raid/log_attack", Attack(floor, 1, 1, 30));
  ASSERT_EQ(used.status, 200);
  EXPECT_EQ(FloorOf(used, 1)["current_attempt"], 2);
  EXPECT_EQ(FloorOf(used, 1)["gorak_lords"]["current"]["current_hp"], 40.0);
  EXPECT_TRUE(Refused(Post("/solo_raid/log_attack", Attack(floor, 1, 0, 30))));
  ProtocolReply retried = Post("/solo_raid/retry", {{"floor_id", 1}});
  ASSERT_EQ(retried.status, 200) << retried.body.dump();
  EXPECT_EQ(FloorOf(retried, 1)["current_attempt"], 0);
  EXPECT_EQ(FloorOf(retried, 1)["gorak_lords"]["current"]["current_hp"], 100.0);
  EXPECT_FALSE(FloorOf(retried, 1)["deck_list"][0]["is_used"].get<bool>());
  const double before = Diamonds();
  ASSERT_EQ(Post("/solo_raid/log_attack", Attack(floor, 1, 0, 100)).status, 200);
  EXPECT_EQ(Diamonds(), before + 10);
}

TEST_P(SoloRaidsServerTest, TheExitFloorCompletesTheWorldAndTheNextStateMovesOn) {
  for (int f = 1; f <= 2; ++f) {
    const Json floor = FloorOf(Post("/solo_raid/initiate", {{"floor_id", f}}), f);
    ProtocolReply done = Post("/solo_raid/log_attack", Attack(floor, f, 0, 1e6));
    ASSERT_EQ(done.status, 200) << done.body.dump();
    if (f == 2) {
      EXPECT_EQ(done.body["max_world_id"], 1);
    }
    xp_ = done.body["total_raid_player_xp"].get<double>();
    // The paid items travel with the total they leave, which the game takes after granting them.
    ASSERT_TRUE(FloorOf(done, f).contains("reward_list"));
    EXPECT_EQ(FloorOf(done, f)["total_raid_player_xp"], xp_);
  }
  EXPECT_EQ(xp_, 5.0);
  // The profile record the game pulls carries the same count.
  EXPECT_EQ(Post("/player/profile").body["raidTotalXP"], xp_);
  ProtocolReply next = Post("/solo_raid");
  EXPECT_EQ(next.body["world_id"], 2);
  EXPECT_EQ(next.body["last_completed_floor_id"], 0);
  EXPECT_EQ(next.body["max_world_id"], 1);
}

TEST_P(SoloRaidsServerTest, TheFarmingFloorPaysOnceADayAndResetsAtMidnight) {
  const Json farm = FloorOf(Post("/solo_raid/initiate", {{"floor_id", 0}}), 0);
  const double before = Diamonds();
  ProtocolReply done = Post("/solo_raid/log_attack", Attack(farm, 0, 0, 1e6));
  ASSERT_EQ(done.status, 200) << done.body.dump();
  EXPECT_TRUE(FloorOf(done, 0).contains("completion_date"));
  EXPECT_EQ(Diamonds(), before + 7);
  EXPECT_EQ(Post("/solo_raid/initiate", {{"floor_id", 0}}).body["_error"].value("http_code", 0), 409);
  AdvanceClock(std::chrono::hours(24));
  const Json tomorrow = FloorOf(Post("/solo_raid/initiate", {{"floor_id", 0}}), 0);
  EXPECT_FALSE(tomorrow.contains("completion_date"));
  ASSERT_EQ(Post("/solo_raid/log_attack", Attack(tomorrow, 0, 0, 1e6)).status, 200);
  EXPECT_EQ(Diamonds(), before + 14);
}

TEST_P(SoloRaidsServerTest, LeaderboardsRankByProgressAndKeepNamesAsTheyAre) {
  ProtocolTestClient other = Client();
  const std::string otherId = Register(other);
  server_->Players().SetDisplayName(otherId, "<b>Bold</b>");
  ASSERT_EQ(other.Post("/solo_raid", {{"ad_id", other.adId}, {"player_id", otherId}}).status, 200);
  const Json floor = FloorOf(Post("/solo_raid/initiate", {{"floor_id", 1}}), 1);
  ASSERT_EQ(Post("/solo_raid/log_attack", Attack(floor, 1, 0, 1e6)).status, 200);
  ProtocolReply boards = Post("/solo_raid/leaderboards");
  ASSERT_EQ(boards.status, 200);
  const Json global = boards.body["global"];
  ASSERT_EQ(global.size(), 2u);
  EXPECT_EQ(global[0]["rank"], 1);
  EXPECT_EQ(global[0]["floors_completed"], 1);
  EXPECT_EQ(global[1]["floors_completed"], 0);
  EXPECT_EQ(global[1]["display_name"], "<b>Bold</b>");
  EXPECT_EQ(boards.body["world"].size(), 2u);
  EXPECT_TRUE(boards.body["clan"].empty());
}

TEST_P(SoloRaidsServerTest, BetweenTowersTheFailureCarriesTheTimes) {
  AdvanceClock(std::chrono::hours(6 * 24 + 13));
  ProtocolReply closed = Post("/solo_raid");
  ASSERT_NE(closed.status, 200);
  EXPECT_TRUE(closed.body["_error"]["extra"].contains("next_universe_start_time")) << closed.body.dump();
}

}  // namespace
