/*
 * Drives a HoldableButton with simulated touches and frame steps, and checks when its action runs
 * and how loud each click is. The fixture's action notes the engine time, so a test presses,
 * waits, lifts and then reads the gaps between actions, while the recorded sounds give the
 * volumes. Other tests call the button directly to pin down listener order, refused timings and a
 * missing button. Time checks allow one frame, because actions land on frame steps.
 */
#include "ui/HoldableButton.h"

#include <gtest/gtest.h>

#include "platform/core/RoutineRunner.h"
#include "platform/core/Time.h"
#include "ui/WidgetTestFixture.h"

namespace {

class HoldableButtonTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    platform::RectTransform* rt = Rect("Plus", nullptr, {1, 1});
    rt->gameObject()->AddComponent<platform::Button>();
    hold = rt->gameObject()->AddComponent<HoldableButton>();
    // Set as a field rather than through Init, so the default timings stay in force: 0.15 s before
    // repeating, then intervals from 0.25 s down to 0.05 s over 1 s.
    hold->buttonAction = [this] { actionTimes.push_back(platform::Time::timeAsDouble()); };
    engine.Step(1, dt);
  }
  // Seconds between successive actions.
  std::vector<double> Intervals() const {
    std::vector<double> out;
    for (size_t i = 1; i < actionTimes.size(); ++i) {
      out.push_back(actionTimes[i] - actionTimes[i - 1]);
    }
    return out;
  }

  HoldableButton* hold = nullptr;
  std::vector<double> actionTimes;
};

TEST_F(HoldableButtonTest, ShortTapActsOnceFromTheClick) {
  Down(0, 0);
  // Shorter than the 0.15 s minimum hold, so no repeat comes due and the one action must be the
  // click's. The 2 s after the lift would expose a repeat left running.
  Wait(0.1);
  Up(0, 0);
  Wait(2);
  EXPECT_EQ(actionTimes.size(), 1u);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].name, "TapButton1");
  EXPECT_EQ(played[0].group, "SoundEffects");
  EXPECT_FLOAT_EQ(played[0].volume, 1);
  EXPECT_FALSE(hold->holding);
}

TEST_F(HoldableButtonTest, HoldRepeatsAfterMinHoldAndSpeedsUpToMaxRate) {
  double pressed = engine.engine().time().time + dt;
  Down(0, 0);
  Wait(3);
  Up(0, 0);
  ASSERT_GT(actionTimes.size(), 20u);
  // The first repeat comes once 0.15 s have been held, within one frame.
  EXPECT_GE(actionTimes[0] - pressed, 0.15 - 1e-9);
  EXPECT_LE(actionTimes[0] - pressed, 0.15 + dt);
  std::vector<double> gaps = Intervals();
  // Repeating starts at the slow end and reaches the fast end after 1.15 s of holding.
  EXPECT_NEAR(gaps[0], 0.25, dt);
  // The last gap is left out here and below because it ends with the release's click, which
  // follows the lift and not the repeat pace.
  for (size_t i = 1; i + 1 < gaps.size(); ++i) EXPECT_LE(gaps[i], gaps[i - 1] + dt) << i;
  int fast = 0;
  for (size_t i = 0; i + 1 < gaps.size(); ++i) {
    if (actionTimes[i] - pressed >= 1.15 + dt) {
      EXPECT_NEAR(gaps[i], 0.05, dt) << i;
      ++fast;
    }
  }
  // Full speed begins at 0.15 + 1 = 1.15 s, which leaves about 1.85 of the 3 s, or some 37 gaps of
  // 0.05 s. Asking for 20 leaves slack for rounding to frames.
  EXPECT_GT(fast, 20);
  // The release's click acts once more.
  EXPECT_EQ(played.back().volume, 1);
  size_t count = actionTimes.size();
  Wait(1);
  EXPECT_EQ(actionTimes.size(), count);
}

TEST_F(HoldableButtonTest, ClicksGetQuieterAsTheyGetFaster) {
  hold->SetHoldSoundEndVolume(0.25f);
  Down(0, 0);
  Wait(2);
  Up(0, 0);
  ASSERT_GT(played.size(), 10u);
  EXPECT_FLOAT_EQ(played[0].volume, 1);  // the first repeat
  for (size_t i = 1; i + 1 < played.size(); ++i) {
    EXPECT_LE(played[i].volume, played[i - 1].volume) << i;
  }
  EXPECT_FLOAT_EQ(played[played.size() - 2].volume, 0.25f);  // at full speed
  EXPECT_FLOAT_EQ(played.back().volume, 1);                  // the release's click
}

