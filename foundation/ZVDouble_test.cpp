/*
 * Pins down what ZVDouble, an amount held as a significand and a decimal exponent, gives for
 * construction, arithmetic, comparison, rounding, conversion, text and JSON. Tables of hand-worked
 * cases make up most of it, and ExpectFields checks the finite results field by field. Two tests
 * with fixed seeds write random amounts as text and read them back. The tests share constants and
 * small helpers but no changing state, so they can run in any order. Where a check uses == or
 * EXPECT_EQ on fields, the exact bits matter, apart from the sign of a zero.
 */
#include "foundation/ZVDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "foundation/NetFormat.h"
#include "foundation/ZVDoubleJson.h"
#include "platform/net/Json.h"
#include "testing/LogCapture.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
const double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// For finite results: the significand may differ by up to 4 units in the last place, which is what
// EXPECT_DOUBLE_EQ allows, while the exponent must match exactly. The text is printed on failure
// to show the whole value.
void ExpectFields(const ZVDouble& v, double sig, double exp) {
  EXPECT_DOUBLE_EQ(v.Significand(), sig) << v.ToString("15");
  EXPECT_EQ(v.Exponent(), exp) << v.ToString("15");
  EXPECT_EQ(v.infinitySign(), 0);
  EXPECT_FALSE(v.isNaN());
}

// The significand must land from 1 up to 10 in magnitude with the exponent making up the rest:
// -0.05 is -5 x 10^-2, and 999.5 is 9.995 x 10^2. 1e-310 is subnormal as a double and must still
// give a clean 1.
TEST(ZVDouble, ConstructionFromDouble) {
  struct Case {
    double in, sig, exp;
  } cases[] = {
      {1234.5, 1.2345, 3}, {0, 0, 0},
      {1, 1, 0},           {-1, -1, 0},
      {1e-310, 1, -310},   {-0.05, -5, -2},
      {7, 7, 0},           {1e300, 1, 300},
      {999.5, 9.995, 2},   {2147483647, 2.147483647, 9},
  };
  for (const Case& c : cases) ExpectFields(ZVDouble(c.in), c.sig, c.exp);
}

TEST(ZVDouble, ConstructionNormalisesASignificandRoundedToTen) {
  // 9.999999999999999 rounds to 10 at 14 places; it must read as (1, 1), like 10 itself.
  ZVDouble v(9.999999999999999);
  ExpectFields(v, 1, 1);
  // Equality compares the fields, so a value left as (10, 0) would not equal ten, which is (1, 1).
  EXPECT_TRUE(v == ZVDouble(10));
  EXPECT_TRUE(ZVDouble(9.99) < v);
  ExpectFields(ZVDouble(-99.99999999999999), -1, 2);
}

TEST(ZVDouble, SpecialConstruction) {
  ZVDouble inf(kInfinity);
  EXPECT_EQ(inf.infinitySign(), 1);
  // An infinity and a NaN made from a double carry exponent 0.
  EXPECT_EQ(inf.Exponent(), 0);
  EXPECT_EQ(ZVDouble(-kInfinity).infinitySign(), -1);
  ZVDouble nan(kNotANumber);
  EXPECT_TRUE(nan.isNaN());
  EXPECT_TRUE(std::isnan(nan.Significand()));
  EXPECT_EQ(nan.Exponent(), 0);
}

// The value is its two doubles; the flags are what its significand holds, so no operation or
// hand-made value can leave a flag that disagrees with it.
TEST(ZVDouble, FlagsAreReadFromTheSignificand) {
  // Two doubles fill the 16 bytes, so a flag stored as a further member would break this.
  static_assert(sizeof(ZVDouble) == 16);
  struct Case {
    const char* name;
    ZVDouble value;
    int infinitySign;
    bool isNaN;
  };
  // Raw turns a flag into the matching significand, so the 5 passed along with it is lost. With
  // both flags given NaN wins, and the infinity sign then reads 0.
  const Case cases[] = {
      {"raw with the infinity flag", ZVDouble::Raw(5, 3, 1), 1, false},
      {"raw with the negative flag", ZVDouble::Raw(5, 3, -1), -1, false},
      {"raw with the NaN flag", ZVDouble::Raw(5, 3, 1, true), 0, true},
      {"raw infinite significand", ZVDouble::Raw(-kInfinity, 0), -1, false},
      {"negated infinity", -ZVDouble::PositiveInfinity, -1, false},
      {"absolute negative infinity", ZVDouble::Abs(ZVDouble::NegativeInfinity), 1, false},
      {"finite", ZVDouble::Raw(-5, 3), 0, false},
      // A subnormal significand out of normal form, rescaled by the sum, ends infinite: it reads
      // as the infinity it holds (its exponent stays what the sum gave, as before).
      {"rescaled subnormal", ZVDouble::Zero + ZVDouble::Raw(5e-324, 0), 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.infinitySign(), c.infinitySign);
    EXPECT_EQ(ZVDouble::IsInfinity(c.value), c.infinitySign != 0);
    EXPECT_EQ(c.value.isNaN(), c.isNaN);
    EXPECT_EQ(std::isnan(c.value.Significand()), c.isNaN);
    EXPECT_EQ(std::isinf(c.value.Significand()), c.infinitySign != 0);
  }
  // Taken by the numbers passed in, 5 x 10^3 would be far below MaxValue; the flag makes it an
  // infinity, which is above.
  EXPECT_EQ(ZVDouble::Raw(5, 3, 1).CompareTo(ZVDouble::MaxValue), 1);
  EXPECT_EQ(ZVDouble::Raw(5, 3, 1, true).CompareTo(ZVDouble::NaN), 0);
}

