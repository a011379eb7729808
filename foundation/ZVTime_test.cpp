// The game clock: server offset, midnights, active and inactive time, save and server copies.
#include "foundation/ZVTime.h"

#include <gtest/gtest.h>

#include <optional>

#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "platform/core/GameObject.h"
#include "platform/net/Json.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"

namespace {

// The device clock that ZVTime reads through TestClock, in ticks. It stands still unless a test
// moves it, so expected times can be exact.
std::int64_t g_ticks = 0;
std::int64_t TestClock() {
  return g_ticks;
}
void SetNow(int y, int mo, int d, int h, int mi, int s) {
  g_ticks = DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc).Ticks();
}
void Advance(double seconds) {
  // The product is cut to whole ticks, and negative seconds turn the clock back, which the
  // time-away test uses.
  g_ticks += static_cast<std::int64_t>(seconds * TimeSpan::TicksPerSecond);
}

class ZVTimeTest : public ::testing::Test {
 protected:
  // The static state is cleared and the fake clock installed before the component is created, so
  // whatever it reads while starting is already 12:00:00 on 1 May 2026.
  void SetUp() override {
    ZVTime::ResetForTests();
    SetNow(2026, 5, 1, 12, 0, 0);
    DateTime::SetUtcClockForTesting(TestClock);
    // Plays the server: a request is counted and its reply callback held until Answer runs it, so
    // the test decides the delay and the result. A second request before an answer would replace
    // the held callback.
    ZVTimeHooks::Get().requestServerTime = [this](ZVTime::ServerTimeReply reply) {
      ++requests_;
      pending_ = std::move(reply);
    };
    clock_ = platform::GameObject::Create("ZVTime")->AddComponent<ZVTime>();
  }
  // The request hook's lambda captures this fixture, so the hooks are put back before the fixture
  // is destroyed.
  void TearDown() override {
    hooks_.Restore();
    DateTime::SetUtcClockForTesting(nullptr);
    ZVTime::ResetForTests();
    LoadChain::Restart();
  }

  // Answers the pending server-time request after `roundTrip` seconds.
  void Answer(bool has, DateTime serverTime, double roundTrip) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(pending_);
    Advance(roundTrip);
    // The held reply is taken out and cleared before it runs, so a request started from inside the
    // callback keeps its own reply in pending_.
    auto reply = std::move(pending_);
    pending_ = nullptr;
    reply(has, serverTime);
  }

  testing_support::HeadlessEngine engine_;
  ZVTime* clock_ = nullptr;
  int requests_ = 0;
  ZVTime::ServerTimeReply pending_;
  testing_support::HookSnapshot<ZVTimeHooks> hooks_;
};

TEST_F(ZVTimeTest, OffsetComesFromServerTimeLessHalfTheRoundTrip) {
  std::optional<DateTime> synced;
  int fails = 0;
  clock_->SyncServerTime(
      true, [&](const DateTime& t) { synced = t; }, [&] { ++fails; });
  // At the reply the device reads 12:00:02; the server says one hour later.
  DateTime serverTime(2026, 5, 1, 13, 0, 2, DateTimeKind::Utc);
  Answer(true, serverTime, 2.0);
  // The server is 3600 seconds ahead at the reply, and half of the 2 second round trip is taken
  // off: 3600 - 1 = 3599. The game clock then reads 12:00:02 + 3599 s = 13:00:01.
  EXPECT_EQ(ZVTime::serverOffset, TimeSpan::FromSeconds(3599));
  EXPECT_EQ(synced, serverTime);
  EXPECT_EQ(fails, 0);
  EXPECT_TRUE(ZVTime::isTimeSyncedToServer());
  EXPECT_EQ(ZVTime::currentTimeUTC(), DateTime(2026, 5, 1, 13, 0, 1, DateTimeKind::Utc));
  // Epoch time follows the device clock: the expected value is built from 12:00:02, without the
  // offset just set.
  EXPECT_DOUBLE_EQ(
      ZVTime::epochTimeMillisecondsUTC(),
      (DateTime(2026, 5, 1, 12, 0, 2, DateTimeKind::Utc) - ZVTime::epochStartUTC).TotalSeconds() *
          1000.0);
}

