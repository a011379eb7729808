/*
 * Carries one plain HTTP/1.1 request over a non-blocking socket, without DNS, TLS or proxies.
 * ParsePlainTarget decides whether an address can be handled here; PlainTransfer then connects,
 * sends and receives, moving through its phases each time Advance is called and waiting between
 * calls for what events() names. Received bytes collect in in_, and Feed takes them apart into
 * headers and body. A redirect runs Start again under the same deadline, or ends in HandOver when
 * the next address is not plain or a proxy is set. Sockets fit for another request pass through
 * IdleConnections, which owns them meanwhile.
 */
#include "platform/net/PlainHttp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/core/AsciiCase.h"

namespace platform::http_detail {
namespace {

using Clock = std::chrono::steady_clock;

// The library refuses a single header line longer than this.
constexpr std::size_t kMaxHeaderLine = 100 * 1024;

// Kept sockets per client: requests here go one or a few at a time to one server.
constexpr std::size_t kMaxIdleConnections = 4;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

bool HasHeader(const HttpHeaders& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& header) { return EqualsIgnoreCase(header.first, name); });
}

bool IsCredential(std::string_view name) {
  return EqualsIgnoreCase(name, "Authorization") || EqualsIgnoreCase(name, "Cookie");
}

// Characters an address may carry for this transport to send it as written; anything else
// (spaces, controls, other bytes) is left to the library, which escapes or refuses it.
bool PlainTargetChar(unsigned char c) {
  return std::isalnum(c) || std::strchr("-._~!$&'()*+,;=:@/?%", c) != nullptr;
}

// Takes the text only when all of it is a number from 1 to 65535: an empty text, 80x, 0 and 70000
// all give none.
std::optional<int> ParsePort(std::string_view text) {
  int port = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (port < 1 || port > 65535) return std::nullopt;
  return port;
}

int DefaultPort(std::string_view scheme) {
  return EqualsIgnoreCase(scheme, "https") ? 443 : 80;
}

// RFC 3986 section 5.2.4.
std::string RemoveDotSegments(std::string_view path) {
  // The path is eaten from the front and finished segments collect in `out`. For /a/b/../c, `out`
  // grows to /a/b, the /../ cuts it back to /a and leaves /c to read, and the result is /a/c.
  std::string out;
  while (!path.empty()) {
    if (path.starts_with("../")) {
      path.remove_prefix(3);
    } else if (path.starts_with("./")) {
      path.remove_prefix(2);
    } else if (path.starts_with("/./")) {
      path.remove_prefix(2);
    } else if (path == "/.") {
      path = "/";
    } else if (path.starts_with("/../") || path == "/..") {
      path = path.size() == 3 ? std::string_view("/") : path.substr(3);
      // With `out` empty there is no slash and the erase does nothing, so /../x ends as /x.
      const auto slash = out.rfind('/');
      out.erase(slash == std::string::npos ? 0 : slash);
    } else if (path == "." || path == "..") {
      path = {};
    } else {
      // The search skips a leading slash, so each step moves at least one character; found at 0,
      // the slash would leave the path unchanged and the loop would not end.
      const auto next = path.find('/', path.front() == '/' ? 1 : 0);
      out.append(path.substr(0, next));
      path = next == std::string_view::npos ? std::string_view() : path.substr(next);
    }
  }
  return out;
}

// Views into the text given to Split, valid only as long as that text. All four stay empty when it
// has no "://".
struct SplitUrl {
  std::string_view scheme, authority, path, query;  // query with its '?'
};

SplitUrl Split(std::string_view url) {
  SplitUrl s;
  url = url.substr(0, url.find('#'));
  const auto colon = url.find("://");
  if (colon == std::string_view::npos) return s;
  s.scheme = url.substr(0, colon);
  url.remove_prefix(colon + 3);
  const auto end = url.find_first_of("/?");
  s.authority = url.substr(0, end);
  url = end == std::string_view::npos ? std::string_view() : url.substr(end);
  const auto q = url.find('?');
  s.path = url.substr(0, q);
  s.query = q == std::string_view::npos ? std::string_view() : url.substr(q);
  return s;
}

