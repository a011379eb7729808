// Clan raids on both backends and on two servers of one database: starting one is the leader's
// and costs clan tickets, two clanmates attacking at once both count and a lord falls once,
// forged levels, experience and damage are refused or bounded, and a beaten raid pays each
// participant once.
#include <gtest/gtest.h>

#include <initializer_list>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "localserver/storage/ClanTables.h"
#include "localserver/events/HolidayServer.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/raid/RaidCardServer.h"
#include "localserver/core/ServerTestFixture.h"
#include "platform/io/BuildPaths.h"

namespace {

using Json = platform::Json;
using Player = TestPlayer;

class RaidsServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    WriteDocument("ServerVarsInfo.csv", "ServerVarsKey,Google,Amazon\nraidMaxInitializationsPerWeek,2,2\n"
                                        "uniqueGorakLordArmParts,4,4\nuniqueGorakLordLegParts,2,2\n");
    // Two lords of 100 health, each with one body part of 60 and one armour part of 20.
    WriteDocument("RaidLevelInfo.csv",
                  "TierID,LevelID,AreaID,EnemyIDs,TicketCost,TicketClanReward,XPPlayerReward,"
                  "AttacksPerReset,BaseHP,GorakCount,HasArmor,ScrollPlayerReward,"
                  "FortuneScrollPlayerReward\n"
                  "1,1,Area1,Enemy1,10,4,50,2,100,2,true,2,1\n");
    WriteDocument("RaidEnemyInfo.csv", "EnemyID,BaseHPMult,BodyHeadMult,ArmorHeadMult\nEnemy1,1,0.6,0.2\n");
    WriteDocument("RaidEnemyPartInfo.csv",
                  "Part,PartType,PartRegion,ProtectingPart,ProtectedPart,IsDestructible,HasHealth\n"
                  "SkeletonHead,Skeleton,Head,BodyHead,,false,false\n"
                  "BodyHead,Body,Head,ArmorHead,SkeletonHead,true,true\n"
                  "ArmorHead,Armor,Head,,BodyHead,true,true\n");
    FreezeClock();
    for (int i = 0; i < 3; ++i) players_.push_back(Make());
    server_->Players().ChangeClans([&](ClanTables& t) {
      ClanRow clan;
      clan.code = "RAIDCL";
      clan.name = "Raiders";
      t.PutClan(clan);
      t.PutMember({players_[0].id, "RAIDCL", 4, 1});
      t.PutMember({players_[1].id, "RAIDCL", 0, 2});
      t.PutMember({players_[2].id, "RAIDCL", 0, 3});
      for (const Player& p : players_) {
        ClanPlayerRow state = t.Player(p.id);
        state.loyaltyTickets = 5;
        t.PutPlayer(state);
      }
    });
  }

  ProtocolReply Start(Player& p) {
    return Post(p, "/raid/initiate", {{"raid_tier", 1}, {"raid_level", 1}, {"boost_tickets", 0}});
  }

  // Every player of the clan holds one copy of each card, at level 1.
  void GiveEveryoneCards(std::initializer_list<const char*> cards) {
    server_->Players().ChangeClans([&](ClanTables& t) {
      RaidCardServer::CardState state;
      state.level = 1;
      state.received = 1;
      for (const Player& p : players_) {
        for (const char* card : cards) RaidCardServer::PutCard(t.Session(), p.id, card, state);
      }
    });
  }

  // One attack on the lord at `index`: `body` to the body part, `reduced` off the lord.
  static Json Attack(int index, double body, double reduced, const char* card = "MoonBeam") {
    return Json{{"attacks", Json::array({Json{{"sequence_index", index},
                                              {"damage_log", {{"BodyHead", body},
                                                              {"TotalHPReduced", reduced}}}}})},
                {"event_log", Json::array()},
                {"skills_used", {{card, 1}}},
                {"client_raid_player_xp", 0.0},
                {"is_attack_boosted", false},
                {"attack_share_log", ""}};
  }

  static Json Lords(const ProtocolReply& reply) { return reply.body.value("gorak_lords", Json::object()); }

  // A taken attack: a success status and no error in the body.
  static bool Accepted(const ProtocolReply& reply) {
    return reply.status == 200 && !reply.body.contains("_error");
  }
  // A refused attack: its error travels in the body, where the game reads it.
  static bool Refused(const ProtocolReply& reply) {
    return reply.status == 200 && reply.body.contains("_error") && reply.body["_error"].value("http_code", 0) == 409;
  }

  static Json Errors(const ProtocolReply& reply, const char* key) {
    return reply.body["_error"]["extra"].value(key, Json::object());
  }

  std::vector<Player> players_;
};

