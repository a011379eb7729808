#include "localserver/core/ConnectionServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "localserver/core/ErrorReply.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* kLog = "localserver";

// Waits inside a worker wake this often to see whether the server stops.
constexpr int kStopCheckMs = 100;

// A worker that has answered waits this long for the same client's next request before it hands
// the connection back: a client sending request after request skips two thread hand-offs each.
constexpr auto kFollowUpWait = std::chrono::milliseconds(2);

// After the last reply the client gets this long to see it before the socket is closed.
constexpr auto kLinger = std::chrono::milliseconds(2000);

int MillisecondsUntil(Clock::time_point when, Clock::time_point now) {
  if (when <= now) return 0;
  auto left = std::chrono::ceil<std::chrono::milliseconds>(when - now).count();
  return static_cast<int>(std::min<long long>(left, 60000));
}

std::string Seconds(std::chrono::milliseconds limit) {
  double seconds = static_cast<double>(limit.count()) / 1000.0;
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text + " s";
}

const char* Reason(int status) {
  switch (status) {
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    default: return "Error";
  }
}

// A complete reply carrying the error object; the connection closes after it.
std::string ErrorResponse(int status, const std::string& message) {
  std::string body = ErrorReply{status, message, {}}.ToJson().dump();
  return "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
         "\r\nConnection: close\r\nContent-Type: application/json; charset=UTF-8"
         "\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

void Address(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = "";
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The body a head declares, as far as the connection thread needs it: a single decimal
// Content-Length on a method whose body the library reads, and no chunks. Such a body is gathered
// before a worker takes the request unless the client waits for "100 Continue" first; anything
// unusual is left to the worker, which can never wait for bytes the library would not read.
struct DeclaredBody {
  bool declared = false;
  bool gather = false;
  std::uint64_t length = 0;
};

DeclaredBody ReadDeclaredBody(std::string_view head) {
  DeclaredBody body;
  std::string_view method = head.substr(0, head.find(' '));
  if (method != "POST" && method != "PUT" && method != "PATCH" && method != "DELETE") return {};
  bool expectsContinue = false;
  std::size_t lineStart = head.find('\n');
  while (lineStart != std::string_view::npos && lineStart + 1 < head.size()) {
    std::size_t lineEnd = head.find('\n', lineStart + 1);
    std::string_view line =
        head.substr(lineStart + 1, lineEnd == std::string_view::npos ? std::string_view::npos
                                                                     : lineEnd - lineStart - 1);
    lineStart = lineEnd;
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view name = line.substr(0, colon);
    if (platform::EqualsIgnoreCase(name, "Transfer-Encoding")) return {};
    if (platform::EqualsIgnoreCase(name, "Expect")) expectsContinue = true;
    if (!platform::EqualsIgnoreCase(name, "Content-Length")) continue;
    std::string_view value = Trim(line.substr(colon + 1));
    if (body.declared || value.empty() ||
        !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return {};
    }
    body.declared = true;
    // Nineteen digits and more are beyond any limit; the exact value does not matter then.
    body.length = value.size() > 18 ? UINT64_MAX : std::stoull(std::string(value));
  }
  body.gather = body.declared && !expectsContinue;
  return body;
}

}  // namespace

enum class Phase {
  Idle,      // kept alive, waiting for the next request
  Head,      // request line and headers arriving
  Body,      // head complete, body arriving
  Working,   // at a worker; the connection thread leaves it alone
  Writing,   // reply leaving
  Draining,  // last reply sent, reading whatever still comes before closing
};

struct ConnectionServer::Connection {
  int fd = -1;
  std::string peerIp;
  int peerPort = 0;
  std::string localIp;
  int localPort = 0;
  std::string in;  // received bytes; those before `consumed` are read
  std::size_t consumed = 0;
  std::size_t scanned = 0;  // bytes of `in` searched for the end of the head
  std::size_t need = 0;     // bytes of `in` that hold the whole request
  std::string out;          // reply bytes; those before `sent` are gone
  std::size_t sent = 0;
  Phase phase = Phase::Idle;
  Clock::time_point started;
  Clock::time_point deadline;
  std::size_t served = 0;
  bool closeAfterReply = false;
  bool broken = false;  // a send failed; nothing more can reach the client
  bool closed = false;
  // Set while a worker owns the connection; only the connection thread reads or writes it, and
  // it leaves such a connection alone whatever phase the worker moves it through.
  bool atWorker = false;

  std::string Peer() const { return peerIp + ":" + std::to_string(peerPort); }
};

namespace {

// Sends what it can without waiting; false when the connection is broken.
bool SendSome(ConnectionServer::Connection& c) {
  while (c.sent < c.out.size()) {
    ssize_t n =
        ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      c.sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
  c.out.clear();
  c.sent = 0;
  return true;
}

}  // namespace

// The library's view of one request on a connection: reads come from the bytes gathered so far,
// then from the socket within the request's time limit; the reply collects in the connection's
// output, sent whole once the library is done (or before it waits for more input, as it does
// after "100 Continue").
class ConnectionServer::RequestStream : public httplib::Stream {
 public:
  // `maxBytes` bounds the request, head and body, however its body comes.
  RequestStream(Connection& connection, const ConnectionLimits& limits,
                const std::atomic<bool>& stopping, std::size_t maxBytes)
      : c_(connection),
        limits_(limits),
        stopping_(stopping),
        deadline_(connection.started + limits.request),
        maxBytes_(maxBytes) {}

  bool TimedOut() const { return timedOut_; }
  bool TooLarge() const { return tooLarge_; }

  bool is_readable() const override { return c_.consumed < c_.in.size() || Fill(); }
  bool is_writable() const override { return true; }

  ssize_t read(char* ptr, std::size_t size) override {
    // The connection's input starts with this request.
    if (c_.consumed >= maxBytes_) {
      tooLarge_ = true;
      return -1;
    }
    if (c_.consumed == c_.in.size() && !Fill()) return timedOut_ || broken_ ? -1 : 0;
    std::size_t n = std::min({size, c_.in.size() - c_.consumed, maxBytes_ - c_.consumed});
    std::memcpy(ptr, c_.in.data() + c_.consumed, n);
    c_.consumed += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, std::size_t size) override {
    c_.out.append(ptr, size);
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = c_.peerIp;
    port = c_.peerPort;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = c_.localIp;
    port = c_.localPort;
  }
  socket_t socket() const override { return c_.fd; }

 private:
  // Waits for `events` until the deadline or a stop; false when it did not come.
  bool WaitFor(short events, Clock::time_point deadline) const {
    for (;;) {
      if (stopping_) return false;
      auto now = Clock::now();
      if (now >= deadline) {
        timedOut_ = true;
        return false;
      }
      pollfd wait{c_.fd, events, 0};
      int slice = std::min(kStopCheckMs, MillisecondsUntil(deadline, now));
      int ready = ::poll(&wait, 1, slice);
      if (ready > 0) return true;
      if (ready < 0 && errno != EINTR) return false;
    }
  }

  // Sends the pending output, then receives more; false at the end of the input.
  bool Fill() const {
    if (broken_) return false;
    auto replyDeadline = Clock::now() + limits_.reply;
    while (!c_.out.empty()) {
      if (!SendSome(c_) || (!c_.out.empty() && !WaitFor(POLLOUT, replyDeadline))) {
        broken_ = true;
        return false;
      }
    }
    for (;;) {
      if (!WaitFor(POLLIN, deadline_)) return false;
      char buffer[16 * 1024];
      ssize_t n = ::recv(c_.fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n > 0) {
        c_.in.append(buffer, static_cast<std::size_t>(n));
        return true;
      }
      if (n == 0) return false;
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        broken_ = true;
        return false;
      }
    }
  }

  Connection& c_;
  const ConnectionLimits& limits_;
  const std::atomic<bool>& stopping_;
  Clock::time_point deadline_;
  std::size_t maxBytes_;
  bool tooLarge_ = false;
  mutable bool timedOut_ = false;
  mutable bool broken_ = false;
};

namespace {

// Runs each accepted socket's task on the accepting thread: that task only hands the socket over.
class HandOverQueue : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> task) override { task(); }
  void shutdown() override {}
};

}  // namespace

