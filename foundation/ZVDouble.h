#pragma once
// The number type of every large game amount: a decimal significand times a power of ten whose
// exponent is itself a double, so amounts up to 1e(1e12) can be added, multiplied, raised to
// powers, compared and written as text. A small value type: no operation allocates except the
// text ones.
#include <any>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/EnumNames.h"
#include "foundation/ZVDoublePowers.h"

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

  // Field by field, without normalising (the statics MaxValue and MinValue, tests, storage). The
  // flags must match the significand, as every operation leaves them: an infinite one for
  // infinitySign, NaN for isNaN. Comparisons of positive amounts read the significand alone.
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
    if (BothPositive(a, b)) [[likely]] {
      return PositiveLess(a, b);
    }
    return !a.isNaN && !b.isNaN && a.CompareGeneral(b) < 0;
  }
  friend bool operator<=(const ZVDouble& a, const ZVDouble& b) {
    if (BothPositive(a, b)) [[likely]] {
      return !PositiveGreater(a, b);
    }
    return !a.isNaN && !b.isNaN && a.CompareGeneral(b) <= 0;
  }
  friend bool operator>(const ZVDouble& a, const ZVDouble& b) {
    if (BothPositive(a, b)) [[likely]] {
      return PositiveGreater(a, b);
    }
    return !a.isNaN && !b.isNaN && a.CompareGeneral(b) > 0;
  }
  friend bool operator>=(const ZVDouble& a, const ZVDouble& b) {
    if (BothPositive(a, b)) [[likely]] {
      return !PositiveLess(a, b);
    }
    return !a.isNaN && !b.isNaN && a.CompareGeneral(b) >= 0;
  }

  // Both NaN counts as equal here, unlike ==.
  bool Equals(const ZVDouble& other) const {
    if (isNaN && other.isNaN) return true;
    return significand_ == other.significand_ && exponent_ == other.exponent_;
  }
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
  // Sums, products and comparisons of two finite non-zero amounts are inline and branch little;
  // NaN, infinities, zeros, non-whole exponent gaps and results far out of [1, 10) take the
  // general forms, which give the same fields bit for bit.
  static ZVDouble Add(const ZVDouble& a, const ZVDouble& b, bool subtract);
  static ZVDouble AddGeneral(const ZVDouble& a, const ZVDouble& b, bool subtract);
  static ZVDouble Multiply(const ZVDouble& a, const ZVDouble& b);
  static ZVDouble MultiplyGeneral(const ZVDouble& a, const ZVDouble& b);
  static ZVDouble Divide(const ZVDouble& a, const ZVDouble& b);
  // Both significands positive and finite: the amounts the inline comparisons order. Read from
  // the significands alone, as the flags follow them (an infinity's significand is infinite, a
  // NaN's is NaN), which saves loading the flags.
  static bool BothPositive(const ZVDouble& a, const ZVDouble& b);
  static bool PositiveLess(const ZVDouble& a, const ZVDouble& b);
  static bool PositiveGreater(const ZVDouble& a, const ZVDouble& b);
  int CompareGeneral(const ZVDouble& other) const;
  // A finished sum or product: significand in [1, 10) and the exponent limit applied.
  static ZVDouble Finish(double s, double e);
  // Finish for |s| in [1, 100), where normalised operands land; the rest goes to Finish.
  static ZVDouble FinishNear(double s, double e);
  static ZVDouble Limit(double s, double e);

  double significand_ = 0;
  double exponent_ = 0;

 public:
  int infinitySign = 0;
  bool isNaN = false;
};

static_assert(std::is_trivially_copyable_v<ZVDouble>);

inline ZVDouble ZVDouble::Limit(double s, double e) {
  constexpr double kMaxExponent = 1e12;
  if (e >= kMaxExponent && s > 0 && (e > kMaxExponent || s > 1)) return PositiveInfinity;
  if (e >= kMaxExponent && s < 0 && (e > kMaxExponent || s < -1)) return NegativeInfinity;
  return Raw(s, e);
}

