#pragma once
// One reply of the game server as its caller sees it: success flag, error code, message and
// extra data, the parsed body and the request's owner. Failures are values, never exceptions.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ZVTool.h"
#include "platform/net/Json.h"
#include "server/ServerSender.h"
#include "server/ServerTransport.h"

class ServerResponse {
 public:
  platform::Json data = platform::Json::object();
  std::string Url;
  bool IsSuccess = true;
  std::string ErrorCode;     // empty on success
  std::string ErrorMessage;  // empty on success
  platform::Json ErrorExtra = platform::Json::object();
  ServerSender Sender;

  ServerResponse() = default;
  explicit ServerResponse(platform::Json dataParam, ServerSender sender = {});
  ServerResponse(std::string url, platform::Json dataParam, ServerSender sender = {});

  // The reply of one HTTP exchange; no response means the server was not reached.
  static ServerResponse Parse(const std::string& url,
                              const std::optional<ServerHttpResponse>& response,
                              ServerSender sender);
  // A failed reply that never went over the network (the send flow refused the request).
  static ServerResponse NotSent(const std::string& url, std::string code, std::string message,
                                ServerSender sender);

  static bool IsHttpSuccess(int statusCode) {
    return (statusCode >= 200 && statusCode <= 299) || statusCode == 304;
  }

  bool HasServerError() const;
  bool CouldNotConnectToServer() const;
  bool ContainsKey(const std::string& key) const;
  const platform::Json& GetData() const { return data; }
  std::string GetString(const std::string& key, const std::string& defaultVal) const;

  // The shared typed reads: the value converted to T, else the default (or T's empty value).
  template <typename T>
  T GetValueOrDefault(const std::string& key, T valueIfNotFound) const {
    return ZVTool::GetValueOrDefault<T>(key, data, std::move(valueIfNotFound));
  }
  template <typename T>
  T GetValueOrEmpty(const std::string& key) const {
    return ZVTool::GetValueOrEmpty<T>(key, data);
  }

  // The list under `key`, or null when missing or not a list.
  const platform::Json* GetList(const std::string& key) const;
  std::vector<int> GetIntList(const std::string& key) const;
  std::vector<std::int64_t> GetLongList(const std::string& key) const;
  std::optional<ServerResponse> GetServerResponse(const std::string& key) const;
  std::optional<std::vector<ServerResponse>> GetServerResponseList(const std::string& key) const;

  // Secrets in the body are masked: this text is what the logs show.
  std::string ToString() const;

  static constexpr const char* kCouldNotConnect = "Couldn't connect to server";

 private:
  void FailAsTooDeep();
  const platform::Json* Find(const std::string& key) const;
};
