// Tournaments shared between four players on both backends: the join is a prestige that seats
// each in a bracket of two, forged stages are bounded by the offline cap, the board ranks by
// stage and then the earlier report, a retired score stands still, and each prize is paid once,
// by rank, after the end.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "localserver/economy/HeroCollection.h"
#include "localserver/events/HolidayServer.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/RefusedRowsTestSupport.h"
#include "platform/io/BuildPaths.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using Json = platform::Json;
using namespace std::chrono_literals;

constexpr long long kTournamentEpoch = 1767225600;  // a tournament starts here
constexpr long long kDuration = 7200;

struct TournamentPlayer {
  std::unique_ptr<ProtocolTestClient> client;
  std::string id;
  long long prestiges = 0;
};

class TournamentsServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    WriteDocument("ServerVarsInfo.csv", ServerVars());
    WriteDocument("TournamentScheduleInfo.csv",
                  "Slot,BonusType,BonusAmount,PrizeType,IsSuper\n0,AllDamage,2,Type1,false\n");
    WriteDocument("TournamentRewardInfo.csv",
                  "PrizeType,PrizeID,StartRank,EndRank,Diamonds,SkillPoint\n"
                  "Type1,1,0,0,500,3\nType1,1,1,1,400,2\nType1,1,2,2,300,1\n"
                  "Type1,1,3,10,100,0\nType2,1,0,0,9999,0\n");
    frozenAt_ = kTournamentEpoch + 100;
    for (int i = 0; i < 4; ++i) players_.push_back(Make());
  }

  // A tournament a day of two hours, in brackets of two; `extra` rows follow.
  static std::string ServerVars(const std::string& extra = "") {
    return "ServerVarsKey,Google,Amazon\n"
           "tournamentScheduleEpoch," +
           std::to_string(kTournamentEpoch) + "," + std::to_string(kTournamentEpoch) +
           "\n"
           "tournamentPeriodSeconds,86400,86400\n"
           "tournamentDurationSeconds,7200,7200\n"
           "tournamentRewardsKeptSeconds,3600,3600\n"
           "tournamentBracketSize,2,2\n"
           "tournamentOfflineStageCap,10,10\n" +
           extra;
  }

  TournamentPlayer Make() {
    TournamentPlayer p;
    p.client = std::make_unique<ProtocolTestClient>(Client());
    p.id = Register(*p.client);
    return p;
  }

  ProtocolReply Post(TournamentPlayer& p, const std::string& path, Json extra = Json::object()) {
    Json body = {{"ad_id", p.client->adId}, {"player_id", p.id}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return p.client->Post(path, body);
  }

  ProtocolReply Join(TournamentPlayer& p) {
    ProtocolReply reply = Post(p, "/tournament/join", {{"stage", 1}, {"prestige_count", p.prestiges}});
    if (reply.status == 200) ++p.prestiges;
    return reply;
  }

  // A score `after` the last request, long enough by default for the stages asked.
  ProtocolReply Score(TournamentPlayer& p, long long stage, std::chrono::seconds after = 60s) {
    AdvanceClock(after);
    return Post(p, "/tournament/save_score", {{"stage", stage}});
  }

  double Diamonds(const TournamentPlayer& p) {
    return server_->Players().Currencies(p.id)["diamond_received_server"];
  }

  std::vector<TournamentPlayer> players_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(TournamentsServerTest);

TEST_P(TournamentsServerTest, FourPlayersAreSeatedInBracketsBoundedRankedAndPaidOnce) {
  TournamentPlayer &ann = players_[0], &bo = players_[1], &cy = players_[2], &di = players_[3];
  std::vector<long long> brackets;
  for (TournamentPlayer* p : {&ann, &bo, &cy, &di}) {
    ProtocolReply joined = Join(*p);
    ASSERT_EQ(joined.status, 200) << joined.body.dump();
    brackets.push_back(joined.body["tournament_bracket"]);
    EXPECT_EQ(joined.body["tournament_id"], "T0");
    EXPECT_EQ(joined.body["tournament_count"], 1);
    EXPECT_EQ(joined.body["prestige_count"], 1) << "the join is a prestige";
    EXPECT_EQ(joined.body["tournament_bonus_type"], "AllDamage");
  }
  EXPECT_EQ(brackets, (std::vector<long long>{1, 1, 2, 2}));
  EXPECT_EQ(Join(ann).status, 409) << "one seat per tournament";

  struct Case {
    const char* name;
    TournamentPlayer* who;
    long long asked;
    std::chrono::seconds after;
    long long stage;
    bool surpassed;
  };
  for (const Case& c : std::vector<Case>{
           // A stage is a wave of 8 kills and a boss of 0.3 s each, widened by half: 1.8 s.
           {"no stage a second after the join", &ann, 3, 1s, 1, true},
           {"a minute's play", &ann, 5, 60s, 5, false},
           {"forged: last + cap", &ann, 1000, 60s, 15, true},
           // A stage is reported some time after it was reached, and an attack that clears a
           // wave takes the next at once: play since the join reaches it.
           {"the next stage a second after a late report", &ann, 16, 1s, 16, false},
           {"never lowered", &ann, 3, 60s, 16, false},
           {"the cap over the join's stage", &bo, 15, 60s, 11, true},
           {"ties ann, but later", &bo, 16, 60s, 16, false},
           {"an honest score", &cy, 9, 60s, 9, false}}) {
    SCOPED_TRACE(c.name);
    ProtocolReply r = Score(*c.who, c.asked, c.after);
    ASSERT_EQ(r.status, 200) << r.body.dump();
    EXPECT_EQ(r.body["stage"], c.stage);
    EXPECT_EQ(r.body["surpassed_max_advancement"], c.surpassed);
  }
  // The board shows each player's looks from the server's own record of them.
  ASSERT_TRUE(server_->Players().ChangeLooks(bo.id, [](const PlayerStore::LooksRecord& looks) {
    PlayerStore::LooksRecord next = looks;
    next.avatar = "Avatar3";
    next.frame = "AvatarFrame2";
    next.title = 2;
    return std::optional<PlayerStore::LooksRecord>(next);
  }));
  ProtocolReply board = Post(bo, "/tournament/leaderboard");
  ASSERT_EQ(board.status, 200) << board.body.dump();
  ASSERT_EQ(board.body["leaderboard"].size(), 2u) << "a bracket's board only";
  EXPECT_EQ(board.body["leaderboard"][0]["stage"], 16);
  struct Looks {
    size_t row;
    const char* avatar;
    const char* frame;
    int title;
  };
  for (const Looks& l : {Looks{0, "Avatar1", "None", 0}, Looks{1, "Avatar3", "AvatarFrame2", 2}}) {
    SCOPED_TRACE(l.row);
    const platform::Json& row = board.body["leaderboard"][l.row];
    EXPECT_EQ(row["current_avatar"], l.avatar);
    EXPECT_EQ(row["avatar_frame_id"], l.frame);
    EXPECT_EQ(row["current_title"], l.title);
  }
  EXPECT_EQ(board.body["player_self"]["rank"], 2) << "the earlier report ranks first";
  EXPECT_EQ(board.body["tournament_open"], true);

  EXPECT_EQ(Post(ann, "/tournament/claim_reward").status, 409) << "not before the end";
  AdvanceClock(std::chrono::seconds(kDuration));
  EXPECT_EQ(Score(ann, 20).status, 409) << "no score after the end";
  EXPECT_EQ(Post(ann, "/tournament/leaderboard").body["tournament_open"], false);

  ProtocolReply first = Post(ann, "/tournament/claim_reward");
  ASSERT_EQ(first.status, 200) << first.body.dump();
  EXPECT_EQ(Diamonds(ann), 500) << "a sole first place";
  EXPECT_EQ(Post(ann, "/tournament/claim_reward").status, 404) << "paid once";
  EXPECT_EQ(Diamonds(ann), 500);
  ASSERT_EQ(Post(bo, "/tournament/claim_reward").status, 200);
  EXPECT_EQ(Diamonds(bo), 300);
  ASSERT_EQ(Post(cy, "/tournament/claim_reward").status, 200);
  EXPECT_EQ(Diamonds(cy), 500) << "first of its own bracket";
  EXPECT_EQ(Post(ann, "/tournament/leaderboard").status, 404) << "collected: gone";

  // The winner enters the next tournament with honour; the others without.
  AdvanceClock(std::chrono::seconds(86400 - kDuration));
  ProtocolReply next = Join(ann);
  ASSERT_EQ(next.status, 200) << next.body.dump();
  EXPECT_EQ(next.body["tournament_id"], "T1");
  EXPECT_EQ(next.body["tournament_glory"], 1);
  EXPECT_EQ(next.body["tournament_count"], 2);
  EXPECT_EQ(Join(bo).body["tournament_glory"], 0);
  EXPECT_EQ(Join(di).status, 200) << "prizes that expired hold no one back";
}

// Every kind of prize the tables name and the screens list is paid as the row says: counters,
// eggs hatched into pets, and the looks.
TEST_P(TournamentsServerTest, EveryKindOfPrizeTheRowNamesIsPaid) {
  WriteDocument("TournamentRewardInfo.csv",
                "PrizeType,PrizeID,StartRank,EndRank,ChallengeCurrency,Diamonds,GorakPoint,"
                "SkillPoint,EquipmentShards,Pet,ChallengePoints,AvatarReward,TitleReward\n"
                "Type1,1,0,0,7,500,4,3,60,2,30,Avatar:AvatarTrophy,Title:2\n");
  WriteDocument("PetInfo.csv", "PetID,PetType,UnlockStage,IsActive\nPet2,Exotic,1,True\n");
  WriteDocument("PetEggInfo.csv", "EggKind,PetsPerEgg,MinLevels,MaxLevels\nRegular,1,2,2\n");
  WriteDocument("AvatarInfo.csv",
                "AvatarID,AvatarUnlockType,UnlockValue,IncrementBgColor,CollectionName,"
                "HasAchievement,IncrementFromReward\nAvatarTrophy,Contest,,#E0A030FF,None,false,true\n");
  WriteDocument("PlayerTitleInfo.csv",
                "TitleID,TitleString,TextColor,TitleUnlockType,UnlockValue,"
                "ShowUnlockDescriptionWhenUnowned\n2,PLAYER_TITLE_2,#FFFFFF,Contest,1,true\n");
  TournamentPlayer& ann = players_[0];
  ASSERT_EQ(Join(ann).status, 200);
  ASSERT_EQ(Score(ann, 5).status, 200);
  AdvanceClock(std::chrono::seconds(kDuration));
  ProtocolReply claimed = Post(ann, "/tournament/claim_reward");
  ASSERT_EQ(claimed.status, 200) << claimed.body.dump();
  std::map<std::string, double> paid;
  for (const Json& r : claimed.body["rewards"]) {
    const std::string type = r["item_type"];
    paid[type] += type == "pet" ? r["data"]["level"].get<double>() : r["data"].value("count", 1.0);
  }
  auto counters = server_->Players().Currencies(ann.id);
  struct Case {
    const char* itemType;
    double amount;
    const char* counter;  // what the server keeps of it, or empty
  };
  const Case cases[] = {
      {"challenge_currency", 7, "challenge_currency"},  {"diamonds", 500, "diamond_received_server"},
      {"gorak_points", 4, "gorak_points"},              {"skill_point", 3, "skill_points_received"},
      {"equipment_shards", 60, "equipment_shards_received"},
      {"challenge_points", 30, "challenge_points"},
      {"pet", 4, ""},  // two eggs of two levels
      {"avatar", 1, ""},                                {"title", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemType);
    EXPECT_EQ(paid[c.itemType], c.amount);
    if (*c.counter) {
      EXPECT_EQ(counters[c.counter], c.amount);
    }
  }
  EXPECT_EQ(server_->Players().Pets(ann.id).xp["Pet2"], 400) << "the eggs' levels are kept";
}

// Equipment, perk and holiday-currency prizes name no item: the server draws the pieces as a drop
// draws them into the backpack and each perk credit's kind as a perk fairy does, and pays the
// holiday event's currency only for a tournament that falls in the running event (started at or
// after its start), as the prize lists show them.
TEST_P(TournamentsServerTest, EquipmentPerkAndHolidayPrizesAreDrawnAndPaidInTheirEvent) {
  for (const char* name : {"C_EquipmentInfo.csv", "C_EquipmentEnhancementScalingInfo.csv"}) WriteShippedDocument(name);
  // Only the events started here are shown, none of the schedule's ahead of its start.
  WriteDocument("ServerVarsInfo.csv", ServerVars("holidayEventShowBeforeStartSeconds,0,0\n"));
  WriteDocument("TournamentRewardInfo.csv",
                "PrizeType,PrizeID,StartRank,EndRank,Diamonds,Equipment,Perk,HolidayCurrency\n"
                "Type1,1,0,10,1,2,5,40\n");
  const char* kPerkCounters[] = {"make_it_rain_received", "make_it_rain_clan_received",
                                 "doom_received",         "power_of_swipe_received",
                                 "double_damage_received", "mana_potion_received_server"};
  struct Case {
    const char* name;
    long long eventFromTournamentStart;  // seconds; none when 0
    long long currency;                   // paid
  };
  const Case cases[] = {
      {"no holiday event", 0, 0},
      {"an event that began after the tournament", 600, 0},
      {"an event the tournament began in", -600, 40},
  };
  long long tournamentStart = kTournamentEpoch;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    TournamentPlayer& p = players_[i];
    if (c.eventFromTournamentStart != 0) {
      HolidayServer::StartEventNow(server_->Players(), "Tournament",
                                   tournamentStart + c.eventFromTournamentStart);
    }
    ASSERT_EQ(Join(p).status, 200);
    ASSERT_EQ(Score(p, 5).status, 200);
    AdvanceClock(std::chrono::seconds(kDuration));
    const size_t itemsBefore = server_->Players().Equipment(p.id).items.size();
    ProtocolReply claimed = Post(p, "/tournament/claim_reward");
    ASSERT_EQ(claimed.status, 200) << claimed.body.dump();
    std::map<std::string, double> paid;
    for (const Json& r : claimed.body["rewards"]) {
      paid[r["item_type"]] += r["data"].value("count", 1.0);
    }
    EXPECT_EQ(paid["equipment"], 2);
    EXPECT_EQ(server_->Players().Equipment(p.id).items.size(), itemsBefore + 2);
    EXPECT_EQ(paid["perk"], 5);
    auto counters = server_->Players().Currencies(p.id);
    double credits = 0;
    for (const char* counter : kPerkCounters) credits += counters[counter];
    EXPECT_EQ(credits, 5) << "each credit is of one kind, counted where its uses are paid from";
    EXPECT_EQ(paid["holiday_currency"], c.currency);
    const ProtocolReply event = Post(p, "/holiday_event/get");
    EXPECT_EQ(event.body.value("holiday_currency", 0), c.currency) << event.body.dump();
    // Claimed once: a second claim pays nothing more.
    EXPECT_EQ(Post(p, "/tournament/claim_reward").status, 404);
    EXPECT_EQ(server_->Players().Equipment(p.id).items.size(), itemsBefore + 2);
    // The next case plays the next day's tournament.
    AdvanceClock(std::chrono::seconds(86400 - kDuration - 60));
    tournamentStart += 86400;
  }
}

