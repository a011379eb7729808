#pragma once
// The transport over the platform's polled HTTP client: completions arrive in the client's
// Poll(), on the main thread. A transport-level failure (no connection, time-out) is reported
// as no response at all.
#include "platform/net/HttpClient.h"
#include "server/ServerTransport.h"

class ServerHttpTransport : public ServerTransport {
 public:
  explicit ServerHttpTransport(platform::HttpClient& client) : client_(client) {}

  void Send(ServerHttpRequest request, ServerHttpCompletion completion) override;
  void SetDefaultTimeout(double seconds) override { timeoutSeconds_ = seconds; }
  double DefaultTimeout() const override { return timeoutSeconds_; }

 private:
  platform::HttpClient& client_;
  double timeoutSeconds_ = platform::HttpRequest::kDefaultTimeoutSeconds;
};
