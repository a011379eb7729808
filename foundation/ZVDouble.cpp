#include "foundation/ZVDouble.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "foundation/NetFormat.h"
#include "foundation/ZVDoubleJson.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"

namespace {

using zvdouble_detail::kMaxExponent;
constexpr double kInf = std::numeric_limits<double>::infinity();

const char* const kParseError = "FAILED_TO_PARSE_ZVDOUBLE";
const char* const kFormatError = "FORMAT_NOT_SUPPORTED";

// std::floor without the library call, which the baseline x86-64 target has no instruction for:
// the same result for every double, -0 and NaN included.
double FloorOf(double x) {
  if (!(std::fabs(x) < 4503599627370496.0)) return x;  // from 2^52 on, every double is whole
  double t = static_cast<double>(static_cast<std::int64_t>(x));
  if (t > x) t -= 1;
  return t == x ? x : t;  // x itself when whole, so -0 stays -0
}

// Whole powers of ten come up in every alignment and normalisation; the table holds exactly what
// std::pow gives for them.
double Pow10(double k) {
  using zvdouble_detail::kMaxPowerOfTen;
  using zvdouble_detail::kMinPowerOfTen;
  if (k >= kMinPowerOfTen && k <= kMaxPowerOfTen && k == FloorOf(k)) {
    return zvdouble_detail::kPowersOfTen[static_cast<size_t>(static_cast<int>(k) - kMinPowerOfTen)];
  }
  return std::pow(10.0, k);
}

// s / 10^k for k > 0 (correctly rounded, so 12 becomes 1.2 and not 1.2000000000000002), s x
// 10^-k otherwise.
double ScaleDown(double s, double k) {
  return k > 0 ? s / Pow10(k) : s * Pow10(-k);
}

bool IsWhole(double y) {
  return std::isfinite(y) && std::floor(y) == y;
}

bool IsOddInteger(double y) {
  return IsWhole(y) && std::fmod(std::fabs(y), 2.0) == 1.0;
}

// Folds a double's bits the way the platform's hash of a double does.
std::int32_t HashDouble(double d) {
  if (d == 0) d = 0.0;
  if (std::isnan(d)) d = std::numeric_limits<double>::quiet_NaN();
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^
                                   static_cast<std::uint32_t>(bits >> 32));
}

}  // namespace

// All constant-initialised, so other files' static initialisers may read them safely. The
// values are what the double constructor gives (the tests hold them to that).
const ZVDouble ZVDouble::Zero = ZVDouble::Raw(0, 0);
const ZVDouble ZVDouble::One = ZVDouble::Raw(1, 0);
const ZVDouble ZVDouble::MinusOne = ZVDouble::Raw(-1, 0);
const ZVDouble ZVDouble::PositiveInfinity = ZVDouble::Raw(kInf, 0, 1);
const ZVDouble ZVDouble::NegativeInfinity = ZVDouble::Raw(-kInf, 0, -1);
const ZVDouble ZVDouble::NaN = ZVDouble::Raw(std::numeric_limits<double>::quiet_NaN(), 0, 0, true);
const ZVDouble ZVDouble::MaxValue = ZVDouble::Raw(1, kMaxExponent);
const ZVDouble ZVDouble::MinValue = ZVDouble::Raw(-1, kMaxExponent);
const ZVDouble ZVDouble::MAX_INT = ZVDouble::Raw(2.147483647, 9);
const ZVDouble ZVDouble::MIN_INT = ZVDouble::Raw(-2.147483648, 9);
const ZVDouble ZVDouble::MAX_LONG = ZVDouble::Raw(9.22337203685478, 18);
const ZVDouble ZVDouble::MIN_LONG = ZVDouble::Raw(-9.22337203685478, 18);
const ZVDouble ZVDouble::MAX_FLOAT = ZVDouble::Raw(3.40282346638529, 38);
const ZVDouble ZVDouble::MIN_FLOAT = ZVDouble::Raw(-3.40282346638529, 38);
const ZVDouble ZVDouble::MAX_DOUBLE = ZVDouble::Raw(1.79769313486232, 308);
const ZVDouble ZVDouble::MIN_DOUBLE = ZVDouble::Raw(-1.79769313486232, 308);

