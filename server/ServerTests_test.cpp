// The diagnostic registration: register, keep the ids (the token only in the credential store),
// then ask for a progress download; a failed registration stops silently.
#include "server/ServerTests.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/io/CredentialStore.h"
#include "platform/io/Preferences.h"
#include "server/ServerAPI.h"
#include "server/ServerTestSupport.h"
#include "testing/HeadlessEngine.h"
#include "testing/TempDir.h"

namespace {

using platform::Preferences;

// Members are destroyed in reverse order: the transport and the engine go first, then the guard
// puts hooks and settings back, and the temporary directory goes last.
class ServerTestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preferences::DeleteAll();
    ServerRequest::SetTransport(transport_);
  }
  void TearDown() override { Preferences::DeleteAll(); }

  // The recording transport answers inside Send, so the registration, its completion and the
  // download request have all run by the time this returns. Replies must therefore be scripted
  // before the call.
  ServerTests* StartComponent() {
    auto* object = platform::GameObject::Create("ServerTests");
    auto* tests = object->AddComponent<ServerTests>();
    engine_.Step();
    return tests;
  }

  std::string PathOf(std::size_t i) const {
    const std::string& url = transport_->requests.at(i).url;
    return url.substr(0, url.find('?')).substr(ServerSettings::Get().baseAddress.size());
  }

  testing_support::TempDir dir_;
  server_test::ClientStateGuard guard_;
  testing_support::HeadlessEngine engine_;
  std::shared_ptr<server_test::RecordingTransport> transport_ =
      std::make_shared<server_test::RecordingTransport>();
};

TEST_F(ServerTestsTest, RegistersThenAsksForProgressWithTheNewIds) {
  // Only the registration is scripted; the download request that follows gets the transport's
  // default 200 "{}".
  transport_->replies.push_back(
      ServerHttpResponse{200, "OK", R"({"auth_token":"tok-1","player_id":"p-1"})"});
  ServerTests* tests = StartComponent();
  ASSERT_EQ(transport_->requests.size(), 2u);
  EXPECT_EQ(PathOf(0), "/player/register");
  EXPECT_EQ(transport_->requests[0].body, R"({"ad_id":"no_ad_id"})");
  EXPECT_EQ(PathOf(1), "/player/download_progress");
  // The events hook's default is an empty array, and it travels as the text "[]", not as a nested
  // JSON array.
  EXPECT_EQ(transport_->requests[1].body,
            R"({"ad_id":"no_ad_id","player_id":"p-1","events":"[]"})");
  const auto& headers = transport_->requests[1].headers;
  EXPECT_NE(std::find(headers.begin(), headers.end(),
                      std::pair<std::string, std::string>("Authorization", "token tok-1")),
            headers.end());
  EXPECT_EQ(tests->playerId, "p-1");
  EXPECT_EQ(tests->authToken, "tok-1");
  EXPECT_EQ(Preferences::GetString(ServerTests::kPlayerIdKey), "p-1");
  EXPECT_FALSE(Preferences::HasKey(ServerTests::kTokenKey)) << "no token in plain preferences";
  EXPECT_EQ(platform::CredentialStore::Read(ServerTests::kTokenKey), "tok-1");
}

TEST_F(ServerTestsTest, FailedRegistrationStopsSilently) {
  transport_->replies.push_back(ServerHttpResponse{500, "Oops", ""});
  ServerTests* tests = StartComponent();
  // One request means the completion did not run, since it would have sent the download.
  EXPECT_EQ(transport_->requests.size(), 1u);
  EXPECT_TRUE(tests->playerId.empty());
  EXPECT_FALSE(Preferences::HasKey(ServerTests::kPlayerIdKey));
}

TEST_F(ServerTestsTest, LoadPlayerReusesStoredIdsOrRegisters) {
  ServerTests* tests = StartComponent();
  // Drops what Start sent, so the later counts cover LoadPlayer alone. The ids are stored after
  // Start for the same reason: its registration writes to the same keys.
  transport_->requests.clear();
  Preferences::SetString(ServerTests::kPlayerIdKey, "p-9");
  ASSERT_TRUE(platform::CredentialStore::Store(ServerTests::kTokenKey, "tok-9"));
  int done = 0;
  tests->LoadPlayer([&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(transport_->requests.empty());
  EXPECT_EQ(ServerAPI::playerID, "p-9");

  // The id "p-9" is still stored, so the empty token alone must force the new registration, whose
  // reply then replaces the id with "p-2".
  ASSERT_TRUE(platform::CredentialStore::Store(ServerTests::kTokenKey, ""));
  transport_->replies.push_back(
      ServerHttpResponse{200, "OK", R"({"auth_token":"tok-2","player_id":"p-2"})"});
  tests->LoadPlayer([&] { ++done; });
  EXPECT_EQ(done, 2);
  ASSERT_EQ(transport_->requests.size(), 1u);
  EXPECT_EQ(PathOf(0), "/player/register");
  EXPECT_EQ(ServerAPI::playerID, "p-2");
}

}  // namespace
