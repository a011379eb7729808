/*
 * Reads JSON values of uncertain kind as typed values, alone or by key from a dictionary. The
 * Convert functions accept a fixed set of kinds each; on failure they return false with an error
 * text and leave the logging to TryConvert in the header, which picks one by target type. GetInt
 * and GetZVDouble have rules of their own and answer with the caller's default. The FromDict
 * readers work on ValueText instead, so a number is read through its text. Lookups by key go
 * through Find, which points into the caller's dictionary and copies nothing.
 */
#include "foundation/ZVTool.h"

#include <cmath>
#include <limits>

#include "foundation/NetFormat.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Log.h"
#include "platform/net/JsonWalk.h"

namespace ZVTool {
namespace detail {

namespace {

const char* const kCategory = "ZVTool";

// These names only appear in error texts. Both whole-number kinds read as Int64, and null falls to
// the default, Object.
std::string_view KindName(const platform::Json& value) {
  switch (value.type()) {
    case platform::Json::value_t::boolean: return "Boolean";
    case platform::Json::value_t::number_integer:
    case platform::Json::value_t::number_unsigned: return "Int64";
    case platform::Json::value_t::number_float: return "Double";
    case platform::Json::value_t::string: return "String";
    case platform::Json::value_t::array: return "List`1";
    case platform::Json::value_t::object: return "Dictionary`2";
    default: return "Object";
  }
}

std::string InvalidCast(const platform::Json& value, std::string_view target) {
  std::string e = "InvalidCastException: Invalid cast from '";
  e.append(KindName(value));
  e += "' to '";
  e.append(target);
  e += "'.";
  return e;
}

std::string FormatFailure(std::string_view text, std::string_view target) {
  std::string e = "FormatException: String '";
  // At most 80 bytes of the input are quoted, which keeps a huge text out of the log.
  e.append(text.substr(0, 80));
  e += "' was not recognized as a valid ";
  e.append(target);
  e += '.';
  return e;
}

std::string Overflow(std::int64_t max) {
  return max == std::numeric_limits<std::int32_t>::max()
             ? "OverflowException: Value was either too large or too small for an Int32."
             : "OverflowException: Value was either too large or too small for an Int64.";
}

// The round-trip text a stored date-time is written as: "yyyy-MM-ddTHH:mm:ss.fffffff[K]".
bool IsRoundTripText(std::string_view s) {
  // The length is tested first because the checks after it read up to index 26: 19 characters of
  // date and time, the dot and seven digits. Only the separators and the fraction are looked at;
  // the other digits are left to the parser.
  if (s.size() < 27 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[19] != '.') return false;
  for (size_t i = 20; i < 27; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return true;
}

}  // namespace

void LogConversionFailure(std::string_view description) {
  platform::LogError(kCategory, description);
}

std::string ValueText(const platform::Json& value) {
  switch (value.type()) {
    case platform::Json::value_t::null: return {};
    case platform::Json::value_t::string: return value.get<std::string>();
    case platform::Json::value_t::boolean: return value.get<bool>() ? "True" : "False";
    case platform::Json::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
    case platform::Json::value_t::number_unsigned:
      return std::to_string(value.get<std::uint64_t>());
    case platform::Json::value_t::number_float: {
      std::string out;
      NetFormat::AppendShortest(out, value.get<double>());
      return out;
    }
    default: return platform::DumpJson(value);
  }
}

// Writes out only on success. Kinds are tried from boolean to string, and null, lists and
// dictionaries end in the cast error.
bool ConvertInteger(const platform::Json& value, std::int64_t min, std::int64_t max,
                    std::int64_t& out, std::string& error) {
  if (value.is_boolean()) {
    out = value.get<bool>() ? 1 : 0;
    return true;
  }
  // Must come before the is_number_integer test, which is also true for unsigned numbers: a value
  // of 2^63 or more read as a signed 64-bit number would turn negative.
  if (value.is_number_unsigned()) {
    std::uint64_t u = value.get<std::uint64_t>();
    // The comma expression stores the error and then returns false. No lower check is needed,
    // since min is never above zero for an integer type.
    if (u > static_cast<std::uint64_t>(max)) return error = Overflow(max), false;
    out = static_cast<std::int64_t>(u);
    return true;
  }
  if (value.is_number_integer()) {
    std::int64_t v = value.get<std::int64_t>();
    if (v < min || v > max) return error = Overflow(max), false;
    out = v;
    return true;
  }
  if (value.is_number_float()) {
    // Halves go to the even neighbour, as the platform's number conversion does.
    double d = std::nearbyint(value.get<double>());
    // For the 64-bit maximum the cast to double rounds up to 2^63 and adding 1 changes nothing, so
    // the strict comparison is what refuses 2^63. The negated form also refuses NaN, for which
    // both comparisons are false. Without this test the cast below could be undefined.
    if (!(d >= static_cast<double>(min) && d < static_cast<double>(max) + 1.0)) {
      return error = Overflow(max), false;
    }
    out = static_cast<std::int64_t>(d);
    return true;
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    std::int64_t wide = 0;
    // The text is parsed over the full 64-bit range and checked against the target afterwards, so
    // "3000000000" read as an Int32 reports an overflow, not a bad format. A text too long even
    // for 64 bits fails here as a format error.
    if (!NetFormat::TryParseInteger(text, wide, std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max())) {
      return error = "FormatException: Input string was not in a correct format.", false;
    }
    if (wide < min || wide > max) return error = Overflow(max), false;
    out = wide;
    return true;
  }
  error = InvalidCast(value, max == std::numeric_limits<std::int32_t>::max() ? "Int32" : "Int64");
  return false;
}

bool ConvertDouble(const platform::Json& value, double& out, std::string& error) {
  if (value.is_boolean()) {
    out = value.get<bool>() ? 1 : 0;
  } else if (value.is_number()) {
    // Whole numbers beyond 2^53 may lose their last digits here.
    out = value.get<double>();
  } else if (value.is_string()) {
    if (!NetFormat::TryParseDouble(value.get_ref<const std::string&>(), out)) {
      out = 0;
      return error = "FormatException: Input string was not in a correct format.", false;
    }
  } else {
    return error = InvalidCast(value, "Double"), false;
  }
  return true;
}

bool ConvertBool(const platform::Json& value, bool& out, std::string& error) {
  if (value.is_boolean()) {
    out = value.get<bool>();
  } else if (value.is_number()) {
    // Nonzero numbers are true, 0.5 and -1 included. Text is stricter: " True " passes after
    // trimming, but "1" is refused.
    out = value.get<double>() != 0;
  } else if (value.is_string()) {
    std::string_view text = NetFormat::TrimWhiteSpace(value.get_ref<const std::string&>());
    if (platform::EqualsIgnoreCase(text, "true")) {
      out = true;
    } else if (platform::EqualsIgnoreCase(text, "false")) {
      out = false;
    } else {
      return error = FormatFailure(value.get_ref<const std::string&>(), "Boolean"), false;
    }
  } else {
    return error = InvalidCast(value, "Boolean"), false;
  }
  return true;
}

bool ConvertString(const platform::Json& value, std::string& out, std::string& error) {
  // Numbers and booleans become their text, so 7 gives "7". Only lists and dictionaries are
  // refused, although ValueText could write them as JSON.
  if (value.is_array() || value.is_object()) return error = InvalidCast(value, "String"), false;
  out = ValueText(value);
  return true;
}

bool ConvertDateTime(const platform::Json& value, DateTime& out, std::string& error) {
  if (!value.is_string()) return error = InvalidCast(value, "DateTime"), false;
  const std::string& text = value.get_ref<const std::string&>();
  // The form of the text picks one parser, with no second try by the other:
  // "2026-05-01T12:00:00.0000000Z" takes the round-trip one, "03/04/2025 05:06:07" the general
  // one.
  bool ok = IsRoundTripText(text) ? DateTime::TryParseRoundTrip(text, out)
                                  : DateTime::TryParse(text, out);
  if (!ok) error = FormatFailure(text, "DateTime");
  return ok;
}

bool ConvertTimeSpan(const platform::Json& value, TimeSpan& out, std::string& error) {
  // A text that does not parse is reported as a failed cast, the same as a value of the wrong
  // kind.
  if (value.is_string() && TimeSpan::TryParse(value.get_ref<const std::string&>(), out))
    return true;
  error = InvalidCast(value, "TimeSpan");
  return false;
}

bool ConvertZVDouble(const platform::Json& value, ZVDouble& out, std::string& error) {
  // Only text is accepted: a JSON number fails here, while GetZVDouble takes it.
  if (value.is_string() && ZVDouble::TryParse(value.get_ref<const std::string&>(), out, false))
    return true;
  error = value.is_string() ? "ArgumentException: FAILED_TO_PARSE_ZVDOUBLE"
                            : InvalidCast(value, "ZVDouble");
  return false;
}

bool ConvertDict(const platform::Json& value, platform::Json& out, std::string& error) {
  if (!value.is_object()) return error = InvalidCast(value, "Dictionary`2"), false;
  // Copies the whole nested tree, so the result does not depend on the source document.
  out = value;
  return true;
}

// The pointer leads into dict and holds only while that entry exists. A key stored with null gives
// a pointer to a JSON null, not nullptr, so callers handle the two cases separately.
const platform::Json* Find(std::string_view key, const platform::Json* dict) {
  if (dict == nullptr || !dict->is_object()) return nullptr;
  auto it = dict->find(key);
  return it == dict->end() ? nullptr : &*it;
}

}  // namespace detail

ZVDouble GetZVDouble(const platform::Json& value, const ZVDouble& defaultVal) {
  if (value.is_number_float()) return ZVDouble(value.get<double>());
  // Unsigned is tested before integer for the same reason as in ConvertInteger.
  if (value.is_number_unsigned()) return ZVDouble(value.get<std::uint64_t>());
  if (value.is_number_integer()) return ZVDouble(value.get<std::int64_t>());
  if (value.is_string()) {
    // An unreadable text is logged and gives the default instead of failing the read.
    ZVDouble parsed;
    return ZVDouble::TryParse(value.get_ref<const std::string&>(), parsed, true) ? parsed
                                                                                 : defaultVal;
  }
  // Null, booleans, lists and dictionaries end here without a log entry; true does not become 1 as
  // it does in ConvertInteger.
  return defaultVal;
}

ZVDouble GetZVDouble(std::string_view key, const platform::Json* dict, const ZVDouble& defaultVal) {
  const platform::Json* value = detail::Find(key, dict);
  return value ? GetZVDouble(*value, defaultVal) : defaultVal;
}

std::int32_t GetInt(const platform::Json& value, std::int32_t defaultVal) {
  // True for signed and unsigned numbers alike. A number stored as 3.0 is a float, so it skips
  // this branch and gives the default.
  if (value.is_number_integer()) {
    // A JSON whole number is the form a stored 32-bit integer takes; wider ones give the default.
    if (value.is_number_unsigned()) {
      std::uint64_t u = value.get<std::uint64_t>();
      // Compared before narrowing: 3000000000 is above 2147483647 and gives the default instead of
      // wrapping to a negative int.
      return u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                 ? static_cast<std::int32_t>(u)
                 : defaultVal;
    }
    std::int64_t v = value.get<std::int64_t>();
    bool fits = v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max();
    return fits ? static_cast<std::int32_t>(v) : defaultVal;
  }
  if (value.is_string()) {
    std::int64_t parsed = 0;
    if (NetFormat::TryParseInteger(value.get_ref<const std::string&>(), parsed,
                                   std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max())) {
      return static_cast<std::int32_t>(parsed);
    }
    // A text outside the 32-bit range, such as "3000000000", is logged here too, whereas the same
    // value as a JSON number gives the default silently.
    detail::LogConversionFailure(
        "FormatException: Input string was not in a correct format. (GetInt of \"" +
        value.get<std::string>().substr(0, 80) + "\")");
  }
  return defaultVal;
}

std::int32_t GetInt(std::string_view key, const platform::Json* dict, std::int32_t defaultVal) {
  const platform::Json* value = detail::Find(key, dict);
  return value ? GetInt(*value, defaultVal) : defaultVal;
}

namespace {

// Anything that is not an object counts as missing, and the error is logged whatever the caller
// chose for warnings.
bool DictionaryPresent(std::string_view key, const platform::Json* dict) {
  if (dict != nullptr && dict->is_object()) return true;
  platform::LogError("ZVTool", "Dictionary data is null for " + std::string(key));
  return false;
}

void WarnMissing(std::string_view key) {
  platform::LogWarning("ZVTool", "Key does not exist in Dictionary data:" + std::string(key));
}

}  // namespace

std::string GetStringFromDict(std::string_view iKey, const platform::Json* dict,
                              bool iShowWarning) {
  if (DictionaryPresent(iKey, dict)) {
    // A key that holds null is present, so it gives the empty text without a warning.
    if (const platform::Json* value = detail::Find(iKey, dict)) return detail::ValueText(*value);
  }
  // Also reached when the dictionary itself is missing, which then logs both the error and this
  // warning.
  if (iShowWarning) WarnMissing(iKey);
  return {};
}

DateTime GetDateTimeFromDict(std::string_view iKey, const platform::Json* dict) {
  if (DictionaryPresent(iKey, dict)) {
    if (const platform::Json* value = detail::Find(iKey, dict)) {
      DateTime result;
      // Uses the general parser for round-trip texts as well, unlike ConvertDateTime. A text that
      // does not read gives no warning; that is kept for a missing key or dictionary.
      DateTime::TryParse(detail::ValueText(*value), result);
      return result;
    }
  }
  WarnMissing(iKey);
  return DateTime::MinValue;
}

}  // namespace ZVTool
