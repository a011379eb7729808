// The fairies' and ad chests' server side on documents of its own: the fat fairy's perk and its
// daily cap, the diamond fairy's bonus steps and cap, the equipment fairy's rare item at the
// server's level, the ad chests' tiers, depletion and reset, their ingredients paid into the
// running alchemy event, the day's counts starting anew at midnight UTC and the sync keys, on
// both backends.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "localserver/events/HolidayServer.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using Json = platform::Json;
using namespace std::chrono_literals;

// An ad chest claim's answer: its status, or the code of the refusal its body carries.
int AdChestReplyCode(const ProtocolReply& reply) {
  // A refused chest claim comes back with status 200 and its code inside "_error", so the plain
  // status would make a depleted chest look paid. An error without a code reads as 0.
  return reply.body.contains("_error") ? reply.body["_error"].value("http_code", 0) : reply.status;
}

// Each test gets a server with small documents of its own, a frozen clock and one registered
// player. The tests send requests through Post and compare the replies with the counters read from
// the store.
class FairiesServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    // The caps are low so that a test reaches them in a few requests: 2 perks, 3 diamond fairies
    // at 10 diamonds before the bonus, 2 equipment items, and chests that reset after 12 hours.
    WriteDocument("ServerVarsInfo.csv",
                  "ServerVarsKey,Google,Amazon\nfairyPerkMaxDailyCount,2,2\n"
                  "fairyDiamondMaxDailyCount,3,3\nfairyVideoDiamondCount,10,10\n"
                  "fairyRareEquipmentMaxDailyCount,2,2\ndefaultHoursUntilAdChestReset,12,12\n");
    // Two bonus steps, 1 and 3. With 10 diamonds a fairy they pay 10, then 30, then 10 again as
    // the steps wrap around.
    WriteDocument("FairyRewardTableInfo.csv", "BonusGold,BonusDiamond\n1,1\n2,3\n");
    // "AdChest" has two tiers, the second split evenly between diamonds and a perk, and
    // "AdChestFree" has one. The sole row of "AdChestDiamonds" is a pet, a kind the server does
    // not credit, so that chest ends up with no tiers.
    WriteDocument("AdChestInfo.csv",
                  "ChestType,Tier,RewardCategoryTier,RewardTier,ChanceTier\n"
                  "AdChest,tier1,Diamonds,Diamonds:5,1\n"
                  "AdChest,tier2,Diamonds,Diamonds:7,0.5\n"
                  "AdChest,tier2,Perk,PerkDoom:1,0.5\n"
                  "AdChestFree,tier1,Diamonds,Diamonds:2,1\n"
                  "AdChestDiamonds,tier1,Pet,Pet:Pet3:5,1\n");
    FreezeClock();
    // Noon UTC of the frozen day, so the test's own moves cross midnight where it says.
    const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    // Taking off the remainder of 86400 gives the day's midnight UTC, and 43200 seconds more give
    // noon. For example 100000 becomes 86400 + 43200 = 129600. A move of 12 hours then lands
    // exactly on the next midnight.
    frozenAt_ = now - now % 86400 + 43200;
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
  }
  // Sends a request as the registered player. The extra fields are written after the two identity
  // fields, so a field of the same name in extra would replace them.
  ProtocolReply Post(const std::string& path, Json extra = Json::object()) {
    Json body = {{"ad_id", client_->adId}, {"player_id", playerId_}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return client_->Post(path, body);
  }
  // Reads the counter from the store, not from a reply, so a test sees what was credited even when
  // the request was refused.
  double Counter(const std::string& key) { return server_->Players().Currencies(playerId_)[key]; }

  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(FairiesServerTest);

TEST_P(FairiesServerTest, AFatFairyCreditsOnePerkUpToTheDailyCapUntilMidnight) {
  // The perk is drawn at random, so the test accepts any of the six ids and checks the number of
  // credits instead of which perk it was.
  const std::set<std::string> perks = {"make_it_rain",   "make_it_rain_clan", "doom",
                                       "power_of_swipe", "double_damage",     "mana_potion"};
  for (int n = 1; n <= 2; ++n) {
    const ProtocolReply reply = Post("/fairy/fat_fairy_reward");
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    EXPECT_EQ(reply.body["accomplished"], n);
    ASSERT_TRUE(reply.body["reward"].is_string());
    EXPECT_TRUE(perks.count(reply.body["reward"].get<std::string>())) << reply.body.dump();
  }
  // Which counters moved depends on the draws, but each fairy adds 1 to a single one of them. The
  // sum over the six must therefore be 2 after two fairies, also when both drew the same perk.
  double credits = 0;
  for (const char* key :
       {"make_it_rain_received", "make_it_rain_clan_received", "doom_received",
        "power_of_swipe_received", "double_damage_received", "mana_potion_received_server"}) {
    credits += Counter(key);
  }
  EXPECT_EQ(credits, 2);
  // The third request of the day meets the cap of 2.
  const ProtocolReply capped = Post("/fairy/fat_fairy_reward");
  EXPECT_EQ(capped.status, 406);
  AdvanceClock(12h);  // midnight UTC
  EXPECT_EQ(Post("/fairy/fat_fairy_reward").body["accomplished"], 1);
}

TEST_P(FairiesServerTest, ADiamondFairyPaysItsBonusStepAndStopsAtTheCap) {
  // What one fairy is expected to answer: the diamonds it pays, the day's count after it, and the
  // bonus step the next fairy will use.
  struct Step {
    long long added;
    long long accomplished;
    long long nextIndex;
  };
  // 10 x 1 = 10 moves the step to 1, 10 x 3 = 30 wraps it back to 0, and 10 x 1 = 10 moves it to 1
  // again. The third fairy also fills the cap of 3.
  const Step steps[] = {{10, 1, 1}, {30, 2, 0}, {10, 3, 1}};
  double total = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.accomplished);
    const ProtocolReply reply = Post("/fairy/collect_diamond_fairy", {{"current_stage", 40}});
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    EXPECT_EQ(reply.body["diamonds_added"], s.added);
    EXPECT_EQ(reply.body["accomplished"], s.accomplished);
    EXPECT_EQ(reply.body["diamond_fairy_reward_index"], s.nextIndex);
    total += static_cast<double>(s.added);
    // The reply's counter is a running total, not this fairy's payment: 10, then 40, then 50.
    EXPECT_EQ(reply.body["diamond_received_fairy"], total);
  }
  const ProtocolReply capped = Post("/fairy/collect_diamond_fairy", {{"current_stage", 40}});
  EXPECT_EQ(capped.status, 406);
  EXPECT_EQ(Counter("diamond_received_fairy"), total) << "a refused fairy pays nothing";
  // The step runs on across days, the count starts anew.
  AdvanceClock(12h);
  // The step was left at 1 the day before, so this fairy pays 10 x 3 = 30 while the count is back
  // at 1. A reset of both would pay 10.
  const ProtocolReply next = Post("/fairy/collect_diamond_fairy", {{"current_stage", 40}});
  EXPECT_EQ(next.body["diamonds_added"], 30);
  EXPECT_EQ(next.body["accomplished"], 1);
  // Step 1 was just used, and (1 + 1) % 2 is 0. The sync must show the stored step that the next
  // fairy will use.
  EXPECT_EQ(Post("/player/sync").body["diamond_fairy_reward_index"], 0);
}

