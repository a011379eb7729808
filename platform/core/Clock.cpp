/*
 * Now() is the steady clock's reading minus the one taken at construction, so setting the system
 * time cannot shift it.
 */
#include "platform/core/Clock.h"

#include <chrono>

namespace platform {
namespace {
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SystemClock::SystemClock() : origin_(SteadySeconds()) {}

double SystemClock::Now() const {
  return SteadySeconds() - origin_;
}

}  // namespace platform
