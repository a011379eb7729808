#pragma once
// One call to the game server: path, method and body values. Sending serialises and signs the
// body, appends the signed query string, sets the protocol headers and hands it to the
// transport; the reply comes back through ServerReplyHandler.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/net/Json.h"
#include "server/HttpMethod.h"
#include "server/ServerResponse.h"
#include "server/ServerTransport.h"

using RequestFinishedDelegate = std::function<void(const ServerResponse&)>;

class ServerRequest {
 public:
  static constexpr float MAX_NETWORK_DELAY_SECONDS = 10.0f;
  static constexpr const char* kNotInitialized = "Server API needs to be initialized";

  static platform::Event<> OnNeedToLogin;
  static platform::Event<const std::string&> OnEndpointUnavailable;
  static platform::Event<> TeapotStatusChangedDelegate;
  static platform::Event<> AccountDeletingStatusChangedDelegate;
  // While true every send is refused.
  static bool BlockRequests;

  // Builds the signing key from the (lower-cased) advertising id and keeps the token.
  static void Init(const std::string& adId, const std::string& authToken);
  static bool IsInitialized();
  static const std::string& AuthToken();
  // Forgets the signer and the token (tests and a full sign-out).
  static void ResetForTests();

  // Where requests go; none (the default) is the platform's main HTTP client.
  static void SetTransport(std::shared_ptr<ServerTransport> transport);
  static ServerTransport* Transport();

  std::string url;
  std::string endpointPath;
  HttpMethod requestMethod;
  platform::Json data = platform::Json::object();
  std::string rawData;
  double cacheTime = 0;
  bool forced = false;
  bool ignoreTeapotFlag = false;

  // Throws std::logic_error(kNotInitialized) before Init.
  ServerRequest(std::string endpointPath, HttpMethod method);

  void AddData(const std::string& key, platform::Json value);
  void UseCache(double cacheTimeSeconds, bool forcedFlag);
  void SetIgnoreTeapotFlag(bool ignoreSetting) { ignoreTeapotFlag = ignoreSetting; }

  // `onlySendIfSynced` has no effect; builders pass true. The reply carries `sender`, and is
  // dropped if its owner is destroyed before it comes back; the request is sent regardless.
  void Send(RequestFinishedDelegate requestCallback, ServerSender sender,
            bool onlySendIfSynced = true);
  void Send(RequestFinishedDelegate requestCallback, bool onlySendIfSynced = true);
  // An owner passed as a pointer would otherwise convert to the flag above and be lost.
  void Send(RequestFinishedDelegate requestCallback, platform::Object* owner,
            bool onlySendIfSynced = true) {
    Send(std::move(requestCallback), ServerSender(owner), onlySendIfSynced);
  }

  // Simulates a slow network: waits a random 0 to MAX_NETWORK_DELAY_SECONDS seconds, then
  // calls `finished` with the request and its reply. Start it on a component or the engine's
  // runner; the send flow does not use it.
  using FinishedDelegate =
      std::function<void(const ServerHttpRequest&, const std::optional<ServerHttpResponse>&)>;
  static platform::Routine DelayCallback(ServerHttpRequest request,
                                         std::optional<ServerHttpResponse> response,
                                         FinishedDelegate finished);

  // The protocol's JSON writer: keys in insertion order, every double in its shortest form
  // (a whole one without a fraction), invalid UTF-8 replaced. Bodies and the JSON texts inside
  // them are written by it.
  static std::string WriteJson(platform::Json value);

  std::string GetSignature() const;
  std::string GetUrlParams() const;
  std::string CacheKey() const;
  // Secrets in the body are masked.
  std::string ToString() const;

 private:
  // Refuses the request when the client state forbids sending; the callback then receives a
  // failed reply (the owner's rules hold as for any reply) so that no caller waits forever.
  bool RefusedBySendFlow(const RequestFinishedDelegate& callback, const ServerSender& sender) const;
  bool ServedFromCache(const std::string& key, const RequestFinishedDelegate& callback,
                       const ServerSender& sender) const;
  ServerHttpRequest BuildHttpRequest() const;
  void LogRequest() const;
};
