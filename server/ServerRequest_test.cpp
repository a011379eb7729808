// The request side against a real HTTP exchange: signing, query string, headers, the send
// flow's refusals, time-outs and no connection.
#include "server/ServerRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/core/RoutineRunner.h"
#include "platform/io/FileSystem.h"
#include "platform/net/Crypto.h"
#include "platform/net/HttpClient.h"
#include "server/ServerAPI.h"
#include "server/IAPBackupInfo.h"
#include "server/ServerHttpTransport.h"
#include "server/ServerTestSupport.h"
#include "server/api/AccountAPI.h"
#include "server/api/ProfileAPI.h"
#include "server/api/PurchasesAPI.h"
#include "server/api/SessionAPI.h"
#include "foundation/UtcClockTestSupport.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"
#include "testing/LoopbackServer.h"
#include "testing/TempDir.h"

namespace {

using testing_support::LoopbackServer;

// Sends through a real HTTP client to a loopback server; tests get their replies by polling
// client_ through SendAndWait or PollUntil.
class ServerRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to precede any request, since the constructor copies the base address into url.
    ServerSettings::Get().baseAddress = server_.BaseUrl();
    transport_ = std::make_shared<ServerHttpTransport>(client_);
    ServerRequest::SetTransport(transport_);
    // Init lower-cases the id to "advertid-1234", so bodies are signed with "vad"; the mixed case
    // here makes that visible.
    ServerAPI::Init("AdvertID-1234", "player-123456", "secret-token");
  }

  // Polls the client until `done` or five seconds pass.
  bool PollUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      client_.Poll();
      client_.WaitForActivity(5);
    }
    // Asks once more, so that a condition met by the last poll counts as done even past the
    // deadline.
    return done();
  }

  // Gives an empty optional when no reply came in time, so callers assert on it before they read
  // it. owner_ travels as the sender.
  std::optional<ServerResponse> SendAndWait(ServerRequest& request) {
    std::optional<ServerResponse> reply;
    request.Send([&](const ServerResponse& r) { reply = r; }, &owner_);
    PollUntil([&] { return reply.has_value(); });
    return reply;
  }

  // Declared first, so it is built before the server and the client and destroyed after them.
  server_test::ClientStateGuard guard_;
  LoopbackServer server_;
  platform::HttpClient client_;
  std::shared_ptr<ServerHttpTransport> transport_;
  platform::Object owner_;
};

TEST_F(ServerRequestTest, AGetGoesWithoutABodySignedAsEmptyUnderTheKeyOfNoAdId) {
  server_.SetReply("GET", "/server_time_delayed", {200, {}, "{\"ok\":1}"});
  ServerRequest request("/server_time_delayed", HttpMethod::Get);
  // Must not show up anywhere: a GET sends no body, and its key comes from NO_AD_ID, not from the
  // device's id.
  request.AddData("ad_id", "advertid-1234");
  auto reply = SendAndWait(request);
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->IsSuccess);
  EXPECT_EQ(reply->Sender.Owner(), &owner_);

  ASSERT_EQ(server_.RequestCount(), 1u);
  auto sent = server_.Requests()[0];
  EXPECT_EQ(sent.body, "");
  // The server finds no ad id in an empty body and signs with characters 2, 0, 1 of "no_ad_id".
  std::string signature = platform::Crypto::HmacMd5Hex("_no", "");
  EXPECT_EQ(sent.query, "d=android&v=1.0.0&s=" + signature);
  // Still matches after the send, because the key uses endpointPath and not url, which has its
  // query by now.
  EXPECT_EQ(request.CacheKey(), "/server_time_delayed" + signature);
}

TEST_F(ServerRequestTest, AnEmptyPostBodyIsSignedAsTwoBytesUnderTheDevicesKey) {
  server_.SetReply("POST", "/server_time", {200, {}, "{\"ok\":1}"});
  ServerRequest request("/server_time", HttpMethod::Post);
  ASSERT_TRUE(SendAndWait(request));
  auto sent = server_.Requests()[0];
  EXPECT_EQ(sent.body, "{}");
  // Key: characters 2, 0, 1 of the lower-cased id "advertid-1234".
  EXPECT_EQ(sent.query, "d=android&v=1.0.0&s=" + platform::Crypto::HmacMd5Hex("vad", "{}"));
}