TEST_F(ZVTimeTest, FailedSlowOrIncompleteRepliesKeepTheOffset) {
  struct Case {
    bool has;
    double roundTrip;
  };
  // The limit itself is too slow: a valid reply after exactly 10 seconds fails just as one after
  // 12 does. The syncs are forced so that no case is held back by the one before it.
  for (Case c : {Case{false, 0.1}, Case{true, 10.0}, Case{true, 12.0}}) {
    int fails = 0;
    bool succeeded = false;
    clock_->SyncServerTime(
        true, [&](const DateTime&) { succeeded = true; }, [&] { ++fails; });
    Answer(c.has, DateTime(2030, 1, 1, DateTimeKind::Utc), c.roundTrip);
    EXPECT_EQ(fails, 1) << c.roundTrip;
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(ZVTime::serverOffset, TimeSpan());
    EXPECT_FALSE(ZVTime::isTimeSyncedToServer());
  }
}

TEST_F(ZVTimeTest, UnforcedSyncWaitsForItsInterval) {
  clock_->SyncServerTime(true, nullptr, nullptr);
  Answer(true, DateTime::UtcNow(), 0);
  // Five minutes after a good sync an unforced call sends nothing and runs neither callback, so a
  // caller can't count on hearing back. At ten minutes exactly the next request goes out.
  Advance(5 * 60);
  int calls = 0;
  clock_->SyncServerTime(
      false, [&](const DateTime&) { ++calls; }, [&] { ++calls; });
  EXPECT_EQ(requests_, 1);
  EXPECT_EQ(calls, 0);
  Advance(5 * 60);
  clock_->SyncServerTime(false, nullptr, nullptr);
  EXPECT_EQ(requests_, 2);
}

TEST_F(ZVTimeTest, MidnightsFollowTheGameClock) {
  // A time that is itself midnight gives the following one: 2 May 00:00:00 leads to 3 May.
  // Likewise Sunday 3 May at noon leads to Sunday 10 May, not back to its own day.
  struct Case {
    DateTime now;
    DateTime midnight;
    DateTime sunday;
  };
  using D = DateTime;
  const auto U = DateTimeKind::Utc;
  // 2026-05-02 is a Saturday, 2026-05-03 a Sunday, 2026-05-04 a Monday.
  for (Case c : {Case{D(2026, 5, 1, 23, 59, 59, U), D(2026, 5, 2, U), D(2026, 5, 3, U)},
                 Case{D(2026, 5, 2, 0, 0, 0, U), D(2026, 5, 3, U), D(2026, 5, 3, U)},
                 Case{D(2026, 5, 3, 12, 0, 0, U), D(2026, 5, 4, U), D(2026, 5, 10, U)},
                 Case{D(2026, 5, 4, 8, 0, 0, U), D(2026, 5, 5, U), D(2026, 5, 10, U)}}) {
    g_ticks = c.now.Ticks();
    EXPECT_EQ(ZVTime::midnightUTC(), c.midnight) << c.now.ToString();
    EXPECT_EQ(ZVTime::nextSundayMidnightUTC(), c.sunday) << c.now.ToString();
  }
  SetNow(2026, 5, 1, 23, 59, 59);
  EXPECT_EQ(ZVTime::timeToMidnight(), TimeSpan::FromSeconds(1));
  SetNow(2026, 5, 2, 0, 0, 0);
  EXPECT_EQ(ZVTime::timeToMidnight(), TimeSpan::FromHours(24));
  // The offset moves the game's day, not the device's.
  SetNow(2026, 5, 1, 23, 0, 0);
  // 23:00 on 1 May plus two hours is 01:00 on 2 May in the game, so the next midnight is 3 May.
  ZVTime::serverOffset = TimeSpan::FromHours(2);
  EXPECT_EQ(ZVTime::midnightUTC(), DateTime(2026, 5, 3, DateTimeKind::Utc));
}

