#pragma once
// Test helper: sends requests shaped like the game client's (signed query string, protocol
// headers, JSON body) over loopback. Header-only so that only test programs compile it.
#include <httplib.h>

#include <map>
#include <string>
#include <utility>

#include "localserver/core/ServerCrypto.h"
#include "localserver/core/SigningKey.h"
#include "platform/net/Json.h"

struct ProtocolReply {
  ProtocolReply() = default;
  ProtocolReply(int status, platform::Json body) : status(status), body(std::move(body)) {}

  int status = 0;  // 0 when no connection
  platform::Json body;
  std::string text;  // the body as it came, when the client does not read it
};

class ProtocolTestClient {
 public:
  ProtocolTestClient(std::string host, int port) : client_(host, port) {
    client_.set_connection_timeout(5);
    client_.set_read_timeout(10);
  }

  std::string adId = "no_ad_id";
  std::string token;
  std::string device = "editor";
  std::string version = "1.0.0";
  // Overrides of single headers; an empty value removes the header.
  std::map<std::string, std::string> headerOverrides;
  // When set, sent instead of the computed signature.
  std::string forcedSignature;
  // When false, replies are handed back as text only (a load whose clients look at the status
  // and at whether the body holds an error, and spend the machine's cores on nothing more).
  bool readReplies = true;

  ProtocolReply Post(const std::string& path, const platform::Json& body) {
    return Send("POST", path, body.dump());
  }

  ProtocolReply Send(const std::string& method, const std::string& path,
                     const std::string& rawBody) {
    std::string key = SigningKey::FromAdId(adId);
    std::string signature =
        forcedSignature.empty() ? ServerCrypto::HmacMd5Hex(key, rawBody) : forcedSignature;
    std::string url = path + "?d=" + device + "&v=" + version + "&s=" + signature;
    httplib::Headers headers = {{"X-HTTP-Method-Override", method},
                                {"X-SKR-session-id", "session-1"},
                                {"X-Skr-Vendor-Id", "vendor-1"},
                                {"Accept", "application/vnd.zorvik.vdx4-v1.0+json"},
                                {"Authorization", "token " + token}};
    for (const auto& [name, value] : headerOverrides) {
      headers.erase(name);
      if (!value.empty()) headers.emplace(name, value);
    }
    const char* type = "application/json; charset=UTF-8";
    // Only the methods the endpoints use; a GET goes out without its body here.
    auto result =
        method == "GET" ? client_.Get(url, headers) : client_.Post(url, headers, rawBody, type);
    ProtocolReply reply;
    retryAfter_.clear();
    if (!result) return reply;
    reply.status = result->status;
    retryAfter_ = result->get_header_value("Retry-After");
    if (readReplies) {
      reply.body = platform::Json::parse(result->body, nullptr, false);
    } else {
      reply.text = std::move(result->body);
    }
    return reply;
  }

  httplib::Client& Raw() { return client_; }
  // The Retry-After header of the last reply; empty when it had none.
  const std::string& RetryAfter() const { return retryAfter_; }

 private:
  httplib::Client client_;
  std::string retryAfter_;
};

// The "_error" code of a reply, or 0 when there is none.
inline int ErrorCodeOf(const ProtocolReply& reply) {
  if (!reply.body.is_object() || !reply.body.contains("_error")) return 0;
  const auto& error = reply.body["_error"];
  return error.is_object() && error.contains("http_code") ? error["http_code"].get<int>() : -1;
}

// The status a reply stands for: the "_error" code of one refused in its body (0 when the code is
// missing), else the HTTP status.
inline int StatusOf(const ProtocolReply& reply) {
  if (reply.body.is_object() && reply.body.contains("_error")) {
    return reply.body["_error"].value("http_code", 0);
  }
  return reply.status;
}