// IPv4 and IPv6 addresses differ in size, so both are kept as raw bytes, and ConnectNext reads the
// family back from them.
std::vector<unsigned char> AddressBytes(const void* address, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(address);
  return {bytes, bytes + size};
}

}  // namespace

// ---- request description ----

Outgoing Outgoing::For(const HttpRequest& request, int maxRedirects) {
  // `kind` says how the request is framed and customVerb what it is called. A PUT is framed as
  // Post under its own name, and so is a GET that has a body; a POST needs no custom name. HEAD
  // returns before the body is copied, so it carries none.
  Outgoing o;
  o.url = request.url;
  o.headers = request.headers;
  o.maxRedirects = maxRedirects;
  o.redirectsLeft = maxRedirects;
  o.firstOrigin = OriginOf(request.url);
  if (request.method == HttpMethod::Head) {
    o.kind = Kind::Head;
    return o;
  }
  const bool sendBody = !request.body.empty() || request.method == HttpMethod::Post ||
                        request.method == HttpMethod::Put;
  if (sendBody) {
    o.kind = Kind::Post;
    o.body = request.body;
  }
  if (request.method != HttpMethod::Post && (sendBody || request.method != HttpMethod::Get)) {
    o.customVerb = HttpMethodName(request.method);
  }
  return o;
}

std::string Outgoing::Verb() const {
  if (customVerb) return *customVerb;
  switch (kind) {
    case Kind::Get: return "GET";
    case Kind::Post: return "POST";
    case Kind::Head: return "HEAD";
  }
  return "GET";
}

// A 301, 302 or 303 turns a request framed as Post into one without a body, while 307 and 308
// repeat it whole. Complete checks redirectsLeft before calling, so the count does not fall below
// zero there.
void Outgoing::Redirect(int status, std::string target) {
  if (kind == Kind::Post && (status == 301 || status == 302 || status == 303)) {
    kind = Kind::Get;
    body.clear();
  }
  --redirectsLeft;
  url = std::move(target);
}

// Called for status, header and trailer lines alike. A status line starts the headers afresh, so
// interim replies and redirects leave none behind. "HTTP/1.1 404 Not Found" gives the reason "Not
// Found", and "HTTP/1.1 200" an empty one.
void ApplyHeaderLine(HttpResponse& response, std::string_view line) {
  line = Trim(line);
  if (line.starts_with("HTTP/")) {
    response.headers.clear();
    const auto codeStart = line.find(' ');
    const auto reasonStart = codeStart == line.npos ? line.npos : line.find(' ', codeStart + 1);
    response.reason = reasonStart == line.npos ? "" : std::string(Trim(line.substr(reasonStart)));
  } else if (const auto colon = line.find(':'); colon != line.npos) {
    response.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                  std::string(Trim(line.substr(colon + 1))));
  }
}

// With a base path and query of /a/b?x=1, c gives /a/c, ../c gives /c, ?y gives /a/b?y and an
// empty text gives /a/b?x=1, all on the base's origin.
std::string ResolveLocation(const std::string& base, std::string_view location) {
  location = Trim(location.substr(0, location.find('#')));
  const auto schemeEnd = location.find(':');
  // A colon alone proves nothing: in a/b:c the slash before it rules out a scheme, so the text is
  // read as a path.
  const bool hasScheme =
      schemeEnd != std::string_view::npos && schemeEnd > 0 &&
      std::isalpha(static_cast<unsigned char>(location[0])) &&
      std::all_of(location.begin(), location.begin() + schemeEnd, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
      });
  if (hasScheme) return std::string(location);
  const SplitUrl b = Split(base);
  const std::string origin = std::string(b.scheme) + "://" + std::string(b.authority);
  // Must be tested before the single slash below, which would take the new host for a path.
  if (location.starts_with("//")) return std::string(b.scheme) + ":" + std::string(location);
  if (location.empty()) return origin + std::string(b.path) + std::string(b.query);
  if (location.front() == '?') {
    return origin + std::string(b.path.empty() ? "/" : b.path) + std::string(location);
  }
  const auto q = location.find('?');
  const std::string_view path = location.substr(0, q);
  const std::string_view query = q == std::string_view::npos ? "" : location.substr(q);
  std::string merged;
  if (path.starts_with("/")) {
    merged = path;
  } else {
    const std::string_view basePath = b.path.empty() ? "/" : b.path;
    merged = std::string(basePath.substr(0, basePath.rfind('/') + 1)) + std::string(path);
  }
  return origin + RemoveDotSegments(merged) + std::string(query);
}

