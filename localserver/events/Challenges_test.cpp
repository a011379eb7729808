// Challenge tournaments on both backends: a join makes the run its own player tied to the main
// one, once per challenge and only in the join window; the run's forged stages are bounded by the
// offline cap; the bucket ranks by stage; the main player alone is paid, once, after the end; and
// the challenge points paid rank the lifetime board.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using Json = platform::Json;
using Player = TestPlayer;
using namespace std::chrono_literals;

constexpr long long kChallengeEpoch = 1767312000;  // a challenge starts here

class ChallengesServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    WriteSchedule(10);
    WriteDocument("ChallengeTournamentStartingInfo.csv",
                  "TourneyID,ServerVarOverrides,DiscoveryPool\nSpeedrun,,PoolA\n");
    WriteDocument("ChallengeTournamentRewardInfo.csv",
                  "PrizeType,PrizeID,StartRank,EndRank,Diamonds,ChallengePoints\n"
                  "Type1,1,0,0,300,40\nType1,1,1,1,250,30\nType1,1,2,10,100,10\n");
    frozenAt_ = kChallengeEpoch + 100;
  }

  // A challenge a day from the epoch, joinable for an hour and running two, a report carried at
  // most `offlineCap` stages past the last one.
  void WriteSchedule(int offlineCap) {
    const std::string cap = std::to_string(offlineCap);
    WriteDocument("ServerVarsInfo.csv",
                  "ServerVarsKey,Google,Amazon\n"
                  "challengeScheduleEpoch," +
                      std::to_string(kChallengeEpoch) + "," + std::to_string(kChallengeEpoch) +
                      "\n"
                      "challengePeriodSeconds,86400,86400\n"
                      "challengeJoinSeconds,3600,3600\n"
                      "challengeDurationSeconds,7200,7200\n"
                      "challengeTournamentOfflineStageCap," +
                      cap + "," + cap + "\n");
  }

  // The run a join makes, signed in as its own player.
  Player Run(const ProtocolReply& joined) {
    Player run;
    run.client = std::make_unique<ProtocolTestClient>(Client());
    run.client->token = joined.body.value("auth_token", "");
    run.id = joined.body.value("player_id", "");
    return run;
  }
  double Diamonds(const Player& p) {
    return server_->Players().Currencies(p.id)["diamond_received_server"];
  }
};

SKYREND_TEST_ON_BOTH_BACKENDS(ChallengesServerTest);