TEST_P(FairiesServerTest, AnEquipmentFairyGrantsARareItemAtTheServersLevelUpToTheDailyCap) {
  // One common item, one rare item, and one rare item limited in time. Just "Hat_Rare" is
  // something a fairy may grant here.
  WriteDocument("C_EquipmentInfo.csv",
                "EquipmentCategory,EquipmentID,BonusType,UniqueEnhancement,AttributeBaseAmount,"
                "AttributeBaseInc,AttributeExp1,AttributeExp2,AttributeExpBase,Rarity,LimitedTime,"
                "EquipmentSet\n"
                "Weapon,Weapon_Basic,TapDamage,None,1,0.002,1,1,1,1,FALSE,None\n"
                "Hat,Hat_Rare,AllDamage,None,1,0.004,1,1,1,2,FALSE,None\n"
                "Hat,Hat_Viking,AllDamage,None,1,0.004,1,1,1,2,TRUE,Viking\n");
  struct Case {
    const char* name;
    Json body;
    int status;
  };
  // Each case spoils one thing in an otherwise good request. The first five are refused while the
  // fields are read, the last three when the item is looked up inside the transaction.
  const Case cases[] = {
      {"no item", {{"equipment_level", 2}, {"max_stage", 90}}, 400},
      {"empty item", {{"equipment_id", ""}, {"equipment_level", 2}, {"max_stage", 90}}, 400},
      {"level not whole",
       {{"equipment_id", "Hat_Rare"}, {"equipment_level", 1.5}, {"max_stage", 90}},
       400},
      {"negative level",
       {{"equipment_id", "Hat_Rare"}, {"equipment_level", -1}, {"max_stage", 90}},
       400},
      {"no stage", {{"equipment_id", "Hat_Rare"}, {"equipment_level", 2}}, 400},
      {"unknown item", {{"equipment_id", "Sword"}, {"equipment_level", 2}, {"max_stage", 90}}, 400},
      {"a common item",
       {{"equipment_id", "Weapon_Basic"}, {"equipment_level", 2}, {"max_stage", 90}},
       400},
      {"a limited item",
       {{"equipment_id", "Hat_Viking"}, {"equipment_level", 2}, {"max_stage", 90}},
       400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Post("/fairy/add_equipment_fairy_received", c.body).status, c.status);
  }
  // None of the refused requests used up a fairy, so both of the day's two items are still there.
  EXPECT_EQ(Post("/player/sync").body["fairy_equipment_left_to_farm"], 2);

  // A new player's run stands at stage 1: the sent stage and level are not believed.
  const Json rare = {{"equipment_id", "Hat_Rare"}, {"equipment_level", 999}, {"max_stage", 90}};
  ProtocolReply first = Post("/fairy/add_equipment_fairy_received", rare);
  ASSERT_EQ(first.status, 200) << first.body.dump();
  ASSERT_EQ(first.body["reward"].size(), 1u);
  EXPECT_EQ(first.body["reward"][0]["item_type"], "equipment");
  EXPECT_EQ(first.body["reward"][0]["data"]["equipment_id"], "Hat_Rare");
  // The request said level 999 and stage 90. The server goes by the stage it has on record, which
  // gives this new player level 0.
  EXPECT_EQ(first.body["reward"][0]["data"]["level"], 0);
  EXPECT_EQ(first.body["fairy_equipment_left_to_farm"], 1);
  ProtocolReply items = Post("/equipment/list");
  ASSERT_EQ(items.body["equipment_list"].size(), 1u);
  EXPECT_EQ(items.body["equipment_list"][0]["equipment_id"], "Hat_Rare");

  // The same item may be granted twice. It takes the second and last fairy of the day, and the
  // list below then holds two entries.
  EXPECT_EQ(Post("/fairy/add_equipment_fairy_received", rare).status, 200);
  ProtocolReply capped = Post("/fairy/add_equipment_fairy_received", rare);
  EXPECT_EQ(capped.status, 406);
  // The refusal carries the count left, so the device can correct its own.
  EXPECT_EQ(capped.body["_error"]["extra"]["fairy_equipment_left_to_farm"], 0);
  EXPECT_EQ(Post("/equipment/list").body["equipment_list"].size(), 2u);
  EXPECT_EQ(Post("/player/sync").body["fairy_equipment_left_to_farm"], 0);
}