std::string OriginOf(std::string_view url) {
  const SplitUrl s = Split(url);
  if (s.scheme.empty()) return "";
  std::string_view authority = s.authority.substr(s.authority.rfind('@') + 1);
  std::string_view host = authority;
  std::optional<int> port;
  const auto close = authority.rfind(']');
  const auto colon = authority.rfind(':');
  // A colon counts as the port's only after a closing bracket, so those inside [::1] stay part of
  // the host.
  if (colon != std::string_view::npos && (close == std::string_view::npos || colon > close)) {
    host = authority.substr(0, colon);
    port = ParsePort(authority.substr(colon + 1));
  }
  // The port is always written out, so an http address with and without :80 is one origin. Letter
  // case is evened out too, and a port that cannot be read counts as the default.
  return ToLowerAscii(s.scheme) + "://" + ToLowerAscii(host) + ":" +
         std::to_string(port.value_or(DefaultPort(s.scheme)));
}

// Takes only http addresses whose host is an IP literal or localhost, so no name lookup is needed.
// None is not an error but means that the address is left to the library.
std::optional<PlainTarget> ParsePlainTarget(std::string_view url) {
  if (url.size() < 7 || !EqualsIgnoreCase(url.substr(0, 7), "http://")) return std::nullopt;
  url.remove_prefix(7);
  url = url.substr(0, url.find('#'));
  const auto end = url.find_first_of("/?");
  const std::string_view authority = url.substr(0, end);
  std::string_view rest = end == std::string_view::npos ? std::string_view() : url.substr(end);
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;

  PlainTarget t;
  std::string_view portText;
  bool hasPort = false;
  if (authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    t.host = authority.substr(1, close - 1);
    in6_addr ignored;
    if (inet_pton(AF_INET6, t.host.c_str(), &ignored) != 1) return std::nullopt;
    t.ipv6 = true;
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      portText = after.substr(1);
      hasPort = true;
    }
  } else {
    const auto colon = authority.find(':');
    t.host = authority.substr(0, colon);
    if (colon != std::string_view::npos) {
      portText = authority.substr(colon + 1);
      hasPort = true;
    }
    in_addr ignored;
    t.localhost = t.host == "localhost";
    if (!t.localhost && inet_pton(AF_INET, t.host.c_str(), &ignored) != 1) return std::nullopt;
  }
  if (hasPort) {
    const auto port = ParsePort(portText);
    if (!port) return std::nullopt;
    t.port = *port;
  }
  if (!std::all_of(rest.begin(), rest.end(),
                   [](char c) { return PlainTargetChar(static_cast<unsigned char>(c)); })) {
    return std::nullopt;
  }
  // Dot segments are normalised by the library; such addresses are left to it.
  const std::string_view path = rest.substr(0, rest.find('?'));
  if (path.find("/.") != std::string_view::npos) return std::nullopt;
  // A request line needs a path, so an empty one becomes / and ?x becomes /?x.
  t.target = rest.empty() || rest.front() == '?' ? "/" + std::string(rest) : std::string(rest);
  const std::string host = t.ipv6 ? "[" + t.host + "]" : t.host;
  t.hostHeader = t.port == 80 ? host : host + ":" + std::to_string(t.port);
  return t;
}

