/*
 * Keeps replies in one process-wide map, each with an absolute expiry time fixed when it is saved.
 * Staleness is noticed only when Retrieve looks a key up, so Count still includes expired entries
 * nobody has asked for again.
 */
#include "server/ServerCache.h"

#include "foundation/ZVTime.h"
#include "platform/core/Log.h"

std::map<std::string, ServerCache::CacheWrapper>& ServerCache::Entries() {
  static std::map<std::string, CacheWrapper> entries;
  return entries;
}

void ServerCache::Save(const std::string& method, double expiry, const ServerResponse& response) {
  if (!response.IsSuccess) return;
  CacheWrapper entry{response, ZVTime::currentTimeUTC().AddSeconds(expiry)};
  // The sender is cleared on the copy; the caller's response keeps its own.
  entry.response.Sender.Reset();
  Entries().insert_or_assign(method, std::move(entry));
}

std::optional<ServerResponse> ServerCache::Retrieve(const std::string& method) {
  auto it = Entries().find(method);
  if (it == Entries().end()) return std::nullopt;
  // Strictly later: a reply saved for 300 seconds is still served at exactly 300.
  if (ZVTime::currentTimeUTC() > it->second.expiryTime) {
    Entries().erase(it);
    platform::LogInfo("server", "Server response expired!");
    return std::nullopt;
  }
  return it->second.response;
}

void ServerCache::Clear(const std::string& method) {
  Entries().erase(method);
}

std::size_t ServerCache::Count() {
  return Entries().size();
}

void ServerCache::ClearAllForTests() {
  Entries().clear();
}
