/*
 * Puts an HTTP server in front of the player store, the documents and the endpoint table. A
 * request first gets a chance as a document download; otherwise it is looked up, checked and
 * authenticated in Dispatch, and the handler's reply goes out as JSON with one log line. Binding
 * comes before serving: Start does both on a thread of its own, while a caller that wants to block
 * uses Bind and then Serve.
 */
#include "localserver/GameServer.h"

#include <exception>

#include "localserver/EndpointGroups.h"
#include "localserver/ServerCrypto.h"
#include "platform/core/Log.h"

namespace {

const char* kLog = "localserver";
const char* kDocumentPrefix = "/documents/";

void WriteJson(httplib::Response& response, const EndpointReply& reply) {
  response.status = reply.status;
  response.set_content(reply.body.dump(), "application/json; charset=UTF-8");
}

}  // namespace

// The other members read options_ after the argument was moved into it, so it has to be declared
// before them. The context's base URL callback captures this, which ties the context to this
// object's address.
GameServer::GameServer(ServerOptions options)
    : options_(std::move(options)),
      players_(options_.dbPath),
      documents_(options_.documentsDir),
      protocol_(options_.protocol),
      context_{players_, documents_, [] { return std::chrono::system_clock::now(); },
               [this] { return BaseUrl(); }} {
  EndpointGroups::AddAll(endpoints_, context_);
  http_.set_payload_max_length(options_.maxBodyBytes);
  // Idle keep-alive connections hold a worker; a short wait lets Stop end promptly.
  http_.set_keep_alive_timeout(1);
  // Every method and path goes through our own table; the library only reads the request.
  auto handle = [this](const httplib::Request& request, httplib::Response& out) {
    Handle(request, out);
  };
  // The pattern matches any path, so unknown ones reach Dispatch too and get its 404 or 405 in
  // JSON form.
  http_.Get(".*", handle);
  http_.Post(".*", handle);
  http_.Put(".*", handle);
  http_.Patch(".*", handle);
  http_.Delete(".*", handle);
  http_.Options(".*", handle);
  // Refusals made by the HTTP library itself (oversized or unreadable requests) get the same
  // error object as ours.
  http_.set_error_handler([](const httplib::Request&, httplib::Response& out) {
    // The library also calls this for error statuses set by our own handler; a body already
    // present is our reply and must stay.
    if (!out.body.empty()) return;
    WriteJson(out, FailedReply({out.status, "request refused by the HTTP layer", {}}));
  });
  http_.set_exception_handler(
      [](const httplib::Request&, httplib::Response& out, std::exception_ptr) {
        // Handle already turns standard exceptions from Dispatch into a 500; this covers what
        // escapes it, such as a throw while serving a document.
        WriteJson(out, FailedReply({500, "internal server error", {}}));
      });
}

GameServer::~GameServer() {
  // Destroying a thread that is still joinable would end the process. After an explicit Stop there
  // is nothing left to join.
  Stop();
}

// Port 0 lets the system choose a free port. port_ is set only on success, and BaseUrl depends on
// it.
bool GameServer::Bind() {
  if (options_.port == 0) {
    int port = http_.bind_to_any_port(options_.host);
    if (port <= 0) return false;
    port_ = port;
    return true;
  }
  if (!http_.bind_to_port(options_.host, options_.port)) return false;
  port_ = options_.port;
  return true;
}

// Blocks until the server is stopped, and needs a successful Bind first.
bool GameServer::Serve() {
  return http_.listen_after_bind();
}

