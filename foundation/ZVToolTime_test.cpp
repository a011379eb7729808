#include "foundation/ZVToolTime.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testing/HookSnapshot.h"

namespace {

// Unit ids show in the notation {d}, {h}, ... and other ids as [ID].
std::string Notation(std::string_view id) {
  if (id == "DAYS_SINGLE_CHAR") return "{d}";
  if (id == "HOURS_SINGLE_CHAR") return "{h}";
  if (id == "MINUTES_SINGLE_CHAR") return "{m}";
  if (id == "SECONDS_SINGLE_CHAR") return "{s}";
  if (id == "WEEKS_SINGLE_CHAR") return "{w}";
  return "[" + std::string(id) + "]";
}

// The time of day is noon, so tests can move some hours either way without leaving the date.
const DateTime kNow(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc);

class ZVToolTimeTest : public testing::Test {
 protected:
  void SetUp() override {
    // Writes the slot directly; the snapshot in hooks_ puts the earlier value back.
    ZVToolTimeHooks::Get().localizedText = Notation;
    ZVTool::SetGameNowForTesting([] { return kNow; });
  }
  void TearDown() override {
    hooks_.Restore();
    // The clock sources are kept apart from the hooks, so restoring the snapshot does not reset
    // them.
    ZVTool::SetGameNowForTesting(nullptr);
    ZVTool::SetLocalNowForTesting(nullptr);
  }

