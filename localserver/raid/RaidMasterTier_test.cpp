// The master tier's seasons and the raid's target marks on both backends: the schedule and its
// boosted cards, an ended season ranked once with each clanmate paid its reward once, and marks
// set only by the leader or a co-leader admin on a lord of the running raid.
#include <gtest/gtest.h>

#include <string>

#include "localserver/storage/ClanTables.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"
#include "localserver/storage/StoreDatabase.h"

namespace {

using Json = platform::Json;
using Player = TestPlayer;

constexpr long long kSecondsPerDay = 86400;

// Each test starts from the tables and clans of SetUp. StoreRaid and StoreHighest write clan_raids
// rows directly, to set up states that would take many requests, while Mark, Start, Attack and
// Inbox go through the endpoints and return what the server answered, so that refusals can be
// checked too.
class RaidMasterTierServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    // The clock is frozen before now_ is read, so the dates written below and the server's own
    // time refer to the same instant and the season boundaries are exact.
    FreezeClock();
    now_ = frozenAt_.load();
    // Weekly seasons, the first begun ten days ago: season 2 runs, season 1 has ended.
    first_ = now_ - 10 * kSecondsPerDay;
    // With seven-day seasons, season 1 covers days 0 to 7 after first_ and season 2 days 7 to 14.
    // The clock stands at day 10, so season 1 ended three days ago and season 2 has four days
    // left; the AdvanceClock steps in the tests depend on these distances.
    WriteDocument("ServerVarsInfo.csv",
                  "ServerVarsKey,Google,Amazon\nraidMaxInitializationsPerWeek,2,2\n"
                  "uniqueGorakLordArmParts,4,4\nuniqueGorakLordLegParts,2,2\n"
                  "raidMasterTierSeasonDays,7,7\nraidMasterTierFirstSeasonStart," +
                      std::to_string(first_) + "," + std::to_string(first_) + "\n");
    // The standard raid has two lords, so marks can be set on two different entries of one
    // sequence.
    WriteDocument("RaidLevelInfo.csv",
                  "TierID,LevelID,AreaID,EnemyIDs,TicketCost,TicketClanReward,XPPlayerReward,"
                  "AttacksPerReset,BaseHP,GorakCount,HasArmor\n"
                  "1,1,Area1,\"Enemy1,Enemy2\",10,4,50,2,100,2,false\n");
    // Tier 6 is the master tier here, and StoreRaid writes the same number. Each level has a
    // single lord with 100 health at a multiplier of 1, so one attack of 100 beats the level.
    WriteDocument("RaidMasterTierLevelInfo.csv",
                  "TierID,LevelID,AreaID,EnemyIDs,TicketCost,AttacksPerReset,BaseHP,GorakCount\n"
                  "6,1,Area1,Enemy1,10,2,100,1\n6,2,Area1,Enemy1,10,2,100,1\n");
    WriteDocument("RaidEnemyInfo.csv", "EnemyID,BaseHPMult,BodyHeadMult\nEnemy1,1,1\nEnemy2,1,1\n");
    WriteDocument("RaidEnemyPartInfo.csv",
                  "Part,PartType,PartRegion,ProtectingPart,ProtectedPart,IsDestructible,HasHealth\n"
                  "BodyHead,Body,Head,,,true,true\n");
    WriteDocument("RaidSkillInfo.csv", "CardID,MaxLevel\nMoonBeam,10\nRazorWind,10\nBurningAttack,10\n"
                                       "SkullBash,10\n");
    // The two ranges make the ranks tell apart in the payment: rank 1 earns 300 diamonds and rank
    // 2 earns 100. A rank past 10 matches no row and gets an empty reward text, which counts as 0
    // diamonds.
    WriteDocument("RaidMasterTierRewardInfo.csv",
                  "StartRank,EndRank,RankReward\n1,1,Diamonds:300\n2,10,Diamonds:100\n");
    for (int i = 0; i < 5; ++i) players_.push_back(Make());
    // Leader, co-leader admin, co-leader, member; the fifth leads another clan.
    server_->Players().ChangeClans([&](ClanTables& t) {
      for (const char* code : {"MASTER", "OTHERS"}) {
        ClanRow clan;
        clan.code = code;
        clan.name = code;
        t.PutClan(clan);
      }
      // The third value is the role and the fourth the join time. Marking needs role 3 or higher,
      // so the first two players pass and the next two are refused. Join times of 1 to 5 seconds
      // lie long before any season's end, so these members all earn their clan's reward.
      t.PutMember({players_[0].id, "MASTER", 4, 1});
      t.PutMember({players_[1].id, "MASTER", 3, 2});
      t.PutMember({players_[2].id, "MASTER", 2, 3});
      t.PutMember({players_[3].id, "MASTER", 0, 4});
      t.PutMember({players_[4].id, "OTHERS", 4, 5});
      for (const Player& p : players_) {
        // The row is read first and written back whole, so that the ticket count is the one thing
        // changed.
        ClanPlayerRow state = t.Player(p.id);
        state.loyaltyTickets = 20;
        t.PutPlayer(state);
      }
    });
  }

  ProtocolReply Mark(Player& p, const std::string& enemy, const std::string& marks) {
    return Post(p, "/raid/target", {{"enemy_id", enemy}, {"target_states", marks}});
  }

  // A master-tier raid of the clan, stored as the raid endpoints keep it.
  void StoreRaid(const std::string& clan, int level, const char* state, long long createdAt) {
    // A clan has one row, so a second call replaces its raid. No endpoint runs here, so the level
    // is not noted in the season; the reckoning has to find it through the row's state and
    // created_at.
    server_->Players().ChangeClans([&](ClanTables& t) {
      t.Session()
          .Use("INSERT INTO clan_raids (clan_code, raid_id, tier, level, state, created_at) "
               "VALUES (?1, ?2, 6, ?3, ?4, ?5) ON CONFLICT (clan_code) DO UPDATE SET "
               "tier = excluded.tier, level = excluded.level, state = excluded.state, "
               "created_at = excluded.created_at")
          .Bind(1, clan)
          .Bind(2, int64_t{clan == "MASTER" ? 1 : 2})
          .Bind(3, int64_t{level})
          .Bind(4, std::string(state))
          .Bind(5, int64_t{createdAt})
          .Run();
    });
  }

  // The clan's highest beaten raid, with no raid running and no start made this week.
  void StoreHighest(const std::string& clan, const std::string& highest) {
    // The value of `highest` is written as tier.level, such as "1.2". On an existing row the state
    // goes back to completed and week_starts to 0, so neither a raid left running by an earlier
    // start nor the limit of two starts a week decides the next start.
    server_->Players().ChangeClans([&](ClanTables& t) {
      t.Session()
          .Use("INSERT INTO clan_raids (clan_code, raid_id, tier, level, state, highest) "
               "VALUES (?1, ?2, 1, 1, 'completed', ?3) ON CONFLICT (clan_code) DO UPDATE SET "
               "state = 'completed', highest = excluded.highest, week_starts = 0")
          .Bind(1, clan)
          .Bind(2, int64_t{clan == "MASTER" ? 1 : 2})
          .Bind(3, highest)
          .Run();
    });
  }

  ProtocolReply Start(Player& p, int tier, int level) {
    return Post(p, "/raid/initiate", {{"raid_tier", tier}, {"raid_level", level}, {"boost_tickets", 0}});
  }

  // The starter card's attack of `damage` on the running raid's lord at `index`.
  ProtocolReply Attack(Player& p, int index, double damage) {
    // The damage is sent twice, as the part's share and as the total, and the two must agree
    // because the head is the one part hit.
    return Post(p, "/raid/log_attack",
                {{"attacks", Json::array({Json{{"sequence_index", index},
                                               {"damage_log", {{"BodyHead", damage},
                                                               {"TotalHPReduced", damage}}}}})},
                 {"event_log", Json::array()},
                 {"skills_used", {{"MoonBeam", 1}}},
                 {"client_raid_player_xp", 0.0},
                 {"is_attack_boosted", false},
                 {"attack_share_log", ""}});
  }

  // Announcements of other categories are dropped, so the sizes the tests compare count season
  // results alone. A reply without an announcements list also gives an empty array.
  Json Inbox(Player& p) {
    ProtocolReply reply = Post(p, "/v3.7/announcements/get");
    Json found = Json::array();
    for (const Json& a : reply.body.value("announcements", Json::array()))
      if (a.value("AnnouncementCategory", "") == "MasterTierSeason") found.push_back(a);
    return found;
  }

  // Tests pick players by index, in the order the roles are given in SetUp. now_ keeps the time of
  // SetUp and does not follow AdvanceClock.
  std::vector<Player> players_;
  long long now_ = 0, first_ = 0;
};

