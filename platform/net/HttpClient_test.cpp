/*
 * Drives the HTTP client against a loopback server and checks both what reaches the server and
 * what comes back to the callback. A test sets up canned replies, sends requests and then polls
 * until nothing is pending, since callbacks run only inside Poll(). Results are compared with the
 * requests the server recorded, with the delivered responses or with the captured log. The server,
 * client and log capture belong to the fixture, so each test starts with its own set.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "testing/LogCapture.h"
#include "testing/LoopbackServer.h"

namespace platform {
namespace {

using testing_support::LoopbackServer;

class HttpClientTest : public ::testing::Test {
 protected:
  // Polls until every request has been delivered or the time runs out.
  void PollUntilIdle(double seconds = 5.0) {
    // The double duration keeps fractions of a second, and steady_clock does not jump when the
    // wall clock is set.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The deadline turns a request that never completes into failed expectations instead of a test
    // run that hangs.
    while (client_.PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
      client_.WaitForActivity(20);
      client_.Poll();
    }
  }

  // The response is copied into a local that starts with status 0 and error None, so checking the
  // status as well as the error shows that a reply really came.
  HttpResponse SendAndWait(HttpRequest request) {
    HttpResponse result;
    client_.Send(std::move(request), [&](HttpResponse& response) { result = response; });
    PollUntilIdle();
    return result;
  }

  // Members are destroyed in reverse order: the client goes first and abandons its pending
  // requests while the server and the log capture still exist.
  testing_support::LogCapture log_;
  LoopbackServer server_;
  HttpClient client_;
};

TEST_F(HttpClientTest, PostSendsOrderedHeadersAndRawBody) {
  server_.SetReply(
      "POST", "/player/sync",
      {.status = 201, .headers = {{"X-Zeta", "1"}, {"X-Alpha", "2"}}, .body = "{\"ok\":true}"});
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = server_.BaseUrl() + "/player/sync?d=editor&v=1.0&s=abc";
  // The order is deliberately not alphabetical, and one value is empty: sorting the headers or
  // dropping the empty one would fail the comparison below.
  request.headers = {{"X-HTTP-Method-Override", "POST"},
                     {"X-SKR-session-id", ""},
                     {"Accept", "application/vnd.test+json"},
                     {"Authorization", "token t0k"},
                     {"Content-Type", "application/json; charset=UTF-8"}};
  request.body = "{\"b\":1,\"a\":2}";
  const HttpResponse response = SendAndWait(request);

  EXPECT_EQ(response.error, HttpError::None);
  EXPECT_EQ(response.status, 201);
  EXPECT_EQ(response.reason, "Created");
  EXPECT_EQ(response.body, "{\"ok\":true}");
  // Stops the test before the two indexed reads below if the reply headers are missing.
  ASSERT_GE(response.headers.size(), 2u);
  EXPECT_EQ(response.headers[0], (std::pair<std::string, std::string>{"X-Zeta", "1"}));
  EXPECT_EQ(response.headers[1], (std::pair<std::string, std::string>{"X-Alpha", "2"}));
  // Lower case on purpose: the lookup ignores case, while the stored name keeps the server's
  // spelling.
  EXPECT_EQ(response.Header("x-alpha"), "2");

  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& got = requests[0];
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.path, "/player/sync");
  EXPECT_EQ(got.query, "d=editor&v=1.0&s=abc");
  EXPECT_EQ(got.body, "{\"b\":1,\"a\":2}");
  std::vector<std::string> ours;
  // The transport adds headers of its own, such as Host and Content-Length, so just the names this
  // test set are compared, in the order they arrived.
  for (const auto& [name, value] : got.headers) {
    if (name.starts_with("X-") || name == "Authorization" || name == "Content-Type" ||
        name == "Accept") {
      ours.push_back(name + "=" + value);
    }
  }
  EXPECT_EQ(ours, (std::vector<std::string>{"X-HTTP-Method-Override=POST",
                                            "X-SKR-session-id=", "Accept=application/vnd.test+json",
                                            "Authorization=token t0k",
                                            "Content-Type=application/json; charset=UTF-8"}));
  // An Expect header would ask the server for an interim reply before the body is sent.
  EXPECT_FALSE(got.HasHeader("Expect"));
}

TEST_F(HttpClientTest, MethodsAndBodies) {
  struct Case {
    HttpMethod method;
    std::string body;
    std::string wireMethod;
    std::string wireBody;
  };
  // Head is the one method whose body is dropped: "{}" goes in and nothing reaches the wire. Merge
  // checks that a verb outside the standard set is sent as it stands.
  const Case cases[] = {
      {HttpMethod::Get, "{}", "GET", "{}"},  // the game server reads a JSON body on GET too
      {HttpMethod::Get, "", "GET", ""},       {HttpMethod::Head, "{}", "HEAD", ""},
      {HttpMethod::Delete, "", "DELETE", ""}, {HttpMethod::Put, "", "PUT", ""},
      {HttpMethod::Patch, "x", "PATCH", "x"}, {HttpMethod::Merge, "", "MERGE", ""},
  };
  for (const auto& c : cases) {
    // All cases share the path /m, so the record is emptied to make requests[0] the request of
    // this case.
    server_.ClearRequests();
    server_.SetReply(c.wireMethod, "/m", {.body = "reply"});
    const auto response =
        SendAndWait({.method = c.method, .url = server_.BaseUrl() + "/m", .body = c.body});
    EXPECT_EQ(response.status, 200) << c.wireMethod;
    // The server holds "reply" for HEAD as well, but a HEAD response carries no body.
    EXPECT_EQ(response.body, c.method == HttpMethod::Head ? "" : "reply") << c.wireMethod;
    const auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), 1u) << c.wireMethod;
    EXPECT_EQ(requests[0].method, c.wireMethod);
    EXPECT_EQ(requests[0].body, c.wireBody) << c.wireMethod;
  }
}

// A 503 is a complete HTTP exchange, so error stays None and the body is kept; callers have to
// look at the status too.
TEST_F(HttpClientTest, HttpErrorStatusIsNotATransportError) {
  server_.SetReply("GET", "/down", {.status = 503, .body = "{\"_error\":{}}"});
  const auto response = SendAndWait({.url = server_.BaseUrl() + "/down"});
  EXPECT_EQ(response.error, HttpError::None);
  EXPECT_EQ(response.status, 503);
  EXPECT_EQ(response.reason, "Service Unavailable");
  EXPECT_FALSE(response.IsSuccessStatus());
  EXPECT_EQ(response.body, "{\"_error\":{}}");
}

TEST_F(HttpClientTest, TransportFailures) {
  server_.SetReply("GET", "/slow", {.body = "late", .delaySeconds = 3.0});
  // The reply takes 3 seconds and the limit is 0.3, so the timeout ends the request well before
  // the reply and before the 5 second polling deadline.
  const auto timedOut = SendAndWait({.url = server_.BaseUrl() + "/slow", .timeoutSeconds = 0.3});
  EXPECT_EQ(timedOut.error, HttpError::Timeout);
  EXPECT_EQ(timedOut.status, 0);
  EXPECT_TRUE(timedOut.body.empty());

  const std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort());
  const auto refused = SendAndWait({.url = closed + "/x"});
  EXPECT_EQ(refused.error, HttpError::NoConnection);
  EXPECT_FALSE(refused.errorMessage.empty());

  // The .invalid domain is reserved and never resolves. It is neither a literal address nor
  // localhost, so this failure comes through libcurl, unlike the refused port above.
  const auto unresolved = SendAndWait({.url = "http://no-such-host.invalid/x"});
  EXPECT_EQ(unresolved.error, HttpError::NoConnection);

  // A scheme other than http and https, a text that is no URL and an empty URL are all reported as
  // Other, not as a missing connection.
  for (const char* url : {"file:///etc/passwd", "not a url", ""}) {
    const auto refusedScheme = SendAndWait({.url = url});
    EXPECT_EQ(refusedScheme.error, HttpError::Other) << url;
  }

  server_.SetReply("GET", "/big", {.body = std::string(4096, 'x')});
  // 4096 bytes against a limit of 1000: the response fails as a whole and does not hand over the
  // first 1000 bytes.
  const auto tooBig = SendAndWait({.url = server_.BaseUrl() + "/big", .maxResponseBytes = 1000});
  EXPECT_EQ(tooBig.error, HttpError::Other);
  EXPECT_TRUE(tooBig.body.empty());
}

TEST_F(HttpClientTest, CompletionsArriveOnlyInsidePoll) {
  server_.SetReply("GET", "/a", {.body = "a"});
  bool insidePoll = false;
  int calls = 0;
  int callsOutsidePoll = 0;
  const auto count = [&](HttpResponse&) {
    ++calls;
    if (!insidePoll) ++callsOutsidePoll;
  };
  client_.Send({.url = server_.BaseUrl() + "/a"}, count);
  // This one needs no network to fail, so it is the request that could most easily be reported too
  // early.
  client_.Send({.url = "file:///nowhere"}, count);
  EXPECT_EQ(calls, 0);  // not even the failed one is reported from inside Send
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (calls < 2 && std::chrono::steady_clock::now() < deadline) {
    // The flag is false during the wait and the sleep, so a callback made then would be counted as
    // outside Poll().
    client_.WaitForActivity(20);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    insidePoll = true;
    client_.Poll();
    insidePoll = false;
  }
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(callsOutsidePoll, 0);
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBack) {
  server_.SetReply("GET", "/slow", {.body = "late", .delaySeconds = 0.2});
  server_.SetReply("GET", "/fast", {.body = "fast"});
  std::vector<std::string> delivered;
  const auto record = [&](HttpResponse& r) { delivered.push_back(r.body); };
  const auto slow = client_.Send({.url = server_.BaseUrl() + "/slow"}, record);
  client_.Send({.url = server_.BaseUrl() + "/fast"}, record);
  EXPECT_TRUE(client_.Cancel(slow));
  // The first call removed the request, so its id is no longer known.
  EXPECT_FALSE(client_.Cancel(slow));
  PollUntilIdle();
  EXPECT_EQ(delivered, std::vector<std::string>{"fast"});

  // A callback may cancel another request still in flight.
  HttpClient::RequestId second = 0;
  delivered.clear();
  client_.Send({.url = server_.BaseUrl() + "/fast"}, [&](HttpResponse& r) {
    delivered.push_back(r.body);
    // The 0.2 second delay keeps the other request in flight when the fast reply is delivered, so
    // the cancel should find it.
    EXPECT_TRUE(client_.Cancel(second));
  });
  // The callback above reads this id by reference. It is set in time because Send never calls back
  // from inside and Poll() has not run yet.
  second = client_.Send({.url = server_.BaseUrl() + "/slow"}, record);
  PollUntilIdle();
  EXPECT_EQ(delivered, std::vector<std::string>{"fast"});

  client_.Send({.url = server_.BaseUrl() + "/slow"}, record);
  client_.CancelAll();
  // Nothing was polled in between: cancelling alone brings the count to zero.
  EXPECT_EQ(client_.PendingCount(), 0u);
}

TEST_F(HttpClientTest, CallbacksCanSendFollowUps) {
  server_.SetReply("GET", "/one", {.body = "1"});
  server_.SetReply("GET", "/two", {.body = "2"});
  std::vector<std::string> delivered;
  client_.Send({.url = server_.BaseUrl() + "/one"}, [&](HttpResponse& r) {
    delivered.push_back(r.body);
    // The follow-up is pending before Poll() returns, so the single PollUntilIdle below covers
    // both requests. The inner callback captures the test's own vector, which outlives them.
    client_.Send({.url = server_.BaseUrl() + "/two"},
                 [&](HttpResponse& next) { delivered.push_back(next.body); });
  });
  PollUntilIdle();
  EXPECT_EQ(delivered, (std::vector<std::string>{"1", "2"}));
}

// One at a time, a slow request keeps the next one from the server until it is answered, so
// the server takes them, and the callbacks come, in the order they were sent; a waiting one can
// be cancelled and counts as pending.
TEST_F(HttpClientTest, OneAtATimeKeepsTheOrderOfSending) {
  server_.SetReply("GET", "/slow", {.body = "slow", .delaySeconds = 0.2});
  server_.SetReply("GET", "/fast", {.body = "fast"});
  struct Case {
    const char* what;
    bool oneAtATime;
    std::vector<std::string> delivered;
  } cases[] = {{"at once", false, {"fast", "slow"}}, {"one at a time", true, {"slow", "fast"}}};
  // Sent at once, /fast overtakes /slow, which is held for 0.2 seconds; one at a time, /fast
  // starts after /slow has finished. The mode changes while nothing is pending.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    client_.SetOneAtATime(c.oneAtATime);
    server_.ClearRequests();
    std::vector<std::string> delivered;
    const auto record = [&](HttpResponse& r) { delivered.push_back(r.body); };
    client_.Send({.url = server_.BaseUrl() + "/slow"}, record);
    client_.Send({.url = server_.BaseUrl() + "/fast"}, record);
    // In the second case /fast has not started yet, but it counts all the same.
    EXPECT_EQ(client_.PendingCount(), 2u);
    PollUntilIdle();
    EXPECT_EQ(delivered, c.delivered);
    const std::vector<LoopbackServer::Request> seen = server_.Requests();
    ASSERT_EQ(seen.size(), 2u);
    // Sent at once, the two may reach the server in either order, so arrival is checked for the
    // other mode alone.
    if (c.oneAtATime) {
      EXPECT_EQ(seen.front().path, "/slow");
    }
  }
  std::vector<std::string> delivered;
  const auto record = [&](HttpResponse& r) { delivered.push_back(r.body); };
  client_.Send({.url = server_.BaseUrl() + "/slow"}, record);
  // The last case left one at a time switched on, so this request is still waiting behind /slow
  // when it is cancelled.
  const auto waiting = client_.Send({.url = server_.BaseUrl() + "/fast"}, record);
  EXPECT_TRUE(client_.Cancel(waiting));
  EXPECT_EQ(client_.PendingCount(), 1u);
  PollUntilIdle();
  EXPECT_EQ(delivered, std::vector<std::string>{"slow"});
}

TEST_F(HttpClientTest, LogsNeverShowBodiesOrAuthorization) {
  server_.SetReply("POST", "/account/login", {.body = "{\"auth_token\":\"reply-secret\"}"});
  SendAndWait({.method = HttpMethod::Post,
               .url = server_.BaseUrl() + "/account/login?s=signature",
               .headers = {{"Authorization", "token header-secret"}},
               .body = "{\"password\":\"body-secret\"}"});
  // The same login is sent again with debug messages let through, so the more detailed log is
  // checked as well.
  platform::Log::SetMinimumLevel(LogLevel::Debug);
  SendAndWait({.method = HttpMethod::Post,
               .url = server_.BaseUrl() + "/account/login?s=signature",
               .headers = {{"Authorization", "token header-secret"}},
               .body = "{\"password\":\"body-secret\"}"});
  // The level is set through a static call and not through the fixture, so it is put back for the
  // tests that follow.
  platform::Log::SetMinimumLevel(LogLevel::Info);
  // Shows that the requests were logged at all; without it, an empty log would pass the checks
  // below.
  EXPECT_TRUE(log_.Contains("/account/login"));
  // "signature" stands in the query string, so the logged URL must leave the query's value out
  // while keeping the path.
  for (const char* secret : {"reply-secret", "header-secret", "body-secret", "signature"}) {
    EXPECT_FALSE(log_.Contains(secret)) << secret;
  }
}

TEST_F(HttpClientTest, BlockingHelper) {
  server_.SetReply("GET", "/info_files", {.body = "[]"});
  // Uses a client of its own and polls it to the end, so the fixture's client is not involved.
  const auto response = HttpClient::SendBlocking({.url = server_.BaseUrl() + "/info_files"});
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "[]");
}

}  // namespace
}  // namespace platform
