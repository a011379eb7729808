// The solo raid model: which floors are playable, the art variants (never dividing by a count of
// 0), the reward documents, the farming floor's reset, a reply older than one already applied
// being dropped, a cleared floor's reward granted once, and leaderboard names kept verbatim.
#include "raid/modes/solo/SoloRaidModel.h"

#include <gtest/gtest.h>

#include <deque>

#include "data/InfoDocs.h"
#include "foundation/PlayerProfileSources.h"
#include "platform/core/GameObject.h"
#include "raid/RaidTestFixture.h"
#include "server/ServerTestSupport.h"

namespace {

using Json = platform::Json;

// Holds each request's completion until the test answers it, in any order.
class OutOfOrderTransport : public ServerTransport {
 public:
  // The two lists grow in step, so an index names the same send in both: requests[1] is the second
  // request and held[1] is the completion that answers it.
  std::vector<ServerHttpRequest> requests;
  std::vector<ServerHttpCompletion> held;
  void Send(ServerHttpRequest request, ServerHttpCompletion completion) override {
    requests.push_back(std::move(request));
    held.push_back(std::move(completion));
  }
  // Runs the completion right here, on the caller's stack, so the model has handled the reply when
  // this returns. The completion stays in the list, which keeps the later indices stable, and at()
  // throws when the test answers a request that was never sent.
  void Answer(std::size_t index, const Json& body) {
    held.at(index)(ServerHttpResponse{200, "OK", body.dump()});
  }
  void SetDefaultTimeout(double) override {}
  double DefaultTimeout() const override { return 30; }
};

class SoloRaidModelTest : public raid_test::RaidFixture {
 protected:
  void SetUp() override {
    RaidFixture::SetUp();
    ServerAPI::Init("no_ad_id", "player-123456", "token");
    transport = std::make_shared<OutOfOrderTransport>();
    // Set before the model is created, so the requests it sends land in the list and wait for the
    // test.
    ServerRequest::SetTransport(transport);
    model = platform::GameObject::Create("SoloRaidModel")->AddComponent<SoloRaidModel>();
  }
  void TearDown() override {
    // The model goes first and the base fixture last, the reverse of SetUp.
    platform::GameObject::DestroyImmediate(model->gameObject());
    RaidFixture::TearDown();
  }

  // A tower of floors 1 (entry) -> 2 -> 3 (exit).
  static Json Tower(int lastCompleted) {
    // The malformed parts are deliberate: floor 1 names its neighbour as the string "2", floor 2
    // lists an "x" beside the 3, and the last element is the number 5 instead of a floor. Parsing
    // has to yield three floors, with 3 as floor 2's only neighbour.
    return Json{{"world_id", 2},
                {"last_completed_floor_id", lastCompleted},
                {"universe_layout",
                 Json::array({Json{{"floor_id", 1}, {"connected_floors", {"2"}}, {"is_entry_point", true}},
                              Json{{"floor_id", 2}, {"connected_floors", {3, "x"}}},
                              Json{{"floor_id", 3}, {"is_exit_point", true}}, 5})}};
  }

  // The sequence holds a single lord and hp goes into its current blueprint, so passing 0
  // describes a floor with nothing left to fight, while 100 describes one just entered.
  static Json FloorWithLord(int floor, double hp) {
    return Json{{"floor_id", floor},
                {"current_attempt", 1},
                {"max_attacks", 3},
                {"gorak_lords",
                 {{"sequence", {"Enemy1"}},
                  {"blueprints", Json::array({Blueprint(100, 10, 0)})},
                  {"currentIndex", 0},
                  {"current", Blueprint(hp, 10, 0)}}},
                {"reward_list", Json::array({Json{{"item_type", "diamonds"}, {"data", {{"count", 5}}}}})}};
  }

  std::shared_ptr<OutOfOrderTransport> transport;
  SoloRaidModel* model = nullptr;

