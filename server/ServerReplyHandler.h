#pragma once
// The completion of one sent request: parses the reply, logs it, dispatches the status codes
// that affect the whole client, calls the caller back and stores the reply in the cache.
// Every reply reaches its caller through Deliver, the sent ones as well as those the cache or
// the send flow answers at once.
#include <optional>
#include <string>

#include "server/ServerRequest.h"

class ServerReplyHandler {
 public:
  ServerReplyHandler(std::string url, RequestFinishedDelegate callback, ServerSender sender,
                     std::string cacheKey, bool shouldCache, double cacheTime);

  void Finish(const std::optional<ServerHttpResponse>& reply);

  // Calls the caller back with its reply, unless the request's owner has been destroyed: then
  // the reply is dropped here, so that no callback has to check its owner. A reply without an
  // owner is always delivered. Decided at the moment of the call, so an owner destroyed by an
  // earlier callback of the same frame gets nothing; one whose destruction was only asked for
  // lives, as for its timed calls, until the end of the frame.
  static void Deliver(const RequestFinishedDelegate& callback, const ServerResponse& response);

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
  ServerSender sender_;
  std::string cacheKey_;
  bool shouldCache_;
  double cacheTime_;
};
