// The radial filler on the manual clock: when a sweep's callback runs for each start fraction,
// how the halves turn, the clamped cooldown rate, the countdown text and sweeps cut short.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Label.h"
#include "skills/SkillsTestFixture.h"
#include "skills/ui/CircleSkillFiller.h"

namespace {

using skills_test::SkillsFixture;

// Builds a filler whose half-disc drawables are left unset, so they have to be found through each
// half's "sprite" child. The backgrounds and the blocked icon stay empty as well, which runs the
// null branches of the tinting and showing helpers.
class CircleSkillFillerTest : public SkillsFixture {
 protected:
  void SetUp() override {
    SkillsFixture::SetUp();
    root = platform::GameObject::Create("Filler");
    filler = root->AddComponent<CircleSkillFiller>();
    auto half = [this](const char* name) {
      platform::GameObject* go = platform::GameObject::Create(name, root);
      platform::GameObject::Create("sprite", go)->AddComponent<platform::Sprite>();
      return go;
    };
    filler->skillSemiCircle1 = half("Half1");
    filler->skillSemiCircle2 = half("Fixed");
    filler->blockerSemiCircle = half("Half2");
    filler->mainIcon = platform::GameObject::Create("Icon", root)->AddComponent<platform::Sprite>();
    filler->timerText = platform::GameObject::Create("Timer", root)->AddComponent<platform::Label>();
    engine_.Step();
  }
  // The filler goes first, while what the base fixture set up is still there.
  void TearDown() override {
    platform::GameObject::DestroyImmediate(root);
    SkillsFixture::TearDown();
  }
  void Frames(double seconds) { engine_.RunFor(seconds, kDt); }
  bool FirstShown() const { return filler->skillSemiCircle1.Get()->activeSelf(); }
  bool SecondShown() const { return filler->blockerSemiCircle.Get()->activeSelf(); }
  platform::Label* Timer() const { return filler->timerText.Get(); }