// The fixed values must have exactly the fields the constructor computes, including its rounding
// to 14 places: 1.7976931348623157e308 is held as (1.79769313486232, 308). A constant written with
// more digits would fail here and would not equal the same amount built at run time.
TEST(ZVDouble, StaticValuesAreWhatTheConstructorGives) {
  struct Case {
    const ZVDouble& fixed;
    double from;
  } cases[] = {
      {ZVDouble::Zero, 0},
      {ZVDouble::One, 1},
      {ZVDouble::MinusOne, -1},
      {ZVDouble::MAX_INT, 2147483647.0},
      {ZVDouble::MIN_INT, -2147483648.0},
      {ZVDouble::MAX_LONG, 9.223372036854776e18},
      {ZVDouble::MIN_LONG, -9.223372036854776e18},
      {ZVDouble::MAX_FLOAT, 3.4028234663852886e38},
      {ZVDouble::MIN_FLOAT, -3.4028234663852886e38},
      {ZVDouble::MAX_DOUBLE, 1.7976931348623157e308},
      {ZVDouble::MIN_DOUBLE, -1.7976931348623157e308},
      {ZVDouble::PositiveInfinity, kInfinity},
      {ZVDouble::NegativeInfinity, -kInfinity},
  };
  for (const Case& c : cases) {
    ZVDouble built(c.from);
    EXPECT_EQ(built.Significand(), c.fixed.Significand()) << c.from;
    EXPECT_EQ(built.Exponent(), c.fixed.Exponent()) << c.from;
    EXPECT_EQ(built.infinitySign(), c.fixed.infinitySign()) << c.from;
    EXPECT_EQ(built.isNaN(), c.fixed.isNaN()) << c.from;
  }
  // NaN stands apart from the table because EXPECT_EQ on two NaN significands fails.
  EXPECT_TRUE(ZVDouble(kNotANumber).isNaN() && ZVDouble::NaN.isNaN());
}

TEST(ZVDouble, StaticValues) {
  ExpectFields(ZVDouble::MaxValue, 1, 1e12);
  ExpectFields(ZVDouble::MinValue, -1, 1e12);
  ExpectFields(ZVDouble::MAX_INT, 2.147483647, 9);
  ExpectFields(ZVDouble::MIN_INT, -2.147483648, 9);
  // Rounded to 14 places this lies slightly above the largest 64-bit integer, which matters for
  // the conversion to std::int64_t.
  ExpectFields(ZVDouble::MAX_LONG, 9.22337203685478, 18);
  ExpectFields(ZVDouble::MAX_FLOAT, 3.40282346638529, 38);
  ExpectFields(ZVDouble::MIN_DOUBLE, -1.79769313486232, 308);
}

// The pair is normalised first and then held against the limit. (0.5, 1e12) becomes (5, 1e12 - 1)
// and stays finite, while (2, 1e12) is over the limit and becomes infinite. A fraction in the
// exponent is kept.
TEST(ZVDouble, TwoArgumentConstructor) {
  ExpectFields(ZVDouble(5, 3), 5, 3);
  ExpectFields(ZVDouble(25, 3), 2.5, 4);
  ExpectFields(ZVDouble(0.5, 1e12), 5, 1e12 - 1);
  ExpectFields(ZVDouble(1, 2.5), 1, 2.5);
  EXPECT_EQ(ZVDouble(2, 1e12), ZVDouble::PositiveInfinity);
}

// MaxValue is the last finite amount: multiplying by one must leave it alone, and doubling it
// gives (2, 1e12), which turns infinite with the sign kept.
TEST(ZVDouble, Limits) {
  EXPECT_TRUE((ZVDouble::MaxValue * ZVDouble::One).Equals(ZVDouble::MaxValue));
  EXPECT_EQ((ZVDouble::MaxValue * 2).infinitySign(), 1);
  EXPECT_TRUE((ZVDouble::MinValue * ZVDouble::One).Equals(ZVDouble::MinValue));
  EXPECT_EQ((ZVDouble::MinValue * 2).infinitySign(), -1);
}

TEST(ZVDouble, Arithmetic) {
  // 9 + 1 gives a significand of 10, which has to carry over to (1, 1).
  ExpectFields(ZVDouble(9) + ZVDouble(1), 1, 1);
  ExpectFields(ZVDouble(1) - ZVDouble(1), 0, 0);
  // Aligned to exponent 30 the one is 10^-30, far below the last digit of a double, so the larger
  // amount comes back unchanged.
  ExpectFields(ZVDouble(1, 30) + ZVDouble(1), 1, 30);
  ExpectFields(ZVDouble(3) * ZVDouble(4), 1.2, 1);
  ExpectFields(ZVDouble(1) / ZVDouble(4), 2.5, -1);
  ExpectFields(ZVDouble(2, 5) - ZVDouble(3, 5), -1, 5);
  // Rounding just below a power of ten must not leave (0.999..., k).
  ZVDouble almost = ZVDouble(0.1) + ZVDouble(0.2) + ZVDouble(0.7);
  EXPECT_GE(std::fabs(almost.Significand()), 1.0);
  EXPECT_LT(std::fabs(almost.Significand()), 10.0);
}

