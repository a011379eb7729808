// The prestige against the built skyrend-server: the relics of the stage by the shared formula,
// the refusal of a stage too low, no more than the stage reported paid, and the save kept.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/net/HttpClient.h"
#include "prestige/PrestigeTestFixture.h"
#include "server/ServerAPI.h"
#include "server/LocalServerTestSupport.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerSettings.h"
#include "server/ServerTestSupport.h"
#include "server/api/SessionAPI.h"
#include "testing/TempDir.h"

namespace {

class PrestigeServerEndToEndTest : public prestige_test::PrestigeFixture {
 protected:
  void SetUp() override {
    PrestigeFixture::SetUp();
    server_ = std::make_unique<server_test::LocalServer>(
        serverFolder_.path() / "server.db",
        testing_support::BuiltInDocumentsWith(
            serverFolder_.path() / "documents",
            {{"ServerVarsInfo.csv", server_test::ServerVarsBelievingFastPlay()}}));
    ASSERT_NE(server_->port(), 0) << server_->firstLine();
    ServerAPI::Init("no_ad_id", "", "");
    ServerRequestIdentity::Get().battleCurrentStage = [this] {
      return std::optional<int>(stages->currentStage);
    };
    PrestigeHooks::Get().saveGame = [this] { ++saves; };
    ServerResponse registered = Call([](auto cb) { ServerAPI::Register(cb); });
    ASSERT_TRUE(registered.IsSuccess) << registered.ToString();
    ServerAPI::Init("no_ad_id", registered.GetString("player_id", ""),
                    registered.GetString("auth_token", ""));
    // The registration starts the new player's week, as the account's download tells the model.
    prestige->LoadFromServer(registered.GetData());
  }
  void TearDown() override {
    identity_.Restore();
    server_.reset();
    PrestigeFixture::TearDown();
  }
  ServerResponse Call(const std::function<void(ServerAPI::Callback)>& builder) {
    return server_test::Call(engine_, builder);
  }
  void Pump(const std::function<bool()>& done) { server_test::Pump(engine_, done); }
  // The time the fastest play takes to reach `stages` more, as the served variables have the
  // server believe it (about 255 stages a second): it believes no stage sooner.
  static void PlayOn(int stages) {
    std::this_thread::sleep_for(std::chrono::milliseconds(stages * 1000 / 255 + 200));
  }
  // Reports the current stage to the server, as every request of a running game does.
  void Report() {
    ServerResponse synced = Call([](auto cb) { ServerAPI::Sync(cb); });
    ASSERT_TRUE(synced.IsSuccess) << synced.ToString();
  }
  // A prestige through the model; the error code of a failure, empty on success.
  std::optional<std::string> Prestige() {
    std::optional<std::string> outcome;
    prestige->Prestige([&] { outcome = ""; }, [&](const std::string& code) { outcome = code; },
                       PrestigeModel::PrestigeBonus::None, true, false);
    Pump([&] { return outcome.has_value() && !PrestigeModel::isPrestiging; });
    return outcome;
  }

