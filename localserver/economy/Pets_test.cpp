// The pets' server side on a small catalogue of its own: eggs ripen by the server's clock up to
// the cap and hatch only pets the stage unlocks, ad eggs are counted per UTC day, the sync reports
// the pet keys, and a pet quest goes through its offer, dispatch, wait and one collection, with
// rerolls priced from the server's own count and diamonds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "localserver/core/DocumentStore.h"
#include "localserver/core/ServerTestFixture.h"
#include "localserver/events/SeasonServer.h"
#include "localserver/storage/PlayerStore.h"

namespace {

using Json = platform::Json;
using std::chrono::hours;
using std::chrono::seconds;

class PetsServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    WriteDocument("PetInfo.csv",
                  "PetID,PetType,UnlockStage,IsActive\nPet1,Legacy,1,True\nPet2,Exotic,1,True\n"
                  "Pet3,Legacy,500,True\nPet4,Legacy,1,False\n");
    WriteDocument("EndgamePetInfo.csv",
                  "PetID,PetType,UnlockStage,IsActive\n"
                  "SeasonalPet1,Endgame,0,True\n");
    WriteDocument("PetEggInfo.csv",
                  "EggKind,PetsPerEgg,MinLevels,MaxLevels\nRegular,1,2,2\n"
                  "Ad,1,1,1\nSeasonal,1,3,3\n");
    WriteDocument("PetQuestLevelInfo.csv",
                  "PlayerTrait,LVL1,LVL2\nPetQuestLevel,1,2\nTotalPetLevelRequired,0,10\n"
                  "QuestSlots,2,3\nDifficultyChancePerLevel,\"1,0\",\"0,1\"\n");
    WriteDocument("PetQuestOfferInfo.csv",
                  "Rarity,NumPets,TotalLevel,DurationSeconds,BaseXp,PowerLevel\n0,2,3,600,70,0\n"
                  "1,1,1,900,90,1\n");
    WriteDocument("PetPowerInfo.csv",
                  "PowerID,BonusType,BonusAmount,AmountPerLevel,DurationSeconds\n"
                  "TapFury,TapDamage,1.5,0.25,900\n");
    WriteDocument("ServerVarsInfo.csv",
                  "ServerVarsKey,Google,Amazon\npetQuestsTotalPetsRequired,4,4\n");
    FreezeClock();
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
  }
  ProtocolReply Post(const std::string& path, Json extra = Json::object()) {
    Json body = {{"ad_id", client_->adId}, {"player_id", playerId_}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return client_->Post(path, body);
  }
  std::map<std::string, int64_t> Xp() {
    std::map<std::string, int64_t> xp;
    const ProtocolReply list = Post("/pet/list");
    for (const Json& e : list.body["list"]) {
      xp[e["pet_id"].get<std::string>()] = e["xp"].get<int64_t>();
    }
    return xp;
  }
  void GiveXp(const std::map<std::string, int64_t>& xp) {
    server_->Players().ChangePets(
        playerId_, [&](const PlayerStore::PetRecord&, const std::map<std::string, double>&) {
          PlayerStore::PetChange change;
          change.xpDeltas = xp;
          return std::optional(change);
        });
  }

  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(PetsServerTest);

TEST_P(PetsServerTest, EggsRipenByTheServersClockUpToTheCapWhateverTheClientSays) {
  // The first look starts the periods and gives the starting pet its level.
  EXPECT_EQ(Xp(), (std::map<std::string, int64_t>{{"Pet1", 100}}));
  struct Case {
    int hoursLater;
    int eggs;
  };
  // 4-hour periods, at most 2 eggs: exactly one period is a ripe egg; a long wait stops at 2.
  const Case cases[] = {{3, 0}, {1, 1}, {9, 2}, {30, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hoursLater);
    AdvanceClock(hours(c.hoursLater));
    const int64_t before = Xp()["Pet1"] + Xp()["Pet2"];
    const ProtocolReply reply = Post("/pet/collect", {{"eggs", 9}, {"NumberOfEggs", 9}});
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    EXPECT_EQ(reply.body["did_collect"].get<bool>(), c.eggs > 0);
    const Json rewards = reply.body.value("reward", Json::array());
    ASSERT_EQ(static_cast<int>(rewards.size()), c.eggs);
    for (const Json& r : rewards) {
      // Only pets the stage unlocks, active and not of the season.
      EXPECT_TRUE(r["id"] == "Pet1" || r["id"] == "Pet2") << r.dump();
      EXPECT_EQ(r["level"], 2);
    }
    EXPECT_EQ(Xp()["Pet1"] + Xp()["Pet2"], before + 200 * c.eggs) << "applied by the server";
  }
  EXPECT_EQ(Post("/pet/collect").body["did_collect"], false) << "collected once";
}

TEST_P(PetsServerTest, AdEggsAreCountedPerUtcDayAndTheSyncReportsThePetKeys) {
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Post("/pet/ad_collect").body["did_collect"], true);
  EXPECT_EQ(Post("/pet/ad_collect").body["did_collect"], false) << "two a day by default";
  Json sync = Post("/player/sync").body;
  EXPECT_EQ(sync["ad_eggs_collection"], 2);
  EXPECT_EQ(sync["pet_xp_sync_sum"], 300) << "the starting pet and two levels";
  EXPECT_TRUE(sync["pet_last_collect"].is_string());
  EXPECT_TRUE(sync["seasonal_pet_last_collect"].is_string());
  AdvanceClock(hours(24));
  EXPECT_EQ(Post("/player/sync").body["ad_eggs_collection"], 0);
  EXPECT_EQ(Post("/pet/ad_collect").body["did_collect"], true) << "a new day";
}

