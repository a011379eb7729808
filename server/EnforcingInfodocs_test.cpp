/*
 * Tests the controller that answers a server reply holding a minimum date first with a countdown
 * notification and later with a warning panel. The fixture swaps the controller's shared hooks for
 * recorders and pins the random delay and the game clock, so the moments can be checked closely. A
 * test makes a controller with a chosen last sync, feeds it a reply, advances engine time and
 * looks at what was recorded. The hooks and the clock offset are global state, so they are put
 * back after each test.
 */
#include <gtest/gtest.h>

#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/io/Preferences.h"
#include "platform/net/Json.h"
#include "server/EnforcingInfodocsController.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

using platform::Json;

// Puts the game clock at `when` by moving the server offset.
void SetGameNow(const DateTime& when) {
  // Cleared first so that an offset left by an earlier call cannot enter the difference taken
  // below.
  ZVTime::serverOffset = TimeSpan(0);
  ZVTime::serverOffset = when - ZVTime::currentTimeUTC();
}

class EnforcingInfodocsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This is a copy, while `hooks` below refers to the shared set. The recorders capture this
    // fixture, so leaving them installed would let a later call reach a destroyed object.
    savedHooks_ = EnforcingInfodocsController::hooks();
    auto& hooks = EnforcingInfodocsController::hooks();
    hooks.randomRange = [](int, int) { return 400; };
    hooks.showNotificationCountdown = [this](const std::string& key, double seconds) {
      notifications_.push_back({key, seconds});
      return platform::GameObject::Create("notification");
    };
    hooks.createEnforcingInfodocWarning = [this] { ++panels_; };
    SetGameNow(DateTime(2026, 12, 26, 12, 0, 0));
  }

  void TearDown() override {
    EnforcingInfodocsController::hooks() = savedHooks_;
    ZVTime::serverOffset = TimeSpan(0);
  }

  EnforcingInfodocsController* MakeController(const DateTime& lastSync) {
    auto* controller =
        platform::GameObject::Create("enforcer")->AddComponent<EnforcingInfodocsController>();
    // The step comes before the assignment: by its end the controller has loaded the last sync
    // from the preferences, as the last test shows, and that could overwrite `lastSync`.
    engine_.Step();
    controller->lastInfodocsUpdate = lastSync;
    return controller;
  }

  static Json Reply(const char* date) { return Json{{"minimum_infodocs_date", date}}; }

  testing_support::TempDir temp_;
  testing_support::HeadlessEngine engine_;
  EnforcingInfodocsController::Hooks savedHooks_;
  std::vector<std::pair<std::string, double>> notifications_;
  int panels_ = 0;
};

TEST_F(EnforcingInfodocsTest, NotificationThenPanelAfterTheHiddenDelay) {
  auto* controller = MakeController(DateTime(2026, 12, 26, 11, 0, 0));
  controller->UpdateMinimumInfodocsDate(Reply("12/26/2026 12:00:00"));
  EXPECT_TRUE(controller->isRestartScheduled);
  // 12:16:40 is 1000 seconds past noon: the pinned 400 until the notification and 600 more until
  // the panel.
  EXPECT_EQ(controller->nextForcedInfodocsUpdate, DateTime(2026, 12, 26, 12, 16, 40));

  engine_.RunFor(399, 1.0);
  EXPECT_TRUE(notifications_.empty());
  engine_.RunFor(2, 1.0);
  ASSERT_EQ(notifications_.size(), 1u);
  EXPECT_EQ(notifications_[0].first, "ENFORCE_INFODOC_NOTIFICATION");
  EXPECT_NEAR(notifications_[0].second, 1000, 2);  // the device clock did not move
  engine_.RunFor(597, 1.0);
  EXPECT_EQ(panels_, 0);
  engine_.RunFor(3, 1.0);
  EXPECT_EQ(panels_, 1);

  // While scheduled, a later minimum date changes nothing.
  controller->UpdateMinimumInfodocsDate(Reply("12/27/2026 12:00:00"));
  EXPECT_EQ(controller->nextForcedInfodocsUpdate, DateTime(2026, 12, 26, 12, 16, 40));
}

TEST_F(EnforcingInfodocsTest, RepliesThatScheduleNothing) {
  struct Case {
    const char* name;
    DateTime lastSync;
    Json reply;
  };
  const Case cases[] = {
      {"no key", DateTime(2026, 12, 26, 11, 0, 0), Json{{"other", 1}}},
      {"not a date", DateTime(2026, 12, 26, 11, 0, 0), Reply("soon")},
      {"not an object", DateTime(2026, 12, 26, 11, 0, 0), Json::array()},
      {"synced after the minimum", DateTime(2026, 12, 26, 12, 30, 0), Reply("12/26/2026 12:00:00")},
      {"never synced", DateTime::MaxValue, Reply("12/26/2026 12:00:00")},
  };
  testing_support::LogCapture logs;
  for (const Case& c : cases) {
    // Controllers of earlier cases are not destroyed here, so a late panel from one of them would
    // fail a later case too.
    auto* controller = MakeController(c.lastSync);
    controller->UpdateMinimumInfodocsDate(c.reply);
    EXPECT_FALSE(controller->isRestartScheduled) << c.name;
    engine_.RunFor(2000, 10.0);
    EXPECT_EQ(panels_, 0) << c.name;
    EXPECT_TRUE(notifications_.empty()) << c.name;
  }
}

TEST_F(EnforcingInfodocsTest, ResumingLateShowsThePanelAtOnce) {
  auto* controller = MakeController(DateTime(2026, 12, 26, 11, 0, 0));
  controller->UpdateMinimumInfodocsDate(Reply("12/26/2026 12:00:00"));
  // 13:00 is past the forced time of 12:16:40, so on resuming there is no delay left to wait for.
  SetGameNow(DateTime(2026, 12, 26, 13, 0, 0));
  engine_.engine().SetApplicationPaused(true);
  engine_.engine().SetApplicationPaused(false);
  EXPECT_EQ(panels_, 1);
  EXPECT_TRUE(notifications_.empty());
  // The first schedule was cancelled: no second panel later.
  engine_.RunFor(1200, 10.0);
  EXPECT_EQ(panels_, 1);
}

TEST_F(EnforcingInfodocsTest, TheLastSyncComesFromThePreferenceWithTheServerOffset) {
  // Stored before the controller exists, because the value is taken in no later than the first
  // step.
  platform::Preferences::SetString(
      "infoDocLastSyncDate",
      std::to_string(DateTime(2026, 12, 26, 11, 0, 0, DateTimeKind::Utc).ToBinary()));
  auto* controller =
      platform::GameObject::Create("enforcer")->AddComponent<EnforcingInfodocsController>();
  engine_.Step();
  EXPECT_EQ(controller->lastInfodocsUpdate,
            DateTime(2026, 12, 26, 11, 0, 0) + ZVTime::serverOffset);
}

}  // namespace