SKYREND_TEST_ON_BOTH_BACKENDS(RaidMasterTierServerTest);

TEST_P(RaidMasterTierServerTest, OnlyTheLeaderOrACoLeaderAdminMarksALordOfTheRunningRaid) {
  // The leader's role and the marks are both valid, so the refusal comes from the missing raid
  // row.
  EXPECT_EQ(Mark(players_[0], "Enemy1", "20001100").status, 400);  // no raid yet
  ASSERT_EQ(Post(players_[0], "/raid/initiate", {{"raid_tier", 1}, {"raid_level", 1}, {"boost_tickets", 0}}).status, 200);
  struct Case { const char* name; int player; const char* enemy; const char* marks; int status; };
  // Target checks the role, then the marks, then the running raid, then the sequence. The leader
  // of OTHERS passes the first two and gets 400 rather than 403, because that clan has no raid.
  const Case cases[] = {
      {"member", 3, "Enemy1", "20001100", 403},
      {"co-leader", 2, "Enemy1", "20001100", 403},
      {"other clan's leader", 4, "Enemy1", "20001100", 400},
      {"short string", 0, "Enemy1", "2000", 400},
      {"digit past Warn", 0, "Enemy1", "20001104", 400},
      {"markup", 0, "Enemy1", "<b>0000", 400},
      {"lord not in the sequence", 0, "Enemy9", "20001100", 400},
      {"co-leader admin", 1, "Enemy1", "20001100", 200},
      {"leader", 0, "Enemy2", "00300000", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolReply reply = Mark(players_[c.player], c.enemy, c.marks);
    EXPECT_EQ(reply.status, c.status) << reply.body.dump();
  }
  // Every member reads the marks with the raid; refused ones changed nothing.
  const Json marks = Post(players_[3], "/raid/current").body["gorak_lords"]["target_states"];
  // The leader's mark on Enemy2 was added beside the co-leader admin's mark on Enemy1, since
  // Target changes one enemy's entry and keeps the rest of the object.
  EXPECT_EQ(marks, (Json{{"Enemy1", "20001100"}, {"Enemy2", "00300000"}}));
}

TEST_P(RaidMasterTierServerTest, TheSeasonRunsOnTheServersScheduleWithItsBoostedCards) {
  ProtocolReply reply = Post(players_[3], "/raid/master_tier");
  ASSERT_EQ(reply.status, 200) << reply.body.dump();
  EXPECT_EQ(reply.body["master_tier_id"], 2);
  EXPECT_EQ(reply.body["season"], 2);
  EXPECT_EQ(reply.body["next_season"]["season"], 3);
  ASSERT_EQ(reply.body["skill_boost_cards"].size(), 3u);
  for (const Json& card : reply.body["skill_boost_cards"]) {
    EXPECT_TRUE(card["skill_name"].is_string());
    EXPECT_GE(card["boost"].get<int>(), 1);
  }
  // Four days on, season 3 has begun.
  AdvanceClock(std::chrono::seconds(4 * kSecondsPerDay));
  // Day 10 plus four is day 14, the exact second at which season 2 ends: a season's end is
  // exclusive, and that instant already belongs to the next one.
  EXPECT_EQ(Post(players_[3], "/raid/master_tier").body["season"], 3);
}

TEST_P(RaidMasterTierServerTest, AnEndedSeasonIsRankedOnceAndEachClanmateIsPaidOnce) {
  // Season 1: MASTER completed level 2 after OTHERS completed level 1; a raid of season 2 and a
  // raid of an earlier clan level do not count for season 1.
  StoreRaid("MASTER", 2, "completed", first_ + kSecondsPerDay);
  StoreRaid("OTHERS", 1, "completed", first_ + 2 * kSecondsPerDay);
  // This first request ranks both clans in one pass. The request of OTHERS after it finds season 1
  // already reckoned and posts nothing more.
  ASSERT_EQ(Post(players_[3], "/raid/master_tier").status, 200);
  ASSERT_EQ(Post(players_[4], "/raid/master_tier").status, 200);

  const Json mine = Inbox(players_[3]);
  ASSERT_EQ(mine.size(), 1u) << mine.dump();
  // The higher level wins although MASTER's raid is the older one: level 2 ranks before level 1.
  EXPECT_EQ(mine[0]["rank"], 1);
  EXPECT_EQ(mine[0]["level"], 2);
  EXPECT_EQ(mine[0]["master_tier_id"], 1);
  EXPECT_EQ(mine[0]["Reward"], "Diamonds:300");
  const Json theirs = Inbox(players_[4]);
  ASSERT_EQ(theirs.size(), 1u);
  EXPECT_EQ(theirs[0]["rank"], 2);

  const std::string id = mine[0]["AnnouncementID"];
  ProtocolReply paid = Post(players_[3], "/v3.7/announcements/collect", {{"announcement_id", id}});
  ASSERT_EQ(paid.status, 200) << paid.body.dump();
  EXPECT_EQ(paid.body["rewards"][0]["data"]["count"], 300);
  // A repeated collect by the same player is refused with 406, while the leader's collect of the
  // same announcement still succeeds, because payment is tracked per player and not per clan.
  EXPECT_EQ(Post(players_[3], "/v3.7/announcements/collect", {{"announcement_id", id}}).status, 406);
  EXPECT_EQ(Post(players_[0], "/v3.7/announcements/collect", {{"announcement_id", id}}).status, 200);

  // Later requests, and a raid stored after the reckoning, rank nothing again.
  StoreRaid("OTHERS", 2, "completed", first_ + 3 * kSecondsPerDay);
  // The new raid was created on day 3, inside season 1, and would tie MASTER's level. It changes
  // nothing because Reckon returns as soon as it finds the season's row.
  ASSERT_EQ(Post(players_[4], "/raid/master_tier").status, 200);
  EXPECT_EQ(Inbox(players_[4])[0]["rank"], 2);
  EXPECT_EQ(Inbox(players_[0]).size(), 1u);
}

TEST_P(RaidMasterTierServerTest, ARaidLevelStartsOnlyWhereTheClansBeatenRaidsOpenIt) {
  // Two standard tiers of two levels and the master tier's two levels; season 2 runs.
  WriteDocument("RaidLevelInfo.csv",
                "TierID,LevelID,AreaID,EnemyIDs,TicketCost,AttacksPerReset,BaseHP,GorakCount\n"
                "1,1,Area1,Enemy1,10,2,100,1\n1,2,Area1,Enemy1,10,2,100,1\n"
                "2,1,Area1,Enemy1,10,2,100,1\n2,2,Area1,Enemy1,10,2,100,1\n");
  // The levels form one line: 1.1, 1.2, 2.1, 2.2, 6.1, 6.2. A clan may start anything up to one
  // step past its highest, so "1.2" opens 2.1 but not 2.2, and "2.2" opens 6.1. Beaten levels stay
  // open. Tier 3 is in no table, which gives 400 instead of 403.
  const struct {
    const char* highest;
    int tier, level, status;
  } cases[] = {
      {"", 1, 1, 200},    {"", 1, 2, 403},    {"", 2, 1, 403},    {"", 6, 1, 403},
      {"1.1", 1, 1, 200}, {"1.1", 1, 2, 200}, {"1.1", 2, 1, 403}, {"1.2", 2, 1, 200},
      {"1.2", 2, 2, 403}, {"1.2", 6, 1, 403}, {"2.1", 1, 2, 200}, {"2.2", 6, 1, 200},
      {"2.2", 6, 2, 403}, {"6.1", 6, 2, 200}, {"6.1", 2, 2, 200}, {"1.1", 3, 1, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.highest) + " -> " + std::to_string(c.tier) + "." +
                 std::to_string(c.level));
    // The row is reset before each case, as an accepted start leaves a raid running and uses up
    // one of the week's starts.
    StoreHighest("MASTER", c.highest);
    EXPECT_EQ(StatusOf(Start(players_[0], c.tier, c.level)), c.status);
  }
  // Without a running season the master tier stays shut, beaten or not.
  WriteDocument("ServerVarsInfo.csv",
                "ServerVarsKey,Google,Amazon\nraidMaxInitializationsPerWeek,2,2\n"
                "raidMasterTierSeasonDays,7,7\nraidMasterTierFirstSeasonStart," +
                    std::to_string(now_ + kSecondsPerDay) + "," +
                    std::to_string(now_ + kSecondsPerDay) + "\n");
  // The first season now begins a day after the frozen time, so none is running. Both values
  // opened 6.1 in the cases above, which leaves the missing season as the reason for the 403.
  for (const char* highest : {"2.2", "6.1"}) {
    SCOPED_TRACE(highest);
    StoreHighest("MASTER", highest);
    EXPECT_EQ(StatusOf(Start(players_[0], 6, 1)), 403);
  }
}