TEST(ZVDouble, ArithmeticKeepsTheSignificandInRangeNextToAPowerOfTen) {
  // 99.99999999999999 has a log10 that rounds to 2; the result must still read as (9.99..., 1).
  ZVDouble product = ZVDouble::Raw(9.999999999999999, 0) * ZVDouble::Raw(10, 0);
  EXPECT_GE(product.Significand(), 1.0);
  EXPECT_LT(product.Significand(), 10.0);
  EXPECT_EQ(product.Exponent(), 1);
  EXPECT_TRUE(product < ZVDouble(100));
  EXPECT_TRUE(product > ZVDouble(99.9));
}

// Infinities follow the rules of doubles, but division by zero does not: it throws instead of
// giving an infinity or NaN.
TEST(ZVDouble, InfinityAndNaNArithmetic) {
  const ZVDouble& inf = ZVDouble::PositiveInfinity;
  EXPECT_TRUE((inf - inf).isNaN());
  EXPECT_TRUE((ZVDouble::Zero * inf).isNaN());
  EXPECT_TRUE((ZVDouble(1) / inf).isZero());
  EXPECT_EQ((ZVDouble(-3) * inf).infinitySign(), -1);
  EXPECT_EQ((inf + ZVDouble(5)).infinitySign(), 1);
  // NaN takes precedence over the zero check, so this returns NaN and does not throw.
  EXPECT_TRUE((ZVDouble::NaN / ZVDouble::Zero).isNaN());
  EXPECT_TRUE((ZVDouble::NaN + ZVDouble(1)).isNaN());
  // Infinity and zero are among the dividends because infinity / 0 and 0 / 0 must throw the same
  // error as 1 / 0.
  for (const ZVDouble& dividend : {ZVDouble(1), inf, ZVDouble::Zero}) {
    try {
      (void)(dividend / ZVDouble::Zero);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "NOT_DIVISIBLE_BY_ZERO");
    }
  }
  EXPECT_THROW((void)(ZVDouble(1) / ZVDouble(-0.0)), std::invalid_argument);
}

// The operators treat NaN as doubles do, so it is unequal to itself and neither above nor below
// anything. Equals and CompareTo treat two NaNs as the same value. One NaN against a number gives
// -1 from both sides, so the sign of CompareTo does not give an order when a NaN takes part.
TEST(ZVDouble, NaNComparisons) {
  const ZVDouble& nan = ZVDouble::NaN;
  EXPECT_FALSE(nan == nan);
  EXPECT_TRUE(nan != nan);
  EXPECT_TRUE(nan.Equals(nan));
  EXPECT_EQ(nan.CompareTo(nan), 0);
  EXPECT_EQ(nan.CompareTo(ZVDouble::One), -1);
  EXPECT_EQ(ZVDouble::One.CompareTo(nan), -1);
  EXPECT_FALSE(nan < ZVDouble::One);
  EXPECT_FALSE(nan > ZVDouble::One);
  EXPECT_FALSE(nan >= nan);
}

// The sign decides first, then the exponent, then the significand. (2, 10) is above (9, 9) despite
// the smaller significand, and for negatives the exponent counts the other way, so (-2, 10) is
// below (-9, 9).
TEST(ZVDouble, CompareTo) {
  struct Case {
    ZVDouble a, b;
    int expected;
  } cases[] = {
      {ZVDouble::Zero, ZVDouble(-5), 1},
      {ZVDouble(-5, 3), ZVDouble(-5, 2), -1},
      {ZVDouble::NegativeInfinity, ZVDouble::MinValue, -1},
      {ZVDouble::PositiveInfinity, ZVDouble::PositiveInfinity, 0},
      {ZVDouble(5), ZVDouble(-5), 1},
      {ZVDouble(2, 10), ZVDouble(9, 9), 1},
      {ZVDouble(-2, 10), ZVDouble(-9, 9), -1},
      {ZVDouble(3), ZVDouble(3), 0},
      {ZVDouble(0.0), ZVDouble(-0.0), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.CompareTo(c.b), c.expected) << c.a.ToString() << " vs " << c.b.ToString();
  }
  // An empty std::any sorts below a number. One that holds another type is refused by CompareTo,
  // even an int that could be converted, while Equals merely answers false.
  EXPECT_EQ(ZVDouble(1).CompareTo(std::any{}), 1);
  EXPECT_EQ(ZVDouble(1).CompareTo(std::any{ZVDouble(2)}), -1);
  try {
    (void)ZVDouble(1).CompareTo(std::any{3});
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "OBJ_NOT_ZVDOUBLE");
  }
  EXPECT_FALSE(ZVDouble(1).Equals(std::any{1}));
}

TEST(ZVDouble, EqualityAndHash) {
  EXPECT_TRUE(ZVDouble(0.0) == ZVDouble(-0.0));
  // 0.0 and -0.0 are equal but differ in their bits, so the hash must not see the sign of zero;
  // equal values with different hashes would get lost in a hash table.
  EXPECT_EQ(ZVDouble(0.0).GetHashCode(), ZVDouble(-0.0).GetHashCode());
  EXPECT_EQ(ZVDouble(1234.5).GetHashCode(), ZVDouble(1234.5).GetHashCode());
  EXPECT_NE(ZVDouble(1).GetHashCode(), ZVDouble(2).GetHashCode());
  // Zero: (H(0) + 0) * 23 + 0 + H(0) + 8993.
  EXPECT_EQ(ZVDouble::Zero.GetHashCode(), 8993);
  // One: H(1.0) = 0x3FF00000.
  EXPECT_EQ(ZVDouble::One.GetHashCode(), static_cast<std::int32_t>(0x3FF00000u * 23u + 8993u));
}

