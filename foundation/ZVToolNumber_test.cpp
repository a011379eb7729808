/*
 * Compares displayed amounts and small numeric texts with literal strings, mostly through tables
 * of rows run in a loop. The display reads two process-wide queries, the scientific option and its
 * lower limit, so tests that need a certain setting fill them first and the fixture puts the
 * defaults back afterwards. Amounts go in both as double and as ZVDouble, because the two overload
 * families differ in details such as the form of the exponent. Texts held by KeptShortText are
 * checked against the plain display under the same options. Calls that report bad input are
 * counted through a LogCapture created just before them.
 */
#include "foundation/ZVToolNumber.h"

#include <gtest/gtest.h>

#include <limits>

#include "foundation/KeptShortText.h"
#include "testing/LogCapture.h"

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();

// The setters take plain function pointers, so a query here is a free function or a lambda without
// captures.
bool ScientificOn() {
  return true;
}
double Min1e15() {
  return 1e15;
}

// Both queries live in the shared hooks, so one left filled would change the texts expected by
// whichever test runs next. TearDown also runs after a failed ASSERT.
class NumberDisplay : public ::testing::Test {
 protected:
  void TearDown() override {
    ZVTool::SetShowScientificQuery(nullptr);
    ZVTool::SetMinScientificQuery(nullptr);
  }
};

TEST_F(NumberDisplay, Tables) {
  // Groups 1 to 4 are single letters. The 676 two-letter suffixes fill 5 to 680, so "az" is 5 + 25
  // = 30 and "ba" is 31. The 17576 three-letter ones fill 681 to 18256. Positions on either side
  // of the table give an empty suffix.
  struct Case {
    int group;
    const char* suffix;
  } cases[] = {{1, "K"},    {4, "T"},     {5, "aa"},      {30, "az"},  {31, "ba"},
               {680, "zz"}, {681, "aaa"}, {18256, "zzz"}, {18257, ""}, {0, ""}};
  for (const Case& c : cases) EXPECT_EQ(ZVTool::ExpLookup(c.group), c.suffix) << c.group;
}

// Below a thousand a positive value shows about four significant digits, while a negative one
// keeps up to four decimals: 5.4321 gives "5.432" but -5.4321 stays whole. 999.99 rounds to "1000"
// and does not move on to "1.00K". From a thousand up, the power of ten divided by 3 picks the
// suffix: 1e15 is group 5, "aa".
TEST_F(NumberDisplay, DoubleWithSmallDecimals) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {0.00005, "0"},      {-0.00005, "0"},
      {0.05, "0.05"},      {5.4321, "5.432"},
      {54.321, "54.32"},   {543.21, "543.2"},
      {1234, "1.23K"},     {1234567, "1.23M"},
      {1e15, "1.00aa"},    {-1234, "-1.23K"},
      {-5.5, "-5.5"},      {-5.4321, "-5.4321"},
      {999.99, "1000"},    {1e18, "1.00ab"},
      {1e6, "1.00M"},      {1e21, "1.00ac"},
      {12, "12"},          {0.125, "0.125"},
      {0.00015, "0.0002"}, {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {kInfinite, "+00"},  {-kInfinite, "-00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZVTool::ShowDoubleInShortString(c.v, true, false, DecimalFormat::twoDigits), c.text)
        << c.v;
  }
}

TEST_F(NumberDisplay, DoubleWithoutSmallDecimalsAndOtherFormats) {
  // Without small decimals the fraction is dropped toward zero, so -999.9 gives "-999" where a
  // floor would give "-1000".
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(0.5, false), "0");
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(12.7, false), "12");
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(999.9, false), "999");
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(-999.9, false), "-999");
  // The format sets how many decimals follow a suffixed amount, and they are cut, not rounded:
  // 1.234567 gives "1.234".
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(1234567, DecimalFormat::threeDigits), "1.234M");
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(1234567, DecimalFormat::zeroDigits), "1M");
  // Close to the top of the double range: 308 is 3 x 102 + 2, hence three digits before the point
  // and group 102.
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(1.7e308),
            "170.00" + std::string(ZVTool::ExpLookup(102)));
}

TEST_F(NumberDisplay, ScientificOption) {
  ZVTool::SetMinScientificQuery(&Min1e15);
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(1.2345e15), "1.23aa");  // the option is off
  ZVTool::SetShowScientificQuery(&ScientificOn);
  // The double overload writes a capital E and the bare exponent, the ZVDouble one a small e and
  // three exponent digits. Negative amounts switch over at the same magnitude, and 5e14, below the
  // limit, keeps its letters.
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(1.2345e15), "1.23E15");
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(-1.2345e15), "-1.23E15");
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(ZVDouble(1.2345, 15)), "1.23e015");
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(-ZVDouble(1.2345, 15)), "-1.23e015");
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(5e14), "500.00T");
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(ZVDouble(5e14)), "500.00T");
  // The server variable is the default source.
  ZVTool::SetMinScientificQuery(nullptr);
  EXPECT_EQ(ZVTool::MinScientific(), 1e15);
}

