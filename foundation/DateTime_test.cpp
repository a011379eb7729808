/*
 * Checks DateTime and TimeSpan against hand-computed values: calendar fields, arithmetic, text
 * forms, parsing, zone conversion, the binary form and JSON. The DateTime cases share a fixture
 * that pins the process time zone to UTC before each test and afterwards puts back both the zone
 * and the system clock, since both are process-wide state that would leak into later tests. The
 * TimeSpan cases need neither and are plain tests. Equality of dates ignores the kind, so a test
 * that cares about the kind has to compare it separately.
 */
#include "foundation/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "foundation/NetFormat.h"
#include "platform/net/Json.h"
#include "testing/LogCapture.h"

namespace {

// The zone-dependent cases need a known device zone.
class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointer from getenv may go stale once setenv runs, so the text is copied first. hadTz_
    // keeps an unset variable apart from one set to an empty string, which the C library can treat
    // differently.
    const char* tz = std::getenv("TZ");
    if (tz) saved_ = tz;
    hadTz_ = tz != nullptr;
    setenv("TZ", "UTC", 1);
    // The C library's zone data follows the changed variable only after tzset, so each change of
    // TZ is paired with it.
    tzset();
  }
  void TearDown() override {
    if (hadTz_)
      setenv("TZ", saved_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    // Runs even when an assertion ends the test early, so a replaced clock cannot reach the next
    // test.
    DateTime::SetUtcClockForTesting(nullptr);
  }
  // Switches the zone in the middle of a test; TearDown undoes it.
  static void UseZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  std::string saved_;
  bool hadTz_ = false;
};

TEST_F(DateTimeTest, CalendarFields) {
  DateTime d(2024, 2, 29, 13, 45, 7, 250, DateTimeKind::Utc);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.Hour(), 13);
  EXPECT_EQ(d.Minute(), 45);
  EXPECT_EQ(d.Second(), 7);
  EXPECT_EQ(d.Millisecond(), 250);
  EXPECT_EQ(d.GetDayOfWeek(), DayOfWeek::Thursday);
  // 31 days of January plus 29 of February.
  EXPECT_EQ(d.DayOfYear(), 60);
  // The left side is UTC and the right side unspecified; they match because only ticks are
  // compared.
  EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
  EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 13, 45, 7, 250));
  EXPECT_EQ(DateTime::MinValue.Ticks(), 0);
  EXPECT_EQ(DateTime(1, 1, 1).GetDayOfWeek(), DayOfWeek::Monday);
  // 719162 days lie between 0001-01-01 and 1970-01-01, at 864000000000 ticks each.
  EXPECT_EQ(DateTime::UnixEpoch.Ticks(), 621355968000000000);
  EXPECT_EQ(DateTime::MaxValue.Year(), 9999);
  EXPECT_EQ(DateTime::MaxValue.Day(), 31);
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), std::out_of_range);
  EXPECT_THROW(DateTime(-1), std::out_of_range);
}

TEST_F(DateTimeTest, Arithmetic) {
  DateTime d(2024, 1, 31, 12, 0, 0);
  // The day is clamped to the length of the target month: 31 January plus one month gives 29
  // February in a leap year, and minus two months gives 30 November.
  EXPECT_EQ(d.AddMonths(1), DateTime(2024, 2, 29, 12, 0, 0));
  EXPECT_EQ(d.AddMonths(-2), DateTime(2023, 11, 30, 12, 0, 0));
  EXPECT_EQ(d.AddYears(1), DateTime(2025, 1, 31, 12, 0, 0));
  // A day and a half is 36 hours, so noon on 31 January lands on midnight of 2 February.
  EXPECT_EQ(d.AddDays(1.5), DateTime(2024, 2, 2, 0, 0, 0));
  EXPECT_EQ(d.AddSeconds(0.0004), d);  // below a millisecond rounds away
  EXPECT_EQ(d + TimeSpan::FromHours(12), DateTime(2024, 2, 1));
  EXPECT_EQ(DateTime(2024, 2, 1) - d, TimeSpan::FromHours(12));
  EXPECT_LT(d, d.AddTicks(1));
  EXPECT_EQ(d.AddMonths(1).Kind(), DateTimeKind::Unspecified);
  EXPECT_THROW(DateTime::MaxValue.AddTicks(1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue.AddDays(-1), std::out_of_range);
  // Comparison ignores the kind.
  EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local));
}

