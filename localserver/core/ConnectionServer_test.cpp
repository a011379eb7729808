#include "localserver/core/ConnectionServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "localserver/core/RawClientTestSupport.h"
#include "localserver/core/ServerCrypto.h"
#include "localserver/core/ServerTestFixture.h"
#include "localserver/core/SigningKey.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using platform::Json;

const std::string kServerTimeBody = R"({"ad_id":"no_ad_id","player_id":""})";

// A /server_time request as the game sends it; `head` ends before the blank line.
std::string ServerTimeHead(const std::string& body, const std::string& extraHeaders = "") {
  std::string signature = ServerCrypto::HmacMd5Hex(SigningKey::FromAdId("no_ad_id"), body);
  return "POST /server_time?d=editor&v=1.0.0&s=" + signature +
         " HTTP/1.1\r\n"
         "Host: 127.0.0.1\r\n"
         "X-HTTP-Method-Override: POST\r\n"
         "Accept: application/vnd.zorvik.vdx4-v1.0+json\r\n"
         "Authorization: token \r\n"
         "Content-Type: application/json; charset=UTF-8\r\n" +
         extraHeaders;
}

std::string ServerTimeRequest(const std::string& body = kServerTimeBody) {
  return ServerTimeHead(body, "Content-Length: " + std::to_string(body.size()) + "\r\n") + "\r\n" +
         body;
}

int RawStatusOf(const std::string& reply) {
  if (reply.rfind("HTTP/1.1 ", 0) != 0 || reply.size() < 12) return 0;
  return std::stoi(reply.substr(9, 3));
}

Json BodyOf(const std::string& reply) {
  size_t headEnd = reply.find("\r\n\r\n");
  if (headEnd == std::string::npos) return Json();
  return Json::parse(reply.substr(headEnd + 4), nullptr, false);
}

