#pragma once
// The HTTP client's own transport for plain http:// to a literal address or localhost: what
// the local server and the tests speak. It needs no TLS, resolver or proxy code, so the
// client opens libcurl (CurlLibrary.h) only for everything else: https, names to resolve,
// proxies, credentials in the address, and any address this parser does not take as simple.
// The two send the same request for the same HttpRequest, redirects included. Internal to
// HttpClient.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpClient.h"

namespace platform::http_detail {

// What goes out for one request, as redirects change it.
struct Outgoing {
  // Post sends the body with a Content-Length; Head asks for headers only.
  enum class Kind { Get, Post, Head };

  std::string url;
  Kind kind = Kind::Get;
  // The verb when it is not the kind's own ("PUT", "DELETE", or "GET" with a body); kept
  // across redirects, as the library does.
  std::optional<std::string> customVerb;
  std::string body;
  HttpHeaders headers;
  int maxRedirects = 0;
  int redirectsLeft = 0;
  std::string firstOrigin;  // credentials go only back to here after a redirect

  static Outgoing For(const HttpRequest& request, int maxRedirects);
  std::string Verb() const;
  // Follows a redirect with this status to `target` (already absolute): POST becomes GET on
  // 301 and 302, anything but GET and HEAD becomes GET on 303, and Authorization and Cookie
  // headers stay behind when the origin changes.
  void Redirect(int status, std::string target);
};

// A header line as the client keeps it: a status line starts a new reply (earlier headers
// belonged to a redirect or an interim reply); other lines with a colon are appended.
void ApplyHeaderLine(HttpResponse& response, std::string_view line);

// `location` resolved against `base` (both absolute http(s) addresses), without fragment.
std::string ResolveLocation(const std::string& base, std::string_view location);
// Lower-case "scheme://host:port" of an absolute address; empty when it has none.
std::string OriginOf(std::string_view url);

struct PlainTarget {
  std::string host;  // without brackets
  bool ipv6 = false;
  bool localhost = false;
  int port = 80;
  std::string target;      // path and query as sent in the request line
  std::string hostHeader;  // "host" or "host:port", brackets kept
};

// The address when the plain transport can take it.
std::optional<PlainTarget> ParsePlainTarget(std::string_view url);
// A proxy set in the environment sends plain requests through the library too.
bool ProxyConfigured();

// Sockets whose reply left them open, kept for the next request to the same address: a request
// then skips the connect and the server's accept. One client's; closes what it holds when it goes.
class IdleConnections {
 public:
  IdleConnections() = default;
  ~IdleConnections();
  IdleConnections(const IdleConnections&) = delete;
  IdleConnections& operator=(const IdleConnections&) = delete;

  // A kept socket to the target that is still open with nothing to read; -1 when there is none.
  // One the server closed (or that holds stray bytes) is closed here.
  int Take(const PlainTarget& target);
  // Keeps the socket, closing the oldest kept one past a few.
  void Put(const PlainTarget& target, int fd);
  std::size_t size() const { return idle_.size(); }

 private:
  struct Idle {
    std::string key;
    int fd = -1;
  };
  std::vector<Idle> idle_;  // oldest first
};

class PlainTransfer {
 public:
  enum class State { Running, Done, HandOver };

  // Starts connecting at once, or sends on a socket `idle` kept; a failure is reported by the
  // first Advance(). A reply that leaves its socket open gives it to `idle` (may be null).
  PlainTransfer(Outgoing outgoing, PlainTarget target, std::size_t maxResponseBytes,
                double timeoutSeconds, IdleConnections* idle = nullptr);
  ~PlainTransfer();
  PlainTransfer(const PlainTransfer&) = delete;
  PlainTransfer& operator=(const PlainTransfer&) = delete;

  // Goes as far as the socket allows without waiting, filling `response` (status line,
  // headers, body). Done: see error(). HandOver: a redirect leads where only the library
  // goes; outgoing() and SecondsLeft() say what to send there.
  State Advance(HttpResponse& response);

  // For waiting: the socket and the poll events it waits for (fd -1: Advance() at once).
  int fd() const { return fd_; }
  short events() const;
  // Milliseconds until the time limit, -1 without one.
  int MillisecondsLeft() const;
  double SecondsLeft() const;

  HttpError error() const { return error_; }
  const std::string& errorMessage() const { return errorMessage_; }
  int status() const { return status_; }
  const Outgoing& outgoing() const { return outgoing_; }

 private:
  enum class Phase { Connecting, Sending, Receiving, Finished };
  enum class Parse { StatusLine, Headers, Length, ChunkSize, ChunkData, ChunkEnd, Trailers, Close };

  void Start(const PlainTarget& target);
  bool ConnectNext();
  void FailToConnect();
  // A kept socket the server had closed before it read the request: a new connection
  // sends it again. False when the socket was a new one, or the reply had begun.
  bool RetryOnNewConnection();
  void Fail(HttpError error, std::string message);
  // Parses what arrived; false once the reply is complete or failed.
  bool Feed(HttpResponse& response);
  void HeadersEnded(HttpResponse& response);
  void Complete(HttpResponse& response);
  void EndOfStream(HttpResponse& response);
  void AppendBody(HttpResponse& response, std::string_view data);
  void CloseSocket();

  Outgoing outgoing_;
  PlainTarget target_;
  std::size_t maxResponseBytes_;
  IdleConnections* idle_ = nullptr;
  std::chrono::steady_clock::time_point started_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;

  std::vector<std::vector<unsigned char>> addresses_;  // sockaddr bytes, tried in order
  std::size_t nextAddress_ = 0;
  int fd_ = -1;
  bool reused_ = false;  // fd_ came from idle_
  Phase phase_ = Phase::Connecting;
  bool handOver_ = false;
  std::string request_;
  std::size_t sent_ = 0;

  std::string in_;
  Parse parse_ = Parse::StatusLine;
  int status_ = 0;
  std::optional<std::string> location_;
  std::optional<std::string> contentLength_;
  bool chunked_ = false;
  bool keepAlive_ = false;  // the reply's version and headers leave the connection open
  bool following_ = false;
  std::size_t remaining_ = 0;
  std::size_t received_ = 0;

  HttpError error_ = HttpError::None;
  std::string errorMessage_;
};

}  // namespace platform::http_detail
