/*
 * Turns numbers into text and back, rounding on decimal digits rather than on the double.
 * AppendDouble and AppendInt read the format first: a letter with an optional precision is a
 * standard format, other text a custom pattern. For doubles, std::to_chars writes the digits,
 * ReadChars stores them in a Digits, RoundAt cuts them where the format asks for it, and the
 * Append and Emit functions lay them out. NaN and the infinities are written by AppendSpecial
 * before that path begins. Parsing checks the text by hand and leaves the conversion to a double
 * to std::from_chars. No state is kept between calls.
 */
#include "foundation/NetFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/AsciiCase.h"

namespace NetFormat {
namespace {

constexpr int kGuardDigits = 20;  // extra digits so rounding on text sees the true value
// Larger precisions are refused with a FormatError, which keeps the digits within kBufferSize.
constexpr int kMaxPrecision = 1000;
constexpr int kBufferSize = 1400;  // 309 whole digits + kMaxPrecision + guard digits + sign

// A non-negative decimal: value = 0.d[0]d[1]...d[n-1] x 10^point, no leading zeros.
struct Digits {
  // 123.45 is held as "12345" with point 3, and 0.00123 as "123" with point -2. Characters from n
  // on are not meaningful.
  char d[kBufferSize];
  int n = 0;
  int point = 0;
};

bool IsSpace(char c) {
  // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

void StripTrailingZeros(Digits& g) {
  while (g.n > 0 && g.d[g.n - 1] == '0') --g.n;
  // Zero ends up with no digits and point 0; the exponent code relies on g.n == 0 to recognise it.
  if (g.n == 0) g.point = 0;
}

// Reads "d.ddde[+-]X" or "ddd.ddd" as written by std::to_chars.
void ReadChars(const char* first, const char* last, Digits& g) {
  // raw counts the digits stored, dot those before the decimal point. "1.25e-03" stores 125 with
  // dot 1 and exponent -3, so point becomes -2, which stands for 0.00125.
  int raw = 0;
  int dot = -1;
  int exp10 = 0;
  for (const char* p = first; p < last; ++p) {
    if (*p == '.') {
      dot = raw;
    } else if (*p == 'e' || *p == 'E') {
      // std::from_chars takes a minus but no plus, so a plus is stepped over.
      std::from_chars(p[1] == '+' ? p + 2 : p + 1, last, exp10);
      break;
    } else {
      g.d[raw++] = *p;
    }
  }
  if (dot < 0) dot = raw;
  int zeros = 0;
  while (zeros < raw && g.d[zeros] == '0') ++zeros;
  // Each leading zero dropped moves the point one place left: "0.05" stores 005 with dot 1 and
  // ends as 5 with point -1.
  if (zeros > 0) std::memmove(g.d, g.d + zeros, static_cast<size_t>(raw - zeros));
  g.n = raw - zeros;
  g.point = dot - zeros + exp10;
  StripTrailingZeros(g);
}

// precision counts the digits after the first one, so up to precision + 1 significant digits come
// back.
void SignificantDigits(double a, int precision, Digits& g) {
  char buf[kBufferSize];
  auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, precision);
  ReadChars(buf, r.ptr, g);
}

void FixedDigits(double a, int decimals, Digits& g) {
  char buf[kBufferSize];
  auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, decimals);
  ReadChars(buf, r.ptr, g);
}

// Keeps `keep` leading digits, rounding half away from zero.
void RoundAt(Digits& g, int keep) {
  // Digits past the stored ones are zeros, so there is nothing to round.
  if (keep >= g.n) return;
  // The value is below a tenth of the last unit kept, so it rounds to zero: 0.04 without decimals
  // has point -1 and keep -1.
  if (keep < 0) {
    g.n = 0;
    g.point = 0;
    return;
  }
  bool up = g.d[keep] >= '5';
  g.n = keep;
  if (up) {
    // The carry runs left over nines. 9.99 kept to 2 digits carries off the front and becomes 1
    // with point 2, that is 10. With keep 0 the loop is skipped and 0.5 becomes 1 in the same way.
    int i = keep - 1;
    while (i >= 0 && g.d[i] == '9') g.d[i--] = '0';
    if (i >= 0) {
      ++g.d[i];
    } else {
      g.d[0] = '1';
      g.n = 1;
      ++g.point;
    }
  }
  StripTrailingZeros(g);
}

void AppendDigitAt(std::string& out, const Digits& g, int index) {
  // Places outside the stored digits read as zero, both after the last digit and before the first,
  // as for 0.05 with point -1.
  out += (index >= 0 && index < g.n) ? g.d[index] : '0';
}

void AppendWhole(std::string& out, const Digits& g, bool grouping) {
  if (g.point <= 0) {
    out += '0';
    return;
  }
  for (int i = 0; i < g.point; ++i) {
    AppendDigitAt(out, g, i);
    // A comma follows while a multiple of three digits is still to come: 1234567 gets one after
    // the 1 and one after the 4.
    int remaining = g.point - 1 - i;
    if (grouping && remaining > 0 && remaining % 3 == 0) out += ',';
  }
}

void AppendFixedDigits(std::string& out, const Digits& g, int decimals, bool grouping) {
  AppendWhole(out, g, grouping);
  if (decimals <= 0) return;
  out += '.';
  for (int i = 0; i < decimals; ++i) AppendDigitAt(out, g, g.point + i);
}

void AppendExponent(std::string& out, int exp10, int minDigits, char letter, bool plusSign) {
  out += letter;
  if (exp10 < 0) {
    out += '-';
    exp10 = -exp10;
  } else if (plusSign) {
    out += '+';
  }
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, exp10);
  // Exponent 3 gives E+003 when three digits are asked for and E+03 when two are.
  for (int pad = minDigits - static_cast<int>(r.ptr - buf); pad > 0; --pad) out += '0';
  out.append(buf, r.ptr);
}