SKYREND_TEST_ON_BOTH_BACKENDS_AND_TWO_SERVERS(RaidsServerTest);

TEST_P(RaidsServerTest, StartingIsTheLeadersAndSpendsClanTickets) {
  EXPECT_EQ(Start(players_[1]).status, 403);
  ProtocolReply started = Start(players_[0]);
  ASSERT_EQ(started.status, 200) << started.body.dump();
  // A stockpile start keeps the clan's tickets.
  EXPECT_EQ(started.body["clan_raid_tickets"], 15);
  EXPECT_EQ(started.body["clan_raid"]["state"], "Active");
  const Json lords = Lords(started);
  EXPECT_EQ(lords["sequence"].size(), 2u);
  EXPECT_EQ(lords["current"]["total_hp"], 100.0);
  ASSERT_EQ(lords["current"]["parts"].size(), 2u);
  EXPECT_EQ(lords["current"]["parts"][0]["total_hp"], 60.0);
  // One raid at a time.
  EXPECT_EQ(Start(players_[0]).status, 409);
  ProtocolReply current = Post(players_[2], "/raid/current");
  ASSERT_EQ(current.status, 200);
  EXPECT_EQ(current.body["player_raid"]["attacks_remaining"], 2);
  EXPECT_EQ(Lords(current), lords);
  // The clan's information tells the same tickets and this week's start.
  ProtocolReply info = Post(players_[2], "/clan/info", {{"clan_code", "RAIDCL"}});
  ASSERT_EQ(info.status, 200);
  EXPECT_EQ(info.body["clan_raid_tickets"], current.body["clan_raid_tickets"]);
  EXPECT_EQ(info.body["raid_count_this_week"], current.body["raid_count_this_week"]);
  EXPECT_EQ(info.body["raids_left_this_week"], current.body["raids_left_this_week"]);
  EXPECT_EQ(info.body["raid_count_this_week"], 1);
  // No wait between attacks: the next one is allowed since before the raid began, not from the
  // second of the reply, which a device clock a little behind would still see ahead.
  for (const ProtocolReply* reply : {&started, &current}) {
    EXPECT_LT(reply->body["player_raid"]["next_attack_time"].get<std::string>(),
              reply->body["clan_raid"]["created_at_utc"].get<std::string>());
  }
}

TEST_P(RaidsServerTest, TwoClanmatesAttackingAtOnceBothCountAndTheLordFallsOnce) {
  ASSERT_EQ(Start(players_[0]).status, 200);
  ProtocolReply replies[2];
  std::thread a([&] { replies[0] = Post(players_[1], "/raid/log_attack", Attack(0, 60, 70)); });
  std::thread b([&] { replies[1] = Post(players_[2], "/raid/log_attack", Attack(0, 60, 70)); });
  a.join();
  b.join();
  ASSERT_TRUE(Accepted(replies[0])) << replies[0].body.dump();
  ASSERT_TRUE(Accepted(replies[1])) << replies[1].body.dump();
  const Json lords = Lords(Post(players_[0], "/raid/current"));
  // 70 and then the 30 left: the first lord fell once and the second stands untouched.
  EXPECT_EQ(lords["currentIndex"], 1);
  EXPECT_EQ(lords["current"]["current_hp"], 100.0);
  ProtocolReply board = Post(players_[0], "/raid/current");
  EXPECT_EQ(board.body["clan_raid"]["state"], "Active");
}

