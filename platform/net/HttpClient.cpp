/*
 * Sends HTTP requests and hands the responses to their callbacks from Poll(). Send() wraps a
 * request in a Transfer, and Start() puts it on the plain transport or on libcurl; a plain
 * transfer may be handed to libcurl midway through its redirects. A Transfer goes from waiting_,
 * used when oneAtATime_ is set, to active_ and then finished_, and the container holding it owns
 * it. Poll() has to be called repeatedly, since it moves transfers forward and runs the callbacks.
 * The calls that touch these containers assert the main thread.
 */
#include "platform/net/HttpClient.h"

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/core/AsciiCase.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/PlainHttp.h"

namespace platform {
namespace {

constexpr std::string_view kCategory = "Http";
constexpr int kMaxRedirects = 8;

std::atomic<bool>& PlainTransportEnabled() {
  static std::atomic<bool> enabled{true};
  return enabled;
}

// Host-relative path without query or fragment: the query carries signatures.
std::string PathForLog(std::string_view url) {
  const auto scheme = url.find("://");
  const auto start = url.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
  if (start == std::string_view::npos) return "/";
  const auto end = url.find_first_of("?#", start);
  return std::string(url.substr(start, end == std::string_view::npos ? url.npos : end - start));
}

HttpError ClassifyError(CURLcode code) {
  switch (code) {
    case CURLE_OK: return HttpError::None;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::NoConnection;
    default: return HttpError::Other;
  }
}

}  // namespace

// State of one request until its callback has run or it is cancelled. libcurl keeps raw pointers
// into it (this, errorBuffer, the body in outgoing), so it lives behind a unique_ptr and keeps its
// address while moving between containers.
struct HttpClient::Transfer {
  RequestId id = 0;
  HttpRequest request;
  HttpCallback callback;
  HttpResponse response;
  // One of the two is in use: the own plain transport or a libcurl handle.
  std::unique_ptr<http_detail::PlainTransfer> plain;
  const CurlLibrary* curl = nullptr;
  // What the handle sends; the library reads the body from here, it does not copy it.
  http_detail::Outgoing outgoing;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool tooLarge = false;

  ~Transfer() {
    // The handle goes first because it still refers to the header list. It must already be out of
    // multi_, which Finish() and Remove() see to.
    if (easy) curl->curl_easy_cleanup(easy);
    if (headerList) curl->curl_slist_free_all(headerList);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    // Checked before appending, so the body never exceeds the limit: with maxResponseBytes 100 and
    // 95 stored, 5 more bytes are kept but 6 stop the transfer. The flag lets
    // FinishLibraryTransfer() report the real cause.
    if (t->response.body.size() + bytes > t->request.maxResponseBytes) {
      t->tooLarge = true;
      return 0;  // aborts the transfer
    }
    t->response.body.append(data, bytes);
    return bytes;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    http_detail::ApplyHeaderLine(t->response, std::string_view(data, bytes));
    return bytes;
  }

  // `timeoutMs` 0: no limit.
  void Configure(const http_detail::Outgoing& out, long timeoutMs) {
    curl->curl_easy_setopt(easy, CURLOPT_URL, out.url.c_str());
    curl->curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // Takes the count left in out rather than kMaxRedirects, so a transfer handed over midway does
    // not get a fresh allowance.
    curl->curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(out.redirectsLeft));
    curl->curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl->curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl->curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl->curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl->curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl->curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // Poll() reads this pointer back to get from a finished handle to its Transfer.
    curl->curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    ConfigureMethodAndBody(out);
    ConfigureHeaders(out);
  }

  void ConfigureMethodAndBody(const http_detail::Outgoing& out) {
    using Kind = http_detail::Outgoing::Kind;
    if (out.kind == Kind::Head) {
      curl->curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (out.kind == Kind::Post) {
      // The explicit size lets the body contain zero bytes; without it libcurl would measure the
      // body as a C string.
      curl->curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(out.body.size()));
      curl->curl_easy_setopt(easy, CURLOPT_POSTFIELDS, out.body.data());
    }
    // Setting a body makes curl POST; any other verb is named explicitly.
    if (out.customVerb)
      curl->curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, out.customVerb->c_str());
  }

  void ConfigureHeaders(const http_detail::Outgoing& out) {
    const bool sameOrigin = http_detail::OriginOf(out.url) == out.firstOrigin;
    for (const auto& [name, value] : out.headers) {
      // A redirect elsewhere before the hand-over left the credentials behind.
      if (!sameOrigin &&
          (EqualsIgnoreCase(name, "Authorization") || EqualsIgnoreCase(name, "Cookie"))) {
        continue;
      }
      // "Name;" is curl's spelling of a header with an empty value; "Name:" would remove it.
      const std::string line = value.empty() ? name + ";" : name + ": " + value;
      headerList = curl->curl_slist_append(headerList, line.c_str());
    }
    // No "Expect: 100-continue" round trip for larger bodies.
    headerList = curl->curl_slist_append(headerList, "Expect:");
    curl->curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
  }
};