// The shipped prize table pays its hero weapons: a sole first place of the first prize type
// four for drawn heroes and two for the weakest, kept by the server.
TEST_P(TournamentsServerTest, TheShippedFirstPlacePaysHeroWeapons) {
  std::ifstream in(platform::BuildPaths::SourceDir() +
                   "/resources/Documents/TournamentRewardInfo.csv");
  std::stringstream shipped;
  shipped << in.rdbuf();
  ASSERT_FALSE(shipped.str().empty());
  WriteDocument("TournamentRewardInfo.csv", shipped.str());
  TournamentPlayer& ann = players_[0];
  ASSERT_EQ(Join(ann).status, 200);
  ASSERT_EQ(Score(ann, 5).status, 200);
  AdvanceClock(std::chrono::seconds(kDuration));
  ProtocolReply first = Post(ann, "/tournament/claim_reward");
  ASSERT_EQ(first.status, 200) << first.body.dump();
  int granted = 0;
  for (const Json& r : first.body["rewards"]) {
    if (r["item_type"] == "weapon") granted += r["data"]["count"].get<int>();
  }
  EXPECT_EQ(granted, 6);
  int kept = 0;
  for (const auto& [hero, copies] :
       server_->Players().CollectionLevels(ann.id, PlayerStore::Collection::HelperWeapons)) {
    EXPECT_TRUE(HeroCollection::IsHelperId(hero)) << hero;
    kept += copies;
  }
  EXPECT_EQ(kept, 6) << "the server keeps what it paid";
}