TEST_P(RaidMasterTierServerTest, ASeasonCountsOnlyTheMasterLevelsAClanBeatInIt) {
  // MASTER beats level 1 and starts level 2; OTHERS only starts level 1.
  StoreHighest("MASTER", "1.1");
  // "1.1" is enough to open the master tier here, because SetUp's table has 1.1 as its one
  // standard level.
  StoreHighest("OTHERS", "1.1");
  ASSERT_EQ(Start(players_[0], 6, 1).status, 200);
  ProtocolReply beaten = Attack(players_[3], 0, 100);
  ASSERT_EQ(beaten.status, 200) << beaten.body.dump();
  // An error can arrive in the body of a 200 reply, so the status alone does not prove that the
  // attack counted.
  ASSERT_FALSE(beaten.body.contains("_error")) << beaten.body.dump();
  // This start replaces the beaten raid in MASTER's row with a running one. At the reckoning the
  // row therefore counts nothing, and level 1 can come only from the progress noted when its lord
  // fell.
  ASSERT_EQ(Start(players_[0], 6, 2).status, 200);
  ASSERT_EQ(Start(players_[4], 6, 1).status, 200);
  // Past the end of season 2, the first request ranks it.
  AdvanceClock(std::chrono::seconds(5 * kSecondsPerDay));
  // Day 15 is one day into season 3, so season 2 is the one before the current season and gets
  // ranked.
  ASSERT_EQ(Post(players_[4], "/raid/master_tier").status, 200);
  ASSERT_EQ(Post(players_[3], "/raid/master_tier").status, 200);
  const Json mine = Inbox(players_[3]);
  ASSERT_EQ(mine.size(), 1u) << mine.dump();
  EXPECT_EQ(mine[0]["master_tier_id"], 2);
  EXPECT_EQ(mine[0]["level"], 1);
  EXPECT_EQ(mine[0]["rank"], 1);
  // OTHERS beat no level in the season, so it has no standing and is posted no result, not even
  // one without a reward.
  EXPECT_TRUE(Inbox(players_[4]).empty()) << Inbox(players_[4]).dump();
}

