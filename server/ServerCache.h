#pragma once
// Last successful replies of slow-changing endpoints, kept in memory for a time set per
// endpoint. Keyed by path plus body signature; lives for the whole process.
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "foundation/DateTime.h"
#include "server/ServerResponse.h"

class ServerCache {
 public:
  struct CacheWrapper {
    ServerResponse response;
    DateTime expiryTime;
  };

  // Stores a successful reply for `expiry` seconds of game-clock time; failures are ignored.
  static void Save(const std::string& method, double expiry, const ServerResponse& response);
  // A copy of the live reply under the key, so one caller's owner never reaches another;
  // a stale entry is dropped and none returned.
  static std::optional<ServerResponse> Retrieve(const std::string& method);
  static void Clear(const std::string& method);

  static std::size_t Count();
  static void ClearAllForTests();

 private:
  static std::map<std::string, CacheWrapper>& Entries();
};

// Marks a builder's cache time; the cache does not consult it.
class CacheResponseAttribute {
 public:
  explicit CacheResponseAttribute(double expireTime) : ExpireTime(expireTime) {}
  double ExpireTime;
};