TEST_P(FairiesServerTest, AdChestsClimbTheirTiersAreDepletedAndResetOnTheServersClock) {
  const ProtocolReply list = Post("/shop/list");
  ASSERT_EQ(list.status, 200);
  const Json& products = list.body["section_ad_chests"]["products"];
  // "AdChest" and "AdChestFree" are listed. "AdChestDiamonds" has its one row refused and
  // "AdChestPets" has no row at all.
  ASSERT_EQ(products.size(), 2u) << "a chest whose only rows cannot be granted is not offered";
  EXPECT_EQ(products[0]["product_type"], "ad_chest");
  EXPECT_EQ(products[0]["current_tier"], "tier1");
  // The key is left out until a tier has been claimed in the running period.
  EXPECT_FALSE(products[0].contains("claimed_tier"));

  const ProtocolReply first =
      Post("/shop/ad_chest", {{"chest_type", "AdChest"}, {"ad_time", "2000-01-01T00:00:00Z"}});
  ASSERT_EQ(first.status, 200) << first.body.dump();
  EXPECT_EQ(first.body["rewards"][0]["item_type"], "diamonds");
  EXPECT_EQ(first.body["rewards"][0]["data"]["count"], 5);
  EXPECT_EQ(Counter("diamond_received_server"), 5);
  const Json& after = first.body["section_ad_chests"];
  EXPECT_TRUE(after["reset_time"].is_string()) << "the device's ad_time sets nothing";
  EXPECT_EQ(after["products"][0]["claimed_tier"], "tier1");
  EXPECT_EQ(after["products"][0]["current_tier"], "tier2");

  const ProtocolReply second = Post("/shop/ad_chest", {{"chest_type", "AdChest"}});
  ASSERT_EQ(second.status, 200) << second.body.dump();
  // The first claim's 5 diamonds are taken off. What remains is either 7 diamonds and no perk, or
  // 0 diamonds and 1 doom perk, depending on the draw.
  const double paid = Counter("diamond_received_server") - 5 + Counter("doom_received");
  EXPECT_TRUE(paid == 7 || paid == 1) << paid;
  // Refused in the body, which the device reads only under a success status, with the state.
  const ProtocolReply depleted = Post("/shop/ad_chest", {{"chest_type", "AdChest"}});
  EXPECT_EQ(depleted.status, 200);
  EXPECT_EQ(depleted.body["_error"]["http_code"], 406);
  EXPECT_EQ(depleted.body["section_ad_chests"]["products"][0]["claimed_tier"], "tier2");
  // After the last tier there is no third one to name, so current_tier stays at the highest:
  // min(2, 2 + 1) = 2.
  EXPECT_EQ(depleted.body["section_ad_chests"]["products"][0]["current_tier"], "tier2");
  // The free chest climbs on its own.
  EXPECT_EQ(Post("/shop/ad_chest", {{"chest_type", "AdChestFree"}}).status, 200);

  // The frozen clock now stands exactly on the reset time, and a period counts as ended at that
  // very second.
  AdvanceClock(12h);
  const ProtocolReply reset = Post("/shop/ad_chest", {{"chest_type", "AdChest"}});
  ASSERT_EQ(reset.status, 200) << reset.body.dump();
  EXPECT_EQ(reset.body["section_ad_chests"]["products"][0]["claimed_tier"], "tier1");
}

