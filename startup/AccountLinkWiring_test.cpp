// Linking a sign-in to the account in the loaded scenes: the link's reply reconciles the player's
// diamonds, and what the server granted meanwhile flies in and is shown, with no stand-ins.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "player/model/PlayerModel.h"
#include "rewards/ui/DiamondRewardedPanelScript.h"
#include "startup/SeamReport.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountModel.h"
#include "testing/IdentityKeyFile.h"
#include "ui/AlertPanelScript.h"

namespace {

class AccountLinkWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    RegisterStartupScenes();
    SeamReport::LoadScenes([this] { engine.Step(); });
    ASSERT_TRUE(GameController::isGameLoaded());
    account = AccountModel::instance();
    player = PlayerModel::instance();
    ASSERT_NE(account, nullptr);
    ASSERT_NE(player, nullptr);
    account->playerID = "player-one-1";
    account->authToken = "tok-1";
    account->InitServerAPI();
    transport->pending.clear();
  }

  template <typename T>
  int Open() const {
    int n = 0;
    for (const auto& handle : PanelModel::allPanels()) {
      PanelScript* panel = handle.Get();
      n += panel != nullptr && !panel->markForDestroy && dynamic_cast<T*>(panel) != nullptr;
    }
    return n;
  }
  bool AlertSays(const std::string& text) const {
    for (const auto& handle : PanelModel::allPanels()) {
      auto* alert = dynamic_cast<AlertPanelScript*>(handle.Get());
      if (alert != nullptr && alert->descString == text) return true;
    }
    return false;
  }

  AccountModel* account = nullptr;
  PlayerModel* player = nullptr;
  // The stand-in sign-ins sign with the key a local server would have left on this machine.
  testing_support::IdentityKeyFile keyFile{dir.path()};
};

TEST_F(AccountLinkWiringTest, ALinkFliesInTheDiamondsTheServerGrantedAndKeepsTheDevicesOwn) {
  struct Case {
    const char* name;
    std::function<void(AccountModel&)> link;
    const char* reply;
    const char* success;
  };
  const std::vector<Case> cases = {
      {"Apple", [](AccountModel& a) { a.CreateAccountWitApple({}); },
       R"({"apple_id":"apple-7","diamond_received_server":50,"diamond_spent_server":4})",
       "APPLE_CREATE_SUCCESS"},
      {"Google Play Games", [](AccountModel& a) { a.CreateAccountWithGoogle("google-code", {}); },
       R"({"google_games_id":"g-7","diamond_received_server":50,"diamond_spent_server":4})",
       "GOOGLE_CREATE_SUCCESS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanelModel::allPanels().clear();
    // Ten server diamonds known, 30 found on the device; the server has granted 40 more.
    player->wallet().diamondReceivedServer = 10;
    player->wallet().diamondSpentServer = 4;
    player->wallet().diamondReceivedLocal = 30;
    player->wallet().diamondSpentLocal = 0;
    const int before = player->wallet().Diamonds();
    c.link(*account);
    // The Apple stand-in hands its token over on a later frame.
    for (int i = 0; i < 30 && transport->Find("/account/create") < 0; ++i) engine.Step();
    ASSERT_TRUE(transport->Answer("/account/create", 200, c.reply));
    EXPECT_TRUE(AlertSays(c.success));
    EXPECT_EQ(Open<DiamondRewardedPanelScript>(), 1);
    // The diamonds arrive with their flight.
    engine.RunFor(4, 0.05);
    EXPECT_EQ(player->wallet().diamondReceivedServer, 50);
    EXPECT_EQ(player->wallet().diamondReceivedLocal, 30);
    EXPECT_EQ(player->wallet().Diamonds(), before + 40);
  }
}

}  // namespace
