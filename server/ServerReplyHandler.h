#pragma once
// The completion of one sent request: parses the reply, logs it, dispatches the status codes
// that affect the whole client, calls the caller back and stores the reply in the cache.
#include <any>
#include <optional>
#include <string>

#include "server/ServerRequest.h"

class ServerReplyHandler {
 public:
  ServerReplyHandler(std::string url, RequestFinishedDelegate callback, std::any sender,
                     std::string cacheKey, bool shouldCache, double cacheTime);

  void Finish(const std::optional<ServerHttpResponse>& reply);

  // The client-wide reaction to an error code (log in again, teapot, maintenance, update,
  // deletion warning, account deleted, endpoint unavailable).
  static void Dispatch(const ServerResponse& response,
                       const std::optional<ServerHttpResponse>& reply);
  static void LogResponse(const ServerResponse& response,
                          const std::optional<ServerHttpResponse>& reply);

 private:
  static void HandleAccountDeletionWarning(const std::optional<ServerHttpResponse>& reply);
  static void HandleAccountDeleted();

  std::string url_;
  RequestFinishedDelegate callback_;
  std::any sender_;
  std::string cacheKey_;
  bool shouldCache_;
  double cacheTime_;
};
