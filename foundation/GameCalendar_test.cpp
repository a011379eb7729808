/*
 * Steps a manual clock to check that dates follow it from a given start until released.
 */
#include "foundation/GameCalendar.h"

#include <gtest/gtest.h>

#include "foundation/DateTime.h"
#include "testing/ManualClock.h"

namespace {

long long UnixNow() {
  return static_cast<long long>((DateTime::UtcNow() - DateTime::UnixEpoch).TotalSeconds());
}

TEST(GameCalendarTest, TheDateRunsOnTheGameClockFromItsStartAndReleasesToTheMachine) {
  testing_support::ManualClock clock;
  clock.Set(12.5);  // the game clock had run before the calendar followed it
  GameCalendar::Follow(clock, 4000000000LL);
  EXPECT_EQ(UnixNow(), 4000000000LL);
  clock.Advance(90.25);
  // The start is 07:06:40 that day; 90.25 seconds later it is 07:08:10.250.
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2096, 10, 2, 7, 8, 10, 250, DateTimeKind::Utc));
  clock.Advance(86400);
  // The cast in UnixNow drops the quarter second.
  EXPECT_EQ(UnixNow(), 4000000000LL + 90 + 86400);
  GameCalendar::Release();
  // Holds while the machine's date is before October 2096.
  EXPECT_LT(UnixNow(), 4000000000LL) << "the machine's clock again";
}

}  // namespace