ConnectionServer::ConnectionServer(ConnectionLimits limits) : limits_(limits) {
  new_task_queue = [] { return new HandOverQueue; };
  set_keep_alive_max_count(limits_.requestsPerConnection);
  set_keep_alive_timeout(
      std::max<time_t>(1, std::chrono::duration_cast<std::chrono::seconds>(limits_.idle).count()));
}

ConnectionServer::~ConnectionServer() {
  stop();
}

bool ConnectionServer::BindToPort(const std::string& host, int port) {
  return bind_to_port(host, port) && ListenQueue();
}

int ConnectionServer::BindToAnyPort(const std::string& host) {
  int port = bind_to_any_port(host);
  return port > 0 && ListenQueue() ? port : -1;
}

bool ConnectionServer::ListenQueue() {
  // The library listens with a queue of five; listening again only sets the new length.
  if (::listen(svr_sock_, limits_.listenBacklog) == 0) return true;
  platform::LogError(kLog, std::string("cannot set the listen queue: ") + std::strerror(errno));
  return false;
}

bool ConnectionServer::Serve() {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC) != 0) {
    platform::LogError(kLog, std::string("cannot create a wake pipe: ") + std::strerror(errno));
    return false;
  }
  wakeRead_ = pipeEnds[0];
  wakeWrite_ = pipeEnds[1];
  stopping_ = false;
  workers_ = std::make_unique<WorkerPool>(static_cast<std::size_t>(limits_.workers));
  connectionThread_ = std::thread([this] { RunConnections(); });

  bool served = listen_after_bind();

  stopping_ = true;
  Wake();
  connectionThread_.join();
  // Workers notice the stop within a moment and hand their connections back.
  workers_->Shutdown();
  workers_.reset();
  TakeArrivals();
  for (auto& connection : connections_) {
    if (!connection->closed) Close(*connection);
  }
  connections_.clear();
  ::close(wakeRead_);
  ::close(wakeWrite_);
  wakeRead_ = wakeWrite_ = -1;
  return served;
}