// Fortune weapons, from both columns, go to the hero with the fewest weapons.
TEST_P(TournamentsServerTest, FortuneWeaponsFillTheWeakestHero) {
  WriteDocument("TournamentRewardInfo.csv",
                "PrizeType,PrizeID,StartRank,EndRank,Diamonds,PremiumWeapon,FortuneHelperWeapon\n"
                "Type1,1,0,0,1,1,1\n");
  TournamentPlayer& ann = players_[0];
  for (int number = 1; number <= 37; ++number) {
    const std::string hero = (number < 10 ? "H0" : "H") + std::to_string(number);
    if (hero == "H05") continue;
    server_->Players().AddToCollection(ann.id, PlayerStore::Collection::HelperWeapons, hero, 2);
  }
  ASSERT_EQ(Join(ann).status, 200);
  ASSERT_EQ(Score(ann, 5).status, 200);
  AdvanceClock(std::chrono::seconds(kDuration));
  ProtocolReply claimed = Post(ann, "/tournament/claim_reward");
  ASSERT_EQ(claimed.status, 200) << claimed.body.dump();
  EXPECT_EQ(claimed.body["rewards"].dump().find("\"weapon\"") != std::string::npos, true);
  const auto kept =
      server_->Players().CollectionLevels(ann.id, PlayerStore::Collection::HelperWeapons);
  EXPECT_EQ(kept.at("H05"), 2);
  EXPECT_EQ(kept.at("H01"), 2) << "the second one no longer goes to an equal of lower id";
}