double ZVDouble::RoundDouble(double value, int digits, MidpointRounding mode) {
  if (digits < 0 || digits > 15) {
    throw std::invalid_argument("Rounding digits must be between 0 and 15, inclusive.");
  }
  if (!(std::fabs(value) < 1e16)) return value;
  double power = Pow10(digits);
  value *= power;
  if (mode == MidpointRounding::ToEven) {
    value = std::nearbyint(value);
  } else {
    double whole;
    double fraction = std::modf(value, &whole);
    value = std::fabs(fraction) >= 0.5 ? whole + std::copysign(1.0, fraction) : whole;
  }
  return value / power;
}

ZVDouble::ZVDouble(double value) : significand_(value) {
  // A NaN or an infinity stays in the significand, which is what makes the amount one.
  if (value == 0 || value == 1 || value == -1 || !std::isfinite(value)) return;
  double k = std::floor(std::log10(std::fabs(value)));
  double scaled = k < -300 ? (1e300 * value) * Pow10(-(k + 300)) : value / Pow10(k);
  double sig = RoundDouble(scaled, 14, MidpointRounding::ToEven);
  // The logarithm or the rounding can land just outside [1, 10) (9.999999999999999 rounds to
  // 10); such a value would compare wrongly with its neighbours, so move one decade.
  if (std::fabs(sig) >= 10) {
    sig = RoundDouble(sig / 10, 14, MidpointRounding::ToEven);
    k += 1;
  } else if (std::fabs(sig) < 1) {
    sig = RoundDouble(sig * 10, 14, MidpointRounding::ToEven);
    k -= 1;
  }
  significand_ = sig;
  exponent_ = k;
}

ZVDouble::ZVDouble(double sig, double exp) : ZVDouble(Multiply(ZVDouble(sig), Raw(1, exp))) {
  // A stored text can carry a NaN or -Infinity exponent; neither may leave a half-finite value.
  if (std::isnan(exp) && !isNaN()) *this = NaN;
  if (exp == -kInf && std::isfinite(significand_)) *this = Raw(sig < 0 ? -0.0 : 0.0, 0);
}

ZVDouble::ZVDouble(std::string_view value) : ZVDouble(Parse(value)) {}

ZVDouble ZVDouble::operator-() const {
  ZVDouble v = *this;
  v.significand_ = -v.significand_;
  return v;
}

ZVDouble ZVDouble::Finish(double s, double e) {
  if (s == 0) return Raw(s, 0);
  double a = std::fabs(s);
  if (a < 1 || a >= 10) {
    // Products and sums of normalised operands land one decade off; skip the logarithm there.
    double k = a >= 10 && a < 100 ? 1 : a >= 0.1 && a < 1 ? -1 : std::floor(std::log10(a));
    e += k;
    s = ScaleDown(s, k);
    // log10 can be one off near a power of ten; keep the significand in [1, 10).
    if (std::fabs(s) >= 10) {
      s /= 10;
      e += 1;
    } else if (std::fabs(s) < 1) {
      s *= 10;
      e -= 1;
    }
  }
  return Limit(s, e);
}

ZVDouble ZVDouble::LimitGeneral(double s, double e) {
  if (e >= kMaxExponent && s > 0 && (e > kMaxExponent || s > 1)) return PositiveInfinity;
  if (e >= kMaxExponent && s < 0 && (e > kMaxExponent || s < -1)) return NegativeInfinity;
  return Raw(s, e);
}

ZVDouble ZVDouble::AddGeneral(const ZVDouble& a, const ZVDouble& b, bool subtract) {
  if (a.isNaN() || b.isNaN()) return NaN;
  double sa = a.significand_;
  double sb = b.significand_;
  if (IsInfinity(a) || IsInfinity(b)) return ZVDouble(subtract ? sa - sb : sa + sb);
  double e = a.exponent_;
  if (b.exponent_ > a.exponent_) {
    sa *= Pow10(a.exponent_ - b.exponent_);
    e = b.exponent_;
  } else if (b.exponent_ < a.exponent_) {
    sb *= Pow10(b.exponent_ - a.exponent_);
  }
  return Finish(subtract ? sa - sb : sa + sb, e);
}

ZVDouble ZVDouble::AddRest(double s, double e, const ZVDouble& a, const ZVDouble& b,
                           bool subtract) {
  if (!NearOne(s)) {
    return std::isfinite(a.significand_) && std::isfinite(b.significand_)
               ? Finish(s, e)
               : AddGeneral(a, b, subtract);
  }
  return FinishNear(s, e);
}

