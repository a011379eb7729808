#pragma once
// Asynchronous HTTP. Transfers advance only inside Poll(), which the app calls once a frame on
// the main thread; completions are delivered there, so callbacks never run on another thread
// or inside Send(). Only http and https are spoken. Plain http to a literal address or
// localhost goes over the client's own sockets; the rest through the libcurl multi interface,
// whose library is opened by the first such request. The client is the main thread's: debug
// builds stop at a call from another thread.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/net/HttpMethod.h"

namespace platform {
namespace http_detail {
struct Outgoing;
class IdleConnections;
}  // namespace http_detail

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  static constexpr double kDefaultTimeoutSeconds = 30.0;
  static constexpr std::size_t kDefaultMaxResponseBytes = 64u << 20;

  HttpMethod method = HttpMethod::Get;
  std::string url{};
  // Sent in this order; an empty value is sent as an empty header rather than dropped.
  HttpHeaders headers{};
  // Raw bytes; sent for every method except Head when not empty (POST and PUT always carry
  // a Content-Length).
  std::string body{};
  double timeoutSeconds = kDefaultTimeoutSeconds;
  std::size_t maxResponseBytes = kDefaultMaxResponseBytes;
};

enum class HttpError { None, Timeout, NoConnection, Other };

const char* HttpErrorName(HttpError error);

struct HttpResponse {
  // 0 when no HTTP reply arrived (see error).
  int status = 0;
  // The reason phrase of the status line ("Service Unavailable"); empty over HTTP/2.
  std::string reason{};
  HttpHeaders headers{};
  std::string body{};
  HttpError error = HttpError::None;
  std::string errorMessage{};

  bool IsTransportError() const { return error != HttpError::None; }
  bool IsSuccessStatus() const { return status >= 200 && status <= 299; }
  // First header of that name, compared without case.
  std::optional<std::string> Header(std::string_view name) const;
};

using HttpCallback = std::function<void(HttpResponse&)>;

class HttpClient {
 public:
  using RequestId = std::uint64_t;

  HttpClient();
  // Abandons pending requests without calling them back.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The process-wide client the app polls each frame.
  static HttpClient& Main();

  // Never calls back from inside; even an invalid request fails in a later Poll().
  RequestId Send(HttpRequest request, HttpCallback callback);
  // Advances transfers and delivers finished ones. Callbacks may send or cancel.
  void Poll();
  // A cancelled request is never called back. False when the id is unknown or done.
  bool Cancel(RequestId id);
  void CancelAll();
  std::size_t PendingCount() const;

  // Sleeps until a transfer has work or the time passes; for tools and tests.
  void WaitForActivity(int milliseconds);
  // Blocking form for command-line tools: sends on a private client and polls to the end.
  static HttpResponse SendBlocking(HttpRequest request);

  // Off: every request goes through libcurl, so tests can compare the two transports.
  static void UsePlainTransportForTesting(bool enabled);

  // On: one transfer at a time, the others waiting in the order they were sent, so a server
  // sees them in that order (a scripted run that must repeat itself). Off by default.
  void SetOneAtATime(bool on) { oneAtATime_ = on; }

 private:
  struct Transfer;
  bool StartLibraryTransfer(Transfer& transfer, const http_detail::Outgoing& out, long timeoutMs);
  void AdvancePlainTransfers();
  void Finish(Transfer* transfer, HttpError error, std::string errorMessage, int status);
  void FinishLibraryTransfer(Transfer* transfer, int curlCode);
  void Remove(Transfer& transfer);
  void DeliverFinished();
  void Start(std::unique_ptr<Transfer> transfer);
  void StartWaiting();

  void* multi_ = nullptr;
  // Sockets of the plain transport kept open between requests; outlives every transfer.
  std::unique_ptr<http_detail::IdleConnections> idle_;
  RequestId nextId_ = 1;
  bool polling_ = false;
  std::unordered_map<RequestId, std::unique_ptr<Transfer>> active_;
  std::deque<std::unique_ptr<Transfer>> finished_;
  std::deque<std::unique_ptr<Transfer>> waiting_;  // sent, not started (one at a time)
  bool oneAtATime_ = false;
};

}  // namespace platform
