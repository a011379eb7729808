// The client's own plain-http transport against libcurl: for the same request both must put
// the same bytes on the wire, read the same reply the same way and follow redirects alike.
#include "platform/net/PlainHttp.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpClient.h"
#include "testing/LogCapture.h"
#include "testing/LoopbackServer.h"

namespace platform {
namespace {

using testing_support::LoopbackServer;

// Runs one request on a client of its own and returns what the callback received. The transport
// switch is static, so it outlives the client and is set back to plain before returning; code that
// later makes its own client does not inherit the libcurl choice from here.
HttpResponse Exchange(bool plain, HttpRequest request) {
  HttpClient::UsePlainTransportForTesting(plain);
  HttpClient client;
  HttpResponse result;
  bool done = false;
  client.Send(std::move(request), [&](HttpResponse& response) {
    result = response;
    done = true;
  });
  // Five seconds bound the wait, so a transport that never answers fails the comparison instead of
  // hanging the run: the caller then gets a default-constructed response.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // `done` is neither atomic nor locked, so this loop relies on the callback running on this
  // thread, inside the client's own calls.
  while (!done && std::chrono::steady_clock::now() < deadline) {
    client.WaitForActivity(20);
    client.Poll();
  }
  HttpClient::UsePlainTransportForTesting(true);
  return result;
}

// Flattens a recorded request into one string, so a single EXPECT_EQ covers the verb, path, query,
// headers and body and prints both sides when they differ. Headers are written in the order they
// are listed, so a different order counts as a difference too.
std::string Describe(const LoopbackServer::Request& r) {
  std::string text = r.method + " " + r.path + "?" + r.query + "\n";
  for (const auto& [name, value] : r.headers) text += name + ": " + value + "\n";
  return text + "\n" + r.body;
}

// Flattens a response the same way. `errorMessage` is left out on purpose of the comparison: its
// wording may differ between transports, and BothTransportsReadRepliesAlike checks only whether
// both have one.
std::string Describe(const HttpResponse& r) {
  std::string text =
      std::string(HttpErrorName(r.error)) + " " + std::to_string(r.status) + " " + r.reason + "\n";
  for (const auto& [name, value] : r.headers) text += name + ": " + value + "\n";
  return text + "\n" + r.body;
}

// A listening socket on a free loopback port (its number in `port`).
int ListenOnLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero from the initializer, which lets the kernel pick a free one, so tests
  // running side by side do not fight over a fixed number.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::listen(fd, 8);
  // Only the socket itself knows the port it was given; getsockname overwrites `address` with it,
  // in network byte order.
  socklen_t size = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  port = ntohs(address.sin_port);
  return fd;
}

// Answers each connection with scripted bytes, then closes it.
class RawServer {
 public:
  // The socket is opened before the thread starts, so `fd_` and `port_` are already set when the
  // thread reads them and when Url is first called.
  explicit RawServer(std::string reply) : reply_(std::move(reply)) {
    fd_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] {
      for (;;) {
        const int client = ::accept(fd_, nullptr, nullptr);
        // A successful accept can still be the destructor's wake-up connection, so the flag is
        // tested as well and that connection is closed unanswered.
        if (client < 0 || stopping_) {
          if (client >= 0) ::close(client);
          return;
        }
        std::string request;
        char buffer[4096];
        // Waits for the blank line that ends the request head before replying. Bytes may arrive in
        // several pieces, so the whole text gathered so far is searched each time.
        while (request.find("\r\n\r\n") == std::string::npos) {
          const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
          if (n <= 0) break;
          request.append(buffer, static_cast<size_t>(n));
        }
        // send may take only part of the reply, so the loop goes on from `sent`. An empty reply
        // skips the loop, and the client sees the connection end without an answer.
        for (size_t sent = 0; sent < reply_.size();) {
          // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
          // SIGPIPE would end the whole test process. A client that refuses an oversized reply may
          // well hang up early.
          const ssize_t n =
              ::send(client, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
          if (n <= 0) break;
          sent += static_cast<size_t>(n);
        }
        ::shutdown(client, SHUT_WR);
        // Reads and drops what the client still sends until it closes its side. Closing a socket
        // with unread bytes makes TCP send a reset, which could destroy the reply before the
        // client has read it.
        while (::recv(client, buffer, sizeof buffer, 0) > 0) {
        }
        ::close(client);
      }
    });
  }
  // The order matters: the flag is set first, then shutdown and a throwaway connection get the
  // thread out of accept, then it is joined. The listening descriptor is closed last, so its
  // number cannot be reused while the thread still works with it.
  ~RawServer() {
    stopping_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    const int wake = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(wake, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::close(wake);
    thread_.join();
    ::close(fd_);
  }
  // Uses the numeric address, so no name lookup takes part; `path` must bring its own leading
  // slash.
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  std::string reply_;
  int fd_ = -1;
  int port_ = 0;
  // Written by the destroying thread and read by the server thread, hence atomic.
  std::atomic<bool> stopping_{false};
  // Must be joined before it is destroyed, since destroying a joinable std::thread terminates the
  // program.
  std::thread thread_;
};

class PlainHttpTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each one has its own capture for as long as
  // it runs.
  testing_support::LogCapture log_;
};

