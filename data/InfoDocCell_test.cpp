/*
 * Checks the text conversions, mostly with tables of cases whose text is printed when one fails.
 * Accepted text is compared by value and, for dates, also by kind. The enum used here is declared
 * in the file itself, and the last test changes the time zone of the whole process, so it has to
 * put the old one back.
 */
#include "data/InfoDocCell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

TEST(InfoDocCell, Integers) {
  // The refused texts each break one rule: 2147483648 is one above the int maximum, "0x10" stops
  // at the x, and "1,000" fails because group separators are accepted for reals only.
  struct Case {
    const char* text;
    bool ok;
    int value;
  } cases[] = {{"7", true, 7},    {" 7 ", true, 7},   {"+7", true, 7},     {"-12", true, -12},
               {"7.5", false, 0}, {"1e6", false, 0},  {"", false, 0},      {"2147483648", false, 0},
               {"++1", false, 0}, {"0x10", false, 0}, {"1,000", false, 0}, {"+-1", false, 0},
               {" -7 ", true, -7}};
  for (const auto& c : cases) {
    int value = 0;
    std::string failure;
    EXPECT_EQ(InfoDocCell::Convert(c.text, value, failure), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    } else {
      // A refused text must also come with a description, since callers put it in their log line.
      EXPECT_FALSE(failure.empty()) << c.text;
    }
  }
}

