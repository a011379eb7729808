/*
 * Turns numbers into short display texts such as "1.23M", with letter names for the powers of
 * 1000. Doubles go through GroupedDouble, while ZVDouble amounts pass a per-thread memo and then
 * FormatShort; both draw their digits and suffixes from the tables in Lookup. Overloads without an
 * explicit scientific flag ask ZVToolNumberHooks at each call, so a changed option shows in the
 * next text. Roman numerals, percent texts, digit queries and version reading sit beside these.
 */
#include "foundation/ZVToolNumber.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include "foundation/KeptShortText.h"
#include "foundation/NetFormat.h"
#include "platform/core/Log.h"

namespace ZVTool {
namespace {

// Covers the names up to three letters: the last index, 18256, gives Letters(18277), which is
// "zzz".
constexpr int kExpLookupSize = 18257;

template <typename Slot, typename Query>
void FillOrReset(Slot ZVToolNumberHooks::*slot, Query query) {
  // A null query puts back the default from a freshly built ZVToolNumberHooks, so the slot is not
  // left null.
  if (query) {
    ZVToolNumberHooks::Get().*slot = query;
  } else {
    ZVToolNumberHooks::Get().*slot = ZVToolNumberHooks{}.*slot;
  }
}

// Bijective base 26 over a..z: 26 -> "aa" (group 5), 27 -> "ab", ...
std::string Letters(std::int64_t a) {
  std::string text;
  while (a >= 0) {
    text.insert(text.begin(), static_cast<char>('a' + a % 26));
    // The - 1 is what makes the numbering bijective. 26 writes 'a' and becomes 0, which writes
    // another 'a' and becomes -1, ending the loop with "aa". A negative argument gives an empty
    // text.
    a = a / 26 - 1;
  }
  return text;
}

// Texts prepared once so that formatting an amount mostly appends ready strings. value2 and value3
// are zero-padded to two and three digits, since they follow the decimal point.
struct Lookup {
  // Reaches 1000 inclusive, because a mantissa just below 1000 can be read or rounded up to it.
  std::array<std::string, 1001> value1;
  std::array<std::string, 100> value2;
  std::array<std::string, 1000> value3;
  // Suffix by power of 1000; entry 0 stays empty, for amounts without a suffix.
  std::vector<std::string> exp;
  // 1000^g for every group a double can reach, from the same pow the display used to call.
  std::array<double, 104> thousands{};
  // Must stay in descending order with the subtractive pairs included, since GetRomanNumerals
  // takes each entry greedily.
  std::array<std::pair<int, const char*>, 13> romanNumerals = {{{1000, "M"},
                                                                {900, "CM"},
                                                                {500, "D"},
                                                                {400, "CD"},
                                                                {100, "C"},
                                                                {90, "XC"},
                                                                {50, "L"},
                                                                {40, "XL"},
                                                                {10, "X"},
                                                                {9, "IX"},
                                                                {5, "V"},
                                                                {4, "IV"},
                                                                {1, "I"}}};

