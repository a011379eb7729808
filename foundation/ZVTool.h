#pragma once
// Typed reads out of dynamic values (server replies, JSON documents, save dictionaries), enum
// names, and text helpers. Reads never throw: a missing key, a JSON null or a value of the wrong
// kind gives the caller's fallback, and a conversion that fails is logged.
//
// A dictionary is a JSON object; a dictionary argument that is nullptr, null or no object counts
// as absent. As the T of a read, platform::Json means a nested dictionary and
// std::vector<platform::Json> a list of dynamic values.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"
#include "foundation/EnumNamesJson.h"
#include "foundation/FormatArg.h"
#include "foundation/TimeSpan.h"
#include "foundation/ZVDouble.h"
#include "foundation/ZVDoubleJson.h"
#include "platform/gfx/Color.h"
#include "platform/net/Json.h"

namespace platform {
class GameObject;
}

namespace ZVTool {

namespace detail {
void LogConversionFailure(std::string_view description);
// A value's own text: a text itself, a number in the invariant culture, "True"/"False", the
// empty text for null, the JSON text of lists and dictionaries.
std::string ValueText(const platform::Json& value);
bool ConvertInteger(const platform::Json& value, std::int64_t min, std::int64_t max,
                    std::int64_t& out, std::string& error);
bool ConvertDouble(const platform::Json& value, double& out, std::string& error);
bool ConvertBool(const platform::Json& value, bool& out, std::string& error);
bool ConvertString(const platform::Json& value, std::string& out, std::string& error);
bool ConvertDateTime(const platform::Json& value, DateTime& out, std::string& error);
bool ConvertTimeSpan(const platform::Json& value, TimeSpan& out, std::string& error);
bool ConvertZVDouble(const platform::Json& value, ZVDouble& out, std::string& error);
bool ConvertDict(const platform::Json& value, platform::Json& out, std::string& error);
const platform::Json* Find(std::string_view key, const platform::Json* dict);

// Whether every number a typed list, set or dictionary read would turn into an element of T lies
// in that element type's range: the JSON reader casts a number out of range (7e19 into an int)
// without a check, which is undefined.
template <typename E>
bool NumberFits(const platform::Json& v) {
  if constexpr (std::is_arithmetic_v<E> && !std::is_same_v<E, bool>) {
    if (v.is_number_float()) {
      const double d = v.template get<double>();
      if (!std::isfinite(d)) return false;
      if constexpr (std::is_integral_v<E>) {
        // Truncated toward zero: within (min - 1, max + 1), with both ends powers of two.
        const double top = std::ldexp(1.0, std::numeric_limits<E>::digits);
        const double bottom = std::is_signed_v<E> ? -top : 0.0;
        return d > bottom - 1.0 && d < top;
      } else {
        return std::fabs(d) <= static_cast<double>(std::numeric_limits<E>::max());
      }
    }
    if constexpr (std::is_integral_v<E>) {
      if (v.is_number_unsigned()) {
        return v.template get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<E>::max());
      }
      if (v.is_number_integer()) {
        const std::int64_t i = v.template get<std::int64_t>();
        if constexpr (std::is_signed_v<E>) {
          return i >= static_cast<std::int64_t>(std::numeric_limits<E>::min()) &&
                 i <= static_cast<std::int64_t>(std::numeric_limits<E>::max());
        } else {
          return i >= 0 && static_cast<std::uint64_t>(i) <=
                               static_cast<std::uint64_t>(std::numeric_limits<E>::max());
        }
      }
    }
    return true;
  } else if constexpr (requires { typename E::mapped_type; typename E::key_type; }) {
    if (v.is_object()) {
      for (const auto& element : v) {
        if (!NumberFits<typename E::mapped_type>(element)) return false;
      }
    } else if (v.is_array()) {
      for (const auto& pair : v) {
        if (pair.is_array() && pair.size() == 2 &&
            (!NumberFits<typename E::key_type>(pair[0]) ||
             !NumberFits<typename E::mapped_type>(pair[1]))) {
          return false;
        }
      }
    }
    return true;
  } else if constexpr (requires { typename E::value_type; } && !std::is_same_v<E, std::string> &&
                       !std::is_same_v<E, platform::Json>) {
    if (v.is_array()) {
      for (const auto& element : v) {
        if (!NumberFits<typename E::value_type>(element)) return false;
      }
    }
    return true;
  } else {
    return true;
  }
}
}  // namespace detail