  testing_support::HookSnapshot<ServerRequestIdentity> identity_;
  testing_support::TempDir serverFolder_;
  server_test::ClientStateGuard client_;
  std::unique_ptr<server_test::LocalServer> server_;
  int saves = 0;
};

TEST_F(PrestigeServerEndToEndTest, APrestigePaysTheRelicsOfTheStageAndStartsTheNextRun) {
  stages->currentStage = 250;
  PlayOn(250);
  Report();
  // What the panel promises: the relics, and a new player's five times five additive steps.
  ASSERT_TRUE(prestige->HasNewPlayerBonus());
  const double promisedRelics = static_cast<double>(
      prestige->GetTotalPrestigeRewardValue(PrestigeRewardType::Artifact));
  const int promisedSteps = static_cast<int>(
      prestige->GetTotalPrestigeRewardValue(PrestigeRewardType::AdditiveRelicMultiplier));
  EXPECT_EQ(promisedSteps, 25);
  int pre = 0, post = 0;
  platform::Connection a = prestige->prePrestigeDelegate.Connect([&](int) { ++pre; });
  platform::Connection b = prestige->prestigeDelegate.Connect([&] { ++post; });
  ASSERT_EQ(Prestige(), std::optional<std::string>(""));
  EXPECT_EQ(pre, 1);
  EXPECT_EQ(post, 1);
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(PrestigeModel::isPrestiging);
  EXPECT_EQ(stages->currentStage, 1);
  EXPECT_EQ(prestige->GetPrestigeCount(), 1);
  EXPECT_EQ(prestige->maxPrestigeStageCount, 250);
  // The server's grant is the client's estimate.
  EXPECT_EQ(prestige->AdditiveRelicMultiplier, promisedSteps);
  EXPECT_NEAR(static_cast<double>(prestige->relicDrop), promisedRelics, 1);
  EXPECT_NEAR(static_cast<double>(player->wallet().relics()), promisedRelics, 1);
  // Five skill points for the multiples of 50 up to 250, granted through the reward list.
  EXPECT_EQ(player->currencies().skillPoints(), 5);
  EXPECT_EQ(prestige->maxPrestigeStageForSkillPoints, 250);

  // The server kept the count: a later sync agrees, and a second run pays again.
  ServerResponse synced = Call([](auto cb) { ServerAPI::Sync(cb); });
  EXPECT_EQ(synced.GetValueOrDefault<int>("prestige_count", -1), 1);
  // The next run starts again at its start stage on the server too.
  stages->currentStage = 260;
  PlayOn(260);
  Report();
  ASSERT_EQ(Prestige(), std::optional<std::string>(""));
  EXPECT_EQ(prestige->GetPrestigeCount(), 2);
  EXPECT_EQ(player->currencies().skillPoints(), 5);  // 260 passes no new multiple of 50 beyond 250
}

// The stage a request's header reports counts at once, so a prestige from the stage just reached
// goes through; a stage below the prestige stage is refused.
TEST_F(PrestigeServerEndToEndTest, TheServerRefusesAStageTooLow) {
  stages->currentStage = 59;
  PlayOn(59);
  Report();
  EXPECT_EQ(Prestige(), std::optional<std::string>("403"));
  EXPECT_FALSE(PrestigeModel::isPrestiging);
  EXPECT_EQ(stages->currentStage, 59);
  EXPECT_EQ(prestige->GetPrestigeCount(), 0);
  EXPECT_EQ(player->wallet().relics(), ZVDouble::Zero);
}

// A prestige from a stage no request ever reported pays only the stage the run was reported at.
TEST_F(PrestigeServerEndToEndTest, APrestigeFromAStageNeverReportedPaysTheStageReported) {
  stages->currentStage = 100;
  PlayOn(100);
  Report();
  ServerRequestIdentity& identity = ServerRequestIdentity::Get();
  identity.battleCurrentStage = [] { return std::optional<int>(100); };
  stages->currentStage = 5000;
  ASSERT_EQ(Prestige(), std::optional<std::string>(""));
  EXPECT_EQ(prestige->GetPrestigeCount(), 1);
  const ZVDouble expected =
      ZVDouble::Ceiling(PrestigeRelicFormula::BaseRelics(100, PrestigeModel::RelicVars()) *
                        ZVDouble(1.0 + 0.00017 * 5));
  EXPECT_NEAR(static_cast<double>(player->wallet().relics()), static_cast<double>(expected), 1);
  EXPECT_EQ(player->currencies().skillPoints(), 2);
}

TEST_F(PrestigeServerEndToEndTest, APrestigeFromAStageNoEarlierRequestReportedIsAccepted) {
  stages->currentStage = 80;
  PlayOn(95);
  Report();
  stages->currentStage = 95;  // reached since the last request
  EXPECT_EQ(Prestige(), std::optional<std::string>(""));
  EXPECT_EQ(prestige->GetPrestigeCount(), 1);
}

TEST_F(PrestigeServerEndToEndTest, AModelGoneBeforeTheReplyLeavesNoPrestigeRunning) {
  stages->currentStage = 120;
  Report();
  prestige->Prestige({}, {}, PrestigeModel::PrestigeBonus::None, true, true);
  EXPECT_TRUE(PrestigeModel::isPrestiging);
  platform::GameObject::DestroyImmediate(prestige->gameObject());
  prestige = nullptr;
  EXPECT_FALSE(PrestigeModel::isPrestiging);
  for (int i = 0; i < 50; ++i) {
    platform::HttpClient::Main().WaitForActivity(5);
    platform::HttpClient::Main().Poll();
    engine_.Step();
  }
  EXPECT_FALSE(PrestigeModel::isPrestiging);
}

}  // namespace
