/*
 * Represents a date-time as a count of 100-nanosecond ticks since 0001-01-01 plus a kind: UTC,
 * local or unspecified. Calendar fields are worked out from the ticks on request, and zone
 * conversions ask the device's zone through localtime_r. Formatting turns a one-letter format into
 * a pattern and walks it run by run; parsing scans text into a Parsed record first and builds the
 * value from that. The JSON functions join the two through the round-trip format. The one piece of
 * changeable shared state is the clock function that tests may install.
 */
#include "foundation/DateTime.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "foundation/NetFormat.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"

namespace {

constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// Days from 0001-01-01 to 1970-01-01, which moves the calendar arithmetic below from one origin to
// the other.
constexpr std::int64_t kDaysTo1970 = 719'162;
constexpr std::int64_t kEpochTicks = kDaysTo1970 * kTicksPerDay;
// In the binary form bit 63 marks a local value, bit 62 a UTC one, and the lower 62 bits hold the
// ticks. The ceiling is one more than the largest value those bits can hold.
constexpr std::int64_t kLocalMask = static_cast<std::int64_t>(0x8000000000000000ull);
constexpr std::int64_t kUtcMask = 0x4000000000000000ll;
constexpr std::int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFll;
constexpr std::int64_t kTicksCeiling = 0x4000000000000000ll;

const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// Null means the system clock is used.
std::int64_t (*g_utcClock)() = nullptr;

// Days since 0001-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // January and February count as the end of the year before, which puts the leap day last in the
  // year. For 1970-01-01 this gives year 1969, era 4, year 369 of the era and day 306 of the year;
  // the total is 719468, which the last line takes off again before adding the days up to 1970.
  y -= m <= 2;
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t yoe = y - era * 400;
  std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + kDaysTo1970;
}

// The inverse of DaysFromCivil, with the same years that start in March.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  std::int64_t z = days - kDaysTo1970 + 719468;
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t doe = z - era * 146097;
  // The leap days passed so far are taken out before dividing, or the last day of a cycle would
  // spill into the next year. Day 146096, the last of an era, becomes 145999 and gives year 399,
  // not 400.
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February go back to the calendar year they were moved out of.
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

std::int64_t DateTicks(int year, int month, int day) {
  // The month is tested before DaysInMonth is called, since that throws its own error for a month
  // outside 1 to 12.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DateTime::DaysInMonth(year, month)) {
    throw std::out_of_range(
        "Year, Month, and Day parameters describe an un-representable DateTime.");
  }
  return DaysFromCivil(year, month, day) * kTicksPerDay;
}

std::int64_t TimeTicks(int hour, int minute, int second) {
  // Second 60 is refused, so a leap second cannot be represented.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    throw std::out_of_range(
        "Hour, Minute, and Second parameters describe an un-representable DateTime.");
  }
  return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
         second * TimeSpan::TicksPerSecond;
}

// The device zone's offset (local minus UTC) at a UTC instant.
std::int64_t OffsetAtUtc(std::int64_t utcTicks) {
  std::int64_t seconds = (utcTicks - kEpochTicks) / TimeSpan::TicksPerSecond;
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  // When the system cannot convert the instant, the zone counts as UTC.
  if (localtime_r(&t, &local) == nullptr) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// The offset depends on the UTC instant, which is not known yet, so the local time is first used
// as if it were UTC and the result then corrects the question. Take a zone that goes from +1 to +2
// at 01:00 UTC: for local 01:30 the guess is +2, which leads to 23:30 UTC the day before, where
// the right answer, +1, is found.
std::int64_t OffsetAtLocal(std::int64_t localTicks) {
  std::int64_t guess = OffsetAtUtc(localTicks);
  return OffsetAtUtc(localTicks - guess);
}

// A zone shift at either end of the calendar would leave the valid range; the value then stays at
// the first or last tick.
std::int64_t ClampTicks(std::int64_t t) {
  return t < 0 ? 0 : (t > DateTime::MaxTicks ? DateTime::MaxTicks : t);
}

// The width is a minimum: 7 at width 2 gives 07, while 123 stays whole.
void AppendPadded(std::string& out, std::int64_t value, int width) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  for (int pad = width - static_cast<int>(r.ptr - buf); pad > 0; --pad) out += '0';
  out.append(buf, r.ptr);
}

