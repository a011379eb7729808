/*
 * Turns text into typed values. The integer and real overloads share one template each, while big
 * numbers and dates go through their own types' parsers. Each conversion works on a local result
 * and writes the caller's value only on success, so a failed call leaves that value as it was.
 */
#include "data/InfoDocCell.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "foundation/TimeSpan.h"
#include "platform/core/AsciiCase.h"

namespace {

// A fixed set of blanks, unlike std::isspace, whose answer depends on the C locale.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string FormatFailure(std::string_view text, std::string_view kind) {
  std::string out = "Input string '";
  out.append(text);
  out += "' was not in a correct format for ";
  out.append(kind);
  out += '.';
  return out;
}

template <typename Int>
bool ConvertInteger(std::string_view text, Int& value, std::string& failure, const char* kind) {
  std::string_view t = InfoDocCell::TrimBlanks(text);
  // One sign at most: "+-5" is not a number text.
  bool plus = !t.empty() && t.front() == '+';
  if (plus) t.remove_prefix(1);
  // from_chars takes a leading minus but no plus, hence the removal above. After it "+-5" has
  // become "-5", which from_chars would accept, so the pair is refused here.
  if (t.empty() || (plus && t.front() == '-') || t.front() == '+') {
    failure = FormatFailure(text, kind);
    return false;
  }
  Int parsed{};
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), parsed);
  if (ec == std::errc::result_out_of_range) {
    failure =
        "Value '" + std::string(text) + "' was either too large or too small for " + kind + ".";
    return false;
  }
  // from_chars stops at the first character it cannot use: "7.5" parses as 7 with the end at the
  // point, and only the end check turns it down.
  if (ec != std::errc() || end != t.data() + t.size()) {
    failure = FormatFailure(text, kind);
    return false;
  }
  value = parsed;
  return true;
}

// Removes group separators from the integer digits; they may not follow the point or exponent.
bool StripGroupSeparators(std::string_view t, std::string& out) {
  out.clear();
  bool inFraction = false;
  bool sawDigit = false;
  for (char c : t) {
    if (c == ',') {
      // A comma needs a digit before it and no point or exponent: "1,000.5" becomes "1000.5",
      // while ",5" and "1.5,0" fail. Group sizes are not checked, so "1,0,0" reads as 100.
      if (inFraction || !sawDigit) return false;
      continue;
    }
    if (c == '.' || c == 'e' || c == 'E') inFraction = true;
    if (std::isdigit(static_cast<unsigned char>(c))) sawDigit = true;
    out += c;
  }
  return true;
}

template <typename Real>
bool ConvertReal(std::string_view text, Real& value, std::string& failure, const char* kind) {
  std::string_view t = InfoDocCell::TrimBlanks(text);
  // These names are matched exactly and before the character filter below, which would refuse
  // their letters.
  if (t == "Infinity" || t == "+Infinity" || t == "-Infinity" || t == "NaN") {
    value = t == "NaN" ? std::numeric_limits<Real>::quiet_NaN()
                       : (t[0] == '-' ? -std::numeric_limits<Real>::infinity()
                                      : std::numeric_limits<Real>::infinity());
    return true;
  }
  std::string digits;
  bool plus = !t.empty() && t.front() == '+';
  if (plus) t.remove_prefix(1);
  bool valid = !t.empty() && t.front() != '+' && !(plus && t.front() == '-') &&
               StripGroupSeparators(t, digits);
  // from_chars would also take "inf", "nan" and hexadecimal forms, which are not number texts.
  for (char c : digits) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
          c == 'e' || c == 'E')) {
      valid = false;
      break;
    }
  }
  Real parsed = 0;
  if (valid) {
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // An out-of-range result still counts as valid text, provided the whole text was consumed; its
    // value is chosen below.
    valid = end == digits.data() + digits.size() &&
            (ec == std::errc() || ec == std::errc::result_out_of_range);
    if (ec == std::errc::result_out_of_range) {
      // Too large becomes infinite and too small becomes zero, as number parsing does.
      size_t e = digits.find_first_of("eE");
      // from_chars reports too large and too small with the same code, so the exponent's sign
      // decides: "1e-999" gives zero, "1e999" infinity and "-1e999" negative infinity.
      bool tiny = e != std::string::npos && e + 1 < digits.size() && digits[e + 1] == '-';
      bool negative = digits[0] == '-';
      parsed = tiny ? Real(0) : std::numeric_limits<Real>::infinity();
      if (negative) parsed = -parsed;
    }
  }
  if (!valid) {
    failure = FormatFailure(text, kind);
    return false;
  }
  value = parsed;
  return true;
}