TEST(ZVDouble, Pow) {
  ZVDouble p = ZVDouble::Pow(2, 10);
  // The power is computed through a logarithm, so the last digits are not exact and a tolerance is
  // used.
  EXPECT_NEAR(p.Significand(), 1.024, 1e-13);
  EXPECT_EQ(p.Exponent(), 3);
  // The sign of a negative base comes from whether the power is odd. A power that is not whole has
  // no real result and gives NaN.
  ExpectFields(ZVDouble::Pow(-2, 3), -8, 0);
  ExpectFields(ZVDouble::Pow(-2, 2), 4, 0);
  EXPECT_TRUE(ZVDouble::Pow(-2, 0.5).isNaN());
  EXPECT_EQ(ZVDouble::Pow(ZVDouble::Zero, -1).infinitySign(), 1);
  // The logarithm of the result is 2e12, twice the largest exponent an amount can hold.
  EXPECT_EQ(ZVDouble::Pow(10, 2e12).infinitySign(), 1);
  EXPECT_TRUE(ZVDouble::Pow(ZVDouble::MinusOne, kInfinity).isNaN());
  EXPECT_TRUE(ZVDouble::Pow(0.5, kInfinity).Equals(ZVDouble::Zero));
  EXPECT_TRUE(ZVDouble::Pow(3, 0).Equals(ZVDouble::One));
  // Here NaN comes first, unlike std::pow, where anything to the power 0 is 1.
  EXPECT_TRUE(ZVDouble::Pow(ZVDouble::NaN, 0).isNaN());
  EXPECT_EQ(ZVDouble::Pow(ZVDouble::NegativeInfinity, 3).infinitySign(), -1);
  EXPECT_EQ(ZVDouble::Pow(ZVDouble::NegativeInfinity, 2).infinitySign(), 1);
  EXPECT_TRUE(ZVDouble::Pow(ZVDouble::NegativeInfinity, -1).Equals(ZVDouble::Zero));
  EXPECT_TRUE(ZVDouble::Pow(ZVDouble::PositiveInfinity, -1).Equals(ZVDouble::Zero));
  EXPECT_TRUE(ZVDouble::Pow(2, -kInfinity).Equals(ZVDouble::Zero));
  // A power whose exponent leaves the range of a double is infinite or zero, never garbage.
  EXPECT_EQ(ZVDouble::Pow(ZVDouble(1, 1e11), 1e300).infinitySign(), 1);
  EXPECT_TRUE(ZVDouble::Pow(ZVDouble(1, -1e11), 1e300).isZero());
}

TEST(ZVDouble, Logarithms) {
  ExpectFields(ZVDouble::Log10(1000), 3, 0);
  // The logarithm is 21, an amount in its own right, so it reads as (2.1, 1).
  ZVDouble big = ZVDouble::Log10(ZVDouble(1, 21));
  EXPECT_NEAR(big.Significand(), 2.1, 1e-12);
  EXPECT_EQ(big.Exponent(), 1);
  EXPECT_EQ(ZVDouble::Log10(ZVDouble::Zero).infinitySign(), -1);
  EXPECT_TRUE(ZVDouble::Log10(-1).isNaN());
  EXPECT_EQ(ZVDouble::Log10(ZVDouble::PositiveInfinity).infinitySign(), 1);
  EXPECT_NEAR(ZVDouble::Log10(0.01).Significand(), -2, 1e-12);  // not normalised below 10
  ZVDouble ln = ZVDouble::Log(ZVDouble(8), 2);
  EXPECT_NEAR(static_cast<double>(ln), 3, 1e-12);
  EXPECT_NEAR(static_cast<double>(ZVDouble::Log(ZVDouble(std::exp(2.0)))), 2, 1e-12);
  // Dividing by the negative logarithm of a base below one turns the sign round: minus infinity
  // becomes plus infinity. With base 10 it stays negative.
  EXPECT_EQ(ZVDouble::Log(ZVDouble::Zero, 0.5).infinitySign(), 1);
  EXPECT_EQ(ZVDouble::Log(ZVDouble::Zero, 10).infinitySign(), -1);
  EXPECT_TRUE(ZVDouble::Log(ZVDouble(-5), 10).isNaN());
  // The logarithm of the base would be the divisor, and for base 1 it is zero, so there is no
  // answer.
  EXPECT_TRUE(ZVDouble::Log(ZVDouble(5), 1).isNaN());
  EXPECT_EQ(ZVDouble::Log(ZVDouble::PositiveInfinity, -2).isNaN(), true);
  EXPECT_TRUE(ZVDouble::Log(ZVDouble(5), kNotANumber).isNaN());
}