TEST_P(ChallengesServerTest, RunsJoinOnceAreBoundedRankedAndPaidToTheMainPlayerOnce) {
  Player ann = Make(), bo = Make();
  const ProtocolReply annJoin = Post(ann, "/challenge_tournament/join");
  ASSERT_EQ(annJoin.status, 200) << annJoin.body.dump();
  EXPECT_NE(annJoin.body.value("player_id", ""), ann.id) << "the run is its own player";
  EXPECT_EQ(Post(ann, "/challenge_tournament/join").status, 409) << "once per challenge";
  Player annRun = Run(annJoin);
  EXPECT_EQ(Post(annRun, "/challenge_tournament/join").status, 409) << "a run joins nothing";
  const ProtocolReply boJoin = Post(bo, "/challenge_tournament/join");
  ASSERT_EQ(boJoin.status, 200);
  Player boRun = Run(boJoin);

  // The info names the joined bucket to the main player and to its run alike.
  const ProtocolReply info = Post(annRun, "/challenge_tournament");
  ASSERT_EQ(info.status, 200);
  EXPECT_TRUE(info.body["current"].contains("tournament_bucket"));
  EXPECT_TRUE(Post(ann, "/challenge_tournament").body["entered_current_join_period"].get<bool>());

  // A forged stage is cut to the cap over the last accepted one and to what play reaches since
  // the join; the main player reports none.
  struct Case {
    long long asked;
    std::chrono::seconds after;
    long long accepted;
    bool surpassed;
  };
  // A stage near the start is a wave of 8 kills and a boss of 0.3 s each, widened by half:
  // 1.8 s; a second after the join reaches none. A stage is reported some time after it was
  // reached, and an attack that clears a wave takes the next at once: a second after a late
  // report, the next stage is believed.
  const Case cases[] = {{3, 1s, 1, true},    {500, 60s, 11, true}, {15, 60s, 15, false},
                        {16, 1s, 16, false}, {30, 1s, 26, true},   {3, 60s, 26, false},
                        {31, 60s, 31, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    AdvanceClock(c.after);
    const ProtocolReply r = Post(annRun, "/challenge_tournament/leaderboard/submit", {{"stage", c.asked}});
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.body.value("stage", 0), c.accepted);
    EXPECT_EQ(r.body.value("surpassed_max_advancement", false), c.surpassed);
  }
  EXPECT_EQ(Post(ann, "/challenge_tournament/leaderboard/submit", {{"stage", 5}}).status, 406);
  AdvanceClock(1s);
  ASSERT_EQ(Post(boRun, "/challenge_tournament/leaderboard/submit", {{"stage", 8}}).status, 200);
  // A run's row shows its main player's looks, as the server keeps them.
  ASSERT_TRUE(server_->Players().ChangeLooks(ann.id, [](const PlayerStore::LooksRecord& looks) {
    PlayerStore::LooksRecord next = looks;
    next.avatar = "Avatar4";
    next.title = 3;
    return std::optional<PlayerStore::LooksRecord>(next);
  }));
  const ProtocolReply board = Post(bo, "/challenge_tournament/leaderboard");
  ASSERT_EQ(board.status, 200);
  EXPECT_EQ(board.body["player_self"].value("rank", 0), 2);
  ASSERT_EQ(board.body["leaderboard"].size(), 2u);
  EXPECT_EQ(board.body["leaderboard"][0].value("current_avatar", ""), "Avatar4");
  EXPECT_EQ(board.body["leaderboard"][0].value("current_title", -1), 3);
  EXPECT_EQ(board.body["leaderboard"][0].value("avatar_frame_id", ""), "None");
  EXPECT_EQ(board.body["leaderboard"][1].value("current_avatar", ""), "Avatar1") << "unchanged looks";

  // Paid after the end, to the main player, once.
  EXPECT_EQ(Post(ann, "/challenge_tournament/reward/collect").status, 409);
  AdvanceClock(7200s);
  EXPECT_EQ(Post(annRun, "/challenge_tournament/leaderboard/submit", {{"stage", 22}}).status, 409);
  EXPECT_EQ(Post(annRun, "/challenge_tournament/reward/collect").status, 403);
  const double before = Diamonds(ann);
  ASSERT_EQ(Post(ann, "/challenge_tournament/reward/collect").status, 200);
  EXPECT_EQ(Diamonds(ann) - before, 300) << "the sole first place";
  EXPECT_EQ(Post(ann, "/challenge_tournament/reward/collect").status, 404);
  const double boBefore = Diamonds(bo);
  ASSERT_EQ(Post(bo, "/challenge_tournament/reward/collect").status, 200);
  EXPECT_EQ(Diamonds(bo) - boBefore, 100);

  // The prizes' challenge points are the main players', ranked over their lifetime.
  EXPECT_EQ(server_->Players().Currencies(ann.id)["challenge_points"], 40);
  const ProtocolReply lifetime = Post(boRun, "/challenge_tournament/lifetime_points_leaderboard");
  ASSERT_EQ(lifetime.status, 200) << lifetime.body.dump();
  ASSERT_EQ(lifetime.body["leaderboard"].size(), 2u);
  EXPECT_EQ(lifetime.body["leaderboard"][0].value("total_challenge_points_received", 0.0), 40);
  EXPECT_EQ(lifetime.body["leaderboard"][1].value("total_challenge_points_received", 0.0), 10);
  for (const char* look : {"current_avatar", "avatar_frame_id", "current_title"}) {
    EXPECT_TRUE(lifetime.body["leaderboard"][0].contains(look)) << look << ": the row shows its player's looks";
  }
  ASSERT_FALSE(lifetime.body["players_rank"].empty()) << "a run sees its main player's place";
  EXPECT_EQ(lifetime.body["players_rank"].back().value("rank", 0), 2);
}