TEST_P(RaidMasterTierServerTest, ASeasonsRewardIsTheMembersWhoWereInTheClanWhenItEnded) {
  StoreRaid("MASTER", 2, "completed", first_ + kSecondsPerDay);
  StoreRaid("OTHERS", 1, "completed", first_ + 2 * kSecondsPerDay);
  // Season 1 ended three days ago. A newcomer joins MASTER before the ranking, another after it;
  // the second then moves on to OTHERS.
  Player early = Make(), late = Make();
  const long long seasonEnd = first_ + 7 * kSecondsPerDay;
  // Joining 60 seconds after the end keeps this player off the earners, although the clan's member
  // list already holds them when the ranking runs.
  server_->Players().ChangeClans(
      [&](ClanTables& t) { t.PutMember({early.id, "MASTER", 0, seasonEnd + 60}); });
  ASSERT_EQ(Post(players_[3], "/raid/master_tier").status, 200);
  // The earners were fixed in the announcement by the request above, so joining now cannot add
  // this player.
  server_->Players().ChangeClans(
      [&](ClanTables& t) { t.PutMember({late.id, "MASTER", 0, now_}); });
  const std::string id = Inbox(players_[3])[0]["AnnouncementID"];
  // The earners' ids are stored in the record for the server's own check and must not reach the
  // clients.
  EXPECT_FALSE(Inbox(players_[3])[0].contains("EarnedBy"));
  // 404 means the announcement is not this player's, 406 that it was already collected. The order
  // matters: the last case repeats the first one's collect, and expects the entry to remain in the
  // inbox after payment.
  const struct {
    const char* name;
    Player* player;
    int status;
  } cases[] = {
      {"a member since before the end", &players_[3], 200},
      {"joined after the end", &early, 404},
      {"joined after the ranking", &late, 404},
      {"the member again", &players_[3], 406},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Inbox(*c.player).size(), c.status == 404 ? 0u : 1u);
    EXPECT_EQ(StatusOf(Post(*c.player, "/v3.7/announcements/collect", {{"announcement_id", id}})),
              c.status);
  }
  server_->Players().ChangeClans(
      [&](ClanTables& t) { t.PutMember({late.id, "OTHERS", 0, now_ + 1}); });
  // OTHERS had its result posted by the same reckoning that MASTER's member set off, so no request
  // of its own is needed first.
  const Json theirs = Inbox(players_[4]);
  ASSERT_EQ(theirs.size(), 1u);
  // Moving to another clan must not open that clan's past reward either, whether by listing it or
  // by collecting it with a known id.
  EXPECT_TRUE(Inbox(late).empty());
  EXPECT_EQ(StatusOf(Post(late, "/v3.7/announcements/collect",
                          {{"announcement_id", theirs[0]["AnnouncementID"]}})),
            404);
  // The two newcomers are compared with each other and then one of them with 0, which shows that
  // neither received any diamonds.
  EXPECT_EQ(server_->Players().Currencies(late.id)["diamond_received_server"],
            server_->Players().Currencies(early.id)["diamond_received_server"]);
  EXPECT_EQ(server_->Players().Currencies(early.id)["diamond_received_server"], 0);
}

}  // namespace