TEST_F(ServerRequestTest, HeadersGoOutInProtocolOrder) {
  // The device this data folder belongs to.
  testing_support::TempDir device;
  const std::string vendor = "00112233445566778899aabbccddeeff";
  ASSERT_TRUE(platform::FileSystem::WriteAllText("device_identifier", vendor));
  ServerRequestIdentity::Get().currentSessionId = [] { return std::string("session-1"); };
  ServerRequestIdentity::Get().battleCurrentStage = [] { return std::optional<int>(42); };
  server_.SetReply("POST", "/player/sync", {200, {}, "{}"});
  ServerRequest request("/player/sync", HttpMethod::Post);
  request.AddData("ad_id", "x");
  ASSERT_TRUE(SendAndWait(request));

  auto sent = server_.Requests()[0];
  std::vector<std::pair<std::string, std::string>> ours;
  for (const auto& [name, value] : sent.headers) {
    // Leaves out what the HTTP client adds on its own, such as Host. rfind with position 0 can
    // match only at the start, so it is a prefix test.
    if (name.rfind("X-", 0) == 0 || name == "Accept" || name == "Authorization" ||
        name == "Content-Type") {
      ours.emplace_back(name, value);
    }
  }
  std::vector<std::pair<std::string, std::string>> expected = {
      {"X-HTTP-Method-Override", "POST"},
      {"X-SKR-session-id", "session-1"},
      {"X-Skr-Vendor-Id", vendor},
      {"Accept", "application/vnd.zorvik.vdx4-v1.0+json"},
      {"Authorization", "token secret-token"},
      {"X-Skr-Current-Stage", "42"},
      {"Content-Type", "application/json; charset=UTF-8"}};
  // Compares pairs in sequence, so a swapped, repeated or extra X- header fails too. Content-Type
  // is last because it is added with the body, after the stage.
  EXPECT_EQ(ours, expected);
  EXPECT_EQ(sent.body, "{\"ad_id\":\"x\"}");
}

TEST_F(ServerRequestTest, BodyOnlyForPostPutAndContentTypeAlsoForGet) {
  struct Case {
    HttpMethod method;
    const char* wire;
    bool carriesBody;
    bool contentType;  // a GET names its type, as the server checks, with nothing after it
  };
  for (Case c : {Case{HttpMethod::Get, "GET", false, true}, Case{HttpMethod::Put, "PUT", true, true},
                 Case{HttpMethod::Delete, "DELETE", false, false}}) {
    server_.ClearRequests();
    server_.SetReply(c.wire, "/m", {200, {}, "{}"});
    ServerRequest request("/m", c.method);
    // Set for every method, so that a missing body is the method's doing and not that of empty
    // data.
    request.AddData("k", 1);
    ASSERT_TRUE(SendAndWait(request)) << c.wire;
    auto sent = server_.Requests().at(0);
    EXPECT_EQ(sent.method, c.wire);
    EXPECT_EQ(sent.HasHeader("Content-Type"), c.contentType) << c.wire;
    EXPECT_EQ(sent.body, c.carriesBody ? "{\"k\":1}" : "") << c.wire;
    EXPECT_EQ(sent.Header("X-HTTP-Method-Override"), c.wire);
  }
}

