#pragma once
// A clock that moves only when told to, for deterministic frame times in tests.
#include "platform/core/Clock.h"

namespace testing_support {

class ManualClock : public platform::IClock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0;
};

}  // namespace testing_support
