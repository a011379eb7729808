// The smaller currencies: shards and crafting power, skill points, tokens and research points.
#include <gtest/gtest.h>

#include <vector>

#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerResponse.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"

namespace {

using player_test::PlayerFixture;
using CurrencyTest = PlayerFixture;

// A step costs 500 shards before bonuses. A bonus of 0.2 brings it to 400, and 1.5, which would
// take more than the whole step, leaves the floor of 1.
TEST_F(CurrencyTest, CraftingPowerSteps) {
  EXPECT_EQ(player->currencies().GetModifiedCraftingPowerDelta(), 500);
  // 999 is one shard short of the second full step, so it shows that a started step adds nothing
  // yet.
  EXPECT_EQ(player->currencies().GetCraftingPower(999), 2);
  // The counter is set by hand because the next requirement is read from it: with 999 spent, the
  // second step ends at 2 * 500 = 1000.
  player->currencies().shardsSpentServer = 999;
  EXPECT_EQ(player->currencies().GetNextCraftingPowerRequirement(), 1000);
  Post(BonusType::CraftingPowerMult, 0.2);
  EXPECT_EQ(player->currencies().GetModifiedCraftingPowerDelta(), 400);
  Post(BonusType::CraftingPowerMult, 1.5);
  EXPECT_EQ(player->currencies().GetModifiedCraftingPowerDelta(), 1);
}

// The rows run in order on one player. The first three must leave 80 and 30 alone, so a value
// adopted by mistake in one row would also fail the rows after it.
TEST_F(CurrencyTest, AShardSyncAdoptsTheCountersButAReplyWithoutThemChangesNothing) {
  player->currencies().shardsReceivedServer = 80;
  player->currencies().shardsSpentServer = 30;
  int events = 0;
  auto c = player->currencies().ShardChangedDelegate.Connect([&](int, int) { ++events; });
  struct Case {
    const char* name;
    platform::Json data;
    bool success;
    int received;
    int spent;
  };
  const Case cases[] = {
      {"failed reply", {{"equipment_shards_received", 1}, {"equipment_shards_spent", 1}}, false,
       80, 30},
      {"reply without the counters", platform::Json::object(), true, 80, 30},
      {"reply with one counter", {{"equipment_shards_received", 5}}, true, 80, 30},
      {"full reply", {{"equipment_shards_received", 100}, {"equipment_shards_spent", 40}}, true,
       100, 40},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ServerResponse reply(k.data);
    reply.IsSuccess = k.success;
    player->currencies().SyncShards(reply);
    EXPECT_EQ(player->currencies().shardsReceivedServer, k.received);
    EXPECT_EQ(player->currencies().shardsSpentServer, k.spent);
  }
  // Only the full reply raises the event, as the balance goes from 80 - 30 = 50 to 100 - 40 = 60.
  EXPECT_EQ(events, 1);
}

TEST_F(CurrencyTest, UncollectedSkillPointsByStage) {
  int stage = 0;
  // The slot reads the local variable by reference, so assigning stage in the loop moves the
  // game's stage without filling the slot again.
  GameFacts::Get().currentStage = [&] { return stage; };
  struct Case {
    int stage;
    int lastCollected;
    int points;
  };
  // One point falls due on passing stage 50 and another every 500 stages after, at 51, 551 and
  // 1051. Each pair of neighbouring stages checks that the point comes exactly on the step. From
  // 600 the first two steps are already behind, so 1051 yields one point, not three.
  for (Case c : {Case{50, 0, 0}, Case{51, 0, 1}, Case{550, 0, 1}, Case{551, 0, 2},
                 Case{1051, 600, 1}, Case{1050, 600, 0}}) {
    SCOPED_TRACE(testing::Message() << c.stage << " after " << c.lastCollected);
    stage = c.stage;
    player->currencies().lastSkillPointsCollectedStage = c.lastCollected;
    EXPECT_EQ(player->currencies().GetUncollectedSkillPoints(), c.points);
  }
}

TEST_F(CurrencyTest, SpendsAndAdditionsOfTheSmallCurrencies) {
  player->currencies().AddSkillTreeResetTokens(5);
  // The limit of 15 is tested before adding and does not trim the sum: 14 still takes all 5 and
  // ends at 19, while 15 takes none.
  player->currencies().skillTreeResetTokens = 14;
  player->currencies().AddSkillTreeResetTokens(5);
  EXPECT_EQ(player->currencies().skillTreeResetTokens, 19);
  player->currencies().skillTreeResetTokens = 15;
  player->currencies().AddSkillTreeResetTokens(5);
  EXPECT_EQ(player->currencies().skillTreeResetTokens, 15);

  std::vector<std::string> alerts;
  PlayerHooks::Get().openAlert = [&](const std::string& t, const std::string& d) {
    alerts.push_back(t + "|" + d);
  };
  player->currencies().AddWildcardCurrency(3);
  // Asking for 4 out of 3 must open one alert and leave the balance whole; asking for exactly 3
  // then succeeds and empties it.
  EXPECT_FALSE(player->currencies().CheckEnoughWildcardCurrencyThenSpend(4));
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], "ERROR_HEADER|INSUFFICIENT_CARD_CURRENCY");
  EXPECT_EQ(player->currencies().wildcardCurrency(), 3);
  EXPECT_TRUE(player->currencies().CheckEnoughWildcardCurrencyThenSpend(3));
  EXPECT_EQ(player->currencies().wildcardCurrency(), 0);

  player->currencies().AddChestToken(-1);
  EXPECT_TRUE(log_.Contains("Call Spend Chest Tokens if you want to spend!!!"));
  EXPECT_FALSE(player->currencies().SpendChestTokens(1));
  EXPECT_FALSE(player->currencies().SpendShards(-5));  // a negative spend would be a credit
  EXPECT_EQ(player->currencies().shards(), 0);

  // Ten card levels stand for ten points received, so an offset of 3 on the spent side must report
  // 10 before and 7 after.
  PlayerHooks::Get().raidCardLevelsTotal = [] { return 10; };
  std::vector<std::pair<int, int>> research;
  auto c = player->currencies().RaidCardResearchPointsChangedDelegate.Connect(
      [&](int before, int after) {
        research.push_back({before, after});
      });
  player->currencies().OffsetRaidCardResearchPointsSpentServer(3);
  ASSERT_EQ(research.size(), 1u);
  EXPECT_EQ(research[0], std::make_pair(10, 7));
}

