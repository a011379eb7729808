/*
 * Signs and sends calls to the game server, with one signer state (key, token, transport) shared
 * by every request. Init has to come before the first constructor call, which throws otherwise.
 * Send checks whether the client state refuses the request, fixes the body bytes, tries the cache,
 * completes the URL and hands the transport a request whose reply goes to a ServerReplyHandler.
 * The body text must be final before a signature is taken, because the cache key and the query
 * string both derive from it.
 */
#include "server/ServerRequest.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "foundation/DateTime.h"
#include "platform/core/Log.h"
#include "platform/net/Crypto.h"
#include "platform/services/DeviceIdentifier.h"
#include "server/ServerAPI.h"
#include "server/ServerCache.h"
#include "server/ServerHttpTransport.h"
#include "server/ServerLogMask.h"
#include "server/ServerReplyHandler.h"
#include "server/ServerReplyInterface.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerSettings.h"

platform::Event<> ServerRequest::OnNeedToLogin;
platform::Event<const std::string&> ServerRequest::OnEndpointUnavailable;
platform::Event<> ServerRequest::TeapotStatusChangedDelegate;
platform::Event<> ServerRequest::AccountDeletingStatusChangedDelegate;
bool ServerRequest::BlockRequests = false;

namespace {

constexpr const char* kLogCategory = "server";

struct SignerState {
  std::optional<std::string> key;  // the HMAC key; none before Init
  std::string authToken;
  std::shared_ptr<ServerTransport> transport;
};

SignerState& State() {
  static SignerState state;
  return state;
}

// An id too short for the chosen positions gives the empty key, as the server computes it.
std::string SigningKeyFor(const std::string& adId) {
  if (adId.size() <= 2) return "";
  std::string key;
  // The order of the positions is the order of the key: 2, 0, 1 on "advertid-1234" gives "vad".
  for (int position : ServerSettings::Get().signingKeyPositions) {
    if (position < 0 || static_cast<std::size_t>(position) >= adId.size()) return "";
    key += adId[static_cast<std::size_t>(position)];
  }
  return key;
}

// The protocol's writer gives every double its shortest round-trip form, so a whole double
// goes out as 3, not 3.0; the signature covers exactly these bytes.
void ShortestNumbers(platform::Json& value) {
  if (value.is_number_float()) {
    double number = value.get<double>();
    // Whole values below 1e15 in size fit an int64 and are exact as doubles, so the cast keeps
    // their value; 2.5, 1e15 itself and infinities stay doubles.
    if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 1e15) {
      value = static_cast<std::int64_t>(number);
    }
  } else if (value.is_object() || value.is_array()) {
    for (auto& member : value) ShortestNumbers(member);
  }
}

}  // namespace

// Calling it again swaps the key and token for requests that already exist too, since both are
// read when signing and building, not in the constructor.
void ServerRequest::Init(const std::string& adId, const std::string& authToken) {
  State().key = SigningKeyFor(adId);
  State().authToken = authToken;
}

// Asks for a key's presence, not its length: an id of two characters gives an empty key and still
// counts as initialised.
bool ServerRequest::IsInitialized() {
  return State().key.has_value();
}
const std::string& ServerRequest::AuthToken() {
  return State().authToken;
}

void ServerRequest::ResetForTests() {
  State().key.reset();
  State().authToken.clear();
}

void ServerRequest::SetTransport(std::shared_ptr<ServerTransport> transport) {
  State().transport = std::move(transport);
}

// Creates the default on first need, so SetTransport(nullptr) brings it back at the next call.
// State keeps ownership of the object returned.
ServerTransport* ServerRequest::Transport() {
  if (!State().transport) {
    State().transport = std::make_shared<ServerHttpTransport>(platform::HttpClient::Main());
  }
  return State().transport.get();
}