TEST_F(DateTimeTest, TextForms) {
  DateTime d(2024, 3, 5, 7, 8, 9, 120, DateTimeKind::Utc);
  struct Case {
    const char* format;
    const char* text;
  } cases[] = {
      {"G", "03/05/2024 07:08:09"},
      {"d", "03/05/2024"},
      {"o", "2024-03-05T07:08:09.1200000Z"},
      {"s", "2024-03-05T07:08:09"},
      {"u", "2024-03-05 07:08:09Z"},
      {"r", "Tue, 05 Mar 2024 07:08:09 GMT"},
      {"T", "07:08:09"},
      {"yyyy-MM-dd HH:mm", "2024-03-05 07:08"},
      {"dddd d MMMM yy", "Tuesday 5 March 24"},
      {"h:mm tt", "7:08 AM"},
      {"HH:mm:ss.FFF", "07:08:09.12"},
      {"ss.FFFF'x'", "09.12x"},
      {"'day' \\d", "day d"},
  };
  // The time has a fraction of .120, so the F specifiers drop the trailing zero and print .12,
  // while "o" keeps all seven digits. Quoted text and a backslashed letter come out literally.
  for (const Case& c : cases) EXPECT_EQ(d.ToString(c.format), c.text) << c.format;
  EXPECT_EQ(d.ToString(), "03/05/2024 07:08:09");
  // An unspecified kind writes no zone suffix, where the UTC value above ends in Z.
  EXPECT_EQ(DateTime(2024, 3, 5, 7, 8, 9).ToString("o"), "2024-03-05T07:08:09.0000000");
  EXPECT_EQ(DateTime(2024, 3, 5, 19, 0, 0).ToString("hh tt"), "07 PM");
  // With a zero fraction, FFF removes the decimal point before it as well.
  EXPECT_EQ(DateTime(2024, 3, 5).ToString("HH:mm:ss.FFF"), "00:00:00");
  EXPECT_THROW(d.ToString("Q"), NetFormat::FormatError);
}

TEST_F(DateTimeTest, GeneralParse) {
  struct Case {
    const char* text;
    DateTime expected;
    DateTimeKind kind;
  } cases[] = {
      {"2024-03-05", DateTime(2024, 3, 5), DateTimeKind::Unspecified},
      {"2024-03-05T07:08:09", DateTime(2024, 3, 5, 7, 8, 9), DateTimeKind::Unspecified},
      {" 2024-03-05 07:08 ", DateTime(2024, 3, 5, 7, 8, 0), DateTimeKind::Unspecified},
      {"03/05/2024 07:08:09", DateTime(2024, 3, 5, 7, 8, 9), DateTimeKind::Unspecified},
      {"3/5/2024 7:08:09 PM", DateTime(2024, 3, 5, 19, 8, 9), DateTimeKind::Unspecified},
      {"12/31/2024 12:00:00 AM", DateTime(2024, 12, 31), DateTimeKind::Unspecified},
      {"2024/03/05", DateTime(2024, 3, 5), DateTimeKind::Unspecified},
      {"2024-03-05T07:08:09.5Z", DateTime(2024, 3, 5, 7, 8, 9, 500), DateTimeKind::Local},
      {"2024-03-05T07:08:09+02:00", DateTime(2024, 3, 5, 5, 8, 9), DateTimeKind::Local},
      {"2024-03-05T07:08:09-0130", DateTime(2024, 3, 5, 8, 38, 9), DateTimeKind::Local},
      {"Tue, 05 Mar 2024 07:08:09 GMT", DateTime(2024, 3, 5, 7, 8, 9), DateTimeKind::Local},
  };
  // The fixture's zone is UTC, so values with a zone become local without a further shift:
  // 07:08:09+02:00 is 05:08:09, and 07:08:09-0130 is 08:38:09. The kind is checked on its own
  // because the equality above it would pass with a wrong one.
  for (const Case& c : cases) {
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParse(c.text, parsed)) << c.text;
    EXPECT_EQ(parsed, c.expected) << c.text;
    EXPECT_EQ(parsed.Kind(), c.kind) << c.text;
  }
  for (const char* bad : {"", "abc", "2024-13-01", "2023-02-29", "2024-03-05T25:00", "12.5",
                          "2024-03-05 07:08:09 xyz", "13:00 PM 2024", "2024-03-05T07:08:09+99"}) {
    // Starts at a non-zero value, so the check below proves that a failed parse resets the result
    // to MinValue instead of leaving it alone.
    DateTime parsed(5);
    EXPECT_FALSE(DateTime::TryParse(bad, parsed)) << bad;
    EXPECT_EQ(parsed, DateTime::MinValue);
  }
}

