#include "platform/net/JsonObjectBuilder.h"

#include <algorithm>
#include <string_view>

namespace platform {
namespace {

// Whether two entries share a key: pairwise for a few, sorted for many.
bool HasRepeatedKey(const std::vector<std::pair<std::string, Json>>& entries) {
  constexpr std::size_t kPairwise = 16;
  if (entries.size() <= kPairwise) {
    for (std::size_t i = 1; i < entries.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        if (entries[i].first == entries[j].first) return true;
      }
    }
    return false;
  }
  std::vector<std::string_view> keys;
  keys.reserve(entries.size());
  for (const auto& entry : entries) keys.emplace_back(entry.first);
  std::sort(keys.begin(), keys.end());
  return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

}  // namespace

Json JsonObjectBuilder::Take() && {
  std::vector<std::pair<std::string, Json>> entries = std::move(entries_);
  entries_.clear();
  Json object = WithRoom(entries.size());
  if (HasRepeatedKey(entries)) {
    // Rare: the object's own rule decides where a repeated key goes.
    for (auto& [key, value] : entries) object[key] = std::move(value);
    return object;
  }
  auto& stored = object.get_ref<Json::object_t&>();
  for (auto& [key, value] : entries) stored.emplace_back(std::move(key), std::move(value));
  return object;
}

}  // namespace platform
