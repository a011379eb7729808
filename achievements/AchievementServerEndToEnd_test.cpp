// Tiers collected on the device against the built skyrend-server: the device pays each tier at
// its collect, and after a sync it holds the diamonds the server paid for the tiers it accepted,
// not the ones the device collected ahead of what the server allows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "achievements/AchievementsTestFixture.h"
#include "achievements/ui/AchievementScreens.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "server/LocalServerTestSupport.h"
#include "server/ServerAPI.h"
#include "server/ServerTestSupport.h"
#include "server/api/SessionAPI.h"
#include "testing/TempDir.h"

namespace {

using Json = platform::Json;

class AchievementServerEndToEndTest : public achievements_test::AchievementsFixture {
 protected:
  void SetUp() override {
    AchievementsFixture::SetUp();
    server_ = std::make_unique<server_test::LocalServer>(folder_.path() / "server.db");
    ASSERT_NE(server_->port(), 0) << server_->firstLine();
    ServerAPI::Init("no_ad_id", "", "");
    const ServerResponse registered = Call([](auto cb) { ServerAPI::Register(cb); });
    ASSERT_TRUE(registered.IsSuccess) << registered.ToString();
    ServerAPI::Init("no_ad_id", registered.GetString("player_id", ""),
                    registered.GetString("auth_token", ""));
  }
  void TearDown() override {
    server_.reset();
    AchievementsFixture::TearDown();
  }
  ServerResponse Call(const std::function<void(ServerAPI::Callback)>& builder) {
    return server_test::Call(engine_, builder);
  }
  // The periodic sync, its reply applied as the account applies it to every model.
  Json Sync() {
    const ServerResponse synced = Call([](auto cb) { ServerAPI::Sync(cb); });
    EXPECT_TRUE(synced.IsSuccess) << synced.ToString();
    achievements->SyncToServer(synced.data);
    player->SyncToServer(synced.data);
    return synced.data;
  }
  // Every tier of `type` the progress passed, collected with its row's button.
  void CollectAll(AchievementType type) {
    platform::GameObject* list = platform::GameObject::Create("List");
    AchievementListItem* row = AchievementListItem::Build(list, "Row", {0, 0, 0});
    row->InitListItem(type);
    while (achievements->FindAchievement(type)->status == AchievementStatus::ToBeCollected) {
      row->collectButton.Get()->Click();
    }
    platform::GameObject::DestroyImmediate(list);
  }
  static int Held(const Json& reply) {
    auto at = [&](const char* key) { return reply.value(key, 0); };
    return at("diamond_received_server") + at("diamond_received_local") +
           at("diamond_received_achievement") + at("diamond_received_fairy") -
           at("diamond_spent_server") - at("diamond_spent_local");
  }

  testing_support::TempDir folder_;
  server_test::ClientStateGuard client_;
  std::unique_ptr<server_test::LocalServer> server_;
};

TEST_F(AchievementServerEndToEndTest, TheDeviceHoldsTheDiamondsOfTheTiersTheServerAccepted) {
  const Json first = Sync();
  const int before = player->wallet().Diamonds();
  ASSERT_EQ(before, Held(first));
  // Taps the server counts within the stages played, and hero damage it can only bound by the
  // time since the first sync: at once, the first tier of the damage, not the ninth.
  GameFacts::Get().addAchievementProgress("TapCount", 60);
  GameFacts::Get().setAchievementProgress("HelperDPS", 1e45);
  CollectAll(AchievementType::TapCount);
  CollectAll(AchievementType::HelperDPS);
  ASSERT_EQ(achievements->FindAchievement(AchievementType::TapCount)->tier, 1);
  ASSERT_EQ(achievements->FindAchievement(AchievementType::HelperDPS)->tier, 9);
  int collected = 0;
  for (AchievementType type : {AchievementType::TapCount, AchievementType::HelperDPS}) {
    const std::vector<int>& rewards = achievements->GetAchievmentInfo(type)->diamondReward;
    const int tiers = achievements->FindAchievement(type)->tier;
    for (int t = 0; t < tiers; ++t) collected += rewards[t];
  }
  EXPECT_EQ(player->wallet().Diamonds(), before + collected) << "each collect pays its tier";

  const Json synced = Sync();
  const int tapTier = achievements->GetAchievmentInfo(AchievementType::TapCount)->diamondReward[0];
  const int damageTier =
      achievements->GetAchievmentInfo(AchievementType::HelperDPS)->diamondReward[0];
  EXPECT_EQ(synced["achievement_tiers"]["TapCount"], 1);
  EXPECT_EQ(synced["achievement_tiers"]["HelperDPS"], 1);
  EXPECT_EQ(synced["diamond_received_achievement"], tapTier + damageTier);
  EXPECT_EQ(player->wallet().diamondReceivedAchievement, tapTier + damageTier);
  EXPECT_EQ(player->wallet().Diamonds(), Held(synced)) << "the device holds what the server does";
  // The ladder stays as collected, and the next sync claims it again.
  EXPECT_EQ(achievements->FindAchievement(AchievementType::HelperDPS)->tier, 9);
  EXPECT_EQ(ServerGameState::Get().syncedAchievements()["HelperDPStier"], 9);
}

}  // namespace