TEST_P(RaidsServerTest, ForgedLevelsExperienceAndDamageAreRefusedOrBounded) {
  ASSERT_EQ(Start(players_[0]).status, 200);
  struct Case {
    const char* name;
    Json body;
    const char* error;
  };
  Json xp = Attack(0, 1, 1);
  xp["client_raid_player_xp"] = 5000.0;
  Json level = Attack(0, 1, 1);
  level["skills_used"] = {{"MoonBeam", 9}};
  Json unknown = Attack(0, 1, 1, "CosmicBarb");
  const Case cases[] = {{"experience", xp, "desync_player_level"},
                        {"card level", level, "desync_skill_level"},
                        {"card not owned", unknown, "desync_skill_level"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* path : {"/raid/validate", "/raid/log_attack"}) {
      ProtocolReply reply = Post(players_[1], path, c.body);
      EXPECT_TRUE(Refused(reply)) << reply.body.dump();
      const char* key = std::string(path) == "/raid/validate" ? "validation_errors" : "attack_log_errors";
      EXPECT_TRUE(Errors(reply, key).contains(c.error)) << reply.body.dump();
    }
  }
  // Nothing of the refused attacks was taken.
  EXPECT_EQ(Lords(Post(players_[1], "/raid/current"))["current"]["current_hp"], 100.0);
  // More than the taps and the card can deal in an attack's time is refused and nothing is kept.
  for (const char* path : {"/raid/validate", "/raid/log_attack"}) {
    SCOPED_TRACE(path);
    Json forged = Attack(0, 1e300, 1e300);
    ProtocolReply reply = Post(players_[1], path, forged);
    EXPECT_TRUE(Refused(reply)) << reply.body.dump();
    const char* key = std::string(path) == "/raid/validate" ? "validation_errors" : "attack_log_errors";
    EXPECT_TRUE(Errors(reply, key).contains("damage_out_of_bounds")) << reply.body.dump();
  }
  EXPECT_EQ(Lords(Post(players_[1], "/raid/current"))["current"]["current_hp"], 100.0);
  EXPECT_EQ(Post(players_[1], "/raid/current").body["player_raid"]["attacks_remaining"], 2);
  // Damage within the bound but past what the lord has is bounded by it; a repeated lord entry
  // is dropped.
  Json huge = Attack(0, 5000, 5000);
  huge["attacks"].push_back(huge["attacks"][0]);
  ProtocolReply hit = Post(players_[1], "/raid/log_attack", huge);
  ASSERT_TRUE(Accepted(hit)) << hit.body.dump();
  EXPECT_EQ(Lords(hit)["currentIndex"], 1);
  EXPECT_EQ(Lords(hit)["current"]["current_hp"], 100.0);
  // The card of that attack is spent until the attacks reset; a second card still attacks.
  ProtocolReply again = Post(players_[1], "/raid/log_attack", Attack(1, 1, 1));
  EXPECT_TRUE(Errors(again, "attack_log_errors").contains("card_already_used")) << again.body.dump();
  Json nan = Attack(1, 0, 0, "BurningAttack");
  nan["attacks"][0]["damage_log"]["TotalHPReduced"] = "NaN";
  ASSERT_TRUE(Accepted(Post(players_[1], "/raid/log_attack", nan)));
  ProtocolReply spent = Post(players_[1], "/raid/log_attack", Attack(1, 1, 1, "RazorWind"));
  EXPECT_TRUE(Errors(spent, "attack_log_errors").contains("no_attacks_left"));
}