bool ConnectionServer::process_and_close_socket(socket_t sock) {
  int on = 1;
  ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  {
    std::lock_guard lock(arrivalsMutex_);
    accepted_.push_back(sock);
  }
  Wake();
  return true;
}

void ConnectionServer::Wake() {
  char byte = 1;
  // A full pipe already holds a wake-up.
  if (wakeWrite_ >= 0) (void)!::write(wakeWrite_, &byte, 1);
}

void ConnectionServer::TakeArrivals() {
  std::vector<int> accepted;
  std::vector<Connection*> returned;
  {
    std::lock_guard lock(arrivalsMutex_);
    accepted.swap(accepted_);
    returned.swap(returned_);
  }
  auto now = Clock::now();
  for (int fd : accepted) {
    auto connection = std::make_unique<Connection>();
    Connection& c = *connection;
    c.fd = fd;
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      Address(address, c.peerIp, c.peerPort);
    }
    length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      Address(address, c.localIp, c.localPort);
    }
    c.started = now;
    c.deadline = now + limits_.idle;
    connections_.push_back(std::move(connection));
    if (stopping_) {
      Close(c);
    } else if (connections_.size() > limits_.maxConnections) {
      platform::LogWarning(kLog, "refused " + c.Peer() + ": " +
                                     std::to_string(limits_.maxConnections) +
                                     " connections open already");
      Refuse(c, 503, "too many connections");
    }
  }
  for (Connection* c : returned) AfterWork(*c);
}

void ConnectionServer::RunConnections() {
  std::vector<pollfd> polls;
  std::vector<Connection*> watched;
  while (!stopping_) {
    TakeArrivals();
    auto now = Clock::now();
    for (auto& connection : connections_) {
      Connection& c = *connection;
      if (!c.closed && !c.atWorker && now >= c.deadline) Expire(c);
    }
    std::erase_if(connections_, [](const auto& c) { return c->closed; });

    polls.clear();
    watched.clear();
    polls.push_back({wakeRead_, POLLIN, 0});
    auto next = now + std::chrono::seconds(1);
    for (auto& connection : connections_) {
      Connection& c = *connection;
      if (c.atWorker) continue;
      polls.push_back({c.fd, static_cast<short>(c.phase == Phase::Writing ? POLLOUT : POLLIN), 0});
      watched.push_back(&c);
      next = std::min(next, c.deadline);
    }
    int ready = ::poll(polls.data(), polls.size(), MillisecondsUntil(next, now));
    if (ready < 0 && errno != EINTR) {
      platform::LogError(kLog,
                         std::string("waiting on connections failed: ") + std::strerror(errno));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    if (polls[0].revents != 0) {
      char drain[256];
      while (::read(wakeRead_, drain, sizeof drain) > 0) {
      }
    }
    for (std::size_t i = 1; i < polls.size(); ++i) {
      if (polls[i].revents == 0) continue;
      Connection& c = *watched[i - 1];
      if (c.phase == Phase::Writing) {
        Flush(c);
      } else {
        Receive(c);
      }
    }
    std::erase_if(connections_, [](const auto& c) { return c->closed; });
  }
}

void ConnectionServer::Receive(Connection& c) {
  char buffer[64 * 1024];
  ssize_t n = ::recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT);
  if (n < 0) {
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
    Close(c);
    return;
  }
  // The client is gone, or done with the connection.
  if (n == 0) {
    Close(c);
    return;
  }
  if (c.phase == Phase::Draining) return;
  c.in.append(buffer, static_cast<std::size_t>(n));
  Examine(c);
}