bool GameServer::Start() {
  if (!Bind()) return false;
  thread_ = std::thread([this] { Serve(); });
  // Stop must see a running server, or it could not end the accept loop.
  for (int i = 0; i < 2000 && !http_.is_running(); ++i) {
    // At most 2000 waits of 1 ms, so a listener that never comes up delays the caller for about
    // two seconds before Start returns false.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return http_.is_running();
}

void GameServer::Stop() {
  http_.stop();
  if (thread_.joinable()) thread_.join();
}

// Uses the port actually bound, since the configured one may be 0.
std::string GameServer::BaseUrl() const {
  return "http://" + options_.host + ":" + std::to_string(port_.load());
}

void GameServer::Handle(const httplib::Request& request, httplib::Response& response) {
  if (ServeDocument(request, response)) return;
  EndpointReply reply;
  try {
    reply = Dispatch(request);
  } catch (const std::exception& error) {
    platform::LogError(kLog, request.method + " " + request.path + " failed: " + error.what());
    // The exception text goes to the log only; the client gets a fixed message.
    reply = FailedReply({500, "internal server error", {}});
  }
  WriteJson(response, reply);
  std::string line = request.method + " " + request.path + " " + std::to_string(reply.status);
  // Refusal reasons name the failed check, never a header or body value.
  if (reply.status >= 400 && reply.body.contains("_error")) {
    line += " " + reply.body["_error"].value("message", "");
  }
  platform::LogInfo(kLog, line);
}

bool GameServer::ServeDocument(const httplib::Request& request, httplib::Response& response) {
  // Other methods under the prefix are not handled here and fall through to the endpoint table.
  if (request.method != "GET" || request.path.rfind(kDocumentPrefix, 0) != 0) return false;
  std::string name = request.path.substr(std::string(kDocumentPrefix).size());
  auto text = documents_.Read(name);
  if (!text) {
    response.status = 404;
    response.set_content("document not found", "text/plain; charset=UTF-8");
  } else {
    response.status = 200;
    response.set_content(*text, "text/plain; charset=UTF-8");
  }
  platform::LogInfo(kLog, "GET document " + std::to_string(response.status));
  return true;
}

// The checks run in a fixed order: endpoint, request form, JSON body, signature, then player. The
// handler runs only when all have passed.
EndpointReply GameServer::Dispatch(const httplib::Request& request) {
  const Endpoint* endpoint = endpoints_.Find(request.method, request.path);
  if (!endpoint) {
    if (endpoints_.HasPath(request.path)) return FailedReply({405, "method not allowed", {}});
    return FailedReply({404, "no such endpoint", {}});
  }
  if (auto refused = protocol_.CheckForm(request)) return FailedReply(*refused);
  // An empty body counts as an empty object. Parsing with exceptions off marks bad JSON as
  // discarded, which becomes a 400 here rather than a 500 in Handle.
  platform::Json body = request.body.empty() ? platform::Json::object()
                                             : platform::Json::parse(request.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) {
    return FailedReply({400, "body is not a JSON object", {}});
  }
  // An absent ad_id is replaced by "no_ad_id", and the signature is then checked with that text.
  auto adId = TextField(body, "ad_id", "no_ad_id");
  if (!adId) return FailedReply({400, "ad_id must be a text", {}});
  if (!protocol_.SignatureMatches(request, *adId)) {
    return FailedReply({400, "signature does not match the body", {}});
  }
  std::optional<PlayerRecord> player;
  if (auto refused = Authenticate(*endpoint, body, request, player)) return FailedReply(*refused);
  return endpoint->handler(EndpointRequest{request, std::move(body), std::move(player)});
}

// An empty result means the request may go on, not that a player was found: `player` stays empty
// for open endpoints and for anonymous calls to optional ones.
std::optional<ErrorReply> GameServer::Authenticate(const Endpoint& endpoint,
                                                   const platform::Json& body,
                                                   const httplib::Request& request,
                                                   std::optional<PlayerRecord>& player) {
  if (endpoint.auth == AuthPolicy::None) return std::nullopt;
  auto claimedId = TextField(body, "player_id");
  if (!claimedId) return ErrorReply{400, "player_id must be a text", {}};
  std::string token = ProtocolCheck::BearerToken(request);
  // Anonymous means neither a token nor a player id. Naming a player without a token falls through
  // to the 401 below.
  if (endpoint.auth == AuthPolicy::Optional && token.empty() && claimedId->empty()) {
    return std::nullopt;
  }
  if (token.empty()) return ErrorReply{401, "auth token required", {}};
  // The store is searched by the token's hash, as Register keeps no clear token in the table.
  player = players_.FindByTokenHash(ServerCrypto::Sha256Hex(token));
  if (!player) return ErrorReply{401, "auth token not recognised", {}};
  // The token decides who the player is; a body naming someone else is refused.
  if (!claimedId->empty() && *claimedId != player->playerId) {
    // Clears the record already found, so a refusal never hands a player back to the caller.
    player.reset();
    return ErrorReply{401, "auth token does not belong to this player", {}};
  }
  return std::nullopt;
}