TEST_F(ServerRequestTest, NoConnectionAndTimeOutBecomeCouldNotConnect) {
  ServerSettings::Get().baseAddress =
      "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort());
  // Built after the base address points at a port with no listener, since the constructor fixes
  // the address.
  ServerRequest closed("/player/sync", HttpMethod::Post);
  auto reply = SendAndWait(closed);
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->IsSuccess);
  EXPECT_EQ(reply->ErrorCode, "Unknown");
  EXPECT_EQ(reply->ErrorMessage, "Couldn't connect to server");
  EXPECT_TRUE(reply->CouldNotConnectToServer());
  EXPECT_FALSE(reply->HasServerError());

  ServerSettings::Get().baseAddress = server_.BaseUrl();
  server_.SetReply("POST", "/slow", {200, {}, "{}", 2.0});
  // Well below the 2.0 delay of the reply, so the time-out ends the exchange; it is set before the
  // send, which copies it into the request.
  transport_->SetDefaultTimeout(0.2);
  ServerRequest slow("/slow", HttpMethod::Post);
  auto late = SendAndWait(slow);
  ASSERT_TRUE(late);
  EXPECT_TRUE(late->CouldNotConnectToServer());
}

TEST_F(ServerRequestTest, StageHeaderRules) {
  struct Case {
    std::optional<int> battle;
    int stored;
    const char* expected;  // null: no header
  };
  // With a battle stage of 7 the stored 3 is ignored; without one the stored 3 is used; 0 and -2
  // fail the test for at least 1 and no header goes out.
  for (Case c : {Case{7, 3, "7"}, Case{std::nullopt, 3, "3"}, Case{std::nullopt, 0, nullptr},
                 Case{std::nullopt, -2, nullptr}}) {
    // newRunStartStage is left alone, so PlayerStage falls through to this hook. c is captured by
    // value, as the hook outlives the loop turn.
    ServerRequestIdentity::Get().battleCurrentStage = [c] { return c.battle; };
    ServerRequestIdentity::Get().storedCurrentStage = [c] { return c.stored; };
    server_.ClearRequests();
    server_.SetReply("POST", "/s", {200, {}, "{}"});
    ServerRequest request("/s", HttpMethod::Post);
    ASSERT_TRUE(SendAndWait(request));
    auto sent = server_.Requests().at(0);
    EXPECT_EQ(sent.HasHeader("X-Skr-Current-Stage"), c.expected != nullptr);
    if (c.expected) {
      EXPECT_EQ(sent.Header("X-Skr-Current-Stage"), c.expected);
    }
  }
}

// A headless run whose calendar follows its game clock names its date in every request.
TEST_F(ServerRequestTest, TheGameClockHeaderNamesTheGameDateOnlyWhenAsked) {
  testing_support::ManualUtcClock utc(DateTime(2027, 3, 4, 5, 6, 7, DateTimeKind::Utc));
  // Its destructor clears the setting on every way out, including an ASSERT that returns from the
  // middle of the test.
  struct Unset {
    ~Unset() { ServerSettings::Get().sendGameClock = false; }
  } unset;
  for (bool send : {false, true}) {
    SCOPED_TRACE(send ? "asked" : "not asked");
    ServerSettings::Get().sendGameClock = send;
    server_.ClearRequests();
    server_.SetReply("POST", "/c", {200, {}, "{}"});
    ServerRequest request("/c", HttpMethod::Post);
    ASSERT_TRUE(SendAndWait(request));
    auto sent = server_.Requests().at(0);
    EXPECT_EQ(sent.HasHeader("X-Skr-Game-Clock"), send);
    if (send) {
      // From 1970 to the set date are 20881 days: 20881 * 86400 + 18367 seconds of that day
      // (05:06:07) = 1804136767.
      EXPECT_EQ(sent.Header("X-Skr-Game-Clock"), "1804136767");
    }
  }
}