// Splits "<date and time><offset>" where the offset is +hh, +hhmm or +hh:mm (or "-"); the
// offset is searched after the time's first ":", since the date itself may hold "-".
bool SplitOffset(std::string_view t, std::string_view& written, std::int64_t& offsetTicks) {
  size_t colon = t.find(':');
  if (colon == std::string_view::npos) return false;
  size_t sign = t.find_first_of("+-", colon);
  if (sign == std::string_view::npos) return false;
  std::string digits;
  for (char c : t.substr(sign + 1)) {
    if (c == ':') continue;
    // Anything but digits and colons after the sign means that this is no offset, and the caller
    // falls back to the parsed local time.
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    digits += c;
  }
  // Colons are already dropped, so "+02:00" and "+0200" both arrive as "0200", two hours and no
  // minutes, and "+05" as "05". One or three digits are refused.
  if (digits.size() != 2 && digits.size() != 4) return false;
  std::int64_t hours = std::stoi(digits.substr(0, 2));
  std::int64_t minutes = digits.size() == 4 ? std::stoi(digits.substr(2, 2)) : 0;
  std::int64_t offset = hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute;
  // A positive offset means the written time is ahead of UTC, so the caller subtracts this value.
  offsetTicks = t[sign] == '-' ? -offset : offset;
  written = InfoDocCell::TrimBlanks(t.substr(0, sign));
  return true;
}

}  // namespace

std::string_view InfoDocCell::TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // The result is a view into the caller's text, so it must not outlive that text. Text of blanks
  // only comes back empty.
  return text;
}

bool InfoDocCell::Convert(std::string_view text, bool& value, std::string& failure) {
  std::string_view t = TrimBlanks(text);
  if (platform::EqualsIgnoreCase(t, "true")) {
    value = true;
    return true;
  }
  if (platform::EqualsIgnoreCase(t, "false")) {
    value = false;
    return true;
  }
  failure = "String '" + std::string(text) + "' was not recognized as a valid Boolean.";
  return false;
}

bool InfoDocCell::Convert(std::string_view text, int& value, std::string& failure) {
  return ConvertInteger(text, value, failure, "Int32");
}

bool InfoDocCell::Convert(std::string_view text, long long& value, std::string& failure) {
  return ConvertInteger(text, value, failure, "Int64");
}

bool InfoDocCell::Convert(std::string_view text, unsigned int& value, std::string& failure) {
  std::string_view t = TrimBlanks(text);
  // from_chars knows no minus for unsigned types and would report a format error; the early check
  // gives the range message instead.
  if (!t.empty() && t.front() == '-') {
    failure = "Value '" + std::string(text) + "' was either too large or too small for UInt32.";
    return false;
  }
  return ConvertInteger(text, value, failure, "UInt32");
}

bool InfoDocCell::Convert(std::string_view text, double& value, std::string& failure) {
  return ConvertReal(text, value, failure, "Double");
}

bool InfoDocCell::Convert(std::string_view text, float& value, std::string& failure) {
  return ConvertReal(text, value, failure, "Single");
}

bool InfoDocCell::Convert(std::string_view text, std::string& value, std::string&) {
  // Text is taken as it is, with surrounding blanks kept, and this conversion cannot fail.
  value.assign(text);
  return true;
}

bool InfoDocCell::Convert(std::string_view text, ZVDouble& value, std::string& failure) {
  ZVDouble parsed;
  if (!ZVDouble::TryParse(text, parsed, false)) {
    failure = "FAILED_TO_PARSE_ZVDOUBLE";
    return false;
  }
  value = parsed;
  return true;
}

bool InfoDocCell::Convert(std::string_view text, DateTime& value, std::string& failure) {
  std::string_view t = TrimBlanks(text);
  DateTime parsed;
  // The round-trip read keeps "Z", "GMT" and "UTC" times in UTC instead of local time.
  if (!DateTime::TryParseRoundTrip(t, parsed)) {
    failure = "String '" + std::string(text) + "' was not recognized as a valid DateTime.";
    return false;
  }
  // Text without a zone and text already in UTC need no shift, only the Utc mark.
  if (parsed.Kind() != DateTimeKind::Local) {
    value = DateTime::SpecifyKind(parsed, DateTimeKind::Utc);
    return true;
  }
  // An offset is taken off the written time itself: the way back from local time cannot tell
  // the two passes of the hour that repeats when the clocks go back.
  std::string_view written;
  std::int64_t offsetTicks = 0;
  DateTime plain;
  // The part before the offset must parse as a time without a zone of its own. For "2023-10-29
  // 02:30:00+02:00" that part is 02:30 and the offset two hours, giving 00:30 UTC.
  if (SplitOffset(t, written, offsetTicks) && DateTime::TryParse(written, plain) &&
      plain.Kind() == DateTimeKind::Unspecified) {
    std::int64_t ticks = plain.Ticks() - offsetTicks;
    // Taking off the offset can leave the range of DateTime near its first or last day; such a
    // time falls through to the conversion from local time.
    if (ticks >= 0 && ticks <= DateTime::MaxTicks) {
      value = DateTime(ticks, DateTimeKind::Utc);
      return true;
    }
  }
  value = parsed.ToUniversalTime();
  return true;
}
