// The options against the built skyrend-server: the configuration flag goes up with the server
// save, and a fresh data folder gets every option back from the server's copy.
#include <gtest/gtest.h>

#include <optional>

#include "foundation/SaveDict.h"
#include "platform/audio/Audio.h"
#include "platform/core/FrameLimiter.h"
#include "platform/core/GameObject.h"
#include "platform/net/HttpClient.h"
#include "server/ServerAPI.h"
#include "server/ServerHttpTransport.h"
#include "server/ServerSave.h"
#include "server/ServerTestSupport.h"
#include "server/api/ReportsAPI.h"
#include "server/api/SessionAPI.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"
#include "testing/ServerProcess.h"
#include "testing/TempDir.h"
#include "ui/OptionsController.h"
#include "ui/OptionsHooks.h"
#include "ui/UiGameState.h"

namespace {

// Fixture that starts a server process with its database in a temporary folder and sends the
// client's requests to it over the loopback interface. The folder is declared before the process,
// so it is destroyed after it.
class OptionsServerEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Audio::Reset();
    server_ = std::make_unique<testing_support::ServerProcess>(serverFolder_.path() / "server.db");
    // Port 0 counts as a failed start. The assertion then leaves SetUp early and the test body is
    // skipped, but TearDown still runs, with options_ null, which its check allows.
    ASSERT_NE(server_->port(), 0) << server_->firstLine();
    ServerSettings::Get().baseAddress = "http://127.0.0.1:" + std::to_string(server_->port());
    ServerRequest::SetTransport(
        std::make_shared<ServerHttpTransport>(platform::HttpClient::Main()));
    ServerAPI::Init("no_ad_id", "", "");
  }

  void TearDown() override {
    if (options_) platform::GameObject::DestroyImmediate(options_->gameObject());
    if (server_) {
      EXPECT_EQ(server_->Stop(), 0);
    }
    ServerRequest::SetTransport(nullptr);
    hooks_.Restore();
    platform::FramePacing::SetVSync(savedVSync_);
    platform::Audio::Reset();
  }

  // A controller as a run starts it: made, loaded from an empty save, in the server save.
  OptionsController* StartRun() {
    // The old controller goes at once, so the second run in a test does not find the first one
    // still alive.
    if (options_) platform::GameObject::DestroyImmediate(options_->gameObject());
    options_ = platform::GameObject::Create("OptionsController")->AddComponent<OptionsController>();
    SaveDict<ISavableGlobal> newGame;
    options_->LoadFromSaveDict(newGame);
    ServerSave::Init();
    return options_;
  }

  // Turns a callback request into a blocking one: the lambda stores the response and Pump runs
  // until it is there. Without a reply the test is marked failed but goes on with a
  // default-constructed response, so callers assert on IsSuccess themselves.
  ServerResponse Call(const std::function<void(ServerAPI::Callback)>& builder) {
    std::optional<ServerResponse> reply;
    builder([&](const ServerResponse& response) { reply = response; });
    Pump([&] { return reply.has_value(); });
    EXPECT_TRUE(reply) << "no reply";
    return reply.value_or(ServerResponse());
  }

  // Tests the condition before each of at most 2000 rounds, so one that already holds costs no
  // wait. It returns silently when the rounds run out, so the caller has to check the condition
  // again.
  void Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      platform::HttpClient::Main().WaitForActivity(5);
      platform::HttpClient::Main().Poll();
      engine_.Step();
    }
  }

  testing_support::LogCapture logs_;
  testing_support::TempDir serverFolder_;
  testing_support::HeadlessEngine engine_;
  server_test::ClientStateGuard client_;
  testing_support::HookSnapshot<OptionsHooks, UiGameState> hooks_;
  // Read when the fixture is constructed, before it has a controller that could change it, so
  // TearDown puts back the value from before the test.
  bool savedVSync_ = platform::FramePacing::vSync();
  std::unique_ptr<testing_support::ServerProcess> server_;
  OptionsController* options_ = nullptr;
};

TEST_F(OptionsServerEndToEndTest, AFreshDataFolderGetsTheOptionsBackFromTheServer) {
  // Held in an optional so that reset() can end this folder's life in the middle of the test; a
  // plain local would last to the end.
  std::optional<testing_support::TempDir> firstDevice(std::in_place);
  OptionsController* o = StartRun();
  ServerResponse registered = Call([](auto cb) { ServerAPI::Register(cb); });
  ASSERT_TRUE(registered.IsSuccess) << registered.ToString();
  std::string playerId = registered.GetString("player_id", "");
  std::string token = registered.GetString("auth_token", "");
  ServerAPI::Init("no_ad_id", playerId, token);

  // The setter takes the positive sense while the field checked later is the negated
  // screenShakeOff: false here must come back as true there.
  o->SetScreenShake(false);
  o->SetSFXVolume(0.3f);
  o->SetGameMusicVolume(0.0f);
  o->SetNumUpgrades(UpgradeType::Helper, UpgradeAmount::Upgrade100, false);
  o->SetLowSettings(true);
  o->SetRaidAttacksNotifications(false);
  o->SetAutoTapFairyQTE(false);
  platform::Json sent = platform::Json::object();
  o->SaveToServer(sent);

  // The flag goes up with the whole server save; the server's acceptance sets it here.
  o->SetConfigOnServer(PlayerConfigId::AutoSellCommonEquipment, true);
  Pump([&] { return o->GetConfigSettingEnabled(PlayerConfigId::AutoSellCommonEquipment); });
  ASSERT_TRUE(o->GetConfigSettingEnabled(PlayerConfigId::AutoSellCommonEquipment));

  // Another device: nothing on disk, a new game until the server's copy arrives.
  firstDevice.reset();
  testing_support::TempDir secondDevice;
  o = StartRun();
  // Shows that the new run starts from the default; without this, a value left over from the first
  // run could pass for one restored by the download.
  EXPECT_FALSE(o->screenShakeOff);
  ServerResponse progress =
      Call([](auto cb) { ServerAPI::DownloadProgress(platform::Json::array(), cb); });
  ASSERT_TRUE(progress.IsSuccess) << progress.ToString();
  platform::Json downloaded = progress.data;
  ServerSave::LoadServerSave(&downloaded);
  // The player sync that follows every start brings the flag.
  ServerResponse synced = Call([](auto cb) { ServerAPI::Sync(cb); });
  ASSERT_TRUE(synced.IsSuccess) << synced.ToString();
  ServerSave::SyncToServer(&synced.data);

  platform::Json restored = platform::Json::object();
  o->SaveToServer(restored);
  // Walks the keys that went up, so a key found only in the restored copy does not fail the test.
  for (const auto& [key, value] : sent.items()) {
    if (key == "AutoSellCommonEquipment") continue;  // sent before the server took it
    SCOPED_TRACE(key);
    EXPECT_EQ(restored[key], value);
  }
  EXPECT_TRUE(o->screenShakeOff);
  EXPECT_EQ(o->upgradeAmountHelper, UpgradeAmount::Upgrade100);
  EXPECT_FALSE(o->optionNotification);
  EXPECT_TRUE(o->GetConfigSettingEnabled(PlayerConfigId::AutoSellCommonEquipment));
  EXPECT_FLOAT_EQ(platform::Audio::EffectsVolume(), 0.3f)
      << "the restored volume reaches the mixer";
}

}  // namespace