void AppendScientificDigits(std::string& out, const Digits& g, int decimals, char letter,
                            int minExpDigits, bool stripZeros) {
  AppendDigitAt(out, g, 0);
  // With stripZeros the digits left after rounding set the length and decimals is ignored;
  // otherwise missing digits are filled up with zeros.
  int shown = stripZeros ? g.n - 1 : decimals;
  if (shown > 0) {
    out += '.';
    for (int i = 1; i <= shown; ++i) AppendDigitAt(out, g, i);
  }
  // One digit stands before the point, hence point - 1.
  AppendExponent(out, g.n == 0 ? 0 : g.point - 1, minExpDigits, letter, true);
}

bool AppendSpecial(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "NaN";
  } else if (std::isinf(value)) {
    out += value > 0 ? "Infinity" : "-Infinity";
  } else {
    return false;
  }
  return true;
}

struct Standard {
  char letter = 0;
  int precision = -1;  // -1: the format's default
};

// Returns false for text that is not one letter with an optional number up to its end; callers
// then read it as a custom pattern, as with "0.##" or "F2x". Empty text counts as G without a
// precision, which gives the shortest form.
bool ReadStandard(std::string_view format, Standard& s) {
  if (format.empty()) {
    s.letter = 'G';
    return true;
  }
  char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  if (format.size() > 1) {
    int p = 0;
    auto r = std::from_chars(format.data() + 1, format.data() + format.size(), p);
    if (r.ec != std::errc() || r.ptr != format.data() + format.size()) return false;
    if (p > kMaxPrecision) throw FormatError("Format specifier was invalid.");
    s.precision = p;
  }
  s.letter = c;
  return true;
}