void ConnectionServer::Examine(Connection& c) {
  switch (Gather(c)) {
    case Gathering::Complete: Dispatch(c); break;
    case Gathering::HeadTooLarge:
      platform::LogWarning(kLog, "refused " + c.Peer() + ": request head over " +
                                     std::to_string(limits_.maxHeadBytes) + " bytes");
      Refuse(c, 431, "request head too large");
      break;
    case Gathering::BodyTooLarge:
      platform::LogWarning(kLog, "refused " + c.Peer() + ": declared body over " +
                                     std::to_string(payload_max_length_) + " bytes");
      Refuse(c, 413, "request body too large");
      break;
    case Gathering::Waiting: break;
  }
}

ConnectionServer::Gathering ConnectionServer::Gather(Connection& c) const {
  if (c.phase == Phase::Idle) {
    if (c.consumed == c.in.size()) return Gathering::Waiting;
    c.phase = Phase::Head;
    c.started = Clock::now();
    c.deadline = c.started + limits_.head;
    c.scanned = c.consumed;
  }
  if (c.phase == Phase::Head) {
    // The head ends at its first empty line.
    std::size_t from = std::max(c.consumed, c.scanned >= 2 ? c.scanned - 2 : 0);
    std::size_t end = c.in.find("\n\r\n", from);
    std::size_t headBytes = (end == std::string::npos ? c.in.size() : end + 3) - c.consumed;
    if (headBytes > limits_.maxHeadBytes) return Gathering::HeadTooLarge;
    if (end == std::string::npos) {
      c.scanned = c.in.size();
      return Gathering::Waiting;
    }
    DeclaredBody body = ReadDeclaredBody(std::string_view(c.in.data() + c.consumed, headBytes));
    if (body.declared && body.length > payload_max_length_) return Gathering::BodyTooLarge;
    c.need = end + 3;
    if (body.gather && body.length <= limits_.gatheredBodyBytes) c.need += body.length;
    c.phase = Phase::Body;
    c.deadline = c.started + limits_.request;
  }
  return c.in.size() >= c.need ? Gathering::Complete : Gathering::Waiting;
}

void ConnectionServer::Dispatch(Connection& c) {
  c.phase = Phase::Working;
  c.atWorker = true;
  Connection* connection = &c;
  ++queued_;
  workers_->Enqueue([this, connection] {
    --queued_;
    Work(connection);
  });
}

void ConnectionServer::Work(Connection* connection) {
  Connection& c = *connection;
  do {
    ServeOne(c);
  } while (!c.closeAfterReply && !c.broken && c.out.empty() && NextRequestFollows(c));
  {
    std::lock_guard lock(arrivalsMutex_);
    returned_.push_back(connection);
  }
  Wake();
}