template <NamedEnum T>
T GetEnum(std::string_view value, bool printError = true, bool ignoreCase = false,
          T valueIfNotFound = T{}) {
  return ParseEnum<T>(value, printError, ignoreCase, valueIfNotFound);
}

// Converts a dynamic value to T. False (with `converted` at T's default) for null, and for a
// value that does not convert, which is logged. An enum always succeeds: a text naming no member
// gives the zero member after GetEnum has logged it.
template <typename T>
bool TryConvert(const platform::Json& value, T& converted) {
  converted = T{};
  if (value.is_null()) return false;
  std::string error;
  bool ok = true;
  if constexpr (std::is_enum_v<T>) {
    converted = GetEnum<T>(detail::ValueText(value), true, false, T{});
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    ok = detail::ConvertBool(value, converted, error);
  } else if constexpr (std::is_integral_v<T>) {
    static_assert(sizeof(T) < 8 || std::is_signed_v<T>, "64-bit unsigned reads are not supported");
    std::int64_t wide = 0;
    ok = detail::ConvertInteger(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                                wide, error);
    if (ok) converted = static_cast<T>(wide);
  } else if constexpr (std::is_floating_point_v<T>) {
    double d = 0;
    ok = detail::ConvertDouble(value, d, error);
    if (ok) converted = static_cast<T>(d);
  } else if constexpr (std::is_same_v<T, std::string>) {
    ok = detail::ConvertString(value, converted, error);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    ok = detail::ConvertDateTime(value, converted, error);
  } else if constexpr (std::is_same_v<T, TimeSpan>) {
    ok = detail::ConvertTimeSpan(value, converted, error);
  } else if constexpr (std::is_same_v<T, ZVDouble>) {
    ok = detail::ConvertZVDouble(value, converted, error);
  } else if constexpr (std::is_same_v<T, platform::Json>) {
    ok = detail::ConvertDict(value, converted, error);
  } else {
    // Typed lists, sets, dictionaries and records: only their own stored JSON form reads back.
    try {
      if (!detail::NumberFits<T>(value)) {
        throw std::out_of_range("a number outside the range of the element type");
      }
      converted = value.template get<T>();
    } catch (const std::exception& e) {
      converted = T{};
      error = std::string("InvalidCastException: ") + e.what();
      ok = false;
    }
  }
  if (!ok) detail::LogConversionFailure(error);
  return ok;
}

// A JSON number (whole or not) or a number text gives the amount; an unreadable text is logged
// and gives defaultVal, as does every other kind. JSON keeps no 32-bit or float kinds apart.
ZVDouble GetZVDouble(const platform::Json& value, const ZVDouble& defaultVal);
ZVDouble GetZVDouble(std::string_view key, const platform::Json* dict, const ZVDouble& defaultVal);
inline ZVDouble GetZVDouble(std::string_view key, const platform::Json& dict,
                            const ZVDouble& defaultVal) {
  return GetZVDouble(key, &dict, defaultVal);
}

// A JSON whole number in the 32-bit range (the form a stored int takes) or a whole-number text
// gives the int; wider numbers, fractions and other kinds give defaultVal, and an unreadable
// text is also logged.
std::int32_t GetInt(const platform::Json& value, std::int32_t defaultVal);
std::int32_t GetInt(std::string_view key, const platform::Json* dict, std::int32_t defaultVal);
inline std::int32_t GetInt(std::string_view key, const platform::Json& dict,
                           std::int32_t defaultVal) {
  return GetInt(key, &dict, defaultVal);
}

template <typename T>
T GetValueOrDefault(std::string_view key, const platform::Json* dict, T valueIfNotFound) {
  if constexpr (std::is_same_v<T, ZVDouble>) {
    return GetZVDouble(key, dict, valueIfNotFound);
  } else {
    const platform::Json* value = detail::Find(key, dict);
    if (value == nullptr || value->is_null()) return valueIfNotFound;
    // Separate returns move the result out: a conditional expression would copy it, a whole
    // nested dictionary included.
    T converted;
    if (TryConvert<T>(*value, converted)) return converted;
    return valueIfNotFound;
  }
}

template <typename T>
T GetValueOrDefault(std::string_view key, const platform::Json& dict, T valueIfNotFound) {
  return GetValueOrDefault<T>(key, &dict, std::move(valueIfNotFound));
}

