// The clan raid screens' requests on both backends: a level's preview is for those who may start
// it and shows the lords the start then brings, the attack history lists the shares of the
// clan's raid with names as they were given, and the detailed log sums each member's damage per
// lord and part, for the clan's own raids only.
#include <gtest/gtest.h>

#include <string>

#include "localserver/storage/ClanTables.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using Json = platform::Json;
using Player = TestPlayer;

class RaidModesServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    WriteDocument("ServerVarsInfo.csv",
                  "ServerVarsKey,Google,Amazon\nraidMaxInitializationsPerWeek,2,2\n"
                  "uniqueGorakLordArmParts,4,4\nuniqueGorakLordLegParts,2,2\n");
    WriteDocument("RaidLevelInfo.csv",
                  "TierID,LevelID,AreaID,EnemyIDs,TicketCost,TicketClanReward,XPPlayerReward,"
                  "AttacksPerReset,BaseHP,GorakCount,HasArmor\n"
                  "1,1,Area1,\"Enemy1,Enemy2\",10,4,50,2,100,2,true\n");
    WriteDocument(
        "RaidEnemyInfo.csv",
        "EnemyID,BaseHPMult,BodyHeadMult,ArmorHeadMult\nEnemy1,1,0.6,0.2\nEnemy2,1,0.6,0.2\n");
    WriteDocument("RaidEnemyPartInfo.csv",
                  "Part,PartType,PartRegion,ProtectingPart,ProtectedPart,IsDestructible,HasHealth\n"
                  "SkeletonHead,Skeleton,Head,BodyHead,,false,false\n"
                  "BodyHead,Body,Head,ArmorHead,SkeletonHead,true,true\n"
                  "ArmorHead,Armor,Head,,BodyHead,true,true\n");
    FreezeClock();
    for (int i = 0; i < 4; ++i) players_.push_back(Make());
    // The leader, a co-leader without the admin right, a member; the fourth is in no clan.
    server_->Players().ChangeClans([&](ClanTables& t) {
      ClanRow clan;
      clan.code = "RAIDCL";
      clan.name = "Raiders";
      t.PutClan(clan);
      t.PutMember({players_[0].id, "RAIDCL", 4, 1});
      t.PutMember({players_[1].id, "RAIDCL", 2, 2});
      t.PutMember({players_[2].id, "RAIDCL", 0, 3});
      for (int i = 0; i < 3; ++i) {
        ClanPlayerRow state = t.Player(players_[i].id);
        state.loyaltyTickets = 5;
        t.PutPlayer(state);
      }
    });
  }

  static Json Level11() { return Json{{"raid_tier", 1}, {"raid_level", 1}}; }

  static Json Attack(int index, double body, double reduced, const char* card,
                     const std::string& share) {
    return Json{
        {"attacks",
         Json::array({Json{{"sequence_index", index},
                           {"damage_log", {{"BodyHead", body}, {"TotalHPReduced", reduced}}}}})},
        {"event_log", Json::array()},
        {"skills_used", {{card, 1}}},
        {"client_raid_player_xp", 0.0},
        {"is_attack_boosted", false},
        {"attack_share_log", share}};
  }

  std::vector<Player> players_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(RaidModesServerTest);