std::string ReadSource(const std::string& path) {
  std::ifstream in(platform::BuildPaths::SourceDir() + "/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Magic Potion raises every other card of its deck by its share of its level: the game reports
// those levels, and they are taken up to that share, never above it.
TEST_P(RaidsServerTest, ADeckWithMagicPotionIsTakenAtThePotionsExtraLevels) {
  WriteDocument("RaidSkillInfo.csv", ReadSource("resources/Documents/RaidSkillInfo.csv"));
  server_->Players().ChangeClans([&](ClanTables& t) {
    RaidCardServer::CardState state;
    state.level = 1;
    state.received = 1;
    for (const char* card : {"MoonBeam", "MagicPotion"}) RaidCardServer::PutCard(t.Session(), players_[1].id, card, state);
  });
  ASSERT_EQ(Start(players_[0]).status, 200);
  struct Case {
    const char* name;
    int moonBeam, potion;
    bool taken;
  };
  // The potion's share is half its level, rounded up: one level at level 1.
  const Case cases[] = {{"held levels", 1, 1, true},
                        {"with the potion's level", 2, 1, true},
                        {"above it", 3, 1, false},
                        {"the potion raising itself", 1, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json body = Attack(0, 1, 1);
    body["skills_used"] = {{"MoonBeam", c.moonBeam}, {"MagicPotion", c.potion}};
    ProtocolReply reply = Post(players_[1], "/raid/validate", body);
    EXPECT_EQ(Accepted(reply), c.taken) << reply.body.dump().substr(0, 300);
    if (!c.taken) {
      EXPECT_TRUE(Errors(reply, "validation_errors").contains("desync_skill_level"));
    }
  }
}

// The echo card taps once more itself every time its charges (ten in its row) fill: a deck with
// it may deal up to a tenth more than the taps alone, and no more. A rift card's proc strikes
// every rift it holds again.
TEST_P(RaidsServerTest, TheEchoCardsTapsCountInTheBoundAndNothingBeyondThem) {
  for (const char* doc : {"RaidSkillInfo.csv", "RaidSkillCardCostInfo.csv"})
    WriteDocument(doc, ReadSource(std::string("resources/Documents/") + doc));
  server_->Players().ChangeClans([&](ClanTables& t) {
    RaidCardServer::CardState state;
    state.level = 1;
    state.received = 1;
    for (const char* card : {"AstralEcho", "MentalFocus", "TeamTactics", "StaticRift"})
      RaidCardServer::PutCard(t.Session(), players_[1].id, card, state);
  });
  ASSERT_EQ(Start(players_[0]).status, 200);
  // 45 s of 20 taps a second, each at 101 base damage times the bonus factor 25; support cards
  // add nothing of their own.
  const double taps = 45 * 20 * 101 * 25.0;
  struct Case {
    const char* name;
    const char* second;
    double damage;
    bool taken;
  };
  const Case cases[] = {{"the taps alone", "TeamTactics", taps, true},
                        {"past the taps without the echo", "TeamTactics", taps * 1.05, false},
                        {"past the taps with the echo", "AstralEcho", taps * 1.05, true},
                        {"one echo in ten, all of them", "AstralEcho", taps * 1.1, true},
                        {"past one echo in ten", "AstralEcho", taps * 1.1 + 1, false},
                        // The rift card's burst (0.95 at level 1) and its three rifts' strikes at
                        // half a burst each: 1 + 0.95 × 2.5 of the taps.
                        {"a rift card's strikes", "StaticRift", taps * 3.3, true},
                        {"past them", "StaticRift", taps * 3.4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json body = Attack(0, c.damage, c.damage);
    body["skills_used"] = {{"MentalFocus", 1}, {c.second, 1}};
    ProtocolReply reply = Post(players_[1], "/raid/validate", body);
    EXPECT_EQ(Accepted(reply), c.taken) << reply.body.dump().substr(0, 300);
    if (!c.taken) {
      EXPECT_TRUE(Errors(reply, "validation_errors").contains("damage_out_of_bounds"));
    }
  }
  Json echoed = Attack(0, taps * 1.1, taps * 1.1);
  echoed["skills_used"] = {{"MentalFocus", 1}, {"AstralEcho", 1}};
  ProtocolReply taken = Post(players_[1], "/raid/log_attack", echoed);
  EXPECT_TRUE(Accepted(taken)) << taken.body.dump().substr(0, 300);
}

// The attack log of a real fight (the raid simulation's, with a levelled deck of burst and
// affliction cards) is taken; the same log with its damage forged upwards is refused whole.
TEST_P(RaidsServerTest, AnHonestFightsAttackIsTakenAndAForgedOneAboveItsBoundIsNot) {
  for (const char* doc : {"RaidSkillInfo.csv", "RaidSkillCardCostInfo.csv", "RaidPlayerInfo.csv"})
    WriteDocument(doc, ReadSource(std::string("resources/Documents/") + doc));
  const Json honest = Json::parse(ReadSource("localserver/raid/testdata/raid-honest-attack.json"));
  server_->Players().ChangeClans([&](ClanTables& t) {
    for (const auto& [card, level] : honest["skills_used"].items()) {
      RaidCardServer::CardState state;
      state.level = level.get<int>();
      state.received = 1;
      RaidCardServer::PutCard(t.Session(), players_[1].id, card, state);
    }
  });
  ASSERT_EQ(Start(players_[0]).status, 200);
  Json body = Attack(0, 0, 0);
  body["skills_used"] = honest["skills_used"];
  // The fight's lords are not the raid's: only the lord indices the raid has are taken.
  body["attacks"] = honest["attacks"];
  Json forged = body;
  for (Json& entry : forged["attacks"]) {
    for (auto& [part, damage] : entry["damage_log"].items()) damage = damage.get<double>() * 1e4;
  }
  ProtocolReply refused = Post(players_[1], "/raid/log_attack", forged);
  EXPECT_TRUE(Refused(refused)) << refused.body.dump().substr(0, 300);
  EXPECT_TRUE(Errors(refused, "attack_log_errors").contains("damage_out_of_bounds"));
  EXPECT_EQ(Lords(Post(players_[1], "/raid/current"))["current"]["current_hp"], 100.0);
  ProtocolReply taken = Post(players_[1], "/raid/log_attack", body);
  EXPECT_TRUE(Accepted(taken)) << taken.body.dump().substr(0, 300);
  // Both lords of the raid fell to it.
  EXPECT_EQ(taken.body["clan_raid"]["state"], "closed");
}

TEST_P(RaidsServerTest, ABeatenRaidPaysEachParticipantOnce) {
  ASSERT_EQ(Start(players_[0]).status, 200);
  ASSERT_TRUE(Accepted(Post(players_[1], "/raid/log_attack", Attack(0, 60, 100))));
  ProtocolReply last = Post(players_[2], "/raid/log_attack", Attack(1, 60, 100));
  ASSERT_TRUE(Accepted(last)) << last.body.dump();
  EXPECT_EQ(last.body["clan_raid"]["state"], "closed");
  EXPECT_EQ(last.body["total_raid_player_xp"], 50.0);
  EXPECT_EQ(Post(players_[1], "/raid/current").body["total_raid_player_xp"], 50.0);
  // The non-attacker gets nothing; a finished raid takes no more attacks and pays nothing more.
  EXPECT_EQ(Post(players_[0], "/raid/current").body["total_raid_player_xp"], 0.0);
  Json late = Attack(1, 1, 1, "BurningAttack");
  late["client_raid_player_xp"] = 50.0;
  EXPECT_TRUE(Refused(Post(players_[1], "/raid/log_attack", late)));
  EXPECT_EQ(Post(players_[1], "/raid/current").body["total_raid_player_xp"], 50.0);
  // Each attacker got the level's two scrolls and its fortune scroll once, the others none.
  auto scrolls = [](Player& p) {
    const ProtocolReply list = Post(p, "/clan_scrolls/list");
    int copies = 0;
    for (const Json& entry : list.body["clan_scrolls"]) copies += entry["Level"].get<int>();
    return copies;
  };
  EXPECT_EQ(scrolls(players_[1]), 3);
  EXPECT_EQ(scrolls(players_[2]), 3);
  EXPECT_EQ(scrolls(players_[0]), 0);
  EXPECT_EQ(Post(players_[1], "/player/sync").body["total_clan_scrolls"], 3);
  // The clan got its ticket prize into the pool: 15 + 4.
  EXPECT_EQ(Post(players_[0], "/raid/current").body["clan_raid_tickets"], 19);
  EXPECT_EQ(Post(players_[0], "/raid/previous_raid_leaderboard").body["leaderboard"].size(), 2u);
  EXPECT_EQ(Post(players_[0], "/raid/current").body["highest_raid_difficulty"], "1.1");
}

// The raid keeps a record of its Mirror Force attacks, whoever made them: each strengthens the
// card in the clan's later attacks by the card's per-use amount, and a new raid starts afresh.
TEST_P(RaidsServerTest, EachMirrorForceAttackIsRecordedForTheClansLaterAttacks) {
  WriteDocument("RaidSkillInfo.csv", ReadSource("resources/Documents/RaidSkillInfo.csv"));
  GiveEveryoneCards({"MirrorForce", "MoonBeam"});
  ASSERT_EQ(Start(players_[0]).status, 200);
  auto boost = [&](Player& p) {
    const ProtocolReply current = Post(p, "/raid/current");
    EXPECT_FALSE(Lords(current).contains("mirror_force_uses")) << "the record is not a lord's";
    const Json special = current.body["clan_raid"].value("special_card_info", Json::array());
    double sum = 0;
    for (const Json& bonus : special) {
      EXPECT_EQ(bonus.value("BonusType", ""), "MirrorForceBoost");
      sum += bonus.value("BonusAmount", 0.0);
    }
    return sum;
  };
  EXPECT_EQ(boost(players_[0]), 0.0);
  struct Step {
    int attacker;
    const char* card;
    double after;
  };
  const Step steps[] = {{1, "MirrorForce", 0.1}, {1, "MoonBeam", 0.1}, {2, "MirrorForce", 0.2}};
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.attacker) + step.card);
    const ProtocolReply reply = Post(players_[step.attacker], "/raid/log_attack", Attack(0, 1, 1, step.card));
    ASSERT_TRUE(Accepted(reply)) << reply.body.dump().substr(0, 300);
    EXPECT_DOUBLE_EQ(boost(players_[0]), step.after);
  }
  // A refused attack records nothing: the card was spent this reset.
  EXPECT_TRUE(Refused(Post(players_[2], "/raid/log_attack", Attack(0, 1, 1, "MirrorForce"))));
  EXPECT_DOUBLE_EQ(boost(players_[0]), 0.2);
  ASSERT_EQ(Post(players_[0], "/raid/retire").status, 200);
  ASSERT_EQ(Start(players_[0]).status, 200);
  EXPECT_EQ(boost(players_[1]), 0.0) << "a new raid keeps no record of the last";
}

// The uses a raid recorded widen the bound on a Mirror Force attack by what they add to the
// card, and by no more: its burst (0.95 at level 1) grows a tenth a use.
TEST_P(RaidsServerTest, MirrorForcesRecordedUsesWidenItsAttacksBoundAndNothingBeyondThem) {
  for (const char* doc : {"RaidSkillInfo.csv", "RaidSkillCardCostInfo.csv"})
    WriteDocument(doc, ReadSource(std::string("resources/Documents/") + doc));
  GiveEveryoneCards({"MirrorForce", "MentalFocus"});
  ASSERT_EQ(Start(players_[0]).status, 200);
  // 45 s of 20 taps a second at 101 base damage times the bonus factor 25.
  const double taps = 45 * 20 * 101 * 25.0;
  struct Case {
    const char* name;
    double damage;
    bool taken;
  };
  auto check = [&](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Json body = Attack(0, c.damage, c.damage);
      body["skills_used"] = {{"MentalFocus", 1}, {"MirrorForce", 1}};
      ProtocolReply reply = Post(players_[1], "/raid/validate", body);
      EXPECT_EQ(Accepted(reply), c.taken) << reply.body.dump().substr(0, 300);
      if (!c.taken) {
        EXPECT_TRUE(Errors(reply, "validation_errors").contains("damage_out_of_bounds"));
      }
    }
  };
  // No use yet: the taps and one plain burst a tap.
  check({{"the card's burst", taps * 1.95, true}, {"past it, before any use", taps * 2.1, false}});
  for (int attacker : {0, 2}) {
    ASSERT_TRUE(Accepted(Post(players_[attacker], "/raid/log_attack", Attack(0, 1, 1, "MirrorForce"))));
  }
  // Two uses: 1 + 0.95 × 1.2 of the taps.
  check({{"two uses' burst", taps * 2.1, true}, {"past two uses' burst", taps * 2.2, false}});
  Json boosted = Attack(0, taps * 2.1, taps * 2.1);
  boosted["skills_used"] = {{"MentalFocus", 1}, {"MirrorForce", 1}};
  EXPECT_TRUE(Accepted(Post(players_[1], "/raid/log_attack", boosted)));
}