void ConnectionServer::ServeOne(Connection& c) {
  bool lastRequest = stopping_ || c.served + 1 >= limits_.requestsPerConnection;
  bool closed = false;
  // Chunked bodies are not bounded by the library: twice the body limit leaves room for framing.
  std::size_t body = payload_max_length_;
  std::size_t maxBytes =
      limits_.maxHeadBytes + 64 * 1024 + (body > SIZE_MAX / 4 ? SIZE_MAX / 2 : 2 * body);
  RequestStream stream(c, limits_, stopping_, maxBytes);
  bool ok = process_request(stream, lastRequest, closed, nullptr);
  ++c.served;
  if (stream.TooLarge()) {
    platform::LogWarning(
        kLog, "refused " + c.Peer() + ": request over " + std::to_string(maxBytes) + " bytes");
    c.out = ErrorResponse(413, "request body too large");
    c.sent = 0;
    closed = true;
  } else if (stream.TimedOut()) {
    // Whatever the library made of the cut request, the client hears why it was cut.
    platform::LogWarning(
        kLog, "dropped " + c.Peer() + ": request not received within " + Seconds(limits_.request));
    c.out = ErrorResponse(408, "request not received in time");
    c.sent = 0;
    closed = true;
  }
  c.closeAfterReply = !ok || closed || lastRequest;
  // Most replies fit the socket's buffer at once; the connection thread sends any rest.
  c.broken = !SendSome(c);
  c.in.erase(0, c.consumed);
  c.consumed = 0;
  c.scanned = 0;
}

bool ConnectionServer::NextRequestFollows(Connection& c) {
  auto now = Clock::now();
  c.phase = Phase::Idle;
  c.started = now;
  c.deadline = now + limits_.idle;
  auto until = now + kFollowUpWait;
  for (;;) {
    if (stopping_ || queued_ > 0) return false;
    Gathering gathering = Gather(c);
    if (gathering == Gathering::Complete) {
      c.phase = Phase::Working;
      return true;
    }
    // Refusals are the connection thread's.
    if (gathering == Gathering::HeadTooLarge || gathering == Gathering::BodyTooLarge) return false;
    now = Clock::now();
    if (now >= until) return false;
    pollfd wait{c.fd, POLLIN, 0};
    if (::poll(&wait, 1, MillisecondsUntil(until, now)) <= 0) return false;
    char buffer[16 * 1024];
    ssize_t n = ::recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT);
    // The end of the input, or an error, stays for the connection thread to see.
    if (n <= 0) return false;
    c.in.append(buffer, static_cast<std::size_t>(n));
  }
}

void ConnectionServer::AfterWork(Connection& c) {
  c.atWorker = false;
  if (stopping_ || c.broken) {
    Close(c);
    return;
  }
  if (!c.out.empty()) {
    c.phase = Phase::Writing;
    c.deadline = Clock::now() + limits_.reply;
    return;
  }
  FinishReply(c);
}

void ConnectionServer::QueueReply(Connection& c, std::string reply) {
  c.out = std::move(reply);
  c.sent = 0;
  c.phase = Phase::Writing;
  c.deadline = Clock::now() + limits_.reply;
  Flush(c);
}

void ConnectionServer::Refuse(Connection& c, int status, const std::string& message) {
  c.closeAfterReply = true;
  QueueReply(c, ErrorResponse(status, message));
}

void ConnectionServer::Flush(Connection& c) {
  if (!SendSome(c)) {
    Close(c);
    return;
  }
  if (c.out.empty()) FinishReply(c);
}

void ConnectionServer::FinishReply(Connection& c) {
  auto now = Clock::now();
  if (c.closeAfterReply) {
    // Closing with unread input would reset the connection and could destroy the reply before
    // the client reads it; the write side closes first and the rest is read away.
    ::shutdown(c.fd, SHUT_WR);
    c.phase = Phase::Draining;
    c.deadline = now + kLinger;
    return;
  }
  c.phase = Phase::Idle;
  c.started = now;
  c.deadline = now + limits_.idle;
  // A client may have sent its next request already.
  Examine(c);
}

void ConnectionServer::Expire(Connection& c) {
  switch (c.phase) {
    case Phase::Idle:
    case Phase::Draining: Close(c); break;
    case Phase::Head:
      platform::LogWarning(kLog, "dropped " + c.Peer() + ": request head not received within " +
                                     Seconds(limits_.head));
      Refuse(c, 408, "request head not received in time");
      break;
    case Phase::Body:
      platform::LogWarning(kLog, "dropped " + c.Peer() + ": request not received within " +
                                     Seconds(limits_.request));
      Refuse(c, 408, "request not received in time");
      break;
    case Phase::Writing:
      platform::LogWarning(
          kLog, "dropped " + c.Peer() + ": reply not taken within " + Seconds(limits_.reply));
      Close(c);
      break;
    case Phase::Working: break;
  }
}

void ConnectionServer::Close(Connection& c) {
  if (c.closed) return;
  ::close(c.fd);
  c.fd = -1;
  c.closed = true;
}