// Kept texts are the texts of their options: the same amount written again after an option
// changed is written anew.
TEST_F(NumberDisplay, AnAmountWrittenAgainFollowsTheOptionsOfTheTime) {
  const ZVDouble amount(1.2345, 15);
  struct Case {
    const char* name;
    bool scientific;
    double (*min)();
    bool small;
    const char* text;
  };
  // The order of the rows matters: neighbouring rows differ in an option, so a text kept from the
  // row before would show up as a wrong one. Raising the limit to 1e16 puts 1.2345e15 below it and
  // brings the letters back. The last row expects the same text because small decimals matter only
  // below a thousand.
  const Case cases[] = {
      {"off", false, &Min1e15, true, "1.23aa"},
      {"on", true, &Min1e15, true, "1.23e015"},
      {"on, above the amount", true, [] { return 1e16; }, true, "1.23aa"},
      {"on again", true, &Min1e15, true, "1.23e015"},
      {"off again", false, &Min1e15, true, "1.23aa"},
      {"whole amounts", false, &Min1e15, false, "1.23aa"},
  };
  // The second round asks for texts that were already written in the first, under options that
  // have changed several times since.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ZVTool::SetMinScientificQuery(c.min);
      ZVTool::SetShowScientificQuery(c.scientific ? &ScientificOn : nullptr);
      EXPECT_EQ(ZVTool::ShowDoubleInShortString(amount, c.small), c.text);
      EXPECT_EQ(ZVTool::ShowDoubleInShortString(-amount, c.small), std::string("-") + c.text);
    }
  }
  // Equal amounts of another representation read the same.
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(ZVDouble(12.345, 14)),
            ZVTool::ShowDoubleInShortString(amount));
}

// A kept text reads as the plain display at every step: a repeated amount, a new one, the same
// amount in another representation, the decimals asked for and the scientific display changed.
TEST_F(NumberDisplay, AKeptTextReadsAsThePlainDisplay) {
  struct Step {
    const char* name;
    ZVDouble amount;
    bool small;
    bool scientific;
    double (*min)();
  };
  const ZVDouble big(1.2345, 15);
  // The steps form a sequence, not independent cases. Repeats check that a text can be used again;
  // the others change the amount, its sign, the decimals, the option or the limit, which must give
  // a new text where the display differs.
  const Step steps[] = {
      {"first", big, true, false, &Min1e15},
      {"again", big, true, false, &Min1e15},
      {"another representation", ZVDouble(12.345, 14), true, false, &Min1e15},
      {"whole amounts", big, false, false, &Min1e15},
      {"scientific", big, false, true, &Min1e15},
      {"scientific above the amount", big, false, true, [] { return 1e16; }},
      {"scientific off", big, false, false, [] { return 1e16; }},
      {"negative", -big, true, false, &Min1e15},
      {"below a thousand", ZVDouble(999.99), true, false, &Min1e15},
      {"below a thousand, whole", ZVDouble(999.99), false, false, &Min1e15},
      {"tiny", ZVDouble(0.00001), true, false, &Min1e15},
      {"zero", ZVDouble(0), true, false, &Min1e15},
      {"infinite", ZVDouble(kInfinite), true, false, &Min1e15},
      {"a thousand", ZVDouble(1000), true, false, &Min1e15},
      {"a thousand again", ZVDouble(1000), true, false, &Min1e15},
  };
  // One object serves all steps, so each starts from the text the previous one left. A fresh
  // object per step would test no reuse at all.
  ZVTool::KeptShortText kept;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ZVTool::SetMinScientificQuery(step.min);
    ZVTool::SetShowScientificQuery(step.scientific ? &ScientificOn : nullptr);
    // The expected text is computed under the same queries, so both must be set before this line.
    EXPECT_EQ(kept.Of(step.amount, step.small),
              ZVTool::ShowDoubleInShortString(step.amount, step.small));
  }
}

