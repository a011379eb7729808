#pragma once
// The number type of every large game amount: a decimal significand times a power of ten whose
// exponent is itself a double, so amounts up to 1e(1e12) can be added, multiplied, raised to
// powers, compared and written as text. A small value type: no operation allocates except the
// text ones.
#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/EnumNames.h"
#include "platform/net/Json.h"

// The two midpoint rules of decimal rounding.
ZV_ENUM_SEQUENTIAL(MidpointRounding, ToEven, AwayFromZero)

class ZVDouble {
 public:
  static const ZVDouble Zero;
  static const ZVDouble One;
  static const ZVDouble MinusOne;
  static const ZVDouble PositiveInfinity;
  static const ZVDouble NegativeInfinity;
  static const ZVDouble NaN;
  static const ZVDouble MaxValue;
  static const ZVDouble MinValue;
  static const ZVDouble MAX_INT;
  static const ZVDouble MIN_INT;
  static const ZVDouble MAX_LONG;
  static const ZVDouble MIN_LONG;
  static const ZVDouble MAX_FLOAT;
  static const ZVDouble MIN_FLOAT;
  static const ZVDouble MAX_DOUBLE;
  static const ZVDouble MIN_DOUBLE;

  // Zero.
  constexpr ZVDouble() = default;
  ZVDouble(double value);  // NOLINT: amounts convert implicitly, as plain numbers do
  template <typename T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, double>)
      ZVDouble(T value)
      : ZVDouble(static_cast<double>(value)) {}  // NOLINT
  ZVDouble(double sig, double exp);
  // The same as Parse.
  explicit ZVDouble(std::string_view value);

  // Field by field, without normalising (the statics MaxValue and MinValue, tests, storage).
  static constexpr ZVDouble Raw(double significand, double exponent, int infinitySign = 0,
                                bool isNaN = false) {
    ZVDouble v;
    v.significand_ = significand;
    v.exponent_ = exponent;
    v.infinitySign = infinitySign;
    v.isNaN = isNaN;
    return v;
  }

  double Significand() const { return significand_; }
  double Exponent() const { return exponent_; }
  bool isZero() const { return significand_ == 0; }

  ZVDouble operator+() const { return *this; }
  ZVDouble operator-() const;
  friend ZVDouble operator+(const ZVDouble& a, const ZVDouble& b) { return Add(a, b, false); }
  friend ZVDouble operator-(const ZVDouble& a, const ZVDouble& b) { return Add(a, b, true); }
  friend ZVDouble operator*(const ZVDouble& a, const ZVDouble& b) { return Multiply(a, b); }
  // Throws std::invalid_argument("NOT_DIVISIBLE_BY_ZERO") for a zero divisor.
  friend ZVDouble operator/(const ZVDouble& a, const ZVDouble& b) { return Divide(a, b); }
  ZVDouble& operator+=(const ZVDouble& b) { return *this = *this + b; }
  ZVDouble& operator-=(const ZVDouble& b) { return *this = *this - b; }
  ZVDouble& operator*=(const ZVDouble& b) { return *this = *this * b; }
  ZVDouble& operator/=(const ZVDouble& b) { return *this = *this / b; }

  friend bool operator==(const ZVDouble& a, const ZVDouble& b) {
    return !a.isNaN && !b.isNaN && a.Equals(b);
  }
  friend bool operator!=(const ZVDouble& a, const ZVDouble& b) { return !(a == b); }
  friend bool operator<(const ZVDouble& a, const ZVDouble& b) {
    return !a.isNaN && !b.isNaN && a.CompareTo(b) < 0;
  }
  friend bool operator<=(const ZVDouble& a, const ZVDouble& b) {
    return !a.isNaN && !b.isNaN && a.CompareTo(b) <= 0;
  }
  friend bool operator>(const ZVDouble& a, const ZVDouble& b) {
    return !a.isNaN && !b.isNaN && a.CompareTo(b) > 0;
  }
  friend bool operator>=(const ZVDouble& a, const ZVDouble& b) {
    return !a.isNaN && !b.isNaN && a.CompareTo(b) >= 0;
  }

  // Both NaN counts as equal here, unlike ==.
  bool Equals(const ZVDouble& other) const;
  // False for an empty value or one that holds no ZVDouble.
  bool Equals(const std::any& other) const;
  // -1, 0 or +1; NaN sorts below everything but itself.
  int CompareTo(const ZVDouble& other) const;
  // An empty value gives +1; one holding no ZVDouble throws std::invalid_argument.
  int CompareTo(const std::any& other) const;
  std::int32_t GetHashCode() const;

  // Default text: significand with six decimals, "e", signed exponent of at least 3 digits.
  std::string ToString() const;
  // `format` is a whole number of decimals; anything else throws NetFormat::FormatError.
  std::string ToString(std::string_view format) const;
  std::string ToString(std::string_view format, std::string_view exponentString,
                       std::string_view exponentFormat) const;
  void AppendTo(std::string& out, std::string_view format, std::string_view exponentString,
                std::string_view exponentFormat) const;

  void SetPrecision(int digits, MidpointRounding mode);
  void FixSignificand();

  explicit operator std::int32_t() const;
  explicit operator std::int64_t() const;
  explicit operator float() const;
  explicit operator double() const;
  explicit operator std::string() const { return ToString(); }

  static ZVDouble Pow(const ZVDouble& value, double y);
  static ZVDouble Log10(const ZVDouble& val);
  static ZVDouble Log(const ZVDouble& val);
  static ZVDouble Log(const ZVDouble& val, double newBase);
  static ZVDouble Round(const ZVDouble& val, int digits, MidpointRounding mode);
  static ZVDouble Ceiling(const ZVDouble& val);
  static ZVDouble Floor(const ZVDouble& val);
  static ZVDouble Abs(const ZVDouble& val);
  static ZVDouble Max(const ZVDouble& a, const ZVDouble& b);
  // Throws std::invalid_argument for an empty list.
  static ZVDouble Max(std::span<const ZVDouble> values);
  static ZVDouble Min(const ZVDouble& a, const ZVDouble& b);
  static ZVDouble Clamp(const ZVDouble& val, const ZVDouble& min, const ZVDouble& max);
  static bool ApproxEquals(const ZVDouble& d1, const ZVDouble& d2, double eps);
  static bool GreaterThanOrApproxEqual(const ZVDouble& d1, const ZVDouble& d2, double eps);
  static bool SignificantRoundedEqual(const ZVDouble& d1, const ZVDouble& d2, int digits,
                                      MidpointRounding mode);
  static bool GreaterThanOrSignificantRoundedEqual(const ZVDouble& d1, const ZVDouble& d2,
                                                   int digits, MidpointRounding mode);
  static bool IsInfinity(const ZVDouble& v) { return v.infinitySign != 0; }
  static bool IsPositiveInfinity(const ZVDouble& v) { return v.infinitySign == 1; }
  static bool IsNegativeInfinity(const ZVDouble& v) { return v.infinitySign == -1; }
  static bool IsNaN(const ZVDouble& v) { return v.isNaN; }

  // Throws std::invalid_argument("FAILED_TO_PARSE_ZVDOUBLE").
  static ZVDouble Parse(std::string_view value);
  // Never throws; logs the failure when printError is set (an empty text logs nothing).
  static bool TryParse(std::string_view value, ZVDouble& result, bool printError);

  // Rounds to 0..15 decimal places, midpoints by `mode`; NaN and magnitudes of 1e16 and more come
  // back unchanged. Other digit counts throw std::invalid_argument.
  static double RoundDouble(double value, int digits, MidpointRounding mode);

 private:
  static ZVDouble Add(const ZVDouble& a, const ZVDouble& b, bool subtract);
  static ZVDouble Multiply(const ZVDouble& a, const ZVDouble& b);
  static ZVDouble Divide(const ZVDouble& a, const ZVDouble& b);
  static ZVDouble Finish(double s, double e);
  static ZVDouble Limit(double s, double e);

  double significand_ = 0;
  double exponent_ = 0;

 public:
  int infinitySign = 0;
  bool isNaN = false;
};

static_assert(std::is_trivially_copyable_v<ZVDouble>);

// Stored as the text of ToString("15"), which Parse reads back; reading accepts a number or a
// text and gives zero (logged) for anything else.
void to_json(platform::Json& j, const ZVDouble& v);
void from_json(const platform::Json& j, ZVDouble& v);

template <>
struct std::hash<ZVDouble> {
  std::size_t operator()(const ZVDouble& v) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(v.GetHashCode()));
  }
};