bool ProxyConfigured() {
  // The library reads http_proxy only in lower case for plain http.
  for (const char* name : {"http_proxy", "all_proxy", "ALL_PROXY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// ---- kept connections ----

IdleConnections::~IdleConnections() {
  for (const Idle& idle : idle_) ::close(idle.fd);
}

// The caller owns the returned socket; -1 means there is none. The key is the Host text, so a
// socket serves only requests with the same host text and port.
int IdleConnections::Take(const PlainTarget& target) {
  // The most recently kept first: the least likely to have been closed by the server.
  for (std::size_t i = idle_.size(); i-- > 0;) {
    if (idle_[i].key != target.hostHeader) continue;
    const int fd = idle_[i].fd;
    idle_.erase(idle_.begin() + static_cast<std::ptrdiff_t>(i));
    // An idle socket has nothing to read: readable means closed, reset or sent stray bytes.
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) == 0) return fd;
    ::close(fd);
  }
  return -1;
}

void IdleConnections::Put(const PlainTarget& target, int fd) {
  idle_.push_back({target.hostHeader, fd});
  // The list is in the order of keeping, so a fifth socket pushes out the oldest, which is closed.
  if (idle_.size() > kMaxIdleConnections) {
    ::close(idle_.front().fd);
    idle_.erase(idle_.begin());
  }
}

// ---- transfer ----

PlainTransfer::PlainTransfer(Outgoing outgoing, PlainTarget target, std::size_t maxResponseBytes,
                             double timeoutSeconds, IdleConnections* idle)
    : outgoing_(std::move(outgoing)),
      maxResponseBytes_(maxResponseBytes),
      idle_(idle),
      started_(Clock::now()) {
  // Whole milliseconds, zero or less meaning no limit, as the library takes it.
  const long milliseconds = static_cast<long>(timeoutSeconds * 1000.0);
  // Set once and not in Start, so connecting, retries and all redirects share one limit. A timeout
  // of 0.0004 seconds is cut to 0 milliseconds and sets none.
  if (milliseconds > 0) deadline_ = started_ + std::chrono::milliseconds(milliseconds);
  Start(target);
}

PlainTransfer::~PlainTransfer() {
  CloseSocket();
}

// Prepares everything for one address: the socket addresses to try, the request text and a fresh
// parser. `fd_` must hold no open socket on entry, as it is about to be overwritten. Failure to
// connect shows as the Finished phase, not as a result.
void PlainTransfer::Start(const PlainTarget& target) {
  target_ = target;
  addresses_.clear();
  nextAddress_ = 0;
  const auto addV4 = [&](const char* text) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(target_.port));
    inet_pton(AF_INET, text, &a.sin_addr);
    addresses_.push_back(AddressBytes(&a, sizeof a));
  };
  const auto addV6 = [&](const char* text) {
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_port = htons(static_cast<uint16_t>(target_.port));
    inet_pton(AF_INET6, text, &a.sin6_addr);
    addresses_.push_back(AddressBytes(&a, sizeof a));
  };
  if (target_.localhost) {
    addV4("127.0.0.1");
    addV6("::1");
  } else if (target_.ipv6) {
    addV6(target_.host.c_str());
  } else {
    addV4(target_.host.c_str());
  }

  // The request as the library writes it: its Host and Accept unless the caller gave them,
  // the caller's headers in order, then the body's length and type.
  const bool sameOrigin = OriginOf(outgoing_.url) == outgoing_.firstOrigin;
  const bool ownHost = HasHeader(outgoing_.headers, "Host") && sameOrigin;
  request_ = outgoing_.Verb() + " " + target_.target + " HTTP/1.1\r\n";
  if (!ownHost) request_ += "Host: " + target_.hostHeader + "\r\n";
  if (!HasHeader(outgoing_.headers, "Accept")) request_ += "Accept: */*\r\n";
  for (const auto& [name, value] : outgoing_.headers) {
    if (!sameOrigin && (IsCredential(name) || EqualsIgnoreCase(name, "Host"))) continue;
    request_ += value.empty() ? name + ":\r\n" : name + ": " + value + "\r\n";
  }
  if (outgoing_.kind == Outgoing::Kind::Post) {
    if (!HasHeader(outgoing_.headers, "Content-Length")) {
      request_ += "Content-Length: " + std::to_string(outgoing_.body.size()) + "\r\n";
    }
    if (!HasHeader(outgoing_.headers, "Content-Type")) {
      request_ += "Content-Type: application/x-www-form-urlencoded\r\n";
    }
  }
  request_ += "\r\n";
  if (outgoing_.kind == Outgoing::Kind::Post) request_ += outgoing_.body;
  sent_ = 0;

  in_.clear();
  parse_ = Parse::StatusLine;
  status_ = 0;
  following_ = false;
  received_ = 0;
  keepAlive_ = false;
  phase_ = Phase::Connecting;
  reused_ = false;
  // A kept socket skips connecting. The addresses filled in above still matter, as
  // RetryOnNewConnection needs them if this socket turns out to be dead.
  if (idle_) fd_ = idle_->Take(target_);
  if (fd_ >= 0) {
    reused_ = true;
    phase_ = Phase::Sending;
    return;
  }
  if (!ConnectNext()) FailToConnect();
}