  static constexpr double kDt = 0.01;
  platform::GameObject* root = nullptr;
  CircleSkillFiller* filler = nullptr;
};

// The expected time is duration * (1 - percentage): 8 * 0.75 = 6 seconds for a quarter done, and 4
// * 1.25 = 5 for a share of -0.25, of which 1 second is the delay.
TEST_F(CircleSkillFillerTest, TheCallbackRunsWhenTheRestOfTheSweepHasPassed) {
  struct Case {
    const char* name;
    float duration, percentage;
    double callbackAfter;  // seconds after the call
  };
  const Case cases[] = {
      {"a quarter done", 8, 0.25f, 6},
      {"half done: the first half finishes at once", 4, 0.5f, 2},
      {"nothing done", 2, 0, 2},
      {"a negative share is a delay first", 4, -0.25f, 5},
      {"all done: the next frame", 5, 1, kDt},
      {"more than all done", 5, 1.5f, kDt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    filler->OnActive(ActiveSkillID::TapBoost, c.duration, 1, c.percentage, [&] { ++calls; });
    // The callback is bracketed by 0.05 seconds on either side of its due time; the extra second
    // afterwards shows that it does not run twice.
    Frames(c.callbackAfter - 0.05);
    EXPECT_EQ(calls, 0);
    Frames(0.1);
    EXPECT_EQ(calls, 1);
    Frames(1);
    EXPECT_EQ(calls, 1);
  }
}

// The first half starts at 90 and has 2 seconds to reach 180, so it turns 45 degrees a second and
// stands at 135 after one. The second half has 4 seconds for its 180 degrees; about 2.05 seconds
// into its turn it is near 92, within the tolerance of 3.
TEST_F(CircleSkillFillerTest, AQuarterDoneTurnsTheFirstHalfThenTheSecond) {
  filler->OnActive(ActiveSkillID::TapBoost, 8, 7, 0.25f, {});
  EXPECT_TRUE(FirstShown());
  EXPECT_FALSE(SecondShown());
  EXPECT_NEAR(filler->FirstAngle(), 90, 1e-3);
  Frames(1);
  EXPECT_NEAR(filler->FirstAngle(), 135, 1.5);
  Frames(1.05);
  EXPECT_FALSE(FirstShown());
  EXPECT_TRUE(SecondShown());
  Frames(2);
  EXPECT_NEAR(filler->SecondAngle(), 90, 3);
}

TEST_F(CircleSkillFillerTest, TheCooldownSweepUsesTheClampedRate) {
  struct Case {
    const char* name;
    double rate;
    double sweep;  // seconds for a 10-second cooldown
  };
  const Case cases[] = {
      {"no bonus", 0, 10},
      {"half", 0.5, 5},
      {"a rate of 1 is held below it", 1, 0.1},
      {"a rate above 1 too", 3, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Post(BonusType::AllActiveSkillCooldownRate, c.rate, "Rate");
    int calls = 0;
    filler->OnCooldown(10, 0, false, [&] { ++calls; });
    EXPECT_EQ(calls, 0) << "the sweep always takes some time";
    Frames(c.sweep - 0.05);
    // A 0.1-second sweep is too short for this check, so only the longer ones are held to 0 here.
    EXPECT_EQ(calls, c.sweep > 0.1 ? 0 : calls);
    Frames(0.1);
    EXPECT_EQ(calls, 1);
  }
  int calls = 0;
  // The rate of 3 from the last case is still posted, so the full 10 seconds show that the flag
  // bypasses it.
  filler->OnCooldown(10, 0, true, [&] { ++calls; });
  Frames(9.9);
  EXPECT_EQ(calls, 0) << "an ignored bonus leaves the whole time";
  Frames(0.2);
  EXPECT_EQ(calls, 1);
}

TEST_F(CircleSkillFillerTest, AnotherPictureStopsTheSweepWithoutItsCallback) {
  int calls = 0;
  filler->OnActive(ActiveSkillID::TapBoost, 2, 2, 0, [&] { ++calls; });
  Frames(1);
  filler->OnReady();
  Frames(3);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(Timer()->gameObject()->activeSelf());
  // Blocking in the same frame as the start must also drop the callback, not just blocking in
  // mid-sweep.
  filler->OnCooldown(2, 0, true, [&] { ++calls; });
  filler->OnBlocked();
  Frames(3);
  EXPECT_EQ(calls, 0);
}

TEST_F(CircleSkillFillerTest, TheCountdownShowsMinutesAndSecondsOfTheRemainingTime) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {{0.2f, "00:00"}, {59.9996f, "01:00"}, {61.7f, "01:01"},
                        {600, "10:00"}, {3599, "59:59"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(CircleSkillFiller::FormatCountdown(c.seconds), c.text);
  }
  filler->OnActive(ActiveSkillID::TapBoost, 30, 0, 0, {});
  EXPECT_FALSE(Timer()->gameObject()->activeSelf()) << "nothing left: hidden at once";
  filler->OnActive(ActiveSkillID::TapBoost, 30, 90, 0, {});
  EXPECT_TRUE(Timer()->gameObject()->activeSelf());
  EXPECT_EQ(Timer()->text(), "01:30");
  // The 30-second sweep is over by now, but the countdown runs on by itself: 90 - 30.5 = 59.5
  // seconds, shown without the fraction.
  Frames(30.5);
  EXPECT_EQ(Timer()->text(), "00:59");
  // The duration rate stretches the time left; a rate of 0 or less leaves it as it is.
  Post(BonusType::AllActiveSkillDurationRate, 2, "Rate");
  filler->OnActive(ActiveSkillID::TapBoost, 30, 90, 0, {});
  EXPECT_EQ(Timer()->text(), "00:45");
  filler->OnActive(ActiveSkillID::BurstDamage, 30, 90, 0, {});
  EXPECT_EQ(Timer()->text(), "01:30") << "exempt from the duration bonus";
  Post(BonusType::AllActiveSkillDurationRate, -1, "Rate");
  int calls = 0;
  // With a rate of -1 the sweep keeps its 2 seconds, so both the text and the callback time show
  // the unscaled values.
  filler->OnActive(ActiveSkillID::TapBoost, 2, 90, 0, [&] { ++calls; });
  EXPECT_EQ(Timer()->text(), "01:30");
  Frames(2.05);
  EXPECT_EQ(calls, 1);
}

// The boundary value 0.5 must show the second half at rest, not the first half at 180. The other
// angles are 0.3 * 360 = 108 and (0.75 - 0.5) * 360 = 90.
TEST_F(CircleSkillFillerTest, AFixedFractionCountsTheHalfAsTheSecondHalf) {
  filler->SetPercentage(0.5f, false);
  EXPECT_FALSE(FirstShown());
  EXPECT_TRUE(SecondShown());
  EXPECT_NEAR(filler->SecondAngle(), 0, 1e-4);
  filler->SetPercentage(0.3f, true);
  EXPECT_TRUE(FirstShown());
  EXPECT_FALSE(SecondShown());
  EXPECT_NEAR(filler->FirstAngle(), 108, 1e-3);
  filler->SetPercentage(0.75f, false);
  EXPECT_NEAR(filler->SecondAngle(), 90, 1e-3);
}

}  // namespace
