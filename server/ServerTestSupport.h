#pragma once
// Shared fixtures of the server client's tests: a transport that records requests and answers
// at once, one that holds the answers until told, and a client state reset around each test.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "server/ServerAPI.h"
#include "server/ServerCache.h"
#include "server/ServerGameState.h"
#include "server/ServerLoadState.h"
#include "server/ServerReplyInterface.h"
#include "server/ServerRequest.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerSettings.h"
#include "server/ServerTests.h"
#include "server/ServerTransport.h"
#include "testing/HookSnapshot.h"

namespace server_test {

// Answers every request synchronously with the next scripted reply (default: 200 "{}").
class RecordingTransport : public ServerTransport {
 public:
  std::vector<ServerHttpRequest> requests;
  std::deque<std::optional<ServerHttpResponse>> replies;

  void Send(ServerHttpRequest request, ServerHttpCompletion completion) override {
    requests.push_back(std::move(request));
    std::optional<ServerHttpResponse> reply = ServerHttpResponse{200, "OK", "{}"};
    if (!replies.empty()) {
      reply = replies.front();
      replies.pop_front();
    }
    completion(reply);
  }
  void SetDefaultTimeout(double seconds) override { timeout = seconds; }
  double DefaultTimeout() const override { return timeout; }
  double timeout = 30;
};

// Keeps every completion until the test answers: all held requests at once, in the order they
// were sent, as one frame's poll of the HTTP client delivers them. A request sent while they are
// answered waits for the next call.
class HeldTransport : public ServerTransport {
 public:
  std::vector<ServerHttpRequest> requests;

  void Send(ServerHttpRequest request, ServerHttpCompletion completion) override {
    requests.push_back(std::move(request));
    held_.push_back(std::move(completion));
  }
  void AnswerAll(const ServerHttpResponse& reply = {200, "OK", "{}"}) {
    std::vector<ServerHttpCompletion> due;
    due.swap(held_);
    for (ServerHttpCompletion& completion : due) completion(reply);
  }
  // Every held request ends without a reply, as when the server cannot be reached.
  void FailAll() {
    std::vector<ServerHttpCompletion> due;
    due.swap(held_);
    for (ServerHttpCompletion& completion : due) completion(std::nullopt);
  }
  std::size_t HeldCount() const { return held_.size(); }
  void SetDefaultTimeout(double seconds) override { timeout = seconds; }
  double DefaultTimeout() const override { return timeout; }
  double timeout = 30;

 private:
  std::vector<ServerHttpCompletion> held_;
};

// A fixed device clock; tests move it through `now`.
inline std::int64_t g_nowTicks = DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc).Ticks();
inline std::int64_t FixedClock() {
  return g_nowTicks;
}
inline void SetNow(const DateTime& time) {
  g_nowTicks = time.Ticks();
}
inline void AdvanceSeconds(double seconds) {
  g_nowTicks += static_cast<std::int64_t>(seconds * TimeSpan::TicksPerSecond);
}

// Puts the whole client back to its start state and restores it afterwards.
class ClientStateGuard {
 public:
  ClientStateGuard() : settings_(ServerSettings::Get()) {
    Reset();
    SetNow(DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc));
    DateTime::SetUtcClockForTesting(FixedClock);
  }
  ~ClientStateGuard() {
    Reset();
    DateTime::SetUtcClockForTesting(nullptr);
    hooks_.Restore();
    ServerSettings::Get() = settings_;
    ServerRequest::SetTransport(nullptr);
  }

 private:
  static void Reset() {
    ServerAPI::ResetForTests();
    ServerRequest::ResetForTests();
    ServerRequest::BlockRequests = false;
    ServerRequest::OnNeedToLogin.Clear();
    ServerRequest::OnEndpointUnavailable.Clear();
    ServerRequest::TeapotStatusChangedDelegate.Clear();
    ServerRequest::AccountDeletingStatusChangedDelegate.Clear();
    ServerCache::ClearAllForTests();
    ZVTime::ResetForTests();
  }
  // Every hook struct the client reads, as it was before the test.
  testing_support::HookSnapshot<ServerRequestIdentity, ServerLoadState, ServerReplyInterface,
                                ServerGameState, DiagnosticRegistrationHooks, GameFacts,
                                ZVTimeHooks>
      hooks_;
  ServerSettings settings_;
};

// The keys of a JSON object body, in order.
inline std::vector<std::string> KeysOf(const std::string& body) {
  std::vector<std::string> keys;
  platform::Json json = platform::Json::parse(body, nullptr, false);
  if (!json.is_object()) return keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  return keys;
}

// The value of "s" in a URL's query string.
inline std::string SignatureOf(const std::string& url) {
  auto at = url.find("&s=");
  return at == std::string::npos ? "" : url.substr(at + 3);
}

}  // namespace server_test
