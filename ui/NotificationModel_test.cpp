/*
 * Drives the toast model through a stepped engine and checks positions, lifetimes and texts. The
 * fixture fixes the HUD's geometry, so expected places can be worked out from a toast's height
 * alone. Countdown tests move the server offset instead of waiting, while the engine's own time
 * still decides when a tick or a timer fires.
 */
#include "ui/NotificationModel.h"

#include <gtest/gtest.h>

#include "data/LocalizationHooks.h"
#include "foundation/ZVTime.h"
#include "server/ServerReplyInterface.h"
#include "ui/NotificationCountdown.h"
#include "ui/UiTestFixture.h"

namespace {

class NotificationModelTest : public UiTestFixture {
 protected:
  void SetUp() override {
    UiTestFixture::SetUp();
    // The hooks and the clock offset are shared by the whole process; they are put back in
    // TearDown so that later tests don't see this one's values.
    savedServerHooks_ = ServerReplyInterface::Get();
    savedOffset_ = ZVTime::serverOffset;
    // With the top edge at 5 and a camera size of 5, a toast starts at x = -2 * 5 = -10 and rests
    // half its height below 5.
    HudLayout::Get().hudTopAnchorLocalY = [] { return 5.0f; };
    HudLayout::Get().hudCameraOrthographicSize = [] { return 5.0f; };
    toasts = platform::GameObject::Create("Notifications")->AddComponent<NotificationModel>();
    engine.Step();
  }
  void TearDown() override {
    ServerReplyInterface::Get() = savedServerHooks_;
    ZVTime::serverOffset = savedOffset_;
    UiTestFixture::TearDown();
  }
  static platform::Vector3 At(Notification* toast) { return toast->transform()->position(); }
  // The handle is compared first, so a toast already destroyed is never dereferenced.
  static bool Alive(Notification* toast, const platform::Handle<Notification>& h) {
    return h.Get() == toast && !toast->gameObject()->IsDestroyPending();
  }

  NotificationModel* toasts = nullptr;

 private:
  ServerReplyInterface savedServerHooks_;
  TimeSpan savedOffset_;
};

TEST_F(NotificationModelTest, AToastSlidesInUnderTheTopAndGoesAfterItsTime) {
  Notification* toast = toasts->ShowNotification("Hello", 2);
  float h = toast->height();
  EXPECT_GT(h, 0);
  EXPECT_FLOAT_EQ(At(toast).x, -10);
  EXPECT_FLOAT_EQ(At(toast).y, 5 - h / 2);
  EXPECT_FLOAT_EQ(At(toast).z, NotificationModel::kToastZ);
  EXPECT_EQ(toast->text->GetText(), "Hello");
  // A little longer than the slide's 0.2 seconds.
  engine.RunFor(0.25);
  EXPECT_FLOAT_EQ(At(toast).x, 0);
  platform::Handle<Notification> handle(toast);
  engine.RunFor(2.0);
  EXPECT_EQ(handle.Get(), nullptr);
  // The toast is gone after 2.25 seconds, but its empty handle stays listed until the sweep.
  EXPECT_EQ(toasts->allNotifications.size(), 1u);
  engine.RunFor(3.0);  // the five-second sweep
  EXPECT_TRUE(toasts->allNotifications.empty());
}

TEST_F(NotificationModelTest, AtMostThreeToastsStandAndOlderOnesArePushedDown) {
  std::vector<Notification*> shown;
  std::vector<platform::Handle<Notification>> handles;
  for (int i = 0; i < 4; ++i) {
    shown.push_back(toasts->ShowNotification("toast " + std::to_string(i), 5));
    handles.emplace_back(shown.back());
    if (i == 0) engine.RunFor(0.3);  // the first finishes its slide; the others are cut short
  }
  float h = shown[3]->height();
  float top = 5 - h / 2;
  EXPECT_FALSE(Alive(shown[0], handles[0]));  // destroyed on the fourth
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Alive(shown[i], handles[i]));
    EXPECT_FLOAT_EQ(At(shown[i]).x, 0);  // a slide in progress stops at its end
  }
  // Toast 1 was pushed by toasts 2 and 3, toast 2 only by toast 3. Calls made within one frame
  // must still add up to whole heights.
  EXPECT_FLOAT_EQ(At(shown[1]).y, top - 2 * h);
  EXPECT_FLOAT_EQ(At(shown[2]).y, top - h);
  engine.RunFor(0.3);
  EXPECT_FLOAT_EQ(At(shown[3]).x, 0);
  EXPECT_FLOAT_EQ(At(shown[3]).y, top);
}

