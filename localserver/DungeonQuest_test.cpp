// The dungeon quest's server side on a small dungeon of its own: torches only from the server's
// pet levels, each listed tile re-checked in order (reached, a torch, the door's key), a failing
// tile refusing the whole batch, a ladder opening the next floor, and rewards and the completion
// prize paid once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "localserver/HolidayServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/ServerTestFixture.h"

namespace {

using Json = platform::Json;
constexpr long long kStart = 1767571200 + 86400;

// Floor 0: start, a silver door, five diamonds, the ladder down, and a silver key below the start; floor 1: start,
// seven diamonds, and behind a secret door a treasure and a timed door that completion does not
// need.
constexpr const char* kDungeon = R"({
  "legend": {"0": "Start", "1": "Key:Silver", "2": "Door:Silver", "3": "Reward:Diamonds:5",
             "4": "Ladder:Down", "5": "Reward:Diamonds:7", "6": "Door.Secret",
             "7": "Reward:Diamonds:9", "8": "Door:Datetime:2030-01-01T00:00:00Z"},
  "floors": [
    {"floor": 0, "layout": [[0, 2, 3, 4], [1, null, null, null]], "padding_top": 4, "padding_left": 2},
    {"floor": 1, "layout": [[0, 5, null], [6, null, null], [7, 8, null]]}
  ],
  "completion_reward": "Diamonds:100"})";

class DungeonQuestServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    frozenAt_ = kStart;
    std::filesystem::create_directories(root_ / "ServerData");
    std::ofstream(root_ / "ServerData" / "DungeonQuest.json", std::ios::binary) << kDungeon;
    WriteDocument("ServerVarsInfo.csv",
                  "ServerVarsKey,Google,Amazon\ndungeonQuestPetToTorchesMult,2,2\n");
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
    HolidayServer::StartEventNow(server_->Players(), "DungeonQuest", kStart);
  }
  ProtocolReply Post(const std::string& path, Json extra = Json::object()) {
    Json body = {{"ad_id", client_->adId}, {"player_id", playerId_}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return client_->Post(path, body);
  }
  ProtocolReply Discover(int floor, Json tiles) {
    return Post("/dungeon_quest/discover", {{"floor", floor}, {"tiles_discovered", tiles}});
  }
  // Pet levels as the server records them (100 experience a level).
  void GivePetLevels(int levels) {
    ASSERT_TRUE(server_->Players().ChangePets(
        playerId_, [levels](const PlayerStore::PetRecord&, const std::map<std::string, double>&) {
          PlayerStore::PetChange change;
          change.xpDeltas["Pet2"] = 100LL * levels;
          return std::optional<PlayerStore::PetChange>(change);
        }));
  }
  double Counter(const std::string& key) { return server_->Players().Currencies(playerId_)[key]; }

  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(DungeonQuestServerTest);

TEST_P(DungeonQuestServerTest, AGetSendsOnlyUnlockedFloorsWithTheServersTorches) {
  GivePetLevels(3);
  ProtocolReply get = Post("/dungeon_quest/get", {{"floors", {0, 1, -1, 5}}, {"resources", 99}});
  ASSERT_EQ(get.status, 200) << get.body.dump();
  EXPECT_EQ(get.body["resources"]["Torches:0"], 6);
  EXPECT_EQ(get.body["max_floor"], 1);
  EXPECT_EQ(get.body["highest_floor_unlocked"], 0);
  ASSERT_EQ(get.body["floors"].size(), 1u);
  const Json& floor = get.body["floors"][0];
  EXPECT_EQ(floor["floor"], 0);
  EXPECT_EQ(floor["padding_top"], 4);
  EXPECT_EQ(floor["states"], Json::parse("[[2, 0, 0, 0], [0, 0, 0, 0]]"));
  EXPECT_EQ(get.body["legend"]["2"], "Door:Silver");
  EXPECT_EQ(get.body["completion_reward"], "Diamonds:100");
  EXPECT_EQ(Post("/dungeon_quest/get").body["floors"].size(), 1u);
}

TEST_P(DungeonQuestServerTest, AForgedDiscoverIsRefusedWholeAndChangesNothing) {
  struct Case {
    const char* name;
    int petLevels;  // given before the case
    int floor;
    Json tiles;
    int status;
    int torches;  // the server's count after the refusal
  };
  const Case cases[] = {
      {"no torch", 0, 0, Json::parse("[[1, 0]]"), 403, 0},
      {"an unreached tile", 5, 0, Json::parse("[[0, 2]]"), 409, 10},
      {"good tiles then an unreached one", 0, 0, Json::parse("[[1, 0], [0, 1], [0, 3]]"), 409, 10},
      {"a door without its key", 0, 0, Json::parse("[[0, 1], [0, 1]]"), 403, 10},
      {"a cell without a tile", 0, 0, Json::parse("[[1, 1]]"), 422, 10},
      {"outside the layout", 0, 0, Json::parse("[[2, 0]]"), 422, 10},
      {"a floor not unlocked", 0, 1, Json::parse("[[0, 1]]"), 403, 10},
      {"an entry that is no pair", 0, 0, Json::parse("[[0]]"), 422, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.petLevels) GivePetLevels(c.petLevels);
    ProtocolReply reply = Discover(c.floor, c.tiles);
    EXPECT_EQ(reply.status, c.status) << reply.body.dump();
    ProtocolReply get = Post("/dungeon_quest/get", {{"floors", {0}}});
    EXPECT_EQ(get.body["floors"][0]["states"], Json::parse("[[2, 0, 0, 0], [0, 0, 0, 0]]"));
    EXPECT_EQ(get.body["resources"]["Torches:0"], c.torches);
  }
}

TEST_P(DungeonQuestServerTest, KeysDoorsLaddersAndRewardsPlayToCompletionPaidOnce) {
  GivePetLevels(4);
  const double diamonds = Counter("diamond_received_server");
  // The key, the door explored and opened with it, the reward, the ladder explored and gone down.
  ProtocolReply first = Discover(0, Json::parse("[[1, 0], [0, 1], [0, 1], [0, 2], [0, 3], [0, 3]]"));
  ASSERT_EQ(first.status, 200) << first.body.dump();
  EXPECT_EQ(first.body["resources"]["Torches:0"], 4);
  EXPECT_EQ(first.body["resources"]["KeySilver:0"], 0);
  EXPECT_EQ(first.body["highest_floor_unlocked"], 1);
  EXPECT_EQ(first.body["completed_floors"], Json::parse("[0]"));
  ASSERT_EQ(first.body["floors"].size(), 2u);
  EXPECT_EQ(first.body["floors"][0]["states"], Json::parse("[[2, 2, 2, 2], [2, 0, 0, 0]]"));
  ASSERT_EQ(first.body["reward_list"].size(), 1u);
  EXPECT_EQ(Counter("diamond_received_server"), diamonds + 5);
  // The reward on floor 1 completes the dungeon
  // (the secret room and the timed door behind it are not needed), and the prize comes once.
  ProtocolReply second = Discover(1, Json::parse("[[0, 1]]"));
  ASSERT_EQ(second.status, 200) << second.body.dump();
  EXPECT_EQ(second.body["completed_floors"], Json::parse("[0, 1]"));
  EXPECT_EQ(second.body["reward_list"].size(), 2u);
  EXPECT_EQ(Counter("diamond_received_server"), diamonds + 112);
  ProtocolReply again = Discover(1, Json::parse("[[0, 1], [0, 0]]"));
  ASSERT_EQ(again.status, 200) << again.body.dump();
  EXPECT_TRUE(again.body["reward_list"].empty());
  EXPECT_EQ(Counter("diamond_received_server"), diamonds + 112);
  // The secret door opens freely; the timed door behind the treasure stays shut.
  ASSERT_EQ(Discover(1, Json::parse("[[1, 0], [1, 0], [2, 0], [2, 1]]")).status, 200);
  EXPECT_EQ(Counter("diamond_received_server"), diamonds + 121);
  EXPECT_EQ(StatusOf(Discover(1, Json::parse("[[2, 1]]"))), 409);
}

TEST_P(DungeonQuestServerTest, PerksAndTheEventsCurrencyArePaidOnceInTheDiscover) {
  std::ofstream(root_ / "ServerData" / "DungeonQuest.json", std::ios::binary) << R"({
    "legend": {"0": "Start", "1": "Reward:Perk:MakeItRain", "2": "Reward:HolidayCurrency:30"},
    "floors": [{"floor": 0, "layout": [[0, 1, 2]]}],
    "completion_reward": "Perk:Doom:2;HolidayCurrency:15"})";
  GivePetLevels(1);
  const double perks = Counter("make_it_rain_received");
  const double doom = Counter("doom_received");
  ProtocolReply first = Discover(0, Json::parse("[[0, 1], [0, 2]]"));
  ASSERT_EQ(first.status, 200) << first.body.dump();
  const Json& paid = first.body["reward_list"];
  ASSERT_EQ(paid.size(), 4u) << paid.dump();
  EXPECT_EQ(paid[0]["item_type"], "perk");
  EXPECT_EQ(paid[1]["item_type"], "holiday_currency");
  EXPECT_EQ(paid[1]["data"]["count"], 30);
  EXPECT_EQ(Counter("make_it_rain_received"), perks + 1);
  EXPECT_EQ(Counter("doom_received"), doom + 2);
  // The currency is the event's own: its get counts what the discover credited, once.
  ASSERT_EQ(Discover(0, Json::parse("[[0, 1], [0, 2]]")).status, 200);
  EXPECT_EQ(Post("/holiday_event/get").body["holiday_currency"], 45);
  EXPECT_EQ(Counter("make_it_rain_received"), perks + 1);
}

TEST_P(DungeonQuestServerTest, NoDungeonOutsideADungeonEvent) {
  AdvanceClock(std::chrono::seconds(8 * 86400));
  EXPECT_EQ(StatusOf(Post("/dungeon_quest/get")), 404);
  EXPECT_EQ(StatusOf(Discover(0, Json::parse("[[0, 1]]"))), 404);
}

}  // namespace
