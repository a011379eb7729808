/*
 * Steps a headless engine in frames of 0.1 seconds and checks when callbacks run, what a clear
 * cancels and what a callback may do to its own scheduler. Time moves only through Step, so the
 * counts after each step are exact. The last test checks that the ZVTool callbacks are cleared
 * apart from those of another scheduler.
 */
#include "foundation/CallbackScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/ZVToolCallbacks.h"
#include "testing/HeadlessEngine.h"

namespace {

class CallbackSchedulerTest : public ::testing::Test {
 protected:
  // Declared before the scheduler so that it is destroyed after it: the scheduler's destructor
  // stops its routines through the engine.
  testing_support::HeadlessEngine headless;
  CallbackScheduler scheduler;
};

TEST_F(CallbackSchedulerTest, RunsAfterDelayAndZeroDelayNeverInline) {
  std::vector<int> calls;
  scheduler.ScheduleCallback([&] { calls.push_back(1); }, 0.3f);
  scheduler.ScheduleCallback([&] { calls.push_back(0); }, 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(scheduler.pendingCount(), 2);
  headless.Step(1, 0.1);
  EXPECT_EQ(calls, std::vector<int>{0});
  // Two more frames bring the total to the 0.3 seconds that the first callback waits for.
  headless.Step(2, 0.1);
  EXPECT_EQ(calls, (std::vector<int>{0, 1}));
  EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(CallbackSchedulerTest, ClearCancelsPendingAndRestartsIds) {
  int runs = 0;
  scheduler.ScheduleCallback([&] { ++runs; }, 0.2f);
  scheduler.ScheduleCallback([&] { ++runs; }, 0.2f);
  EXPECT_EQ(scheduler.lastCallbackId(), 2);
  scheduler.ClearScheduledCallbacks();
  EXPECT_EQ(scheduler.lastCallbackId(), 0);
  // Half a second is well past both delays, so a routine that survived the clear would show in the
  // count.
  headless.Step(5, 0.1);
  EXPECT_EQ(runs, 0);
  scheduler.ScheduleCallback(nullptr, 0.1f);  // none still waits, then leaves
  EXPECT_EQ(scheduler.lastCallbackId(), 1);
  EXPECT_EQ(scheduler.pendingCount(), 1);
  headless.Step(1, 0.1);
  EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(CallbackSchedulerTest, CallbackMayScheduleOrClearAndReschedule) {
  std::vector<int> calls;
  scheduler.ScheduleCallback(
      [&] {
        calls.push_back(1);
        scheduler.ScheduleCallback([&] { calls.push_back(2); }, 0);
      },
      0);
  headless.Step(1, 0.1);
  // The inner callback took id 2 because no clear came between the two.
  EXPECT_EQ(scheduler.lastCallbackId(), 2);
  headless.Step(1, 0.1);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));

  // A clear inside a callback hands out id 1 again; the finishing callback must not drop it.
  scheduler.ClearScheduledCallbacks();
  scheduler.ScheduleCallback(
      [&] {
        scheduler.ClearScheduledCallbacks();
        scheduler.ScheduleCallback([&] { calls.push_back(3); }, 0.1f);
      },
      0);
  headless.Step(1, 0.1);
  // The entry counted here is the new callback's, under the reused id 1 but with a different
  // handle.
  EXPECT_EQ(scheduler.pendingCount(), 1);
  headless.Step(1, 0.1);
  EXPECT_EQ(calls.back(), 3);
}

TEST_F(CallbackSchedulerTest, DestroyedSchedulerCancelsItsCallbacks) {
  int runs = 0;
  auto own = std::make_unique<CallbackScheduler>();
  own->ScheduleCallback([&] { ++runs; }, 0.3f);
  own->ScheduleCallback([&] { own.reset(); }, 0);  // destroyed from its own callback
  // Three frames reach the 0.3 second delay, so the first callback would have run had it not been
  // cancelled.
  headless.Step(3, 0.1);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(own, nullptr);
}

TEST_F(CallbackSchedulerTest, ZVToolClearLeavesOtherSchedulersAlone) {
  int mine = 0;
  int tool = 0;
  scheduler.ScheduleCallback([&] { ++mine; }, 0.1f);
  ZVTool::ScheduleCallback([&] { ++tool; }, 0.1f);
  ZVTool::ClearScheduledCallbacks();
  headless.Step(2, 0.1);
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(tool, 0);
}

}  // namespace
