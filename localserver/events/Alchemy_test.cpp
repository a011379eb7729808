// The alchemy event's server side on small documents of its own: ingredients only from the
// server's prestige credits, a mix checked against what is held (two of an ingredient mixed
// with itself), paid from the recipe document, none after the event's end, and each
// achievement tier paid once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "localserver/events/HolidayServer.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using Json = platform::Json;
// The frozen clock and the event's start both use this value, so each test begins at the event's
// first second.
constexpr long long kStart = 1767571200 + 86400;
constexpr long long kDay = 86400;

class AlchemyServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    frozenAt_ = kStart;
    WriteDocument("HolidayEventTypeInfo.csv",
                  "EventConstant,Alchemy\nholiday_event_prestige_reward_limit,5\n"
                  "holiday_currency_farming_reward_amount,2\n");
    // Two of ingredient 0 make one of ingredient 4, and 0 with 1 pays 3 diamonds a mix.
    WriteDocument("AlchemyRecipeInfo.csv",
                  "Ingredient1,Ingredient2,Reward\n0,0,Alchemy:4:1\n0,1,Diamonds:3\n");
    // CraftCount pays 50 diamonds at 2 mixes and 80 at 5.
    WriteDocument("AlchemyAchievementInfo.csv",
                  "Type,Tier,Requirement,Reward\nCraftCount,1,2,50\nCraftCount,2,5,80\n");
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
    HolidayServer::StartEventNow(server_->Players(), "Alchemy", kStart);
  }
  // The extra fields are merged last, so a test can also replace ad_id or player_id through them.
  ProtocolReply Post(const std::string& path, Json extra = Json::object()) {
    Json body = {{"ad_id", client_->adId}, {"player_id", playerId_}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return client_->Post(path, body);
  }
  // The count sent decides which ingredient is credited: 0 to 3 give ingredients 0 to 3, and 4
  // gives 0 again, two each time. The clock moves on and the stage is synced through the header
  // before the prestige is asked for.
  void Prestige(int count) {
    AdvanceClock(std::chrono::seconds(600));
    client_->headerOverrides["X-Skr-Current-Stage"] = "100";
    Post("/player/sync");
    ASSERT_EQ(Post("/prestige/prestige", {{"stage", 100}, {"prestige_count", count}}).status, 200);
    client_->headerOverrides["X-Skr-Current-Stage"] = "";
  }
  ProtocolReply Craft(int a, int b, int n) {
    return Post("/alchemy_event/craft", {{"ingredient1", a}, {"ingredient2", b}, {"num_crafts", n}});
  }
  // A counter with no entry reads as 0, since operator[] adds a missing key with a zero value.
  double Counter(const std::string& key) { return server_->Players().Currencies(playerId_)[key]; }

  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(AlchemyServerTest);

TEST_P(AlchemyServerTest, AMixSpendsWhatIsHeldAndPaysTheRecipe) {
  EXPECT_EQ(StatusOf(Craft(0, 0, 1)), 403);
  Prestige(0);  // two of ingredient 0
  ProtocolReply get = Post("/alchemy_event/get");
  ASSERT_EQ(get.status, 200) << get.body.dump();
  EXPECT_EQ(get.body["ingredients"]["0"]["count"], 2);
  EXPECT_EQ(get.body["total_ingredients"], 14);
  // One mix of 0 with itself takes two; a second finds none left.
  ProtocolReply mixed = Craft(0, 0, 1);
  ASSERT_EQ(mixed.status, 200) << mixed.body.dump();
  EXPECT_EQ(mixed.body["ingredients"]["0"]["count"], 0);
  EXPECT_EQ(mixed.body["ingredients"]["4"]["count"], 1);
  EXPECT_EQ(mixed.body["discovered_recipes"]["0"]["0"], "Alchemy:4:1");
  // The made ingredient comes as the device's ingredient reward, which it can show.
  ASSERT_EQ(mixed.body["reward_list"].size(), 1u) << mixed.body.dump();
  EXPECT_EQ(mixed.body["reward_list"][0]["item_type"], "alchemy_ingredient");
  EXPECT_EQ(mixed.body["reward_list"][0]["data"]["ingredient_id"], 4);
  EXPECT_EQ(mixed.body["reward_list"][0]["data"]["amount"], 1);
  EXPECT_EQ(StatusOf(Craft(0, 0, 1)), 403);
  Prestige(1);  // two of ingredient 1
  // Two of ingredient 1 are held but none of 0, so one missing half refuses the mix.
  EXPECT_EQ(StatusOf(Craft(1, 0, 1)), 403);
  for (int count = 2; count < 5; ++count) Prestige(count);  // ingredients 2, 3 and then 0 again
  const double diamonds = Counter("diamond_received_server");
  // The recipe is written as 0,1 and asked for as 1,0, so the order of the pair does not matter.
  // Two mixes pay 2 x 3 = 6 diamonds.
  ASSERT_EQ(Craft(1, 0, 2).status, 200);
  EXPECT_EQ(Counter("diamond_received_server"), diamonds + 6);
  // Ingredient 0 is used up by now, so a 404 here shows that the recipe is looked up before the
  // holdings. 5 is below the total of 14 expected earlier and 99 is past it, hence 422 for the
  // latter.
  EXPECT_EQ(StatusOf(Craft(0, 5, 1)), 404);
  EXPECT_EQ(StatusOf(Craft(0, 99, 1)), 422);
  EXPECT_EQ(StatusOf(Craft(0, 1, 0)), 422);
}

TEST_P(AlchemyServerTest, AchievementTiersPayOnceAndNothingIsMixedAfterTheEnd) {
  EXPECT_EQ(StatusOf(Post("/alchemy_event/achievements/collect", {{"achievement_type", "CraftCount"}})),
            403);
  for (int count = 0; count < 5; ++count) Prestige(count);  // ingredient 0 twice
  // The four held are used up, and two mixes just reach the first tier's requirement.
  ASSERT_EQ(Craft(0, 0, 2).status, 200);
  const double diamonds = Counter("diamond_received_server");
  ProtocolReply paid = Post("/alchemy_event/achievements/collect", {{"achievement_type", "CraftCount"}});
  ASSERT_EQ(paid.status, 200) << paid.body.dump();
  EXPECT_EQ(paid.body["diamonds_added"], 50);
  EXPECT_EQ(Counter("diamond_received_server"), diamonds + 50);
  EXPECT_EQ(paid.body["achievements"]["CraftCount"]["tier"], 2);
  // Tier 2 needs 5 mixes and only 2 are made, and tier 1 is not paid again.
  EXPECT_EQ(StatusOf(Post("/alchemy_event/achievements/collect", {{"achievement_type", "CraftCount"}})),
            403);
  EXPECT_EQ(StatusOf(Post("/alchemy_event/achievements/collect", {{"achievement_type", "Nope"}})), 422);
  AdvanceClock(std::chrono::seconds(7 * kDay));
  EXPECT_EQ(Post("/alchemy_event/get").status, 200);
  // No ingredient 0 is left either, so 409 instead of 403 shows that the event's end is checked
  // before the holdings.
  EXPECT_EQ(StatusOf(Craft(0, 0, 1)), 409);
}

}  // namespace