const char* HttpErrorName(HttpError error) {
  switch (error) {
    case HttpError::None: return "None";
    case HttpError::Timeout: return "Timeout";
    case HttpError::NoConnection: return "NoConnection";
    case HttpError::Other: return "Other";
  }
  return "Other";
}

// Case is ignored, and the first match wins when a header is repeated. The value is a copy, so it
// outlives the response.
std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (EqualsIgnoreCase(key, name)) return value;
  }
  return std::nullopt;
}

HttpClient::HttpClient() : idle_(std::make_unique<http_detail::IdleConnections>()) {}

HttpClient::~HttpClient() {
  // Detaches the handles and destroys the transfers while multi_ and idle_, which plain transfers
  // were given a pointer to, still exist. Loaded() is not null when multi_ is set, since multi_ is
  // only created after a successful Load().
  CancelAll();
  if (multi_) CurlLibrary::Loaded()->curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::Main() {
  static HttpClient client;
  return client;
}

void HttpClient::UsePlainTransportForTesting(bool enabled) {
  PlainTransportEnabled() = enabled;
}

// Starts or queues the request and returns its id. The callback never runs in here, even when
// starting fails; Poll() delivers that failure too.
HttpClient::RequestId HttpClient::Send(HttpRequest request, HttpCallback callback) {
  PLATFORM_ASSERT_MAIN_THREAD("HttpClient::Send");
  auto transfer = std::make_unique<Transfer>();
  transfer->id = nextId_++;
  transfer->request = std::move(request);
  transfer->callback = std::move(callback);
  const RequestId id = transfer->id;
  const HttpRequest& r = transfer->request;
  LogDebug(kCategory, std::string(HttpMethodName(r.method)) + " " + PathForLog(r.url) + " sent (" +
                          std::to_string(r.body.size()) + " bytes)");
  // waiting_ is tested as well, so a request sent from a callback while active_ is empty cannot
  // overtake those already queued.
  if (oneAtATime_ && (!active_.empty() || !waiting_.empty())) {
    waiting_.push_back(std::move(transfer));
  } else {
    Start(std::move(transfer));
  }
  return id;
}

void HttpClient::Start(std::unique_ptr<Transfer> transfer) {
  const RequestId id = transfer->id;
  const HttpRequest& r = transfer->request;
  http_detail::Outgoing out = http_detail::Outgoing::For(r, kMaxRedirects);
  std::optional<http_detail::PlainTarget> plain;
  if (PlainTransportEnabled() && !http_detail::ProxyConfigured()) {
    plain = http_detail::ParsePlainTarget(r.url);
  }
  if (plain) {
    transfer->plain = std::make_unique<http_detail::PlainTransfer>(
        std::move(out), std::move(*plain), r.maxResponseBytes, r.timeoutSeconds, idle_.get());
    active_.emplace(id, std::move(transfer));
  } else if (StartLibraryTransfer(*transfer, out, static_cast<long>(r.timeoutSeconds * 1000.0))) {
    active_.emplace(id, std::move(transfer));
  } else {
    // This transfer never entered active_, where Finish() would look for it, so it goes straight
    // to finished_ for Poll() to deliver.
    transfer->response.error = HttpError::Other;
    transfer->response.errorMessage = "The HTTP library could not start a transfer";
    finished_.push_back(std::move(transfer));
  }
}

void HttpClient::StartWaiting() {
  // Normally starts one transfer. The loop goes on only when Start() failed and left active_
  // empty, so a failure does not hold up the queue.
  while (!waiting_.empty() && active_.empty()) {
    std::unique_ptr<Transfer> next = std::move(waiting_.front());
    waiting_.pop_front();
    Start(std::move(next));
  }
}

bool HttpClient::StartLibraryTransfer(Transfer& transfer, const http_detail::Outgoing& out,
                                      long timeoutMs) {
  const CurlLibrary* curl = CurlLibrary::Load();
  if (!curl) return false;
  if (!multi_) multi_ = curl->curl_multi_init();
  // Set before easy, because ~Transfer() frees the handle through curl, also when this function
  // returns false.
  transfer.curl = curl;
  transfer.easy = curl->curl_easy_init();
  if (!transfer.easy || !multi_) return false;
  // Configure from the transfer's own copy: libcurl keeps a pointer to the body, and the caller's
  // out is gone long before the transfer ends.
  transfer.outgoing = out;
  transfer.Configure(transfer.outgoing, timeoutMs);
  curl->curl_multi_add_handle(static_cast<CURLM*>(multi_), transfer.easy);
  return true;
}

void HttpClient::Finish(Transfer* transfer, HttpError error, std::string errorMessage, int status) {
  auto& response = transfer->response;
  response.error = error;
  if (response.error == HttpError::None) {
    response.status = status;
  } else {
    // A failed request carries no partial data: the callback sees the error and its message, with
    // headers, body and reason empty.
    response.errorMessage = std::move(errorMessage);
    response.headers.clear();
    response.body.clear();
    response.reason.clear();
  }
  const std::string what = std::string(HttpMethodName(transfer->request.method)) + " " +
                           PathForLog(transfer->request.url);
  if (response.error == HttpError::None) {
    LogDebug(kCategory, what + " -> " + std::to_string(response.status) + " (" +
                            std::to_string(response.body.size()) + " bytes)");
  } else {
    LogWarning(kCategory, what + " failed: " + HttpErrorName(response.error) + " (" +
                              response.errorMessage + ")");
  }
  if (transfer->easy) {
    transfer->curl->curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
  }
  const auto it = active_.find(transfer->id);
  finished_.push_back(std::move(it->second));
  active_.erase(it);
}

void HttpClient::FinishLibraryTransfer(Transfer* transfer, int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  // tooLarge takes precedence, because libcurl reports that stop only as a general write error.
  const HttpError error = transfer->tooLarge ? HttpError::Other : ClassifyError(code);
  long status = 0;
  std::string message;
  if (error == HttpError::None) {
    transfer->curl->curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
  } else {
    message = transfer->tooLarge         ? "The response is larger than allowed"
              : transfer->errorBuffer[0] ? transfer->errorBuffer
                                         : transfer->curl->curl_easy_strerror(code);
  }
  Finish(transfer, error, std::move(message), static_cast<int>(status));
}

void HttpClient::AdvancePlainTransfers() {
  // In the order they were sent, so replies ready together are delivered in that order.
  std::vector<Transfer*> plain;
  // Pointers are gathered first because Finish() erases from active_, which would upset a loop
  // over it. Ids grow with each Send(), so sorting by id gives the sending order.
  for (auto& [id, transfer] : active_) {
    if (transfer->plain) plain.push_back(transfer.get());
  }
  std::sort(plain.begin(), plain.end(), [](auto* a, auto* b) { return a->id < b->id; });
  for (Transfer* transfer : plain) {
    http_detail::PlainTransfer& p = *transfer->plain;
    switch (p.Advance(transfer->response)) {
      case http_detail::PlainTransfer::State::Running: break;
      case http_detail::PlainTransfer::State::Done:
        Finish(transfer, p.error(), p.errorMessage(), p.status());
        break;
      case http_detail::PlainTransfer::State::HandOver: {
        // The rest of the redirects go where only the library goes.
        const http_detail::Outgoing out = p.outgoing();
        const double seconds = p.SecondsLeft();
        // To libcurl 0 means no limit, so a remainder below one millisecond is raised to 1: 0.0004
        // s truncates to 0 and becomes 1, while 2.5 s gives 2500.
        const long timeoutMs = seconds > 0 ? std::max(1L, static_cast<long>(seconds * 1000.0)) : 0;
        // p refers to this object, so the request and the time left are read before it goes. An
        // empty plain also marks the transfer as a library one for WaitForActivity().
        transfer->plain.reset();
        if (!StartLibraryTransfer(*transfer, out, timeoutMs)) {
          Finish(transfer, HttpError::Other, "The HTTP library could not start a transfer", 0);
        }
        break;
      }
    }
  }
}

void HttpClient::Poll() {
  PLATFORM_ASSERT_MAIN_THREAD("HttpClient::Poll");
  if (polling_) return;  // a callback polling again would reorder deliveries
  polling_ = true;
  StartWaiting();
  AdvancePlainTransfers();
  if (multi_ && !active_.empty()) {
    const CurlLibrary* curl = CurlLibrary::Loaded();
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl->curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl->curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      curl->curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      // The result is passed by value, as the message is no longer valid once Finish() removes the
      // handle from multi_.
      if (transfer) FinishLibraryTransfer(transfer, message->data.result);
    }
  }
  DeliverFinished();
  StartWaiting();
  polling_ = false;
}