// A claim is one transaction: when the database refuses a later prize's row, the counters, the
// other prizes and the seat's close are all undone, and the claim made again pays once.
TEST_P(TournamentsServerTest, AClaimThatFailsAtAnyPrizePaysNothingAndPaysOnceWhenMadeAgain) {
  WriteDocument("TournamentRewardInfo.csv",
                "PrizeType,PrizeID,StartRank,EndRank,Diamonds,Pet,Weapon,AvatarReward\n"
                "Type1,1,0,10,500,1,2,Avatar:AvatarTrophy\n");
  WriteDocument("PetInfo.csv", "PetID,PetType,UnlockStage,IsActive\nPet2,Exotic,1,True\n");
  WriteDocument("PetEggInfo.csv", "EggKind,PetsPerEgg,MinLevels,MaxLevels\nRegular,1,2,2\n");
  WriteDocument("AvatarInfo.csv",
                "AvatarID,AvatarUnlockType,UnlockValue,IncrementBgColor,CollectionName,"
                "HasAchievement,IncrementFromReward\nAvatarTrophy,Contest,,#E0A030FF,None,false,true\n");
  auto weapons = [&](const TournamentPlayer& p) {
    int copies = 0;
    for (const auto& [hero, level] :
         server_->Players().CollectionLevels(p.id, PlayerStore::Collection::HelperWeapons)) {
      copies += level;
    }
    return copies;
  };
  auto avatars = [&](const TournamentPlayer& p) {
    return server_->Players().Looks(p.id).granted["avatar"].size();
  };
  const char* tables[] = {"player_pets", "helper_weapons", "player_cosmetics"};
  for (size_t i = 0; i < std::size(tables); ++i) {
    ASSERT_EQ(Join(players_[i]).status, 200);
    ASSERT_EQ(Score(players_[i], 5).status, 200);
  }
  AdvanceClock(std::chrono::seconds(kDuration));
  for (size_t i = 0; i < std::size(tables); ++i) {
    SCOPED_TRACE(tables[i]);
    TournamentPlayer& p = players_[i];
    testing_support::RefuseNewRows(database_, tables[i], true);
    EXPECT_GE(Post(p, "/tournament/claim_reward").status, 500);
    testing_support::RefuseNewRows(database_, tables[i], false);
    EXPECT_EQ(Diamonds(p), 0);
    EXPECT_EQ(server_->Players().Pets(p.id).xp.count("Pet2"), 0u);
    EXPECT_EQ(weapons(p), 0);
    EXPECT_EQ(avatars(p), 0u);
    ProtocolReply again = Post(p, "/tournament/claim_reward");
    ASSERT_EQ(again.status, 200) << again.body.dump();
    EXPECT_EQ(Post(p, "/tournament/claim_reward").status, 404) << "paid once";
    EXPECT_EQ(Diamonds(p), 500);
    EXPECT_EQ(server_->Players().Pets(p.id).xp["Pet2"], 200);
    EXPECT_EQ(weapons(p), 2);
    EXPECT_EQ(avatars(p), 1u);
  }
}

