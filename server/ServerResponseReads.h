#pragma once
// Typed reads of reply values: a missing key, a null or a value of the wrong kind gives the
// default; numbers written as text are read as numbers, numbers asked for as text give text.
#include <exception>
#include <string>
#include <type_traits>

#include "foundation/NetFormat.h"
#include "platform/net/Json.h"

namespace ServerResponseReads {

template <typename T>
T Read(const platform::Json* value, T valueIfNotFound) {
  if (value == nullptr || value->is_null()) return valueIfNotFound;
  if constexpr (std::is_same_v<T, bool>) {
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_string()) {
      std::string text = value->get<std::string>();
      if (text == "true" || text == "True") return true;
      if (text == "false" || text == "False") return false;
    }
    return valueIfNotFound;
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (value->is_number()) return value->get<T>();
    double parsed = 0;
    if (value->is_string() && NetFormat::TryParseDouble(value->get<std::string>(), parsed)) {
      return static_cast<T>(parsed);
    }
    return valueIfNotFound;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (value->is_string()) return value->get<std::string>();
    if (value->is_number() || value->is_boolean()) return value->dump();
    return valueIfNotFound;
  } else if constexpr (std::is_same_v<T, platform::Json>) {
    return *value;
  } else {
    try {
      return value->get<T>();
    } catch (const std::exception&) {
      return valueIfNotFound;
    }
  }
}

}  // namespace ServerResponseReads