ZVDouble ZVDouble::MultiplyGeneral(const ZVDouble& a, const ZVDouble& b) {
  if (a.isNaN() || b.isNaN()) return NaN;
  if (IsInfinity(a) || IsInfinity(b)) return ZVDouble(a.significand_ * b.significand_);
  return Finish(a.significand_ * b.significand_, a.exponent_ + b.exponent_);
}

ZVDouble ZVDouble::Divide(const ZVDouble& a, const ZVDouble& b) {
  if (a.isNaN() || b.isNaN()) return NaN;
  if (b.significand_ == 0) throw std::invalid_argument("NOT_DIVISIBLE_BY_ZERO");
  if (IsInfinity(a) || IsInfinity(b)) return ZVDouble(a.significand_ / b.significand_);
  return Finish(a.significand_ / b.significand_, a.exponent_ - b.exponent_);
}

int ZVDouble::CompareGeneral(const ZVDouble& other) const {
  if (isNaN() || other.isNaN()) return isNaN() && other.isNaN() ? 0 : -1;
  double s = significand_;
  double o = other.significand_;
  if (s == 0 || o == 0) {
    if (s == 0 && o == 0) return 0;
    if (s == 0) return o < 0 ? 1 : -1;
    return s > 0 ? 1 : -1;
  }
  int infinity = infinitySign();
  int otherInfinity = other.infinitySign();
  if (infinity != 0 || otherInfinity != 0) {
    if (infinity == otherInfinity) return 0;
    return infinity < otherInfinity ? -1 : 1;
  }
  if (s > 0 && o < 0) return 1;
  if (s < 0 && o > 0) return -1;
  if (exponent_ == other.exponent_) {
    if (s == o) return 0;
    return s < o ? -1 : 1;
  }
  if (s > 0) return exponent_ < other.exponent_ ? -1 : 1;
  return exponent_ < other.exponent_ ? 1 : -1;
}

int ZVDouble::CompareTo(const std::any& other) const {
  if (!other.has_value()) return 1;
  const ZVDouble* v = std::any_cast<ZVDouble>(&other);
  if (v == nullptr) throw std::invalid_argument("OBJ_NOT_ZVDOUBLE");
  return CompareTo(*v);
}

bool ZVDouble::Equals(const std::any& other) const {
  const ZVDouble* v = std::any_cast<ZVDouble>(&other);
  return v != nullptr && Equals(*v);
}

std::int32_t ZVDouble::GetHashCode() const {
  std::uint32_t h = static_cast<std::uint32_t>(HashDouble(significand_)) + (isNaN() ? 1u : 0u);
  h = h * 23u + static_cast<std::uint32_t>(infinitySign()) +
      static_cast<std::uint32_t>(HashDouble(exponent_)) + 8993u;
  return static_cast<std::int32_t>(h);
}

// ---- powers and logarithms ----

ZVDouble ZVDouble::PowGeneral(const ZVDouble& value, double y) {
  auto finite = [y](double magnitude, double exponent, double sigma) {
    double l = (exponent + std::log10(magnitude)) * y;
    // A power too large or too small for a double exponent is out of range, not garbage.
    if (std::isinf(l)) return l > 0 ? (sigma > 0 ? PositiveInfinity : NegativeInfinity) : Zero;
    double k = FloorOf(l);
    // Pow10 would check for a whole power first; the table holds what pow gives, so pow it is.
    return Limit(sigma * std::pow(10.0, l - k), k);
  };
  // The usual call, a finite positive amount other than One to a finite power other than 0, is
  // told apart by one test instead of the rules below, which it would pass to the same end.
  double s = value.significand_;
  bool usual = (s > 0) & (s < kInf) & (std::fabs(y) < kInf) & (y != 0) &
               !((s == 1) & (value.exponent_ == 0));
  if (usual) [[likely]] {
    return finite(s, value.exponent_, 1.0);
  }
  if (value.isNaN() || std::isnan(y)) return NaN;
  if (y == 0) return One;
  if (value == One) return One;
  if (value.significand_ == 0) return y > 0 ? Zero : PositiveInfinity;
  if (std::isinf(y)) {
    if (value == MinusOne) return NaN;
    bool large = Abs(value) > One;
    return (y > 0) == large ? PositiveInfinity : Zero;
  }
  if (IsNegativeInfinity(value)) {
    if (y < 0) return Zero;
    return IsOddInteger(y) ? NegativeInfinity : PositiveInfinity;
  }
  if (IsPositiveInfinity(value)) return y > 0 ? PositiveInfinity : Zero;
  bool negative = value.significand_ < 0;
  if (negative && !IsWhole(y)) return NaN;
  return finite(std::fabs(value.significand_), value.exponent_,
                negative && IsOddInteger(y) ? -1.0 : 1.0);
}