void PlainTransfer::FailToConnect() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started_);
  Fail(HttpError::NoConnection,
       "Failed to connect to " + target_.host + " port " + std::to_string(target_.port) +
           " after " + std::to_string(ms.count()) + " ms: Couldn't connect to server");
}

// True means the failure has been dealt with, even when the new connection failed too and Fail has
// already recorded why, so callers must not report their own error.
bool PlainTransfer::RetryOnNewConnection() {
  // A server closes a kept connection only while no request is on it, so nothing of this one
  // was handled when not a byte of its reply came.
  if (!reused_ || received_ != 0) return false;
  CloseSocket();
  reused_ = false;
  sent_ = 0;
  nextAddress_ = 0;
  phase_ = Phase::Connecting;
  if (!ConnectNext()) FailToConnect();
  return true;
}

// True means connected or still connecting. nextAddress_ moves past each address as it is tried,
// so after a late failure Advance can call again and go on with the next one.
bool PlainTransfer::ConnectNext() {
  while (nextAddress_ < addresses_.size()) {
    const auto& address = addresses_[nextAddress_++];
    const auto* sa = reinterpret_cast<const sockaddr*>(address.data());
    fd_ = ::socket(sa->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) continue;
    // Requests are small and answered at once: no waiting to fill a segment.
    const int on = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (::connect(fd_, sa, static_cast<socklen_t>(address.size())) == 0) {
      phase_ = Phase::Sending;
      return true;
    }
    // Read before CloseSocket, which may change errno. The attempt goes on in the background, and
    // Advance finds out how it ended.
    if (errno == EINPROGRESS) return true;
    CloseSocket();
  }
  return false;
}

void PlainTransfer::CloseSocket() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Finished stops the loops in Advance and Feed, so callers only need to return. Body bytes already
// in the response stay there.
void PlainTransfer::Fail(HttpError error, std::string message) {
  error_ = error;
  errorMessage_ = std::move(message);
  CloseSocket();
  phase_ = Phase::Finished;
}

short PlainTransfer::events() const {
  switch (phase_) {
    case Phase::Connecting:
    case Phase::Sending: return POLLOUT;
    case Phase::Receiving: return POLLIN;
    case Phase::Finished: return 0;
  }
  return 0;
}

int PlainTransfer::MillisecondsLeft() const {
  if (!deadline_) return -1;
  // Rounded up so that 0.4 ms left becomes 1 and not 0, which would make a poll loop spin until
  // the deadline. The -1 above is poll's own value for no limit.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline_ - Clock::now());
  return static_cast<int>(std::max<long long>(0, left.count()));
}

