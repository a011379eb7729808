#pragma once
// The typed reads behind SaveDict. A nested save dictionary is read here; every other kind
// follows the shared dictionary-read conversion rules of ZVTool (platform::Json reads a nested
// dictionary, std::vector<platform::Json> a list).
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/ZVTool.h"
#include "platform/net/Json.h"

template <typename T>
class SaveDict;

namespace SaveDictReads {

template <typename V>
struct IsSaveDict : std::false_type {};
template <typename U>
struct IsSaveDict<SaveDict<U>> : std::true_type {};

template <typename V>
V GetValueOrDefault(const platform::Json& dict, std::string_view key, V valueIfNotFound) {
  if constexpr (IsSaveDict<V>::value) {
    auto it = dict.find(key);
    return it != dict.end() && it->is_object() ? V(*it) : valueIfNotFound;
  } else {
    return ZVTool::GetValueOrDefault<V>(key, dict, std::move(valueIfNotFound));
  }
}

template <typename V>
V GetValueOrEmpty(const platform::Json& dict, std::string_view key) {
  if constexpr (IsSaveDict<V>::value) {
    return GetValueOrDefault<V>(dict, key, V{});
  } else {
    return ZVTool::GetValueOrEmpty<V>(key, dict);
  }
}

}  // namespace SaveDictReads