TEST_P(TournamentsServerTest, ARetiredScoreStandsAndIsNotPaid) {
  TournamentPlayer& ann = players_[0];
  ASSERT_EQ(Join(ann).status, 200);
  ASSERT_EQ(Score(ann, 8).status, 200);
  ProtocolReply retired = Post(ann, "/tournament/retire");
  ASSERT_EQ(retired.status, 200);
  EXPECT_EQ(retired.body["tournament_is_retired"], true);
  ProtocolReply after = Score(ann, 12);
  ASSERT_EQ(after.status, 200);
  EXPECT_EQ(after.body["stage"], 8);
  EXPECT_EQ(after.body["tournament_is_retired"], true);
  AdvanceClock(std::chrono::seconds(kDuration));
  EXPECT_EQ(Post(ann, "/tournament/retire").status, 409) << "only while it runs";
  ProtocolReply claimed = Post(ann, "/tournament/claim_reward");
  ASSERT_EQ(claimed.status, 200);
  EXPECT_TRUE(claimed.body["rewards"].empty());
  EXPECT_EQ(Diamonds(ann), 0);
}

TEST_P(TournamentsServerTest, RefusalsAndTheSyncKeys) {
  TournamentPlayer& ann = players_[0];
  EXPECT_EQ(Post(ann, "/tournament/save_score", {{"stage", 3}}).status, 409) << "no seat";
  EXPECT_EQ(Post(ann, "/tournament/claim_reward").status, 404);
  ASSERT_EQ(Join(ann).status, 200);
  for (const Json& stage : {Json(0), Json("x"), Json(2.5)}) {
    SCOPED_TRACE(stage.dump());
    EXPECT_EQ(Post(ann, "/tournament/save_score", {{"stage", stage}}).status, 406);
  }
  ProtocolReply next = Post(ann, "/tournament/get_next");
  ASSERT_EQ(next.status, 200);
  EXPECT_EQ(next.body["tournament_id"], "T0") << "its join window is still open";
  ProtocolReply sync = Post(ann, "/player/sync");
  ASSERT_EQ(sync.status, 200);
  EXPECT_EQ(sync.body["tournament_id"], "T0");
  EXPECT_EQ(sync.body["tournament_score"], 1);
  EXPECT_EQ(sync.body["tournament_count"], 1);
  EXPECT_TRUE(sync.body.contains("tournament_end_utc"));
  // After the join window only the next one is offered and joining waits for it.
  AdvanceClock(std::chrono::seconds(kDuration));
  TournamentPlayer& bo = players_[1];
  EXPECT_EQ(Join(bo).status, 409);
  EXPECT_EQ(Post(bo, "/tournament/get_next").body["tournament_id"], "T1");
  // Past the expiry the prizes are gone and the seat with them.
  AdvanceClock(3600s);
  EXPECT_EQ(Post(ann, "/tournament/claim_reward").status, 404);
  EXPECT_FALSE(Post(ann, "/player/sync").body.contains("tournament_end_utc"));
}