// The progression reward is the row of the challenge's type with the highest stage reached, not
// the sum of the rows reached; it is off for a challenge that ended before the feature's start.
TEST_P(ChallengesServerTest, TheProgressionRewardIsTheHighestRowReachedOfTheChallengesType) {
  WriteDocument("ChallengeTournamentRewardInfo.csv",
                "PrizeType,PrizeID,StartRank,EndRank,Diamonds,ChallengePoints\n"
                "Type1,1,0,100,10,0\n");
  WriteDocument("ChallengeTournamentProgressionRewardInfo.csv",
                "TourneyID,RewardStage,RewardString_Type1,RewardString_Type2,RewardString_Type3\n"
                "Speedrun,1,ChallengePoints:5,,\nSpeedrun,11,ChallengePoints:15,,\n"
                "Speedrun,-1,ChallengePoints:900,,\nOther,1,ChallengePoints:700,,\n"
                "Speedrun,31,ChallengePoints:40,,\n");
  struct Case {
    long long stage;
    double points;
  };
  const Case cases[] = {{1, 5}, {10, 5}, {11, 15}, {21, 15}, {31, 40}};
  std::vector<Player> players;
  for (const Case& c : cases) {
    players.push_back(Make());
    const ProtocolReply joined = Post(players.back(), "/challenge_tournament/join");
    ASSERT_EQ(joined.status, 200);
    Player run = Run(joined);
    for (long long stage = 11; stage <= c.stage + 9; stage += 10) {
      AdvanceClock(60s);
      ASSERT_EQ(Post(run, "/challenge_tournament/leaderboard/submit",
                     {{"stage", std::min(stage, c.stage)}})
                    .status,
                200);
    }
  }
  AdvanceClock(7200s);
  for (size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(cases[i].stage);
    ASSERT_EQ(Post(players[i], "/challenge_tournament/reward/collect").status, 200);
    EXPECT_EQ(server_->Players().Currencies(players[i].id)["challenge_points"], cases[i].points);
  }
}

TEST_P(ChallengesServerTest, AChallengeThatEndedBeforeTheProgressionFeatureStartedPaysNoProgression) {
  WriteDocument("ServerVarsInfo.csv",
                "ServerVarsKey,Google,Amazon\n"
                "challengeScheduleEpoch," +
                    std::to_string(kChallengeEpoch) + "," + std::to_string(kChallengeEpoch) +
                    "\n"
                    "challengeDurationSeconds,7200,7200\n"
                    "challengeTournamentProgressionRewardsStartDate,2030-01-01 00:00:00,"
                    "2030-01-01 00:00:00\n");
  WriteDocument("ChallengeTournamentRewardInfo.csv",
                "PrizeType,PrizeID,StartRank,EndRank,Diamonds,ChallengePoints\n"
                "Type1,1,0,100,10,0\n");
  WriteDocument("ChallengeTournamentProgressionRewardInfo.csv",
                "TourneyID,RewardStage,RewardString_Type1,RewardString_Type2,RewardString_Type3\n"
                "Speedrun,0,ChallengePoints:5,,\n");
  Player ann = Make();
  ASSERT_EQ(Post(ann, "/challenge_tournament/join").status, 200);
  AdvanceClock(604800s);
  ASSERT_EQ(Post(ann, "/challenge_tournament/reward/collect").status, 200);
  EXPECT_EQ(server_->Players().Currencies(ann.id)["challenge_points"], 0);
}

// The device offers a collection for the challenge its info shows as joined and over: once the
// prize is collected the ended challenge is shown as a seat no longer held, so nothing offers a
// second collection, which the server would refuse.
TEST_P(ChallengesServerTest, AnEndedChallengeIsShownJoinedUntilItsPrizeIsCollected) {
  Player ann = Make();
  ASSERT_EQ(Post(ann, "/challenge_tournament/join").status, 200);
  AdvanceClock(7200s);
  const ProtocolReply ended = Post(ann, "/challenge_tournament");
  ASSERT_EQ(ended.status, 200);
  EXPECT_TRUE(ended.body["current"].contains("tournament_bucket"));
  EXPECT_TRUE(ended.body["uncollected"].contains("tournament_bucket"));
  ASSERT_EQ(Post(ann, "/challenge_tournament/reward/collect").status, 200);
  const ProtocolReply collected = Post(ann, "/challenge_tournament");
  ASSERT_EQ(collected.status, 200);
  EXPECT_FALSE(collected.body.contains("uncollected"));
  EXPECT_FALSE(collected.body["current"].contains("tournament_bucket")) << collected.body.dump();
  EXPECT_TRUE(collected.body["entered_current_join_period"].get<bool>()) << "the player did enter it";
}

TEST_P(ChallengesServerTest, TheJoinWindowCloses) {
  Player ann = Make();
  AdvanceClock(3600s);
  EXPECT_EQ(Post(ann, "/challenge_tournament/join").status, 409);
  const ProtocolReply info = Post(ann, "/challenge_tournament");
  ASSERT_EQ(info.status, 200);
  EXPECT_FALSE(info.body["current"].contains("tournament_bucket"));
  EXPECT_TRUE(info.body["next"].contains("tournament_join_start"));
}