// The clan's highest raid only climbs: an easier raid beaten after a harder one keeps the record
// the clan search filters on.
TEST_P(RaidsServerTest, AnEasierRaidBeatenLaterKeepsTheClansHighest) {
  ASSERT_EQ(Start(players_[0]).status, 200);
  server_->Players().ChangeClans([](ClanTables& t) {
    t.Session().Use("UPDATE clan_raids SET highest = '2.10' WHERE clan_code = 'RAIDCL'").Run();
  });
  ASSERT_TRUE(Accepted(Post(players_[1], "/raid/log_attack", Attack(0, 60, 100))));
  ASSERT_TRUE(Accepted(Post(players_[2], "/raid/log_attack", Attack(1, 60, 100))));
  EXPECT_EQ(Post(players_[0], "/raid/current").body["highest_raid_difficulty"], "2.10");
}


// During a holiday event a clan raid attack pays its level's holiday currency with the attack,
// as many times a UTC day as the level allows attacks a reset; the raid's reply tells how many
// are left, and the next day they start again. An attack outside an event pays nothing.
TEST_P(RaidsServerTest, AttacksDuringAHolidayEventPayTheLevelsCurrencyWhileTheDaysGrantsLast) {
  WriteDocument("RaidLevelInfo.csv",
                "TierID,LevelID,AreaID,EnemyIDs,TicketCost,TicketClanReward,XPPlayerReward,"
                "AttacksPerReset,HolidayCurrencyPerAttack,BaseHP,GorakCount,HasArmor\n"
                "1,1,Area1,Enemy1,10,4,50,2,7,1000,2,true\n");
  ASSERT_EQ(Start(players_[0]).status, 200);
  auto grants = [](const ProtocolReply& reply) {
    return reply.body["player_raid"].value("remaining_holiday_currency_grants", -1);
  };
  auto currency = [&](Player& p) { return Post(p, "/holiday_event/get").body.value("holiday_currency", 0); };
  ProtocolReply before = Post(players_[2], "/raid/log_attack", Attack(0, 1, 1));
  ASSERT_TRUE(Accepted(before)) << before.body.dump();
  EXPECT_EQ(grants(before), 1) << "an attack outside an event spends a grant too";
  HolidayServer::StartEventNow(server_->Players(), "Prestige", frozenAt_.load() + clockShift_.load());
  AdvanceClock(std::chrono::seconds(1));
  EXPECT_EQ(currency(players_[2]), 0) << "nothing paid before the event";

  EXPECT_EQ(grants(Post(players_[1], "/raid/current")), 2);
  struct Step {
    const char* card;  // a card is used once a reset
    int grantsLeft;
    int currency;
  };
  for (const Step& step : {Step{"MoonBeam", 1, 7}, Step{"BurningAttack", 0, 14}}) {
    SCOPED_TRACE(step.currency);
    ProtocolReply reply = Post(players_[1], "/raid/log_attack", Attack(0, 1, 1, step.card));
    ASSERT_TRUE(Accepted(reply)) << reply.body.dump();
    EXPECT_EQ(grants(reply), step.grantsLeft);
    EXPECT_EQ(currency(players_[1]), step.currency);
  }
  // The next day the attacks are back, and so are the grants.
  AdvanceClock(std::chrono::seconds(86400));
  EXPECT_EQ(grants(Post(players_[1], "/raid/current")), 2);
  ProtocolReply nextDay = Post(players_[1], "/raid/log_attack", Attack(0, 1, 1));
  ASSERT_TRUE(Accepted(nextDay)) << nextDay.body.dump();
  EXPECT_EQ(currency(players_[1]), 21);
}

}  // namespace