// Ceiling, Floor and Round put the whole number back over the exponent they were given, without
// normalising. The ceiling of 9.5 is therefore (10, 0) and the floor of 0.4, which is (4, -1), is
// (0, -1). Such results need FixSignificand before they are compared by their fields.
TEST(ZVDouble, WholeNumberFunctionsKeepTheirExponent) {
  ExpectFields(ZVDouble::Ceiling(9.5), 10, 0);
  ExpectFields(ZVDouble::Floor(0.4), 0, -1);
  // Rounded to 6 places, 99.99999999 is 100, so its floor is 100, not 99, left over exponent 1 as
  // (10, 1).
  ExpectFields(ZVDouble::Floor(99.99999999), 10, 1);
  ExpectFields(ZVDouble::Floor(ZVDouble(1.5, 12)), 1.5, 12);
  ExpectFields(ZVDouble::Floor(-2.5), -3, 0);
  ExpectFields(ZVDouble::Round(2.5, 0, MidpointRounding::ToEven), 2, 0);
  ExpectFields(ZVDouble::Round(2.5, 0, MidpointRounding::AwayFromZero), 3, 0);
  // The digits count from the point of the whole amount, not of the significand: 12.345 to one
  // place is 12.3, stored as (1.23, 1).
  ExpectFields(ZVDouble::Round(ZVDouble(1.2345, 1), 1, MidpointRounding::ToEven), 1.23, 1);
  ExpectFields(ZVDouble::Round(ZVDouble(1.23456, 10), 0, MidpointRounding::ToEven), 1.23456, 10);
  EXPECT_THROW(ZVDouble::Round(1, 16, MidpointRounding::ToEven), std::invalid_argument);
  // FixSignificand repairs what the whole-number functions leave behind.
  ZVDouble ten = ZVDouble::Ceiling(9.5);
  ten.FixSignificand();
  ExpectFields(ten, 1, 1);
}

TEST(ZVDouble, WholeNumberFunctionsGiveTheConstructedWholeNumber) {
  // Put back over the exponent by an exact division, so a floored cost equals the same whole
  // amount built directly (1234 x 0.001 would leave 1.2340000000000002). A step across a power of
  // ten keeps its exponent unnormalised, so those are left out.
  for (int w = 2; w < 30000; w += 7) {
    ASSERT_TRUE(ZVDouble::Floor(w + 0.5) == ZVDouble(w)) << w;
    // At w = 100 the input 99.5 is (9.95, 1), so the ceiling stays (10, 1) while ZVDouble(100) is
    // (1, 2). The two mean the same but differ in their fields.
    if (ZVDouble(w - 0.5).Exponent() == ZVDouble(w).Exponent()) {
      ASSERT_TRUE(ZVDouble::Ceiling(w - 0.5) == ZVDouble(w)) << w;
    }
    ASSERT_TRUE(ZVDouble::Round(w + 0.25, 0, MidpointRounding::ToEven) == ZVDouble(w)) << w;
  }
  // Below the range of a double the plain value is the answer, never a NaN significand (the
  // 6-place rounding makes the ceiling of a tiny amount zero as well).
  const ZVDouble tiny(1, -400);
  for (const ZVDouble& r : {ZVDouble::Floor(tiny), ZVDouble::Ceiling(tiny),
                            ZVDouble::Round(tiny, 2, MidpointRounding::ToEven)}) {
    EXPECT_TRUE(r.isZero());
    EXPECT_FALSE(std::isnan(r.Significand()));
  }
}

// The results are compared exactly, so 3 * 4 must give the very bits of 12. One excess bit in the
// product would make the last check fail, and an amount of 12 would not cover a cost of 3 times 4.
TEST(ZVDouble, SmallWholeNumbersComputeExactly) {
  for (int a = 1; a <= 9; ++a) {
    for (int b = 1; b <= 9; ++b) {
      EXPECT_TRUE(ZVDouble(a) * ZVDouble(b) == ZVDouble(a * b)) << a << " * " << b;
      EXPECT_TRUE(ZVDouble(a) + ZVDouble(b) == ZVDouble(a + b)) << a << " + " << b;
    }
  }
  EXPECT_TRUE(ZVDouble(12) >= ZVDouble(3) * ZVDouble(4));
}

TEST(ZVDouble, SignAndChoice) {
  ExpectFields(ZVDouble::Abs(-5), 5, 0);
  ExpectFields(-ZVDouble(5), -5, 0);
  // An infinity's sign flag follows its significand, so it compares and shows by its true sign.
  EXPECT_TRUE(ZVDouble::IsNegativeInfinity(-ZVDouble::PositiveInfinity));
  EXPECT_TRUE(ZVDouble::IsPositiveInfinity(-ZVDouble::NegativeInfinity));
  EXPECT_TRUE(-ZVDouble::PositiveInfinity < ZVDouble::Zero);
  EXPECT_TRUE(ZVDouble::IsPositiveInfinity(ZVDouble::Abs(ZVDouble::NegativeInfinity)));
  EXPECT_TRUE(ZVDouble::Abs(ZVDouble::NegativeInfinity) > ZVDouble::MaxValue);
  EXPECT_TRUE(ZVDouble::IsPositiveInfinity(ZVDouble::Pow(ZVDouble::NegativeInfinity, kInfinity)));
  EXPECT_TRUE(ZVDouble::Pow(ZVDouble::NegativeInfinity, -kInfinity).isZero());
  EXPECT_TRUE(ZVDouble::Abs(ZVDouble::NaN).isNaN());
  EXPECT_TRUE(ZVDouble::Max(1, 2).Equals(ZVDouble(2)));
  // One NaN among the two makes the maximum NaN, although comparing with NaN is false both ways.
  EXPECT_TRUE(ZVDouble::Max(1, ZVDouble::NaN).isNaN());
  EXPECT_TRUE(ZVDouble::Min(1, 2).Equals(ZVDouble(1)));
  EXPECT_TRUE(ZVDouble::Clamp(5, 1, 3).Equals(ZVDouble(3)));
  EXPECT_TRUE(ZVDouble::Clamp(-5, 1, 3).Equals(ZVDouble(1)));
  EXPECT_TRUE(ZVDouble::Clamp(2, 1, 3).Equals(ZVDouble(2)));
  // 20 is held as (2, 1), with a smaller significand than 3 or 7, so the choice must go by the
  // whole value. An empty list has no maximum and throws.
  ZVDouble list[] = {3, 7, ZVDouble(2, 1), 1};
  EXPECT_TRUE(ZVDouble::Max(std::span<const ZVDouble>(list)).Equals(ZVDouble(20)));
  EXPECT_THROW(ZVDouble::Max(std::span<const ZVDouble>()), std::invalid_argument);
}

