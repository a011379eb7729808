// A request's owner: its reply reaches the callback only while the owner lives, however the
// reply comes (server, time-out, cache, refusal); without an owner it always does. Only the
// callback is dropped: the cache and the client-wide reactions still see the reply.
#include "server/ServerSender.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/net/HttpClient.h"
#include "server/ServerAPI.h"
#include "server/ServerHttpTransport.h"
#include "server/ServerTestSupport.h"
#include "server/api/ProfileAPI.h"
#include "testing/HeadlessEngine.h"
#include "testing/LoopbackServer.h"

namespace {

using testing_support::LoopbackServer;

TEST(ServerSenderTest, TellsALiveOwnerFromAGoneOneAndFromNone) {
  ServerSender none;
  EXPECT_FALSE(none.HasOwner());
  EXPECT_FALSE(none.IsOwnerGone());
  EXPECT_EQ(none.Owner(), nullptr);
  EXPECT_EQ(ServerSender(nullptr), none);

  auto owner = std::make_unique<platform::Object>();
  ServerSender sender(owner.get());
  ServerSender fromHandle(platform::Handle<platform::Object>(owner.get()));
  EXPECT_EQ(sender, fromHandle);
  EXPECT_TRUE(sender.HasOwner());
  EXPECT_FALSE(sender.IsOwnerGone());
  EXPECT_EQ(sender.Owner(), owner.get());
  owner.reset();
  // A new object in the freed slot is not the owner.
  platform::Object successor;
  EXPECT_TRUE(sender.HasOwner());
  EXPECT_TRUE(sender.IsOwnerGone());
  EXPECT_EQ(sender.Owner(), nullptr);
}

enum class Owner { Live, Destroyed, None };

const char* NameOf(Owner owner) {
  switch (owner) {
    case Owner::Live: return "live owner";
    case Owner::Destroyed: return "destroyed owner";
    case Owner::None: return "no owner";
  }
  return "";
}

class ServerReplyOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerSettings::Get().baseAddress = server_.BaseUrl();
    transport_ = std::make_shared<ServerHttpTransport>(client_);
    ServerRequest::SetTransport(transport_);
    ServerAPI::Init("AdvertID-1234", "player-123456", "secret-token");
    loginConnection_ = ServerRequest::OnNeedToLogin.Connect([this] { ++logins_; });
  }

  // Polls the client until no transfer is left or five seconds pass.
  bool Settle() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (client_.PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
      client_.Poll();
      client_.WaitForActivity(5);
    }
    return client_.PendingCount() == 0;
  }

  server_test::ClientStateGuard guard_;
  LoopbackServer server_;
  platform::HttpClient client_;
  std::shared_ptr<ServerHttpTransport> transport_;
  platform::Connection loginConnection_;
  int logins_ = 0;
};

