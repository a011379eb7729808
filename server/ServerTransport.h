#pragma once
// The seam between the request side and the HTTP client: one request out, at most one
// completion back on the main thread. A missing response means no reply at all (no connection,
// time-out, aborted).
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/HttpMethod.h"

struct ServerHttpRequest {
  std::string url;
  HttpMethod method = HttpMethod::Post;
  std::vector<std::pair<std::string, std::string>> headers;  // in the order they are set
  std::optional<std::string> body;
  double timeoutSeconds = 30.0;
};

struct ServerHttpResponse {
  int statusCode = 0;
  std::string reasonPhrase;
  std::string body;
};

using ServerHttpCompletion = std::function<void(const std::optional<ServerHttpResponse>&)>;

class ServerTransport {
 public:
  virtual ~ServerTransport() = default;
  virtual void Send(ServerHttpRequest request, ServerHttpCompletion completion) = 0;
  // The time-out every later request inherits.
  virtual void SetDefaultTimeout(double seconds) = 0;
  virtual double DefaultTimeout() const = 0;
};