// The fallback is T's empty value: 0, false, the minimum date-time, a new empty dictionary
// (platform::Json) or collection.
template <typename T>
T GetValueOrEmpty(std::string_view key, const platform::Json* dict) {
  if constexpr (std::is_same_v<T, platform::Json>) {
    return GetValueOrDefault<T>(key, dict, platform::Json::object());
  } else {
    return GetValueOrDefault<T>(key, dict, T{});
  }
}

template <typename T>
T GetValueOrEmpty(std::string_view key, const platform::Json& dict) {
  return GetValueOrEmpty<T>(key, &dict);
}

// The value's text, the empty text for null. A missing dictionary logs an error; a missing key
// logs a warning when iShowWarning is set.
std::string GetStringFromDict(std::string_view iKey, const platform::Json* dict,
                              bool iShowWarning = true);
inline std::string GetStringFromDict(std::string_view iKey, const platform::Json& dict,
                                     bool iShowWarning = true) {
  return GetStringFromDict(iKey, &dict, iShowWarning);
}

// The general date-time read of the value's text; the minimum date-time when it does not read.
DateTime GetDateTimeFromDict(std::string_view iKey, const platform::Json* dict);
inline DateTime GetDateTimeFromDict(std::string_view iKey, const platform::Json& dict) {
  return GetDateTimeFromDict(iKey, &dict);
}

// Every entry whose key and value both convert; others are logged and skipped. Two keys that
// convert to one (the text 3 and the name of member 3) keep the first and log the second.
template <typename TKey, typename TValue, typename Map = std::unordered_map<TKey, TValue>>
Map ConvertJSONDict(const platform::Json& jsonDict) {
  Map result;
  if (!jsonDict.is_object()) return result;
  for (auto it = jsonDict.begin(); it != jsonDict.end(); ++it) {
    TKey key;
    TValue value;
    bool keyOk = TryConvert<TKey>(platform::Json(it.key()), key);
    bool valueOk = keyOk && TryConvert<TValue>(it.value(), value);
    if (!keyOk || !valueOk) {
      detail::LogConversionFailure("ConvertJSONDict failed at entry: [" + it.key() + ": " +
                                   detail::ValueText(it.value()) + "]");
      continue;
    }
    if (!result.emplace(std::move(key), std::move(value)).second) {
      detail::LogConversionFailure("ConvertJSONDict duplicate key at entry: [" + it.key() + "]");
    }
  }
  return result;
}

// A copy whose values are their own clones (Clone() when the type has one, else a copy).
template <typename Map>
Map DeepCloneDictionary(const Map& source) {
  Map result(source.bucket_count(), source.hash_function(), source.key_eq());
  for (const auto& [key, value] : source) {
    if constexpr (requires(const typename Map::mapped_type& v) { v.Clone(); }) {
      result.emplace(key, value.Clone());
    } else {
      result.emplace(key, value);
    }
  }
  return result;
}

// ---- text helpers ----

// The member name; empty ("none") for a value that no member has. Cached per value.
template <NamedEnum E>
std::string_view GetEnumString(E value) {
  return EnumName(value);
}

namespace detail {
std::string NotAnEnum(const FormatArg& value, const std::type_info& type);
}

// Not an enum: logs "<text> is not an enum, type: ..." and gives the value's text.
template <typename T>
requires(!std::is_enum_v<T>) std::string GetEnumString(const T& value) {
  return detail::NotAnEnum(FormatArg(value), typeid(T));
}

// Composite formatting ("{0}", "{1,5}", "{0:0.##}", "{{"), invariant culture. A format that
// cannot be filled is logged and returned unchanged.
std::string Format(std::string_view format, std::span<const FormatArg> args);
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  const FormatArg list[] = {FormatArg(args)..., FormatArg()};
  return Format(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (angle brackets removed first) or a colour name;
// anything else logs and gives opaque white.
platform::Color TryParseHtmlString(std::string_view text);
std::string ReplaceStringInString(std::string_view text, std::string_view search,
                                  std::string_view replacement);
std::string BulletList(std::string_view bulletString, std::string_view bulletChar, int indentAmount,
                       int separationHeight);
std::string BulletListNoTranslate(std::string_view bulletString, std::string_view bulletChar,
                                  int indentAmount, int separationHeight);
std::string StringToCSVCell(std::string_view text);
std::string RemoveAngleBrackets(std::string_view text);
std::string SnakeCaseToPascalCase(std::string_view text);
// "/Root/Child/Object"; the empty text for no object.
std::string GetSceneObjectPath(const platform::GameObject* object);
void CopyToClipboard(const std::string& text);
std::string GetClipboardContent();

}  // namespace ZVTool
