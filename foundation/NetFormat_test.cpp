/*
 * Pins the exact text or value that the formatters and parsers give, mostly through tables of
 * cases run in one loop. The tables favour the edges: ties, carries, the switch to scientific
 * layout, signs on zero and the limits of the number types. Cases that throw or that cannot be
 * compared with == stand outside the tables.
 */
#include "foundation/NetFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct DoubleCase {
  double value;
  const char* format;
  const char* text;
};

TEST(NetFormat, StandardFormatsOfDoubles) {
  // 0.125 is an exact tie and goes up to 0.13, while 1.005 is stored just below the tie and gives
  // 1.00. -999.5 carries into a new digit and so gains a comma. The pairs around 1e15 and 1e-5 sit
  // on both sides of the switch to scientific layout.
  const DoubleCase cases[] = {
      {1234.5678, "F2", "1234.57"},
      {2.5, "F0", "3"},
      {-2.5, "F0", "-3"},
      {1.005, "F2", "1.00"},
      {0.125, "F2", "0.13"},
      {1.2345, "F", "1.23"},
      {1234567.891, "N0", "1,234,568"},
      {1234.5, "N", "1,234.50"},
      {-999.5, "N0", "-1,000"},
      {0.5, "N2", "0.50"},
      {1.2345e15, "G3", "1.23E+15"},
      {1.2345e15, "g3", "1.23e+15"},
      {123.456, "G3", "123"},
      {0.0001234, "G3", "0.000123"},
      {0.00001234, "G3", "1.23E-05"},
      {1234.5, "E2", "1.23E+003"},
      {1234.5, "e", "1.234500e+003"},
      {0.256, "P0", "26 %"},
      {0.5, "P", "50.00 %"},
      {0.1, "R", "0.1"},
      {1e15, "", "1E+15"},
      {123456789012345.0, "", "123456789012345"},
      {0.0001, "", "0.0001"},
      {1e-5, "", "1E-05"},
      {-0.0, "", "-0"},
      {2.5, "F40", "2.5000000000000000000000000000000000000000"},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(NetFormat::FormatDouble(c.value, c.format), c.text) << c.value << " " << c.format;
  }
}

TEST(NetFormat, CustomPatterns) {
  // 1.005 gives 1.01 here, unlike under F2, because patterns start from 15 significant digits.
  // -0.00001 rounds to zero and loses its minus, "00" still shows all of 123, and "#" shows
  // nothing for 0.
  const DoubleCase cases[] = {
      {5.4321, "0.###", "5.432"},
      {0.05, "0.####", "0.05"},
      {543.21, "0.#", "543.2"},
      {5, "0.##", "5"},
      {0.125, "0.##", "0.13"},
      {1.005, "0.##", "1.01"},
      {-0.00001, "0.##", "0"},
      {7, "00", "07"},
      {123, "00", "123"},
      {0.256, "0%", "26%"},
      {0.125, "0%", "13%"},
      {1234567.5, "#,##0.00", "1,234,567.50"},
      {12, "000", "012"},
      {-2, "000", "-002"},
      {1e12, "000", "1000000000000"},
      {12.5, "000", "013"},
      {5, "#", "5"},
      {0, "#", ""},
      {3.14159, "0.00 'pts'", "3.14 pts"},
      {-3, "0;(0)", "(3)"},
      {0, "0;-0;zero", "zero"},
      {42, "\\#0", "#42"},
      {0.5, ".##", ".5"},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(NetFormat::FormatDouble(c.value, c.format), c.text) << c.value << " " << c.format;
  }
}

