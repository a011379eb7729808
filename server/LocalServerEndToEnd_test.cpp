// The built skyrend-server against the game's own server client: register, sync, server time
// and a changed document, over loopback.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "data/InfoDocs.h"
#include "foundation/DateTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Time.h"
#include "platform/io/Resources.h"
#include "platform/net/HttpClient.h"
#include "server/InfoDocsUpdater.h"
#include "server/ServerAPI.h"
#include "server/ServerHttpTransport.h"
#include "server/ServerRequest.h"
#include "server/ServerSettings.h"
#include "server/api/ProfileAPI.h"
#include "server/api/SessionAPI.h"
#include "testing/LogCapture.h"
#include "testing/ServerProcess.h"
#include "testing/TempDir.h"

namespace {

using testing_support::ServerProcess;

// Starts a real server process for each test, with its own database and document folder in a
// temporary directory, and points the game's client at it.
class LocalServerEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(temp_.path() / "res" / "Documents");
    std::filesystem::create_directories(temp_.path() / "served");
    // The two folders get different texts for the same document, which is what makes the client
    // see an update.
    std::ofstream(temp_.path() / "res" / "Documents" / "BonusInfo.csv") << kPackaged;
    std::ofstream(temp_.path() / "served" / "BonusInfo.csv") << kServed;
    previousResources_ = platform::Resources::Root();
    platform::Resources::SetRoot(temp_.path() / "res");
    // Saved before the first assertion, because TearDown also runs when SetUp fails and would
    // otherwise restore an empty address.
    previousBase_ = ServerSettings::Get().baseAddress;

    server_ = std::make_unique<ServerProcess>(temp_.path() / "server.db", temp_.path() / "served");
    // Port 0 marks a server that did not come up; its first output line is shown as the reason.
    ASSERT_NE(server_->port(), 0) << server_->firstLine();
    // The port is known only once the process has started, so the address is set after that and
    // before the client is initialised.
    ServerSettings::Get().baseAddress = "http://127.0.0.1:" + std::to_string(server_->port());
    ServerAPI::ResetForTests();
    ServerRequest::SetTransport(
        std::make_shared<ServerHttpTransport>(platform::HttpClient::Main()));
    ServerAPI::Init("no_ad_id", "", "");
  }

  void TearDown() override {
    if (server_) {
      // Every test thus also checks that its server exits with status 0.
      EXPECT_EQ(server_->Stop(), 0);
    }
    ServerRequest::SetTransport(nullptr);
    ServerAPI::ResetForTests();
    ServerRequest::ResetForTests();
    ServerSettings::Get().baseAddress = previousBase_;
    platform::Resources::SetRoot(previousResources_);
  }

  // Sends through a builder and pumps the HTTP client until the reply arrives.
  ServerResponse Call(const std::function<void(ServerAPI::Callback)>& builder) {
    // The callback fills this local by reference. If the 2000 passes run out first, the
    // expectation fails and a default response is returned, so the test goes on to its own checks
    // without reading an empty optional.
    std::optional<ServerResponse> reply;
    builder([&](const ServerResponse& response) { reply = response; });
    for (int i = 0; i < 2000 && !reply; ++i) {
      platform::HttpClient::Main().WaitForActivity(5);
      platform::HttpClient::Main().Poll();
    }
    EXPECT_TRUE(reply) << "no reply";
    return reply.value_or(ServerResponse());
  }

  static constexpr const char* kPackaged = "BonusType,Value\nTapDamage,1\n";
  static constexpr const char* kServed = "BonusType,Value\nTapDamage,2\nGold,3\n";

  testing_support::TempDir temp_;
  std::filesystem::path previousResources_;
  std::string previousBase_;
  // Held by pointer so that a test can replace the running server with a new one.
  std::unique_ptr<ServerProcess> server_;
};