inline ZVDouble ZVDouble::FinishNear(double s, double e) {
  double a = std::fabs(s);
  if (!(a >= 1 && a < 100)) [[unlikely]] {
    return Finish(s, e);
  }
  // One decade over about half the time: choosing the divisor and the step keeps the branch out.
  // The step is subtracted: e - 0.0 keeps an exponent of -0, where e + 0.0 would make it +0.
  bool over = a >= 10;
  s /= over ? 10.0 : 1.0;
  e -= over ? -1.0 : 0.0;
  return Limit(s, e);
}

inline ZVDouble ZVDouble::Add(const ZVDouble& a, const ZVDouble& b, bool subtract) {
  // A NaN gap (a NaN exponent, or two equal infinite ones) leaves both operands unscaled.
  double gap = a.exponent_ - b.exponent_;
  if ((a.isNaN | b.isNaN | (a.infinitySign != 0) | (b.infinitySign != 0)) || gap != gap)
      [[unlikely]] {
    return AddGeneral(a, b, subtract);
  }
  // The operand with the smaller exponent is scaled by 10^-|gap|. From 10^-324 down a double is
  // zero, so every larger gap reads the table's first (zero) entry.
  constexpr double kFloor = zvdouble_detail::kMinPowerOfTen;
  double down = -std::fabs(gap);
  down = down < kFloor ? kFloor : down;
  int k = static_cast<int>(down);
  if (k != down) [[unlikely]] {
    return AddGeneral(a, b, subtract);  // a non-whole gap takes std::pow
  }
  double scale = zvdouble_detail::kPowersOfTen[k - zvdouble_detail::kMinPowerOfTen];
  bool bLarger = gap < 0;
  double sa = a.significand_ * (bLarger ? scale : 1.0);
  double sb = (subtract ? -b.significand_ : b.significand_) * (bLarger ? 1.0 : scale);
  return FinishNear(sa + sb, bLarger ? b.exponent_ : a.exponent_);
}

inline ZVDouble ZVDouble::Multiply(const ZVDouble& a, const ZVDouble& b) {
  if (a.isNaN | b.isNaN | (a.infinitySign != 0) | (b.infinitySign != 0)) [[unlikely]] {
    return MultiplyGeneral(a, b);
  }
  return FinishNear(a.significand_ * b.significand_, a.exponent_ + b.exponent_);
}

inline bool ZVDouble::BothPositive(const ZVDouble& a, const ZVDouble& b) {
  // Positive finite doubles are the bit patterns 1 to 0x7FEFFFFFFFFFFFFF; one less than those, as
  // unsigned numbers, are the ones below the largest finite pattern. Zeros wrap round to the top.
  constexpr std::uint64_t kLargest = 0x7FEFFFFFFFFFFFFF;
  std::uint64_t x = std::bit_cast<std::uint64_t>(a.significand_) - 1;
  std::uint64_t y = std::bit_cast<std::uint64_t>(b.significand_) - 1;
  return (x > y ? x : y) < kLargest;
}

// Equal exponents leave it to the significands, other exponents decide alone; a NaN exponent
// (only Raw makes one) counts as greater on both sides, as in the general form. Bitwise & and |
// keep the outcome, as likely one way as the other, out of the branch predictor.
inline bool ZVDouble::PositiveLess(const ZVDouble& a, const ZVDouble& b) {
  return (a.exponent_ < b.exponent_) |
         ((a.exponent_ == b.exponent_) & (a.significand_ < b.significand_));
}

inline bool ZVDouble::PositiveGreater(const ZVDouble& a, const ZVDouble& b) {
  return (!(a.exponent_ < b.exponent_)) &
         ((a.exponent_ != b.exponent_) | (a.significand_ > b.significand_));
}

inline int ZVDouble::CompareTo(const ZVDouble& other) const {
  if (BothPositive(*this, other)) [[likely]] {
    return static_cast<int>(PositiveGreater(*this, other)) -
           static_cast<int>(PositiveLess(*this, other));
  }
  return CompareGeneral(other);
}

// Amounts travel in JSON by foundation/ZVDoubleJson.h. Where that is not seen the JSON library
// would take the explicit string conversion (six decimals): these make that fail to compile.
template <typename J>
void to_json(J& j, const ZVDouble& v) = delete;
template <typename J>
void from_json(const J& j, ZVDouble& v) = delete;

template <>
struct std::hash<ZVDouble> {
  std::size_t operator()(const ZVDouble& v) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(v.GetHashCode()));
  }
};