TEST_F(ServerReplyOwnerTest, AReplyReachesItsCallbackOnlyWhileItsOwnerLives) {
  struct Case {
    const char* name;
    LoopbackServer::Reply reply;
    bool primeCache = false;  // a first request fills the cache: the one under test is a hit
    bool refused = false;     // the send flow refuses the request
    bool timeOut = false;
    // Whatever the owner.
    bool success = true;
    std::size_t cached = 0;
    int logins = 0;
    std::size_t sent = 1;
  };
  const std::vector<Case> cases = {
      {.name = "success", .reply = {200, {}, R"({"name":"Ann"})"}, .cached = 1},
      {.name = "failure", .reply = {500, {}, "{}"}, .success = false},
      {.name = "server error asking to log in",
       .reply = {401, {}, "{}"},
       .success = false,
       .logins = 1},
      {.name = "time-out", .reply = {200, {}, "{}", 2.0}, .timeOut = true, .success = false},
      {.name = "cached hit",
       .reply = {200, {}, R"({"name":"Ann"})"},
       .primeCache = true,
       .cached = 1},
      {.name = "refused by the send flow",
       .reply = {200, {}, "{}"},
       .refused = true,
       .success = false,
       .sent = 0},
  };
  for (const Case& c : cases) {
    for (Owner owner : {Owner::Live, Owner::Destroyed, Owner::None}) {
      SCOPED_TRACE(std::string(c.name) + ", " + NameOf(owner));
      ServerCache::ClearAllForTests();
      server_.ClearRequests();
      logins_ = 0;
      server_.SetReply("POST", "/player/info", c.reply);
      transport_->SetDefaultTimeout(c.timeOut ? 0.2 : 30.0);
      if (c.primeCache) {
        ServerAPI::PlayerInfo("CODE", [](const ServerResponse&) {}, false, {});
        ASSERT_TRUE(Settle());
      }
      ServerRequest::BlockRequests = c.refused;

      auto object = std::make_unique<platform::Object>();
      ServerSender sender = owner == Owner::None ? ServerSender() : ServerSender(object.get());
      // A reply that comes during the send finds its owner gone only if it was gone before.
      bool repliesAtOnce = c.primeCache || c.refused;
      if (owner == Owner::Destroyed && repliesAtOnce) object.reset();
      std::vector<ServerResponse> replies;
      ServerAPI::PlayerInfo(
          "CODE", [&](const ServerResponse& r) { replies.push_back(r); }, false, sender);
      if (owner == Owner::Destroyed) object.reset();
      ASSERT_TRUE(Settle());
      ServerRequest::BlockRequests = false;

      if (owner == Owner::Destroyed) {
        EXPECT_TRUE(replies.empty());
      } else {
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].IsSuccess, c.success);
        EXPECT_EQ(replies[0].Sender, sender);
      }
      EXPECT_EQ(server_.RequestCount(), c.sent);
      EXPECT_EQ(ServerCache::Count(), c.cached);
      EXPECT_EQ(logins_, c.logins);
    }
  }
}

// A component whose update stands in for the app's poll of the HTTP client.
class FramePoll : public platform::Component {
 public:
  std::function<void()> poll;

 protected:
  void Update() override {
    if (poll) poll();
  }
};

class Owned : public platform::Component {};

TEST(ServerReplyOwnerFrameTest, AnOwnerDestroyedByAnEarlierReplyOfTheSameFrameGetsNothing) {
  struct Case {
    const char* name;
    void (*destroy)(platform::Object*);
    // Whether the reply after the one that destroys the owner still reaches it that frame.
    bool reachedInTheSameFrame;
  };
  const std::vector<Case> cases = {
      {"destroyed at once", platform::GameObject::DestroyImmediate, false},
      // Like its timed calls, an owner whose destruction was asked lives to the end of the frame.
      {"destruction asked", [](platform::Object* o) { platform::GameObject::Destroy(o); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_test::ClientStateGuard guard;
    auto transport = std::make_shared<server_test::HeldTransport>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("advertid", "player-123456", "token");
    testing_support::HeadlessEngine headless;
    auto* poller = platform::GameObject::Create("poll")->AddComponent<FramePoll>();
    auto* first = platform::GameObject::Create("first")->AddComponent<Owned>();
    auto* second = platform::GameObject::Create("second")->AddComponent<Owned>();
    headless.Step();

    std::vector<std::string> heard;
    ServerSender secondOwner(second);
    ServerAPI::ChangePlayerTitle(
        1,
        [&](const ServerResponse&) {
          heard.push_back("first");
          c.destroy(second->gameObject());
          // Answered in the next frame, when the owner is gone either way.
          ServerAPI::ChangePlayerTitle(
              3, [&](const ServerResponse&) { heard.push_back("second, next frame"); },
              secondOwner);
        },
        first);
    ServerAPI::ChangePlayerTitle(
        2, [&](const ServerResponse&) { heard.push_back("second"); }, secondOwner);
    ServerAPI::ChangePlayerTitle(4, [&](const ServerResponse&) { heard.push_back("no owner"); },
                                 {});
    poller->poll = [&] { transport->AnswerAll(); };

    headless.Step();
    std::vector<std::string> expected = {"first", "second", "no owner"};
    if (!c.reachedInTheSameFrame) expected.erase(expected.begin() + 1);
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(secondOwner.IsOwnerGone());
    heard.clear();
    headless.Step();
    EXPECT_EQ(transport->requests.size(), 4u);
    EXPECT_EQ(transport->HeldCount(), 0u);
    EXPECT_TRUE(heard.empty());
  }
}

}  // namespace