TEST_F(ServerRequestTest, StatusCodesOverTheWire) {
  std::vector<std::string> panels;
  ServerReplyInterface::Get().createMaintenanceGamePanel = [&] { panels.push_back("maintenance"); };
  ServerReplyInterface::Get().createUpdateGamePanel = [&](const std::string& v) {
    panels.push_back("update " + v);
  };
  int logins = 0;
  auto login = ServerRequest::OnNeedToLogin.Connect([&] { ++logins; });
  struct Case {
    int status;
    const char* reason;
    const char* body;
    const char* code;
    bool* flag;  // the client-wide flag the reply sets, if any
  };
  // A failing HTTP status wins over the body: 503 with 555 inside stays 503 and sets no flag,
  // while 555 inside a 200 means maintenance. An _error in a 200 makes it a failure, as with 409.
  // For 422 the reason phrase carries the version that reaches the update panel.
  const Case cases[] = {
      {200, "", R"({"ok":1})", "", nullptr},
      {200, "", R"({"_error":{"http_code":409,"message":"taken"}})", "409", nullptr},
      {404, "", "{}", "404", nullptr},
      {401, "", "", "401", nullptr},
      {422, "9.9.9", "", "422", &ServerAPI::isOutOfDate},
      {418, "", "", "418", &ServerAPI::isTeaPot},
      {503, "Service Unavailable", R"({"_error":{"http_code":555}})", "503", nullptr},
      {200, "", R"({"_error":{"http_code":555,"message":"down"}})", "555",
       &ServerAPI::isUnderMaintenance},
  };
  for (const Case& c : cases) {
    server_.SetReply("POST", "/player/sync", {c.status, {}, c.body, 0, c.reason});
    ServerRequest request("/player/sync", HttpMethod::Post);
    auto reply = SendAndWait(request);
    ASSERT_TRUE(reply) << c.status;
    EXPECT_EQ(reply->IsSuccess, std::string(c.code).empty()) << c.status;
    EXPECT_EQ(reply->ErrorCode, c.code) << c.status;
    for (bool* flag :
         {&ServerAPI::isOutOfDate, &ServerAPI::isTeaPot, &ServerAPI::isUnderMaintenance}) {
      // Compares addresses, so exactly the expected flag may be set; a null c.flag demands that
      // all three are off.
      EXPECT_EQ(*flag, flag == c.flag) << c.status;
      *flag = false;  // the next case starts from a client that still sends
    }
  }
  // Only the 401 row asks for a login, and only 422 and the wrapped 555 open a panel, in table
  // order.
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(panels, (std::vector<std::string>{"update 9.9.9", "maintenance"}));
}

TEST_F(ServerRequestTest, CachedRepliesAnswerWithoutTrafficUntilForced) {
  server_.SetReply("POST", "/player/info", {200, {}, R"({"name":"Ann"})"});
  platform::Object a, b, c, d;
  auto ask = [&](bool forced, ServerSender sender) {
    std::optional<ServerResponse> reply;
    ServerAPI::PlayerInfo(
        "CODE", [&](const ServerResponse& r) { reply = r; }, forced, sender);
    // True when the callback ran inside the call, so the cache answered; it has to be read before
    // polling, after which a network reply looks the same.
    bool immediate = reply.has_value();
    PollUntil([&] { return reply.has_value(); });
    // An ASSERT cannot stand here, because it returns nothing from a lambda that must return a
    // pair; value_or covers the empty case instead.
    EXPECT_TRUE(reply);
    return std::make_pair(immediate, reply.value_or(ServerResponse()));
  };
  EXPECT_FALSE(ask(false, &a).first);
  auto [immediate, cached] = ask(false, &b);
  EXPECT_TRUE(immediate);
  // The entry was stored from a's request, yet the reply names b.
  EXPECT_EQ(cached.Sender.Owner(), &b);
  EXPECT_EQ(cached.GetString("name", ""), "Ann");
  EXPECT_EQ(server_.RequestCount(), 1u);

  server_.SetReply("POST", "/player/info", {200, {}, R"({"name":"Bea"})"});
  EXPECT_FALSE(ask(true, &c).first);
  EXPECT_EQ(server_.RequestCount(), 2u);
  // The forced call replaced the entry: d gets Bea with the request count still 2.
  EXPECT_EQ(ask(false, &d).second.GetString("name", ""), "Bea");
  EXPECT_EQ(server_.RequestCount(), 2u);
}