TEST_F(CurrencyTest, SkillPointSyncsNeedBothCounters) {
  std::vector<int> deltas;
  auto c = player->currencies().SkillPointChangedDelegate.Connect(
      [&](int, int delta, bool) { deltas.push_back(delta); });
  platform::Json half = {{"skill_points_received", 9}};
  player->currencies().SyncSkillPoints(&half);
  EXPECT_EQ(player->currencies().skillPointsReceivedServer, 0);
  platform::Json full = {{"skill_points_received", 9}, {"skill_points_spent", 2}};
  player->currencies().SyncSkillPoints(&full);
  EXPECT_EQ(player->currencies().skillPoints(), 7);
  // A single entry proves that the half reply raised no event, and 9 - 2 = 7 is the change the
  // full one reports.
  EXPECT_EQ(deltas, (std::vector<int>{7}));
  player->currencies().SyncSkillPoints(nullptr);
  EXPECT_TRUE(log_.Contains("Cannot sync skill points: ServerResponse.GetData() is null"));
}

}  // namespace

namespace {

// A refused spend tells the player why, in an alert.
TEST_F(CurrencyTest, ARefusedChestTokenSpendOpensTheAlert) {
  // The openAlert slot is not replaced here, so the refusal has to produce a real panel, which is
  // then looked for in the panel model's list.
  auto* panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
  EXPECT_FALSE(player->currencies().CheckEnoughChestTokensThenSpend(1));
  AlertPanelScript* alert = nullptr;
  for (const auto& handle : PanelModel::allPanels()) {
    if (auto* a = dynamic_cast<AlertPanelScript*>(handle.Get())) alert = a;
  }
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->descString, "INSUFFICIENT_CHEST_TOKENS");
  // Removes the panel model at once, so that it does not stay on into the next test.
  platform::GameObject::DestroyImmediate(panels->gameObject());
}

}  // namespace