  // As a member it is built before SetUp runs, and so before the slot is overwritten.
  testing_support::HookSnapshot<ZVToolTimeHooks> hooks_;
};

// Parts may exceed their usual range or be negative: 50 hours or -5 minutes are valid here. The
// 24.0 makes the whole sum a double, as FromSeconds is given.
TimeSpan Span(int d, int h, int m, int s) {
  return TimeSpan::FromSeconds(((d * 24.0 + h) * 60 + m) * 60 + s);
}

TEST_F(ZVToolTimeTest, ClockLayouts) {
  EXPECT_EQ(ZVTool::ShowTimeSpan(Span(0, 23, 59, 59)), "23:59:59");
  // Exactly one day is the first span to get the day part; the line above is the last second
  // without it.
  EXPECT_EQ(ZVTool::ShowTimeSpan(Span(1, 0, 0, 0)), "1{d} 00:00:00");
  EXPECT_EQ(ZVTool::ShowTimeSpan(Span(2, 5, 7, 9)), "2{d} 05:07:09");
  EXPECT_EQ(ZVTool::ShowTimeSpanDaysHoursMinutesSeconds(Span(0, 5, 7, 9)), "05:07:09");
  EXPECT_EQ(ZVTool::ShowTimeSpanHoursMinutesSeconds(Span(0, 50, 0, 3)), "50:00:03");
  EXPECT_EQ(ZVTool::ShowTimeSpanHoursMinutesSecondsNoLeadingZero(Span(0, 1, 5, 7)), "1:05:07");
  EXPECT_EQ(ZVTool::ShowTimeSpanHoursMinutes(Span(0, 49, 5, 7)), "49:05");
  EXPECT_EQ(ZVTool::ShowTimeSpanMinutesSeconds(Span(0, 1, 5, 7)), "05:07");
  // A negative span must show zero, while the next two lines fix the switch to hours at exactly
  // one hour.
  EXPECT_EQ(ZVTool::GetShortTimerString(Span(0, 0, -5, 0)), "00:00");
  EXPECT_EQ(ZVTool::GetShortTimerString(Span(0, 0, 59, 59)), "59:59");
  EXPECT_EQ(ZVTool::GetShortTimerString(Span(0, 1, 0, 0)), "01:00:00");
}

TEST_F(ZVToolTimeTest, TwoUnitLayout) {
  // 59.9 seconds must not round up to a full minute.
  EXPECT_EQ(ZVTool::ShowTime_DDHH_HHMM_MMSS(59.9f), "0{m} 59{s}");
  EXPECT_EQ(ZVTool::ShowTime_DDHH_HHMM_MMSS(3 * 86400 + 4 * 3600 + 60), "3{d} 04{h}");
  EXPECT_EQ(ZVTool::ShowTime_DDHH_HHMM_MMSS(2 * 3600 + 5 * 60), "2{h} 05{m}");
  EXPECT_EQ(ZVTool::ShowTime_DDHH_HHMM_MMSS(5 * 60 + 7), "5{m} 07{s}");
  // A broken timer value must not overflow the tick count.
  EXPECT_EQ(ZVTool::ShowTime_DDHH_HHMM_MMSS(std::nanf("")), "0{m} 00{s}");
  // The largest span is 922337203685477 ms. Divided by 86400000 ms per day, that gives 10675199
  // days, with about 2.8 hours left over.
  EXPECT_EQ(ZVTool::ShowTime_DDHH_HHMM_MMSS(INFINITY), "10675199{d} 02{h}");
}

TEST_F(ZVToolTimeTest, ShortSegments) {
  struct Case {
    TimeSpan span;
    int segments;
    const char* text;
  } cases[] = {{Span(1, 0, 5, 3), 2, "1{d}"},
               {Span(1, 0, 5, 3), 3, "1{d} 0{h} 5{m}"},
               {Span(0, 2, 0, 9), 3, "2{h} 0{m} 9{s}"},
               {TimeSpan::Zero, 2, "0{s}"},
               {Span(0, 0, 0, 42), 4, "42{s}"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ZVTool::ShowTimeSpanShort(c.span, c.segments), c.text);
  }
  // A day and a half ignores the three segments and shows the day alone; the three-hour span below
  // still uses them.
  EXPECT_EQ(ZVTool::ShowTimeSpanShortWithSimpleDays(Span(1, 12, 0, 0), 3), "1{d}");
  EXPECT_EQ(ZVTool::ShowTimeSpanShortWithSimpleDays(Span(1, 0, 0, 0), 3), "1{d}");
  EXPECT_EQ(ZVTool::ShowTimeSpanShortWithSimpleDays(Span(0, 3, 4, 0), 3), "3{h} 4{m}");
}

TEST_F(ZVToolTimeTest, WeeksAndFullNotation) {
  EXPECT_EQ(ZVTool::ShowTimeSpanWeeksDaysShort(Span(14, 0, 0, 0), false), "2{w}");
  // The extra day is there but must be hidden by forceShort.
  EXPECT_EQ(ZVTool::ShowTimeSpanWeeksDaysShort(Span(15, 0, 0, 0), true), "2{w}");
  EXPECT_EQ(ZVTool::ShowTimeSpanWeeksDaysShort(Span(23, 0, 0, 0), false), "3{w} 2{d}");
  // One week and a day stays in days, since weeks need at least two.
  EXPECT_EQ(ZVTool::ShowTimeSpanWeeksDaysShort(Span(8, 0, 0, 0), false), "8{d}");
  EXPECT_EQ(ZVTool::ShowTimeSpanFullNotation(Span(2, 3, 0, 0)), "2 [DAYS] 3 [HOURS]");
  // The 30 seconds are not shown, because the unit next to the hour is zero.
  EXPECT_EQ(ZVTool::ShowTimeSpanFullNotation(Span(0, 1, 0, 30)), "1 [HOUR]");
  EXPECT_EQ(ZVTool::ShowTimeSpanFullNotation(Span(0, 0, 5, 1)), "5 [MINUTES] 1 [SECOND]");
  EXPECT_EQ(ZVTool::ShowTimeSpanFullNotation(TimeSpan::Zero), "0 [SECOND]");
}

TEST_F(ZVToolTimeTest, Ages) {
  EXPECT_EQ(ZVTool::GetLastUpdatedString(DateTime::MinValue), "");
  EXPECT_EQ(ZVTool::GetLastUpdatedString(kNow.AddSeconds(-30)), "[LAST_UPDATED] < 1 [MINS_AGO]");
  // 12.5 minutes is a tie and goes to the even 12, not to 13.
  EXPECT_EQ(ZVTool::GetLastUpdatedString(kNow.AddMinutes(-12.5)), "[LAST_UPDATED] 12 [MINS_AGO]");
  EXPECT_EQ(ZVTool::GetLastUpdatedString(kNow.AddHours(-3)), "[LAST_UPDATED] 3 [HRS_AGO]");
  EXPECT_EQ(ZVTool::GetTimePassedString(kNow, false), "[JUST_NOW]");
  // These two lines fix the border: 61 minutes turns into hours, while 60 still counts as minutes.
  EXPECT_EQ(ZVTool::GetTimePassedString(kNow.AddMinutes(-61), false), "1 [HOURS_AGO]");
  EXPECT_EQ(ZVTool::GetTimePassedString(kNow.AddMinutes(-60), false), "60 [MINUTES_AGO]");
  // A time in the future is worded like one in the past.
  EXPECT_EQ(ZVTool::GetTimePassedString(kNow.AddMinutes(5), false), "5 [MINUTES_AGO]");
  // The same 200 days give a capped count with the flag and a plain date without it. The noon time
  // is dropped from that date.
  EXPECT_EQ(ZVTool::GetTimePassedString(kNow.AddDays(-200), true), "99+ [DAYS_AGO]");
  EXPECT_EQ(ZVTool::GetTimePassedString(kNow.AddDays(-200), false), "08/22/2025 00:00:00");
  EXPECT_EQ(ZVTool::GetTimePassedString(kNow.AddDays(-3), false), "3 [DAYS_AGO]");
  EXPECT_EQ(ZVTool::GetTimePassedString(std::string_view("not a date"), false), "");
  EXPECT_EQ(ZVTool::GetTimePassedString(std::string_view(""), false), "");
}

TEST_F(ZVToolTimeTest, Midnights) {
  EXPECT_EQ(ZVTool::GetNextUTCMidnight(kNow), DateTime(2026, 3, 11, DateTimeKind::Utc));
  // Midnight itself moves on to the next day instead of returning its own value.
  EXPECT_EQ(ZVTool::GetNextUTCMidnight(DateTime(2026, 3, 11, DateTimeKind::Utc)),
            DateTime(2026, 3, 12, DateTimeKind::Utc));
  // Local time two hours ahead of the game clock: local midnight is 22:00 on the game clock.
  ZVTool::SetLocalNowForTesting([] { return kNow.AddHours(2); });
  // Local time is 14:00, so ten hours remain until local midnight, and 12:00 plus ten hours is
  // 22:00.
  EXPECT_EQ(ZVTool::CalculateNextMidnight(), DateTime(2026, 3, 10, 22, 0, 0));
}

}  // namespace