TEST(ServerRequestInitTest, ConstructionBeforeInitThrowsAndSendsNothing) {
  server_test::ClientStateGuard guard;
  auto transport = std::make_shared<server_test::RecordingTransport>();
  ServerRequest::SetTransport(transport);
  try {
    ServerRequest request("/player/sync", HttpMethod::Post);
    FAIL() << "constructed before Init";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Server API needs to be initialized");
  }
  EXPECT_TRUE(transport->requests.empty());
}

TEST(ServerRequestInitTest, InitLowerCasesAdIdAndDefaultsEmptyToNoAdId) {
  server_test::ClientStateGuard guard;
  ServerRequest::SetTransport(std::make_shared<server_test::RecordingTransport>());
  ServerAPI::Init("", "p", "t");
  EXPECT_EQ(ServerAPI::adID, "no_ad_id");
  ServerAPI::Init("ABCdef", "Player", "t");
  EXPECT_EQ(ServerAPI::adID, "abcdef");
  EXPECT_EQ(ServerAPI::playerID, "Player");
  ServerRequest request("/x", HttpMethod::Post);
  // Filled by hand, as Send, which normally writes it, is not called here.
  request.rawData = "{}";
  // Key from the lower-cased id: "c", "a", "b".
  EXPECT_EQ(request.GetSignature(), platform::Crypto::HmacMd5Hex("cab", "{}"));
  // Two characters are too few, so the key is empty. The same request serves again, since the key
  // is read at each signing.
  ServerAPI::Init("ab", "p", "t");
  request.rawData = "{}";
  EXPECT_EQ(request.GetSignature(), platform::Crypto::HmacMd5Hex("", "{}"));
  // Positions beyond a short id give the empty key, never a shortened one.
  ServerSettings::Get().signingKeyPositions = {5, 0, 1};
  ServerAPI::Init("abcd", "p", "t");
  EXPECT_EQ(request.GetSignature(), platform::Crypto::HmacMd5Hex("", "{}"));
  ServerAPI::Init("abcdef", "p", "t");
  EXPECT_EQ(request.GetSignature(), platform::Crypto::HmacMd5Hex("fab", "{}"));
}

// Replaces the network with a transport that records requests, and the toast with a list of
// text/seconds entries, so replies and refusals can be checked without polling.
class ServerSendFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerRequest::SetTransport(transport_);
    ServerAPI::Init("advertid", "player-123456", "token");
    ServerReplyInterface::Get().showNotification = [this](const std::string& text, float seconds) {
      toasts_.push_back(text + "/" + std::to_string(static_cast<int>(seconds)));
      return true;
    };
  }

  server_test::ClientStateGuard guard_;
  std::shared_ptr<server_test::RecordingTransport> transport_ =
      std::make_shared<server_test::RecordingTransport>();
  std::vector<std::string> toasts_;
};

TEST_F(ServerSendFlowTest, RefusedRequestsSendNothingButStillCallBackWithAFailure) {
  struct Case {
    const char* name;
    bool* flag;
    const char* code;
  };
  platform::Object me;
  for (Case c : {Case{"maintenance", &ServerAPI::isUnderMaintenance, "Maintenance"},
                 Case{"out of date", &ServerAPI::isOutOfDate, "OutOfDate"},
                 Case{"teapot", &ServerAPI::isTeaPot, "Teapot"},
                 Case{"blocked", &ServerRequest::BlockRequests, "Blocked"}}) {
    *c.flag = true;
    std::optional<ServerResponse> reply;
    ServerRequest request("/player/sync", HttpMethod::Post);
    // The flag is on only around this send, so each code comes from one cause. The reply is there
    // on return, because a refusal calls back inside Send.
    request.Send([&](const ServerResponse& r) { reply = r; }, &me);
    *c.flag = false;
    ASSERT_TRUE(reply) << c.name;
    EXPECT_FALSE(reply->IsSuccess) << c.name;
    EXPECT_EQ(reply->ErrorCode, c.code) << c.name;
    EXPECT_EQ(reply->Sender.Owner(), &me);
    EXPECT_TRUE(transport_->requests.empty()) << c.name;
  }
  // One toast for four refusals: only the teapot branch shows one, and its 5.0f seconds print as
  // 5.
  EXPECT_EQ(toasts_, std::vector<std::string>{"Teapot/5"});
}