  Lookup() {
    for (int i = 0; i <= 1000; ++i) value1[i] = std::to_string(i);
    for (int i = 0; i < 100; ++i) value2[i] = NetFormat::FormatInt(i, "D2");
    for (int i = 0; i < 1000; ++i) value3[i] = NetFormat::FormatInt(i, "D3");
    exp.resize(kExpLookupSize);
    exp[1] = "K";
    exp[2] = "M";
    exp[3] = "B";
    exp[4] = "T";
    // The letters start after T: n = 5 gives Letters(26), "aa".
    for (int n = 5; n < kExpLookupSize; ++n) exp[n] = Letters(n + 21);
    for (size_t g = 0; g < thousands.size(); ++g) thousands[g] = std::pow(10.0, 3.0 * g);
  }
};

const Lookup& Tables() {
  static const Lookup tables;
  return tables;
}

// Values below 1000 with small decimals, in a pattern chosen by the signed value.
std::string SmallDecimals(double v) {
  // 123.456 takes "0.#", but -123.456 takes "0.####", since every negative value is below 0.1.
  const char* pattern = v < 0.1 ? "0.####" : v < 10 ? "0.###" : v < 100 ? "0.##" : "0.#";
  std::string out;
  NetFormat::AppendCustom(out, v, pattern);
  return out;
}

// Cuts the fraction off, except that a product a few ulps short of a whole number is read as
// that number: 1.13M has m = 1.13, and 1.13 x 100 is 112.99999999999999, which showed "1.12M".
// Genuinely smaller amounts (1.12999999999999 at the 14 places a ZVDouble keeps) stay below.
std::int64_t CutToWhole(double m) {
  double r = std::nearbyint(m);
  // The tolerance grows with the number. For 112.99999999999999 the gap to 113 is about 1.4e-14
  // and the limit about 1.0e-13, so it reads as 113.
  if (r > m && r - m <= 4 * std::numeric_limits<double>::epsilon() * r) {
    return static_cast<std::int64_t>(r);
  }
  return static_cast<std::int64_t>(m);
}

// The mantissa m (1 <= m < 1000) with its cut decimals: "1.23", "1.234" or "1".
void AppendMantissa(std::string& out, double m, DecimalFormat decFormat) {
  const Lookup& t = Tables();
  if (decFormat == DecimalFormat::twoDigits) {
    // With m = 1.234 h is 123, written as "1", "." and "23". A mantissa just under 1000 can give h
    // = 100000, the largest whose quotient still has an entry in value1.
    std::int64_t h = std::min<std::int64_t>(CutToWhole(m * 100), 100000);
    out += t.value1[h / 100];
    out += '.';
    out += t.value2[h % 100];
  } else if (decFormat == DecimalFormat::threeDigits) {
    std::int64_t h = std::min<std::int64_t>(CutToWhole(m * 1000), 1000000);
    out += t.value1[h / 1000];
    out += '.';
    out += t.value3[h % 1000];
  } else {
    out += t.value1[std::min<std::int64_t>(CutToWhole(m), 1000)];
  }
}

// Expects a finite b of at least 1. For 1234567, log10 gives d = 6 and so g = 2; m is then
// 1.234567 and the text "1.23M".
std::string GroupedDouble(double b, DecimalFormat decFormat) {
  const Lookup& t = Tables();
  int d = static_cast<int>(std::floor(std::log10(b)));
  if (d < 3) return t.value1[static_cast<int>(b)];
  int g = d / 3;
  // Dividing by the exact power of ten keeps 1e21 at m = 1 (multiplying by the inexact 1e-21
  // gave 0.999... and showed "0.99ac"); log10 can also land one off next to a power of ten.
  double m = b / t.thousands[g];
  // This and the next line bring m back to between 1 and 1000 when log10 landed in a neighbouring
  // group; g does not fall below 1.
  if (m < 1 && g > 1) m = b / t.thousands[--g];
  if (m >= 1000) m = b / t.thousands[++g];
  std::string out;
  out.reserve(12);
  AppendMantissa(out, m, decFormat);
  out += t.exp[g];
  return out;
}

// The text is made from the magnitude, so cutting goes toward zero on both sides: -1239 shows as
// "-1.23K".
std::string Signed(bool negative, std::string text) {
  if (negative) text.insert(text.begin(), '-');
  return text;
}

}  // namespace

void SetShowScientificQuery(bool (*showScientific)()) {
  FillOrReset(&ZVToolNumberHooks::showScientific, showScientific);
}

void SetMinScientificQuery(double (*minScientific)()) {
  FillOrReset(&ZVToolNumberHooks::minScientific, minScientific);
}

bool ShowScientificOption() {
  return ZVToolNumberHooks::Get().showScientific();
}
double MinScientific() {
  return ZVToolNumberHooks::Get().minScientific();
}

std::string ShowDoubleInShortString(double iValue) {
  return ShowDoubleInShortString(iValue, true, ShowScientificOption(), DecimalFormat::twoDigits);
}

std::string ShowDoubleInShortString(double iValue, bool needToShowSmallDecimals) {
  return ShowDoubleInShortString(iValue, needToShowSmallDecimals, ShowScientificOption(),
                                 DecimalFormat::twoDigits);
}

std::string ShowDoubleInShortString(double iValue, DecimalFormat decFormat) {
  return ShowDoubleInShortString(iValue, true, ShowScientificOption(), decFormat);
}

std::string ShowDoubleInShortString(double v, bool needToShowSmallDecimals, bool showInScientific,
                                    DecimalFormat decFormat) {
  // A NaN fails this comparison and so reaches its own test on the next line.
  if (std::fabs(v) < 0.0001) return "0";
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "+00" : "-00";
  double b = std::fabs(v);
  if (!needToShowSmallDecimals) {
    if (b < 1) return "0";
    // Floors the magnitude, not the signed value, so -12.9 shows as "-12".
    b = std::floor(b);
  } else if (b < 1000) {
    // Takes the signed v and writes its own sign, so Signed is not applied here.
    return SmallDecimals(v);
  }
  if (showInScientific && b >= MinScientific()) {
    std::string text;
    for (char c : NetFormat::FormatDouble(b, "G3")) {
      // Drops the plus sign of the exponent, so E+15 shows as E15.
      if (c != '+') text += c;
    }
    return Signed(v < 0, std::move(text));
  }
  return Signed(v < 0, GroupedDouble(b, decFormat));
}

std::string ShowDoubleInShortString(const ZVDouble& iValue) {
  return ShowDoubleInShortString(iValue, true, ShowScientificOption(), false);
}

std::string ShowDoubleInShortString(const ZVDouble& iValue, bool needToShowSmallDecimals) {
  return ShowDoubleInShortString(iValue, needToShowSmallDecimals, ShowScientificOption(), false);
}

std::string ShowDoubleInShortStringRoundSignificand(const ZVDouble& iValue) {
  return ShowDoubleInShortString(iValue, true, ShowScientificOption(), true);
}

namespace {

// Declared ahead because the memo lookup below calls it before its definition.
std::string FormatShort(const ZVDouble& iValue, bool needToShowSmallDecimals,
                        bool showInScientific, bool roundSig);

// The screens write the same few amounts again at every refresh (each buy button's price at
// each change of gold): the last texts are kept, keyed by everything the text depends on.
struct ShortTextMemo {
  // The threshold is stored as its bit pattern, like the other parts of the key, so a match is
  // plain integer equality.
  struct Entry {
    std::uint64_t significand = 0, exponent = 0, minScientific = 0;
    unsigned flags = 0;  // 0: empty
    std::string text;
  };
  static constexpr std::size_t kSize = 256;
  std::array<Entry, kSize> entries;
};

// Copies the representation instead of converting the value, so even a NaN equals itself when used
// as a key.
std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

// Looks in one slot picked by a hash and compares the full key there, so a collision costs a fresh
// formatting but cannot return another amount's text. The new amount then replaces the old one in
// that slot.
std::string ShowDoubleInShortString(const ZVDouble& iValue, bool needToShowSmallDecimals,
                                    bool showInScientific, bool roundSig) {
  const auto [significand, exponent] = iValue.Bits();
  // The threshold joins the key only while scientific notation is on; otherwise the text does not
  // depend on it.
  const std::uint64_t minScientific = showInScientific ? Bits(MinScientific()) : 0;
  // The 8 is always set, so the flags are never 0 and an empty entry cannot match.
  const unsigned flags = 8u | (needToShowSmallDecimals ? 1u : 0u) | (showInScientific ? 2u : 0u) |
                         (roundSig ? 4u : 0u);
  std::uint64_t h = significand * 0x9E3779B97F4A7C15ull ^ (exponent + flags) * 0xC2B2AE3D27D4EB4Full;
  h ^= minScientific;
  // Each thread has its own table, so no lock is needed.
  thread_local ShortTextMemo memo;
  // The modulo by 256 keeps only the low eight bits, so the shift first mixes higher bits into
  // them.
  ShortTextMemo::Entry& e = memo.entries[(h ^ (h >> 29)) % ShortTextMemo::kSize];
  if (e.flags == flags && e.significand == significand && e.exponent == exponent &&
      e.minScientific == minScientific) {
    return e.text;
  }
  // The text is built before the key is changed; if formatting throws, the slot still holds a
  // matching key and text.
  e.text = FormatShort(iValue, needToShowSmallDecimals, showInScientific, roundSig);
  e.significand = significand;
  e.exponent = exponent;
  e.minScientific = minScientific;
  e.flags = flags;
  return e.text;
}

// Keeps a single text in the object and formats again only when the value, the flags or the
// threshold in use differ. The result refers to that kept text, so the next call with another
// amount rewrites it; copy it to hold on to it.
const std::string& KeptShortText::Of(const ZVDouble& value, bool needToShowSmallDecimals) {
  // Read once, so that the key and the text are made with the same option.
  const bool scientific = ShowScientificOption();
  const auto [significand, exponent] = value.Bits();
  const std::uint64_t minScientific = scientific ? Bits(MinScientific()) : 0;
  const unsigned flags = 8u | (needToShowSmallDecimals ? 1u : 0u) | (scientific ? 2u : 0u);
  if (flags != flags_ || significand != significand_ || exponent != exponent_ ||
      minScientific != minScientific_) {
    text_ = ShowDoubleInShortString(value, needToShowSmallDecimals, scientific, false);
    significand_ = significand;
    exponent_ = exponent;
    minScientific_ = minScientific;
    flags_ = flags;
  }
  return text_;
}

namespace {

// Writes the amount from its significand and decimal exponent, so it also handles amounts beyond
// the range of a double. Infinity, near zero and NaN are settled before any arithmetic on the
// exponent.
std::string FormatShort(const ZVDouble& iValue, bool needToShowSmallDecimals,
                        bool showInScientific, bool roundSig) {
  if (iValue.infinitySign() != 0) return iValue.infinitySign() < 0 ? "-00" : "+00";
  static const ZVDouble kTiny(0.0001);
  static const ZVDouble kThousand(1000);
  if (ZVDouble::Abs(iValue) < kTiny) return "0";
  if (iValue.isNaN()) return "NaN";
  bool negative = iValue < ZVDouble::Zero;
  ZVDouble value = ZVDouble::Abs(iValue);
  if (needToShowSmallDecimals) {
    // Converting to double is possible here because the magnitude is below 1000; the signed value
    // goes in, so the sign is already in the text.
    if (value < kThousand) return SmallDecimals(static_cast<double>(iValue));
  } else {
    if (value < ZVDouble::One) return "0";
    value = ZVDouble::Floor(value);
  }
  // Has to come before the exponent and significand are read: the steps below count on a
  // significand from 1 to below 10.
  value.FixSignificand();
  // An exponent beyond 32 bits would not fit the cast to int below, so such an amount is shown as
  // infinite.
  if (value.Exponent() > 2147483647.0) return negative ? "-00" : "+00";
  if (showInScientific && value >= ZVDouble(MinScientific())) {
    std::string text;
    for (char c : value.ToString("2")) {
      if (c != '+') text += c;
    }
    return Signed(negative, std::move(text));
  }
  const Lookup& t = Tables();
  int g = static_cast<int>(value.Exponent());
  // Reached only without small decimals, so the value is already a whole number from 1 to 999.
  if (g < 3) return Signed(negative, t.value1[std::abs(static_cast<std::int32_t>(value))]);
  // Scales to hundredths of the displayed mantissa. 12346 has significand 1.2346 and g = 4, so m
  // is 1234.6: cut it gives "12.34K", rounded "12.35K".
  double m = value.Significand() * std::pow(10.0, g % 3 + 2);
  // Rounding can reach the cap: 999996 has m = 99999.6, which rounds to 100000, the last value
  // that the tables can write.
  std::int64_t h = std::min<std::int64_t>(roundSig ? std::llrint(m) : CutToWhole(m), 100000);
  std::string out;
  out.reserve(12);
  out += t.value1[h / 100];
  out += '.';
  out += t.value2[h % 100];
  if (g / 3 < kExpLookupSize) {
    out += t.exp[g / 3];
  } else {
    // Carries on where the table ends: group 18257 gives "aaaa", the name after "zzz".
    out += ExponentToLetterNotation(value);
  }
  return Signed(negative, std::move(out));
}

}  // namespace

std::string ExponentToLetterNotation(const ZVDouble& value) {
  // Wide arithmetic: exponents up to 1e12 pass the 32-bit range.
  std::int64_t a = static_cast<std::int64_t>(std::trunc(value.Exponent() / 3));
  static const char* const kSmall[] = {"", "K", "M", "B", "T"};
  // An exponent of -3 or less has no suffix; -1 and -2 truncate to group 0, whose suffix is empty
  // too.
  if (a < 0) return "";
  if (a < 5) return kSmall[a];
  return Letters(a + 21);
}

std::string ShowDoubleInScientific(const ZVDouble& value, int numDecimalPlaces) {
  return value.ToString(std::to_string(numDecimalPlaces), "E", "0");
}

// Takes the largest numeral that fits, then goes on with the remainder: 1994 gives M, CM, XC and
// IV, "MCMXCIV". Zero and negative values give an empty text.
std::string GetRomanNumerals(int value) {
  std::string out;
  for (const auto& [number, letters] : Tables().romanNumerals) {
    if (value >= number) {
      for (int i = value / number; i > 0; --i) out += letters;
      value %= number;
    }
  }
  return out;
}

std::string GetPercentString(float percent) {
  // 0.285f shows "29%", as written, where its nearest double would round down to "28%".
  std::string out;
  NetFormat::AppendCustom(out, NetFormat::SingleAsDouble(percent), "0%");
  return out;
}

int GetNumDigits(int value) {
  // Zero needs its own answer because its logarithm is minus infinity.
  if (value == 0) return 1;
  return static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(value))) + 1));
}