// A tick is the 7th fraction digit; the digits after it are passed over, however many.
TEST_F(DateTimeTest, FractionDigitsPastATickAreIgnored) {
  const std::int64_t base = DateTime(2024, 3, 5, 7, 8, 9).Ticks();
  struct Case {
    std::string fraction;
    std::int64_t ticks;
  } cases[] = {
      {"1234567", 1234567},
      {std::string(26, '9'), 9999999},
      {std::string(27, '9'), 9999999},
      {"1234567" + std::string(100, '8'), 1234567},
  };
  // The rows of nines must be cut, not rounded: rounding up would carry into the next second.
  // Numbers of 26 digits or more also exceed 64 bits, so the surplus digits cannot simply be
  // accumulated.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction.size());
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParse("2024-03-05T07:08:09." + c.fraction, parsed));
    EXPECT_EQ(parsed.Ticks(), base + c.ticks);
  }
}

TEST_F(DateTimeTest, ZoneConversions) {
  // POSIX zone strings count hours west of Greenwich as positive, so EST5 means UTC-5 and 12:00
  // UTC reads as 07:00 local.
  UseZone("EST5");  // a fixed five hours behind UTC
  DateTime utc(2024, 3, 5, 12, 0, 0, DateTimeKind::Utc);
  DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local, DateTime(2024, 3, 5, 7, 0, 0));
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.ToUniversalTime(), utc);
  EXPECT_EQ(local.ToString("o"), "2024-03-05T07:00:00.0000000-05:00");
  DateTime parsed;
  // TryParse turns a Z time into local time, hence the comparison with local and not with utc,
  // whose ticks differ by five hours.
  ASSERT_TRUE(DateTime::TryParse("2024-03-05T12:00:00Z", parsed));
  EXPECT_EQ(parsed, local);
  // The local value is stored as 12:00 UTC and must return as 07:00, so this round trip depends on
  // the zone staying the same between writing and reading.
  for (const DateTime& d : {utc, local, DateTime(2024, 3, 5)}) {
    DateTime back = DateTime::FromBinary(d.ToBinary());
    EXPECT_EQ(back, d);
    EXPECT_EQ(back.Kind(), d.Kind());
  }
}

TEST_F(DateTimeTest, DamagedBinaryFormIsLoggedNotThrown) {
  testing_support::LogCapture log;
  // The number is 4611686018427387903, above MaxTicks, so it is no valid date.
  EXPECT_EQ(DateTime::FromBinary(0x3FFFFFFFFFFFFFFFll), DateTime::MinValue);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

// A free function because the clock hook takes a plain function pointer; it returns ticks, and
// UtcNow supplies the kind.
std::int64_t FixedClock() {
  return DateTime(2030, 6, 1, 0, 0, 0).Ticks();
}

TEST_F(DateTimeTest, ClockSeam) {
  DateTime::SetUtcClockForTesting(&FixedClock);
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2030, 6, 1));
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  DateTime::SetUtcClockForTesting(nullptr);
  EXPECT_GT(DateTime::UtcNow().Year(), 2020);
}

TEST_F(DateTimeTest, JsonKeepsTicksAndKind) {
  // The three extra ticks are finer than a millisecond, so a text form with only three fraction
  // digits would fail here.
  for (const DateTime& d :
       {DateTime(2024, 3, 5, 7, 8, 9, 120, DateTimeKind::Utc).AddTicks(3),
        DateTime(2024, 3, 5, 7, 8, 9, DateTimeKind::Local), DateTime::MinValue}) {
    platform::Json j = d;
    DateTime back = j.get<DateTime>();
    EXPECT_EQ(back.Ticks(), d.Ticks()) << j.dump();
    EXPECT_EQ(back.Kind(), d.Kind()) << j.dump();
  }
  // Created after the round trips, so the two errors counted belong to the two bad values. A bare
  // number is refused as a date, whereas TimeSpan reads one as ticks.
  testing_support::LogCapture log;
  EXPECT_EQ(platform::Json("nope").get<DateTime>(), DateTime::MinValue);
  EXPECT_EQ(platform::Json(12).get<DateTime>(), DateTime::MinValue);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
}