TEST_P(PetsServerTest, EndgameEggsHatchOnlyForAPlayerOfTheRunningSeasonFromItsStart) {
  WriteDocument("ServerVarsInfo.csv",
                "ServerVarsKey,Google,Amazon\nendgameSeasonJoinStage,500,500\n");
  Xp();  // the periods start, long before any season
  AdvanceClock(hours(40));
  long long prestiges = 0;
  auto prestigeFrom = [&](long long stage) {
    AdvanceClock(hours(1));
    client_->headerOverrides["X-Skr-Current-Stage"] = std::to_string(stage);
    ASSERT_EQ(Post("/player/sync").status, 200);
    ASSERT_EQ(Post("/prestige/prestige", {{"stage", stage}, {"prestige_count", prestiges}}).status,
              200);
    ++prestiges;
  };
  auto startSeason = [&] {
    DocumentStore documents((root_ / "docs").string());
    ScheduleStarts starts;
    starts.season = true;
    std::string why;
    const long long now = frozenAt_.load() + clockShift_.load();
    ASSERT_TRUE(SeasonServer::Start(server_->Players(), documents, starts, now, &why)) << why;
  };
  struct Case {
    const char* why;
    std::function<void()> before;
    const char* path;
    int status;
    int64_t seasonalXp;  // SeasonalPet1's experience afterwards
  };
  const Case cases[] = {
      {"no season at all", [] {}, "/seasonal_pet/collect", 409, 0},
      {"no season, combined", [] {}, "/pet/collect_with_seasonal", 409, 0},
      {"a season the player has not joined", startSeason, "/seasonal_pet/collect", 409, 0},
      {"joined an hour after the start: nothing ripe yet", [&] { prestigeFrom(600); },
       "/seasonal_pet/collect", 200, 0},
      {"16 h after the season's start: one egg of 3 levels",
       [&] { AdvanceClock(hours(15)); }, "/pet/collect_with_seasonal", 200, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    c.before();
    const ProtocolReply reply = Post(c.path);
    EXPECT_EQ(reply.status, c.status) << reply.body.dump();
    EXPECT_EQ(Xp()["SeasonalPet1"], c.seasonalXp);
  }
  EXPECT_EQ(Post("/seasonal_pet/collect").body["did_collect"], false) << "collected once";
}

TEST_P(PetsServerTest, AQuestIsOfferedDispatchedWithAFittingTeamAndPaysOnceAfterItsTime) {
  GiveXp({{"Pet2", 200}, {"Pet3", 100}});
  const Json list = Post("/pet/quests").body;
  ASSERT_EQ(list["inactive_quests"].size(), 2u) << list.dump();
  const Json quest = list["inactive_quests"][0];
  EXPECT_EQ(quest["difficulty"], 0);
  EXPECT_EQ(quest["pet_power"]["power_id"], "TapFury");
  const std::string id = quest["quest_id"];
  struct Case {
    const char* why;
    Json pets;
    int status;
  };
  const Case refused[] = {
      {"too few pets", Json::array({"Pet1"}), 406},
      {"a pet not owned", Json::array({"Pet1", "Pet4"}), 406},
      {"no pet at all", Json::array({"Pet1", "../Pet2"}), 406},
      {"one pet twice", Json::array({"Pet2", "Pet2"}), 406},
      {"team level 2 below 3", Json::array({"Pet1", "Pet3"}), 406},
      {"pets not a list", Json("Pet1"), 400},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Post("/pet/quests/dispatch",
                   {{"quest_id", id}, {"pet_ids", c.pets}, {"pet_quest_level", 1}})
                  .status,
              c.status);
  }
  ProtocolReply sent =
      Post("/pet/quests/dispatch",
           {{"quest_id", id}, {"pet_ids", Json::array({"Pet1", "Pet2"})}, {"pet_quest_level", 7}});
  ASSERT_EQ(sent.status, 200) << sent.body.dump();
  EXPECT_EQ(sent.body["dispatched_pet_ids"], Json::array({"Pet1", "Pet2"}));
  EXPECT_EQ(sent.body["inactive_quests"].size(), 1u);
  const std::string other = sent.body["inactive_quests"][0]["quest_id"];
  EXPECT_EQ(Post("/pet/quests/dispatch",
                 {{"quest_id", other}, {"pet_ids", Json::array({"Pet2", "Pet3"})}})
                .status,
            406)
      << "Pet2 is away";
  EXPECT_EQ(Post("/pet/quests/collect", {{"quest_id", id}}).status, 406) << "not finished";
  AdvanceClock(seconds(600));
  const ProtocolReply paid = Post("/pet/quests/collect", {{"quest_id", id}});
  ASSERT_EQ(paid.status, 200) << paid.body.dump();
  ASSERT_EQ(paid.body["rewards"].size(), 2u);
  EXPECT_EQ(paid.body["rewards"][0]["item_type"], "pet_xp");
  EXPECT_TRUE(paid.body["dispatched_quests"][0]["pet_power"]["activated_at"].is_string());
  EXPECT_EQ(Xp()["Pet1"], 170);
  EXPECT_EQ(Post("/pet/quests/collect", {{"quest_id", id}}).status, 406) << "pays once";
  EXPECT_EQ(Xp()["Pet1"], 170);
  AdvanceClock(seconds(900));
  EXPECT_TRUE(Post("/pet/quests").body["dispatched_quests"].empty()) << "the power is over";
}