ZVDouble ZVDouble::Log10(const ZVDouble& val) {
  if (val.significand_ == 0) return NegativeInfinity;
  if (IsPositiveInfinity(val)) return PositiveInfinity;
  if (val.isNaN() || val.significand_ < 0) return NaN;
  double l = val.exponent_ + std::log10(val.significand_);
  if (l >= 10) {
    double lg = std::log10(l);
    double t = std::trunc(lg);
    return Raw(Pow10(lg - t), t);
  }
  return Raw(l, 0);
}

ZVDouble ZVDouble::Log(const ZVDouble& val) {
  return Log(val, 2.718281828459045);
}

ZVDouble ZVDouble::Log(const ZVDouble& val, double newBase) {
  if (val > Zero && newBase != 1 && !(newBase < 0)) {
    return Log10(val) / ZVDouble(std::log10(newBase));
  }
  if (val.significand_ == 0) {
    if (newBase > 0 && newBase < 1) return PositiveInfinity;
    if (newBase > 1) return NegativeInfinity;
  }
  if (val == One && (newBase == 0 || newBase == kInf)) return Zero;
  if (!IsPositiveInfinity(val)) return NaN;
  if (newBase > 0 && newBase < 1) return NegativeInfinity;
  if (newBase > 1) return PositiveInfinity;
  return NaN;
}

// ---- whole numbers, sign and choice ----

namespace {

// The rounded plain value w put back over the value's exponent. Below 1e-308 the power of ten
// leaves the range of a double and would leave a NaN or infinite significand on a finite value;
// the plain value itself is the answer there.
ZVDouble WholeOver(const ZVDouble& val, double w) {
  double s = ScaleDown(w, val.Exponent());
  if (!std::isfinite(s)) return ZVDouble(w);
  return ZVDouble::Raw(s, val.Exponent());
}

}  // namespace

ZVDouble ZVDouble::Round(const ZVDouble& val, int digits, MidpointRounding mode) {
  if (!(val.exponent_ < 10) || val.isNaN()) return val;
  double p = Pow10(val.exponent_);
  return WholeOver(val, RoundDouble(val.significand_ * p, digits, mode));
}

ZVDouble ZVDouble::Ceiling(const ZVDouble& val) {
  if (!(val.exponent_ < 10)) return val;
  double v = RoundDouble(val.significand_ * Pow10(val.exponent_), 6, MidpointRounding::ToEven);
  return WholeOver(val, std::ceil(v));
}

ZVDouble ZVDouble::Floor(const ZVDouble& val) {
  if (!(val.exponent_ < 10)) return val;
  double v = RoundDouble(val.significand_ * Pow10(val.exponent_), 6, MidpointRounding::ToEven);
  return WholeOver(val, std::floor(v));
}

ZVDouble ZVDouble::Abs(const ZVDouble& val) {
  ZVDouble r = val;
  r.significand_ = std::fabs(r.significand_);
  return r;
}

ZVDouble ZVDouble::Max(const ZVDouble& a, const ZVDouble& b) {
  return a >= b ? a : b;
}

ZVDouble ZVDouble::Max(std::span<const ZVDouble> values) {
  if (values.empty()) throw std::invalid_argument("Sequence contains no elements");
  ZVDouble best = values[0];
  for (const ZVDouble& v : values.subspan(1)) {
    if (v.CompareTo(best) > 0) best = v;
  }
  return best;
}

ZVDouble ZVDouble::Min(const ZVDouble& a, const ZVDouble& b) {
  return a >= b ? b : a;
}

ZVDouble ZVDouble::Clamp(const ZVDouble& val, const ZVDouble& min, const ZVDouble& max) {
  if (val > max) return max;
  if (val < min) return min;
  return val;
}

// ---- tolerant comparisons ----

namespace {

// The rules both tolerant comparisons share; returns 1 (equal), 0 (unequal) or -1 (undecided).
int CommonEquality(const ZVDouble& d1, const ZVDouble& d2) {
  if (d1.isNaN() && d2.isNaN()) return 1;
  if (d1.Significand() == 0 && d2.Significand() == 0) return 1;
  if (ZVDouble::IsInfinity(d1) || ZVDouble::IsInfinity(d2)) {
    return d1.infinitySign() == d2.infinitySign();
  }
  if (d1 == d2) return 1;
  return -1;
}

}  // namespace