TEST_F(LocalServerEndToEndTest, RegisterSyncTimeAndDocuments) {
  ASSERT_EQ(server_->firstLine(), "listening on 127.0.0.1:" + std::to_string(server_->port()));

  ServerResponse registered = Call([](auto cb) { ServerAPI::Register(cb); });
  ASSERT_TRUE(registered.IsSuccess) << registered.ToString();
  std::string playerId = registered.GetString("player_id", "");
  std::string token = registered.GetString("auth_token", "");
  ASSERT_FALSE(playerId.empty());
  ASSERT_FALSE(token.empty());

  // Initialised again with the id and token just issued, so that the sync is made as the
  // registered player.
  ServerAPI::Init("no_ad_id", playerId, token);
  ServerResponse synced = Call([](auto cb) { ServerAPI::Sync(cb); });
  ASSERT_TRUE(synced.IsSuccess) << synced.ToString();
  EXPECT_EQ(synced.GetString("player_id", ""), playerId);

  ServerResponse time = Call([](auto cb) { ServerAPI::ServerTime(cb); });
  ASSERT_TRUE(time.IsSuccess) << time.ToString();
  // The clock's own reading of the value lands within a minute of now.
  DateTime serverTime = ZVTool::GetDateTimeFromDict("server_time", time.GetData());
  // The absolute value allows the server's clock to be up to a minute ahead or behind.
  EXPECT_LT(std::abs((serverTime - DateTime::UtcNow()).TotalSeconds()), 60.0)
      << time.GetString("server_time", "");

  // The packaged copy differs from the served one, so it is downloaded and takes effect.
  platform::TimeState frameTime;
  platform::RoutineRunner runner(frameTime);
  // The runner is local to this test, so it must be unset before the test returns.
  InfoDocsUpdater::SetRoutineRunner(&runner);
  InfoDocsUpdater::SetDownloadListForTesting({"BonusInfo"});
  // Confirms the starting point; without it the final comparison could pass with no download at
  // all.
  EXPECT_EQ(InfoDocs::LoadAsText("BonusInfo"), kPackaged);
  std::optional<bool> synced_docs;
  InfoDocsUpdater::Run(
      [&](bool success, const std::string&, const std::string&) { synced_docs = success; });
  // Both pumps are needed: Poll delivers the replies and TickUpdate resumes the waiting routine.
  // The 2000 passes at 0.016 seconds make 32 simulated seconds, more than the two 3-second pauses
  // a failing run can take.
  for (int i = 0; i < 2000 && !synced_docs; ++i) {
    platform::HttpClient::Main().WaitForActivity(5);
    platform::HttpClient::Main().Poll();
    frameTime.time += 0.016;
    ++frameTime.frameCount;
    runner.TickUpdate();
  }
  // Detached before the assertion below, which returns on failure and would leave a dangling
  // runner behind.
  InfoDocsUpdater::SetRoutineRunner(nullptr);
  InfoDocsUpdater::SetDownloadListForTesting({});
  ASSERT_TRUE(synced_docs.has_value());
  EXPECT_TRUE(*synced_docs);
  EXPECT_EQ(InfoDocs::LoadAsText("BonusInfo"), kServed);
}

TEST_F(LocalServerEndToEndTest, AWrongTokenAsksTheClientToLogInAgain) {
  ServerResponse registered = Call([](auto cb) { ServerAPI::Register(cb); });
  ASSERT_TRUE(registered.IsSuccess);
  // The player id is the one just registered, so the refusal is down to the token.
  ServerAPI::Init("no_ad_id", registered.GetString("player_id", ""), std::string(64, '0'));
  int loginRequests = 0;
  auto connection = ServerRequest::OnNeedToLogin.Connect([&] { ++loginRequests; });
  ServerResponse synced = Call([](auto cb) { ServerAPI::Sync(cb); });
  EXPECT_FALSE(synced.IsSuccess);
  EXPECT_EQ(synced.ErrorCode, "401");
  // Exactly one: a single refused request must not ask for the login repeatedly.
  EXPECT_EQ(loginRequests, 1);
}

// A device with an advertising id of its own signs with its key; its GET of the API link is
// believed and answers the page's address.
TEST_F(LocalServerEndToEndTest, TheApiLinkOfADeviceWithAnAdIdIsAnswered) {
  const std::string adId = "2fb9fe84-aa7b-49af-b9d5-8787400f4103";
  ServerAPI::Init(adId, "", "");
  ServerResponse registered = Call([](auto cb) { ServerAPI::Register(cb); });
  ASSERT_TRUE(registered.IsSuccess) << registered.ToString();
  // The advertising id stays the same as at registration; only the player's id and token are
  // added.
  ServerAPI::Init(adId, registered.GetString("player_id", ""),
                  registered.GetString("auth_token", ""));
  ServerResponse link = Call([](auto cb) { ServerAPI::GetPlayerAPILink(cb, {}); });
  ASSERT_TRUE(link.IsSuccess) << link.ToString();
  // Just the path and the parameter name are compared, since the token's value is not known in
  // advance.
  EXPECT_NE(link.GetString("url", "").find("/account/api?token="), std::string::npos)
      << link.ToString();
}

TEST_F(LocalServerEndToEndTest, InterruptStopsTheServerCleanlyAndKeepsItsPlayers) {
  ServerResponse registered = Call([](auto cb) { ServerAPI::Register(cb); });
  ASSERT_TRUE(registered.IsSuccess);
  // The first server must have ended before the next line of work: the new process is constructed
  // before the assignment releases the old object, and both use the same database file.
  EXPECT_EQ(server_->Stop(SIGINT), 0);

  server_ = std::make_unique<ServerProcess>(temp_.path() / "server.db", temp_.path() / "served");
  ASSERT_NE(server_->port(), 0);
  // The new process may listen on another port, so the address is set again.
  ServerSettings::Get().baseAddress = "http://127.0.0.1:" + std::to_string(server_->port());
  ServerAPI::Init("no_ad_id", registered.GetString("player_id", ""),
                  registered.GetString("auth_token", ""));
  // The credentials come from the first server, so success shows that the player was read back
  // from the database.
  ServerResponse synced = Call([](auto cb) { ServerAPI::Sync(cb); });
  EXPECT_TRUE(synced.IsSuccess) << synced.ToString();
}

}  // namespace