// Cutting and rounding part at 12346: "12.34K" against "12.35K", while 12345 stays "12.34K" either
// way. Rounding 999999.5 gives "1000.00K" without moving on to "M". Exponent 54768 is group 18256,
// "zzz", the last one in the table, yet 54771 still gets "aaaa". An exponent of 3e9 reads as
// infinite, and one of -400 as "0".
TEST_F(NumberDisplay, BigNumbers) {
  struct Case {
    ZVDouble v;
    bool roundSig;
    const char* text;
  } cases[] = {
      {ZVDouble(1.2346, 4), false, "12.34K"},
      {ZVDouble(1.2346, 4), true, "12.35K"},
      {ZVDouble(1.2345, 4), false, "12.34K"},
      {ZVDouble(1.2345, 4), true, "12.34K"},
      {ZVDouble(9.999995, 5), false, "999.99K"},
      {ZVDouble(9.999995, 5), true, "1000.00K"},
      {ZVDouble(1, 2043), false, "1.00aaa"},
      {ZVDouble(1, 54768), false, "1.00zzz"},
      {ZVDouble(1, 54771), false, "1.00aaaa"},
      {ZVDouble(1, 3e9), false, "+00"},
      {-ZVDouble(1, 3e9), false, "-00"},
      {ZVDouble::NegativeInfinity, false, "-00"},
      {ZVDouble::PositiveInfinity, false, "+00"},
      {-ZVDouble::PositiveInfinity, false, "-00"},
      {ZVDouble::NaN, false, "NaN"},
      {ZVDouble(0.00005), false, "0"},
      {ZVDouble(5.4321), false, "5.432"},
      {ZVDouble(-5.4321), false, "-5.4321"},
      {ZVDouble(-1234), false, "-1.23K"},
      {ZVDouble(1, 15), false, "1.00aa"},
      {ZVDouble(1, -400), false, "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZVTool::ShowDoubleInShortString(c.v, true, false, c.roundSig), c.text)
        << c.v.ToString() << " round " << c.roundSig;
  }
  EXPECT_EQ(ZVTool::ShowDoubleInShortStringRoundSignificand(ZVDouble(1.2346, 4)), "12.35K");
}

TEST_F(NumberDisplay, DecimalsAreThoseOfTheDecimalAmount) {
  // 1.13 x 100 is 112.99999999999999 in doubles; the cut must not show 1,130,000 as "1.12M".
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(1130000.0), "1.13M");
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(1130000.0, DecimalFormat::threeDigits), "1.130M");
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(ZVDouble(1.13, 6)), "1.13M");
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(ZVDouble(1.08, 6)), "1.08M");
  // A genuinely smaller amount, at the 14 places a ZVDouble keeps, is still cut.
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(ZVDouble(1.12999999999999, 6)), "1.12M");
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(1129999.99999), "1.12M");
  // Walks 1.000 to 9.999 million in steps of a thousand. The expected digits come from integer
  // arithmetic, so they carry no floating-point error: 1130 gives "1.13" and "1.130". ASSERT stops
  // at the first mismatch instead of reporting thousands.
  for (int i = 1000; i < 10000; ++i) {
    std::string two = std::to_string(i / 1000) + "." + std::to_string(i % 1000 / 100) +
                      std::to_string(i % 100 / 10);
    std::string three = two + std::to_string(i % 10);
    ASSERT_EQ(ZVTool::ShowDoubleInShortString(ZVDouble(i / 1000.0, 6), false), two + "M") << i;
    ASSERT_EQ(ZVTool::ShowDoubleInShortString(i * 1000.0, false), two + "M") << i;
    ASSERT_EQ(ZVTool::ShowDoubleInShortString(i * 1000.0, DecimalFormat::threeDigits), three + "M")
        << i;
  }
}

TEST_F(NumberDisplay, BigNumbersWithoutSmallDecimals) {
  // The ZVDouble overload cuts toward zero like the double one. From a thousand up the flag has no
  // effect, so 123456.7 keeps its two decimals.
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(ZVDouble(0.5), false), "0");
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(ZVDouble(12.7), false), "12");
  // Floor leaves a significand of 10 here; the formatter repairs it before reading digits.
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(ZVDouble(99.99999999), false), "100");
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(ZVDouble(-999.9), false), "-999");
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(ZVDouble(123456.7), false), "123.45K");
}

