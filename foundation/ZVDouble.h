#pragma once
// The number type of every large game amount: a decimal significand times a power of ten whose
// exponent is itself a double, so amounts up to 1e(1e12) can be added, multiplied, raised to
// powers, compared and written as text. A small value type: no operation allocates except the
// text ones. Sixteen bytes, the two doubles alone, so a value travels in two registers: the
// infinity sign and the NaN flag are read from the significand, which holds the infinity or the
// NaN itself.
#include <any>
#include <array>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

  // Field by field, without normalising (the statics MaxValue and MinValue, tests, storage).
  // Set flags put their NaN or infinity into the significand, where the value keeps them.
  static constexpr ZVDouble Raw(double significand, double exponent, int infinity = 0,
                                bool nan = false) {
    ZVDouble v;
    v.significand_ = nan            ? std::numeric_limits<double>::quiet_NaN()
                     : infinity > 0 ? std::numeric_limits<double>::infinity()
                     : infinity < 0 ? -std::numeric_limits<double>::infinity()
                                    : significand;
    v.exponent_ = exponent;
    return v;
  }

  double Significand() const { return significand_; }
  double Exponent() const { return exponent_; }
  // The representation's bits (significand, exponent): equal bits give equal results and texts,
  // so a value kept for an input compares by them (a -0 or a NaN is an input like any other).
  std::array<std::uint64_t, 2> Bits() const {
    return {std::bit_cast<std::uint64_t>(significand_), std::bit_cast<std::uint64_t>(exponent_)};
  }
  bool isZero() const { return significand_ == 0; }
  // +1 or -1 for an infinite amount, 0 for every finite one.
  int infinitySign() const { return std::isinf(significand_) ? (significand_ > 0 ? 1 : -1) : 0; }
  bool isNaN() const { return significand_ != significand_; }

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
    return !a.isNaN() && !b.isNaN() && a.Equals(b);
  }
  friend bool operator!=(const ZVDouble& a, const ZVDouble& b) { return !(a == b); }
  friend bool operator<(const ZVDouble& a, const ZVDouble& b) {
    if (BothPositive(a, b)) [[likely]] {
      return PositiveLess(a, b);
    }
    return !a.isNaN() && !b.isNaN() && a.CompareGeneral(b) < 0;
  }
  friend bool operator<=(const ZVDouble& a, const ZVDouble& b) {
    if (BothPositive(a, b)) [[likely]] {
      return !PositiveGreater(a, b);
    }
    return !a.isNaN() && !b.isNaN() && a.CompareGeneral(b) <= 0;
  }
  friend bool operator>(const ZVDouble& a, const ZVDouble& b) {
    if (BothPositive(a, b)) [[likely]] {
      return PositiveGreater(a, b);
    }
    return !a.isNaN() && !b.isNaN() && a.CompareGeneral(b) > 0;
  }
  friend bool operator>=(const ZVDouble& a, const ZVDouble& b) {
    if (BothPositive(a, b)) [[likely]] {
      return !PositiveLess(a, b);
    }
    return !a.isNaN() && !b.isNaN() && a.CompareGeneral(b) >= 0;
  }

  // Both NaN counts as equal here, unlike ==.
  bool Equals(const ZVDouble& other) const {
    if (isNaN() && other.isNaN()) return true;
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
  static bool IsInfinity(const ZVDouble& v) { return std::isinf(v.significand_); }
  static bool IsPositiveInfinity(const ZVDouble& v) { return v.infinitySign() == 1; }
  static bool IsNegativeInfinity(const ZVDouble& v) { return v.infinitySign() == -1; }
  static bool IsNaN(const ZVDouble& v) { return v.isNaN(); }

  // Throws std::invalid_argument("FAILED_TO_PARSE_ZVDOUBLE").
  static ZVDouble Parse(std::string_view value);
  // Never throws; logs the failure when printError is set (an empty text logs nothing).
  static bool TryParse(std::string_view value, ZVDouble& result, bool printError);

  // Rounds to 0..15 decimal places, midpoints by `mode`; NaN and magnitudes of 1e16 and more come
  // back unchanged. Other digit counts throw std::invalid_argument.
  static double RoundDouble(double value, int digits, MidpointRounding mode);

 private:
  // Sums, products and comparisons of two finite amounts are inline and branch only where the
  // outcome is nearly always the same; NaN, infinities, zeros, non-whole exponent gaps and
  // results out of [1, 100) take the general forms, which give the same fields bit for bit.
  static ZVDouble Add(const ZVDouble& a, const ZVDouble& b, bool subtract);
  static ZVDouble AddGeneral(const ZVDouble& a, const ZVDouble& b, bool subtract);
  // The aligned sum s over the larger exponent e outside the inline forms: out of [1, 100), near
  // the exponent limit, or made of a NaN or an infinite operand.
  static ZVDouble AddRest(double s, double e, const ZVDouble& a, const ZVDouble& b, bool subtract);
  static ZVDouble Multiply(const ZVDouble& a, const ZVDouble& b);
  static ZVDouble MultiplyGeneral(const ZVDouble& a, const ZVDouble& b);
  static ZVDouble Divide(const ZVDouble& a, const ZVDouble& b);
  // Both significands positive and finite: the amounts the inline comparisons order.
  static bool BothPositive(const ZVDouble& a, const ZVDouble& b);
  static bool PositiveLess(const ZVDouble& a, const ZVDouble& b);
  static bool PositiveGreater(const ZVDouble& a, const ZVDouble& b);
  int CompareGeneral(const ZVDouble& other) const;
  // Every Pow the inline form does not finish: special values, and powers below 1 or from 1e12 on.
  static ZVDouble PowGeneral(const ZVDouble& value, double y);
  // A finished sum or product: significand in [1, 10) and the exponent limit applied.
  static ZVDouble Finish(double s, double e);
  // |s| in [1, 100), where sums and products of normalised operands land, and Finish for it.
  static bool NearOne(double s);
  static ZVDouble FinishNear(double s, double e);
  // The exponent limit; past 1e12 the general form decides.
  static ZVDouble Limit(double s, double e);
  static ZVDouble LimitGeneral(double s, double e);

  double significand_ = 0;
  double exponent_ = 0;
};

