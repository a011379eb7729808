#pragma once
// A signed duration in 100-nanosecond ticks, with the components, totals and text forms the
// game's timers use.
#include <cstdint>
#include <string>
#include <string_view>

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 600'000'000;
  static constexpr std::int64_t TicksPerHour = 36'000'000'000;
  static constexpr std::int64_t TicksPerDay = 864'000'000'000;

  static const TimeSpan Zero;
  static const TimeSpan MaxValue;
  static const TimeSpan MinValue;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  TimeSpan(int hours, int minutes, int seconds);
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  // Whole milliseconds, rounded half away from zero; NaN throws std::invalid_argument and a
  // duration beyond the range throws std::overflow_error.
  static TimeSpan FromDays(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMilliseconds(double value);
  static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

  constexpr std::int64_t Ticks() const { return ticks_; }
  int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
  double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  double TotalMilliseconds() const;

  TimeSpan Duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }
  TimeSpan Negate() const { return TimeSpan(-ticks_); }
  TimeSpan Add(TimeSpan other) const { return *this + other; }
  TimeSpan Subtract(TimeSpan other) const { return *this - other; }

  friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) {
    return TimeSpan(a.ticks_ + b.ticks_);
  }
  friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) {
    return TimeSpan(a.ticks_ - b.ticks_);
  }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  TimeSpan& operator+=(TimeSpan b) { return *this = *this + b; }
  TimeSpan& operator-=(TimeSpan b) { return *this = *this - b; }
  friend TimeSpan operator*(TimeSpan a, double factor);
  friend TimeSpan operator/(TimeSpan a, double divisor);
  friend double operator/(TimeSpan a, TimeSpan b) {
    return static_cast<double>(a.ticks_) / static_cast<double>(b.ticks_);
  }
  friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;

  // "[-][d.]hh:mm:ss[.fffffff]".
  std::string ToString() const;
  // "c", "t", "T" (the constant form), "g", "G", or a custom pattern of d, h, m, s, f, F with
  // '\' escapes and quoted literals; a bad pattern throws NetFormat::FormatError.
  std::string ToString(std::string_view format) const;

  // Reads "[-][d.]hh:mm[:ss[.fffffff]]" or a whole number of days, with white space around.
  static bool TryParse(std::string_view text, TimeSpan& result);

 private:
  std::int64_t ticks_ = 0;
};

// Stored as the constant text form; reading also accepts a whole number of ticks. Defined for
// platform::Json in TimeSpan.cpp, so that naming a span costs no JSON header.
template <typename J>
void to_json(J& j, const TimeSpan& v);
template <typename J>
void from_json(const J& j, TimeSpan& v);