TEST_F(ServerSendFlowTest, TeapotLetsThroughOnlyRequestsThatIgnoreIt) {
  ServerAPI::isTeaPot = true;
  int replies = 0;
  // Adds only successes: the deletion request ignores the teapot flag and counts 1, while RateGame
  // is refused, calls back with a failure and adds 0.
  ServerAPI::AccountDeletionRequest([&](const ServerResponse& r) { replies += r.IsSuccess; }, {});
  ServerAPI::RateGame(5, [&](const ServerResponse& r) { replies += r.IsSuccess; }, {});
  ASSERT_EQ(transport_->requests.size(), 1u);
  EXPECT_NE(transport_->requests[0].url.find("/account/schedule_deletion?"), std::string::npos);
  EXPECT_EQ(replies, 1);
  EXPECT_EQ(toasts_.size(), 1u);
}

TEST_F(ServerSendFlowTest, RequestLogMasksSecretsButSendsThemUnchanged) {
  // Off by default; without it LogRequest returns at once and there would be no request lines to
  // examine.
  ServerRequestIdentity::Get().displayServerRequestStrings = [] { return true; };
  testing_support::LogCapture log;
  ServerAPI::LoginPassword("hunter2", nullptr, {});
  ServerAPI::VerifyReceiptAndroid(IAPBackupInfo{"gem_pack", "RECEIPT-TEXT", "SIG", "amz", {}},
                                  nullptr, {});
  // Queued just before Register, so that a secret also arrives in a reply and the reply log is
  // tested too.
  transport_->replies.push_back(ServerHttpResponse{200, "OK", "{\"auth_token\":\"tok-9\"}"});
  ServerAPI::Register(nullptr);
  ServerAPI::LoginFacebook("FB-SECRET", nullptr, {});
  ServerAPI::CreateAccountApple("APPLE-SECRET", nullptr, {});
  ServerAPI::ImportAccountGoogle("GOOGLE-SECRET", nullptr, {});

  // A null callback does not stop a send, so the six calls give six requests, the password first
  // and the Google token last.
  ASSERT_EQ(transport_->requests.size(), 6u);
  EXPECT_NE(transport_->requests[0].body->find("hunter2"), std::string::npos);
  EXPECT_NE(transport_->requests[5].body->find("GOOGLE-SECRET"), std::string::npos);
  for (const auto& entry : log.Entries()) {
    // "token token" is the Authorization value: the word token, a space and the token passed to
    // Init in SetUp.
    for (const char* secret : {"hunter2", "RECEIPT-TEXT", "tok-9", "token token", "FB-SECRET",
                               "APPLE-SECRET", "GOOGLE-SECRET"}) {
      EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
    }
  }
  // Without these two the loop above would also pass on an empty log.
  EXPECT_TRUE(log.Contains("[Server Request: "));
  EXPECT_TRUE(log.Contains("[ServerResponse: url="));
}

TEST(ServerRequestDelayTest, DelayedCallbackArrivesWithinTheLongestDelay) {
  testing_support::HeadlessEngine engine;
  int calls = 0;
  std::string url;
  ServerHttpRequest request;
  request.url = "http://h/p";
  engine.engine().routines().Start(ServerRequest::DelayCallback(
      request, ServerHttpResponse{200, "OK", "{}"},
      [&](const ServerHttpRequest& request, const std::optional<ServerHttpResponse>& reply) {
        ++calls;
        url = request.url;
        EXPECT_EQ(reply->statusCode, 200);
      }));
  // The longest possible wait is 10 seconds, so 10.1 covers every random delay without fixing the
  // random value.
  engine.RunFor(ServerRequest::MAX_NETWORK_DELAY_SECONDS + 0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(url, "http://h/p");
}

}  // namespace
