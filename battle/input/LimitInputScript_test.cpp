/*
 * Drives the static LimitInputScript through simulated frames of 1/60 s and checks which inputs it
 * accepts. The limiter's state is shared by the whole process, so the fixture resets it around
 * each test. Accepted plays the part of the game loop, trying inputs and then ticking; two tests
 * go through it, and the others call the limiter directly.
 */
#include "battle/input/LimitInputScript.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "server/ServerVarsModel.h"

namespace {

class LimitInputTest : public testing::Test {
 protected:
  void SetUp() override { LimitInputScript::ResetAllForTests(); }
  void TearDown() override { LimitInputScript::ResetAllForTests(); }
};

// Frames of 1/60 s; on each frame listed in `attempts` that many inputs are tried.
int Accepted(int frames, int everyNthFrame, int perFrame) {
  int accepted = 0;
  for (int frame = 0; frame < frames; ++frame) {
    // Frame 0 passes for every step, so a run starts with an attempt: 30 frames with a step of 3
    // try at 0, 3, up to 27, ten in all.
    if (frame % everyNthFrame == 0) {
      for (int i = 0; i < perFrame; ++i) accepted += LimitInputScript::IncrementTapCount() ? 1 : 0;
    }
    // Ticking after the attempts puts all inputs of one frame at the same moment, so the second of
    // two fingers meets the cooldown set by the first.
    LimitInputScript::Tick(1.0f / 60);
  }
  return accepted;
}

TEST_F(LimitInputTest, TheCooldownAndThePerSecondCapDecideWhichInputsCount) {
  struct Case {
    const char* name;
    int cap;
    bool disableCooldown;
    int frames, everyNthFrame, perFrame;
    int expected;
  };
  const Case cases[] = {
      // The cooldown tick comes every (1 - 1/60) / 20 = 0.049 s, just under three frames.
      {"two taps one frame apart", 20, false, 2, 1, 1, 1},
      {"two fingers in one frame", 20, false, 1, 1, 2, 1},
      {"taps three frames apart", 20, false, 30, 3, 1, 10},
      {"the cap fills a window, then waits for the next", 5, true, 120, 1, 1, 10},
      {"a cap of zero accepts nothing", 0, true, 60, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LimitInputScript::ResetAllForTests();
    LimitInputScript::SetMaxInputsPerSec(c.cap);
    LimitInputScript::DisableCooldown = c.disableCooldown;
    LimitInputScript::Reset();  // a window and a cooldown period start now
    EXPECT_EQ(Accepted(c.frames, c.everyNthFrame, c.perFrame), c.expected);
  }
}

TEST_F(LimitInputTest, TappingEveryFrameNeverPassesTheCapInAWindow) {
  LimitInputScript::Reset();
  for (int window = 0; window < 3; ++window) {
    SCOPED_TRACE(window);
    // Each pass spans one second counted from the single Reset above the loop, so the limiter has
    // to open the next window by itself.
    const int accepted = Accepted(60, 1, 1);
    EXPECT_LE(accepted, ServerVarsModel::tapsPerSecond);
    EXPECT_GE(accepted, ServerVarsModel::tapsPerSecond - 1) << "one per cooldown tick";
  }
}

TEST_F(LimitInputTest, ARefusedInputChangesNothing) {
  ASSERT_TRUE(LimitInputScript::IncrementTapCount());
  EXPECT_TRUE(LimitInputScript::InCoolDown);
  // Still inside the cooldown begun by the accepted input, so the count read below stays at 1.
  EXPECT_FALSE(LimitInputScript::IncrementTapCount());
  EXPECT_EQ(LimitInputScript::CurrentTapsPerSecond, 1);
  LimitInputScript::Reset();
  EXPECT_EQ(LimitInputScript::CurrentTapsPerSecond, 0);
  EXPECT_FALSE(LimitInputScript::InCoolDown);
  EXPECT_FLOAT_EQ(LimitInputScript::MaxInputsPerSecTimer, 1);
  EXPECT_TRUE(LimitInputScript::IncrementTapCount());
}

// The fraction is cut toward zero, not rounded down: -2.9 takes 2 taps where a floor would take 3.
TEST_F(LimitInputTest, TheBonusAddsWholeTapsAndSaturates) {
  struct Case {
    const char* name;
    ZVDouble bonus;
    int expected;
  };
  const int base = ServerVarsModel::tapsPerSecond;
  const Case cases[] = {
      {"no bonus", ZVDouble(0), base},
      {"2.9 adds 2", ZVDouble(2.9), base + 2},
      {"-2.9 takes 2", ZVDouble(-2.9), base - 2},
      {"a huge bonus saturates", ZVDouble(1e300), std::numeric_limits<int>::max()},
      {"not a number adds nothing",
       ZVDouble::Raw(std::numeric_limits<double>::quiet_NaN(), 0, 0, true), base},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LimitInputScript::CapWithBonus(c.bonus), c.expected);
  }
}

}  // namespace