double PlainTransfer::SecondsLeft() const {
  if (!deadline_) return 0;
  // Zero already means no limit, so a deadline that has passed gives a thousandth of a second
  // instead.
  return std::max(0.001, std::chrono::duration<double>(*deadline_ - Clock::now()).count());
}

// Works until the socket would block, then returns Running. Failures also come back as Done, with
// the error fields set, and a finished transfer returns the same state again.
PlainTransfer::State PlainTransfer::Advance(HttpResponse& response) {
  while (phase_ != Phase::Finished) {
    if (deadline_ && Clock::now() >= *deadline_) {
      const auto ms =
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started_);
      Fail(HttpError::Timeout, "Operation timed out after " + std::to_string(ms.count()) +
                                   " milliseconds with " + std::to_string(received_) +
                                   " bytes received");
      break;
    }
    if (phase_ == Phase::Connecting) {
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, 0) == 0) return State::Running;
      // Writable alone does not mean connected; SO_ERROR holds the result of the attempt, and on
      // failure the next address is tried.
      int problem = 0;
      socklen_t size = sizeof problem;
      ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &problem, &size);
      if (problem == 0) {
        phase_ = Phase::Sending;
        continue;
      }
      CloseSocket();
      if (!ConnectNext()) FailToConnect();
    } else if (phase_ == Phase::Sending) {
      // MSG_NOSIGNAL turns a write to a closed connection into an error, where SIGPIPE would end
      // the process by default. sent_ lets a partial send go on where it stopped.
      const ssize_t n = ::send(fd_, request_.data() + sent_, request_.size() - sent_, MSG_NOSIGNAL);
      if (n >= 0) {
        sent_ += static_cast<std::size_t>(n);
        if (sent_ == request_.size()) phase_ = Phase::Receiving;
      } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
        return State::Running;
      } else if (errno != EINTR && !RetryOnNewConnection()) {
        // RetryOnNewConnection returns false before it makes any system call, so errno is still
        // the one from send.
        Fail(HttpError::Other, std::string("Send failure: ") + std::strerror(errno));
      }
    } else {
      char buffer[16384];
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n > 0) {
        received_ += static_cast<std::size_t>(n);
        in_.append(buffer, static_cast<std::size_t>(n));
        Feed(response);
      } else if (n == 0) {
        if (!RetryOnNewConnection()) EndOfStream(response);
      } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
        return State::Running;
      } else if (errno != EINTR && !RetryOnNewConnection()) {
        Fail(HttpError::Other, std::string("Recv failure: ") + std::strerror(errno));
      }
    }
  }
  return handOver_ ? State::HandOver : State::Done;
}