static_assert(sizeof(ZVDouble) == 2 * sizeof(double) && std::is_trivially_copyable_v<ZVDouble>);

namespace zvdouble_detail {

// The largest finite exponent: above it, and at it with a significand beyond +-1, an amount is
// infinite.
inline constexpr double kMaxExponent = 1e12;

// The widest exponent gap that scales by a non-zero power: 10^-351 and below are zero.
inline constexpr double kWidestGap = -kMinPowerOfTen;

// From 18 decades apart, the smaller of two normalised significands scales to under 10 x 10^-18,
// below half a unit in the last place of the larger one (2^-54 at 1, where the step below is
// finest): the sum is the larger operand as it is, also for a gap that is not whole.
inline constexpr double kNegligibleGap = 18;

// A whole gap k in [-351, 351] scales the first significand by 10^min(k, 0) and the second by
// 10^min(-k, 0), both from the table; one row of the two holds them side by side at [k + 351].
struct GapScales {
  double first;
  double second;
};
inline constexpr std::array<GapScales, 2 * -kMinPowerOfTen + 1> kGapScales = [] {
  std::array<GapScales, 2 * -kMinPowerOfTen + 1> rows{};
  for (int k = kMinPowerOfTen; k <= -kMinPowerOfTen; ++k) {
    rows[static_cast<std::size_t>(k - kMinPowerOfTen)] = {
        k < 0 ? kPowersOfTen[static_cast<std::size_t>(k - kMinPowerOfTen)] : 1.0,
        k > 0 ? kPowersOfTen[static_cast<std::size_t>(-k - kMinPowerOfTen)] : 1.0};
  }
  return rows;
}();

// Adding 1.5 x 2^52 + 351 to a gap in [-351, 351] rounds it to whole and leaves k + 351 in the low
// bits of the sum: the row, and (subtracted again) the test that the gap was whole, without the
// two conversions between double and integer.
inline constexpr double kGapRowBias = 6755399441055744.0 + kWidestGap;
inline std::uint32_t GapRow(double biased) {
  return static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(biased));
}

// |s| in [lo, hi) for lo and hi positive: the magnitude's bits doubled (the sign shifted out)
// order as the magnitudes do, and NaN lies above them all.
inline bool MagnitudeIn(double s, double lo, double hi) {
  std::uint64_t low = std::bit_cast<std::uint64_t>(lo) << 1;
  return (std::bit_cast<std::uint64_t>(s) << 1) - low <
         (std::bit_cast<std::uint64_t>(hi) << 1) - low;
}

// The two exponents' gap clamped to +-kWidestGap, NaN kept (min and max as the processor does
// them, which return their second operand for a NaN), and the larger exponent, the first one on
// a tie. Neither is a branch: which operand is larger is as likely one way as the other. Loaded
// straight into vector registers, which leaves their upper halves zero without further moves.
#if defined(__SSE2__)
inline void GapAndLarger(const double* first, const double* second, double& gap, double& larger) {
  __m128d a = _mm_load_sd(first);
  __m128d b = _mm_load_sd(second);
  __m128d g = _mm_min_sd(_mm_set_sd(kWidestGap), _mm_sub_sd(a, b));
  gap = _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(-kWidestGap), g));
  larger = _mm_cvtsd_f64(_mm_max_sd(b, a));
}
#else
inline void GapAndLarger(const double* first, const double* second, double& gap, double& larger) {
  double d = *first - *second;
  double g = kWidestGap < d ? kWidestGap : d;
  gap = -kWidestGap > g ? -kWidestGap : g;
  larger = *second > *first ? *second : *first;
}
#endif

}  // namespace zvdouble_detail