TEST_P(FairiesServerTest, AnUnknownOrUngrantableChestIsRefusedWithNothingPaid) {
  // An empty name, an unknown one, a known chest without rows, and a known chest whose row cannot
  // be granted are answered alike.
  for (const char* type : {"", "NoChest", "AdChestPets", "AdChestDiamonds"}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(Post("/shop/ad_chest", {{"chest_type", type}}).status, 400);
  }
  // A number in place of the chest's name is refused too, not turned into text.
  EXPECT_EQ(Post("/shop/ad_chest", {{"chest_type", 5}}).status, 400);
  EXPECT_EQ(Counter("diamond_received_server"), 0);
}

// A chest's ingredient row pays into the running alchemy event's own rows, in the claim's
// transaction, and the reply carries the event's counts; without the event its rows are not
// drawn, and a row naming no ingredient is refused as other rewards the server cannot grant.
TEST_P(FairiesServerTest, AnIngredientRowPaysIntoTheRunningAlchemyEventOnly) {
  // This replaces the document from SetUp. "Alchemy:2:3" means 3 of ingredient 2. The rows of
  // "AdChestDiamonds" each break the form in another way: an ingredient out of range, not a
  // number, no count, a count of 0, a negative ingredient, and a tier name in place of a number.
  WriteDocument("AdChestInfo.csv",
                "ChestType,Tier,RewardCategoryTier,RewardTier,ChanceTier\n"
                "AdChest,tier1,Alchemy,Alchemy:2:3,1\n"
                "AdChest,tier2,Alchemy,Alchemy:2:3,1\n"
                "AdChestFree,tier1,Alchemy,Alchemy:1:1,0.9\n"
                "AdChestFree,tier1,Diamonds,Diamonds:4,0.1\n"
                "AdChestDiamonds,tier1,Alchemy,Alchemy:14:1,1\n"
                "AdChestDiamonds,tier1,Alchemy,Alchemy:x:1,1\n"
                "AdChestDiamonds,tier1,Alchemy,Alchemy:3,1\n"
                "AdChestDiamonds,tier1,Alchemy,Alchemy:3:0,1\n"
                "AdChestDiamonds,tier1,Alchemy,Alchemy:-1:2,1\n"
                "AdChestDiamonds,tier1,Alchemy,Alchemy:tier3:2,1\n");
  EXPECT_EQ(Post("/shop/ad_chest", {{"chest_type", "AdChestDiamonds"}}).status, 400)
      << "none of its rows names an ingredient";
  // Without the event the ingredient row drops out and the diamond row is left alone with its 0.1.
  // The shares are scaled to their sum, so it is certain to be drawn and the test does not depend
  // on luck.
  const ProtocolReply early = Post("/shop/ad_chest", {{"chest_type", "AdChestFree"}});
  ASSERT_EQ(early.status, 200) << early.body.dump();
  EXPECT_EQ(early.body["rewards"][0]["item_type"], "diamonds") << "no event, no ingredients";
  EXPECT_EQ(Counter("diamond_received_server"), 4);
  EXPECT_FALSE(early.body.contains("alchemy"));
  EXPECT_EQ(AdChestReplyCode(Post("/shop/ad_chest", {{"chest_type", "AdChest"}})), 406)
      << "a tier of ingredients only has nothing to pay without the event";

  // The event starts at the server's frozen time, so it is running at once. The refused claim
  // before it did not use up tier 1, which is why the loop below begins there.
  HolidayServer::StartEventNow(server_->Players(), "Alchemy", frozenAt_);
  for (int claim = 1; claim <= 2; ++claim) {
    SCOPED_TRACE(claim);
    const ProtocolReply paid = Post("/shop/ad_chest", {{"chest_type", "AdChest"}});
    ASSERT_EQ(paid.status, 200) << paid.body.dump();
    const Json& item = paid.body["rewards"][0];
    EXPECT_EQ(item["item_type"], "alchemy_ingredient");
    EXPECT_EQ(item["data"]["ingredient_id"], 2);
    EXPECT_EQ(item["data"]["amount"], 3);
    // The reward's amount is 3 both times, while the count held grows from 3 to 6.
    EXPECT_EQ(paid.body["alchemy"]["ingredients"]["2"]["count"], 3 * claim);
    EXPECT_EQ(paid.body["section_ad_chests"]["products"][0]["claimed_tier"],
              "tier" + std::to_string(claim));
  }
  EXPECT_EQ(AdChestReplyCode(Post("/shop/ad_chest", {{"chest_type", "AdChest"}})), 406);
  const ProtocolReply held = Post("/alchemy_event/get");
  ASSERT_EQ(held.status, 200) << held.body.dump();
  EXPECT_EQ(held.body["ingredients"]["2"]["count"], 6) << "the alchemy event's own rows";
  EXPECT_EQ(held.body["ingredients"].size(), 1u);
  // Still the 4 diamonds of the early free chest: an ingredient reward credits no diamonds.
  EXPECT_EQ(Counter("diamond_received_server"), 4);
}