// With the shipped talents a score is believed as far as the held splash skips carry the
// battle: a minute after the join one seat reaches stage 34, the seat of a player holding Heavy
// Strikes and Quick Shadows 4 stages a boss further. (The offline cap of a report lifted.)
TEST_P(TournamentsServerTest, HeldSplashSkipsCarryAScoreFurther) {
  std::string vars = ServerVars();
  const std::string cap = "tournamentOfflineStageCap,10,10";
  vars.replace(vars.find(cap), cap.size(), "tournamentOfflineStageCap,100000,100000");
  WriteDocument("ServerVarsInfo.csv", vars);
  WriteShippedDocument("SkillTreeInfo2.0.csv");
  const struct {
    TournamentPlayer* who;
    std::vector<std::string> talents;
    long long stage;
  } cases[] = {{&players_[0], {}, 34}, {&players_[1], {"HeavyStrikes", "CloneSkillBoost"}, 129}};
  for (const auto& c : cases) {
    ASSERT_TRUE(server_->Players().ChangeSkillTree(
        c.who->id, [&c](const std::map<std::string, int>&, const std::map<std::string, double>&) {
          PlayerStore::SkillTreeChange change;
          for (const std::string& talent : c.talents) change.levels[talent] = 1;
          return std::optional<PlayerStore::SkillTreeChange>(change);
        }));
    ASSERT_EQ(Join(*c.who).status, 200);
  }
  AdvanceClock(60s);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.talents.size());
    const ProtocolReply reply = Post(*c.who, "/tournament/save_score", {{"stage", 999999}});
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    EXPECT_EQ(reply.body["stage"], c.stage);
  }
}

}  // namespace