TEST_P(RaidModesServerTest, PreviewAndStartAreForTheLeaderAndTheAdminCoLeadersOnly) {
  struct Case {
    const char* who;
    int player;
    int status;
  };
  const Case cases[] = {
      {"no clan", 3, 403}, {"member", 2, 403}, {"co-leader", 1, 403}, {"leader", 0, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    EXPECT_EQ(Post(players_[c.player], "/raid/preview", Level11()).status, c.status);
  }
  EXPECT_EQ(Post(players_[0], "/raid/preview", Json{{"raid_tier", 1}, {"raid_level", 9}}).status,
            400);
  EXPECT_EQ(Post(players_[1], "/raid/initiate", Level11()).status, 403);

  ProtocolReply preview = Post(players_[0], "/raid/preview", Level11());
  ASSERT_EQ(preview.status, 200) << preview.body.dump();
  EXPECT_EQ(preview.body["clan_raid"]["boost_tickets"], 0);
  EXPECT_TRUE(preview.body.contains("raid_info_expire_at"));
  // The start brings the lords the preview showed, in the same order.
  ProtocolReply started = Post(players_[0], "/raid/initiate", Level11());
  ASSERT_EQ(started.status, 200) << started.body.dump();
  EXPECT_EQ(started.body["gorak_lords"]["sequence"], preview.body["gorak_lords"]["sequence"]);
  EXPECT_EQ(started.body["gorak_lords"]["blueprints"], preview.body["gorak_lords"]["blueprints"]);
}

TEST_P(RaidModesServerTest, StockpileKeepsTheTicketsAndTeamAssaultSpendsTheBoost) {
  Json tooMany = Level11();
  tooMany["boost_tickets"] = 16;
  EXPECT_EQ(Post(players_[0], "/raid/initiate", tooMany).status, 409);
  Json boost = Level11();
  boost["boost_tickets"] = 10;
  ProtocolReply started = Post(players_[0], "/raid/initiate", boost);
  ASSERT_EQ(started.status, 200) << started.body.dump();
  EXPECT_EQ(started.body["clan_raid_tickets"], 15 - 10);
}

// Giving a raid up is for those who may start one, and a raid is given up once: a second
// surrender finds no raid running.
TEST_P(RaidModesServerTest, ARaidIsRetiredOnceAndOnlyByTheLeaderOrAnAdminCoLeader) {
  ASSERT_EQ(Post(players_[0], "/raid/initiate", Level11()).status, 200);
  struct Case {
    const char* who;
    int player;
    int status;
  };
  const Case cases[] = {{"a member", 2, 403},
                        {"a co-leader without the admin right", 1, 403},
                        {"a player in no clan", 3, 403},
                        {"the leader", 0, 200},
                        {"the leader again", 0, 409}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    EXPECT_EQ(Post(players_[c.player], "/raid/retire").status, c.status);
  }
  const ProtocolReply attack = Post(players_[2], "/raid/log_attack", Attack(0, 30, 40, "MoonBeam", ""));
  EXPECT_NE(attack.body.dump().find("raid_not_active"), std::string::npos) << "no attack on a retired raid";
}

TEST_P(RaidModesServerTest, TwoMembersAttackAndTheHistoryAndLogsShowBoth) {
  const std::string hostile = "<b>=SUM(A1)</b>,\"x\"";
  ASSERT_EQ(Post(players_[2], "/player/change_name", {{"display_name", hostile}}).status, 200);
  ASSERT_EQ(Post(players_[0], "/raid/initiate", Level11()).status, 200);
  ASSERT_EQ(
      Post(players_[1], "/raid/log_attack", Attack(0, 30, 40, "MoonBeam", "7,share one")).status,
      200);
  ASSERT_EQ(
      Post(players_[2], "/raid/log_attack", Attack(0, 60, 70, "MoonBeam", "7,share two")).status,
      200);
  // A third attack shares nothing and is not in the history, but counts in the log.
  ASSERT_EQ(Post(players_[2], "/raid/log_attack", Attack(1, 5, 5, "BurningAttack", "")).status,
            200);

  ProtocolReply history = Post(players_[0], "/raid/attack_share_log");
  ASSERT_EQ(history.status, 200) << history.body.dump();
  const Json messages = history.body["messages"];
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0]["message"], "7,share one");
  EXPECT_EQ(messages[1]["message"], "7,share two");
  EXPECT_EQ(messages[1]["name"], hostile);
  EXPECT_EQ(messages[1]["message_type"], "RaidAttackSummaryShare");
  EXPECT_EQ(Post(players_[3], "/raid/attack_share_log").status, 403);

  ProtocolReply current = Post(players_[0], "/raid/current");
  const Json contributions = current.body["clan_raid"]["leaderboard"];
  ASSERT_EQ(contributions.size(), 2u);
  EXPECT_EQ(contributions[0]["name"], hostile);
  EXPECT_EQ(contributions[0]["num_attacks"], 2);
  // 60 of the first lord's 60 left after the 40, and 5 of the second's.
  EXPECT_EQ(contributions[0]["score"], 65.0);

  const int raidId = current.body["clan_raid"]["raid_id"].get<int>();
  ProtocolReply log = Post(players_[1], "/raid/detailed_raid_leaderboard", {{"raid_id", raidId}});
  ASSERT_EQ(log.status, 200) << log.body.dump();
  const Json board = log.body["leaderboard"];
  ASSERT_EQ(board.size(), 2u);
  EXPECT_EQ(board[0]["name"], hostile);
  EXPECT_EQ(board[0]["num_attacks"], 2);
  // The body part had 60: the first attack took 30 of it, the second the 30 left.
  EXPECT_EQ(board[0]["detailed_gorak_damage"]["1"]["BodyHead"], 30.0);
  EXPECT_EQ(board[0]["detailed_gorak_damage"]["2"]["BodyHead"], 5.0);
  EXPECT_EQ(board[1]["detailed_gorak_damage"]["1"]["BodyHead"], 30.0);
  EXPECT_TRUE(board[1]["detailed_gorak_damage"]["1"].contains("EnemyID"));

  struct Refusal {
    const char* why;
    int player;
    int raid;
  };
  const Refusal refusals[] = {
      {"not in the clan", 3, raidId}, {"another raid", 1, raidId + 7}, {"no raid", 1, 0}};
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.why);
    EXPECT_EQ(
        Post(players_[r.player], "/raid/detailed_raid_leaderboard", {{"raid_id", r.raid}}).status,
        403);
  }
}

}  // namespace