TEST_P(FairiesServerTest, ClaimsAtOnceTakeEachTierOnce) {
  // Two connections claim the one-tier free chest together: one is paid, the other refused.
  ProtocolTestClient mine = KeptAliveClient(client_->token);
  ProtocolTestClient other = KeptAliveClient(client_->token);
  // Each thread writes a slot of its own, and both are read after the joins, so no lock is needed.
  std::vector<int> statuses(2);
  // It takes the connection as an argument because Post would send both claims through the one
  // shared client_.
  auto claim = [this](ProtocolTestClient& c) {
    return c
        .Post("/shop/ad_chest",
              {{"ad_id", c.adId}, {"player_id", playerId_}, {"chest_type", "AdChestFree"}});
  };
  std::thread a([&] { statuses[0] = AdChestReplyCode(claim(mine)); });
  std::thread b([&] { statuses[1] = AdChestReplyCode(claim(other)); });
  a.join();
  b.join();
  // Either thread may win, so the codes are sorted before they are compared.
  std::sort(statuses.begin(), statuses.end());
  EXPECT_EQ(statuses, (std::vector<int>{200, 406}));
  EXPECT_EQ(Counter("diamond_received_server"), 2);
}

}  // namespace

namespace {

TEST_P(FairiesServerTest, TheSyncNamesTheRewardNetworkOnlyWhileItsFileAndKeysAreThere) {
  const Json bare = Post("/player/sync").body;
  EXPECT_EQ(bare["barracuda_model_url"], "");
  EXPECT_EQ(bare["barracuda_input_keys"], Json::array());
  auto raw = client_->Raw().Get("/fairy/reward_net.onnx");
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->status, 404);

