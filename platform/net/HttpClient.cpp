#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/core/AsciiCase.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace platform {
namespace {

constexpr std::string_view kCategory = "Http";
constexpr long kMaxRedirects = 8;

void EnsureCurlInitialised() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Host-relative path without query or fragment: the query carries signatures.
std::string PathForLog(std::string_view url) {
  const auto scheme = url.find("://");
  const auto start = url.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
  if (start == std::string_view::npos) return "/";
  const auto end = url.find_first_of("?#", start);
  return std::string(url.substr(start, end == std::string_view::npos ? url.npos : end - start));
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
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

struct HttpClient::Transfer {
  RequestId id = 0;
  HttpRequest request;
  HttpCallback callback;
  HttpResponse response;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool tooLarge = false;

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t bytes = size * count;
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
    const std::string_view line = Trim(std::string_view(data, bytes));
    if (line.starts_with("HTTP/")) {
      // A new status line (redirect, 100 Continue): earlier headers belong to another reply.
      t->response.headers.clear();
      const auto codeStart = line.find(' ');
      const auto reasonStart = codeStart == line.npos ? line.npos : line.find(' ', codeStart + 1);
      t->response.reason =
          reasonStart == line.npos ? "" : std::string(Trim(line.substr(reasonStart)));
    } else if (const auto colon = line.find(':'); colon != line.npos) {
      t->response.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                       std::string(Trim(line.substr(colon + 1))));
    }
    return bytes;
  }

  void Configure() {
    const HttpRequest& r = request;
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000.0));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    ConfigureMethodAndBody();
    ConfigureHeaders();
  }

  void ConfigureMethodAndBody() {
    const HttpRequest& r = request;
    if (r.method == HttpMethod::Head) {
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
      return;
    }
    const bool sendBody =
        !r.body.empty() || r.method == HttpMethod::Post || r.method == HttpMethod::Put;
    if (sendBody) {
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
    }
    // Setting a body makes curl POST; the verb is then named explicitly.
    if (r.method != HttpMethod::Post && (sendBody || r.method != HttpMethod::Get)) {
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, HttpMethodName(r.method));
    }
  }

  void ConfigureHeaders() {
    for (const auto& [name, value] : request.headers) {
      // "Name;" is curl's spelling of a header with an empty value; "Name:" would remove it.
      const std::string line = value.empty() ? name + ";" : name + ": " + value;
      headerList = curl_slist_append(headerList, line.c_str());
    }
    // No "Expect: 100-continue" round trip for larger bodies.
    headerList = curl_slist_append(headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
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

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (EqualsIgnoreCase(key, name)) return value;
  }
  return std::nullopt;
}

HttpClient::HttpClient() {
  EnsureCurlInitialised();
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  CancelAll();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::Main() {
  static HttpClient client;
  return client;
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, HttpCallback callback) {
  PLATFORM_ASSERT_MAIN_THREAD("HttpClient::Send");
  auto transfer = std::make_unique<Transfer>();
  transfer->id = nextId_++;
  transfer->request = std::move(request);
  transfer->callback = std::move(callback);
  const RequestId id = transfer->id;
  LogDebug(kCategory, std::string(HttpMethodName(transfer->request.method)) + " " +
                          PathForLog(transfer->request.url) + " sent (" +
                          std::to_string(transfer->request.body.size()) + " bytes)");
  transfer->easy = curl_easy_init();
  if (!transfer->easy || !multi_) {
    transfer->response.error = HttpError::Other;
    transfer->response.errorMessage = "The HTTP library could not start a transfer";
    finished_.push_back(std::move(transfer));
    return id;
  }
  transfer->Configure();
  curl_multi_add_handle(static_cast<CURLM*>(multi_), transfer->easy);
  active_.emplace(id, std::move(transfer));
  return id;
}

void HttpClient::Finish(Transfer* transfer, int curlCode) {
  auto& response = transfer->response;
  const auto code = static_cast<CURLcode>(curlCode);
  response.error = transfer->tooLarge ? HttpError::Other : ClassifyError(code);
  if (response.error == HttpError::None) {
    long status = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
  } else {
    response.errorMessage = transfer->tooLarge         ? "The response is larger than allowed"
                            : transfer->errorBuffer[0] ? transfer->errorBuffer
                                                       : curl_easy_strerror(code);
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
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
  const auto it = active_.find(transfer->id);
  finished_.push_back(std::move(it->second));
  active_.erase(it);
}

void HttpClient::Poll() {
  PLATFORM_ASSERT_MAIN_THREAD("HttpClient::Poll");
  if (polling_) return;  // a callback polling again would reorder deliveries
  polling_ = true;
  if (multi_ && !active_.empty()) {
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      if (transfer) Finish(transfer, message->data.result);
    }
  }
  DeliverFinished();
  polling_ = false;
}

void HttpClient::DeliverFinished() {
  // Only what finished before this delivery round; requests sent by callbacks wait a frame.
  std::size_t count = finished_.size();
  while (count-- > 0 && !finished_.empty()) {
    std::unique_ptr<Transfer> transfer = std::move(finished_.front());
    finished_.pop_front();
    if (transfer->callback) transfer->callback(transfer->response);
  }
}

bool HttpClient::Cancel(RequestId id) {
  PLATFORM_ASSERT_MAIN_THREAD("HttpClient::Cancel");
  if (const auto it = active_.find(id); it != active_.end()) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    active_.erase(it);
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
  for (auto& [id, transfer] : active_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
  }
  active_.clear();
  finished_.clear();
}

std::size_t HttpClient::PendingCount() const {
  PLATFORM_ASSERT_MAIN_THREAD("HttpClient::PendingCount");
  return active_.size() + finished_.size();
}

void HttpClient::WaitForActivity(int milliseconds) {
  PLATFORM_ASSERT_MAIN_THREAD("HttpClient::WaitForActivity");
  if (!multi_ || active_.empty() || !finished_.empty()) return;
  int ready = 0;
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, milliseconds, &ready);
}

HttpResponse HttpClient::SendBlocking(HttpRequest request) {
  HttpClient client;
  HttpResponse result;
  bool done = false;
  client.Send(std::move(request), [&](HttpResponse& response) {
    result = std::move(response);
    done = true;
  });
  while (!done) {
    client.WaitForActivity(100);
    client.Poll();
  }
  return result;
}

}  // namespace platform