void AppendGeneral(std::string& out, double a, int precision, char letter) {
  Digits g;
  SignificantDigits(a, precision - 1 + kGuardDigits, g);
  // Rounding comes before the choice of layout because it can raise the exponent: 999.5 as G3
  // becomes 1000 with exponent 3, no longer below the precision, and is written 1E+03.
  RoundAt(g, precision);
  int exp10 = g.n == 0 ? 0 : g.point - 1;
  if (exp10 > -5 && exp10 < precision) {
    AppendWhole(out, g, false);
    if (g.n > g.point) {
      out += '.';
      for (int i = g.point; i < g.n; ++i) AppendDigitAt(out, g, i);
    }
  } else {
    AppendScientificDigits(out, g, 0, letter == 'g' ? 'e' : 'E', 2, true);
  }
}

void AppendStandardDouble(std::string& out, double value, const Standard& s) {
  double a = std::fabs(value);
  bool negative = std::signbit(value);
  // Clearing this bit upper-cases an ASCII letter, and ReadStandard lets only letters through.
  char upper = static_cast<char>(s.letter & ~0x20);
  if (upper == 'R' || (upper == 'G' && s.precision <= 0)) {
    AppendShortest(out, value);
    return;
  }
  // The sign is written before rounding, so -0.001 as F2 gives -0.00. From here on only the
  // absolute value is used, which is why AppendFixed adds no second minus.
  if (negative) out += '-';
  int p = s.precision;
  switch (upper) {
    case 'F': AppendFixed(out, a, p < 0 ? 2 : p); return;
    case 'N':
    case 'P': {
      Digits g;
      int decimals = p < 0 ? 2 : p;
      double scaled = upper == 'P' ? a * 100.0 : a;
      // Scaling can overflow a finite value; the minus written above then stays in front.
      if (std::isinf(scaled)) {
        out += "Infinity";
        return;
      }
      FixedDigits(scaled, decimals + kGuardDigits, g);
      // RoundAt counts from the first digit, so the whole digits (point) are added to the
      // decimals.
      RoundAt(g, g.point + decimals);
      AppendFixedDigits(out, g, decimals, true);
      if (upper == 'P') out += " %";
      return;
    }
    case 'E': {
      Digits g;
      int decimals = p < 0 ? 6 : p;
      SignificantDigits(a, decimals + kGuardDigits, g);
      RoundAt(g, decimals + 1);
      AppendScientificDigits(out, g, decimals, s.letter == 'e' ? 'e' : 'E', 3, false);
      return;
    }
    case 'G': AppendGeneral(out, a, p, s.letter); return;
    default: throw FormatError("Format specifier was invalid.");
  }
}

// ---- custom patterns ----

struct Pattern {
  // "#,##0.00" gives 4 whole places, minWhole 1, maxDecimals and minDecimals 2, and grouping.
  std::string_view text;
  int wholePlaces = 0;  // '0' and '#' before the point
  int minWhole = 0;     // places from the first '0' to the point
  int maxDecimals = 0;  // '0' and '#' after the point
  int minDecimals = 0;  // up to the last '0' after the point
  int percents = 0;
  bool grouping = false;
};

// Splits off the section for the value's sign; returns whether the sign must still be written.
std::string_view PickSection(std::string_view format, double value, bool& writeSign) {
  // The sections are for positive, negative and zero values, and a missing or empty one falls back
  // to the first. A semicolon in quotes or after a backslash does not split. The value is tested
  // before rounding, so 0.001 with "0;-0;zero" takes the first section and gives 0.
  std::string_view sections[3];
  int count = 0;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < format.size() && count < 2; ++i) {
    char c = format[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '\\') {
      ++i;
    } else if (c == ';') {
      sections[count++] = format.substr(start, i - start);
      start = i + 1;
    }
  }
  sections[count++] = format.substr(start);
  writeSign = true;
  if (value < 0 && count >= 2 && !sections[1].empty()) {
    // The negative section brings its own marking: -3 with "0;(0)" gives (3).
    writeSign = false;
    return sections[1];
  }
  if (value == 0 && count >= 3 && !sections[2].empty()) return sections[2];
  return sections[0];
}

