// The dungeon quest's server side on a small dungeon of its own: torches only from the server's
// pet levels, each listed tile re-checked in order (reached, a torch, the door's key), a failing
// tile refusing the whole batch, a ladder opening the next floor, and rewards (pet levels
// among them) and the completion prize paid once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "localserver/events/HolidayServer.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using Json = platform::Json;
constexpr long long kDungeonStart = 1767571200 + 86400;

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
    frozenAt_ = kDungeonStart;
    std::filesystem::create_directories(root_ / "ServerData");
    std::ofstream(root_ / "ServerData" / "DungeonQuest.json", std::ios::binary) << kDungeon;
    WriteDocument("ServerVarsInfo.csv",
                  "ServerVarsKey,Google,Amazon\ndungeonQuestPetToTorchesMult,2,2\n");
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
    HolidayServer::StartEventNow(server_->Players(), "DungeonQuest", kDungeonStart);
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

TEST_P(DungeonQuestServerTest, PerksWildcardsLooksAndTheEventsCurrencyArePaidOnce) {
  std::ofstream(root_ / "ServerData" / "DungeonQuest.json", std::ios::binary) << R"({
    "legend": {"0": "Start", "1": "Reward:Perk:MakeItRain", "2": "Reward:HolidayCurrency:30",
               "3": "Reward:Avatar:AvatarDungeon1", "4": "Reward:RaidWildcard:3",
               "5": "Reward:Frame:NoSuchFrame", "6": "Reward:RaidCard:MoonBeam:3",
               "7": "Reward:RaidCard:SkullBash:2"},
    "floors": [{"floor": 0, "layout": [[0, 1, 2, 3, 4, 5, 6, 7]]}],
    "completion_reward": "Perk:Doom:2;HolidayCurrency:15;Frame:FrameDungeon1;Avatar:AvatarDungeon1"})";
  WriteDocument("AvatarInfo.csv", "AvatarID,AvatarUnlockType\nAvatar1,Auto\nAvatarDungeon1,DungeonQuest\n");
  WriteDocument("AvatarFrameInfo.csv", "AvatarFrameID,UnlockType,UnlockValue\nFrameDungeon1,DungeonQuest,1\n");
  WriteDocument("RaidSkillInfo.csv", "CardID,Type,Category,MaxLevel,IsActive\nMoonBeam,Basic,Burst,2,true\n"
                "SkullBash,Basic,Burst,2,true\n");
  WriteDocument("RaidSkillCardCostInfo.csv", "Level,Cost\n1,1\n2,2\n");
  GivePetLevels(4);
  const double perks = Counter("make_it_rain_received");
  const double doom = Counter("doom_received");
  const double wildcards = Counter("raid_wildcards_received");
  ProtocolReply first = Discover(0, Json::parse("[[0, 1], [0, 2], [0, 3], [0, 4], [0, 5], [0, 6], [0, 7]]"));
  ASSERT_EQ(first.status, 200) << first.body.dump();
  // In the order paid: the tiles, the completion prize, then the card copies and the looks
  // granted (the avatar once, although both the tile and the prize name it; the frame the
  // documents lack not at all).
  std::vector<std::string> kinds;
  for (const Json& item : first.body["reward_list"]) kinds.push_back(item["item_type"]);
  EXPECT_EQ(kinds, (std::vector<std::string>{"perk", "holiday_currency", "raid_wildcard", "perk",
                                             "holiday_currency", "card_skill", "card_skill", "avatar",
                                             "avatar_frame"}))
      << first.body["reward_list"].dump();
  EXPECT_EQ(Counter("make_it_rain_received"), perks + 1);
  EXPECT_EQ(Counter("doom_received"), doom + 2);
  EXPECT_EQ(Counter("raid_wildcards_received"), wildcards + 3);
  // The starter copy and the three the tile gave, at the starter's level; a card the player
  // never had is unlocked at its first level by its first copies, as the game does (at level 0
  // the device locked it again and its copies could never level it).
  const ProtocolReply list = Post("/raid/card");
  auto cardOf = [&list](const std::string& name) {
    for (const Json& card : list.body["cards"]) {
      if (card.value("skill_name", std::string()) == name) {
        return std::pair{card["level"].get<int>(), card["quantity_received"].get<int>()};
      }
    }
    return std::pair{-1, -1};
  };
  EXPECT_EQ(cardOf("MoonBeam"), std::pair(1, 4)) << list.body.dump();
  EXPECT_EQ(cardOf("SkullBash"), std::pair(1, 2)) << list.body.dump();
  const PlayerStore::LooksRecord looks = server_->Players().Looks(playerId_);
  EXPECT_EQ(looks.granted.at("avatar"), std::vector<std::string>{"AvatarDungeon1"});
  EXPECT_EQ(looks.granted.at("frame"), std::vector<std::string>{"FrameDungeon1"});
  // The currency is the event's own: its get counts what the discover credited, once.
  ProtocolReply again = Discover(0, Json::parse("[[0, 1], [0, 2], [0, 3]]"));
  ASSERT_EQ(again.status, 200);
  EXPECT_TRUE(again.body["reward_list"].empty());
  EXPECT_EQ(Post("/holiday_event/get").body["holiday_currency"], 45);
  EXPECT_EQ(Counter("make_it_rain_received"), perks + 1);
}

