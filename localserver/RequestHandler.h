#pragma once
// Answers one request that the HTTP layer has read: a document download or an endpoint behind
// the protocol checks. Touches no socket, so tests and the fuzzer can drive it directly.
#include <httplib.h>

#include <functional>
#include <optional>
#include <string>

#include "localserver/EndpointTable.h"
#include "localserver/ErrorReply.h"
#include "localserver/ProtocolCheck.h"
#include "localserver/ServerContext.h"

struct HttpAnswer {
  int status = 200;
  std::string body;
  std::string contentType;
};

class RequestHandler {
 public:
  RequestHandler(PlayerStore& players, DocumentStore& documents, ProtocolSettings protocol,
                 std::function<std::string()> baseUrl);
  RequestHandler(const RequestHandler&) = delete;
  RequestHandler& operator=(const RequestHandler&) = delete;

  // The reply to the request; logs one line for it. Never throws.
  HttpAnswer Answer(const httplib::Request& request);

 private:
  std::optional<HttpAnswer> ServeDocument(const httplib::Request& request);
  EndpointReply Dispatch(const httplib::Request& request);
  std::optional<ErrorReply> Authenticate(const Endpoint& endpoint, const platform::Json& body,
                                         const httplib::Request& request,
                                         std::optional<PlayerRecord>& player);

  PlayerStore& players_;
  DocumentStore& documents_;
  ProtocolCheck protocol_;
  ServerContext context_;
  EndpointTable endpoints_;
};

// The JSON form of an endpoint reply.
HttpAnswer JsonAnswer(const EndpointReply& reply);