TEST_F(ZVTimeTest, ActiveTimeCountsFramesAndTimeAwayIsReportedAfterLoad) {
  engine_.Step(60, 0.5);
  // 60 steps of 0.5 s make 30 s. The tolerance accepts 28.9 to 30.1, so one step may go uncounted.
  EXPECT_NEAR(ZVTime::totalActiveGameTime, 29.5, 0.6);

  std::vector<float> away;
  auto connection = clock_->InactiveElapsedTime.Connect([&](float s) { away.push_back(s); });
  engine_.engine().SetApplicationPaused(true);  // ignored before the game has loaded
  engine_.engine().SetApplicationPaused(false);
  EXPECT_TRUE(away.empty());

  // A new game: everything reads "now" at load.
  SaveDict<ISavableGlobal> empty;
  clock_->LoadFromSaveDict(empty);
  EXPECT_EQ(ZVTime::GameInstallDate(), DateTime::UtcNow());
  // Loading alone marks the time as synced here, although no request has been sent.
  EXPECT_TRUE(ZVTime::isTimeSyncedToServer());
  Advance(30);
  LoadChain::Raise(LoadStep::GameLoaded);
  ASSERT_EQ(away.size(), 1u);
  // The time away runs from the load, where last seen was "now", to the GameLoaded step 30 seconds
  // later.
  EXPECT_FLOAT_EQ(away[0], 30.0f);
  EXPECT_EQ(requests_, 0) << "a new game is not due for a time sync yet";

  engine_.engine().SetApplicationPaused(true);
  Advance(100);
  engine_.engine().SetApplicationPaused(false);
  ASSERT_EQ(away.size(), 2u);
  EXPECT_FLOAT_EQ(away[1], 100.0f);

  // A device clock that went backwards reports nothing away.
  engine_.engine().SetApplicationPaused(true);
  // The raw difference would be -50 seconds; listeners must get 0 instead.
  Advance(-50);
  engine_.engine().SetApplicationPaused(false);
  EXPECT_FLOAT_EQ(away.back(), 0.0f);
}

TEST_F(ZVTimeTest, SaveKeepsTheLastSeenTimeSoTheNextStartMeasuresFromIt) {
  ZVTime::serverOffset = TimeSpan::FromSeconds(42);
  ZVTime::totalActiveGameTime = 12.5;
  ZVTime::gameInstallDate = DateTime(2025, 1, 1, DateTimeKind::Utc);
  SaveDict<ISavableGlobal> saved;
  clock_->SaveToSaveDict(saved);
  // An entry added to or dropped from the save changes this count.
  EXPECT_EQ(saved.Count(), 5u);

  // Clearing the statics proves that the values checked below come from the saved JSON and not
  // from memory.
  ZVTime::ResetForTests();
  Advance(3600);
  SaveDict<ISavableGlobal> reloaded(saved.AsJson());
  clock_->LoadFromSaveDict(reloaded);
  EXPECT_EQ(ZVTime::serverOffset, TimeSpan::FromSeconds(42));
  EXPECT_DOUBLE_EQ(ZVTime::totalActiveGameTime, 12.5);
  EXPECT_EQ(ZVTime::gameInstallDate, DateTime(2025, 1, 1, DateTimeKind::Utc));
  // The start time is taken afresh at load, not restored from the save.
  EXPECT_EQ(ZVTime::startDateTime, DateTime::UtcNow());
  std::vector<float> away;
  auto connection = clock_->InactiveElapsedTime.Connect([&](float s) { away.push_back(s); });
  clock_->BroadcastInactiveElapsedTime();
  // Saved at 12:00 and loaded an hour later gives 3600 seconds; the 42 second offset does not
  // enter the difference.
  EXPECT_EQ(away, std::vector<float>{3600.0f});
}

TEST_F(ZVTimeTest, ServerCopyCarriesInstallDateAndGameTime) {
  ZVTime::gameInstallDate = DateTime(2025, 3, 4, 5, 6, 7, DateTimeKind::Utc);
  ZVTime::totalActiveGameTime = 99.0;
  platform::Json out = platform::Json::object();
  clock_->SaveToServer(out);
  // The month comes first, so this is 4 March. The text carries no time zone, which is why the
  // kind is checked again after loading.
  EXPECT_EQ(out["installDate"], "03/04/2025 05:06:07");
  EXPECT_EQ(out["gameTime"], 99.0);

  ZVTime::ResetForTests();
  // A local value other than 99 shows that the server's copy replaces it.
  ZVTime::totalActiveGameTime = 5;
  clock_->LoadFromServer(out);
  EXPECT_EQ(ZVTime::gameInstallDate, DateTime(2025, 3, 4, 5, 6, 7, DateTimeKind::Utc));
  EXPECT_EQ(ZVTime::gameInstallDate.Kind(), DateTimeKind::Utc);
  EXPECT_DOUBLE_EQ(ZVTime::totalActiveGameTime, 99.0);
  testing_support::LogCapture log;
  // Neither value can be read, and both fields must keep what the earlier load gave them.
  clock_->LoadFromServer(platform::Json::parse(R"({"installDate":"garbage","gameTime":"x"})"));
  EXPECT_DOUBLE_EQ(ZVTime::totalActiveGameTime, 99.0);
  EXPECT_EQ(ZVTime::gameInstallDate, DateTime(2025, 3, 4, 5, 6, 7, DateTimeKind::Utc));
}

}  // namespace