// Parses as much of in_ as it can; `pos` marks what is consumed, and the rest waits for the next
// receive. Returns whether more of the reply is expected on this socket.
bool PlainTransfer::Feed(HttpResponse& response) {
  std::size_t pos = 0;
  const auto nextLine = [&](std::string_view& line) {
    // Without a newline `pos` stays put, so the partial line is read again from its start once
    // more bytes have come.
    const auto newline = in_.find('\n', pos);
    if (newline == std::string::npos) {
      if (in_.size() - pos > kMaxHeaderLine) Fail(HttpError::Other, "Header line too long");
      return false;
    }
    line = std::string_view(in_).substr(pos, newline - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = newline + 1;
    return true;
  };
  const auto takeBody = [&] {
    // The result is true once the part is complete. With remaining_ at 10 and 4 bytes at hand, 4
    // go to the body, 6 remain and the result is false.
    const std::size_t n = std::min(remaining_, in_.size() - pos);
    AppendBody(response, std::string_view(in_).substr(pos, n));
    pos += n;
    remaining_ -= n;
    return remaining_ == 0;
  };
  // Each pass either consumes input, changes state, or stops for more input.
  while (phase_ == Phase::Receiving) {
    std::string_view line;
    bool more = true;
    switch (parse_) {
      case Parse::StatusLine: {
        if (!(more = nextLine(line))) break;
        if (!line.starts_with("HTTP/")) {
          Fail(HttpError::Other, "Received HTTP/0.9 when not allowed");
          break;
        }
        if (!line.starts_with("HTTP/1.")) {
          Fail(HttpError::Other, "Unsupported HTTP version in response");
          break;
        }
        const auto space = line.find(' ');
        int code = 0;
        const std::string_view codeText =
            space == std::string_view::npos ? "" : line.substr(space + 1, 3);
        auto [end, ec] = std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
        if (codeText.size() != 3 || ec != std::errc() || end != codeText.data() + 3) {
          Fail(HttpError::Other, "Weird server reply");
          break;
        }
        status_ = code;
        // HTTP/1.1 keeps the connection unless a header closes it; 1.0 is not kept.
        keepAlive_ = line.starts_with("HTTP/1.1") && code != 101;
        // Cleared for each status line, so fields of an interim reply do not frame the real one.
        location_.reset();
        contentLength_.reset();
        chunked_ = false;
        ApplyHeaderLine(response, line);
        parse_ = Parse::Headers;
        break;
      }
      case Parse::Headers: {
        if (!(more = nextLine(line))) break;
        if (line.empty()) {
          HeadersEnded(response);
          break;
        }
        ApplyHeaderLine(response, line);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) break;
        const std::string_view name = Trim(line.substr(0, colon));
        const std::string_view value = Trim(line.substr(colon + 1));
        if (EqualsIgnoreCase(name, "Location") && !location_) location_ = std::string(value);
        if (EqualsIgnoreCase(name, "Content-Length") && !contentLength_) {
          // Kept as text and checked in HeadersEnded only if it decides the length, so a malformed
          // value beside chunked encoding is not an error.
          contentLength_ = std::string(value);
        }
        if (EqualsIgnoreCase(name, "Transfer-Encoding") &&
            ToLowerAscii(value).find("chunked") != std::string::npos) {
          chunked_ = true;
        }
        if (EqualsIgnoreCase(name, "Connection") &&
            ToLowerAscii(value).find("close") != std::string::npos) {
          keepAlive_ = false;
        }
        break;
      }
      case Parse::Length:
        if (takeBody()) {
          Complete(response);
        } else {
          more = false;
        }
        break;
      case Parse::ChunkSize: {
        if (!(more = nextLine(line))) break;
        // Extensions after the semicolon are dropped: "1a;x=y" is a chunk of 26 bytes.
        const std::string_view digits = Trim(line.substr(0, line.find(';')));
        std::size_t size = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
          Fail(HttpError::Other, "Illegal or missing hexadecimal sequence in chunked-encoding");
          break;
        }
        remaining_ = size;
        parse_ = size == 0 ? Parse::Trailers : Parse::ChunkData;
        break;
      }
      case Parse::ChunkData:
        if (takeBody()) {
          if (phase_ == Phase::Receiving) parse_ = Parse::ChunkEnd;
        } else {
          more = false;
        }
        break;
      case Parse::ChunkEnd:
        if ((more = nextLine(line))) parse_ = Parse::ChunkSize;
        break;
      case Parse::Trailers:
        if (!(more = nextLine(line))) break;
        // Trailer fields reach the headers, as they reach the library's header callback.
        if (line.empty()) {
          Complete(response);
        } else {
          ApplyHeaderLine(response, line);
        }
        break;
      case Parse::Close:
        AppendBody(response, std::string_view(in_).substr(pos));
        pos = in_.size();
        more = false;
        break;
    }
    if (!more) break;
  }
  // A redirect followed here started a new connection with its own buffer.
  if (phase_ != Phase::Connecting && phase_ != Phase::Sending) in_.erase(0, pos);
  // A complete reply that left its socket open hands it on, unless more bytes came after it.
  if (phase_ == Phase::Finished && fd_ >= 0) {
    if (in_.empty() && idle_) {
      idle_->Put(target_, fd_);
      // idle_ owns the socket now; if `fd_` stayed set, the destructor would close it under its
      // next user.
      fd_ = -1;
    } else {
      CloseSocket();
    }
  }
  return phase_ == Phase::Receiving;
}

