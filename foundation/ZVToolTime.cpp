/*
 * Turns time spans and dates into the short texts shown on screens, and works out the next
 * midnight. Most functions split a TimeSpan into whole units, pad them with the small helpers at
 * the top and fetch unit words through Text. Functions that measure an age read GameNow, and
 * CalculateNextMidnight also reads LocalNow; both prefer a replaceable source over the real clock.
 * The sources and the text hook are process-wide state, so a change affects later calls.
 */
#include "foundation/ZVToolTime.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/NetFormat.h"
#include "foundation/ZVTime.h"

namespace {

// Creates the source on first use, which makes it usable during static initialisation elsewhere.
// An empty function means that the real clock is used.
std::function<DateTime()>& GameNowSource() {
  static std::function<DateTime()> source;
  return source;
}
std::function<DateTime()>& LocalNowSource() {
  static std::function<DateTime()> source;
  return source;
}

// Reads the hook on each call, so a new provider takes effect at once. The slot must hold a
// callable, which is why SetLocalizationProvider never stores null.
std::string Text(std::string_view id) {
  return ZVToolTimeHooks::Get().localizedText(id);
}

DateTime GameNow() {
  auto& source = GameNowSource();
  return source ? source() : ZVTime::currentTimeUTC();
}

DateTime LocalNow() {
  auto& source = LocalNowSource();
  return source ? source() : DateTime::Now();
}

// Pads to at least two digits and does not cut longer numbers, so 7 gives 07 and 123 stays 123.
std::string Two(long long value) {
  return NetFormat::FormatInt(value, "00");
}
std::string Num(long long value) {
  return std::to_string(value);
}

// The total helpers cut towards zero: 25.5 hours gives 25 and -0.5 gives 0. Unlike the component
// getters, they do not wrap at the next larger unit.
long long TotalHours(TimeSpan span) {
  return static_cast<long long>(std::trunc(span.TotalHours()));
}
long long TotalMinutes(TimeSpan span) {
  return static_cast<long long>(std::trunc(span.TotalMinutes()));
}
long long TotalDays(TimeSpan span) {
  return static_cast<long long>(std::trunc(span.TotalDays()));
}

// The hours come in separately so that the caller can choose between hours within the day and
// total hours.
std::string HoursMinutesSeconds(long long hours, TimeSpan span) {
  return Two(hours) + ":" + Two(span.Minutes()) + ":" + Two(span.Seconds());
}

// Rounds to the nearest whole number, halves to even, in single precision.
long long RoundHalfEven(double value) {
  // nearbyint follows the current rounding mode, and the default one sends halves to the even
  // side: 12.5 gives 12 and 13.5 gives 14.
  return static_cast<long long>(std::nearbyint(static_cast<float>(value)));
}

// A broken timer value (NaN or beyond the span range) shows as zero or the range end
// instead of overflowing the tick count.
TimeSpan SecondsToWholeMilliseconds(float seconds) {
  // NaN has to be caught first, as clamp would pass it through and the cast below would then be
  // undefined.
  if (std::isnan(seconds)) return TimeSpan::Zero;
  // Dividing in integers rounds the limit down to whole milliseconds, so multiplying back by the
  // ticks per millisecond cannot exceed the range.
  const double limit =
      static_cast<double>(TimeSpan::MaxValue.Ticks() / TimeSpan::TicksPerMillisecond);
  // The clamp has to come before the cast, because converting an out-of-range double to an integer
  // is undefined. Infinity ends up at the limit.
  double millis = std::clamp(std::trunc(static_cast<double>(seconds) * 1000.0), -limit, limit);
  return TimeSpan::FromTicks(static_cast<long long>(millis) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

namespace ZVTool {

void SetLocalizationProvider(std::string (*texts)(std::string_view id)) {
  if (texts) {
    ZVToolTimeHooks::Get().localizedText = texts;
  } else {
    // A null pointer would leave the slot empty and make the next Text call throw, so the default
    // is taken from a newly built hooks object.
    ZVToolTimeHooks::Get().localizedText = ZVToolTimeHooks{}.localizedText;
  }
}

// Passing nullptr leaves the source empty, and GameNow then falls back to the real clock.
void SetGameNowForTesting(std::function<DateTime()> now) {
  GameNowSource() = std::move(now);
}
void SetLocalNowForTesting(std::function<DateTime()> now) {
  LocalNowSource() = std::move(now);
}

std::string ShowTimeSpan(TimeSpan iTimeSpan) {
  if (iTimeSpan.Days() < 1) return HoursMinutesSeconds(iTimeSpan.Hours(), iTimeSpan);
  return Num(iTimeSpan.Days()) + Text("DAYS_SINGLE_CHAR") + " " +
         HoursMinutesSeconds(iTimeSpan.Hours(), iTimeSpan);
}

// For spans from zero up this prints the same as ShowTimeSpan, since below one day the total hours
// equal the hours component.
std::string ShowTimeSpanDaysHoursMinutesSeconds(TimeSpan timeSpan) {
  if (timeSpan.Days() < 1) return ShowTimeSpanHoursMinutesSeconds(timeSpan);
  return Num(timeSpan.Days()) + Text("DAYS_SINGLE_CHAR") + " " +
         HoursMinutesSeconds(timeSpan.Hours(), timeSpan);
}

// Hours run on past a day, so two days and two hours show as 50 hours.
std::string ShowTimeSpanHoursMinutesSeconds(TimeSpan iTimeSpan) {
  return HoursMinutesSeconds(TotalHours(iTimeSpan), iTimeSpan);
}

std::string ShowTimeSpanHoursMinutesSecondsNoLeadingZero(TimeSpan iTimeSpan) {
  return NetFormat::FormatInt(TotalHours(iTimeSpan), "0") + ":" + Two(iTimeSpan.Minutes()) + ":" +
         Two(iTimeSpan.Seconds());
}

// Seconds are cut, not rounded: 49:05:07 shows as 49:05.
std::string ShowTimeSpanHoursMinutes(TimeSpan iTimeSpan) {
  return Two(TotalHours(iTimeSpan)) + ":" + Two(iTimeSpan.Minutes());
}

// Whole hours are dropped from the text, so 1:05:07 shows as 05:07. GetShortTimerString handles
// longer spans before coming here.
std::string ShowTimeSpanMinutesSeconds(TimeSpan iTimeSpan) {
  return Two(iTimeSpan.Minutes()) + ":" + Two(iTimeSpan.Seconds());
}

std::string GetShortTimerString(TimeSpan duration) {
  if (TotalHours(duration) > 0) return ShowTimeSpanHoursMinutesSeconds(duration);
  // A timer that has run out shows 00:00 instead of negative parts.
  return ShowTimeSpanMinutesSeconds(duration > TimeSpan::Zero ? duration : TimeSpan::Zero);
}

std::string ShowTime_DDHH_HHMM_MMSS(float iTime) {
  TimeSpan span = SecondsToWholeMilliseconds(iTime);
  // The larger unit is printed without padding and the smaller one with two digits. What lies
  // below the second unit is cut: 3 days, 4 hours and 1 minute shows 3 days and 04 hours.
  auto layout = [](long long big, std::string_view bigUnit, long long small,
                   std::string_view smallUnit) {
    return Num(big) + Text(bigUnit) + " " + Two(small) + Text(smallUnit);
  };
  if (span.Days() >= 1) {
    return layout(TotalDays(span), "DAYS_SINGLE_CHAR", span.Hours(), "HOURS_SINGLE_CHAR");
  }
  if (span.Hours() >= 1) {
    return layout(TotalHours(span), "HOURS_SINGLE_CHAR", span.Minutes(), "MINUTES_SINGLE_CHAR");
  }
  return layout(TotalMinutes(span), "MINUTES_SINGLE_CHAR", span.Seconds(), "SECONDS_SINGLE_CHAR");
}

std::string ShowTimeSpanShort(TimeSpan iTimeSpan, int segments) {
  const std::array<long long, 4> v = {iTimeSpan.Days(), iTimeSpan.Hours(), iTimeSpan.Minutes(),
                                      iTimeSpan.Seconds()};
  static constexpr std::array<std::string_view, 4> kUnits = {
      "DAYS_SINGLE_CHAR", "HOURS_SINGLE_CHAR", "MINUTES_SINGLE_CHAR", "SECONDS_SINGLE_CHAR"};
  // Starts at the seconds, so a zero span still prints 0 with the seconds unit.
  int first = 3;
  for (int i = 0; i < 3; ++i) {
    if (v[static_cast<size_t>(i)] != 0) {
      first = i;
      break;
    }
  }
  // Segments count from the first non-zero unit, and zeros in between use one up. For 1 day, 0
  // hours, 5 minutes and 3 seconds, two segments end on the zero hours, which the loop below trims
  // to just 1 day; three segments keep the 0 hours, as the minutes follow. Callers should pass at
  // least 1: with 0 the text is empty unless days lead.
  int last = std::clamp(first + segments - 1, 0, 3);
  while (last > first && v[static_cast<size_t>(last)] == 0) --last;
  std::string out;
  for (int i = first; i <= last; ++i) {
    if (i > first) out += ' ';
    out += Num(v[static_cast<size_t>(i)]) + Text(kUnits[static_cast<size_t>(i)]);
  }
  return out;
}

std::string ShowTimeSpanShortWithSimpleDays(TimeSpan iTimeSpan, int segments) {
  // Above one day only the days are shown. Exactly one day takes the other branch and still prints
  // just the day, because the trailing zeros are trimmed.
  return ShowTimeSpanShort(iTimeSpan, iTimeSpan.TotalDays() > 1 ? 1 : segments);
}

std::string ShowTimeSpanWeeksDaysShort(TimeSpan iTimeSpan, bool forceShort) {
  double totalDays = iTimeSpan.TotalDays();
  long long weeks = static_cast<long long>(std::trunc(totalDays / 7));
  long long rest = static_cast<long long>(std::trunc(std::fmod(totalDays, 7.0)));
  // Weeks appear from 14 days on; 8 or 13 days are shown as days. For 23 days, 23 / 7 gives 3
  // weeks and the remainder 2 days, which forceShort leaves out.
  if (weeks > 1) {
    std::string out = Num(weeks) + Text("WEEKS_SINGLE_CHAR");
    if (rest != 0 && !forceShort) out += " " + Num(rest) + Text("DAYS_SINGLE_CHAR");
    return out;
  }
  return Num(iTimeSpan.Days()) + Text("DAYS_SINGLE_CHAR");
}

std::string ShowTimeSpanFullNotation(TimeSpan timeSpan) {
  auto unit = [](long long value, std::string_view single, std::string_view plural) {
    // Zero uses the singular word, like one.
    return Num(value) + " " + Text(value > 1 ? plural : single);
  };
  std::string day = unit(timeSpan.Days(), "DAY", "DAYS");
  std::string hour = unit(timeSpan.Hours(), "HOUR", "HOURS");
  std::string minute = unit(timeSpan.Minutes(), "MINUTE", "MINUTES");
  std::string second = unit(timeSpan.Seconds(), "SECOND", "SECONDS");
  // The second unit is the one directly below the first and is left out when zero, with no search
  // further down: 1 hour, 0 minutes and 30 seconds shows just the hour.
  if (timeSpan.Days() >= 1) return timeSpan.Hours() >= 1 ? day + " " + hour : day;
  if (timeSpan.Hours() >= 1) return timeSpan.Minutes() >= 1 ? hour + " " + minute : hour;
  if (timeSpan.Minutes() >= 1) return timeSpan.Seconds() >= 1 ? minute + " " + second : minute;
  return second;
}

std::string GetLastUpdatedString(DateTime lastUpdatedTime) {
  // The minimum date stands for no update yet and gives an empty text.
  if (!(lastUpdatedTime > DateTime::MinValue)) return "";
  std::string prefix = Text("LAST_UPDATED") + " ";
  TimeSpan age = GameNow() - lastUpdatedTime;
  // An update time ahead of the game clock has a negative age and also lands here.
  if (age < TimeSpan::FromMinutes(1)) return prefix + "< 1 " + Text("MINS_AGO");
  if (age < TimeSpan::FromHours(1)) {
    // Rounding happens after the range check, so 59.7 minutes shows as 60 minutes. Hours have no
    // upper limit, and three days show as 72.
    return prefix + Num(RoundHalfEven(age.TotalMinutes())) + " " + Text("MINS_AGO");
  }
  return prefix + Num(RoundHalfEven(age.TotalHours())) + " " + Text("HRS_AGO");
}

std::string GetTimePassedString(DateTime dateTimeToConvert, bool show_99PlusDays) {
  TimeSpan span = dateTimeToConvert - GameNow();
  // Only the distance counts, so a moment five minutes ahead reads like one five minutes ago.
  if (span < TimeSpan::Zero) span = span.Negate();
  // The narrowing to float can lift a span a millisecond or so short of a full day up to 1.
  long long days = static_cast<long long>(std::trunc(static_cast<float>(span.TotalDays())));
  if (days < 1) {
    long long minutes = TotalMinutes(span);
    // Exactly 60 minutes still shows as minutes; from 61 on, the whole hours are shown.
    if (minutes > 60) return Num(minutes / 60) + " " + Text("HOURS_AGO");
    if (minutes == 0) return Text("JUST_NOW");
    return Num(minutes) + " " + Text("MINUTES_AGO");
  }
  // Without the flag, more than 30 days gives the plain date. With it, days are counted up to 99
  // and then capped.
  if (days > 30 && !show_99PlusDays) return dateTimeToConvert.Date().ToString();
  if (days > 99 && show_99PlusDays) return "99+ " + Text("DAYS_AGO");
  return Num(days) + " " + Text("DAYS_AGO");
}

std::string GetTimePassedString(std::string_view dateTimeToConvert, bool show_99PlusDays) {
  if (dateTimeToConvert.empty()) return "";
  DateTime parsed;
  // Text that cannot be read as a date gives an empty result instead of an error.
  if (!DateTime::TryParse(dateTimeToConvert, parsed)) return "";
  return GetTimePassedString(parsed, show_99PlusDays);
}

// The result is strictly later than the input: exact midnight gives the midnight after it.
DateTime GetNextUTCMidnight(DateTime utcTime) {
  return utcTime.Date().AddDays(1);
}

// Finds the device's next local midnight, expressed on the game clock. With the game at 12:00 and
// the device at 14:00, delta is 120; the shifted time reaches midnight at 00:00 next day, and
// taking off the 120 minutes gives 22:00 today.
DateTime CalculateNextMidnight() {
  DateTime gameNow = GameNow();
  long long delta = static_cast<long long>(std::trunc((LocalNow() - gameNow).TotalMinutes()));
  // Dropping whole days keeps a device with a wrong date from moving the result by days. It stays
  // later than the game time and at most 24 hours ahead.
  delta %= 1440;  // keeps its sign
  DateTime t = gameNow.AddMinutes(static_cast<double>(delta));
  return t.Date().AddDays(1).AddMinutes(static_cast<double>(-delta));
}

}  // namespace ZVTool
