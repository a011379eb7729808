/*
 * Implements a signed duration held as a single count of ticks, where a tick is the seventh
 * decimal place of a second. The From functions and the scaling operators compute in double and
 * pass through FromChecked, which refuses what does not fit. Text output works on the unsigned
 * magnitude and adds the sign separately. TryParse reads the text that plain ToString writes, and
 * the JSON functions at the end build on that pair.
 */
#include "foundation/TimeSpan.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "foundation/NetFormat.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"

const TimeSpan TimeSpan::Zero{0};
const TimeSpan TimeSpan::MaxValue{std::numeric_limits<std::int64_t>::max()};
const TimeSpan TimeSpan::MinValue{std::numeric_limits<std::int64_t>::min()};

namespace {

// Converting an out-of-range double to an integer is undefined, so the check comes first. It is
// written as a negated range so that NaN fails it too: a zero span times infinity is NaN and
// throws here.
TimeSpan FromChecked(double ticks) {
  if (!(ticks < 9.223372036854775807e18 && ticks > -9.223372036854775807e18)) {
    throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
  }
  return TimeSpan(static_cast<std::int64_t>(ticks));
}

TimeSpan Interval(double value, double millisecondsPerUnit) {
  if (std::isnan(value))
    throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
  double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
  return FromChecked(std::trunc(millis) * TimeSpan::TicksPerMillisecond);
}

// The width is a minimum: 7 at width 2 gives 07, while 123 at width 2 stays 123. Callers pass
// non-negative values, as the zeros would otherwise land before the minus sign.
void AppendPadded(std::string& out, std::int64_t value, int width) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  for (int pad = width - static_cast<int>(r.ptr - buf); pad > 0; --pad) out += '0';
  out.append(buf, r.ptr);
}

// Negates in unsigned arithmetic because MinValue has no positive counterpart in int64; its
// magnitude, 2^63, fits only the unsigned type.
std::uint64_t Magnitude(std::int64_t ticks) {
  return ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
}

// One span of 1 day, 2 hours, 3 minutes and 4.5 seconds shows the three styles: the constant form
// is 1.02:03:04.5000000, general is 1:2:03:04.5, and long general is 1:02:03:04.5000000. Long
// general writes the days and the fraction even when they are zero; the other two leave them out.
void AppendConstant(std::string& out, std::int64_t ticks, bool general, bool longGeneral) {
  std::uint64_t m = Magnitude(ticks);
  std::uint64_t days = m / TimeSpan::TicksPerDay;
  std::uint64_t rest = m % TimeSpan::TicksPerDay;
  std::uint64_t fraction = rest % TimeSpan::TicksPerSecond;
  if (ticks < 0) out += '-';
  if (days > 0 || longGeneral) {
    AppendPadded(out, static_cast<std::int64_t>(days), 1);
    out += general ? ':' : '.';
  }
  AppendPadded(out, static_cast<std::int64_t>(rest / TimeSpan::TicksPerHour),
               general && !longGeneral ? 1 : 2);
  out += ':';
  AppendPadded(out, static_cast<std::int64_t>(rest / TimeSpan::TicksPerMinute % 60), 2);
  out += ':';
  AppendPadded(out, static_cast<std::int64_t>(rest / TimeSpan::TicksPerSecond % 60), 2);
  if (fraction != 0 || longGeneral) {
    out += '.';
    std::string digits;
    AppendPadded(digits, static_cast<std::int64_t>(fraction), 7);
    // Trimming cannot empty the digits and leave a bare point, since this style gets here only
    // with a non-zero fraction.
    if (general && !longGeneral) {
      while (!digits.empty() && digits.back() == '0') digits.pop_back();
    }
    out += digits;
  }
}

int RunLength(std::string_view f, size_t i) {
  size_t j = i;
  while (j < f.size() && f[j] == f[i]) ++j;
  return static_cast<int>(j - i);
}