  std::filesystem::create_directories(root_ / "ServerData");
  // The length is given because the bytes hold a zero, at which a plain C string would end after
  // two. Four bytes and the six of " model" make 10.
  const std::string bytes("\x08\x08\x00\xff model", 10);
  // The unnamed stream closes at the end of the statement, so the file is complete before the next
  // request reads it.
  std::ofstream(root_ / "ServerData" / "FairyRewardNet.onnx", std::ios::binary) << bytes;
  // The file alone names nothing: the client needs its keys to build the input.
  EXPECT_EQ(Post("/player/sync").body["barracuda_model_url"], "");
  std::ofstream(root_ / "ServerData" / "FairyRewardNet.keys", std::ios::binary)
      << "overall_stage_pct\nmana_pct\n";
  const Json named = Post("/player/sync").body;
  EXPECT_EQ(named["barracuda_input_keys"], Json::array({"overall_stage_pct", "mana_pct"}));
  const std::string url = named["barracuda_model_url"];
  ASSERT_NE(url.find("/fairy/reward_net.onnx"), std::string::npos);
  EXPECT_EQ(url.rfind("http://", 0), 0u);
  EXPECT_EQ(named["barracuda_test_group"], "NN_REWARD_NET");
  // Cuts off the scheme and host, since the raw client wants a path. This shows that the named
  // address leads to the file.
  raw = client_->Raw().Get(url.substr(url.find("/fairy/")));
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->status, 200);
  EXPECT_EQ(raw->body, bytes);
  EXPECT_EQ(raw->get_header_value("Content-Type"), "application/octet-stream");
}

}  // namespace
