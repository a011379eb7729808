// The player model against the built skyrend-server: diamond counters kept across devices,
// overspends not believed, skill points collected for the stages reached.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/net/HttpClient.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerAPI.h"
#include "server/ServerRequestIdentity.h"
#include "server/LocalServerTestSupport.h"
#include "server/ServerSettings.h"
#include "server/ServerTestSupport.h"
#include "server/api/SessionAPI.h"
#include "testing/HookSnapshot.h"
#include "testing/TempDir.h"

namespace {

class PlayerServerEndToEndTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // The served achievements can pay the 4 achievement diamonds below.
    server_ = std::make_unique<server_test::LocalServer>(
        serverFolder_.path() / "server.db",
        testing_support::BuiltInDocumentsWith(
            serverFolder_.path() / "documents",
            {{"AchievementInfo.csv", "Type,Requirement,Reward\nTapCount,\"1,10\",\"1,3\"\n"},
             {"ServerVarsInfo.csv", server_test::ServerVarsBelievingFastPlay()}}));
    ASSERT_NE(server_->port(), 0) << server_->firstLine();
    ServerAPI::Init("no_ad_id", "", "");
  }
  void TearDown() override {
    identity_.Restore();
    server_.reset();
    PlayerFixture::TearDown();
  }

  ServerResponse Call(const std::function<void(ServerAPI::Callback)>& builder) {
    return server_test::Call(engine_, builder);
  }
  void Pump(const std::function<bool()>& done) { server_test::Pump(engine_, done); }
  void Sync() {
    ServerResponse synced = Call([](auto cb) { ServerAPI::Sync(cb); });
    ASSERT_TRUE(synced.IsSuccess) << synced.ToString();
    player->SyncToServer(synced.data);
  }
  // Another device: a new game on an empty save.
  void NewDevice() {
    platform::GameObject::DestroyImmediate(player->gameObject());
    player = platform::GameObject::Create("PlayerModel")->AddComponent<PlayerModel>();
    SaveDict<ISavableGlobal> newGame;
    player->LoadFromSaveDict(newGame);
  }

  testing_support::HookSnapshot<ServerRequestIdentity> identity_;
  testing_support::TempDir serverFolder_;
  server_test::ClientStateGuard client_;
  std::unique_ptr<server_test::LocalServer> server_;
};

TEST_F(PlayerServerEndToEndTest, DiamondsAndSkillPointsRoundTripAndOverspendsAreNotBelieved) {
  ServerResponse registered = Call([](auto cb) { ServerAPI::Register(cb); });
  ASSERT_TRUE(registered.IsSuccess) << registered.ToString();
  ServerAPI::Init("no_ad_id", registered.GetString("player_id", ""),
                  registered.GetString("auth_token", ""));

  player->wallet().AddDiamonds(30, DiamondTransactionType::Local);
  player->wallet().AddDiamonds(4, DiamondTransactionType::Achievement);
  player->wallet().SpendDiamonds(12, DiamondTransactionType::Local);
  Sync();
  EXPECT_EQ(player->wallet().Diamonds(), 22);

  int stage = 600;
  GameFacts::Get().currentStage = [&] { return stage; };
  // Every request reports the battle's stage, which the server believes only once the time
  // since the registration allows it, here about as fast as the served variables let it.
  ServerRequestIdentity::Get().battleCurrentStage = [&] { return std::optional<int>(stage); };
  std::this_thread::sleep_for(std::chrono::milliseconds(600 * 1000 / 255 + 200));
  EXPECT_EQ(player->currencies().GetUncollectedSkillPoints(), 2);
  bool collected = false;
  player->currencies().CollectSkillPoints([&] { collected = true; });
  Pump([&] { return collected; });
  ASSERT_TRUE(collected);
  EXPECT_EQ(player->currencies().skillPoints(), 2);
  EXPECT_EQ(player->currencies().lastSkillPointsCollectedStage, 600);
  EXPECT_EQ(player->currencies().GetUncollectedSkillPoints(), 0);
  // Asking again for the same stages brings nothing more.
  collected = false;
  player->currencies().CollectSkillPoints([&] { collected = true; });
  Pump([&] { return collected; });
  EXPECT_EQ(player->currencies().skillPoints(), 2);

  NewDevice();
  EXPECT_EQ(player->wallet().Diamonds(), 0);
  Sync();
  EXPECT_EQ(player->wallet().diamondReceivedLocal, 30);
  // Achievement diamonds are what the tiers the server accepted pay, never the device's number:
  // this device sent no tiers.
  EXPECT_EQ(player->wallet().diamondReceivedAchievement, 0);
  EXPECT_EQ(player->wallet().diamondSpentLocal, 12);
  EXPECT_EQ(player->wallet().Diamonds(), 18);
  EXPECT_EQ(player->currencies().lastSkillPointsCollectedStage, 600);
  EXPECT_EQ(player->wallet().relicsServer, ZVDouble(0));

  // A device that claims more than it was ever given keeps nothing of the claim.
  player->wallet().diamondReceivedLocal = 5000;
  player->wallet().diamondSpentLocal = 12;
  Sync();
  EXPECT_EQ(player->wallet().diamondReceivedLocal, 50);  // the new account's local allowance
  EXPECT_EQ(player->wallet().Diamonds(), 50 - 12);
}

}  // namespace
