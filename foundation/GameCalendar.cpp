/*
 * Makes UtcNow count from a chosen start on a game clock, by installing Ticks as the date source.
 */
#include "foundation/GameCalendar.h"

#include <cmath>

#include "foundation/DateTime.h"

namespace {

const platform::IClock* g_clock = nullptr;
double g_origin = 0;
std::int64_t g_startTicks = 0;

std::int64_t Ticks() {
  const double since = g_clock->Now() - g_origin;
  // A tick is 100 ns, so 90.25 seconds add 902,500,000.
  return g_startTicks + static_cast<std::int64_t>(std::llround(since * 1e7));
}

}  // namespace

void GameCalendar::Follow(const platform::IClock& clock, std::int64_t startUnix) {
  g_clock = &clock;
  g_origin = clock.Now();
  g_startTicks = DateTime::UnixEpoch.Ticks() + startUnix * 10'000'000LL;
  DateTime::SetUtcClockForTesting(&Ticks);
}

void GameCalendar::Release() {
  // Ticks reads g_clock, so it is unhooked before the pointer is cleared.
  DateTime::SetUtcClockForTesting(nullptr);
  g_clock = nullptr;
}