TEST(ZVDouble, TolerantComparisons) {
  EXPECT_TRUE(ZVDouble::ApproxEquals(ZVDouble::NaN, ZVDouble::NaN, 0));
  EXPECT_TRUE(ZVDouble::ApproxEquals(ZVDouble(0.0), ZVDouble(-0.0), 0));
  EXPECT_FALSE(ZVDouble::ApproxEquals(ZVDouble::PositiveInfinity, ZVDouble::NegativeInfinity, 1));
  EXPECT_TRUE(ZVDouble::ApproxEquals(ZVDouble(1.0000001), ZVDouble(1), 1e-6));
  EXPECT_FALSE(ZVDouble::ApproxEquals(ZVDouble(1.1), ZVDouble(1), 1e-6));
  // The tolerance applies to significands of amounts with the same exponent. These two
  // significands are identical, yet the amounts differ tenfold.
  EXPECT_FALSE(ZVDouble::ApproxEquals(ZVDouble(1, 5), ZVDouble(1, 6), 1e-6));
  // Rounded to three places both significands are 1.234. The next check has equal significands and
  // fails on the exponent alone.
  EXPECT_TRUE(ZVDouble::SignificantRoundedEqual(ZVDouble(1.2344, 5), ZVDouble(1.2341, 5), 3,
                                                MidpointRounding::ToEven));
  EXPECT_FALSE(ZVDouble::SignificantRoundedEqual(ZVDouble(1.2344, 5), ZVDouble(1.2344, 6), 3,
                                                 MidpointRounding::ToEven));
  // The first is smaller, so it passes by the tolerance: the significands are 1e-7 apart, within
  // 1e-6.
  EXPECT_TRUE(ZVDouble::GreaterThanOrApproxEqual(ZVDouble(1.9999999), ZVDouble(2), 1e-6));
  // Across a decade the exponents differ, so nearly equal values are not approximately equal.
  EXPECT_FALSE(ZVDouble::ApproxEquals(ZVDouble(0.9999999), ZVDouble(1), 1e-6));
  EXPECT_TRUE(ZVDouble::GreaterThanOrSignificantRoundedEqual(ZVDouble(2), ZVDouble(1), 3,
                                                             MidpointRounding::ToEven));
}

TEST(ZVDouble, Precision) {
  ZVDouble v = ZVDouble::Raw(1.23456, 5);
  // Counts significant digits, not decimal places: three digits of 1.23456 are 1.23. A precision
  // of zero leaves the value as it is.
  v.SetPrecision(3, MidpointRounding::ToEven);
  ExpectFields(v, 1.23, 5);
  ZVDouble same = ZVDouble::Raw(1.23456, 5);
  same.SetPrecision(0, MidpointRounding::ToEven);
  ExpectFields(same, 1.23456, 5);
  ZVDouble big = ZVDouble::Raw(123.4, 2);
  big.FixSignificand();
  // 123.4 x 10^2 moves two decades into the exponent and becomes 1.234 x 10^4.
  ExpectFields(big, 1.234, 4);
  ZVDouble zero = ZVDouble::Zero;
  zero.FixSignificand();
  ExpectFields(zero, 0, 0);
  ZVDouble small = ZVDouble::Raw(-0.05, 3);
  small.FixSignificand();
  ExpectFields(small, -0.5, 2);  // below one it comes into (0.1, 1]
  // A significand already in range keeps every bit (its logarithm's round trip would not).
  for (int i = 1000; i < 10000; ++i) {
    ZVDouble v(i / 1000.0, 6);
    ZVDouble fixed = v;
    fixed.FixSignificand();
    ASSERT_EQ(fixed.Significand(), v.Significand()) << i;
    ASSERT_EQ(fixed.Exponent(), 6) << i;
  }
}

