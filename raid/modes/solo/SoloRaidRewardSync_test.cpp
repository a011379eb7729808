// A cleared floor's reward is shown later than the server grants it: its diamonds are the
// server's from the grant on, so a diamond sync in between has counted them already.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/net/Json.h"
#include "player/model/PlayerModelTestFixture.h"
#include "player/model/PlayerWallet.h"
#include "raid/modes/solo/SoloRaidModel.h"

namespace {

using Json = platform::Json;

class SoloRaidRewardSyncTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    model = platform::GameObject::Create("SoloRaidModel")->AddComponent<SoloRaidModel>();
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(model->gameObject());
    PlayerFixture::TearDown();
  }
  SoloRaidModel* model = nullptr;
};

TEST_F(SoloRaidRewardSyncTest, AFloorsDiamondsASyncCountedBeforeTheyShowAreNotAddedAgain) {
  for (const bool syncInBetween : {false, true}) {
    SCOPED_TRACE(syncInBetween ? "a sync before the reward shows" : "no sync");
    PlayerWallet& wallet = player->wallet();
    const Json start = {{"diamond_received_server", 287}};
    wallet.SyncDiamondsToServer(&start);
    model->SetupPendingRewardAnimation(
        Json{{"reward_list", Json::array({{{"item_type", "diamonds"}, {"data", {{"count", 12}}}}})}});
    if (syncInBetween) {
      const Json counted = {{"diamond_received_server", 299}};
      wallet.SyncDiamondsToServer(&counted);
    }
    model->DisplayPendingRewardAnimations({});
    EXPECT_EQ(wallet.diamondReceivedServer, 299);
  }
}

}  // namespace