bool Logged(const std::vector<std::string>& logs, const std::string& text) {
  return std::any_of(logs.begin(), logs.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Connections that send their request one byte at a time, from one thread, until stopped.
class Tricklers {
 public:
  Tricklers(int port, int count, std::string bytes, std::chrono::milliseconds every)
      : bytes_(std::move(bytes)) {
    for (int i = 0; i < count; ++i) clients_.push_back(std::make_unique<RawClient>(port));
    thread_ = std::thread([this, every] {
      for (size_t sent = 0; !stop_ && sent < bytes_.size(); ++sent) {
        for (auto& client : clients_) client->Send(bytes_.substr(sent, 1));
        for (auto waited = 0ms; !stop_ && waited < every; waited += 10ms) {
          std::this_thread::sleep_for(10ms);
        }
      }
    });
  }
  ~Tricklers() { Stop(); }

  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

  std::vector<std::unique_ptr<RawClient>>& Clients() { return clients_; }

 private:
  std::string bytes_;
  std::vector<std::unique_ptr<RawClient>> clients_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class ConnectionServerTest : public ServerTestFixture {};

// Fourteen such connections once took every worker and locked every player out until they
// closed. Here there are 32 of them and only four workers.
TEST_F(ConnectionServerTest, SlowClientsHoldNoWorkerWhileOthersAreServed) {
  ConnectionLimits limits;
  limits.workers = 4;
  RestartServerWithLimits(limits);
  Tricklers slow(server_->Port(), 32, ServerTimeRequest(), 200ms);
  std::this_thread::sleep_for(500ms);  // every slow connection has begun its request

  ProtocolTestClient player = Client();
  auto sent = Clock::now();
  ProtocolReply reply = player.Post("/server_time", {{"player_id", ""}, {"ad_id", "no_ad_id"}});
  EXPECT_EQ(reply.status, 200);
  EXPECT_LT(Clock::now() - sent, 3s);

  // A player with a body to send is not held up either.
  std::string playerId = Register(player);
  EXPECT_FALSE(playerId.empty());
  EXPECT_LT(Clock::now() - sent, 3s);
}

TEST_F(ConnectionServerTest, RequestsNotCompleteInTimeGetA408AndAreDropped) {
  ConnectionLimits limits;
  limits.head = 500ms;
  limits.request = 1000ms;
  RestartServerWithLimits(limits);
  const std::string body = kServerTimeBody;
  struct Case {
    const char* name;
    std::string sentAtOnce;  // then one more byte every 100 ms, never the whole request
    const char* message;
    const char* logged;
  };
  const Case cases[] = {
      {"head trickled", "POST /server_time HTTP/1.1\r\nX-Pad: ",
       "request head not received in time", "request head not received within 0.5 s"},
      {"body trickled",
       ServerTimeHead(body, "Content-Length: " + std::to_string(body.size()) + "\r\n") + "\r\n",
       "request not received in time", "request not received within 1 s"},
      // A chunked body is read by a worker, still within the request's limit.
      {"chunked body trickled", ServerTimeHead(body, "Transfer-Encoding: chunked\r\n") + "\r\n",
       "request not received in time", "request not received within 1 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawClient raw(server_->Port());
    ASSERT_TRUE(raw.Send(c.sentAtOnce));
    std::string reply;
    auto end = Clock::now() + 5s;
    while (!raw.Closed() && Clock::now() < end) {
      raw.Send("a");
      reply += raw.ReadUntilClosed(100ms);
    }
    EXPECT_TRUE(raw.Closed());
    EXPECT_EQ(RawStatusOf(reply), 408) << reply;
    Json error = BodyOf(reply);
    EXPECT_EQ(ErrorCodeOf({408, error}), 408);
    EXPECT_EQ(error["_error"].value("message", ""), c.message);
    EXPECT_TRUE(Logged(Logs(), c.logged));
  }
}

TEST_F(ConnectionServerTest, IdleKeptAliveConnectionsAreClosedQuietly) {
  ConnectionLimits limits;
  limits.idle = 300ms;
  RestartServerWithLimits(limits);
  RawClient raw(server_->Port());
  ASSERT_TRUE(raw.Send(ServerTimeRequest()));
  EXPECT_EQ(RawStatusOf(raw.ReadReply(5s)), 200);
  EXPECT_EQ(raw.ReadUntilClosed(5s), "");
  EXPECT_TRUE(raw.Closed());
  // A connection that never sends a byte goes the same way.
  RawClient silent(server_->Port());
  EXPECT_EQ(silent.ReadUntilClosed(5s), "");
  EXPECT_TRUE(silent.Closed());
}

TEST_F(ConnectionServerTest, KeptAliveAndPipelinedRequestsAreAnsweredInOrder) {
  RawClient raw(server_->Port());
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(raw.Send(ServerTimeRequest()));
    std::string reply = raw.ReadReply(5s);
    EXPECT_EQ(RawStatusOf(reply), 200) << reply;
    EXPECT_TRUE(BodyOf(reply).contains("server_time"));
    EXPECT_FALSE(raw.Closed());
  }
  // Three requests in one send, the last without its body yet: the first two are answered.
  std::string three = ServerTimeRequest() +
                      "POST /no/such/path HTTP/1.1\r\nContent-Length: 0\r\n\r\n" +
                      ServerTimeRequest();
  ASSERT_TRUE(raw.Send(three.substr(0, three.size() - 5)));
  std::string first = raw.ReadReply(5s);
  EXPECT_EQ(RawStatusOf(first), 200) << first;
  std::string second = raw.ReadReply(5s);
  EXPECT_EQ(RawStatusOf(second), 404) << second;
  ASSERT_TRUE(raw.Send(three.substr(three.size() - 5)));
  EXPECT_EQ(RawStatusOf(raw.ReadReply(5s)), 200);
}

TEST_F(ConnectionServerTest, BodiesAfterContinueAndInChunksAreRead) {
  const std::string body = kServerTimeBody;
  {
    RawClient raw(server_->Port());
    ASSERT_TRUE(raw.Send(ServerTimeHead(body, "Expect: 100-continue\r\nContent-Length: " +
                                                  std::to_string(body.size()) + "\r\n") +
                         "\r\n"));
    std::string interim = raw.ReadReply(5s);
    EXPECT_EQ(interim.rfind("HTTP/1.1 100 Continue\r\n\r\n", 0), 0u) << interim;
    ASSERT_TRUE(raw.Send(body));
    EXPECT_EQ(RawStatusOf(raw.ReadReply(5s)), 200);
  }
  {
    RawClient raw(server_->Port());
    char size[16];
    std::snprintf(size, sizeof size, "%zx", body.size());
    ASSERT_TRUE(raw.Send(ServerTimeHead(body, "Transfer-Encoding: chunked\r\n") + "\r\n" + size +
                         "\r\n" + body + "\r\n0\r\n\r\n"));
    EXPECT_EQ(RawStatusOf(raw.ReadReply(5s)), 200);
  }
}

// A declared length over the limit once waited for the body, or for the time to run out;
// chunked bodies had no limit at all.
TEST_F(ConnectionServerTest, BodiesOverTheLimitAreRefusedWithoutWaitingForThem) {
  RestartServerWithBodyLimit(1024);
  std::string chunks;
  for (int i = 0; i < 200; ++i) chunks += "400\r\n" + std::string(1024, 'x') + "\r\n";
  struct Case {
    const char* name;
    std::string request;
  };
  const Case cases[] = {
      {"declared length, no body sent", ServerTimeHead("", "Content-Length: 5000\r\n") + "\r\n"},
      {"length beyond any number",
       ServerTimeHead("", "Content-Length: 99999999999999999999\r\n") + "\r\n"},
      {"declared length, waiting to continue",
       ServerTimeHead("", "Expect: 100-continue\r\nContent-Length: 5000\r\n") + "\r\n"},
      {"chunked", ServerTimeHead("", "Transfer-Encoding: chunked\r\n") + "\r\n" + chunks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawClient raw(server_->Port());
    ASSERT_TRUE(raw.Send(c.request));
    std::string reply = raw.ReadReply(5s);
    EXPECT_EQ(RawStatusOf(reply), 413) << reply;
    Json error = BodyOf(reply);
    EXPECT_EQ(ErrorCodeOf({413, error}), 413);
    EXPECT_EQ(error["_error"].value("message", ""), "request body too large");
  }
  EXPECT_TRUE(Logged(Logs(), "declared body over 1024 bytes"));
  ProtocolTestClient player = Client();
  EXPECT_EQ(player.Post("/server_time", {{"player_id", ""}, {"ad_id", "no_ad_id"}}).status, 200);
}

TEST_F(ConnectionServerTest, OversizedHeadsAndSurplusConnectionsGetTheErrorObject) {
  ConnectionLimits limits;
  limits.maxHeadBytes = 4096;
  limits.maxConnections = 4;
  RestartServerWithLimits(limits);
  {
    RawClient raw(server_->Port());
    raw.Send("POST /server_time HTTP/1.1\r\nX-Pad: " + std::string(8192, 'a'));
    std::string reply = raw.ReadUntilClosed(5s);
    EXPECT_EQ(RawStatusOf(reply), 431) << reply;
    EXPECT_EQ(ErrorCodeOf({431, BodyOf(reply)}), 431);
    EXPECT_TRUE(raw.Closed());
  }
  {
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 4; ++i) held.push_back(std::make_unique<RawClient>(server_->Port()));
    std::this_thread::sleep_for(200ms);  // all four are taken in
    RawClient surplus(server_->Port());
    surplus.Send(ServerTimeRequest());
    std::string reply = surplus.ReadUntilClosed(5s);
    EXPECT_EQ(RawStatusOf(reply), 503) << reply;
    EXPECT_EQ(ErrorCodeOf({503, BodyOf(reply)}), 503);
  }
  // Once they are gone there is room again.
  int status = 0;
  for (auto end = Clock::now() + 5s; status != 200 && Clock::now() < end;) {
    RawClient raw(server_->Port());
    raw.Send(ServerTimeRequest());
    status = RawStatusOf(raw.ReadReply(5s));
  }
  EXPECT_EQ(status, 200);
}

TEST_F(ConnectionServerTest, RepliesNotTakenAreDroppedWithoutHoldingAWorker) {
  ConnectionLimits limits;
  limits.reply = 500ms;
  limits.workers = 1;
  RestartServerWithLimits(limits);
  // Bigger than what the loopback socket buffers hold.
  WriteDocument("Big.txt", std::string(24 * 1024 * 1024, 'x'));
  RawClient reader(server_->Port());
  ASSERT_TRUE(reader.Send("GET /documents/Big HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
  // Never read: the rest of the reply waits on the connection thread, not on the worker.
  std::this_thread::sleep_for(200ms);
  ProtocolTestClient player = Client();
  EXPECT_EQ(player.Post("/server_time", {{"player_id", ""}, {"ad_id", "no_ad_id"}}).status, 200);
  bool dropped = false;
  for (auto end = Clock::now() + 5s; !dropped && Clock::now() < end;) {
    std::this_thread::sleep_for(50ms);
    dropped = Logged(Logs(), "reply not taken within 0.5 s");
  }
  EXPECT_TRUE(dropped);
}

TEST_F(ConnectionServerTest, StopEndsPromptlyWithConnectionsInEveryPhase) {
  Tricklers slow(server_->Port(), 16, ServerTimeRequest(), 200ms);
  RawClient idle(server_->Port());
  RawClient chunked(server_->Port());
  chunked.Send(ServerTimeHead(kServerTimeBody, "Transfer-Encoding: chunked\r\n") + "\r\n5\r\n");
  std::this_thread::sleep_for(300ms);
  auto stopping = Clock::now();
  server_.reset();
  EXPECT_LT(Clock::now() - stopping, 3s);
  EXPECT_EQ(idle.ReadUntilClosed(3s), "");
  EXPECT_TRUE(idle.Closed());
}

}  // namespace