// The sign is written first and the rest comes from the absolute value, so that the minutes carry
// no sign of their own. An offset of -330 minutes gives -5, -05 or -05:30 for 1, 2 or 3 digits.
void AppendOffset(std::string& out, std::int64_t offsetTicks, int digits) {
  out += offsetTicks < 0 ? '-' : '+';
  std::int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / TimeSpan::TicksPerMinute;
  AppendPadded(out, minutes / 60, digits == 1 ? 1 : 2);
  if (digits >= 3) {
    out += ':';
    AppendPadded(out, minutes % 60, 2);
  }
}

// An unspecified time is taken as local here, whereas AppendKindSuffix writes nothing for it.
std::int64_t ZoneOffset(const DateTime& d) {
  return d.Kind() == DateTimeKind::Utc ? 0 : OffsetAtLocal(d.Ticks());
}

void AppendKindSuffix(std::string& out, const DateTime& d) {
  if (d.Kind() == DateTimeKind::Utc) {
    out += 'Z';
  } else if (d.Kind() == DateTimeKind::Local) {
    AppendOffset(out, OffsetAtLocal(d.Ticks()), 3);
  }
}

int RunLength(std::string_view f, size_t i) {
  size_t j = i;
  while (j < f.size() && f[j] == f[i]) ++j;
  return static_cast<int>(j - i);
}

// The fraction is padded to all seven digits and then cut, never rounded: 0.0567 seconds with n =
// 3 gives 056. n must not exceed 7, or resize would add null characters; AppendField checks this.
void AppendFraction(std::string& out, const DateTime& d, int n, bool trim) {
  std::string digits;
  AppendPadded(digits, d.Ticks() % TimeSpan::TicksPerSecond, 7);
  digits.resize(static_cast<size_t>(n));
  if (trim) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    // When trimming leaves nothing, the point just written goes too, so a whole second does not
    // end in a bare dot.
    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
  }
  out += digits;
}

void AppendField(std::string& out, const DateTime& d, char c, int n) {
  switch (c) {
    case 'd':
      // Three letters take the start of the name. Nine is the length of the longest day or month
      // name, so longer runs give it in full.
      if (n <= 2)
        AppendPadded(out, d.Day(), n);
      else
        out += std::string_view(kDayNames[static_cast<int>(d.GetDayOfWeek())])
                   .substr(0, n == 3 ? 3 : 9);
      break;
    case 'M':
      if (n <= 2)
        AppendPadded(out, d.Month(), n);
      else
        out += std::string_view(kMonthNames[d.Month() - 1]).substr(0, n == 3 ? 3 : 9);
      break;
    // One or two letters give the year within its century, so 2005 becomes 5 or 05; longer runs
    // give the whole year.
    case 'y': AppendPadded(out, n <= 2 ? d.Year() % 100 : d.Year(), n); break;
    case 'H': AppendPadded(out, d.Hour(), std::min(n, 2)); break;
    // Hours 0 and 12 both show as 12 on a twelve-hour clock.
    case 'h': AppendPadded(out, d.Hour() % 12 == 0 ? 12 : d.Hour() % 12, std::min(n, 2)); break;
    case 'm': AppendPadded(out, d.Minute(), std::min(n, 2)); break;
    case 's': AppendPadded(out, d.Second(), std::min(n, 2)); break;
    case 'f':
    case 'F':
      if (n > 7) throw NetFormat::FormatError("Input string was not in a correct format.");
      AppendFraction(out, d, n, c == 'F');
      break;
    case 't': out += std::string_view(d.Hour() < 12 ? "AM" : "PM").substr(0, n == 1 ? 1 : 2); break;
    case 'K': AppendKindSuffix(out, d); break;
    case 'z': AppendOffset(out, ZoneOffset(d), std::min(n, 3)); break;
    default: break;
  }
}

