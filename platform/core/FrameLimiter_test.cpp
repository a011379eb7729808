#include "platform/core/FrameLimiter.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// A loop on a fake clock: each frame works for some time, then the limiter waits.
class FrameLimiterTest : public ::testing::Test {
 protected:
  void TearDown() override { FramePacing::SetTargetFrameRate(FramePacing::kDefaultFrameRate); }

  // Runs frames of the given work times; returns what each Wait slept.
  std::vector<double> Run(const std::vector<double>& work) {
    std::vector<double> slept;
    for (double w : work) {
      now += w;
      slept.push_back(limiter.Wait());
    }
    return slept;
  }

  double now = 100;
  double oversleep = 0;  // what each sleep overruns by
  FrameLimiter limiter{[this] { return now; }, [this](double s) { now += s + oversleep; }};
};

TEST_F(FrameLimiterTest, HoldsTheTargetRateAndMakesUpForOversleeping) {
  struct Case {
    const char* name;
    int rate;
    double work;
    double oversleep;
    double seconds;  // what 61 frames take, the first one starting the beat
  };
  const Case cases[] = {
      {"60 a second", 60, 0.005, 0, 1.0},
      {"30 a second", 30, 0.005, 0, 2.0},
      {"sleeps that overrun", 60, 0.005, 0.002, 1.0},
      {"no limit", 0, 0.005, 0, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FramePacing::SetTargetFrameRate(c.rate);
    oversleep = c.oversleep;
    limiter = FrameLimiter{[this] { return now; }, [this](double s) { now += s + oversleep; }};
    Run({c.work});
    double start = now;
    Run(std::vector<double>(60, c.work));
    EXPECT_NEAR(now - start, c.seconds, c.oversleep + 1e-9);
  }
}

TEST_F(FrameLimiterTest, ALateFrameRestartsTheBeatInsteadOfRushing) {
  std::vector<double> slept = Run({0.005, 0.005, 0.1, 0.005, 0.005});
  EXPECT_NEAR(slept[1], 1.0 / 60 - 0.005, 1e-9);
  EXPECT_EQ(slept[2], 0);
  // Frames after the stall get their full slot, not a burst of short ones.
  EXPECT_NEAR(slept[3], 1.0 / 60 - 0.005, 1e-9);
  EXPECT_NEAR(slept[4], 1.0 / 60 - 0.005, 1e-9);
  FramePacing::SetTargetFrameRate(20);  // a new rate applies from the next frame
  slept = Run({0.005, 0.005});
  EXPECT_NEAR(slept[1], 0.05 - 0.005, 1e-9);
}

}  // namespace
}  // namespace platform