// On the shipped documents a player who hatches every timer egg when it ripens and takes the
// day's ad eggs reaches the pet quests' opening in about a day, not in hours nor in days; the
// offers made then can be met by the pets the eggs hatched, the best pet left home as the
// equipped one.
TEST_P(PetsServerTest, TheShippedEggsOpenTheQuestsInAboutADayWithOffersTheHatchedPetsMeet) {
  for (const char* name : {"PetInfo.csv", "EndgamePetInfo.csv", "PetEggInfo.csv",
                           "PetQuestLevelInfo.csv", "PetQuestOfferInfo.csv", "PetPowerInfo.csv",
                           "ServerVarsInfo.csv"}) {
    WriteShippedDocument(name);
  }
  const int64_t open = 100;  // petQuestsTotalPetsRequired
  auto totalLevels = [&] {
    int64_t total = 0;
    for (const auto& [id, xp] : Xp()) total += xp / 100;
    return total;
  };
  int hours = 0;
  std::set<std::string> hatched;
  while (totalLevels() < open && hours < 48) {
    // The ad eggs as soon as the day's allowance is back.
    while (Post("/pet/ad_collect").body["did_collect"] == true) {
    }
    AdvanceClock(std::chrono::hours(4));
    hours += 4;
    // Past the first hours of play every pet hatches from the eggs.
    client_->headerOverrides["X-Skr-Current-Stage"] = "150";
    ASSERT_EQ(Post("/player/sync").status, 200);
    const ProtocolReply eggs = Post("/pet/collect");
    ASSERT_EQ(eggs.status, 200) << eggs.body.dump();
    ASSERT_EQ(eggs.body["did_collect"], true) << "an egg every four hours";
    for (const Json& r : eggs.body["reward"]) hatched.insert(r["id"].get<std::string>());
  }
  EXPECT_GE(hours, 12) << "the quests open after a day's play, not in hours";
  EXPECT_LE(hours, 36) << "the quests open after a day's play, not in days";
  EXPECT_GT(hatched.size(), 5u) << "the eggs hatch the pets the stage unlocks";

  std::vector<std::pair<int64_t, std::string>> free;
  for (const auto& [id, xp] : Xp()) free.push_back({xp / 100, id});
  std::sort(free.rbegin(), free.rend());
  free.erase(free.begin());  // equipped, it stays home
  const Json offers = Post("/pet/quests").body["inactive_quests"];
  ASSERT_FALSE(offers.empty());
  for (const Json& offer : offers) {
    SCOPED_TRACE(offer.dump());
    const Json& needs = offer["dispatch_requirements"];
    const size_t size = needs["num_pets"].get<size_t>();
    ASSERT_LE(size, free.size());
    int64_t level = 0;
    Json team = Json::array();
    for (size_t i = 0; i < size; ++i) {
      level += free[i].first;
      team.push_back(free[i].second);
    }
    EXPECT_GE(level, needs["total_level"].get<int64_t>()) << "the best free pets meet it";
    if (&offer == &offers.front()) {
      EXPECT_EQ(Post("/pet/quests/dispatch",
                     {{"quest_id", offer["quest_id"]}, {"pet_ids", team}, {"pet_quest_level", 1}})
                    .status,
                200)
          << "the server sends that team";
    }
  }
}