// Counts the places before anything is written, since rounding needs maxDecimals and the layout
// needs the totals. Quotes and backslashes have to be skipped just as EmitPattern does, or the two
// would disagree on which characters are places.
Pattern ReadPattern(std::string_view text) {
  Pattern p;
  p.text = text;
  bool afterPoint = false;
  bool seenZero = false;
  char quote = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    switch (c) {
      case '\'':
      case '"': quote = c; break;
      case '\\': ++i; break;
      case '%': ++p.percents; break;
      case '.': afterPoint = true; break;
      case ',':
        if (!afterPoint && p.wholePlaces > 0) p.grouping = true;
        break;
      case '0':
      case '#':
        if (afterPoint) {
          ++p.maxDecimals;
          // The last 0 decides: "0.#0#" shows at least 2 and at most 3 decimals.
          if (c == '0') p.minDecimals = p.maxDecimals;
        } else {
          ++p.wholePlaces;
          if (c == '0') seenZero = true;
          // A # after the first 0 counts too, so "0#" shows at least two digits.
          if (seenZero) ++p.minWhole;
        }
        break;
      default: break;
    }
  }
  return p;
}

void EmitWholePlace(std::string& out, const Digits& g, const Pattern& p, int place, int wholeLen) {
  // place counts the pattern's whole-part placeholders from the left; the first one also takes
  // every digit the pattern has no place for.
  int position = p.wholePlaces - 1 - place;  // 0 is the units digit
  // 123 in "00" has wholeLen 3: the first place writes positions 2 and 1, the second writes
  // position 0.
  int from = place == 0 ? wholeLen - 1 : position;
  for (int pos = from; pos >= position; --pos) {
    // Places to the left of the number write nothing, so 5 in "#,##0" gets neither zeros nor
    // commas.
    if (pos >= wholeLen) continue;
    int index = g.point - 1 - pos;
    AppendDigitAt(out, g, index);
    if (p.grouping && pos > 0 && pos % 3 == 0) out += ',';
  }
}

void EmitPattern(std::string& out, const Digits& g, const Pattern& p, bool negative) {
  // 7 in "00" has point 1 but minWhole 2, which makes it 07.
  int wholeLen = std::max(g.point, p.minWhole);
  if (wholeLen < 1 && p.wholePlaces == 0) wholeLen = 0;
  // The decimals left after rounding, raised to minDecimals. 5 in "0.##" has none, and then the
  // point is left out too.
  int decimalsShown = std::max(std::max(g.n - g.point, 0), p.minDecimals);
  decimalsShown = std::min(decimalsShown, p.maxDecimals);
  if (negative) out += '-';
  int wholePlace = 0;
  int decimalPlace = 0;
  bool afterPoint = false;
  char quote = 0;
  const std::string_view t = p.text;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (quote) {
      if (c == quote) {
        quote = 0;
      } else {
        out += c;
      }
      continue;
    }
    switch (c) {
      case '\'':
      case '"': quote = c; break;
      case '\\':
        // The escaped character is copied as it is; a backslash at the very end writes nothing.
        if (i + 1 < t.size()) out += t[++i];
        break;
      case ',': break;
      case '.':
        afterPoint = true;
        if (decimalsShown > 0) out += '.';
        break;
      case '0':
      case '#':
        if (!afterPoint) {
          EmitWholePlace(out, g, p, wholePlace++, wholeLen);
        } else if (decimalPlace < decimalsShown) {
          AppendDigitAt(out, g, g.point + decimalPlace++);
        }
        break;
      // A percent sign is copied here like other literals; AppendCustom has already scaled the
      // value for it.
      default: out += c; break;
    }
  }
}

}  // namespace

void AppendFixed(std::string& out, double value, int decimals) {
  if (AppendSpecial(out, value)) return;
  // Checked before a digit or sign is appended, so a refused call leaves the caller's string as it
  // was.
  if (decimals < 0 || decimals > kMaxPrecision) throw FormatError("Format specifier was invalid.");
  double a = std::fabs(value);
  if (std::signbit(value)) out += '-';
  Digits g;
  FixedDigits(a, decimals + kGuardDigits, g);
  RoundAt(g, g.point + decimals);
  AppendFixedDigits(out, g, decimals, false);
}

