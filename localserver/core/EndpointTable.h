#pragma once
// Endpoints by method and path. Adding an endpoint is one Add call in the file of its group.
#include <httplib.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "localserver/storage/PlayerRecord.h"
#include "platform/net/Json.h"

enum class AuthPolicy {
  None,      // open to anyone: server time, documents, registration, crash reports
  Optional,  // anonymous when it names no player; otherwise the token must prove the player
  Required,  // the auth token issued at registration must identify the player
};

struct EndpointRequest {
  const httplib::Request& http;
  platform::Json body;                 // always a JSON object
  std::optional<PlayerRecord> player;  // set when the token authenticated a player
};

struct EndpointReply {
  int status = 200;
  platform::Json body = platform::Json::object();
};

using EndpointHandler = std::function<EndpointReply(const EndpointRequest&)>;

struct ServerContext;
using ContextHandler = std::function<EndpointReply(ServerContext&, const EndpointRequest&)>;

struct Endpoint {
  AuthPolicy auth = AuthPolicy::Required;
  EndpointHandler handler;
  // Answered for a player whose deletion is scheduled; every other endpoint then answers
  // with the pending deletion.
  bool allowedWhileDeleting = false;
};

// A page opened from a link in a message (a browser, not the game): no protocol checks, the
// link's own token is the proof.
struct PageReply {
  int status = 200;
  std::string html;
  std::string contentType = "text/html; charset=UTF-8";
};
using PageHandler = std::function<PageReply(const httplib::Request&)>;

class EndpointTable {
 public:
  void Add(const std::string& method, const std::string& path, AuthPolicy auth,
           EndpointHandler handler);
  const Endpoint* Find(const std::string& method, const std::string& path) const;
  bool HasPath(const std::string& path) const;
  void AllowWhileDeleting(const std::string& method, const std::string& path);

  void AddPage(const std::string& method, const std::string& path, PageHandler handler);
  const PageHandler* FindPage(const std::string& method, const std::string& path) const;

 private:
  std::map<std::pair<std::string, std::string>, Endpoint> endpoints_;
  std::map<std::pair<std::string, std::string>, PageHandler> pages_;
};

// Adds a group's POST endpoints for signed-in players, each answered with the server's context:
// `SignedInPosts add(table, context); add("/group/list", List);`
class SignedInPosts {
 public:
  SignedInPosts(EndpointTable& table, ServerContext& context) : table_(table), context_(context) {}
  void operator()(const std::string& path, ContextHandler handler) {
    table_.Add("POST", path, AuthPolicy::Required,
               [&context = context_, handler = std::move(handler)](const EndpointRequest& r) {
                 return handler(context, r);
               });
  }

 private:
  EndpointTable& table_;
  ServerContext& context_;
};