ServerRequest::ServerRequest(std::string path, HttpMethod method)
    : endpointPath(std::move(path)), requestMethod(method) {
  if (!IsInitialized()) throw std::logic_error(kNotInitialized);
  // Uses the member because path has been moved from. The base address is read here, so a later
  // change to the setting does not reach this request.
  url = ServerSettings::Get().baseAddress + endpointPath;
}

void ServerRequest::AddData(const std::string& key, platform::Json value) {
  data[key] = std::move(value);
}

void ServerRequest::UseCache(double cacheTimeSeconds, bool forcedFlag) {
  cacheTime = cacheTimeSeconds;
  forced = forcedFlag;
}

void ServerRequest::Send(RequestFinishedDelegate requestCallback, bool onlySendIfSynced) {
  Send(std::move(requestCallback), ServerSender(), onlySendIfSynced);
}

void ServerRequest::Send(RequestFinishedDelegate requestCallback, ServerSender sender, bool) {
  // Comes before the cache lookup, so a refused request is not answered from the cache either.
  if (RefusedBySendFlow(requestCallback, sender)) return;
  ShortestNumbers(data);
  // A GET goes without a body (the server and what stands between drop one), so its signature
  // covers the empty body.
  rawData = requestMethod == HttpMethod::Get ? std::string() : ServerLogMask::SafeDump(data);
  const std::string key = CacheKey();
  if (forced) ServerCache::Clear(key);
  if (ServedFromCache(key, requestCallback, sender)) return;
  const bool shouldCache = cacheTime > 0;
  // Changes url itself, so the log, the reply handler and the HTTP request below all see the
  // address with its query.
  url += GetUrlParams();
  LogRequest();
  // The closure captures the handler and not this request; the shared pointer keeps the handler
  // alive as long as the transport holds the closure.
  auto handler = std::make_shared<ServerReplyHandler>(
      url, std::move(requestCallback), std::move(sender), key, shouldCache, cacheTime);
  Transport()->Send(BuildHttpRequest(), [handler](const std::optional<ServerHttpResponse>& reply) {
    handler->Finish(reply);
  });
}

// The order of the checks decides the code: with maintenance and out-of-date both set, the reply
// says Maintenance. ignoreTeapotFlag skips the teapot check alone, so such a request can still be
// refused as Blocked.
bool ServerRequest::RefusedBySendFlow(const RequestFinishedDelegate& callback,
                                      const ServerSender& sender) const {
  std::string code;
  std::string message;
  if (ServerAPI::isUnderMaintenance || ServerAPI::isOutOfDate) {
    code = ServerAPI::isUnderMaintenance ? "Maintenance" : "OutOfDate";
    message = "Request not sent: the server refuses this client";
  } else if (ServerAPI::isTeaPot && !ignoreTeapotFlag) {
    ServerReplyInterface::Get().showNotification("Teapot", 5.0f);
    code = "Teapot";
    message = "Request not sent: teapot";
  } else if (BlockRequests) {
    code = "Blocked";
    message = "Request not sent: requests are blocked";
  } else {
    return false;
  }
  ServerReplyHandler::Deliver(callback, ServerResponse::NotSent(url, code, message, sender));
  return true;
}

bool ServerRequest::ServedFromCache(const std::string& key, const RequestFinishedDelegate& callback,
                                    const ServerSender& sender) const {
  std::optional<ServerResponse> cached = ServerCache::Retrieve(key);
  // With no callback there is nobody to hand the entry to, so the request goes out.
  if (!cached || !callback) return false;
  // The entry may come from another caller's request; the reply has to carry the present sender
  // for the owner rules to apply to it.
  cached->Sender = sender;
  ServerReplyHandler::Deliver(callback, *cached);
  return true;
}

// Takes its arguments by value because the coroutine frame must hold them across the wait.
platform::Routine ServerRequest::DelayCallback(ServerHttpRequest request,
                                               std::optional<ServerHttpResponse> response,
                                               FinishedDelegate finished) {
  platform::Bytes random = platform::Crypto::RandomBytes(4);
  std::uint32_t bits = 0;
  for (std::uint8_t b : random) bits = (bits << 8) | b;
  // The divisor is the largest 32-bit value, so the fraction runs from 0 to 1 inclusive: bits of
  // 0x80000000 wait about 5 seconds.
  float delay = MAX_NETWORK_DELAY_SECONDS * static_cast<float>(bits / 4294967295.0);
  co_await platform::WaitForSeconds{delay};
  if (finished) finished(request, response);
}