void AppendCustom(std::string& out, double value, std::string_view pattern) {
  if (AppendSpecial(out, value)) return;
  bool writeSign = true;
  std::string_view section = PickSection(pattern, value, writeSign);
  // The section has to be read before the value is scaled and rounded, because it supplies both
  // the percent signs and maxDecimals.
  Pattern p = ReadPattern(section);
  double a = std::fabs(value);
  for (int i = 0; i < p.percents; ++i) a *= 100.0;
  if (std::isinf(a)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  Digits g;
  // Custom patterns see the value at 15 significant digits first.
  SignificantDigits(a, 14, g);
  RoundAt(g, g.point + p.maxDecimals);
  // A value that rounds to zero loses its minus here, unlike in the standard formats.
  bool negative = writeSign && value < 0 && g.n > 0;
  EmitPattern(out, g, p, negative);
}

void AppendShortest(std::string& out, double value) {
  if (AppendSpecial(out, value)) return;
  if (std::signbit(value)) out += '-';
  char buf[64];
  // Without a precision std::to_chars writes the fewest digits that read back as the same double,
  // so no rounding follows.
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  Digits g;
  ReadChars(buf, r.ptr, g);
  int exp10 = g.n == 0 ? 0 : g.point - 1;
  if (exp10 > -5 && exp10 < 15) {
    AppendWhole(out, g, false);
    if (g.n > g.point) {
      out += '.';
      for (int i = g.point; i < g.n; ++i) AppendDigitAt(out, g, i);
    }
  } else {
    AppendScientificDigits(out, g, 0, 'E', 2, true);
  }
}

void AppendDouble(std::string& out, double value, std::string_view format) {
  Standard s;
  if (ReadStandard(format, s)) {
    char upper = static_cast<char>(s.letter & ~0x20);
    // Refused before NaN and the infinities are looked at, so these two letters fail for every
    // double.
    if (upper == 'D' || upper == 'X') throw FormatError("Format specifier was invalid.");
    if (!AppendSpecial(out, value)) AppendStandardDouble(out, value, s);
    return;
  }
  AppendCustom(out, value, format);
}

// D, G and X work on the exact 64-bit value. The other formats and the custom patterns go through
// a double, which holds every whole number exactly only up to 2^53.
void AppendInt(std::string& out, std::int64_t value, std::string_view format) {
  Standard s;
  if (!ReadStandard(format, s)) {
    AppendCustom(out, static_cast<double>(value), format);
    return;
  }
  char upper = static_cast<char>(s.letter & ~0x20);
  if (upper == 'D' || upper == 'G' || upper == 'X') {
    char buf[32];
    bool hex = upper == 'X';
    // Negating as unsigned also works for the lowest int64, whose magnitude of 2^63 has no
    // positive int64. Hex keeps the two's complement bits, so -1 gives sixteen f digits.
    std::uint64_t magnitude = (!hex && value < 0) ? 0 - static_cast<std::uint64_t>(value)
                                                  : static_cast<std::uint64_t>(value);
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude, hex ? 16 : 10);
    if (hex && s.letter == 'X') {
      for (char* c = buf; c < r.ptr; ++c) *c = platform::ToUpperAscii(*c);
    }
    if (!hex && value < 0) out += '-';
    // G ignores its precision here, and D or X without one has -1, so no zeros are added. The sign
    // does not count towards the width: -7 as D3 is -007.
    int minDigits = upper == 'G' ? 0 : s.precision;
    for (int pad = minDigits - static_cast<int>(r.ptr - buf); pad > 0; --pad) out += '0';
    out.append(buf, r.ptr);
    return;
  }
  AppendStandardDouble(out, static_cast<double>(value), s);
}