TEST(ZVDouble, Conversions) {
  // In doubles 1.15 * 100 is 114.99999999999999, which plain truncation would turn into 114. The
  // conversion must round to significant digits before it cuts the fraction off.
  EXPECT_EQ(static_cast<std::int32_t>(ZVDouble(1.15, 2)), 115);
  // Amounts outside the integer's range, infinities included, saturate at the nearest end.
  EXPECT_EQ(static_cast<std::int32_t>(ZVDouble(3e9)), 2147483647);
  EXPECT_EQ(static_cast<std::int32_t>(ZVDouble::NegativeInfinity), -2147483647 - 1);
  // The fraction is cut towards zero; a floor would give -8.
  EXPECT_EQ(static_cast<std::int32_t>(ZVDouble(-7.9)), -7);
  EXPECT_EQ(static_cast<std::int32_t>(ZVDouble(0.3)), 0);
  EXPECT_EQ(static_cast<std::int64_t>(ZVDouble(1.23456789012, 11)), 123456789012);
  EXPECT_EQ(static_cast<std::int64_t>(ZVDouble(1, 30)), std::numeric_limits<std::int64_t>::max());
  // Below MAX_LONG yet past the 64-bit range once multiplied out: saturates, no wrap.
  EXPECT_EQ(static_cast<std::int64_t>(ZVDouble::Raw(9.223372036854777, 18)),
            std::numeric_limits<std::int64_t>::max());
  // Integers pass through 15 significant digits, an exact tie rounding to the even digit.
  // 1 + 2^-15 and 1 + 3 x 2^-15 end in a 5 at the sixteenth digit, exactly.
  EXPECT_EQ(static_cast<std::int64_t>(ZVDouble::Raw(1.000030517578125, 15)), 1000030517578120);
  EXPECT_EQ(static_cast<std::int64_t>(ZVDouble::Raw(1.000091552734375, 15)), 1000091552734380);
  EXPECT_EQ(static_cast<std::int64_t>(ZVDouble::Raw(-4.5, 0)), -4);
  // No integer can stand for NaN, so these conversions throw, while float and double carry the NaN
  // on.
  EXPECT_THROW((void)static_cast<std::int32_t>(ZVDouble::NaN), std::overflow_error);
  EXPECT_THROW((void)static_cast<std::int64_t>(ZVDouble::NaN), std::overflow_error);
  EXPECT_TRUE(std::isnan(static_cast<float>(ZVDouble::NaN)));
  EXPECT_TRUE(std::isnan(static_cast<double>(ZVDouble::NaN)));
  // An amount too large for the floating type gives its largest finite value, not infinity.
  EXPECT_EQ(static_cast<float>(ZVDouble(1, 50)), std::numeric_limits<float>::max());
  EXPECT_EQ(static_cast<double>(ZVDouble(1, 400)), std::numeric_limits<double>::max());
  EXPECT_EQ(static_cast<double>(ZVDouble(-1, 400)), -std::numeric_limits<double>::max());
  EXPECT_DOUBLE_EQ(static_cast<double>(ZVDouble(1234.5)), 1234.5);
  EXPECT_EQ(static_cast<std::string>(ZVDouble(12345)), "1.234500e+004");
}

// The default text has six decimals and an exponent with its sign and at least three digits, which
// grows when needed, as in MaxValue. Infinities and NaN are written as words.
TEST(ZVDouble, Text) {
  struct Case {
    ZVDouble v;
    const char* text;
  } cases[] = {
      {ZVDouble(12345), "1.234500e+004"},
      {ZVDouble(0.05), "5.000000e-002"},
      {ZVDouble::Zero, "0.000000e+000"},
      {ZVDouble::MaxValue, "1.000000e+1000000000000"},
      {ZVDouble::PositiveInfinity, "Infinity"},
      {ZVDouble::NegativeInfinity, "-Infinity"},
      {ZVDouble::NaN, "NaN"},
      {ZVDouble(-2.5, -30), "-2.500000e-030"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.v.ToString(), c.text);
  // The format is the number of decimals. The second argument of the longer form is the exponent
  // mark, and the third, "0", drops the plus sign and the padding.
  EXPECT_EQ(ZVDouble(1234.5).ToString("2"), "1.23e+003");
  EXPECT_EQ(ZVDouble(1.125).ToString("2"), "1.13e+000");  // an exact tie rounds away from zero
  EXPECT_EQ(ZVDouble(1.2345, 15).ToString("2", "E", "0"), "1.23E+15");
  EXPECT_EQ(ZVDouble(5, -3).ToString("2", "E", "0"), "5.00E-3");
  // A format has to be a whole number of zero or more; these four are refused with the same error.
  for (const char* bad : {"", "x", "2.5", "-1"}) {
    try {
      (void)ZVDouble(1).ToString(bad);
      ADD_FAILURE() << bad;
    } catch (const NetFormat::FormatError& e) {
      EXPECT_STREQ(e.what(), "FORMAT_NOT_SUPPORTED");
    }
  }
}

TEST(ZVDouble, Parse) {
  // Five spellings of 1500: the exponent mark in either case, a padded exponent, surrounding
  // blanks with a comma as thousands separator, and a leading plus.
  for (const char* text : {"1.5e3", "1.5E3", "1.5e+003", " 1,500 ", "+1500"}) {
    EXPECT_TRUE(ZVDouble::Parse(text) == ZVDouble(1500)) << text;
  }
  EXPECT_TRUE(ZVDouble::Parse("-2.5e-002") == ZVDouble(-0.025));
  EXPECT_TRUE(ZVDouble::Parse("7") == ZVDouble(7));
  // 1e500 is beyond the range of a double, so the significand and the exponent have to be read as
  // separate numbers.
  ExpectFields(ZVDouble::Parse("1e500"), 1, 500);
  ExpectFields(ZVDouble::Parse("1.000000e+1000000000000"), 1, 1e12);
  EXPECT_TRUE(ZVDouble::Parse("NaN").isNaN());
  EXPECT_EQ(ZVDouble::Parse("Infinity").infinitySign(), 1);
  EXPECT_EQ(ZVDouble::Parse("-Infinity").infinitySign(), -1);
  EXPECT_TRUE(ZVDouble::Parse("2e3e9") == ZVDouble(2000));  // further pieces are ignored
  // The exponent may itself be a special word: NaN spoils the whole amount, minus infinity gives
  // zero and plus infinity gives infinity.
  EXPECT_TRUE(ZVDouble::Parse("1eNaN").isNaN());
  ExpectFields(ZVDouble::Parse("1e-Infinity"), 0, 0);
  EXPECT_EQ(ZVDouble::Parse("1eInfinity").infinitySign(), 1);
  // Both pieces must be complete numbers, so a missing one or trailing characters fail, and the
  // caller sees one error text for every case.
  for (const char* bad : {"abc", "", "1e", "e5", "1.5x", "--1", "1e5.5.5"}) {
    try {
      (void)ZVDouble::Parse(bad);
      ADD_FAILURE() << bad;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "FAILED_TO_PARSE_ZVDOUBLE");
    }
  }
  EXPECT_TRUE(ZVDouble(std::string_view("4e2")) == ZVDouble(400));
}