inline ZVDouble ZVDouble::Limit(double s, double e) {
  if (e >= zvdouble_detail::kMaxExponent) [[unlikely]] {
    return LimitGeneral(s, e);
  }
  return Raw(s, e);
}

inline bool ZVDouble::NearOne(double s) {
  double a = std::fabs(s);
  return a >= 1 && a < 100;
}

inline ZVDouble ZVDouble::FinishNear(double s, double e) {
  // The carry into the next decade stays a branch: it follows the magnitudes, mostly one way for
  // amounts far apart, and dividing every sum and product (by 1 or by 10) costs more than its
  // misses.
  if (std::fabs(s) >= 10) {
    s /= 10;
    e += 1;
  }
  return Limit(s, e);
}

inline ZVDouble ZVDouble::Add(const ZVDouble& a, const ZVDouble& b, bool subtract) {
  using namespace zvdouble_detail;
  double gap;
  double e;
  GapAndLarger(&a.exponent_, &b.exponent_, gap, e);
  // Far apart (a NaN gap is not): the larger operand.
  if (std::fabs(gap) >= kNegligibleGap) {
    if (MagnitudeIn(a.significand_, 1, 10) && MagnitudeIn(b.significand_, 1, 10) &&
        e < kMaxExponent) [[likely]] {
      // Which one is larger is as likely one way as the other: the address is computed, where
      // a conditional would become a branch.
      std::uintptr_t second = !(gap > 0);
      std::uintptr_t pa = reinterpret_cast<std::uintptr_t>(&a);
      std::uintptr_t pb = reinterpret_cast<std::uintptr_t>(&b);
      ZVDouble r = *reinterpret_cast<const ZVDouble*>(pa ^ ((pa ^ pb) & (0 - second)));
      if (subtract) {
        r.significand_ = std::bit_cast<double>(std::bit_cast<std::uint64_t>(r.significand_) ^
                                               (static_cast<std::uint64_t>(second) << 63));
      }
      return r;
    }
  }
  // Each operand is scaled by 10^min(its exponent - the other's, 0): the smaller one by 10^-|gap|,
  // the larger one by 1, which leaves it exact. A NaN gap (a NaN exponent, or two equal infinite
  // ones) and a non-whole one within the table take the general form; wider gaps scale by zero,
  // as std::pow does.
  double biased = gap + kGapRowBias;
  if (biased - kGapRowBias != gap) [[unlikely]] {
    return AddGeneral(a, b, subtract);
  }
  const GapScales& scales = kGapScales[GapRow(biased)];
  double sb = subtract ? -b.significand_ : b.significand_;
  double s = a.significand_ * scales.first + sb * scales.second;
  // The carry stays a branch, as in FinishNear. An infinite or NaN operand leaves the sum infinite
  // or NaN, outside both decades.
  if (e < kMaxExponent - 1) [[likely]] {
    if (MagnitudeIn(s, 1, 10)) return Raw(s, e);
    if (MagnitudeIn(s, 10, 100)) return Raw(s / 10, e + 1);
  }
  return AddRest(s, e, a, b, subtract);
}

inline ZVDouble ZVDouble::Multiply(const ZVDouble& a, const ZVDouble& b) {
  double s = a.significand_ * b.significand_;
  double e = a.exponent_ + b.exponent_;
  if (!NearOne(s)) [[unlikely]] {
    return std::isfinite(a.significand_) && std::isfinite(b.significand_) ? Finish(s, e)
                                                                          : MultiplyGeneral(a, b);
  }
  return FinishNear(s, e);
}

inline bool ZVDouble::BothPositive(const ZVDouble& a, const ZVDouble& b) {
  // Positive finite doubles are the bit patterns 1 to 0x7FEFFFFFFFFFFFFF; one less than those, as
  // unsigned numbers, are the ones below the largest finite pattern. Zeros wrap round to the top.
  constexpr std::uint64_t kLargest = 0x7FEFFFFFFFFFFFFF;
  return std::bit_cast<std::uint64_t>(a.significand_) - 1 < kLargest &&
         std::bit_cast<std::uint64_t>(b.significand_) - 1 < kLargest;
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

// The usual power, of a finite positive amount to a finite non-zero power, whose logarithm l lands
// in [0, 1e12): the floor of l is its truncation and no limit applies. Every other call, One and
// y = 0 included when l comes out -0 or out of range, takes the general form; where l is +0 both
// give One.
inline ZVDouble ZVDouble::Pow(const ZVDouble& value, double y) {
  double l = (value.exponent_ + std::log10(value.significand_)) * y;
  constexpr std::uint64_t kLimit = std::bit_cast<std::uint64_t>(zvdouble_detail::kMaxExponent);
  if (std::bit_cast<std::uint64_t>(l) < kLimit) [[likely]] {
    double k = static_cast<double>(static_cast<std::int64_t>(l));
    return Raw(std::pow(10.0, l - k), k);
  }
  return PowGeneral(value, y);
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