TEST(NetFormat, Integers) {
  // The lowest int64 checks that its magnitude is formed without signed overflow, and -7 that
  // zeros go between the sign and the digits.
  struct Case {
    std::int64_t value;
    const char* format;
    const char* text;
  } cases[] = {
      {7, "D2", "07"},     {-7, "D3", "-007"},
      {123, "D2", "123"},  {255, "X", "FF"},
      {255, "x4", "00ff"}, {1234567, "N0", "1,234,567"},
      {5, "00", "05"},     {42, "", "42"},
      {5, "F2", "5.00"},   {std::numeric_limits<std::int64_t>::min(), "D", "-9223372036854775808"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NetFormat::FormatInt(c.value, c.format), c.text) << c.format;
}

TEST(NetFormat, SpecialValuesAndErrors) {
  EXPECT_EQ(NetFormat::FormatDouble(std::nan(""), "F2"), "NaN");
  // For NaN and the infinities the pattern or precision has no effect on the text.
  EXPECT_EQ(NetFormat::FormatDouble(INFINITY, "0.##"), "Infinity");
  EXPECT_EQ(NetFormat::FormatDouble(-INFINITY, "N0"), "-Infinity");
  EXPECT_EQ(NetFormat::FormatDouble(1e308, "0%"), "Infinity");  // the percent scaling overflows
  EXPECT_EQ(NetFormat::FormatDouble(-1e308, "P0"), "-Infinity");
  // Three ways to fail: a letter for whole numbers only, an unknown letter, and a precision above
  // the limit of 1000.
  EXPECT_THROW(NetFormat::FormatDouble(2.5, "D2"), NetFormat::FormatError);
  EXPECT_THROW(NetFormat::FormatDouble(2.5, "Q"), NetFormat::FormatError);
  EXPECT_THROW(NetFormat::FormatDouble(2.5, "F5000"), NetFormat::FormatError);
}

TEST(NetFormat, ParseDouble) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"1.5", true, 1.5},        {" -2.5e-2 ", true, -0.025},
      {"+3", true, 3},           {"1,234.5", true, 1234.5},
      {".5", true, 0.5},         {"5.", true, 5},
      {"1e400", true, INFINITY}, {"-1e400", true, -INFINITY},
      {"1e-400", true, 0},       {"", false, 0},
      {"abc", false, 0},         {"1.2.3", false, 0},
      {",5", false, 0},          {"1e", false, 0},
      {"--1", false, 0},         {".", false, 0},
      {"0x10", false, 0},
  };
  for (const auto& c : cases) {
    double v = -1;
    EXPECT_EQ(NetFormat::TryParseDouble(c.text, v), c.ok) << c.text;
    // Refused texts are checked for the result only, not for what v holds.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  double v = 0;
  // NaN is unequal to itself, so the table's comparison could not check it.
  EXPECT_TRUE(NetFormat::TryParseDouble("nan", v) && std::isnan(v));
  EXPECT_TRUE(NetFormat::TryParseDouble("-Infinity", v) && v == -INFINITY);
  // Without exponents the "e5" is left over and the text is refused.
  EXPECT_FALSE(NetFormat::TryParseDouble("1e5", v, false));
}

TEST(NetFormat, ParseInteger) {
  std::int64_t v = 0;
  EXPECT_TRUE(NetFormat::TryParseInteger(" -12 ", v, -100, 100));
  EXPECT_EQ(v, -12);
  EXPECT_FALSE(NetFormat::TryParseInteger("101", v, -100, 100));
  // A decimal point is refused even when the value is whole.
  EXPECT_FALSE(NetFormat::TryParseInteger("1.0", v, -100, 100));
  // Twenty nines exceed even the unsigned 64-bit range, so this is stopped while the digits are
  // still being read.
  EXPECT_FALSE(NetFormat::TryParseInteger("99999999999999999999", v, INT64_MIN, INT64_MAX));
  // The lowest int64 is accepted although its magnitude is one above INT64_MAX.
  EXPECT_TRUE(NetFormat::TryParseInteger("-9223372036854775808", v, INT64_MIN, INT64_MAX));
  EXPECT_EQ(v, INT64_MIN);
  // A sign needs at least one digit after it.
  EXPECT_FALSE(NetFormat::TryParseInteger("+", v, -1, 1));
}

}  // namespace
