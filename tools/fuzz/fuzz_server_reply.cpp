// libFuzzer target for the server's replies: the input is one reply body, read the way every
// request's reply is (parse, log with secrets masked, client-wide dispatch, callback, cache),
// then through the typed reads callers use. The first byte picks the HTTP status.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/ZVDouble.h"
#include "platform/io/FileSystem.h"
#include "platform/net/Json.h"
#include "server/ServerAPI.h"
#include "server/ServerCache.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerReplyHandler.h"
#include "server/ServerResponse.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

constexpr int kStatuses[] = {200, 204, 304, 400, 401, 418, 422, 433, 333, 500, 503, 555};
constexpr const char* kCacheKey = "fuzz";

void ReadEverything(const ServerResponse& response) {
  std::vector<std::string> keys;
  for (auto it = response.data.begin(); it != response.data.end(); ++it) keys.push_back(it.key());
  for (const std::string& key : keys) {
    (void)response.GetIntList(key);
    (void)response.GetLongList(key);
    (void)response.GetValueOrDefault<int>(key, 0);
    (void)response.GetValueOrDefault<bool>(key, false);
    (void)response.GetValueOrDefault<double>(key, 0);
    (void)response.GetValueOrDefault<DateTime>(key, DateTime::MinValue);
    (void)response.GetValueOrDefault<ZVDouble>(key, ZVDouble());
    (void)response.GetValueOrEmpty<std::string>(key);
    (void)response.GetValueOrEmpty<platform::Json>(key);
    (void)response.GetValueOrEmpty<std::vector<std::string>>(key);
    if (std::optional<ServerResponse> inner = response.GetServerResponse(key)) {
      (void)inner->ToString();
    }
    (void)response.GetServerResponseList(key);
  }
  (void)response.ToString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Quiet();
  static const bool hooked = [] {
    // as during the loading scene
    ServerRequestIdentity::Get().displayServerRequestStrings = [] { return true; };
    // An account-deleted reply wipes the saves and the preferences: only a folder of its own.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / "skyrend-fuzz-server-reply";
    std::filesystem::create_directories(root);
    platform::FileSystem::SetDataRoot(root);
    return true;
  }();
  (void)hooked;
  if (size == 0) return 0;
  ServerAPI::isUnderMaintenance = ServerAPI::isOutOfDate = false;
  ServerAPI::isTeaPot = ServerAPI::isAccountDeleting = false;
  const int status = kStatuses[data[0] % std::size(kStatuses)];
  const std::optional<ServerHttpResponse> reply =
      ServerHttpResponse{status, "Reason", std::string(fuzz_support::Text(data + 1, size - 1))};

  int delivered = 0;
  ServerReplyHandler handler(
      "http://fuzz/x",
      [&](const ServerResponse& response) {
        ++delivered;
        ReadEverything(response);
      },
      ServerSender(), kCacheKey, true, 60);
  handler.Finish(reply);
  if (delivered != 1) fuzz_support::Fail("a reply was not delivered exactly once");

  std::optional<ServerResponse> cached = ServerCache::Retrieve(kCacheKey);
  if (cached) {
    if (!cached->IsSuccess) fuzz_support::Fail("a failed reply was cached");
    ReadEverything(*cached);
  }
  ServerCache::Clear(kCacheKey);
  return 0;
}
