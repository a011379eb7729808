#pragma once
// Answers one request that the HTTP layer has read: a document download or an endpoint behind
// the protocol checks. Touches no socket, so tests and the fuzzer can drive it directly.
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "localserver/core/EndpointTable.h"
#include "localserver/core/ErrorReply.h"
#include "localserver/core/ProtocolCheck.h"
#include "localserver/core/ServerContext.h"
#include "platform/net/JsonRead.h"

struct HttpAnswer {
  int status = 200;
  std::string body;
  std::string contentType;
  int retryAfterSeconds = 0;  // sent as Retry-After when above 0
};

class RequestHandler {
 public:
  // `clock` is the server's time (the system clock when empty); tests move it.
  RequestHandler(PlayerStore& players, DocumentStore& documents, ProtocolSettings protocol,
                 std::function<std::string()> baseUrl, AccountSettings accounts = {},
                 std::function<std::chrono::system_clock::time_point()> clock = {},
                 std::optional<std::uint64_t> seed = std::nullopt);
  RequestHandler(const RequestHandler&) = delete;
  RequestHandler& operator=(const RequestHandler&) = delete;

  // The reply to the request; logs one line for it. Never throws.
  HttpAnswer Answer(const httplib::Request& request);

 private:
  std::optional<HttpAnswer> ServeDocument(const httplib::Request& request);
  std::optional<HttpAnswer> ServeBackgroundPicture(const httplib::Request& request);
  EndpointReply Dispatch(const httplib::Request& request);
  // The token alone: required ones must name a player; the body is not read yet.
  std::optional<ErrorReply> CheckToken(const Endpoint& endpoint, const httplib::Request& request,
                                       std::optional<PlayerRecord>& player);
  // The body's player_id against the token's player.
  std::optional<ErrorReply> CheckClaimedPlayer(const Endpoint& endpoint, const platform::Json& body,
                                               std::optional<PlayerRecord>& player);

  PlayerStore& players_;
  DocumentStore& documents_;
  // The second of the server's clock the due deletions were last looked for in.
  std::atomic<int64_t> deletionsSweptAt_{-1};
  ProtocolCheck protocol_;
  ServerContext context_;
  EndpointTable endpoints_;
};

// Request bodies nest a few levels; deeper ones are refused before any value is built.
inline constexpr int kMaxBodyDepth = platform::kJsonMaxDepth;

// A request body as a JSON object (an empty body is an empty one), or the refusal: one value
// only, no NUL, no bytes after it, nested at most kMaxBodyDepth deep.
std::optional<ErrorReply> ParseBody(const std::string& text, platform::Json& body);

// The JSON form of an endpoint reply.
HttpAnswer JsonAnswer(const EndpointReply& reply);
