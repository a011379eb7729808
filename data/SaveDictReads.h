/*
 * The requested type picks the path at compile time: a nested SaveDict is built from a JSON
 * object, raw JSON is copied out whatever its kind, and the rest goes through ConvertOrDefault. A
 * failed lookup or conversion yields the caller's fallback instead of an exception.
 */
#pragma once
// The typed reads behind SaveDict. Nested save dictionaries and raw JSON are read here; every
// other kind follows the shared dictionary-read conversion rules.
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/net/Json.h"

template <typename T>
class SaveDict;

namespace SaveDictReads {

template <typename V>
struct IsSaveDict : std::false_type {};
template <typename U>
struct IsSaveDict<SaveDict<U>> : std::true_type {};

template <typename V>
V ConvertOrDefault(const platform::Json& value, V fallback) {
  try {
    if constexpr (std::is_same_v<V, bool>) {
      if (value.is_boolean()) return value.get<bool>();
      if (value.is_number()) return value.get<double>() != 0;
      return fallback;
    } else if constexpr (std::is_arithmetic_v<V>) {
      // Numbers convert across kinds, so 2.7 read as int gives 2, but the string "5" gives the
      // fallback.
      return value.is_number() ? value.get<V>() : fallback;
    } else {
      return value.get<V>();
    }
  } catch (const std::exception&) {
    return fallback;
  }
}

template <typename V>
V GetValueOrDefault(const platform::Json& dict, std::string_view key, V valueIfNotFound) {
  auto it = dict.find(key);
  // A stored null counts as missing, even for a raw JSON read.
  if (it == dict.end() || it->is_null()) return valueIfNotFound;
  if constexpr (IsSaveDict<V>::value) {
    return it->is_object() ? V(*it) : valueIfNotFound;
  } else if constexpr (std::is_same_v<V, platform::Json>) {
    return *it;
  } else {
    return ConvertOrDefault<V>(*it, std::move(valueIfNotFound));
  }
}

}  // namespace SaveDictReads
