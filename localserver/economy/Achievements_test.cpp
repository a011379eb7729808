// The goals' server side on documents of its own, on both backends: tiers accepted only within
// what the server can check, daily tasks counted by the server and paid once a UTC day, the
// login streak by UTC dates, and milestones paid only when every objective is met.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"
#include "platform/io/BuildPaths.h"

namespace {

using Json = platform::Json;
using namespace std::chrono_literals;

class AchievementsServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    WriteDocument("ServerVarsInfo.csv", "ServerVarsKey,Google,Amazon\ndailyStreakResetTo,8,8\n");
    WriteDocument("AchievementInfo.csv",
                  "Type,Requirement,Reward\nReachStage,\"5,50,500\",\"5,10,20\"\n"
                  "PrestigeCount,\"1,3\",\"10,20\"\nTapCount,\"10,100,1000000\",\"5,5,90\"\n"
                  "CollectGold,\"1,2,3\",\"1,1,1\"\nUnlockHeroes,\"1,2,3\",\"1,1,1\"\n");
    WriteDocument("DailyAchievementInfo.csv",
                  "Type,RewardString,IsActive,Requirement\nTap,Diamonds:5,True,50\n"
                  "ClickFairies,PerkDoom:1,True,3\nPet,Diamonds:5,False,1\n");
    std::string calendar = "Day,RewardType,Count,HolidayCurrency\n";
    for (int day = 1; day <= 14; ++day) {
      calendar += std::to_string(day) + ",DIAMONDS," + std::to_string(day) + ",0\n";
    }
    WriteDocument("DailyRewardsInfo.csv", calendar);
    WriteDocument("MilestoneInfo.csv",
                  "Index,Objectives,RewardString,AdvancedStart\n"
                  "1,\"TapXTimes:30;ReachStageX:1\",Diamonds:25,5\n"
                  "2,\"TapXTimes:1000;KillXGoraks:5\",Diamonds:30,10\n");
    FreezeClock();
    const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    frozenAt_ = now - now % 86400 + 43200;  // noon UTC
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
  }
  ProtocolReply Post(const std::string& path, Json extra = Json::object()) {
    Json body = {{"ad_id", client_->adId}, {"player_id", playerId_}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return client_->Post(path, body);
  }
  ProtocolReply Sync(Json achievements) { return Post("/player/sync", {{"achievements", achievements}}); }
  double Counter(const std::string& key) { return server_->Players().Currencies(playerId_)[key]; }
  bool Logged(const std::string& text) {
    for (const std::string& line : Logs()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  Json Daily(const ProtocolReply& progress, const std::string& type) {
    for (const Json& entry : progress.body["daily_achievements"]) {
      if (entry["daily_achievement"] == type) return entry;
    }
    return Json();
  }

  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(AchievementsServerTest);

TEST_P(AchievementsServerTest, TiersStandOnlyWhereTheServersBoundsReachAndPayWhatTheyAreWorth) {
  struct Case {
    const char* name;
    int wait;  // seconds before the sync
    Json claim;
    long long reachStage, prestigeCount, tapCount, unlockHeroes, diamonds;
  } cases[] = {
      // The stage is 1 and no prestige was made: only taps (within the stages) can stand.
      {"forged stage and prestige tiers", 0, {{"ReachStagetier", 3}, {"PrestigeCounttier", 2}},
       0, 0, 0, 0, 0},
      {"taps within the stages", 0, {{"TapCounttier", 2}, {"TapCountprogress", "100"}}, 0, 0, 2, 0,
       10},
      // A billion taps are more than the stages played allow.
      {"taps beyond the stages", 0, {{"TapCounttier", 3}, {"TapCountprogress", "1000000000"}}, 0,
       0, 2, 0, 10},
      // A type the server cannot check gains each tier as long after the first sync as all
      // tiers before it took, however often the device syncs.
      {"unchecked type", 0, {{"UnlockHeroestier", 3}}, 0, 0, 2, 1, 11},
      {"unchecked type at once again", 0, {{"UnlockHeroestier", 3}}, 0, 0, 2, 1, 11},
      {"unchecked type a minute on", 60, {{"UnlockHeroestier", 3}}, 0, 0, 2, 2, 12},
      {"unchecked type a minute more", 60, {{"UnlockHeroestier", 3}}, 0, 0, 2, 2, 12},
      {"unchecked type three minutes on", 60, {{"UnlockHeroestier", 3}}, 0, 0, 2, 3, 13},
      {"a lower claim lowers nothing", 0, {{"TapCounttier", 0}}, 0, 0, 2, 3, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdvanceClock(std::chrono::seconds(c.wait));
    const ProtocolReply reply = Sync(c.claim);
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    const Json& tiers = reply.body["achievement_tiers"];
    EXPECT_EQ(tiers["ReachStage"], c.reachStage);
    EXPECT_EQ(tiers["PrestigeCount"], c.prestigeCount);
    EXPECT_EQ(tiers["TapCount"], c.tapCount);
    EXPECT_EQ(tiers["UnlockHeroes"], c.unlockHeroes);
    EXPECT_EQ(reply.body["diamond_received_achievement"], c.diamonds);
  }
  EXPECT_TRUE(Logged("claims ReachStage tier 3; the server allows 0"));
  EXPECT_TRUE(Logged("reports TapCount 1000000000"));
}

TEST_P(AchievementsServerTest, ADailyTaskPaysOnceADayOnlyWhenTheServersCountMeetsIt) {
  ASSERT_EQ(Sync({{"TapCountprogress", "10"}}).status, 200);  // the day's first counts
  ProtocolReply progress = Post("/rewards/daily_achievement/progress");
  ASSERT_EQ(progress.status, 200) << progress.body.dump();
  EXPECT_EQ(progress.body["daily_achievements"].size(), 2u) << "inactive rows are left out";
  EXPECT_EQ(Daily(progress, "Tap")["accomplished"], 0);
  EXPECT_FALSE(Daily(progress, "Tap")["collected"].get<bool>());
  EXPECT_TRUE(progress.body["expire_time"].get<std::string>().find("00:00:00") !=
              std::string::npos);

  // A forged claim: 30 taps counted, 50 needed.
  ASSERT_EQ(Sync({{"TapCountprogress", "40"}}).status, 200);
  ProtocolReply early = Post("/rewards/daily_achievement", {{"achievement_type", "Tap"}});
  ASSERT_EQ(early.status, 200);
  EXPECT_FALSE(early.body["progress"]["completed"].get<bool>());
  EXPECT_EQ(early.body["progress"]["accomplished"], 30);
  EXPECT_EQ(Counter("diamond_received_server"), 0);

  ASSERT_EQ(Sync({{"TapCountprogress", "60"}}).status, 200);
  ProtocolReply paid = Post("/rewards/daily_achievement", {{"achievement_type", "Tap"}});
  EXPECT_TRUE(paid.body["progress"]["completed"].get<bool>()) << paid.body.dump();
  EXPECT_EQ(paid.body["progress"]["rewards"][0]["data"]["count"], 5);
  ProtocolReply again = Post("/rewards/daily_achievement", {{"achievement_type", "Tap"}});
  EXPECT_FALSE(again.body["progress"]["completed"].get<bool>());
  EXPECT_TRUE(again.body["progress"]["collected"].get<bool>());
  EXPECT_EQ(Counter("diamond_received_server"), 5);

  // The device's own task pays once on its word; inactive and unknown types are refused.
  EXPECT_TRUE(Post("/rewards/daily_achievement", {{"achievement_type", "ClickFairies"}})
                  .body["progress"]["completed"]
                  .get<bool>());
  EXPECT_EQ(Counter("doom_received"), 1);
  EXPECT_EQ(Post("/rewards/daily_achievement", {{"achievement_type", "Pet"}}).status, 400);
  EXPECT_EQ(Post("/rewards/daily_achievement", {{"achievement_type", "Nope"}}).status, 400);

  // Past midnight UTC the day starts over from the counts it finds.
  AdvanceClock(12h);
  progress = Post("/rewards/daily_achievement/progress");
  EXPECT_EQ(Daily(progress, "Tap")["accomplished"], 0);
  EXPECT_FALSE(Daily(progress, "Tap")["collected"].get<bool>());
  EXPECT_FALSE(Daily(progress, "ClickFairies")["collected"].get<bool>());
}

// The device sends its counters in its big-number text, whose sums drift off the whole count.
TEST_P(AchievementsServerTest, DriftedDeviceCountsCountAsTheWholeNumbersTheyStandFor) {
  ASSERT_EQ(Sync({{"TapCountprogress", "1.000000000000001e+001"}}).status, 200);
  ASSERT_EQ(Sync({{"TapCountprogress", "5.999999999999999e+001"}}).status, 200);
  EXPECT_EQ(Daily(Post("/rewards/daily_achievement/progress"), "Tap")["accomplished"], 50)
      << "50 taps since the day began at 10, however the two drifted";
  const ProtocolReply paid = Post("/rewards/daily_achievement", {{"achievement_type", "Tap"}});
  EXPECT_TRUE(paid.body["progress"]["completed"].get<bool>()) << paid.body.dump();
  const ProtocolReply tiers =
      Sync({{"TapCountprogress", "9.999999999999999e+001"}, {"TapCounttier", 2}});
  ASSERT_EQ(tiers.status, 200);
  EXPECT_EQ(tiers.body["achievement_tiers"]["TapCount"], 2) << "99.999... taps are 100";

  const PlayerStore::AchievementRecord stored = server_->Players().Achievements(playerId_);
  for (const std::string& text : {stored.counters, stored.dayBase}) {
    SCOPED_TRACE(text);
    const Json counts = Json::parse(text);
    EXPECT_TRUE(counts["TapCount"].is_number_integer());
  }
  EXPECT_EQ(Json::parse(stored.counters)["TapCount"], 100);
  EXPECT_EQ(Json::parse(stored.dayBase)["TapCount"], 10);
}

// Records written before the counts were rounded keep their drifted values until the next sync.
TEST_P(AchievementsServerTest, DriftedCountsStoredEarlierAreReadAsWholeNumbers) {
  ASSERT_EQ(Sync({{"TapCountprogress", "10"}}).status, 200);
  ASSERT_TRUE(server_->Players().ChangeAchievements(
      playerId_, [](const PlayerStore::AchievementRecord& stored, const auto&) {
        PlayerStore::AchievementRecord record = stored;
        record.counters = R"({"TapCount":59.99999999999})";
        record.dayBase = R"({"TapCount":10.00000000001,"prestiges":0.0,"equipment":0.0})";
        record.milestoneBase = R"({"TapCount":29.99999999999,"prestiges":0.0,"equipment":0.0})";
        return std::optional<PlayerStore::AchievementChange>(PlayerStore::AchievementChange{record, {}});
      }));
  EXPECT_EQ(Daily(Post("/rewards/daily_achievement/progress"), "Tap")["accomplished"], 50);
  const ProtocolReply milestone = Post("/milestones/current");
  EXPECT_EQ(milestone.body["main_game_milestones"]["current_milestone"]["objectives"]["TapXTimes"]
                          ["accomplished"],
            30);
  // The same count again: not an advance, but now stored whole.
  ASSERT_EQ(Sync({{"TapCountprogress", "60"}}).status, 200);
  EXPECT_EQ(Json::parse(server_->Players().Achievements(playerId_).counters)["TapCount"], 60);
}

TEST_P(AchievementsServerTest, TheLoginStreakCountsUtcDates) {
  struct Step {
    const char* name;
    std::chrono::seconds after;
    bool collects;
    long long days;
  } steps[] = {
      {"first day", 0s, true, 1},
      {"same day", 6h, false, 1},
      {"next day", 12h, true, 2},  // 06:00 the next day
      {"next day again", 20h, true, 3},
      {"a day missed", 48h, true, 1},
  };
  double diamonds = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    AdvanceClock(s.after);
    const ProtocolReply reply = Post("/rewards/collect");
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    EXPECT_EQ(reply.body["did_collect"].get<bool>(), s.collects);
    EXPECT_EQ(reply.body["num_days"], s.days);
    if (s.collects) {
      diamonds += static_cast<double>(s.days);  // day n pays n diamonds
      EXPECT_EQ(reply.body["rewards"][0]["data"]["count"], s.days);
    }
    EXPECT_EQ(Counter("diamond_received_server"), diamonds);
  }
  const ProtocolReply sync = Post("/player/sync");
  EXPECT_EQ(sync.body["reward_num_days"], 1);
  EXPECT_TRUE(sync.body.contains("reward_last_collect"));
}

TEST_P(AchievementsServerTest, AMilestonePaysOnlyWhenEveryObjectiveIsMetAsTheServerKnowsThem) {
  ASSERT_EQ(Sync({{"TapCountprogress", "0"}}).status, 200);
  ProtocolReply current = Post("/milestones/current");
  ASSERT_EQ(current.status, 200);
  const Json& series = current.body["main_game_milestones"];
  EXPECT_EQ(series["current_milestone"]["milestone_index"], 1);
  EXPECT_EQ(series["current_milestone"]["objectives"]["TapXTimes"]["completion_requirement"], 30);

  // Refused in the body, which the device reads only under a success status.
  ProtocolReply early = Post("/milestones/collect");
  EXPECT_EQ(early.status, 200);
  EXPECT_EQ(early.body["_error"]["http_code"], 406);
  EXPECT_EQ(early.body["_error"]["extra"]["current_milestone"]["objectives"]["TapXTimes"]
                     ["accomplished"],
            0);
  EXPECT_TRUE(early.body["milestone_indexes"].is_array()) << early.body.dump();
  ASSERT_EQ(Sync({{"TapCountprogress", "35"}}).status, 200);
  ProtocolReply paid = Post("/milestones/collect");
  ASSERT_EQ(paid.status, 200) << paid.body.dump();
  EXPECT_EQ(paid.body["rewards"][0]["data"]["count"], 25);
  const Json& next = paid.body["main_game_milestones"];
  EXPECT_EQ(next["current_milestone"]["milestone_index"], 2);
  EXPECT_EQ(next["last_collected_milestone_advanced_start"], 5);
  EXPECT_EQ(next["milestone_indexes"][0]["index"], 1);
  // The next milestone counts from its own start: 35 taps are not 1000.
  EXPECT_EQ(next["current_milestone"]["objectives"]["TapXTimes"]["accomplished"], 0);
  EXPECT_EQ(Counter("diamond_received_server"), 25);
  EXPECT_EQ(Post("/milestones/collect", {{"season_id", 3}}).status, 400);
  EXPECT_EQ(Post("/player/sync").body["main_game_milestones"]["current_milestone"]
                                                               ["milestone_index"],
            2);
}

TEST_P(AchievementsServerTest, PastTheLastMilestoneACollectIsNotFound) {
  WriteDocument("MilestoneInfo.csv",
                "Index,Objectives,RewardString,AdvancedStart\n1,\"ReachStageX:1\",Diamonds:5,5\n");
  ASSERT_EQ(Post("/milestones/collect").status, 200);
  EXPECT_EQ(Post("/milestones/collect").status, 404);
  const ProtocolReply current = Post("/milestones/current");
  EXPECT_TRUE(current.body["main_game_milestones"]["current_milestone"]["collected"].get<bool>());
}

void UseShippedAchievements(const std::function<void(const std::string&, const std::string&)>& write) {
  std::ifstream in(platform::BuildPaths::SourceDir() + "/resources/Documents/AchievementInfo.csv");
  std::stringstream text;
  text << in.rdbuf();
  write("AchievementInfo.csv", text.str());
}

TEST_P(AchievementsServerTest, AKindTheServerKeepsIsTakenFromItsOwnCounters) {
  UseShippedAchievements([this](const std::string& n, const std::string& t) { WriteDocument(n, t); });
  const struct {
    const char* kind;
    const char* counter;  // the server's own, set before the claim; none when empty
    double value;
    long long tier;
  } cases[] = {
      {"TotalSkillPoints", "", 0, 0},      {"TotalSkillPoints", "skill_points_received", 10, 2},
      {"ChestTokens", "", 0, 0},           {"ChestTokens", "chest_tokens", 50, 3},
      {"Perk", "", 0, 0},                  {"Perk", "perks_used", 5, 2},
      {"Perk", "doom_spent", 20, 3},       {"PetLevel", "", 0, 0},
      {"ParticipatedTournament", "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.counter);
    if (*c.counter) server_->Players().SetCurrencies(playerId_, {{c.counter, c.value}});
    // The device claims the whole ladder, a sync after another.
    for (int sync = 0; sync < 3; ++sync) {
      const ProtocolReply reply = Sync({{std::string(c.kind) + "tier", 8},
                                        {std::string(c.kind) + "progress", "1e9"}});
      ASSERT_EQ(reply.status, 200) << reply.body.dump();
      EXPECT_EQ(reply.body["achievement_tiers"][c.kind], c.tier);
    }
  }
}

TEST_P(AchievementsServerTest, KindsTheServerCannotCountClimbOnlyAsFastAsPlay) {
  UseShippedAchievements([this](const std::string& n, const std::string& t) { WriteDocument(n, t); });
  const char* const counts[] = {"HelperLevels", "Glowkin", "UnlockHeroes", "Weapons"};
  Json everything = Json::object();
  for (const char* kind : counts) everything[std::string(kind) + "tier"] = 12;
  for (const char* kind : {"CollectGold", "HelperDPS", "PetLevel", "TotalSkillPoints", "Perk",
                           "ChestTokens", "ParticipatedTournament"}) {
    everything[std::string(kind) + "tier"] = 12;
  }
  // Gold and hero damage climb by orders of magnitude, the counts tier by tier. A whole climb
  // stands in one sync; syncing again at once gains nothing more.
  const struct {
    int seconds;  // since the first sync
    long long count;  // the tier of each counted kind
    long long gold, damage;
    long long diamonds;
  } cases[] = {
      {0, 1, 1, 1, 6 * 5},  // a new player's first sync: the first tier of each
      // Within the first minute: gold and damage up to 1e9, the counts still at their first.
      {59, 1, 4, 4, 4 * 5 + 70 + 80},
      {60, 2, 4, 4, 20 + 3 * 25 + 70 + 80},  // a minute on: the counts' second tier
      // Twenty minutes: damage of 1e30, not yet 1e45 (which a run reached within 83 minutes);
      // the counts' fifth tier, which needs 15 minutes (the sixth needs 31).
      {1200, 5, 8, 8, 140 + 3 * 160 + 280 + 335},
      // An hour: the whole damage ladder, gold to 1e60 but not 1e90; the counts' sixth tier.
      {3600, 6, 10, 10, 205 + 3 * 235 + 440 + 525},
  };
  int elapsed = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    AdvanceClock(std::chrono::seconds(c.seconds - elapsed));
    elapsed = c.seconds;
    for (int sync = 0; sync < 3; ++sync) {
      SCOPED_TRACE(sync);
      const ProtocolReply reply = Sync(everything);
      ASSERT_EQ(reply.status, 200) << reply.body.dump();
      const Json& tiers = reply.body["achievement_tiers"];
      for (const char* kind : counts) EXPECT_EQ(tiers[kind], c.count) << kind;
      EXPECT_EQ(tiers["CollectGold"], c.gold);
      EXPECT_EQ(tiers["HelperDPS"], c.damage);
      EXPECT_EQ(reply.body["diamond_received_achievement"], c.diamonds);
    }
  }
}

// A sync writes only what moved, one statement a table: the tiers that changed in one, and
// nothing at all when no counter and no tier moved. Each sync once rewrote every tier row, the
// goal record and the last-sync time.
TEST_P(AchievementsServerTest, ASyncWritesOnlyWhatMovedOneStatementATable) {
  ASSERT_EQ(Sync(Json::object()).status, 200);
  struct Case {
    const char* what;
    Json achievements;
    const char* logged;
  };
  const Case cases[] = {
      {"nothing moved", Json::object(), " 0 writes)"},
      {"two tiers, the counts and the diamonds they pay",
       {{"TapCounttier", 2}, {"TapCountprogress", "100"}, {"CollectGoldtier", 1}},
       " 3 writes)"},
      {"the same report again", {{"TapCounttier", 2}, {"TapCountprogress", "100"}}, " 0 writes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Sync(c.achievements).status, 200);
    std::string line;
    for (const std::string& logged : Logs()) {
      if (logged.rfind("POST /player/sync 200", 0) == 0) line = logged;
    }
    EXPECT_NE(line.find(c.logged), std::string::npos) << line;
  }
  EXPECT_EQ(Sync(Json::object()).body["achievement_tiers"]["TapCount"], 2);
}

}  // namespace