void HttpClient::DeliverFinished() {
  // Only what finished before this delivery round; requests sent by callbacks wait a frame.
  std::size_t count = finished_.size();
  while (count-- > 0 && !finished_.empty()) {
    std::unique_ptr<Transfer> transfer = std::move(finished_.front());
    // Taken out before the callback runs, so a callback may call CancelAll() without destroying
    // the response it is reading. Cancel() with its own id returns false.
    finished_.pop_front();
    if (transfer->callback) transfer->callback(transfer->response);
  }
}

void HttpClient::Remove(Transfer& transfer) {
  if (transfer.easy) {
    transfer.curl->curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer.easy);
  }
}

// Searches active_, waiting_ and finished_ in turn. The callback of a cancelled request never
// runs; false means the id is unknown or its delivery has already begun.
bool HttpClient::Cancel(RequestId id) {
  PLATFORM_ASSERT_MAIN_THREAD("HttpClient::Cancel");
  if (const auto it = active_.find(id); it != active_.end()) {
    Remove(*it->second);
    active_.erase(it);
    return true;
  }
  const auto waiting =
      std::find_if(waiting_.begin(), waiting_.end(), [id](const auto& t) { return t->id == id; });
  if (waiting != waiting_.end()) {
    waiting_.erase(waiting);
    return true;
  }
  const auto it =
      std::find_if(finished_.begin(), finished_.end(), [id](const auto& t) { return t->id == id; });
  if (it == finished_.end()) return false;
  finished_.erase(it);
  return true;
}