// Writes no sign, so -90 minutes with hh\:mm gives 01:30; a caller that needs the sign must add
// it. Each run of one letter is a single field whose length sets the width. Separators must be
// escaped or quoted, because any other character throws.
void AppendCustom(std::string& out, std::int64_t ticks, std::string_view f) {
  std::uint64_t m = Magnitude(ticks);
  for (size_t i = 0; i < f.size();) {
    char c = f[i];
    int n = RunLength(f, i);
    switch (c) {
      case 'd':
        if (n > 8) throw NetFormat::FormatError("Input string was not in a correct format.");
        AppendPadded(out, static_cast<std::int64_t>(m / TimeSpan::TicksPerDay), n);
        break;
      case 'h':
      case 'm':
      case 's': {
        if (n > 2) throw NetFormat::FormatError("Input string was not in a correct format.");
        std::int64_t unit = c == 'h'   ? TimeSpan::TicksPerHour
                            : c == 'm' ? TimeSpan::TicksPerMinute
                                       : TimeSpan::TicksPerSecond;
        // Each field shows only what is left after the larger unit, so 26 hours under hh prints
        // 02, and the day appears only if the format has a d.
        int modulo = c == 'h' ? 24 : 60;
        AppendPadded(out, static_cast<std::int64_t>(m / static_cast<std::uint64_t>(unit) % modulo),
                     n);
        break;
      }
      case 'f':
      case 'F': {
        if (n > 7) throw NetFormat::FormatError("Input string was not in a correct format.");
        std::string digits;
        AppendPadded(digits, static_cast<std::int64_t>(m % TimeSpan::TicksPerSecond), 7);
        // Keeps the leading digits, which cuts rather than rounds: a fraction of .1299 under ff
        // gives 12.
        digits.resize(static_cast<size_t>(n));
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
        }
        out += digits;
        break;
      }
      case '\\':
        if (i + 1 >= f.size())
          throw NetFormat::FormatError("Input string was not in a correct format.");
        out += f[i + 1];
        i += 2;
        // Escapes, quotes and the percent sign move i themselves, so they skip the step by run
        // length at the loop's end.
        continue;
      case '\'':
      case '"': {
        size_t end = f.find(c, i + 1);
        if (end == std::string_view::npos) {
          throw NetFormat::FormatError("Input string was not in a correct format.");
        }
        out.append(f.substr(i + 1, end - i - 1));
        i = end + 1;
        continue;
      }
      case '%': i += 1; continue;
      default: throw NetFormat::FormatError("Input string was not in a correct format.");
    }
    i += static_cast<size_t>(n);
  }
}

// Takes at most maxDigits digits and leaves the rest in text, where the caller's next check trips
// over them: minutes written as 005 read as 00 and the leftover 5 fails the parse. With the limits
// used here, 8 at most, the number cannot overflow. Without a digit, value and text stay as they
// were.
bool ReadNumber(std::string_view& text, std::int64_t& value, int maxDigits) {
  size_t n = 0;
  while (n < text.size() && n < static_cast<size_t>(maxDigits) && text[n] >= '0' && text[n] <= '9')
    ++n;
  if (n == 0) return false;
  std::from_chars(text.data(), text.data() + n, value);
  text.remove_prefix(n);
  return true;
}

}  // namespace

// The parts are simply summed, so they need not stay within their usual range: 0 hours and 90
// minutes make an hour and a half, and negative parts subtract.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
             seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

