#pragma once
// A point in time as 100-nanosecond ticks since 0001-01-01 00:00:00 plus a kind (UTC, local or
// unspecified), with the calendar arithmetic, invariant-culture text forms and parsing that
// saves, documents and the server exchange rely on. Comparison ignores the kind.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/EnumNames.h"
#include "foundation/TimeSpan.h"

ZV_ENUM_SEQUENTIAL(DateTimeKind, Unspecified, Utc, Local)
ZV_ENUM_SEQUENTIAL(DayOfWeek, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday)

class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
  static const DateTime MinValue;
  static const DateTime MaxValue;
  static const DateTime UnixEpoch;  // 1970-01-01 00:00:00 UTC

  constexpr DateTime() = default;
  // Ticks outside [0, MaxTicks] throw std::out_of_range.
  constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) {
      throw std::out_of_range(
          "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
  }
  // An impossible date or time throws std::out_of_range.
  DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime UtcNow();
  static DateTime Now();
  static DateTime Today() { return Now().Date(); }
  // Tests replace the system clock with a function giving UTC ticks; nullptr restores it.
  static void SetUtcClockForTesting(std::int64_t (*utcTicks)());

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind) {
    return DateTime(value.ticks_, kind);
  }

  std::int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
  }
  DayOfWeek GetDayOfWeek() const;
  int DayOfYear() const;
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  // Results outside the calendar throw std::out_of_range.
  DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
  DateTime AddTicks(std::int64_t value) const;
  DateTime AddMilliseconds(double value) const;
  DateTime AddSeconds(double value) const { return AddMilliseconds(value * 1000.0); }
  DateTime AddMinutes(double value) const { return AddMilliseconds(value * 60'000.0); }
  DateTime AddHours(double value) const { return AddMilliseconds(value * 3'600'000.0); }
  DateTime AddDays(double value) const { return AddMilliseconds(value * 86'400'000.0); }
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const { return AddMonths(years * 12); }
  TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

  friend DateTime operator+(DateTime d, TimeSpan t) { return d.Add(t); }
  friend DateTime operator-(DateTime d, TimeSpan t) { return d.AddTicks(-t.Ticks()); }
  friend TimeSpan operator-(DateTime a, DateTime b) { return a.Subtract(b); }
  friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
  friend auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

  // A local value is converted with the device's zone; unspecified counts as local going to
  // UTC and as UTC going to local.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  // The 64-bit form that keeps the kind (the local form is stored as UTC); reading a value that
  // is no date-time logs and gives MinValue.
  std::int64_t ToBinary() const;
  static DateTime FromBinary(std::int64_t data);

  // "MM/dd/yyyy HH:mm:ss".
  std::string ToString() const;
  // Standard ("d", "G", "o", "s", "u", ...) or custom ("yyyy-MM-dd HH:mm") invariant formats;
  // an unknown standard letter throws NetFormat::FormatError.
  std::string ToString(std::string_view format) const;

  // The general invariant read: "yyyy-MM-dd[Thh:mm[:ss[.fffffff]]]", "MM/dd/yyyy [h:mm[:ss]
  // [AM|PM]]", "yyyy/MM/dd ...", "ddd, dd MMM yyyy HH:mm:ss GMT"; a zone ("Z", "GMT", +hh:mm)
  // turns the result into local time, otherwise the kind is unspecified.
  static bool TryParse(std::string_view text, DateTime& result);
  // As TryParse, but "Z" gives a UTC value, as the round-trip form was written.
  static bool TryParseRoundTrip(std::string_view text, DateTime& result);

 private:
  void Civil(int& year, int& month, int& day) const;

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// Stored as the round-trip text ("o"), which keeps ticks and kind. Defined for platform::Json in
// DateTime.cpp, so that naming a date costs no JSON header.
template <typename J>
void to_json(J& j, const DateTime& v);
template <typename J>
void from_json(const J& j, DateTime& v);