void HttpClient::CancelAll() {
  PLATFORM_ASSERT_MAIN_THREAD("HttpClient::CancelAll");
  for (auto& [id, transfer] : active_) Remove(*transfer);
  active_.clear();
  finished_.clear();
  waiting_.clear();
}

std::size_t HttpClient::PendingCount() const {
  PLATFORM_ASSERT_MAIN_THREAD("HttpClient::PendingCount");
  return active_.size() + finished_.size() + waiting_.size();
}

void HttpClient::WaitForActivity(int milliseconds) {
  PLATFORM_ASSERT_MAIN_THREAD("HttpClient::WaitForActivity");
  if (active_.empty() || !finished_.empty()) return;
  std::vector<curl_waitfd> waits;
  bool libraryTransfers = false;
  for (const auto& [id, transfer] : active_) {
    if (!transfer->plain) {
      libraryTransfers = true;
      continue;
    }
    const http_detail::PlainTransfer& p = *transfer->plain;
    if (p.fd() < 0) return;  // finished: the next Poll() delivers it
    const int left = p.MillisecondsLeft();
    // Wakes for the nearest deadline: asked for 100 ms with 30 ms left, it waits 30. A negative
    // value sets no bound.
    if (left >= 0) milliseconds = std::min(milliseconds, left);
    const short events = p.events() == POLLIN ? CURL_WAIT_POLLIN : CURL_WAIT_POLLOUT;
    waits.push_back({p.fd(), events, 0});
  }
  int ready = 0;
  if (libraryTransfers && multi_) {
    CurlLibrary::Loaded()->curl_multi_poll(static_cast<CURLM*>(multi_), waits.data(),
                                           static_cast<unsigned>(waits.size()), milliseconds,
                                           &ready);
    return;
  }
  std::vector<pollfd> fds;
  // With plain transfers alone libcurl may not be loaded, so the system's poll() does the waiting
  // and the flags are turned back into its own.
  for (const auto& w : waits) {
    fds.push_back({w.fd, static_cast<short>(w.events == CURL_WAIT_POLLIN ? POLLIN : POLLOUT), 0});
  }
  ::poll(fds.data(), fds.size(), milliseconds);
}

// Uses a client of its own, so callbacks of other clients do not run while it waits. The
// main-thread checks still apply.
HttpResponse HttpClient::SendBlocking(HttpRequest request) {
  HttpClient client;
  HttpResponse result;
  bool done = false;
  client.Send(std::move(request), [&](HttpResponse& response) {
    result = std::move(response);
    done = true;
  });
  // The lambda writes to locals by reference, which holds because the loop ends only after it has
  // run. A failed start is delivered as well, so done is still set.
  while (!done) {
    client.WaitForActivity(100);
    client.Poll();
  }
  return result;
}

}  // namespace platform