// The quests open at `petQuestsTotalPetsRequired` pet levels, season pets' included: below, a
// team that meets an offer is not sent; one level more and the same team goes.
TEST_P(PetsServerTest, ATeamIsSentOnlyOnceThePetQuestsHaveOpened) {
  GiveXp({{"Pet2", 200}});  // with the starting pet 3 levels, one short of the opening
  const std::string id = Post("/pet/quests").body["inactive_quests"][0]["quest_id"];
  const Json team = {{"quest_id", id}, {"pet_ids", Json::array({"Pet1", "Pet2"})}};
  const ProtocolReply early = Post("/pet/quests/dispatch", team);
  EXPECT_EQ(early.status, 406) << early.body.dump();
  EXPECT_NE(early.body.dump().find("open at 4"), std::string::npos) << early.body.dump();
  GiveXp({{"SeasonalPet1", 100}});
  const ProtocolReply sent = Post("/pet/quests/dispatch", team);
  EXPECT_EQ(sent.status, 200) << sent.body.dump();
}

TEST_P(PetsServerTest, RerollsArePricedFromTheServersCountAndDiamonds) {
  server_->Players().SetCurrencies(playerId_, {{"diamond_received_server", 10}});
  // Two offers: 2 x floor(2^0), then 2 x 2, then 2 x 4 (more than the 4 left).
  const int costs[] = {2, 4};
  double spent = 0;
  for (int cost : costs) {
    SCOPED_TRACE(cost);
    const ProtocolReply reply =
        Post("/pet/quests/refresh", {{"pet_quest_level", 1}, {"refresh_count", 0}});
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    spent += cost;
    EXPECT_EQ(reply.body["diamond_spent_server"].get<double>(), spent);
  }
  EXPECT_EQ(Post("/pet/quests/refresh").status, 409);
  EXPECT_EQ(Post("/pet/quests").body["refresh_count"], 2);
}

}  // namespace