TEST(TimeSpan, ComponentsAndTotals) {
  TimeSpan t(1, 2, 3, 4, 500);
  EXPECT_EQ(t.Days(), 1);
  EXPECT_EQ(t.Hours(), 2);
  EXPECT_EQ(t.Minutes(), 3);
  EXPECT_EQ(t.Seconds(), 4);
  EXPECT_EQ(t.Milliseconds(), 500);
  EXPECT_DOUBLE_EQ(t.TotalHours(), 26.0 + 3.0 / 60 + 4.5 / 3600);
  TimeSpan n = -t;
  // Negation gives each component the sign, so -1 day goes with -2 hours.
  EXPECT_EQ(n.Days(), -1);
  EXPECT_EQ(n.Hours(), -2);
  EXPECT_EQ(n.Duration(), t);
  EXPECT_EQ(TimeSpan::FromSeconds(1.5), TimeSpan(0, 0, 0, 1, 500));
  EXPECT_EQ(TimeSpan::FromSeconds(0.0004), TimeSpan::Zero);  // whole milliseconds
  // -1.5 ms becomes -2; cutting toward zero would give -1.
  EXPECT_EQ(TimeSpan::FromSeconds(-0.0015), TimeSpan::FromMilliseconds(-2));
  EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan(24, 0, 0));
  EXPECT_EQ(TimeSpan::FromMinutes(2) * 1.5, TimeSpan(0, 3, 0));
  EXPECT_EQ(TimeSpan::FromMinutes(3) / 2.0, TimeSpan(0, 1, 30));
  // Dividing by a span gives a plain ratio; dividing by a number, as above, gives a span.
  EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(3) / TimeSpan::FromMinutes(2), 1.5);
  // 1e20 days is far beyond what 64-bit ticks can hold.
  EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
  EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
}

TEST(TimeSpan, Text) {
  struct Case {
    TimeSpan t;
    const char* format;
    const char* text;
  } cases[] = {
      {TimeSpan(1, 2, 3, 4, 500), "c", "1.02:03:04.5000000"},
      {TimeSpan(0, 2, 3, 4, 0), "c", "02:03:04"},
      {-TimeSpan(0, 0, 0, 5, 0), "c", "-00:00:05"},
      {TimeSpan(0, 2, 3, 4, 500), "g", "2:03:04.5"},
      {TimeSpan(0, 2, 3, 4, 500), "G", "0:02:03:04.5000000"},
      {TimeSpan(3, 2, 3, 4, 0), "d\\.hh\\:mm", "3.02:03"},
      {TimeSpan(3, 2, 3, 4, 0), "%d", "3"},
      {TimeSpan(0, 0, 1, 4, 50), "mm':'ss'.'ff", "01:04.05"},
  };
  // "c" leaves out zero days and a zero fraction, "g" trims the fraction, and "G" prints both in
  // full. The percent sign makes a lone d a custom specifier.
  for (const Case& c : cases) EXPECT_EQ(c.t.ToString(c.format), c.text) << c.format;
  EXPECT_EQ(TimeSpan(0, 2, 3, 4, 0).ToString(), "02:03:04");
  EXPECT_THROW(TimeSpan(1).ToString("hhh"), NetFormat::FormatError);
  EXPECT_THROW(TimeSpan(1).ToString("x"), NetFormat::FormatError);
}

TEST(TimeSpan, ParseAndJson) {
  struct Case {
    const char* text;
    TimeSpan expected;
  } cases[] = {
      {"02:03:04", TimeSpan(2, 3, 4)},   {"1.02:03:04.5", TimeSpan(1, 2, 3, 4, 500)},
      {"-00:00:05", -TimeSpan(0, 0, 5)}, {" 7 ", TimeSpan::FromDays(7)},
      {"10:30", TimeSpan(10, 30, 0)},
  };
  // A lone number counts days, and two parts are hours and minutes.
  for (const Case& c : cases) {
    TimeSpan t;
    ASSERT_TRUE(TimeSpan::TryParse(c.text, t)) << c.text;
    EXPECT_EQ(t, c.expected) << c.text;
  }
  // Hours stop at 23 and minutes at 59, and a decimal point needs digits after it.
  for (const char* bad : {"", "x", "25:00:00", "1:60", "1.2.3", "01:02:03.", "-"}) {
    TimeSpan t(5);
    EXPECT_FALSE(TimeSpan::TryParse(bad, t)) << bad;
    EXPECT_EQ(t, TimeSpan::Zero);
  }
  TimeSpan t(1, 2, 3, 4, 500);
  EXPECT_EQ(platform::Json(t).get<TimeSpan>(), t);
  EXPECT_EQ(platform::Json(-t).get<TimeSpan>(), -t);
  // A JSON number is taken as a tick count.
  EXPECT_EQ(platform::Json(42).get<TimeSpan>(), TimeSpan(42));
  testing_support::LogCapture log;
  EXPECT_EQ(platform::Json("soon").get<TimeSpan>(), TimeSpan::Zero);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

}  // namespace