TimeSpan TimeSpan::FromDays(double value) {
  return Interval(value, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double value) {
  return Interval(value, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double value) {
  return Interval(value, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double value) {
  return Interval(value, 1000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
  return Interval(value, 1.0);
}

double TimeSpan::TotalMilliseconds() const {
  return static_cast<double>(ticks_) / TicksPerMillisecond;
}

// Rounds to whole ticks, not milliseconds as the From functions do. In the default rounding mode
// halves go to the even neighbour, so 5 ticks times 0.5 is 2.5 and gives 2. Counts above 2^53 may
// lose their lowest digits in the double.
TimeSpan operator*(TimeSpan a, double factor) {
  if (std::isnan(factor))
    throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
  return FromChecked(std::nearbyint(static_cast<double>(a.ticks_) * factor));
}

// A zero divisor gives infinity, or NaN for a zero span, and both end as the overflow error from
// FromChecked.
TimeSpan operator/(TimeSpan a, double divisor) {
  if (std::isnan(divisor))
    throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
  return FromChecked(std::nearbyint(static_cast<double>(a.ticks_) / divisor));
}

std::string TimeSpan::ToString() const {
  std::string out;
  AppendConstant(out, ticks_, false, false);
  return out;
}

std::string TimeSpan::ToString(std::string_view format) const {
  std::string out;
  // The single-letter names are matched whole and by case, before custom parsing: g and G differ,
  // while a lone h falls through to AppendCustom.
  if (format.empty() || format == "c" || format == "t" || format == "T") {
    AppendConstant(out, ticks_, false, false);
  } else if (format == "g") {
    AppendConstant(out, ticks_, true, false);
  } else if (format == "G") {
    AppendConstant(out, ticks_, true, true);
  } else {
    AppendCustom(out, ticks_, format);
  }
  return out;
}

// Accepts a day count alone, or hours and minutes with optional days in front and optional seconds
// and fraction behind. What the first number means depends on what follows it: 5 is five days,
// 5:30 is five and a half hours, and 5.06:30 is five days, six and a half hours. On failure result
// is left at Zero, not at its former value.
bool TimeSpan::TryParse(std::string_view text, TimeSpan& result) {
  result = Zero;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::int64_t first = 0;
  if (!ReadNumber(text, first, 8)) return false;
  std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  if (text.empty()) {
    days = first;
  } else {
    if (text.front() == '.') {
      days = first;
      text.remove_prefix(1);
      if (!ReadNumber(text, hours, 2)) return false;
    } else {
      hours = first;
    }
    if (text.empty() || text.front() != ':') return false;
    text.remove_prefix(1);
    if (!ReadNumber(text, minutes, 2)) return false;
    if (!text.empty() && text.front() == ':') {
      text.remove_prefix(1);
      if (!ReadNumber(text, seconds, 2)) return false;
      if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        size_t digits = text.size();
        if (!ReadNumber(text, fraction, 7)) return false;
        // Scales a short fraction to ticks by the digits it lacks: .5 reads as 5 from one digit
        // and is multiplied by ten six times, giving 5,000,000.
        for (size_t d = digits - text.size(); d < 7; ++d) fraction *= 10;
      }
    }
    // Hours are held below 24 even without a day part, so 24:00 is refused and has to be written
    // 1.00:00.
    if (!text.empty() || hours > 23 || minutes > 59 || seconds > 59) return false;
  }
  if (days > 10'675'199) return false;
  std::int64_t ticks = days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                       seconds * TicksPerSecond + fraction;
  result = TimeSpan(negative ? -ticks : ticks);
  return true;
}

template <typename J>
void to_json(J& j, const TimeSpan& v) {
  j = v.ToString();
}

template <typename J>
void from_json(const J& j, TimeSpan& v) {
  v = TimeSpan::Zero;
  // An integer is a raw tick count, whereas text goes through TryParse, so the number 5 is five
  // ticks but the string "5" is five days. Anything else is logged, with the dump cut to 80
  // characters, and leaves the span at zero instead of throwing.
  if (j.is_number_integer()) {
    v = TimeSpan(j.template get<std::int64_t>());
  } else if (!j.is_string() || !TimeSpan::TryParse(j.template get_ref<const std::string&>(), v)) {
    platform::LogError("TimeSpan", "not a time span: " + j.dump().substr(0, 80));
  }
}

// The template bodies exist only in this .cpp, so these instantiations supply the symbols other
// files link against; another JSON type would need its own pair.
template void to_json(platform::Json& j, const TimeSpan& v);
template void from_json(const platform::Json& j, TimeSpan& v);