TEST_F(NumberDisplay, LetterNotationAndScientificText) {
  // The exponent divided by 3, without the remainder, is the group: 14 gives 4, "T", and 15 gives
  // 5, "aa". Negative exponents have no suffix.
  EXPECT_EQ(ZVTool::ExponentToLetterNotation(ZVDouble(1, 2)), "");
  EXPECT_EQ(ZVTool::ExponentToLetterNotation(ZVDouble(1, 14)), "T");
  EXPECT_EQ(ZVTool::ExponentToLetterNotation(ZVDouble(1, 15)), "aa");
  EXPECT_EQ(ZVTool::ExponentToLetterNotation(ZVDouble(1, 54771)), "aaaa");
  // Only the length is checked for the largest value, not its letters.
  EXPECT_EQ(ZVTool::ExponentToLetterNotation(ZVDouble::MaxValue).size(), 9u);
  EXPECT_EQ(ZVTool::ExponentToLetterNotation(ZVDouble(1, -9)), "");
  // This form writes the sign of the exponent and does not pad it, unlike the short texts.
  EXPECT_EQ(ZVTool::ShowDoubleInScientific(ZVDouble(1.2345, 15), 2), "1.23E+15");
  EXPECT_EQ(ZVTool::ShowDoubleInScientific(ZVDouble(5, -3), 2), "5.00E-3");
}

TEST_F(NumberDisplay, SmallNumericTexts) {
  // M is the largest numeral, so 4000 repeats it four times. Zero and negative values give an
  // empty text.
  struct Roman {
    int v;
    const char* text;
  } romans[] = {{9, "IX"}, {14, "XIV"}, {1994, "MCMXCIV"}, {4000, "MMMM"}, {0, ""}, {-3, ""}};
  for (const Roman& r : romans) EXPECT_EQ(ZVTool::GetRomanNumerals(r.v), r.text);
  EXPECT_EQ(ZVTool::GetPercentString(0.256f), "26%");
  // 12.5 goes up to 13; rounding halves to even would give 12.
  EXPECT_EQ(ZVTool::GetPercentString(0.125f), "13%");
  EXPECT_EQ(ZVTool::GetPercentString(-0.5f), "-50%");
  EXPECT_EQ(ZVTool::GetPercentString(0.285f), "29%");  // the float's own digits, not its double's
  EXPECT_EQ(ZVTool::GetPercentString(0.145f), "15%");
  // Zero counts as one digit and the sign is not counted. The smallest int is written as
  // -2147483647 - 1 because 2147483648 does not fit an int.
  EXPECT_EQ(ZVTool::GetNumDigits(0), 1);
  EXPECT_EQ(ZVTool::GetNumDigits(-999), 3);
  EXPECT_EQ(ZVTool::GetNumDigits(1000), 4);
  EXPECT_EQ(ZVTool::GetNumDigits(-2147483647 - 1), 10);
  EXPECT_EQ(ZVTool::GetNthDigit(1234, 0), 4);
  EXPECT_EQ(ZVTool::GetNthDigit(1234, 3), 1);
  // A position equal to the number of digits still gives 0; one further is out of range, as
  // checked below.
  EXPECT_EQ(ZVTool::GetNthDigit(1234, 4), 0);
  EXPECT_EQ(ZVTool::GetNthDigit(-1234, 1), 3);
  EXPECT_EQ(ZVTool::GetNthDigit(2147483647, 10), 0);
  EXPECT_EQ(ZVTool::GetNthDigit(-2147483647 - 1, 0), 8);  // its magnitude has no 32-bit form
  // Created here so that the count of 2 covers just the calls with positions 5 and -1.
  testing_support::LogCapture log;
  EXPECT_EQ(ZVTool::GetNthDigit(1234, 5), 0);
  EXPECT_TRUE(log.Contains("Invalid index: 5 for value 1234"));
  EXPECT_EQ(ZVTool::GetNthDigit(1234, -1), 0);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
}

TEST_F(NumberDisplay, MajorAppVersion) {
  // The first two pieces are joined by a dot and read as one number, so "5.12.3" gives 5.12 and
  // later pieces are ignored.
  EXPECT_DOUBLE_EQ(ZVTool::GetMajorAppVersion("5.12.3"), 5.12);
  EXPECT_DOUBLE_EQ(ZVTool::GetMajorAppVersion("6.2"), 6.2);
  EXPECT_EQ(ZVTool::GetMajorAppVersion("7"), 0);
  EXPECT_EQ(ZVTool::GetMajorAppVersion(""), 0);
  EXPECT_DOUBLE_EQ(ZVTool::GetMajorAppVersion(" 3.05"), 3.05);
  EXPECT_DOUBLE_EQ(ZVTool::GetMajorAppVersion("1.5e3.2"), 1500);  // the joined text is a number
  testing_support::LogCapture log;
  // A version from outside that does not read is logged and counts as 0 rather than failing.
  EXPECT_EQ(ZVTool::GetMajorAppVersion("x.1"), 0);
  EXPECT_EQ(ZVTool::GetMajorAppVersion("1.y"), 0);
  EXPECT_EQ(ZVTool::GetMajorAppVersion("1e3.5"), 0);
  EXPECT_EQ(ZVTool::GetMajorAppVersion("5.-1"), 0);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 4);
}

}  // namespace