// Sends each request through libcurl and then through the plain transport to the same server, and
// compares both what the server recorded and what the client got back. libcurl's behaviour is the
// expected value, so no wire format is spelled out here.
TEST_F(PlainHttpTest, BothTransportsSendTheSameRequest) {
  LoopbackServer server;
  struct Case {
    const char* name;
    HttpRequest request;
  };
  const std::string base = server.BaseUrl();
  // Fields a case leaves out keep HttpRequest's defaults. The cases concentrate on where clients
  // tend to differ: a missing path, a body on a GET or HEAD, no body on a POST or PUT, an empty
  // header value, and a Content-Length supplied by the caller.
  const Case cases[] = {
      {"plain get", {.url = base + "/a?x=1&y=%20z"}},
      {"get without a path", {.url = base}},
      {"get with only a query", {.url = base + "?q=1"}},
      {"get with a body", {.url = base + "/b", .body = "{}"}},
      {"head", {.method = HttpMethod::Head, .url = base + "/c", .body = "ignored"}},
      {"post with every kind of header",
       {.method = HttpMethod::Post,
        .url = base + "/d",
        .headers = {{"X-Empty", ""},
                    {"Accept", "application/json"},
                    {"Authorization", "token t"},
                    {"Content-Type", "application/json"}},
        .body = "{\"a\":1}"}},
      {"post without a body", {.method = HttpMethod::Post, .url = base + "/e"}},
      {"post with its own length",
       {.method = HttpMethod::Post,
        .url = base + "/e",
        .headers = {{"Content-Length", "2"}},
        .body = "ab"}},
      {"put without a body", {.method = HttpMethod::Put, .url = base + "/f"}},
      {"delete", {.method = HttpMethod::Delete, .url = base + "/g"}},
      {"patch", {.method = HttpMethod::Patch, .url = base + "/h", .body = "x"}},
      {"merge", {.method = HttpMethod::Merge, .url = base + "/i"}},
      {"options", {.method = HttpMethod::Options, .url = base + "/j"}},
      {"localhost", {.url = "http://localhost:" + std::to_string(server.port()) + "/k"}},
      {"a fragment is not sent", {.url = base + "/l#part"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With the record emptied for each case, index 0 is the library's request and index 1 the
    // plain one.
    server.ClearRequests();
    const HttpResponse viaLibrary = Exchange(false, c.request);
    const HttpResponse viaPlain = Exchange(true, c.request);
    EXPECT_EQ(viaPlain.status, 404);  // nothing is scripted: the server's own answer
    EXPECT_EQ(Describe(viaPlain), Describe(viaLibrary));
    const auto requests = server.Requests();
    // ASSERT rather than EXPECT, because the next line would index past the end if a request were
    // missing.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(Describe(requests[1]), Describe(requests[0]));
  }
}

// Feeds both transports the same raw reply bytes, including malformed and truncated ones that a
// regular server would not produce, and requires the same result. The expected body is also
// checked by itself, so both being wrong in the same way does not pass.
TEST_F(PlainHttpTest, BothTransportsReadRepliesAlike) {
  struct Case {
    const char* name;
    std::string reply;
    std::string body;  // "!" for a failure
    HttpMethod method = HttpMethod::Get;
    // Limit on the response body. Two cases lower it to 10 against a 20-byte body, once with the
    // length announced and once with the body running until close, where the excess shows only
    // while reading.
    std::size_t maxBytes = HttpRequest::kDefaultMaxResponseBytes;
  };
  // In the chunked case the sizes 4 and 5 yield "wiki" and "pedia", joined to "wikipedia"; the
  // chunk extension and the trailer must stay out of the body. "cut short" announces 10 bytes and
  // delivers 5, and "cut inside a chunk" announces 9 and delivers 3: both must fail rather than
  // return the part that came.
  const Case cases[] = {
      {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-A: 1\r\n\r\nhello", "hello"},
      {"no reason phrase", "HTTP/1.1 201\r\nContent-Length: 0\r\n\r\n", ""},
      {"chunked with trailer",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
       "4;ext=1\r\nwiki\r\n5\r\npedia\r\n0\r\nX-Trailer: t\r\n\r\n",
       "wikipedia"},
      {"until close", "HTTP/1.0 200 OK\r\nX-B: 2\r\n\r\nall of it", "all of it"},
      {"bare line ends", "HTTP/1.1 200 OK\nContent-Length: 2\n\nok", "ok"},
      {"interim reply first",
       "HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: "
       "2\r\n\r\nok",
       "ok"},
      {"no content", "HTTP/1.1 204 No Content\r\nX-C: 3\r\n\r\n", ""},
      {"head with a length", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n", "", HttpMethod::Head},
      {"error status", "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 2\r\n\r\n{}", "{}"},
      {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort", "!"},
      {"cut inside a chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\nabc", "!"},
      {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "!"},
      {"empty reply", "", "!"},
      {"not http", "SSH-2.0-OpenSSH\r\n\r\n", "!"},
      {"too large", "HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n01234567890123456789", "!",
       HttpMethod::Get, 10},
      {"too large until close", "HTTP/1.1 200 OK\r\n\r\n01234567890123456789", "!", HttpMethod::Get,
       10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same server object answers both exchanges, one connection after the other.
    RawServer server(c.reply);
    const HttpRequest request{
        .method = c.method, .url = server.Url("/r"), .maxResponseBytes = c.maxBytes};
    const HttpResponse viaLibrary = Exchange(false, request);
    const HttpResponse viaPlain = Exchange(true, request);
    EXPECT_EQ(Describe(viaPlain), Describe(viaLibrary));
    // Only the presence of a message must agree, not its text.
    EXPECT_EQ(viaPlain.errorMessage.empty(), viaLibrary.errorMessage.empty());
    if (c.body == "!") {
      // The connection itself succeeded in these cases, so the error must be the general one and
      // not NoConnection.
      EXPECT_EQ(viaPlain.error, HttpError::Other);
    } else {
      EXPECT_EQ(viaPlain.error, HttpError::None);
      EXPECT_EQ(viaPlain.body, c.body);
    }
  }
}

// Two servers on different ports make two origins, so one case can leave the origin of the first
// request while the others stay on it. Verbs, bodies and headers after a redirect are checked by
// comparing the recorded requests of both transports.
TEST_F(PlainHttpTest, BothTransportsFollowRedirectsAlike) {
  LoopbackServer first;
  LoopbackServer elsewhere;
  struct Case {
    const char* name;
    int status;
    HttpMethod method;
    std::string body;
    std::string location;  // relative to the first server unless absolute
  };
  const std::string away = elsewhere.BaseUrl() + "/next";
  // Relative locations resolve against /start: "next" becomes /next, "./next?z=1" becomes
  // /next?z=1 and "/dir/../next" collapses to /next, so each of them reaches the scripted reply.
  const Case cases[] = {
      {"302 turns a post into a get", 302, HttpMethod::Post, "data", "/next"},
      {"301 turns a post into a get", 301, HttpMethod::Post, "data", "next"},
      {"303 turns a put into a get with its verb", 303, HttpMethod::Put, "data", "/next"},
      {"303 keeps a head", 303, HttpMethod::Head, "", "/next"},
      {"307 keeps the post and its body", 307, HttpMethod::Post, "data", "/next"},
      {"308 keeps a delete", 308, HttpMethod::Delete, "", "./next?z=1"},
      {"302 keeps a get with a body", 302, HttpMethod::Get, "{}", "/dir/../next"},
      {"elsewhere without the credentials", 302, HttpMethod::Get, "", away},
      {"a status without location is the reply", 300, HttpMethod::Get, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer::Headers headers = {{"X-Redirect", "1"}};
    // An empty location means no Location header at all, which makes the 300 reply with its
    // "moved" body the final answer.
    if (!c.location.empty()) headers.push_back({"Location", c.location});
    first.SetReply(HttpMethodName(c.method), "/start",
                   {.status = c.status, .headers = headers, .body = "moved"});
    for (LoopbackServer* server : {&first, &elsewhere}) {
      server->ClearRequests();
      // Both servers answer /next for each of these verbs, so a transport that switches to the
      // wrong verb still gets a reply, and the mistake shows up in the comparison of requests.
      for (const char* verb : {"GET", "POST", "PUT", "DELETE", "HEAD"}) {
        server->SetReply(verb, "/next", {.headers = {{"X-Final", "1"}}, .body = "arrived"});
      }
    }
    // Carries credentials next to an ordinary header, so a difference in what either transport
    // passes on to the next address appears in the recorded requests.
    const HttpRequest request{
        .method = c.method,
        .url = first.BaseUrl() + "/start",
        .headers = {{"Authorization", "token t"}, {"Cookie", "c=1"}, {"X-Keep", "k"}},
        .body = c.body};
    const HttpResponse viaLibrary = Exchange(false, request);
    const HttpResponse viaPlain = Exchange(true, request);
    EXPECT_EQ(Describe(viaPlain), Describe(viaLibrary));
    const bool head = c.method == HttpMethod::Head;
    // A HEAD reply has no body; otherwise "moved" shows that the redirect reply was final and
    // "arrived" that it was followed.
    EXPECT_EQ(viaPlain.body, head ? "" : c.location.empty() ? "moved" : "arrived");
    for (LoopbackServer* server : {&first, &elsewhere}) {
      const auto requests = server->Requests();
      // Each server records the library's requests first and the plain ones after them, so the
      // second half must repeat the first. For a redirect within the first server that is /start,
      // /next, /start, /next: entry 2 is compared with 0 and 3 with 1. An odd count means the
      // transports sent different numbers of requests; a server that was not visited has zero and
      // passes.
      ASSERT_EQ(requests.size() % 2, 0u);
      const size_t half = requests.size() / 2;
      for (size_t i = 0; i < half; ++i) {
        EXPECT_EQ(Describe(requests[half + i]), Describe(requests[i]));
      }
    }
  }
}

TEST_F(PlainHttpTest, TooManyRedirectsFailOnBoth) {
  LoopbackServer server;
  // The location points back at itself, so only the redirect limit can end the exchange.
  server.SetReply("GET", "/loop", {.status = 302, .headers = {{"Location", "/loop"}}});
  for (bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "plain" : "library");
    server.ClearRequests();
    const HttpResponse response = Exchange(plain, {.url = server.BaseUrl() + "/loop"});
    // Reaching the limit must be reported as an error, not as a successful exchange that returns
    // the last 302.
    EXPECT_EQ(response.error, HttpError::Other);
    EXPECT_EQ(server.RequestCount(), 9u);  // the first and eight redirects
  }
}

// Needs a process in which libcurl has not been opened yet, because a library that is already
// mapped would hide what the plain requests do; hence the skip.
TEST_F(PlainHttpTest, PlainRequestsNeverOpenTheLibrary) {
  if (CurlLibrary::Loaded()) GTEST_SKIP() << "an earlier test in this process opened libcurl";
  const auto mapped = [] {
    // RTLD_NOLOAD returns a handle only for a library that is already mapped, so asking does not
    // load it. A successful call still adds a reference, which dlclose gives back.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
  };
  LoopbackServer server;
  server.SetReply("GET", "/x", {.body = "plain"});
  EXPECT_EQ(Exchange(true, {.url = server.BaseUrl() + "/x"}).body, "plain");
  // A refused connection must be reported by the plain transport itself, without turning to the
  // library for a second try.
  EXPECT_EQ(
      Exchange(true,
               {.url = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/x"})
          .error,
      HttpError::NoConnection);
  // Has to come before the file request below, which does open the library.
  EXPECT_FALSE(mapped());
  // A scheme the transport does not speak goes to the library, which refuses it.
  EXPECT_EQ(Exchange(true, {.url = "file:///etc/passwd"}).error, HttpError::Other);
  // Also proves that the probe can see the library once it is mapped, which gives the earlier
  // negative check its meaning.
  EXPECT_TRUE(mapped());
}

TEST_F(PlainHttpTest, AProxyInTheEnvironmentIsHonoured) {
  LoopbackServer server;
  server.SetReply("GET", "/x", {.body = "direct"});
  // The proxy points at a port where nobody listens, so using it shows as NoConnection while
  // ignoring it would return "direct".
  const std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort());
  ASSERT_EQ(setenv("http_proxy", closed.c_str(), 1), 0);
  const HttpResponse proxied = Exchange(true, {.url = server.BaseUrl() + "/x"});
  // The environment belongs to the whole process, so the variable is removed before the checks and
  // before the last request.
  unsetenv("http_proxy");
  EXPECT_EQ(proxied.error, HttpError::NoConnection);
  // Confirms that the request did not fall back to a direct connection after the proxy failed.
  EXPECT_EQ(server.RequestCount(), 0u);
  // With the variable gone the same address must work again, so the earlier proxy setting may not
  // stick within the process.
  EXPECT_EQ(Exchange(true, {.url = server.BaseUrl() + "/x"}).body, "direct");
}

// Serves its connections in turn, each with its own list of replies, one per request head
// read; an empty reply closes the connection unanswered, and so does the end of the list.
class ScriptedConnections {
 public:
  explicit ScriptedConnections(std::vector<std::vector<std::string>> scripts)
      : scripts_(std::move(scripts)) {
    fd_ = ListenOnLoopback(port_);
    // Runs through the scripts once and then ends, so the number of scripts is the highest number
    // of connections that get served.
    thread_ = std::thread([this] {
      for (const auto& script : scripts_) {
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        // Counted before anything is sent, so once a client has a reply, Accepted already includes
        // the connection it came on.
        ++accepted_;
        Serve(client, script);
        ::close(client);
      }
    });
  }
  // shutdown makes a pending accept fail, which ends the thread when fewer connections came than
  // were scripted; only after the join is the descriptor closed.
  ~ScriptedConnections() {
    ::shutdown(fd_, SHUT_RDWR);
    thread_.join();
    ::close(fd_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/r"; }
  int Accepted() const { return accepted_; }

 private:
  static void Serve(int client, const std::vector<std::string>& replies) {
    // Lives across replies, so bytes of a following request that arrive together with the current
    // head are not lost.
    std::string in;
    char buffer[4096];
    for (const std::string& reply : replies) {
      while (in.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        in.append(buffer, static_cast<size_t>(n));
      }
      // Drops the head including its four-byte blank line. Whatever follows is taken as the next
      // head, so this server suits only requests without a body.
      in.erase(0, in.find("\r\n\r\n") + 4);
      // Returns only after the request has been read, so the client sees its connection close
      // under a request it has already sent.
      if (reply.empty()) return;
      if (::send(client, reply.data(), reply.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(reply.size())) return;
    }
  }

  std::vector<std::vector<std::string>> scripts_;
  int fd_ = -1;
  int port_ = 0;
  // Raised on the server thread and read by the test thread.
  std::atomic<int> accepted_{0};
  std::thread thread_;
};

// Sends several requests through one client and checks from the number of accepted connections
// whether each reply left its connection usable.
TEST_F(PlainHttpTest, RepliesThatKeepTheConnectionCarryTheNextRequest) {
  // This reply and the chunked one mark where their body ends, so the client can tell that the
  // reply is complete while the connection stays open.
  const std::string kept = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
  const std::string chunked =
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n";
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> scripts;
    std::vector<std::string> bodies;  // of the requests sent one after another; "!" a failure
    // Expected number of accepted connections; below the number of requests, it means one was
    // reused.
    int connections;
  };
  // In "bytes after the reply" the surplus follows a complete two-byte body; kept, it would be
  // read as the start of the next answer, so a new connection is expected. In the last case the
  // second request is closed unanswered, goes again on connection two, is closed there as well and
  // fails: two connections, not three.
  const Case cases[] = {
      {"kept", {{kept, chunked, kept}}, {"ok", "ok", "ok"}, 1},
      {"closing reply",
       {{"HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok"}, {kept}},
       {"ok", "ok"},
       2},
      {"older version", {{"HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok"}, {kept}}, {"ok", "ok"}, 2},
      {"body until close", {{"HTTP/1.1 200 OK\r\n\r\nok"}, {kept}}, {"ok", "ok"}, 2},
      {"bytes after the reply", {{kept + "HTTP/1.1 200 OK\r\n"}, {kept}}, {"ok", "ok"}, 2},
      // The server closes the kept connection when the first reply is out, or once the next
      // request has come: either way that request goes again on a new connection.
      {"closed while kept", {{kept}, {kept}}, {"ok", "ok"}, 2},
      {"closed under the next request", {{kept, ""}, {kept}}, {"ok", "ok"}, 2},
      // A new connection closed unanswered is not tried again.
      {"closed again on the new connection", {{kept, ""}, {""}}, {"ok", "!"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConnections server(c.scripts);
    // One client serves the whole case, unlike in Exchange, so that a kept connection can carry
    // over from one request to the next.
    HttpClient client;
    for (std::size_t i = 0; i < c.bodies.size(); ++i) {
      SCOPED_TRACE(i);
      // Empty until the callback runs, which tells a missing answer from a default response; the
      // assertion after the loop guards the dereferences below it.
      std::optional<HttpResponse> result;
      client.Send({.url = server.Url()}, [&](HttpResponse& response) { result = response; });
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!result && std::chrono::steady_clock::now() < deadline) {
        client.WaitForActivity(20);
        client.Poll();
      }
      ASSERT_TRUE(result.has_value());
      if (c.bodies[i] == "!") {
        EXPECT_EQ(result->error, HttpError::Other);
      } else {
        EXPECT_EQ(result->error, HttpError::None) << result->errorMessage;
        EXPECT_EQ(result->body, c.bodies[i]);
      }
    }
    // The bodies would be the same with or without reuse, so this count is what actually tests it.
    EXPECT_EQ(server.Accepted(), c.connections);
  }
}

// ParsePlainTarget returns a value only for addresses the plain transport handles itself, together
// with the request target and Host value to send.
TEST(PlainHttpAddress, WhatThePlainTransportTakes) {
  struct Case {
    const char* url;
    bool taken;
    const char* target = "";
    const char* hostHeader = "";
  };
  const Case cases[] = {
      {"http://127.0.0.1:8780/info_files?d=1", true, "/info_files?d=1", "127.0.0.1:8780"},
      {"HTTP://127.0.0.1/", true, "/", "127.0.0.1"},
      {"http://127.0.0.1:80", true, "/", "127.0.0.1"},
      {"http://[::1]:9/a", true, "/a", "[::1]:9"},
      {"http://localhost:5?q", true, "/?q", "localhost:5"},
      {"http://10.0.0.1/a#frag", true, "/a", "10.0.0.1"},
      {"https://127.0.0.1/", false},
      {"http://example.com/", false},
      {"http://LOCALHOST/", false},
      {"http://user:pw@127.0.0.1/", false},
      {"http://127.0.0.1:/", false},
      {"http://127.0.0.1:0/", false},
      {"http://127.0.0.1:65536/", false},
      {"http://127.1/", false},
      {"http://[::1/", false},
      {"http://127.0.0.1/a b", false},
      {"http://127.0.0.1/a/../b", false},
      {"http://127.0.0.1/\xc3\xa9", false},
      {"http:///path", false},
      {"not a url", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const auto target = http_detail::ParsePlainTarget(c.url);
    ASSERT_EQ(target.has_value(), c.taken);
    // A refused address has no target to compare.
    if (!target) continue;
    EXPECT_EQ(target->target, c.target);
    EXPECT_EQ(target->hostHeader, c.hostHeader);
  }
}

TEST(PlainHttpAddress, LocationsResolveAgainstTheAddressTheyCameFrom) {
  const std::string base = "http://127.0.0.1:5/a/b/c?q=1";
  // "../x" starts from the directory /a/b/, goes up one level and gives /a/x; surplus ".." steps
  // stop at the root. "?z=3" keeps the path /a/b/c and replaces only the query. Fragments are
  // dropped and surrounding spaces trimmed.
  const std::pair<const char*, const char*> cases[] = {
      {"https://other/x", "https://other/x"},    {"//other:7/x", "http://other:7/x"},
      {"/x?y=2", "http://127.0.0.1:5/x?y=2"},    {"x", "http://127.0.0.1:5/a/b/x"},
      {"../x", "http://127.0.0.1:5/a/x"},        {"./x/./y", "http://127.0.0.1:5/a/b/x/y"},
      {"../../../../x", "http://127.0.0.1:5/x"}, {"?z=3", "http://127.0.0.1:5/a/b/c?z=3"},
      {"x#frag", "http://127.0.0.1:5/a/b/x"},    {" /padded ", "http://127.0.0.1:5/padded"},
  };
  for (const auto& [location, expected] : cases) {
    SCOPED_TRACE(location);
    EXPECT_EQ(http_detail::ResolveLocation(base, location), expected);
  }
  // Lower-casing, writing out the default port and dropping the user part make different spellings
  // of one origin compare equal as strings.
  EXPECT_EQ(http_detail::OriginOf("HTTP://Host/x"), "http://host:80");
  EXPECT_EQ(http_detail::OriginOf("https://u@h:8/"), "https://h:8");
  EXPECT_EQ(http_detail::OriginOf("http://[::1]:9"), "http://[::1]:9");
}

}  // namespace
}  // namespace platform