TEST_F(HoldableButtonTest, LimitSilencesActionsWhileTheHoldGoesOn) {
  bool limit = true;
  platform::Connection c = hold->AddLimitReachedListener([&] { return limit; });
  Down(0, 0);
  // Long past the minimum hold: repeats have come due and were withheld, yet the hold itself must
  // survive so that actions resume once the limit lifts.
  Wait(1);
  EXPECT_TRUE(actionTimes.empty());
  EXPECT_TRUE(played.empty());
  EXPECT_TRUE(hold->holding);
  limit = false;
  Wait(0.5);
  EXPECT_FALSE(actionTimes.empty());
  EXPECT_EQ(played.size(), actionTimes.size());
  limit = true;
  size_t count = actionTimes.size();
  Up(0, 0);  // the click is held back too
  EXPECT_EQ(actionTimes.size(), count);
}

TEST_F(HoldableButtonTest, LastListenerDecides) {
  platform::Connection first = hold->AddLimitReachedListener([] { return true; });
  platform::Connection last = hold->AddLimitReachedListener([] { return false; });
  // Both listeners write the same bool in order of connection, so true then false lets the action
  // run. With the second gone, true stands and the count stays at 1.
  hold->PerformButtonAction(1);
  EXPECT_EQ(actionTimes.size(), 1u);
  last.Disconnect();
  hold->PerformButtonAction(1);
  EXPECT_EQ(actionTimes.size(), 1u);
}

TEST_F(HoldableButtonTest, SecondFingerStartsNoSecondHold) {
  Down(0, 0, 0);
  Down(0.2f, 0.2f, 1);
  EXPECT_EQ(engine.engine().routines().CountOf(hold->id()), 1);
  Wait(1.5);
  std::vector<double> gaps = Intervals();
  for (double gap : gaps) EXPECT_GT(gap, 0.05 - dt);  // one routine's pace, not two
  Up(0.2f, 0.2f, 1);                                  // the first lift ends the hold
  EXPECT_FALSE(hold->holding);
  Up(0, 0, 0);
}

TEST_F(HoldableButtonTest, InitRefusesTimingsThatCannotWork) {
  struct Case {
    const char* name;
    float minHold, maxRateDuration, minRate, maxRate, endVolume;
    float wantMinRate, wantMaxRate, wantDuration;
    int errors;
  };
  const Case cases[] = {
      {"banner arrows", 0.15f, 1, 0.4f, 0.05f, 1, 0.4f, 0.05f, 1, 0},
      {"level arrows", 0.15f, 2, 0.25f, 0.01f, 0.25f, 0.25f, 0.01f, 2, 0},
      {"zero intervals", 0.15f, 1, 0, 0, 1, 0.25f, 0.05f, 1, 2},
      {"negative duration", 0.15f, -1, 0.25f, 0.05f, 1, 0.25f, 0.05f, 1, 1},
      {"not a number", NAN, 1, NAN, 0.05f, 1, 0.25f, 0.05f, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    // One button serves all the cases, so a refused value must become the default and not what the
    // previous case left. A refused minHold shows only in the error count.
    hold->Init([] {}, c.minHold, c.maxRateDuration, c.minRate, c.maxRate, c.endVolume);
    EXPECT_FLOAT_EQ(hold->MinRate, c.wantMinRate);
    EXPECT_FLOAT_EQ(hold->MaxRate, c.wantMaxRate);
    EXPECT_FLOAT_EQ(hold->MaxRateDuration, c.wantDuration);
    EXPECT_EQ(logs.Count(platform::LogLevel::Error), c.errors);
  }
}

TEST_F(HoldableButtonTest, IntervalsWrittenAsZeroStillEndEachFrame) {
  hold->MinRate = 0;  // fields written directly bypass the checks
  hold->MaxRate = -1;
  hold->MaxRateDuration = 0;
  Down(0, 0);
  // Reaching the check below is part of the test: a repeat loop that counted down by intervals of
  // zero would never leave its frame.
  Wait(0.3);
  Up(0, 0);
  EXPECT_FALSE(actionTimes.empty());
}

TEST_F(HoldableButtonTest, ObjectWithoutButtonLogsAndStaysInert) {
  logs.Clear();
  auto* lone = platform::GameObject::Create("Lone")->AddComponent<HoldableButton>();
  EXPECT_TRUE(logs.Contains("Lone has no button item"));
  // No action was set on this one, so the empty function must be passed over while the click still
  // sounds.
  lone->PerformButtonAction(1);  // still usable by code
  EXPECT_EQ(sounds.size(), 1u);
}

}  // namespace
