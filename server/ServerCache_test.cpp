// The reply cache seen from the builders: hits, misses, expiry, forced requests, failures.
#include "server/ServerCache.h"

#include <gtest/gtest.h>

#include "server/ServerAPI.h"
#include "server/ServerTestSupport.h"
#include "server/api/ProfileAPI.h"
#include "testing/LogCapture.h"

namespace {

// Drives the cache through ServerAPI::PlayerInfo over a recording transport, so a hit shows as a
// call that adds no request to the transport's list.
class ServerCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerRequest::SetTransport(transport_);
    ServerAPI::Init("advertid", "player-123456", "token");
  }

  // Asks for a profile and returns the reply together with whether it went to the network.
  std::pair<ServerResponse, bool> AskInfo(const std::string& code, ServerSender sender,
                                          bool forced = false) {
    // A grown request count after the call means the network was used; an unchanged one means the
    // cache answered.
    std::size_t before = transport_->requests.size();
    std::optional<ServerResponse> reply;
    ServerAPI::PlayerInfo(
        code, [&](const ServerResponse& r) { reply = r; }, forced, sender);
    // The reply must arrive before PlayerInfo returns, because the lambda writes to a local of
    // this function.
    EXPECT_TRUE(reply);
    return {reply.value_or(ServerResponse()), transport_->requests.size() > before};
  }
  // Queues one canned reply. Tests that queue nothing, such as the expiry one, rely on the
  // transport's default reply being a success that gets cached.
  void ReplyNext(int status, const std::string& body) {
    transport_->replies.push_back(ServerHttpResponse{status, "R", body});
  }

  // Declared first, so it is built before the transport and the owner objects and destroyed after
  // them.
  server_test::ClientStateGuard guard_;
  std::shared_ptr<server_test::RecordingTransport> transport_ =
      std::make_shared<server_test::RecordingTransport>();
  platform::Object caller1_, caller2_, caller3_, someone_;
};

TEST_F(ServerCacheTest, RepeatedRequestIsServedAtOnceWithTheCallersOwnSender) {
  ReplyNext(200, R"({"name":"first"})");
  auto [first, firstSent] = AskInfo("A", &caller1_);
  EXPECT_TRUE(firstSent);
  auto [second, secondSent] = AskInfo("A", &caller2_);
  EXPECT_FALSE(secondSent);
  EXPECT_EQ(second.GetString("name", ""), "first");
  EXPECT_EQ(second.Sender.Owner(), &caller2_);
  // Each caller holds its own copy.
  auto [third, thirdSent] = AskInfo("A", &caller3_);
  EXPECT_EQ(second.Sender.Owner(), &caller2_);
  EXPECT_EQ(third.Sender.Owner(), &caller3_);
  // The stored reply itself never takes a caller's sender.
  ASSERT_EQ(transport_->requests.size(), 1u);
  // Rebuilds the cache key, path plus signature, from the URL of the one request sent, to look at
  // the stored entry directly.
  auto stored =
      ServerCache::Retrieve("/player/info" + server_test::SignatureOf(transport_->requests[0].url));
  ASSERT_TRUE(stored);
  EXPECT_FALSE(stored->Sender.HasOwner());
}

// A is saved at 0 seconds and B at 200, each for 300. At 300 A has reached its expiry but not
// passed it; at 301 A is fetched again, while B lives until 500.
TEST_F(ServerCacheTest, DifferentBodiesAreDifferentEntriesThatExpireOnTheirOwn) {
  AskInfo("A", &someone_);
  server_test::AdvanceSeconds(200);
  AskInfo("B", &someone_);
  EXPECT_EQ(ServerCache::Count(), 2u);
  server_test::AdvanceSeconds(100);  // A at exactly its 300 seconds: still live
  EXPECT_FALSE(AskInfo("A", &someone_).second);
  testing_support::LogCapture log;
  server_test::AdvanceSeconds(1);
  EXPECT_TRUE(AskInfo("A", &someone_).second);
  EXPECT_TRUE(log.Contains("Server response expired!"));
  EXPECT_FALSE(AskInfo("B", &someone_).second);
}

// Covers three kinds of failure: no HTTP reply at all, a 500 status, and a 200 whose body carries
// an "_error" object. The last shows that the HTTP status alone does not make a reply a success.
TEST_F(ServerCacheTest, FailuresAreNotStored) {
  for (auto reply : {std::optional<ServerHttpResponse>(),
                     std::optional<ServerHttpResponse>(ServerHttpResponse{500, "E", ""}),
                     std::optional<ServerHttpResponse>(
                         ServerHttpResponse{200, "OK", R"({"_error":{"http_code":409}})"})}) {
    transport_->replies.push_back(reply);
    EXPECT_FALSE(AskInfo("A", &someone_).first.IsSuccess);
    EXPECT_EQ(ServerCache::Count(), 0u);
  }
  // With nothing stored by the failures, the same question has to go to the network.
  EXPECT_TRUE(AskInfo("A", &someone_).second);
}

TEST_F(ServerCacheTest, ForcedRequestDropsTheEntryEvenWhenItsOwnReplyFails) {
  ReplyNext(200, R"({"v":1})");
  AskInfo("A", &someone_);
  ReplyNext(200, R"({"v":2})");
  auto [refreshed, sent] = AskInfo("A", &someone_, true);
  EXPECT_TRUE(sent);
  // The unforced call reads back version 2, so the successful forced reply replaced version 1 in
  // the cache.
  EXPECT_EQ(AskInfo("A", &someone_).first.GetValueOrDefault<int>("v", 0), 2);

  ReplyNext(503, "");
  EXPECT_TRUE(AskInfo("A", &someone_, true).second);
  // Version 2 was still within its time, so this request goes out only because the forced call had
  // already removed the entry before failing.
  EXPECT_TRUE(AskInfo("A", &someone_).second) << "the failed forced request left no entry";
}

TEST_F(ServerCacheTest, MovingTheGameClockForwardMakesEntriesStaleEarly) {
  AskInfo("A", &someone_);
  // No time passes here: shifting the server offset by 301 seconds is enough to carry the game
  // clock beyond the 300-second expiry.
  ZVTime::serverOffset = TimeSpan::FromSeconds(301);
  testing_support::LogCapture log;
  EXPECT_TRUE(AskInfo("A", &someone_).second);
}

// The entry is live, yet a call with a null callback has nobody to hand the cached reply to and is
// sent anyway.
TEST_F(ServerCacheTest, WithoutCallbackACachedEndpointStillGoesOut) {
  AskInfo("A", &someone_);
  std::size_t before = transport_->requests.size();
  ServerAPI::PlayerInfo("A", nullptr, false, {});
  EXPECT_EQ(transport_->requests.size(), before + 1);
}

}  // namespace
