// The amount arithmetic as it was before it was tuned for speed, kept apart as the yardstick: the
// tuned ZVDouble must give bit for bit the same fields for every input, because saves, text and
// comparisons of stored amounts depend on the last bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ZVDouble.h"
#include "foundation/ZVDoublePowers.h"

namespace zvdouble_reference {

// The exponent bound that Limit applies: 10^(1e12) itself stays finite, and a normalised value
// larger in magnitude turns into an infinity.
constexpr double kMaxExponent = 1e12;
constexpr double kInf = std::numeric_limits<double>::infinity();

// The value is s times 10^e. The flags are fields of their own beside s, so a result can hold an
// infinite s under inf == 0; AsKept brings the two into line before SameFields compares.
struct Value {
  double s = 0;
  double e = 0;
  int inf = 0;
  bool nan = false;
};

// Takes the fields as given, without normalising them, applying the limit or checking that the
// flags fit s.
constexpr Value Raw(double s, double e, int inf = 0, bool nan = false) {
  return Value{s, e, inf, nan};
}

const Value kNaN = Raw(std::numeric_limits<double>::quiet_NaN(), 0, 0, true);
const Value kPositiveInfinity = Raw(kInf, 0, 1);
const Value kNegativeInfinity = Raw(-kInf, 0, -1);
const Value kZero = Raw(0, 0);
const Value kOne = Raw(1, 0);
const Value kMinusOne = Raw(-1, 0);

constexpr int kMinTablePower = -350;
constexpr int kMaxTablePower = 310;

// Reads whole powers from -350 to 310 out of a table filled once by std::pow and sends the rest,
// fractions included, to std::pow directly. 10^3 sits at index 3 + 350 = 353.
double Pow10(double k) {
  static const auto table = [] {
    std::array<double, kMaxTablePower - kMinTablePower + 1> t{};
    for (int i = kMinTablePower; i <= kMaxTablePower; ++i) {
      volatile double k = i;  // computed by the library at run time, never folded
      t[static_cast<size_t>(i - kMinTablePower)] = std::pow(10.0, k);
    }
    return t;
  }();
  // The range is tested before the cast, because an exponent such as 1e12 does not fit an int. A
  // NaN fails the comparisons and goes on to std::pow.
  if (k >= kMinTablePower && k <= kMaxTablePower && k == std::floor(k)) {
    return table[static_cast<size_t>(static_cast<int>(k) - kMinTablePower)];
  }
  return std::pow(10.0, k);
}

// Divides by 10^k for a positive k and multiplies by 10^-k otherwise, so the power used is at
// least 1. 10^2 is exact in a double and 10^-2 is not: 0.05 with k = -2 becomes 0.05 * 100.
// Writing both cases as one division would change last bits.
double ScaleDown(double s, double k) {
  return k > 0 ? s / Pow10(k) : s * Pow10(-k);
}

// The finite test is needed because the floor of an infinity equals the infinity itself.
bool IsWhole(double y) {
  return std::isfinite(y) && std::floor(y) == y;
}

// Takes the magnitude first, since fmod keeps the sign of its argument: fmod(-3, 2) is -1, which
// would miss the comparison with 1.
bool IsOddInteger(double y) {
  return IsWhole(y) && std::fmod(std::fabs(y), 2.0) == 1.0;
}

// Shifts the wanted digits in front of the point, rounds to a whole number and shifts back. In the
// default rounding mode nearbyint takes a tie to the even neighbour.
double RoundDouble(double value, int digits) {
  // Written as a negated test so that a NaN is returned unchanged along with infinities and
  // magnitudes of 1e16 and up.
  if (!(std::fabs(value) < 1e16)) return value;
  double power = Pow10(digits);
  value *= power;
  value = std::nearbyint(value);
  return value / power;
}

// Splits a double into a significand rounded to 14 places and a decimal exponent. For 1234.5 the
// logarithm is about 3.09, so k = 3 and the significand is 1.2345.
Value FromDouble(double value) {
  Value v;
  v.s = value;
  // Zero has to leave here, as its logarithm is minus infinity. Returning the input itself also
  // keeps the sign of -0.0.
  if (value == 0 || value == 1 || value == -1) return v;
  if (std::isnan(value)) {
    v.nan = true;
    return v;
  }
  if (std::isinf(value)) {
    v.inf = value > 0 ? 1 : -1;
    return v;
  }
  double k = std::floor(std::log10(std::fabs(value)));
  // Below 10^-300 the power of ten would come near or into the subnormal range and lose digits, so
  // the value is lifted by 1e300 first. For 1e-310, k = -310: the lift gives 1e-10, and
  // multiplying by 10^10 gives 1.
  double scaled = k < -300 ? (1e300 * value) * Pow10(-(k + 300)) : value / Pow10(k);
  double sig = RoundDouble(scaled, 14);
  // Rounding can reach ten, and the floored logarithm can be one off next to a power of ten.
  // 9.999999999999999 rounds to 10 at 14 places and is stored as (1, 1).
  if (std::fabs(sig) >= 10) {
    sig = RoundDouble(sig / 10, 14);
    k += 1;
  } else if (std::fabs(sig) < 1) {
    sig = RoundDouble(sig * 10, 14);
    k -= 1;
  }
  v.s = sig;
  v.e = k;
  return v;
}

// Expects a significand from 1 up to 10 in magnitude, or zero. At exponent 1e12 exactly, a
// magnitude of 1 still fits while 1.5 becomes infinite. A NaN exponent fails both tests and passes
// through.
Value Limit(double s, double e) {
  if (e >= kMaxExponent && s > 0 && (e > kMaxExponent || s > 1)) return kPositiveInfinity;
  if (e >= kMaxExponent && s < 0 && (e > kMaxExponent || s < -1)) return kNegativeInfinity;
  return Raw(s, e);
}

// Brings a raw result back to a significand from 1 up to 10 and then applies the limit: (12, 0)
// becomes (1.2, 1). It does not round to 14 places as FromDouble does, so a computed value keeps
// its full precision.
Value Finish(double s, double e) {
  // A zero drops its exponent, as there is no decade to normalise to, but keeps its sign bit.
  if (s == 0) return Raw(s, 0);
  double a = std::fabs(s);
  if (a < 1 || a >= 10) {
    // One decade up or down is settled by comparison, which covers products and quotients of
    // normalised operands. The logarithm is left for larger shifts, such as a sum that almost
    // cancels.
    double k = a >= 10 && a < 100 ? 1 : a >= 0.1 && a < 1 ? -1 : std::floor(std::log10(a));
    e += k;
    s = ScaleDown(s, k);
    // log10 may round across a whole number next to a power of ten and leave s just outside its
    // range; one more step of ten puts it back.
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

// Scales the operand with the smaller exponent to the larger one and adds the significands. For
// 9.5e2 + 5e1 the second becomes 0.5, the sum is 10, and Finish turns (10, 2) into (1, 3).
Value Add(const Value& a, const Value& b, bool subtract) {
  if (a.nan || b.nan) return kNaN;
  double sa = a.s;
  double sb = b.s;
  // With an infinity involved the plain doubles already hold the answer: infinity minus infinity
  // is NaN, infinity plus 5 is infinity. FromDouble then sets the flags to match.
  if (a.inf != 0 || b.inf != 0) return FromDouble(subtract ? sa - sb : sa + sb);
  double e = a.e;
  if (b.e > a.e) {
    sa *= Pow10(a.e - b.e);
    e = b.e;
  } else if (b.e < a.e) {
    sb *= Pow10(b.e - a.e);
  }
  return Finish(subtract ? sa - sb : sa + sb, e);
}

Value Multiply(const Value& a, const Value& b) {
  if (a.nan || b.nan) return kNaN;
  if (a.inf != 0 || b.inf != 0) return FromDouble(a.s * b.s);
  return Finish(a.s * b.s, a.e + b.e);
}

Value Divide(const Value& a, const Value& b) {
  if (a.nan || b.nan) return kNaN;
  // Stands after the NaN test, so NaN / 0 gives NaN while 1 / 0, 0 / 0 and infinity / 0 throw.
  // -0.0 compares equal to 0 and throws too.
  if (b.s == 0) throw std::invalid_argument("NOT_DIVISIBLE_BY_ZERO");
  if (a.inf != 0 || b.inf != 0) return FromDouble(a.s / b.s);
  return Finish(a.s / b.s, a.e - b.e);
}

// Returns -1, 0 or 1. Two NaNs count as equal, and one NaN gives -1 whichever side it is on, so
// the operators below need NaN tests of their own.
int CompareTo(const Value& a, const Value& b) {
  if (a.nan || b.nan) return a.nan && b.nan ? 0 : -1;
  double s = a.s;
  double o = b.s;
  // Zeros are settled before exponents are looked at, because a zero's exponent says nothing about
  // its size: (0, 0) would otherwise rank above (5, -3).
  if (s == 0 || o == 0) {
    if (s == 0 && o == 0) return 0;
    if (s == 0) return o < 0 ? 1 : -1;
    return s > 0 ? 1 : -1;
  }
  if (a.inf != 0 || b.inf != 0) {
    if (a.inf == b.inf) return 0;
    return a.inf < b.inf ? -1 : 1;
  }
  if (s > 0 && o < 0) return 1;
  if (s < 0 && o > 0) return -1;
  if (a.e == b.e) {
    if (s == o) return 0;
    return s < o ? -1 : 1;
  }
  // With equal signs the larger exponent means the larger magnitude, which holds for normalised
  // significands: (2, 10) is above (9, 9). For negatives the order turns round.
  if (s > 0) return a.e < b.e ? -1 : 1;
  return a.e < b.e ? 1 : -1;
}

// Compares field by field, so (10, 0) and (1, 1) differ although both mean ten. 0.0 and -0.0 are
// equal here.
bool Equals(const Value& a, const Value& b) {
  if (a.nan && b.nan) return true;
  return a.s == b.s && a.e == b.e;
}

bool OperatorEqual(const Value& a, const Value& b) {
  return !a.nan && !b.nan && Equals(a, b);
}

bool OperatorLess(const Value& a, const Value& b) {
  return !a.nan && !b.nan && CompareTo(a, b) < 0;
}

// The flag has to move with the significand; otherwise minus infinity would come out with a
// positive s and inf == -1.
Value Abs(const Value& v) {
  Value r = v;
  r.s = std::fabs(r.s);
  if (r.inf != 0) r.inf = 1;
  return r;
}

// Works on the decimal logarithm: its whole part becomes the exponent and 10 to the fraction the
// significand. For 2^10 the logarithm is about 3.0103, so k = 3 and 10^0.0103 is about 1.024. The
// special cases depend on their order: NaN is tested before y == 0, so NaN^0 is NaN.
Value Pow(const Value& value, double y) {
  if (value.nan || std::isnan(y)) return kNaN;
  if (y == 0) return kOne;
  if (OperatorEqual(value, kOne)) return kOne;
  if (value.s == 0) return y > 0 ? kZero : kPositiveInfinity;
  if (std::isinf(y)) {
    if (OperatorEqual(value, kMinusOne)) return kNaN;
    Value abs = Abs(value);
    bool large = !abs.nan && CompareTo(abs, kOne) > 0;
    // Growth needs a large base with y = +infinity or a small one with y = -infinity; the other
    // two pairings shrink to zero. For 0.5 and -infinity both sides are false, so the result is
    // infinite.
    return (y > 0) == large ? kPositiveInfinity : kZero;
  }
  if (value.inf < 0) {
    if (y < 0) return kZero;
    return IsOddInteger(y) ? kNegativeInfinity : kPositiveInfinity;
  }
  if (value.inf > 0) return y > 0 ? kPositiveInfinity : kZero;
  bool negative = value.s < 0;
  if (negative && !IsWhole(y)) return kNaN;
  double sigma = negative && IsOddInteger(y) ? -1.0 : 1.0;
  double l = (value.e + std::log10(std::fabs(value.s))) * y;
  // An overflowing logarithm ends here, since infinity minus its own floor would be NaN. A base of
  // (1, 1e11) with y = 1e300 gets this far.
  if (std::isinf(l)) return l > 0 ? (sigma > 0 ? kPositiveInfinity : kNegativeInfinity) : kZero;
  double k = std::floor(l);
  return Limit(sigma * Pow10(l - k), k);
}

}  // namespace zvdouble_reference

namespace {

namespace ref = zvdouble_reference;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Copies the fields without normalising, so both implementations start from the same bits,
// malformed operands included.
ref::Value ToReference(const ZVDouble& v) {
  return ref::Raw(v.Significand(), v.Exponent(), v.infinitySign(), v.isNaN());
}

// Comparing bits tells 0.0 from -0.0 and lets a NaN match itself, neither of which == on doubles
// does.
std::uint64_t Bits(double d) {
  std::uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

// 17 significant digits identify a finite double uniquely; the bits beside them show a zero's sign
// and a NaN's payload.
std::string Describe(double d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g [%016llx]", d, static_cast<unsigned long long>(Bits(d)));
  return buf;
}

std::string Describe(const ref::Value& v) {
  return "(" + Describe(v.s) + ", " + Describe(v.e) + ", inf " + std::to_string(v.inf) +
         (v.nan ? ", NaN)" : ")");
}

// The flags as the value keeps them: read from its significand. The old arithmetic could leave
// an infinite or NaN significand under finite flags, but only from hand-made operands out of
// normal form (a subnormal significand divided into 1, say); there the significand and exponent
// still hold bit for bit, and the flags are what that significand says.
ref::Value AsKept(ref::Value v) {
  v.nan = std::isnan(v.s);
  v.inf = std::isinf(v.s) ? (v.s > 0 ? 1 : -1) : 0;
  return v;
}

::testing::AssertionResult SameFields(const ZVDouble& got, const ref::Value& reference) {
  ref::Value want = AsKept(reference);
  if (Bits(got.Significand()) == Bits(want.s) && Bits(got.Exponent()) == Bits(want.e) &&
      got.infinitySign() == want.inf && got.isNaN() == want.nan) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "got " << Describe(ToReference(got)) << ", want " << Describe(want);
}

// Amounts from every corner the arithmetic distinguishes: the same and nearby exponents, gaps
// around the table's edges and a double's precision, the exponent limit, non-whole exponents,
// and whatever the double constructor makes of arbitrary bit patterns.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : rng_(seed) {}

  // Half of the draws take an ordinary significand with an exponent from Exponent(); the other
  // five kinds get a tenth each.
  ZVDouble Next() {
    switch (Pick(10)) {
      case 0: return Special();
      case 1: return ZVDouble(RandomBits());
      case 2: return ZVDouble(Uniform(-1e12, 1e12));
      case 3: return ZVDouble::Raw(Significand(), Pick(2) ? 1e12 : 1e12 - Pick(30));
      // The added half gives non-whole exponents, for which the gap between two operands falls
      // between table entries.
      case 4: return ZVDouble::Raw(Significand(), Pick(2001) - 1000.0 + 0.5 * Pick(2));
      default: return ZVDouble::Raw(Significand(), Exponent());
    }
  }

  // A partner for `a` that often lands near it, so sums cancel and exponents match.
  ZVDouble Near(const ZVDouble& a) {
    if (a.isNaN() || a.infinitySign() != 0 || Pick(3) == 0) return Next();
    // Pick returns an unsigned number, so it is cast before 20 is taken off; an unsigned
    // difference would wrap for draws below 20.
    double e = a.Exponent() + (Pick(3) == 0 ? 0.0 : static_cast<double>(Pick(41)) - 20.0);
    double s = a.Significand();
    switch (Pick(4)) {
      // With an equal exponent this cancels to exactly zero in a + b.
      case 0: s = -s; break;
      case 1: s = std::nextafter(s, Pick(2) ? kInf : -kInf); break;
      case 2: s = -(s + Uniform(-1e-3, 1e-3)); break;
      default: s = Significand(); break;
    }
    return ZVDouble::Raw(s, e);
  }

  double Power() {
    switch (Pick(8)) {
      case 0: return static_cast<double>(Pick(21)) - 10.0;
      case 1: return Uniform(-3, 3);
      case 2: return Pick(2) ? 1e15 : -1e15;
      // The index range must match the number of entries, as in the other inline lists below.
      case 3: return std::array{0.0, -0.0, 0.5, -0.5, kInf, -kInf, kNaN, 1e300}[Pick(8)];
      case 4: return RandomBits();
      default: return Uniform(0, 5);
    }
  }

 private:
  std::uint64_t Pick(std::uint64_t n) { return rng_() % n; }
  double Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
  }

  double RandomBits() {
    std::uint64_t b = rng_();
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
  }

  double Significand() {
    double s = Uniform(1, 10);
    // One draw in sixteen takes an edge or a round value; the double just below 10 is the largest
    // normalised significand.
    if (Pick(16) == 0) s = std::array{1.0, std::nextafter(10.0, 0.0), 5.0, 9.5}[Pick(4)];
    return Pick(4) == 0 ? -s : s;
  }

  double Exponent() {
    switch (Pick(6)) {
      case 0: return static_cast<double>(Pick(13));
      case 1: return static_cast<double>(Pick(700));
      case 2: return -static_cast<double>(Pick(700));
      case 3: return static_cast<double>(Pick(1000000000000));
      case 4:
        return std::array{-0.0,  17.0,  18.0,  22.0,  23.0,  210.0,
                          308.0, 309.0, 323.0, 324.0, 350.0, 351.0}[Pick(12)];
      default: return static_cast<double>(Pick(30));
    }
  }

  ZVDouble Special() {
    static const std::array kValues = {
        ZVDouble::Zero,
        ZVDouble::Raw(-0.0, 0),
        ZVDouble::One,
        ZVDouble::MinusOne,
        ZVDouble::PositiveInfinity,
        ZVDouble::NegativeInfinity,
        ZVDouble::NaN,
        ZVDouble::MaxValue,
        ZVDouble::MinValue,
        ZVDouble::MAX_DOUBLE,
        ZVDouble::MIN_DOUBLE,
        ZVDouble(std::numeric_limits<double>::denorm_min()),
        ZVDouble(-std::numeric_limits<double>::min()),
        ZVDouble(std::numeric_limits<double>::max()),
        ZVDouble(std::numeric_limits<double>::lowest()),
        ZVDouble(std::numeric_limits<double>::epsilon()),
        ZVDouble::Raw(1, -1e12),
        ZVDouble::Raw(9.999999999999998, 1e12 - 1),
    };
    return kValues[Pick(kValues.size())];
  }

  std::mt19937_64 rng_;
};

// More pairs on request (ZVDOUBLE_REFERENCE_PAIRS) for a longer search than the normal run.
std::uint64_t PairCount() {
  const char* text = std::getenv("ZVDOUBLE_REFERENCE_PAIRS");
  if (text != nullptr && *text != '\0') return std::strtoull(text, nullptr, 10);
  return 2000000;
}

// Runs the operators, comparisons and Pow on random pairs, half of them near each other, through
// ZVDouble and the reference. The fixed seed repeats the same pairs for a given standard library,
// and 20 failures end the run.
TEST(ZVDoubleReference, ArithmeticAndComparisonMatchTheReferenceBitForBit) {
  Operands operands(20240611);
  const std::uint64_t count = PairCount();
  int failures = 0;
  for (std::uint64_t i = 0; i < count && failures < 20; ++i) {
    ZVDouble a = operands.Next();
    ZVDouble b = i % 2 == 0 ? operands.Near(a) : operands.Next();
    ref::Value ra = ToReference(a);
    ref::Value rb = ToReference(b);
    auto report = [&](const char* op, const std::string& message) {
      ADD_FAILURE() << op << " with a = " << Describe(ra) << ", b = " << Describe(rb) << ": "
                    << message;
      ++failures;
    };
    auto check = [&](const char* op, const ZVDouble& got, const ref::Value& want) {
      auto same = SameFields(got, want);
      if (!same) report(op, same.message());
    };
    check("a + b", a + b, ref::Add(ra, rb, false));
    check("a - b", a - b, ref::Add(ra, rb, true));
    check("a * b", a * b, ref::Multiply(ra, rb));
    bool referenceThrew = false;
    ref::Value quotient;
    // The two divisions are caught separately, because a throw on one side alone is a mismatch in
    // either direction.
    try {
      quotient = ref::Divide(ra, rb);
    } catch (const std::invalid_argument&) {
      referenceThrew = true;
    }
    try {
      ZVDouble got = a / b;
      if (referenceThrew) {
        report("a / b", "no exception");
      } else {
        check("a / b", got, quotient);
      }
    } catch (const std::invalid_argument&) {
      if (!referenceThrew) report("a / b", "unexpected exception");
    }
    int order = ref::CompareTo(ra, rb);
    bool less = ref::OperatorLess(ra, rb);
    bool greater = !ra.nan && !rb.nan && order > 0;
    bool equal = ref::OperatorEqual(ra, rb);
    // <= and >= are checked as "less or equal in order" with both operands not NaN, since
    // CompareTo also reports 0 for two NaNs, for which the operators must be false.
    if (a.CompareTo(b) != order || (a < b) != less || (a > b) != greater ||
        (a <= b) != (less || (!ra.nan && !rb.nan && order == 0)) ||
        (a >= b) != (greater || (!ra.nan && !rb.nan && order == 0)) || (a == b) != equal ||
        (a != b) == equal || a.Equals(b) != ref::Equals(ra, rb)) {
      report("comparison", "differs, reference order " + std::to_string(order));
    }
    double y = operands.Power();
    auto same = SameFields(ZVDouble::Pow(a, y), ref::Pow(ra, y));
    if (!same) report("Pow(a, y)", "y = " + Describe(y) + ": " + same.message());
  }
}

// Every alignment reads this table where the arithmetic once called std::pow.
TEST(ZVDoubleReference, PowersOfTenAreWhatPowGives) {
  using zvdouble_detail::kMaxPowerOfTen;
  using zvdouble_detail::kMinPowerOfTen;
  for (int k = kMinPowerOfTen; k <= kMaxPowerOfTen; ++k) {
    double table = zvdouble_detail::kPowersOfTen[static_cast<size_t>(k - kMinPowerOfTen)];
    // The volatile exponent keeps the compiler from folding the call, so the table is compared
    // with the library in use at run time.
    volatile double exponent = k;
    EXPECT_EQ(Bits(table), Bits(std::pow(10.0, exponent))) << "10^" << k;
  }
}

// A sum's alignment reads both scales from one row where it once took 10^min(k, 0) and
// 10^min(-k, 0) from pow.
TEST(ZVDoubleReference, GapScalesAreThePowersOfTenOfTheGap) {
  for (int k = -351; k <= 351; ++k) {
    SCOPED_TRACE(k);
    // Rows run from gap -351 to 351. Gap -5 is row 346 and holds (10^-5, 1); gap 5 is row 356 and
    // holds (1, 10^-5).
    const auto& row = zvdouble_detail::kGapScales[static_cast<size_t>(k + 351)];
    volatile double down = std::min(k, 0);
    volatile double up = std::min(-k, 0);
    EXPECT_EQ(Bits(row.first), Bits(std::pow(10.0, down)));
    EXPECT_EQ(Bits(row.second), Bits(std::pow(10.0, up)));
  }
}

// The biased gap gives the row and the test that the gap is whole, where truncating to an integer
// and back did.
TEST(ZVDoubleReference, BiasedGapGivesTheRowAndTellsWholeGaps) {
  // The neighbours of 351 and -2 towards zero among them.
  const double gaps[] = {0.0,
                         -0.0,
                         1.0,
                         -1.0,
                         17.0,
                         -18.0,
                         350.0,
                         351.0,
                         -351.0,
                         0.5,
                         -0.5,
                         2.5,
                         3.5,
                         -350.5,
                         1e-300,
                         -4.9e-324,
                         350.99999999999994,
                         -1.9999999999999998,
                         kNaN};
  for (double g : gaps) {
    SCOPED_TRACE(Describe(g));
    double biased = g + zvdouble_detail::kGapRowBias;
    // Adding the bias rounds a fraction away, so subtracting it again returns g just when g was
    // whole. 0.5 comes back as a different number, and a NaN equals nothing.
    bool whole = biased - zvdouble_detail::kGapRowBias == g;
    EXPECT_EQ(whole, !std::isnan(g) && std::trunc(g) == g);
    // The row is looked at for whole gaps alone; converting a NaN to an unsigned integer would be
    // undefined.
    if (whole) {
      EXPECT_EQ(zvdouble_detail::GapRow(biased), static_cast<std::uint32_t>(g + 351));
    }
  }
}

// The decade tests on the bits against the plain comparisons of the magnitude.
TEST(ZVDoubleReference, MagnitudeTestsMatchThePlainComparisons) {
  // The doubles just below 1, 10 and 100 among them.
  const double values[] = {1.0,
                           0.99999999999999989,
                           9.5,
                           9.9999999999999982,
                           10.0,
                           99.0,
                           99.999999999999986,
                           100.0,
                           0.5,
                           -1.0,
                           -9.99,
                           -10.0,
                           -100.0,
                           0.0,
                           -0.0,
                           4.9e-324,
                           kInf,
                           -kInf,
                           kNaN,
                           -kNaN,
                           1e300};
  // The lower bound belongs to the range and the upper does not: 10 is in the second range, and
  // 100, the infinities and NaN are in neither.
  const std::pair<double, double> ranges[] = {{1, 10}, {10, 100}};
  for (double s : values) {
    SCOPED_TRACE(Describe(s));
    for (auto [lo, hi] : ranges) {
      EXPECT_EQ(zvdouble_detail::MagnitudeIn(s, lo, hi), std::fabs(s) >= lo && std::fabs(s) < hi)
          << lo << " to " << hi;
    }
  }
}

TEST(ZVDoubleReference, DoubleConstructionMatchesTheReferenceBitForBit) {
  std::mt19937_64 rng(7);
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                kInf,
                                -kInf,
                                kNaN,
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::max(),
                                9.999999999999999,
                                0.1,
                                1e-310};
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t b = rng();
    double d;
    std::memcpy(&d, &b, sizeof d);
    values.push_back(d);
    // Random bit patterns mostly have extreme exponents, so values up to 1e15 are added to cover
    // ordinary sizes.
    values.push_back(std::uniform_real_distribution<double>(0, 1e15)(rng));
  }
  for (double d : values) {
    auto same = SameFields(ZVDouble(d), ref::FromDouble(d));
    ASSERT_TRUE(same) << Describe(d);
  }
}