std::string ServerRequest::WriteJson(platform::Json value) {
  ShortestNumbers(value);
  return ServerLogMask::SafeDump(value);
}

std::string ServerRequest::GetSignature() const {
  // Without a body there is no ad id: the server then signs with the key of none.
  const std::string key = requestMethod == HttpMethod::Get ? SigningKeyFor(ServerAPI::NO_AD_ID)
                                                           : State().key.value_or("");
  return platform::Crypto::HmacMd5Hex(key, rawData);
}

std::string ServerRequest::GetUrlParams() const {
  const ServerRequestIdentity& hooks = ServerRequestIdentity::Get();
  return "?d=" + hooks.deviceTypeName() + "&v=" + hooks.appVersion() + "&s=" + GetSignature();
}

// A GET signs an empty body, so its data does not enter the key: two GETs to one path share an
// entry. For other methods the body and the ad id's key both tell entries apart.
std::string ServerRequest::CacheKey() const {
  return endpointPath + GetSignature();
}

ServerHttpRequest ServerRequest::BuildHttpRequest() const {
  const ServerRequestIdentity& hooks = ServerRequestIdentity::Get();
  ServerHttpRequest request;
  request.url = url;
  request.method = requestMethod;
  request.headers.emplace_back("X-HTTP-Method-Override", HttpMethodUpperName(requestMethod));
  request.headers.emplace_back("X-SKR-session-id", hooks.currentSessionId());
  request.headers.emplace_back("X-Skr-Vendor-Id", platform::DeviceUniqueIdentifier());
  request.headers.emplace_back("Accept", "application/vnd.zorvik.vdx4-v1.0+json");
  request.headers.emplace_back("Authorization", "token " + State().authToken);
  // A stage from PlayerStage goes out whatever its value; the stored one only from 1 up, as 0
  // stands for none.
  if (std::optional<int> stage = hooks.PlayerStage()) {
    request.headers.emplace_back("X-Skr-Current-Stage", std::to_string(*stage));
  } else if (int stored = hooks.storedCurrentStage(); stored >= 1) {
    request.headers.emplace_back("X-Skr-Current-Stage", std::to_string(stored));
  }
  if (ServerSettings::Get().sendGameClock) {
    const auto unix = static_cast<long long>((DateTime::UtcNow() - DateTime::UnixEpoch).TotalSeconds());
    request.headers.emplace_back(ServerSettings::kGameClockHeader, std::to_string(unix));
  }
  if (HttpMethodCarriesBody(requestMethod)) {
    request.headers.emplace_back("Content-Type", "application/json; charset=UTF-8");
    request.body = rawData;
  }
  request.timeoutSeconds = Transport()->DefaultTimeout();
  return request;
}

void ServerRequest::LogRequest() const {
  if (!ServerRequestIdentity::Get().displayServerRequestStrings()) return;
  // Masks a copy, so the body sent stays as it was. For a GET this still shows data, though none
  // of it goes out as a body.
  platform::Json shown = ServerLogMask::Masked(data);
  // A validated purchase carries the receipt a second time under "data".
  if (endpointPath == "/purchase/validate" && shown.contains("data")) {
    shown["data"] = ServerLogMask::kMask;
  }
  platform::LogInfo(kLogCategory,
                    "[Server Request: " + url + "] Payload: " + ServerLogMask::SafeDump(shown));
}

std::string ServerRequest::ToString() const {
  return std::string("[ServerRequest: url=") + url +
         ", method=" + HttpMethodMemberName(requestMethod) +
         ", data=" + ServerLogMask::MaskedText(data) + "]";
}