// The shipped challenge types send their runs' bonuses, and a run's prestige starts again where
// they say, as the device shows it: the fourth type's run (Relentless) remembers half the stage,
// the first type's starts at 1.
TEST_P(ChallengesServerTest, ARunsPrestigeStartsWhereItsChallengesBonusesSay) {
  WriteShippedDocument("ChallengeTournamentStartingInfo.csv");
  const struct {
    long long challenge;
    const char* type;
    const char* bonuses;
    long long start;
  } cases[] = {{0, "Speedrun", "", 1}, {3, "Relentless", "MemoryClan:0.5", 75}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // In the challenge's join window.
    const long long at = kChallengeEpoch + c.challenge * 86400 + 100;
    AdvanceClock(std::chrono::seconds(at - frozenAt_.load() - clockShift_.load()));
    Player main = Make();
    const ProtocolReply joined = Post(main, "/challenge_tournament/join");
    ASSERT_EQ(joined.status, 200) << joined.body.dump();
    Player run = Run(joined);
    const ProtocolReply info = Post(run, "/challenge_tournament");
    ASSERT_EQ(info.status, 200);
    EXPECT_EQ(info.body["current"].value("infodoc_id", ""), c.type);
    EXPECT_EQ(info.body["current"].value("bonus_string", "?"), c.bonuses);
    AdvanceClock(600s);
    run.client->headerOverrides["X-Skr-Current-Stage"] = "150";
    ASSERT_EQ(Post(run, "/player/sync").status, 200);
    const ProtocolReply prestige =
        Post(run, "/prestige/prestige", {{"stage", 150}, {"prestige_count", 0}});
    ASSERT_EQ(prestige.status, 200) << prestige.body.dump();
    EXPECT_EQ(prestige.body.value("start_stage", 0), c.start);
    EXPECT_EQ(server_->Players().Prestige(run.id).startStage, c.start);
    // The main game's prestige starts at 1 whatever its run's challenge says.
    main.client->headerOverrides["X-Skr-Current-Stage"] = "150";
    ASSERT_EQ(Post(main, "/player/sync").status, 200);
    const ProtocolReply own =
        Post(main, "/prestige/prestige", {{"stage", 150}, {"prestige_count", 0}});
    ASSERT_EQ(own.status, 200) << own.body.dump();
    EXPECT_EQ(own.body.value("start_stage", 0), 1);
  }
}

// With the shipped talents and passive skills a run's score is believed as far as the splash
// skips the run holds carry the battle: a minute after the join a run reaches stage 34, a run
// holding Heavy Strikes and Quick Shadows 4 stages a boss further (129), a run whose pets stand
// at 25 levels, the pet skill's first level, 2 a boss (67). (The offline cap of a report lifted.)
TEST_P(ChallengesServerTest, ARunsHeldSplashSkipsCarryItsScoreFurther) {
  WriteSchedule(100000);
  WriteShippedDocument("SkillTreeInfo2.0.csv");
  WriteShippedDocument("PassiveSkillInfo.csv");
  const struct {
    const char* name;
    std::vector<std::string> talents;
    int petLevels;
    long long stage;
  } cases[] = {{"none", {}, 0, 34},
               {"Heavy Strikes and Quick Shadows", {"HeavyStrikes", "CloneSkillBoost"}, 0, 129},
               {"25 pet levels", {}, 25, 67}};
  std::vector<Player> mains, runs;
  for (const auto& c : cases) {
    mains.push_back(Make());
    const ProtocolReply joined = Post(mains.back(), "/challenge_tournament/join");
    ASSERT_EQ(joined.status, 200) << joined.body.dump();
    runs.push_back(Run(joined));
    const std::string& run = runs.back().id;
    ASSERT_TRUE(server_->Players().ChangeSkillTree(
        run, [&c](const std::map<std::string, int>&, const std::map<std::string, double>&) {
          PlayerStore::SkillTreeChange change;
          for (const std::string& talent : c.talents) change.levels[talent] = 1;
          return std::optional<PlayerStore::SkillTreeChange>(change);
        }));
    ASSERT_TRUE(server_->Players().ChangePets(
        run, [&c](const PlayerStore::PetRecord&, const std::map<std::string, double>&) {
          PlayerStore::PetChange change;
          change.xpDeltas["Pet2"] = 100LL * c.petLevels;
          return std::optional<PlayerStore::PetChange>(change);
        }));
  }
  AdvanceClock(60s);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const ProtocolReply reply =
        Post(runs[i], "/challenge_tournament/leaderboard/submit", {{"stage", 999999}});
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    EXPECT_EQ(reply.body["stage"], cases[i].stage);
    EXPECT_EQ(reply.body["surpassed_max_advancement"], true);
  }
}

}  // namespace
