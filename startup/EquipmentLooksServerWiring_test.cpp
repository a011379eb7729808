// The look selector against the built skyrend-server, in the loaded play scenes: a switch turned
// on with a look is sent on close, kept by the server and taken into the model from its answer
// alone; the server's list brings back the same state; a look the player never owned is
// refused and changes nothing; another count of looks in a sync reloads the server's list.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "equipment/EquipmentModel.h"
#include "equipment/ui/EquipmentLookSelectorPanel.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Json.h"
#include "platform/ui/UiEventSystem.h"
#include "server/ServerAPI.h"
#include "server/ServerHttpTransport.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequest.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerResponse.h"
#include "server/ServerSettings.h"
#include "server/api/EquipmentAPI.h"
#include "server/api/SessionAPI.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "testing/ServerProcess.h"
#include "testing/TempDir.h"
#include "ui/ScreenBlocker.h"

namespace {

using Json = platform::Json;

class EquipmentLooksServerWiringTest : public startup_test::StartupTest {
 protected:
  // Touches reach the widgets, as on a device, laid out as drawn.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  startup_test::LaidOutAsDrawn laidOut_;
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    // The blocks of the load's replies, which nobody answers here, would take the finger.
    ScreenBlocker::Reset();
    engine.Step(2);
    model = EquipmentModel::instance();
    ASSERT_NE(model, nullptr);
    previousBase_ = ServerSettings::Get().baseAddress;
    server_ = std::make_unique<testing_support::ServerProcess>(folder_.path() / "server.db");
    ASSERT_NE(server_->port(), 0) << server_->firstLine();
    ServerSettings::Get().baseAddress = "http://127.0.0.1:" + std::to_string(server_->port());
    ServerRequest::SetTransport(std::make_shared<ServerHttpTransport>(platform::HttpClient::Main()));
    ServerAPI::Init("no_ad_id", "", "");
    std::optional<ServerResponse> registered;
    ServerAPI::Register([&](const ServerResponse& r) { registered = r; });
    Pump([&] { return registered.has_value(); });
    ASSERT_TRUE(registered && registered->IsSuccess);
    const std::string id = registered->GetString("player_id", "");
    ServerAPI::Init("no_ad_id", id, registered->GetString("auth_token", ""));
    ServerRequestIdentity::Get().accountAdID = [] { return std::string("no_ad_id"); };
    ServerRequestIdentity::Get().accountPlayerID = [id] { return id; };
    ServerLoadState::Get().isPlayerRegistered = [] { return true; };
  }
  void TearDown() override {
    engine.Step();
    if (server_) {
      EXPECT_EQ(server_->Stop(), 0);
    }
    server_.reset();
    ServerRequest::SetTransport(transport);
    ServerSettings::Get().baseAddress = previousBase_;
    hooks_.Restore();
    StartupTest::TearDown();
  }
  void Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      platform::HttpClient::Main().WaitForActivity(5);
      platform::HttpClient::Main().Poll();
      engine.Step();
    }
  }
  // Opens the selector on the hat, lets `pick` act on it and closes it; true once the request
  // went out and its answer came (the dimming block it holds is released).
  bool CloseAfter(const std::function<void(EquipmentLookSelectorPanel&)>& pick) {
    EquipmentLookSelectorPanel* panel =
        PanelFactory::CreateEquipmentLookPanel(EquipmentCategory::Hat);
    if (panel == nullptr) return false;
    engine.RunFor(0.5);  // past its opening
    pick(*panel);
    const size_t before = ScreenBlocker::dimBlockers.size();
    panel->PerformClose();
    if (ScreenBlocker::dimBlockers.size() != before + 1) return false;
    Pump([before] { return ScreenBlocker::dimBlockers.size() == before; });
    return ScreenBlocker::dimBlockers.size() == before;
  }

  EquipmentModel* model = nullptr;
  testing_support::TempDir folder_;
  std::unique_ptr<testing_support::ServerProcess> server_;

 private:
  testing_support::HookSnapshot<ServerRequestIdentity, ServerLoadState> hooks_;
  std::string previousBase_;
};

TEST_F(EquipmentLooksServerWiringTest, TheServerKeepsTheSwitchAndRefusesALookNeverOwned) {
  std::vector<std::pair<EquipmentCategory, EquipmentID>> raised;
  auto watch = model->UpdatedLook.Connect(
      [&](EquipmentCategory category, EquipmentID look) { raised.emplace_back(category, look); });
  // The bare hat with the switch on: always the player's to choose.
  ASSERT_TRUE(CloseAfter([this](EquipmentLookSelectorPanel& panel) {
    EXPECT_PRESS(engine, panel.onButton.Get());
    panel.EquipmentLookSelected(EquipmentID::HatDefault);
  }));
  EXPECT_TRUE(model->IsTransmorphEnabled(EquipmentCategory::Hat));
  EXPECT_EQ(model->GetLook(EquipmentCategory::Hat), EquipmentID::HatDefault);
  EXPECT_EQ(raised.size(), 1u);
  EXPECT_FALSE(model->IsTransmorphEnabled(EquipmentCategory::Suit)) << "not sent, not changed";

  // The server's list carries the same state.
  std::optional<ServerResponse> listed;
  ServerAPI::EquipmentList([&](const ServerResponse& r) { listed = r; }, {});
  Pump([&] { return listed.has_value(); });
  ASSERT_TRUE(listed && listed->IsSuccess);
  EXPECT_EQ(listed->GetData()["equipment_looks"]["Hat"],
            (Json{{"id", "HatDefault"}, {"activated", true}}));

  // A hat never owned: refused, the model keeps its state.
  ASSERT_TRUE(CloseAfter([](EquipmentLookSelectorPanel& panel) {
    panel.EquipmentLookSelected(EquipmentID::Hat_Viking);
  }));
  EXPECT_EQ(model->GetLook(EquipmentCategory::Hat), EquipmentID::HatDefault);
  EXPECT_TRUE(model->IsTransmorphEnabled(EquipmentCategory::Hat));
}

// A player sync naming another count of looks reloads the list from "/equipment/look_list":
// the server's list replaces the local one (a fresh player owns none).
TEST_F(EquipmentLooksServerWiringTest, AnotherLookCountReloadsTheServersLookList) {
  model->AddToLookList(EquipmentID::Hat_Viking);
  ASSERT_EQ(model->GetLookList().size(), 1u);
  model->SyncToServer(Json{{"player_look_count", 0}});
  Pump([&] { return model->GetLookList().empty(); });
  EXPECT_TRUE(model->GetLookList().empty());
}

}  // namespace