// Each row runs the one operation on amounts the random search reaches only rarely.
TEST(ZVDoubleReference, EdgeCasesMatchTheReference) {
  struct Case {
    const char* name;
    ZVDouble a, b;
  };
  // Near cancellation shows the long way through Finish: 1.0000000000001 - 1 is about 9.992e-14 in
  // doubles, so k = -14 and (9.992e-14, 3) becomes about (9.992, -11).
  const Case cases[] = {
      {"far apart, beyond the table", ZVDouble::Raw(1, 400), ZVDouble::Raw(5, 0)},
      {"far apart, other order", ZVDouble::Raw(-5, 0), ZVDouble::Raw(1, 400)},
      {"just inside the table", ZVDouble::Raw(3, 350), ZVDouble::Raw(7, 0)},
      {"subnormal scale", ZVDouble::Raw(9, 320), ZVDouble::Raw(9, 0)},
      {"exact cancellation", ZVDouble::Raw(4.25, 7), ZVDouble::Raw(-4.25, 7)},
      {"near cancellation", ZVDouble::Raw(1.0000000000001, 3), ZVDouble::Raw(-1, 3)},
      {"carry into the next decade", ZVDouble::Raw(9.5, 2), ZVDouble::Raw(5, 1)},
      {"at the limit", ZVDouble::MaxValue, ZVDouble::Raw(9, 1e12 - 1)},
      {"over the limit", ZVDouble::Raw(9, 1e12 - 1), ZVDouble::Raw(9, 1e12 - 1)},
      {"non-whole exponents", ZVDouble::Raw(2, 3.5), ZVDouble::Raw(3, 1)},
      {"huge exponent gap", ZVDouble::Raw(2, 1e12), ZVDouble::Raw(3, -1e12)},
      {"infinite exponent", ZVDouble::Raw(2, kInf), ZVDouble::Raw(3, 1)},
      {"NaN exponent", ZVDouble::Raw(2, kNaN), ZVDouble::Raw(3, 1)},
      {"negative zero", ZVDouble::Raw(-0.0, 0), ZVDouble::Raw(-0.0, 0)},
      {"zero and a value", ZVDouble::Zero, ZVDouble::Raw(-3, 12)},
      {"infinities", ZVDouble::PositiveInfinity, ZVDouble::NegativeInfinity},
      {"unnormalised", ZVDouble::Raw(0.001, 5), ZVDouble::Raw(250, -2)},
      {"subnormal significand", ZVDouble::Raw(4e-320, 0), ZVDouble::Raw(1, 0)},
      {"17 decades apart at a power of two", ZVDouble::Raw(1, 17), ZVDouble::Raw(-9.999, 0)},
      {"18 decades apart at a power of two", ZVDouble::Raw(-8, 18), ZVDouble::Raw(9.999, 0)},
      {"far apart, gap not whole", ZVDouble::Raw(2, 20.5), ZVDouble::Raw(-3, 0)},
      {"far apart, significand below one", ZVDouble::Raw(0.5, 30), ZVDouble::Raw(9, 0)},
      {"far apart, significand of ten", ZVDouble::Raw(5, 30), ZVDouble::Raw(10, 0)},
      {"far apart, next to the limit", ZVDouble::Raw(9, 1e12 - 1), ZVDouble::Raw(9, 0)},
      {"far apart, at the limit", ZVDouble::MaxValue, ZVDouble::Raw(-9, 100)},
      {"carry next to the limit", ZVDouble::Raw(9.5, 1e12 - 2), ZVDouble::Raw(5, 1e12 - 2)},
      {"negative zero exponent", ZVDouble::Raw(5, -0.0), ZVDouble::Raw(6, 0)},
      {"one", ZVDouble::One, ZVDouble::Raw(1, -0.0)},
      {"power near the limit", ZVDouble::Raw(1, 1e11), ZVDouble::Raw(9.99, 1e11)},
  };
  const double powers[] = {0,    -0.0,  1,     -1,   2,     0.5,    1.37,     -1.37, 3,
                           1e15, -1e15, 1e300, kInf, -kInf, 1e-300, 4.9e-324, 10,    9.99};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pair also runs with its operands exchanged, since difference, quotient and order are
    // not symmetric and the sum aligns the other operand.
    for (int swap = 0; swap < 2; ++swap) {
      const ZVDouble& a = swap ? c.b : c.a;
      const ZVDouble& b = swap ? c.a : c.b;
      ref::Value ra = ToReference(a), rb = ToReference(b);
      EXPECT_TRUE(SameFields(a + b, ref::Add(ra, rb, false)));
      EXPECT_TRUE(SameFields(a - b, ref::Add(ra, rb, true)));
      EXPECT_TRUE(SameFields(a * b, ref::Multiply(ra, rb)));
      // Zero divisors, -0.0 among them, would throw on both sides; the random test above compares
      // the exceptions.
      if (b.Significand() != 0) {
        EXPECT_TRUE(SameFields(a / b, ref::Divide(ra, rb)));
      }
      EXPECT_EQ(a.CompareTo(b), ref::CompareTo(ra, rb));
      EXPECT_EQ(a < b, ref::OperatorLess(ra, rb));
      EXPECT_EQ(a == b, ref::OperatorEqual(ra, rb));
      for (double y : powers) {
        EXPECT_TRUE(SameFields(ZVDouble::Pow(a, y), ref::Pow(ra, y))) << "y = " << y;
      }
    }
  }
}

}  // namespace
