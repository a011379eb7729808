/*
 * Turns enum text into its 32-bit number without knowing the enum type: the caller passes the name
 * table as an opaque pointer, with the lookup that can read it. The whole text is tried as a
 * number first, then split at commas, and the values of the parts are OR-ed together. One bad part
 * fails the whole text, and logging is a separate call.
 */
#include "foundation/EnumNames.h"

#include <charconv>
#include <string>

#include "platform/core/Log.h"

namespace enum_names_detail {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool ParseNumber(std::string_view s, std::int32_t& out) {
  if (s.empty()) return false;
  bool digitStart = (s[0] >= '0' && s[0] <= '9') || s[0] == '-' || s[0] == '+';
  if (!digitStart) return false;
  // from_chars accepts a minus sign but no plus.
  if (s[0] == '+') s.remove_prefix(1);
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars stops at the first character it can't use, so the end check is what refuses "1.5".
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

bool ParseEnumValue(std::string_view text, bool ignoreCase, std::int32_t& out,
                    bool (*lookup)(std::string_view, bool, std::int32_t&, const void*),
                    const void* table) {
  std::string_view whole = Trim(text);
  if (ParseNumber(whole, out)) return true;
  std::int32_t combined = 0;
  std::size_t start = 0;
  // The end of the text closes the last part as a comma would, so "Red," ends in an empty part and
  // fails.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i != text.size() && text[i] != ',') continue;
    std::string_view part = Trim(text.substr(start, i - start));
    std::int32_t value = 0;
    if (part.empty() || !(lookup(part, ignoreCase, value, table) || ParseNumber(part, value))) {
      return false;
    }
    // With Red as 1, "Red, 8" gives 1 | 8 = 9.
    combined |= value;
    start = i + 1;
  }
  out = combined;
  return true;
}

void LogEnumParseFailure(std::string_view text, std::string_view typeName) {
  std::string message = "Non-Crash Exception: Failed to convert <";
  message.append(text);
  message += "> to ";
  message.append(typeName);
  message += "\nArgumentException: Requested value '";
  message.append(text);
  message += "' was not found.";
  platform::LogError("ZVTool", message);
}

}  // namespace enum_names_detail