TEST_P(DungeonQuestServerTest, PetLevelsArePaidOnceAndARefusedBatchPaysNone) {
  std::ofstream(root_ / "ServerData" / "DungeonQuest.json", std::ios::binary) << R"({
    "legend": {"0": "Start", "1": "Reward:Pet:Pet3:2", "2": "Reward:SeasonalPet:SeasonalPet1:1",
               "3": "Reward:Pet:NoSuchPet:4"},
    "floors": [{"floor": 0, "layout": [[0, 1, 2, 3]]}]})";
  GivePetLevels(3);
  auto xp = [this](const char* pet) {
    const PlayerStore::PetRecord pets = server_->Players().Pets(playerId_);
    return pets.xp.count(pet) ? pets.xp.at(pet) : 0;
  };
  // The pet tile and then a tile not reached: nothing of the batch is paid.
  EXPECT_EQ(StatusOf(Discover(0, Json::parse("[[0, 1], [0, 3]]"))), 409);
  EXPECT_EQ(xp("Pet3"), 0);
  ProtocolReply paid = Discover(0, Json::parse("[[0, 1], [0, 2], [0, 3]]"));
  ASSERT_EQ(paid.status, 200) << paid.body.dump();
  EXPECT_EQ(paid.body["reward_list"],
            Json::parse(R"([{"item_type": "pet", "data": {"id": "Pet3", "level": 2}},
                            {"item_type": "seasonal_pet", "data": {"id": "SeasonalPet1", "level": 1}}])"));
  EXPECT_EQ(xp("Pet3"), 200);
  EXPECT_EQ(xp("SeasonalPet1"), 100);
  EXPECT_EQ(xp("NoSuchPet"), 0);
  // Six torches, three spent, and two regular levels more give four (a seasonal pet gives none).
  EXPECT_EQ(paid.body["resources"]["Torches:0"], 7);
  ProtocolReply again = Discover(0, Json::parse("[[0, 1], [0, 2]]"));
  ASSERT_EQ(again.status, 200) << again.body.dump();
  EXPECT_TRUE(again.body["reward_list"].empty());
  EXPECT_EQ(xp("Pet3"), 200);
}

TEST_P(DungeonQuestServerTest, NoDungeonOutsideADungeonEvent) {
  AdvanceClock(std::chrono::seconds(8 * 86400));
  EXPECT_EQ(StatusOf(Post("/dungeon_quest/get")), 404);
  EXPECT_EQ(StatusOf(Discover(0, Json::parse("[[0, 1]]"))), 404);
}

}  // namespace