 private:
  // Being a member, it is built before SetUp and destroyed after TearDown, so it spans the
  // ServerAPI::Init and SetTransport calls made in between.
  server_test::ClientStateGuard client_;
};

TEST_F(SoloRaidModelTest, PlayableFloorsFollowTheLayoutFromTheLastCompletedFloor) {
  struct Case {
    int lastCompleted;
    std::vector<int> playable;
    bool completed;
  };
  // With nothing completed the entry floor is open; after that the neighbours of the last
  // completed floor are. Completing floor 3, the exit, leaves nothing playable and finishes the
  // tower. The loop below also asks for floor 4, which the layout doesn't have, and it must never
  // be playable.
  const Case cases[] = {{0, {1}, false}, {1, {2}, false}, {2, {3}, false}, {3, {}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastCompleted);
    model->ParseSoloRaidDict(Tower(c.lastCompleted));
    std::vector<int> playable;
    for (int f = 1; f <= 4; ++f) {
      if (model->IsFloorPlayable(f)) playable.push_back(f);
    }
    EXPECT_EQ(playable, c.playable);
    EXPECT_EQ(model->IsSoloRaidCompleted(), c.completed);
  }
  // The layout kept its order and skipped the element that is no floor.
  ASSERT_EQ(model->FloorLayouts.size(), 3u);
  EXPECT_EQ(model->GetFloorLayoutInfo(2)->ConnectedFloors, std::vector<int>{3});
}

TEST_F(SoloRaidModelTest, MissingKeysTakeTheirDefaultsOrKeepTheValue) {
  model->ParseSoloRaidDict(Json{{"world_id", 4}, {"max_world_id", 3}, {"current_world_id", 4}});
  // The empty object shows the two treatments of a missing key: world_id falls back to 0, while
  // the highest completed world (3) and the displayed world (4) keep what the first call gave
  // them.
  model->ParseSoloRaidDict(Json::object());
  EXPECT_EQ(model->WorldId, 0);
  EXPECT_EQ(model->HighestCompletedWorldId, 3);
  EXPECT_EQ(model->StatsDisplayWorldID, 4);
  // The highest completed world is also readable through PlayerProfileSources, and must match the
  // model's own field there.
  EXPECT_EQ(PlayerProfileSources::Get().soloRaidHighestCompletedWorldId(), 3);
  // The player sync keeps the count without the key and takes it with it.
  model->SyncToServer(Json{{"other", 1}});
  EXPECT_EQ(model->HighestCompletedWorldId, 3);
  // The count arrives as a string here and must still be read as the number 5.
  model->SyncToServer(Json{{"max_world_id", "5"}});
  EXPECT_EQ(model->HighestCompletedWorldId, 5);
  // Not a dictionary at all: every value its default, nothing thrown.
  model->ParseSoloRaidDict(Json("not a state"));
  EXPECT_TRUE(model->FloorLayouts.empty());
}

TEST_F(SoloRaidModelTest, ArtVariantsCycleAndACountOfZeroNeverDivides) {
  struct Case {
    int p, w, d;
    std::vector<int> portal, world, difficulty;
  };
  // Worked through for counts 3, 2, 4: the portal cycles 1 to 3, the world art steps after each
  // full portal cycle, and the difficulty after each full world cycle. So world 4 gives 1, 2, 1
  // and world 7 gives 1, 1, 2. With a portal count of 0 the portal number just follows the world
  // and the other two stay at 1. With a world count of 0 the world art keeps climbing without
  // wrapping, reaching 4 at world 7.
  const Case cases[] = {
      {3, 2, 4, {1, 2, 3, 1, 2, 3, 1}, {1, 1, 1, 2, 2, 2, 1}, {1, 1, 1, 1, 1, 1, 2}},
      {0, 4, 4, {1, 2, 3, 4, 5, 6, 7}, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}},
      {2, 0, 0, {1, 2, 1, 2, 1, 2, 1}, {1, 1, 2, 2, 3, 3, 4}, {1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p << "," << c.w << "," << c.d);
    std::vector<int> portal, world, difficulty;
    for (int w = 1; w <= 7; ++w) {
      portal.push_back(SoloRaidVariants::Portal(w, c.p));
      world.push_back(SoloRaidVariants::World(w, c.p, c.w));
      difficulty.push_back(SoloRaidVariants::Difficulty(w, c.p, c.w, c.d));
    }
    EXPECT_EQ(portal, c.portal);
    EXPECT_EQ(world, c.world);
    EXPECT_EQ(difficulty, c.difficulty);
  }
}

TEST_F(SoloRaidModelTest, RewardRowsWithoutALevelAreSkippedButRaiseTheHighestWorld) {
  SoloRaidModel& fresh = *model;
  // The tables and the maximum start empty, so the expectations below depend on the rows given
  // here and on nothing parsed earlier.
  fresh.FloorRewards.clear();
  fresh.FarmingRewards.clear();
  fresh.MaxWorldId = 0;
  // Each row is one case: a plain reward; a blank reward with an avatar, which becomes
  // "Avatar:Avatar7"; neither of the two, which stores nothing; and world 9 without a level, which
  // stores nothing but still lifts MaxWorldId to 9.
  const InfoDoc levels = InfoDocs::ParseInfoDoc(
      "SoloRaidLevelInfo",
      "WorldID,LevelID,Reward,AvatarReward,NewPlayerReward\n1,1,Diamonds:5,,\n1,2,  ,Avatar7,\n"
      "1,3,,,\n9,,Diamonds:1,,\n");
  fresh.ParseLevelInfo(levels);
  const InfoDoc farming = InfoDocs::ParseInfoDoc("SoloRaidFarmingLevelInfo",
                                                 "WorldID,Reward,AvatarReward,NewPlayerReward\n1,RaidCard:3,,\n");
  fresh.ParseFarmingLevelInfo(farming);
  EXPECT_EQ(fresh.MaxWorldId, 9);
  ASSERT_EQ(fresh.FloorRewards[1].size(), 2u);
  EXPECT_EQ(fresh.FloorRewards[1][1].RewardString, std::optional<std::string>("Avatar:Avatar7"));
  EXPECT_EQ(fresh.GetReward(1, 3), nullptr);
  // Level 0 is the farming floor, so this answer comes from the farming table and not from the
  // level rows.
  ASSERT_NE(fresh.GetReward(1, 0), nullptr);
  EXPECT_EQ(fresh.GetReward(1, 0)->RewardString, std::optional<std::string>("RaidCard:3"));
  EXPECT_EQ(fresh.GetReward(9, 1), nullptr);
}

TEST_F(SoloRaidModelTest, TheFarmingFloorCountsAsDoneOnlyUntilItsResetTime) {
  const DateTime now = ZVTime::currentTimeUTC();
  // Both replies say the floor was completed an hour ago and differ only in the reset time. Two
  // hours ahead, the completion still counts; half an hour back, it has lapsed and the floor is
  // open again.
  auto farm = [&](double resetInHours) {
    return Json{{"farming_info",
                 {{"floor_id", 0},
                  {"completion_date", now.AddHours(-1).ToString("o")},
                  {"farm_reset_time", now.AddHours(resetInHours).ToString("o")}}}};
  };
  model->ParseSoloRaidDict(farm(2));
  EXPECT_TRUE(model->HasCompletedFarmingFloor);
  EXPECT_FALSE(model->IsFloorPlayable(0));
  model->ParseSoloRaidDict(farm(-0.5));
  EXPECT_FALSE(model->HasCompletedFarmingFloor);
  EXPECT_TRUE(model->IsFloorPlayable(0));
  // Without a reset time it resets at the next UTC midnight.
  model->ParseSoloRaidDict(Json{{"farming_info", Json::object()}});
  // Date() drops the time of day, so a reply parsed at 15:00 on the 3rd expects 00:00 on the 4th.
  EXPECT_EQ(model->FarmingFloorResetTime, now.Date().AddDays(1));
}

TEST_F(SoloRaidModelTest, AReplyOlderThanOneAppliedIsDropped) {
  int updates = 0;
  platform::Connection heard = model->SoloRaidInfoUpdatedDelegate.Connect([&] { ++updates; });
  model->UpdateFromServer({}, true);
  model->Initiate(1, {});
  // Both requests are now in flight: index 0 is the state request and index 1 the one that enters
  // floor 1. They are answered in the reverse order below.
  ASSERT_EQ(transport->held.size(), 2u);
  Json entered = Tower(0);
  entered["floor_info"] = FloorWithLord(1, 100);
  transport->Answer(1, entered);
  EXPECT_EQ(model->CurrentFloorId, 1);
  // The state request was sent first; its late reply would forget the entered floor.
  transport->Answer(0, Tower(0));
  EXPECT_EQ(model->CurrentFloorId, 1);
  EXPECT_TRUE(model->IsPortalEntered(1));
  // The dropped reply must not raise the update event either, so the count stays at the one from
  // the reply that was applied.
  EXPECT_EQ(updates, 1);
}

TEST_F(SoloRaidModelTest, AClearedFloorIsGrantedOnceAndFailedSubmissionsRaiseNoEvent) {
  int submitted = 0;
  platform::Connection heard = model->SoloRaidAttackSubmittedDelegate.Connect([&] { ++submitted; });
  model->SubmitAttack(1, Json::array(), Json::array(), Json::object(), 0, {});
  // The transport reports 200, and the refusal sits in the body's "_error". The tower state it
  // carries under "raid_info" is applied all the same, which is why floor 1 counts as completed
  // below although no event fires and no reward is pending.
  Json refused = Json{{"_error", {{"http_code", 409}, {"message", "no"}, {"extra", {{"raid_info", Tower(1)}}}}}};
  transport->held.at(0)(ServerHttpResponse{200, "OK", refused.dump()});
  EXPECT_EQ(submitted, 0);
  EXPECT_EQ(model->LastCompletedFloor, 1);
  EXPECT_FALSE(model->pendingRewardList.has_value());

  model->SubmitAttack(2, Json::array(), Json::array(), Json::object(), 0, {});
  Json cleared = Tower(2);
  // The lord at 0 hp together with 2 as the last completed floor makes this the clearing reply,
  // whose reward_list becomes the pending reward.
  cleared["floor_info"] = FloorWithLord(2, 0);
  transport->Answer(1, cleared);
  EXPECT_EQ(submitted, 1);
  ASSERT_TRUE(model->pendingRewardList.has_value());
  EXPECT_EQ(model->floorsClearedThisSession, 1);
  int ends = 0;
  // The first call takes the pending list, so the second finds nothing to show. Both must still
  // run the callback, or a caller waiting for the animations to end would wait forever.
  model->DisplayPendingRewardAnimations([&] { ++ends; });
  EXPECT_FALSE(model->pendingRewardList.has_value());
  model->DisplayPendingRewardAnimations([&] { ++ends; });
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(model->currentCacheInvalidated);
  EXPECT_TRUE(model->leaderboardCacheInvalidated);
}

TEST_F(SoloRaidModelTest, LeaderboardNamesAreKeptVerbatimAndBadRowsSkipped) {
  // Three kinds of bad input in one reply: a string among the clan rows, a string where the global
  // list belongs, and no further list at all. The good clan row must survive them, with its colour
  // tags untouched.
  const SoloRaidLeaderboardEntries entries = SoloRaidLeaderboardEntries::FromJson(Json{
      {"clan", Json::array({Json{{"rank", 1}, {"display_name", "<color=red>Me</color>"},
                                 {"completion_time_in_seconds", 75}, {"did_fast_travel", true}},
                            "junk"})},
      {"global", "not a list"}});
  ASSERT_EQ(entries.clanLeaderboard.size(), 1u);
  EXPECT_EQ(entries.clanLeaderboard[0].playerName, "<color=red>Me</color>");
  EXPECT_EQ(entries.clanLeaderboard[0].time.TotalSeconds(), 75);
  EXPECT_TRUE(entries.clanLeaderboard[0].didFastTravel);
  EXPECT_TRUE(entries.worldLeaderboard.empty());
  EXPECT_TRUE(entries.allLeaderboard.empty());
}

}  // namespace
