#pragma once
// The loaded play scenes against the built skyrend-server, for tests that compare what a panel
// promises with what the server grants: a registered player past the introductions, the game's
// clock moved on by the test (the server follows it), and the test store signing purchases with
// the server's key.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "battle/stage/StageLogicController.h"
#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Json.h"
#include "platform/services/Services.h"
#include "platform/services/TestStoreBilling.h"
#include "platform/ui/UiEventSystem.h"
#include "prestige/PrestigeModel.h"
#include "rewards/ui/RewardAnimationController.h"
#include "server/LocalServerTestSupport.h"
#include "server/ServerAPI.h"
#include "server/ServerHttpTransport.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequest.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerResponse.h"
#include "server/ServerSettings.h"
#include "server/api/SessionAPI.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountModel.h"
#include "testing/HookSnapshot.h"
#include "testing/ServerProcess.h"
#include "testing/TempDir.h"
#include "tutorials/TutorialModel.h"

namespace server_rewards_test {

// The game's clock: the device's, moved on by the test (ticks of 100 ns).
inline std::int64_t g_shiftTicks = 0;
inline std::int64_t ShiftedTicks() {
  DateTime::SetUtcClockForTesting(nullptr);
  const std::int64_t now = DateTime::UtcNow().Ticks();
  DateTime::SetUtcClockForTesting(&ShiftedTicks);
  return now + g_shiftTicks;
}

// A label's text as a person reads it: without its colour and sprite tags.
inline std::string Unmarked(const std::string& text) {
  return std::regex_replace(text, std::regex("<[^>]*>"), "");
}

inline constexpr const char* kStoreKey = "server-rewards-test-key";

// The real transport, keeping the last answer to each request whose address holds `path`.
class AnswerKeeper : public ServerTransport {
 public:
  AnswerKeeper(std::shared_ptr<ServerTransport> real, std::string path)
      : real_(std::move(real)), path_(std::move(path)) {}
  void Send(ServerHttpRequest request, ServerHttpCompletion completion) override {
    const bool kept = request.url.find(path_) != std::string::npos;
    real_->Send(std::move(request),
                [this, kept, completion](const std::optional<ServerHttpResponse>& answer) {
                  if (kept && answer) last = platform::Json::parse(answer->body, nullptr, false);
                  completion(answer);
                });
  }
  void SetDefaultTimeout(double seconds) override { real_->SetDefaultTimeout(seconds); }
  double DefaultTimeout() const override { return real_->DefaultTimeout(); }

  platform::Json last;

 private:
  std::shared_ptr<ServerTransport> real_;
  std::string path_;
};

class ServerRewardsTest : public startup_test::StartupTest {
 protected:
  // The server's flags and the documents it serves in place of the built-in ones.
  virtual std::vector<std::string> ServerFlags() const { return {"--follow-client-clock"}; }
  virtual std::map<std::string, std::string> ServedDocuments() const {
    return {{"ServerVarsInfo.csv", server_test::ServerVarsBelievingFastPlay()}};
  }