double SingleAsDouble(float value) {
  if (!std::isfinite(value)) return value;
  char buf[32];
  // Six digits after the first make seven; reading them back picks the double nearest to that
  // text.
  auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
  double result = value;
  std::from_chars(buf, written.ptr, result);
  return result;
}

std::string FormatDouble(double value, std::string_view format) {
  std::string out;
  AppendDouble(out, value, format);
  return out;
}

std::string FormatInt(std::int64_t value, std::string_view format) {
  std::string out;
  AppendInt(out, value, format);
  return out;
}

namespace {

using platform::EqualsIgnoreCase;

bool ReadSymbol(std::string_view text, double& out) {
  if (EqualsIgnoreCase(text, "NaN")) {
    out = std::numeric_limits<double>::quiet_NaN();
  } else if (EqualsIgnoreCase(text, "Infinity") || EqualsIgnoreCase(text, "+Infinity")) {
    out = std::numeric_limits<double>::infinity();
  } else if (EqualsIgnoreCase(text, "-Infinity")) {
    out = -std::numeric_limits<double>::infinity();
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool TryParseDouble(std::string_view text, double& out, bool allowExponent) {
  text = TrimWhiteSpace(text);
  if (text.empty()) return false;
  if (ReadSymbol(text, out)) return true;
  // A copy without the leading plus and the commas, neither of which std::from_chars accepts.
  std::string clean;
  clean.reserve(text.size());
  size_t i = 0;
  if (text[i] == '+' || text[i] == '-') {
    if (text[i] == '-') clean += '-';
    ++i;
  }
  int mantissaDigits = 0;
  // Commas are dropped wherever they follow a digit, whatever the group size: "1,2,3" reads as
  // 123. One before the first digit ends the loop, and the text is refused below.
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      clean += c;
      ++mantissaDigits;
    } else if (c != ',' || mantissaDigits == 0) {
      break;
    }
  }
  if (i < text.size() && text[i] == '.') {
    clean += '.';
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      clean += text[i];
      ++mantissaDigits;
    }
  }
  // A point needs a digit on at least one side: "5." and ".5" pass, "." does not.
  if (mantissaDigits == 0) return false;
  if (allowExponent && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    clean += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
    size_t expStart = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) clean += text[i];
    if (i == expStart) return false;
  }
  // Anything left over refuses the whole text; with allowExponent false this is what stops "1e5".
  if (i != text.size()) return false;
  const char* first = clean.data();
  const char* last = first + clean.size();
  auto r = std::from_chars(first, last, out);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large becomes infinite, too small becomes zero, as the invariant reader does.
    double probe = 0;
    size_t e = clean.find('e');
    int exp10 = 0;
    if (e != std::string::npos) std::from_chars(first + e + 1 + (clean[e + 1] == '+'), last, exp10);
    probe = exp10 > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    out = clean[0] == '-' ? -probe : probe;
    return true;
  }
  return r.ec == std::errc() && r.ptr == last;
}

bool TryParseInteger(std::string_view text, std::int64_t& out, std::int64_t min, std::int64_t max) {
  text = TrimWhiteSpace(text);
  if (text.empty()) return false;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  std::uint64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, so magnitude cannot wrap around on a long run of digits.
    if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  // The magnitude of the lowest int64 is one more than the highest int64, so it gets its own case
  // below instead of a negation.
  constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 63;
  if (negative) {
    if (magnitude > kMinMagnitude) return false;
    std::int64_t v = magnitude == kMinMagnitude ? std::numeric_limits<std::int64_t>::min()
                                                : -static_cast<std::int64_t>(magnitude);
    // out is written only once the value is accepted. A negative is compared with min alone and
    // other values with max alone, so the range is taken to include zero.
    if (v < min) return false;
    out = v;
  } else {
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return false;
    std::int64_t v = static_cast<std::int64_t>(magnitude);
    if (v > max) return false;
    out = v;
  }
  return true;
}

std::string_view TrimWhiteSpace(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace NetFormat