// The order of the tests matters: a HEAD or 304 reply may state a length but sends no body, and
// chunked encoding takes precedence over Content-Length.
void PlainTransfer::HeadersEnded(HttpResponse& response) {
  // Interim replies (100 Continue and the like) are followed by the real one.
  if (status_ >= 100 && status_ < 200 && status_ != 101) {
    parse_ = Parse::StatusLine;
    return;
  }
  // A 3xx without a Location is treated as an ordinary reply. The body of a redirect that is
  // followed is not read, since Complete drops the connection.
  following_ = status_ >= 300 && status_ < 400 && location_ && !location_->empty();
  const bool noBody =
      outgoing_.kind == Outgoing::Kind::Head || status_ == 204 || status_ == 304 || status_ == 101;
  if (following_ || noBody) {
    Complete(response);
  } else if (chunked_) {
    parse_ = Parse::ChunkSize;
  } else if (contentLength_) {
    std::size_t length = 0;
    const std::string& text = *contentLength_;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
      Fail(HttpError::Other, "Invalid Content-Length: " + text);
      return;
    }
    remaining_ = length;
    parse_ = Parse::Length;
    if (length == 0) Complete(response);
  } else {
    parse_ = Parse::Close;
  }
}

void PlainTransfer::Complete(HttpResponse& response) {
  if (!following_) {
    // A reply read to its framed end may leave the socket for the next request (see Feed).
    if (!keepAlive_ || parse_ == Parse::Close || !idle_) CloseSocket();
    phase_ = Phase::Finished;
    return;
  }
  // With maxRedirects at 0 the first redirect already ends here as an error.
  if (outgoing_.redirectsLeft <= 0) {
    Fail(HttpError::Other,
         "Maximum (" + std::to_string(outgoing_.maxRedirects) + ") redirects followed");
    return;
  }
  std::string next = ResolveLocation(outgoing_.url, *location_);
  outgoing_.Redirect(status_, next);
  // Closed even if it could be kept, as the redirect's body may still be arriving. Start also
  // needs `fd_` to be free.
  CloseSocket();
  response.body.clear();
  std::optional<PlainTarget> target = ParsePlainTarget(next);
  // outgoing_ already describes the next request, so whoever takes over can go on from it.
  if (!target || ProxyConfigured()) {
    handOver_ = true;
    phase_ = Phase::Finished;
    return;
  }
  Start(*target);
}

// A close is a normal end only when nothing framed the body; in the other states the reply was cut
// short.
void PlainTransfer::EndOfStream(HttpResponse& response) {
  switch (parse_) {
    case Parse::Close: Complete(response); return;
    case Parse::StatusLine:
      Fail(HttpError::Other, received_ == 0 ? "Empty reply from server"
                                            : "Connection closed inside the reply headers");
      return;
    case Parse::Headers:
      Fail(HttpError::Other, "Connection closed inside the reply headers");
      return;
    case Parse::Length:
      Fail(HttpError::Other,
           "transfer closed with " + std::to_string(remaining_) + " bytes remaining to read");
      return;
    default: Fail(HttpError::Other, "transfer closed with outstanding read data remaining");
  }
}

void PlainTransfer::AppendBody(HttpResponse& response, std::string_view data) {
  if (phase_ != Phase::Receiving) return;
  // Checked before appending, so the body does not grow past the limit: with 8 bytes held and a
  // limit of 10, 3 more fail and the 8 remain.
  if (response.body.size() + data.size() > maxResponseBytes_) {
    Fail(HttpError::Other, "The response is larger than allowed");
    return;
  }
  response.body.append(data);
}

}  // namespace platform::http_detail