TEST(InfoDocCell, Reals) {
  // "1e999" is expected to succeed as infinity, whereas "inf" and "0x1p3" are forms that
  // from_chars alone could take in part or whole and the conversion refuses.
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {{"1e15", true, 1e15},       {"0.5", true, 0.5},
               {" -2.5E-1 ", true, -0.25}, {"1,000.5", true, 1000.5},
               {".5", true, 0.5},          {"1.5,0", false, 0},
               {"abc", false, 0},          {"inf", false, 0},
               {"0x1p3", false, 0},        {"", false, 0},
               {"1e999", true, INFINITY},  {"Infinity", true, INFINITY},
               {"+-1.5", false, 0},        {" +1.5", true, 1.5}};
  for (const auto& c : cases) {
    double value = 0;
    std::string failure;
    EXPECT_EQ(InfoDocCell::Convert(c.text, value, failure), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  float single = 0;
  std::string failure;
  EXPECT_TRUE(InfoDocCell::Convert("0.66", single, failure));
  // The f suffix matters: 0.66 has no exact binary form, so the float result would not equal the
  // double literal.
  EXPECT_EQ(single, 0.66f);
}

TEST(InfoDocCell, Booleans) {
  for (const char* yes : {"True", "true", " TRUE "}) {
    bool value = false;
    std::string failure;
    EXPECT_TRUE(InfoDocCell::Convert(yes, value, failure)) << yes;
    EXPECT_TRUE(value);
  }
  for (const char* bad : {"1", "yes", ""}) {
    bool value = true;
    std::string failure;
    EXPECT_FALSE(InfoDocCell::Convert(bad, value, failure)) << bad;
  }
}

TEST(InfoDocCell, UnsignedRejectsNegativeAndOverflow) {
  unsigned int value = 0;
  std::string failure;
  // 4294967295 is the largest 32-bit unsigned value, so the text one above it must fail.
  EXPECT_TRUE(InfoDocCell::Convert("4294967295", value, failure));
  EXPECT_EQ(value, 4294967295u);
  EXPECT_FALSE(InfoDocCell::Convert("-1", value, failure));
  EXPECT_FALSE(InfoDocCell::Convert("4294967296", value, failure));
}

}  // namespace

namespace {

// The values have a gap on purpose of the "7" case: TapDamage is third in the list but has the
// value 7, so a number read as a position would not find it.
#define CELL_TEST_MEMBERS(X) X(None, 0) X(Gold, 1) X(TapDamage, 7)
ZV_ENUM(CellTestBonus, CELL_TEST_MEMBERS)

TEST(InfoDocCell, EnumsByExactNameOrNumber) {
  struct Case {
    const char* text;
    bool ok;
    CellTestBonus value;
  } cases[] = {{"Gold", true, CellTestBonus::Gold},
               {"TapDamage", true, CellTestBonus::TapDamage},
               {"7", true, CellTestBonus::TapDamage},
               {"gold", false, CellTestBonus::None},
               {"Silver", false, CellTestBonus::None}};
  for (const auto& c : cases) {
    CellTestBonus value = CellTestBonus::None;
    std::string failure;
    EXPECT_EQ(InfoDocCell::Convert(c.text, value, failure), c.ok) << c.text;
    // Checked for refused texts as well: the value must still be the None it started with.
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(InfoDocCell, BigNumbersAndDates) {
  ZVDouble big;
  std::string failure;
  EXPECT_TRUE(InfoDocCell::Convert("1.5e300", big, failure));
  EXPECT_EQ(big.ToString("15"), ZVDouble::Parse("1.5e300").ToString("15"));
  EXPECT_FALSE(InfoDocCell::Convert("lots", big, failure));
  DateTime date;
  EXPECT_TRUE(InfoDocCell::Convert("2023-09-05 00:00:00", date, failure));
  EXPECT_EQ(date, DateTime(2023, 9, 5, 0, 0, 0));
  EXPECT_EQ(date.Kind(), DateTimeKind::Utc);
  // 02:00 written with a two-hour offset is midnight UTC, the same instant as the text without a
  // zone above.
  EXPECT_TRUE(InfoDocCell::Convert("2023-09-05T02:00:00+02:00", date, failure));
  EXPECT_EQ(date, DateTime(2023, 9, 5, 0, 0, 0));
  EXPECT_FALSE(InfoDocCell::Convert("yesterday", date, failure));
}

// A zoned time converts to its own instant, also in the hour that repeats when the device's
// clocks go back (2023-10-29 02:00-03:00 in Berlin happens twice).
TEST(InfoDocCell, ZonedDatesKeepTheirInstantInTheRepeatedHour) {
  // The zone is copied into a string because setenv may invalidate the pointer that getenv gave.
  // The flag below tells an unset variable from an empty one.
  std::string savedZone = std::getenv("TZ") ? std::getenv("TZ") : "";
  bool hadZone = std::getenv("TZ") != nullptr;
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  // Berlin is two hours ahead of UTC in the first pass of the repeated hour and one hour ahead in
  // the second, so 02:30 there is either 00:30 or 01:30 UTC. The cases cover both passes.
  struct Case {
    const char* text;
    DateTime utc;
  } cases[] = {
      {"2023-10-29T00:30:00Z", DateTime(2023, 10, 29, 0, 30, 0)},
      {"2023-10-29T01:30:00Z", DateTime(2023, 10, 29, 1, 30, 0)},
      {"2023-10-29 02:30:00+02:00", DateTime(2023, 10, 29, 0, 30, 0)},
      {"2023-10-29T02:30:00+0100", DateTime(2023, 10, 29, 1, 30, 0)},
      {"2023-10-29T05:30:00+05", DateTime(2023, 10, 29, 0, 30, 0)},
      {"2023-10-28T22:30:00-02:00", DateTime(2023, 10, 29, 0, 30, 0)},
      {"2023-10-29 00:30:00 GMT", DateTime(2023, 10, 29, 0, 30, 0)},
  };
  for (const auto& c : cases) {
    DateTime date;
    std::string failure;
    // EXPECT rather than ASSERT, because an early return would skip the restoring of TZ below.
    EXPECT_TRUE(InfoDocCell::Convert(c.text, date, failure)) << c.text;
    EXPECT_EQ(date, c.utc) << c.text << " gave " << date.ToString("o");
    EXPECT_EQ(date.Kind(), DateTimeKind::Utc) << c.text;
  }
  if (hadZone) {
    setenv("TZ", savedZone.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  // The C library picks up the restored variable here, so later tests in the process run in their
  // former zone.
  tzset();
}

}  // namespace