void AppendCustom(std::string& out, const DateTime& d, std::string_view f) {
  // Each branch moves i forward by at least one character, which is what ends the loop.
  for (size_t i = 0; i < f.size();) {
    char c = f[i];
    if (c == '\'' || c == '"') {
      size_t end = f.find(c, i + 1);
      if (end == std::string_view::npos)
        throw NetFormat::FormatError("Input string was not in a correct format.");
      out.append(f.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (c == '\\') {
      if (i + 1 >= f.size())
        throw NetFormat::FormatError("Input string was not in a correct format.");
      out += f[i + 1];
      i += 2;
    } else if (c == '%') {
      // Lets a single letter serve as a custom pattern: "%d" has two characters, so ToString does
      // not look it up as a standard format, and the d left over prints the day without padding.
      ++i;
    } else if (std::string_view("dMyHhmsfFtKz").find(c) != std::string_view::npos) {
      int n = RunLength(f, i);
      AppendField(out, d, c, n);
      i += static_cast<size_t>(n);
    } else {
      out += c;
      ++i;
    }
  }
}

// An empty result marks an unknown letter, which ToString turns into an error. The quotes inside
// the patterns matter: without them the M of GMT would print the month.
std::string_view StandardPattern(char c) {
  switch (c) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M': return "MMMM dd";
    case 'o':
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y':
    case 'Y': return "yyyy MMMM";
    default: return {};
  }
}

// ---- reading ----

class Scanner {
 public:
  explicit Scanner(std::string_view s) : s_(s) {}
  bool AtEnd() const { return i_ >= s_.size(); }
  // The null character stands for the end, so callers can compare the next character without a
  // bounds check.
  char Peek() const { return AtEnd() ? '\0' : s_[i_]; }
  bool Accept(char c) {
    if (Peek() != c) return false;
    ++i_;
    return true;
  }
  int SkipSpaces() {
    int n = 0;
    while (Peek() == ' ' || Peek() == '\t') ++i_, ++n;
    return n;
  }
  // Reads up to maxDigits digits; returns how many.
  int Number(std::int64_t& value, int maxDigits = 9) {
    size_t start = i_;
    value = 0;
    // The default limit of nine digits keeps the value far from overflowing. Callers go by the
    // returned count, since a value of 0 may mean the digit 0 or no digit.
    while (!AtEnd() && i_ - start < static_cast<size_t>(maxDigits) && s_[i_] >= '0' &&
           s_[i_] <= '9') {
      value = value * 10 + (s_[i_++] - '0');
    }
    return static_cast<int>(i_ - start);
  }
  // Passes over up to maxDigits digits without reading their value, which could not be held.
  void SkipDigits(int maxDigits) {
    size_t start = i_;
    while (!AtEnd() && i_ - start < static_cast<size_t>(maxDigits) && s_[i_] >= '0' &&
           s_[i_] <= '9')
      ++i_;
  }
  std::string_view Word() {
    size_t start = i_;
    while (!AtEnd() && std::isalpha(static_cast<unsigned char>(s_[i_]))) ++i_;
    return s_.substr(start, i_ - start);
  }
  // Undoes a read just made; n must not exceed the number of characters passed so far.
  void Back(size_t n) { i_ -= n; }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

// Accepts the full name or its first three letters in any case; 0 means no match.
int MonthFromName(std::string_view word) {
  for (int m = 0; m < 12; ++m) {
    std::string_view name = kMonthNames[m];
    if (platform::EqualsIgnoreCase(word, name) ||
        platform::EqualsIgnoreCase(word, name.substr(0, 3)))
      return m + 1;
  }
  return 0;
}

// A numeric offset sets hasZone but not zoneIsUtc, even for +00:00. Round-trip parsing therefore
// gives a local value for it, and a UTC one only for Z, GMT or UTC.
struct Parsed {
  std::int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
  bool hasZone = false;
  bool zoneIsUtc = false;
  std::int64_t offsetTicks = 0;
};

bool ReadDate(Scanner& sc, Parsed& p) {
  if (std::isalpha(static_cast<unsigned char>(sc.Peek()))) {
    // "ddd, dd MMM yyyy"
    sc.Word();
    // The weekday is passed over without being compared with the date, so a wrong one does not
    // fail the parse.
    if (!sc.Accept(',')) return false;
    sc.SkipSpaces();
    if (sc.Number(p.day, 2) == 0) return false;
    sc.SkipSpaces();
    p.month = MonthFromName(sc.Word());
    sc.SkipSpaces();
    return p.month != 0 && sc.Number(p.year, 4) == 4;
  }
  std::int64_t first = 0;
  int firstDigits = sc.Number(first, 4);
  if (firstDigits == 0) return false;
  char sep = sc.Peek();
  if (sep != '-' && sep != '/' && sep != '.') return false;
  sc.Accept(sep);
  // Four leading digits mean year first, as in 2024-03-05. Otherwise the month leads, so 3/5/2024
  // is the 5th of March, and a dash is refused in that order. Both separators must be the same
  // character.
  if (firstDigits == 4) {
    p.year = first;
    if (sc.Number(p.month, 2) == 0 || !sc.Accept(sep)) return false;
    return sc.Number(p.day, 2) > 0;
  }
  if (sep == '-') return false;
  p.month = first;
  if (sc.Number(p.day, 2) == 0 || !sc.Accept(sep)) return false;
  return sc.Number(p.year, 4) == 4;
}

bool ReadZone(Scanner& sc, Parsed& p) {
  char c = sc.Peek();
  if (c == 'Z' || c == 'z') {
    sc.Accept(c);
    p.hasZone = p.zoneIsUtc = true;
    return true;
  }
  if (c == '+' || c == '-') {
    sc.Accept(c);
    std::int64_t hours = 0, minutes = 0;
    if (sc.Number(hours, 2) == 0) return false;
    // The colon and the minutes are optional: +05:30 and +0530 both give 330 minutes, and +05
    // gives 300.
    if (sc.Accept(':') && sc.Number(minutes, 2) != 2) return false;
    if (!sc.AtEnd() && sc.Number(minutes, 2) != 2) return false;
    if (hours > 14 || minutes > 59) return false;
    std::int64_t offset = hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute;
    p.offsetTicks = c == '-' ? -offset : offset;
    p.hasZone = true;
    return true;
  }
  std::string_view word = sc.Word();
  if (platform::EqualsIgnoreCase(word, "GMT") || platform::EqualsIgnoreCase(word, "UTC")) {
    p.hasZone = p.zoneIsUtc = true;
    return true;
  }
  return false;
}

bool ReadTime(Scanner& sc, Parsed& p) {
  if (sc.Number(p.hour, 2) == 0 || !sc.Accept(':') || sc.Number(p.minute, 2) != 2) return false;
  if (sc.Accept(':')) {
    if (sc.Number(p.second, 2) != 2) return false;
    if (sc.Accept('.')) {
      int digits = sc.Number(p.fraction, 7);
      if (digits == 0) return false;
      // Scales the digits read to ticks: .25 is read as 25 from two digits and grows to 2500000, a
      // quarter of a second.
      for (int d = digits; d < 7; ++d) p.fraction *= 10;
      sc.SkipDigits(100);  // digits past the 7th are below a tick
    }
  }
  sc.SkipSpaces();
  std::string_view word = sc.Word();
  if (platform::EqualsIgnoreCase(word, "AM") || platform::EqualsIgnoreCase(word, "PM")) {
    if (p.hour < 1 || p.hour > 12) return false;
    // The remainder turns 12 into 0 before the half day is added, so 12 AM is 0, 12 PM is 12 and 3
    // PM is 15.
    p.hour = p.hour % 12 + (platform::EqualsIgnoreCase(word, "PM") ? 12 : 0);
    sc.SkipSpaces();
  } else {
    // The word may be a zone such as GMT or Z, so it is put back for ReadZone.
    sc.Back(word.size());
  }
  return true;
}

bool ParseGeneral(std::string_view text, bool roundTrip, DateTime& result) {
  // Set before anything can fail, so a caller that ignores the return value still gets a defined
  // date.
  result = DateTime::MinValue;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  Scanner sc(text);
  Parsed p;
  if (!ReadDate(sc, p)) return false;
  if (!sc.AtEnd()) {
    // A T or at least one blank must part the date from the time.
    if (!sc.Accept('T') && sc.SkipSpaces() == 0) return false;
    if (!ReadTime(sc, p)) return false;
  }
  if (!sc.AtEnd() && !ReadZone(sc, p)) return false;
  if (!sc.AtEnd()) return false;
  // The scanner limits only how many digits a field has. The constructor does the range checks,
  // and its exception for 30 February or hour 25 becomes a plain false here.
  try {
    DateTime local(static_cast<int>(p.year), static_cast<int>(p.month), static_cast<int>(p.day),
                   static_cast<int>(p.hour), static_cast<int>(p.minute),
                   static_cast<int>(p.second));
    std::int64_t ticks = local.Ticks() + p.fraction;
    if (!p.hasZone) {
      result = DateTime(ticks, DateTimeKind::Unspecified);
    } else {
      // The offset is local minus UTC, so it is subtracted: 12:00+02:00 is 10:00 UTC.
      DateTime utc(ticks - p.offsetTicks, DateTimeKind::Utc);
      result = roundTrip && p.zoneIsUtc ? utc : utc.ToLocalTime();
    }
    return true;
  } catch (const std::out_of_range&) {
    return false;
  }
}

}  // namespace

// Constant-initialised, so other files' static initialisers may read them.
const DateTime DateTime::MinValue{};
const DateTime DateTime::MaxValue{DateTime::MaxTicks};
const DateTime DateTime::UnixEpoch{kEpochTicks, DateTimeKind::Utc};

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : ticks_(DateTicks(year, month, day) + TimeTicks(hour, minute, second)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, kind) {
  if (millisecond < 0 || millisecond > 999) throw std::out_of_range("Millisecond out of range.");
  ticks_ += millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
  // An installed clock replaces the system one for Now as well, since that goes through here.
  if (g_utcClock) return DateTime(ClampTicks(g_utcClock()), DateTimeKind::Utc);
  auto since = std::chrono::system_clock::now().time_since_epoch();
  std::int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  return DateTime(ClampTicks(kEpochTicks + ticks), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
  return UtcNow().ToLocalTime();
}

void DateTime::SetUtcClockForTesting(std::int64_t (*utcTicks)()) {
  g_utcClock = utcTicks;
}

bool DateTime::IsLeapYear(int year) {
  // Centuries are leap years only when 400 divides them: 2000 is one, 1900 is not.
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) throw std::out_of_range("Month must be between one and twelve.");
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Nothing is cached, so each of Year, Month and Day repeats the whole calculation.
void DateTime::Civil(int& year, int& month, int& day) const {
  CivilFromDays(ticks_ / kTicksPerDay, year, month, day);
}

int DateTime::Year() const {
  int y, m, d;
  Civil(y, m, d);
  return y;
}

int DateTime::Month() const {
  int y, m, d;
  Civil(y, m, d);
  return m;
}

int DateTime::Day() const {
  int y, m, d;
  Civil(y, m, d);
  return d;
}

DayOfWeek DateTime::GetDayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
  // Counts from 1, so 1 February is day 32.
  return static_cast<int>(ticks_ / kTicksPerDay - DaysFromCivil(Year(), 1, 1) + 1);
}

DateTime DateTime::AddTicks(std::int64_t value) const {
  // Compares against the room left on each side instead of adding first, as the sum itself could
  // overflow.
  if (value > MaxTicks - ticks_ || value < -ticks_) {
    throw std::out_of_range(
        "The added or subtracted value results in an un-representable DateTime.");
  }
  return DateTime(ticks_ + value, kind_);
}

DateTime DateTime::AddMilliseconds(double value) const {
  // Rounds to whole milliseconds with halves going away from zero: 1.5 adds 2, -1.5 takes off 2
  // and 0.4 changes nothing.
  double millis = std::trunc(value + (value >= 0 ? 0.5 : -0.5));
  constexpr double kMaxMillis = static_cast<double>(MaxTicks / TimeSpan::TicksPerMillisecond);
  // The negated form also catches NaN. The test has to come before the cast, which is undefined
  // for values that do not fit.
  if (!(millis <= kMaxMillis && millis >= -kMaxMillis)) {
    throw std::out_of_range("Value to add was out of range.");
  }
  return AddTicks(static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
  if (months < -120000 || months > 120000) throw std::out_of_range("Months value out of range.");
  int y, m, d;
  Civil(y, m, d);
  int index = m - 1 + months;
  // Subtracting 11 makes the division round down for negative indexes. One month before January
  // gives index -1, hence the year before and, from the next line, month 12.
  int year = y + (index >= 0 ? index / 12 : (index - 11) / 12);
  int month = ((index % 12) + 12) % 12 + 1;
  if (year < 1 || year > 9999)
    throw std::out_of_range(
        "The added or subtracted value results in an un-representable DateTime.");
  // A day the new month lacks becomes its last one: 31 January plus one month is 28 or 29
  // February. The time of day is kept.
  int day = std::min(d, DaysInMonth(year, month));
  return DateTime(DaysFromCivil(year, month, day) * kTicksPerDay + ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // An unspecified time is read as local here but as UTC in ToLocalTime, so calling the wrong one
  // of the two shifts the value the opposite way.
  return DateTime(ClampTicks(ticks_ - OffsetAtLocal(ticks_)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ClampTicks(ticks_ + OffsetAtUtc(ticks_)), DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary() const {
  if (kind_ == DateTimeKind::Local) {
    // Local values are stored as their UTC instant, so a device in another zone reads back the
    // same moment in its own local time.
    std::int64_t ticks = ticks_ - OffsetAtLocal(ticks_);
    // Near the start of the calendar the UTC instant can be negative. Wrapping it below the
    // ceiling keeps the sign out of the kind bits; FromBinary takes the top day of the range as
    // such a wrapped value.
    if (ticks < 0) ticks = kTicksCeiling + ticks;
    return ticks | kLocalMask;
  }
  return kind_ == DateTimeKind::Utc ? (ticks_ | kUtcMask) : ticks_;
}

DateTime DateTime::FromBinary(std::int64_t data) {
  std::int64_t ticks = data & kTicksMask;
  if ((data & kLocalMask) != 0) {
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    // A local value outside the calendar is clamped, while the other kinds are logged and replaced
    // below.
    return DateTime(ClampTicks(ticks + OffsetAtUtc(ticks)), DateTimeKind::Local);
  }
  if (ticks > MaxTicks) {
    // Stored values come back from preferences and saves; a damaged one must not throw.
    platform::LogError("DateTime", "FromBinary: not a date-time: " + std::to_string(data));
    return MinValue;
  }
  return DateTime(ticks, (data & kUtcMask) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::string DateTime::ToString() const {
  return ToString("G");
}

std::string DateTime::ToString(std::string_view format) const {
  std::string out;
  if (format.empty()) format = "G";
  if (format.size() == 1) {
    std::string_view pattern = StandardPattern(format[0]);
    if (pattern.empty()) throw NetFormat::FormatError("Input string was not in a correct format.");
    // These patterns end in a literal Z or GMT, so the time has to be converted to UTC for the
    // text to be true.
    bool toUtc = format[0] == 'u' || format[0] == 'r' || format[0] == 'R';
    AppendCustom(out, toUtc ? ToUniversalTime() : *this, pattern);
    return out;
  }
  AppendCustom(out, *this, format);
  return out;
}

bool DateTime::TryParse(std::string_view text, DateTime& result) {
  return ParseGeneral(text, false, result);
}

bool DateTime::TryParseRoundTrip(std::string_view text, DateTime& result) {
  return ParseGeneral(text, true, result);
}

template <typename J>
void to_json(J& j, const DateTime& v) {
  // This format carries all seven fraction digits and the kind suffix, which from_json needs to
  // restore a UTC value as UTC.
  j = v.ToString("o");
}

template <typename J>
void from_json(const J& j, DateTime& v) {
  // The type is tested first, so the string is only fetched from a value that holds one. Bad input
  // is logged, cut to 80 characters, and becomes MinValue, so one damaged field does not stop the
  // rest from loading.
  if (!j.is_string() ||
      !DateTime::TryParseRoundTrip(j.template get_ref<const std::string&>(), v)) {
    platform::LogError("DateTime", "not a date-time: " + j.dump().substr(0, 80));
    v = DateTime::MinValue;
  }
}

// The template bodies are visible only here, so other files link against these two instantiations;
// another JSON type would need its own pair.
template void to_json(platform::Json& j, const DateTime& v);
template void from_json(const platform::Json& j, DateTime& v);