TEST(ZVDouble, TryParse) {
  testing_support::LogCapture log;
  // Starts away from zero, so that the check after the failed call proves the result was
  // overwritten.
  ZVDouble result = 5;
  // Empty text fails without a log entry even though logging is asked for; for other bad text the
  // last argument decides.
  EXPECT_FALSE(ZVDouble::TryParse("", result, true));
  EXPECT_TRUE(result.isZero());
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_FALSE(ZVDouble::TryParse("abc", result, false));
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_FALSE(ZVDouble::TryParse("abc", result, true));
  // The earlier failures wrote nothing, so the one entry comes from the call just before.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("FAILED_TO_PARSE_ZVDOUBLE"));
  EXPECT_TRUE(ZVDouble::TryParse("3e4", result, true));
  EXPECT_TRUE(result == ZVDouble(30000));
}

// The step from the magnitude to the next larger double. It grows with the value, from about
// 2.2e-16 at 1.5 to about 1.8e-15 at 9, so the tolerance has to be taken from the significand
// being compared.
double Ulp(double significand) {
  return std::nextafter(std::fabs(significand), kInfinity) - std::fabs(significand);
}

TEST(ZVDouble, TextRoundTripKeepsTheValue) {
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> sig(1.0, 10.0);
  std::uniform_real_distribution<double> exp(-5000, 5000);
  for (int i = 0; i < 2000; ++i) {
    double s = (i % 2 ? -1 : 1) * sig(rng);
    // The exponents reach far beyond those of a double, and the floor makes them whole.
    ZVDouble v(s, std::floor(exp(rng)));
    ZVDouble back = ZVDouble::Parse(v.ToString("15"));
    EXPECT_EQ(back.Exponent(), v.Exponent());
    // Fifteen decimals are sixteen significant digits, one short of the seventeen that fix a
    // double for certain, so the last unit may differ.
    EXPECT_LE(std::fabs(back.Significand() - v.Significand()), Ulp(v.Significand()))
        << v.ToString("17");
  }
}

TEST(ZVDouble, TextRoundTripOfAnyDoubleAndOfComputedAmounts) {
  std::mt19937_64 rng(777);
  for (int i = 0; i < 5000; ++i) {
    // Any finite double, subnormals included, by its bit pattern.
    std::uint64_t bits = rng();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    // NaN and infinities have no digits to compare, and the patterns drawn here include both.
    if (!std::isfinite(d)) continue;
    ZVDouble v(d);
    ZVDouble back = ZVDouble::Parse(v.ToString("15"));
    ASSERT_EQ(back.Exponent(), v.Exponent()) << v.ToString("17");
    ASSERT_LE(std::fabs(back.Significand() - v.Significand()), Ulp(v.Significand()))
        << v.ToString("17");
    // A computed amount carries all 16 digits, and reading goes through the constructor's 14
    // places: it comes back within one unit of the 14th place.
    ZVDouble product = v * ZVDouble(1.2345678901234567);
    // Zero and infinity are skipped, as there is no normalised significand to hold against the
    // tolerance below.
    if (product.isZero() || ZVDouble::IsInfinity(product)) continue;
    ZVDouble again = ZVDouble::Parse(product.ToString("15"));
    ASSERT_EQ(again.Exponent(), product.Exponent()) << product.ToString("17");
    ASSERT_LE(std::fabs(again.Significand() - product.Significand()), 1e-14)
        << product.ToString("17");
  }
}

// An amount is written as a string, since its exponent can exceed what a JSON number holds once
// read as a double. Reading takes strings, whole numbers and fractions.
TEST(ZVDouble, Json) {
  platform::Json j = ZVDouble(1.5, 300);
  EXPECT_TRUE(j.is_string());
  EXPECT_TRUE(j.get<ZVDouble>() == ZVDouble(1.5, 300));
  EXPECT_TRUE(platform::Json(42).get<ZVDouble>() == ZVDouble(42));
  EXPECT_TRUE(platform::Json(2.5).get<ZVDouble>() == ZVDouble(2.5));
  testing_support::LogCapture log;
  EXPECT_TRUE(platform::Json("oops").get<ZVDouble>().isZero());
  EXPECT_TRUE(platform::Json::array().get<ZVDouble>().isZero());
  // The bad text and the array each log one error and still yield zero, so reading does not throw
  // on a malformed amount.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
}

}  // namespace