bool ZVDouble::ApproxEquals(const ZVDouble& d1, const ZVDouble& d2, double eps) {
  int common = CommonEquality(d1, d2);
  if (common >= 0) return common == 1;
  double e1 = d1.exponent_, e2 = d2.exponent_;
  if (!(std::fabs(e1 - e2) < (std::fabs(e1) + std::fabs(e2) + 10) * eps)) return false;
  double s1 = d1.significand_, s2 = d2.significand_;
  return std::fabs(s1 - s2) < (std::fabs(s1) + std::fabs(s2) + 10) * eps;
}

bool ZVDouble::GreaterThanOrApproxEqual(const ZVDouble& d1, const ZVDouble& d2, double eps) {
  return d1 >= d2 || ApproxEquals(d1, d2, eps);
}

bool ZVDouble::SignificantRoundedEqual(const ZVDouble& d1, const ZVDouble& d2, int digits,
                                       MidpointRounding mode) {
  int common = CommonEquality(d1, d2);
  if (common >= 0) return common == 1;
  ZVDouble r1 = Raw(RoundDouble(d1.significand_, digits, mode), d1.exponent_);
  ZVDouble r2 = Raw(RoundDouble(d2.significand_, digits, mode), d2.exponent_);
  return r1 == r2;
}

bool ZVDouble::GreaterThanOrSignificantRoundedEqual(const ZVDouble& d1, const ZVDouble& d2,
                                                    int digits, MidpointRounding mode) {
  return d1 >= d2 || SignificantRoundedEqual(d1, d2, digits, mode);
}

// ---- precision repair ----

// 10^(a - t) with a = log10|s| and t = trunc(a), computed as s / 10^t: a significand already in
// range stays exactly as it is (the logarithm's round trip turned 1.08 into 1.0799999999999998,
// which then showed as "1.07M").
void ZVDouble::FixSignificand() {
  double s = significand_;
  if (s == 0 || !std::isfinite(s)) return;
  double t = std::trunc(std::log10(std::fabs(s)));
  if (t == 0) return;
  double fixed = ScaleDown(s, t);
  // log10 can be one off next to a power of ten.
  if (t > 0 && std::fabs(fixed) < 1) {
    t -= 1;
    fixed = ScaleDown(s, t);
  } else if (t > 0 && std::fabs(fixed) >= 10) {
    t += 1;
    fixed = ScaleDown(s, t);
  }
  significand_ = fixed;
  exponent_ += t;
}

void ZVDouble::SetPrecision(int digits, MidpointRounding mode) {
  if (digits < 1) return;
  FixSignificand();
  significand_ = RoundDouble(significand_, digits - 1, mode);
}

// ---- conversions ----

namespace {

// A double as the 128-bit decimal nearest to it at 15 significant digits: mantissa x 10^scale.
// The shortest exact formatter gives the same digits as "%.14e" (ties to even as well) at a
// fraction of its cost; conversions to integers run in every cost shown on a button.
void ToDecimal(double d, __int128& mantissa, int& scale) {
  char buf[40];
  const std::to_chars_result written =
      std::to_chars(buf, buf + sizeof buf - 1, d, std::chars_format::scientific, 14);
  *written.ptr = '\0';
  std::int64_t m = 0;
  bool negative = false;
  char* p = buf;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') m = m * 10 + (*p - '0');
  }
  int exp10 = *p == 'e' ? std::atoi(p + 1) : 0;
  mantissa = negative ? -m : m;
  scale = exp10 - 14;
}

__int128 TruncatedProduct(double significand, double power) {
  __int128 m1, m2;
  int s1, s2;
  ToDecimal(significand, m1, s1);
  ToDecimal(power, m2, s2);
  __int128 product = m1 * m2;
  int scale = s1 + s2;
  for (; scale > 0; --scale) product *= 10;
  for (; scale < 0 && product != 0; ++scale) product /= 10;
  return product;
}

}  // namespace

ZVDouble::operator std::int32_t() const {
  if (*this >= MAX_INT) return 2147483647;
  if (*this <= MIN_INT) return -2147483647 - 1;
  if (isNaN()) throw std::overflow_error("Value was either too large or too small for a Decimal.");
  return static_cast<std::int32_t>(TruncatedProduct(significand_, Pow10(exponent_)));
}

