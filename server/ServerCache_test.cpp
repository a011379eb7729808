// The reply cache seen from the builders: hits, misses, expiry, forced requests, failures.
#include "server/ServerCache.h"

#include <gtest/gtest.h>

#include "server/ServerTestSupport.h"
#include "testing/LogCapture.h"

namespace {

class ServerCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerRequest::SetTransport(transport_);
    ServerAPI::Init("advertid", "player-123456", "token");
  }

  // Asks for a profile and returns the reply together with whether it went to the network.
  std::pair<ServerResponse, bool> AskInfo(const std::string& code, const std::string& sender,
                                          bool forced = false) {
    std::size_t before = transport_->requests.size();
    std::optional<ServerResponse> reply;
    ServerAPI::PlayerInfo(
        code, [&](const ServerResponse& r) { reply = r; }, forced, sender);
    EXPECT_TRUE(reply);
    return {reply.value_or(ServerResponse()), transport_->requests.size() > before};
  }
  void ReplyNext(int status, const std::string& body) {
    transport_->replies.push_back(ServerHttpResponse{status, "R", body});
  }

  server_test::ClientStateGuard guard_;
  std::shared_ptr<server_test::RecordingTransport> transport_ =
      std::make_shared<server_test::RecordingTransport>();
};

TEST_F(ServerCacheTest, RepeatedRequestIsServedAtOnceWithTheCallersOwnSender) {
  ReplyNext(200, R"({"name":"first"})");
  auto [first, firstSent] = AskInfo("A", "caller-1");
  EXPECT_TRUE(firstSent);
  auto [second, secondSent] = AskInfo("A", "caller-2");
  EXPECT_FALSE(secondSent);
  EXPECT_EQ(second.GetString("name", ""), "first");
  EXPECT_EQ(std::any_cast<std::string>(second.Sender), "caller-2");
  // Each caller holds its own copy.
  auto [third, thirdSent] = AskInfo("A", "caller-3");
  EXPECT_EQ(std::any_cast<std::string>(second.Sender), "caller-2");
  EXPECT_EQ(std::any_cast<std::string>(third.Sender), "caller-3");
  // The stored reply itself never takes a caller's sender.
  ASSERT_EQ(transport_->requests.size(), 1u);
  auto stored =
      ServerCache::Retrieve("/player/info" + server_test::SignatureOf(transport_->requests[0].url));
  ASSERT_TRUE(stored);
  EXPECT_FALSE(stored->Sender.has_value());
}

TEST_F(ServerCacheTest, DifferentBodiesAreDifferentEntriesThatExpireOnTheirOwn) {
  AskInfo("A", "s");
  server_test::AdvanceSeconds(200);
  AskInfo("B", "s");
  EXPECT_EQ(ServerCache::Count(), 2u);
  server_test::AdvanceSeconds(100);  // A at exactly its 300 seconds: still live
  EXPECT_FALSE(AskInfo("A", "s").second);
  testing_support::LogCapture log;
  server_test::AdvanceSeconds(1);
  EXPECT_TRUE(AskInfo("A", "s").second);
  EXPECT_TRUE(log.Contains("Server response expired!"));
  EXPECT_FALSE(AskInfo("B", "s").second);
}

TEST_F(ServerCacheTest, FailuresAreNotStored) {
  for (auto reply : {std::optional<ServerHttpResponse>(),
                     std::optional<ServerHttpResponse>(ServerHttpResponse{500, "E", ""}),
                     std::optional<ServerHttpResponse>(
                         ServerHttpResponse{200, "OK", R"({"_error":{"http_code":409}})"})}) {
    transport_->replies.push_back(reply);
    EXPECT_FALSE(AskInfo("A", "s").first.IsSuccess);
    EXPECT_EQ(ServerCache::Count(), 0u);
  }
  EXPECT_TRUE(AskInfo("A", "s").second);
}

TEST_F(ServerCacheTest, ForcedRequestDropsTheEntryEvenWhenItsOwnReplyFails) {
  ReplyNext(200, R"({"v":1})");
  AskInfo("A", "s");
  ReplyNext(200, R"({"v":2})");
  auto [refreshed, sent] = AskInfo("A", "s", true);
  EXPECT_TRUE(sent);
  EXPECT_EQ(AskInfo("A", "s").first.GetValueOrDefault<int>("v", 0), 2);

  ReplyNext(503, "");
  EXPECT_TRUE(AskInfo("A", "s", true).second);
  EXPECT_TRUE(AskInfo("A", "s").second) << "the failed forced request left no entry";
}

TEST_F(ServerCacheTest, MovingTheGameClockForwardMakesEntriesStaleEarly) {
  AskInfo("A", "s");
  ZVTime::serverOffset = TimeSpan::FromSeconds(301);
  testing_support::LogCapture log;
  EXPECT_TRUE(AskInfo("A", "s").second);
}

TEST_F(ServerCacheTest, WithoutCallbackACachedEndpointStillGoesOut) {
  AskInfo("A", "s");
  std::size_t before = transport_->requests.size();
  ServerAPI::PlayerInfo("A", nullptr, false, {});
  EXPECT_EQ(transport_->requests.size(), before + 1);
}

}  // namespace
