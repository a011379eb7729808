// The artifact model against the built skyrend-server: a balance the device only believes it
// has buys nothing, and a refusal reaches the caller with its code.
#include <gtest/gtest.h>

#include <optional>

#include "artifacts/ArtifactModel.h"
#include "platform/net/HttpClient.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerAPI.h"
#include "server/LocalServerTestSupport.h"
#include "server/ServerSettings.h"
#include "server/ServerTestSupport.h"
#include "server/api/SessionAPI.h"
#include "testing/TempDir.h"

namespace {

// Runs the model against a real server process whose database lies in a temporary folder. The
// folder is declared before the server, so it is destroyed after it.
class ArtifactServerEndToEndTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    server_ = std::make_unique<server_test::LocalServer>(serverFolder_.path() / "server.db");
    // Port 0 means the server did not come up. The assertion then leaves SetUp early with model
    // still null, and since TearDown runs all the same, it checks the pointer.
    ASSERT_NE(server_->port(), 0) << server_->firstLine();
    ServerAPI::Init("no_ad_id", "", "");
    model = platform::GameObject::Create("ArtifactModel")->AddComponent<ArtifactModel>();
    SaveDict<ISavableGlobal> save;
    save.Set("discoveredArtifactCount", 0);
    model->LoadFromSaveDict(save);
  }
  void TearDown() override {
    if (model) platform::GameObject::DestroyImmediate(model->gameObject());
    server_.reset();
    PlayerFixture::TearDown();
  }
  ServerResponse Call(const std::function<void(ServerAPI::Callback)>& builder) {
    return server_test::Call(engine_, builder);
  }
  void Pump(const std::function<bool()>& done) { server_test::Pump(engine_, done); }

  testing_support::TempDir serverFolder_;
  server_test::ClientStateGuard client_;
  std::unique_ptr<server_test::LocalServer> server_;
  ArtifactModel* model = nullptr;
};

TEST_F(ArtifactServerEndToEndTest, RefusalsOfTheServerReachTheCallerAndChangeNothing) {
  ServerResponse registered = Call([](auto cb) { ServerAPI::Register(cb); });
  ASSERT_TRUE(registered.IsSuccess) << registered.ToString();
  // Registration returns the player's id and token; a second Init hands them to the API before the
  // model sends its requests.
  ServerAPI::Init("no_ad_id", registered.GetString("player_id", ""),
                  registered.GetString("auth_token", ""));
  ServerLoadState::Get().isPlayerRegistered = [] { return true; };

  // The device believes it has relics; the server has granted none.
  player->wallet().relicsServer = ZVDouble(1e6);
  model->RefreshNextArtifactCost();
  // The device's own check has to pass first: with 1e6 believed relics the purchase looks
  // affordable, so the refusal expected below is the server's and not a local one.
  ASSERT_TRUE(model->CanAffordArtifact());
  struct Case {
    const char* name;
    bool enchant;
    const char* code;
  } cases[] = {{"discovery beyond the balance", false, "409"},
               {"enchantment with nothing owned", true, "406"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::string> failed;
    bool synced = false;
    // Connected afresh for each case, next to the flag that its handler sets through a reference.
    platform::Connection onSync = model->artifactsSyncedDelegate.Connect([&] { synced = true; });
    auto fail = [&](const std::string& code) { failed = code; };
    if (c.enchant) {
      model->BuyEnchantment(ArtifactID::None, {}, fail);
    } else {
      model->BuyArtifact(ArtifactID::None, {}, fail);
    }
    // Waits for both signals, because the refusal and the reread list need not arrive in the same
    // step. Stopping at the first would leave the other check to chance.
    Pump([&] { return failed.has_value() && synced; });
    ASSERT_TRUE(failed.has_value());
    // Looks for the code inside the text, so a message that holds more than "409" or "406" passes
    // too.
    EXPECT_NE(failed->find(c.code), std::string::npos) << *failed;
    EXPECT_TRUE(synced);  // the list was read again
    EXPECT_EQ(model->unlockedArtifactCount(), 0);
    EXPECT_EQ(model->discoveredArtifactCount, 0);
  }
  // The server's own figures put the device right.
  ServerResponse synced = Call([](auto cb) { ServerAPI::Sync(cb); });
  ASSERT_TRUE(synced.IsSuccess);
  // Applying the server's answer replaces the believed 1e6, so the spendable balance drops to
  // zero.
  player->SyncToServer(synced.data);
  EXPECT_EQ(player->wallet().relics(), ZVDouble::Zero);
}

}  // namespace