// Counts from 0 at the units and ignores the sign: for 1234, n = 0 gives 4 and n = 2 gives 2.
int GetNthDigit(int value, int n) {
  // Widened before abs, since the lowest 32-bit integer has no positive counterpart in 32 bits.
  std::int64_t v = std::abs(static_cast<std::int64_t>(value));
  int digits = v == 0 ? 1 : static_cast<int>(std::floor(std::log10(static_cast<double>(v)) + 1));
  // n equal to the digit count is allowed and gives 0, the place before the first digit.
  if (n < 0 || n > digits) {
    platform::LogError("ZVTool",
                       "Invalid index: " + std::to_string(n) + " for value " + std::to_string(v));
    return 0;
  }
  // Needs 64 bits: a ten-digit value with n = 10 divides by 10,000,000,000.
  auto power = static_cast<std::int64_t>(std::pow(10.0f, static_cast<float>(n)));
  return static_cast<int>(v / power % 10);
}

// Reads the first two parts of the version as one decimal number, so "1.23.4" gives 1.23. An empty
// text or one without a dot gives 0 silently; parts that do not form a number give 0 with an error
// logged.
double GetMajorAppVersion(std::string_view appVersion) {
  if (appVersion.empty()) return 0;
  size_t dot = appVersion.find('.');
  if (dot == std::string_view::npos) return 0;
  size_t next = appVersion.find('.', dot + 1);
  std::string_view minor = appVersion.substr(
      dot + 1, next == std::string_view::npos ? std::string_view::npos : next - dot - 1);
  std::string text(appVersion.substr(0, dot));
  text += '.';
  text.append(minor);
  double result = 0;
  // Read as one number, exactly as the joined text would be: "1.5e3" is 1500, "1e3.5" is no number.
  if (!NetFormat::TryParseDouble(text, result, true)) {
    platform::LogError("ZVTool",
                       "FormatException: Input string was not in a correct format. (version \"" +
                           std::string(appVersion.substr(0, 40)) + "\")");
    return 0;
  }
  return result;
}

// The view points into the static table, so it stays valid after the call. A group outside the
// table gives an empty view, as group 0 does.
std::string_view ExpLookup(int group) {
  if (group < 0 || group >= kExpLookupSize) return {};
  return Tables().exp[group];
}

}  // namespace ZVTool
