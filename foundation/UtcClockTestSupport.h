#pragma once
// A UTC clock that a test sets by hand, with the server's time offset at zero; the real clock
// and the offset come back when it goes.
#include <cstdint>

#include "foundation/DateTime.h"
#include "foundation/ZVTime.h"

namespace testing_support {

class ManualUtcClock {
 public:
  explicit ManualUtcClock(const DateTime& start) : savedOffset_(ZVTime::serverOffset) {
    ZVTime::serverOffset = TimeSpan();
    Set(start);
    DateTime::SetUtcClockForTesting(Ticks);
  }
  ~ManualUtcClock() {
    DateTime::SetUtcClockForTesting(nullptr);
    ZVTime::serverOffset = savedOffset_;
  }
  ManualUtcClock(const ManualUtcClock&) = delete;
  ManualUtcClock& operator=(const ManualUtcClock&) = delete;

  void Set(const DateTime& now) { ticks_ = now.Ticks(); }
  DateTime Now() const { return DateTime(ticks_, DateTimeKind::Utc); }
  void AdvanceHours(double hours) { Set(Now().AddHours(hours)); }

 private:
  static std::int64_t Ticks() { return ticks_; }
  static inline std::int64_t ticks_ = 0;
  TimeSpan savedOffset_;
};

}  // namespace testing_support