TEST_F(NotificationModelTest, CountdownStandsApartFromPlainToasts) {
  ZVTime::serverOffset = TimeSpan(0);
  Notification* countdown = toasts->ShowNotificationCountdown("ENDS_IN", 60);
  engine.RunFor(0.3);
  platform::Vector3 before = At(countdown);
  EXPECT_FLOAT_EQ(before.z, NotificationModel::kCountdownZ);
  // Three plain toasts are enough to push two of their own kind, so a countdown sharing their list
  // would have moved.
  for (int i = 0; i < 3; ++i) toasts->ShowNotification("plain", 5);
  engine.Step();
  EXPECT_FLOAT_EQ(At(countdown).y, before.y);
  // The countdown is not in the list, or there would be four.
  EXPECT_EQ(toasts->allNotifications.size(), 3u);
}

TEST_F(NotificationModelTest, CountdownShowsTwoUnitsAndRemovesItselfAtZero) {
  SetStrings({{"ENDS_IN", "Ends in {0}"},
              {"HOURS_SINGLE_CHAR", "h"},
              {"MINUTES_SINGLE_CHAR", "m"},
              {"SECONDS_SINGLE_CHAR", "s"},
              {"DAYS_SINGLE_CHAR", "d"}});
  ZVTime::serverOffset = TimeSpan(0);
  // 3725 seconds are 1h 2m 5s; only the two largest units are shown, so the seconds drop out.
  auto* countdown =
      dynamic_cast<NotificationCountdown*>(toasts->ShowNotificationCountdown("ENDS_IN", 3725));
  ASSERT_NE(countdown, nullptr);
  engine.Step();
  EXPECT_EQ(countdown->text->GetText(), "Ends in 1h 2m");
  struct Case {
    double remaining;
    const char* shown;
  };
  // 3600.5 seconds show as "1h", as a zero unit is left out, and 45.5 as "45s", the fraction cut
  // off. The half second keeps the time the test itself takes from changing the text.
  for (const Case& c : {Case{3600.5, "Ends in 1h"}, Case{45.5, "Ends in 45s"}}) {
    // Moving the clock forward by 3725 - 45.5 = 3679.5 seconds leaves 45.5 to go; the direct call
    // then spares the wait for a tick.
    ZVTime::serverOffset = TimeSpan::FromSeconds(3725 - c.remaining);
    countdown->UpdateCountdown();
    EXPECT_EQ(countdown->text->GetText(), c.shown);
  }
  platform::Handle<Notification> handle(countdown);
  // One second past the end on the game clock, while the base class's timer of 3725 engine seconds
  // is far from due, so the removal must come from the countdown's own check.
  ZVTime::serverOffset = TimeSpan::FromSeconds(3726);
  engine.RunFor(1.1);  // the once-a-second update sees the end has passed
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(NotificationModelTest, TheServerClientRaisesToastsThroughItsHook) {
  // True means that a toast was made, not just that the hook was filled.
  EXPECT_TRUE(ServerReplyInterface::Get().showNotification("Resync started", 5));
  ASSERT_EQ(toasts->allNotifications.size(), 1u);
  EXPECT_EQ(toasts->allNotifications[0]->text->GetText(), "Resync started");
}

TEST_F(NotificationModelTest, LocalisationRaisesToastsOnlyWhileTheModelLives) {
  ASSERT_TRUE(LocalizationHooks::Get().showNotification.Filled());
  LocalizationHooks::Get().showNotification("New Language: German", 3);
  ASSERT_EQ(toasts->allNotifications.size(), 1u);
  EXPECT_EQ(toasts->allNotifications[0]->text->GetText(), "New Language: German");

  // Destroying the model releases its slot fill at once, so the slot must read as unfilled on the
  // next line.
  platform::GameObject::DestroyImmediate(toasts->gameObject());
  toasts = nullptr;
  EXPECT_FALSE(LocalizationHooks::Get().showNotification.Filled());
  LocalizationHooks::Get().showNotification("New Language: English", 3);  // the default: nothing
}

}  // namespace

namespace {

TEST_F(NotificationModelTest, CountdownTicksOnceASecond) {
  SetStrings({{"LEFT", "{0} left"}, {"MINUTES_SINGLE_CHAR", "m"}, {"SECONDS_SINGLE_CHAR", "s"}});
  ZVTime::serverOffset = TimeSpan(0);
  Notification* countdown = toasts->ShowNotificationCountdown("LEFT", 300);
  EXPECT_EQ(countdown->text->GetText(), "LEFT");  // the bare id until the first tick
  engine.Step();
  EXPECT_EQ(countdown->text->GetText(), "4m 59s left");
  // 300 less 60.5 leaves 239.5 seconds, shown as 3m 59s, but only when the next tick reads the
  // clock.
  ZVTime::serverOffset = TimeSpan::FromSeconds(60.5);
  engine.RunFor(0.8);
  EXPECT_EQ(countdown->text->GetText(), "4m 59s left");  // no tick yet
  // 0.8 and 0.3 make 1.1 seconds since the first tick, enough for exactly one more.
  engine.RunFor(0.3);
  EXPECT_EQ(countdown->text->GetText(), "3m 59s left");
}

}  // namespace