  void SetUp() override {
    StartupTest::SetUp();
    if (const char* before = std::getenv("SKYREND_IDENTITY_KEY")) previousKey_ = before;
    // The server checks the store's signatures with the key the test store signs with.
    setenv("SKYREND_IDENTITY_KEY", kStoreKey, 1);
    auto store = std::make_unique<platform::TestStoreBilling>(kStoreKey, "server_rewards_pending");
    platform::Services::Install(std::move(store));
    ASSERT_TRUE(LoadRealScenes());
    engine.Step(2);
    while (!transport->pending.empty()) {
      ServerHttpCompletion unanswered = std::move(transport->pending.front().completion);
      transport->pending.pop_front();
      unanswered(std::nullopt);
    }
    engine.Step(2);
    previousBase_ = ServerSettings::Get().baseAddress;
    g_shiftTicks = 0;
    DateTime::SetUtcClockForTesting(&ShiftedTicks);
    ServerSettings::Get().sendGameClock = true;
    const auto documents =
        testing_support::BuiltInDocumentsWith(folder_.path() / "documents", ServedDocuments());
    server_ = std::make_unique<testing_support::ServerProcess>(folder_.path() / "server.db",
                                                               documents, ServerFlags());
    ASSERT_NE(server_->port(), 0) << server_->firstLine();
    ServerSettings::Get().baseAddress = "http://127.0.0.1:" + std::to_string(server_->port());
    ServerRequest::SetTransport(
        std::make_shared<ServerHttpTransport>(platform::HttpClient::Main()));
    ASSERT_TRUE(Register());
    SyncAccount();
    // A player past the introductions: a tutorial would darken the screen over the panels.
    for (const auto& entry : ZvEnumTable(static_cast<TutorialID*>(nullptr)).entries) {
      TutorialModel::instance()->CompleteTutorial(entry.value);
    }
    engine.Step(5, 1.0 / 60);
    widgets_ = platform::UiEventSystem::Attach(engine.engine());
  }
  void TearDown() override {
    engine.Step();
    if (server_) {
      EXPECT_EQ(server_->Stop(), 0);
    }
    server_.reset();
    ServerRequest::SetTransport(transport);
    ServerSettings::Get().baseAddress = previousBase_;
    ServerSettings::Get().sendGameClock = false;
    DateTime::SetUtcClockForTesting(nullptr);
    g_shiftTicks = 0;
    if (previousKey_) {
      setenv("SKYREND_IDENTITY_KEY", previousKey_->c_str(), 1);
    } else {
      unsetenv("SKYREND_IDENTITY_KEY");
    }
    hooks_.Restore();
    StartupTest::TearDown();
  }
  bool Register() {
    ServerAPI::Init("no_ad_id", "", "");
    std::optional<ServerResponse> registered;
    ServerAPI::Register([&](const ServerResponse& r) { registered = r; });
    Pump([&] { return registered.has_value(); });
    if (!registered || !registered->IsSuccess) return false;
    playerId = registered->GetString("player_id", "");
    const std::string token = registered->GetString("auth_token", "");
    ServerAPI::Init("no_ad_id", playerId, token);
    AccountModel* account = AccountModel::instance();
    if (account == nullptr) return false;
    account->adID = "no_ad_id";
    account->playerID = playerId;
    account->authToken = token;
    const std::string id = playerId;
    ServerRequestIdentity::Get().accountAdID = [] { return std::string("no_ad_id"); };
    ServerRequestIdentity::Get().accountPlayerID = [id] { return id; };
    ServerLoadState::Get().isPlayerRegistered = [] { return true; };
    return true;
  }
  void Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
      platform::HttpClient::Main().WaitForActivity(5);
      platform::HttpClient::Main().Poll();
      engine.Step();
    }
  }
  // The account's own sync: every model takes the server's keys.
  void SyncAccount() {
    std::optional<bool> synced;
    AccountModel::instance()->SyncPlayer(true, [&](bool ok) { synced = ok; });
    Pump([&] { return synced.has_value(); });
    ASSERT_TRUE(synced.value_or(false));
  }
  // The server's counters as a sync answers them.
  platform::Json ServerCounters() {
    std::optional<ServerResponse> synced;
    ServerAPI::Sync([&](const ServerResponse& r) { synced = r; });
    Pump([&] { return synced.has_value(); });
    return synced && synced->IsSuccess ? synced->GetData() : platform::Json::object();
  }
  // Moves the game's clock, which the server follows, on by `seconds`.
  void MoveClock(double seconds) { g_shiftTicks += static_cast<std::int64_t>(seconds * 1e7); }
  // The run reaches `stage` in the time the server believes it takes.
  void PlayTo(int stage) {
    StageLogicController::instance()->SetCurrentStage(stage);
    engine.RunFor(3, 0.1);  // the new theme's banner passes
    MoveClock(stage / 255.0 + 2);
    SyncAccount();
  }
  // A prestige as the panel's button starts it, run to its end with its reward screens
  // skipped as a player skips them.
  void Prestige() {
    std::optional<std::string> outcome;
    PrestigeModel::instance()->Prestige([&] { outcome = ""; },
                                        [&](const std::string& code) { outcome = code; },
                                        PrestigeModel::PrestigeBonus::None, true, true);
    Pump([&] { return outcome.has_value() && !PrestigeModel::isPrestiging; });
    ASSERT_EQ(outcome, std::optional<std::string>(""));
    SkipReveals();
  }
  void SkipReveals() {
    RewardAnimationController* reveals = RewardAnimationController::instance();
    for (int screens = 0; reveals && screens < 10; ++screens) {
      if (!engine.RunUntil([&] { return reveals->IsPlayingAnimation(); }, 100)) break;
      ASSERT_TRUE(PressRevealSkip());
    }
    engine.RunFor(3, 0.1);
  }

  std::string playerId;
  testing_support::TempDir folder_;
  std::unique_ptr<testing_support::ServerProcess> server_;
  platform::Connection widgets_;

 private:
  testing_support::HookSnapshot<ServerRequestIdentity, ServerLoadState> hooks_;
  std::string previousBase_;
  std::optional<std::string> previousKey_;
};

}  // namespace server_rewards_test