ZVDouble::operator std::int64_t() const {
  if (*this >= MAX_LONG) return std::numeric_limits<std::int64_t>::max();
  if (*this <= MIN_LONG) return std::numeric_limits<std::int64_t>::min();
  if (isNaN()) throw std::overflow_error("Value was either too large or too small for a Decimal.");
  __int128 p = TruncatedProduct(significand_, Pow10(exponent_));
  // Just below MAX_LONG the exact product can pass the 64-bit range; saturate.
  if (p > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
  if (p < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(p);
}

ZVDouble::operator float() const {
  if (*this >= MAX_FLOAT) return std::numeric_limits<float>::max();
  if (*this <= MIN_FLOAT) return -std::numeric_limits<float>::max();
  return static_cast<float>(significand_ * Pow10(exponent_));
}

ZVDouble::operator double() const {
  if (*this >= MAX_DOUBLE) return std::numeric_limits<double>::max();
  if (*this <= MIN_DOUBLE) return -std::numeric_limits<double>::max();
  return significand_ * Pow10(exponent_);
}

// ---- text ----

std::string ZVDouble::ToString() const {
  return ToString("6", "e", "000");
}

std::string ZVDouble::ToString(std::string_view format) const {
  return ToString(format, "e", "000");
}

std::string ZVDouble::ToString(std::string_view format, std::string_view exponentString,
                               std::string_view exponentFormat) const {
  std::string out;
  AppendTo(out, format, exponentString, exponentFormat);
  return out;
}

void ZVDouble::AppendTo(std::string& out, std::string_view format, std::string_view exponentString,
                        std::string_view exponentFormat) const {
  if (format.empty()) throw NetFormat::FormatError(kFormatError);
  if (isNaN()) {
    out += "NaN";
    return;
  }
  if (IsInfinity(*this)) {
    out += infinitySign() == 1 ? "Infinity" : "-Infinity";
    return;
  }
  std::int64_t decimals = 0;
  if (!NetFormat::TryParseInteger(format, decimals, 0, 1000)) {
    throw NetFormat::FormatError(kFormatError);
  }
  NetFormat::AppendFixed(out, significand_, static_cast<int>(decimals));
  out += exponentString;
  if (exponent_ >= 0) out += '+';
  NetFormat::AppendCustom(out, exponent_, exponentFormat);
}

ZVDouble ZVDouble::Parse(std::string_view value) {
  if (value.empty()) throw std::invalid_argument(kParseError);
  std::string_view pieces[2];
  int count = 0;
  size_t start = 0;
  for (size_t i = 0; i <= value.size() && count < 2; ++i) {
    if (i == value.size() || value[i] == 'e' || value[i] == 'E') {
      pieces[count++] = value.substr(start, i - start);
      start = i + 1;
    }
  }
  double sig = 0;
  double exp = 0;
  if (!NetFormat::TryParseDouble(pieces[0], sig, false)) throw std::invalid_argument(kParseError);
  if (count > 1 && !NetFormat::TryParseDouble(pieces[1], exp, false)) {
    throw std::invalid_argument(kParseError);
  }
  return ZVDouble(sig, exp);
}

bool ZVDouble::TryParse(std::string_view value, ZVDouble& result, bool printError) {
  result = Raw(0, 0);
  if (value.empty()) return false;
  try {
    result = Parse(value);
    return true;
  } catch (const std::exception& e) {
    if (printError) {
      std::string message = "ArgumentException: ";
      message += e.what();
      message += " (text: \"";
      message += value.substr(0, 80);
      message += "\")";
      platform::LogError("ZVDouble", message);
    }
    return false;
  }
}

void to_json(platform::Json& j, const ZVDouble& v) {
  j = v.ToString("15");
}

void from_json(const platform::Json& j, ZVDouble& v) {
  if (j.is_number_unsigned()) {
    v = ZVDouble(j.get<std::uint64_t>());
  } else if (j.is_number_integer()) {
    v = ZVDouble(j.get<std::int64_t>());
  } else if (j.is_number()) {
    v = ZVDouble(j.get<double>());
  } else if (j.is_string()) {
    ZVDouble::TryParse(j.get_ref<const std::string&>(), v, true);
  } else {
    platform::LogError("ZVDouble", "not a number or text: " + j.dump().substr(0, 80));
    v = ZVDouble::Zero;
  }
}
