#include "platform/core/TimerScheduler.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "testing/HeadlessEngine.h"

using platform::GameObject;

namespace {

class Host : public platform::Component {};

class TimerTest : public ::testing::Test {
 protected:
  testing_support::HeadlessEngine headless;
  GameObject* go = GameObject::Create("host");
  Host* host = go->AddComponent<Host>();
};

TEST_F(TimerTest, InvokeOnceAfterDelayAndRepeatingAtInterval) {
  int once = 0;
  int repeat = 0;
  host->Invoke("once", 0.5f, [&] { ++once; });
  host->InvokeRepeating("tick", 0.2f, 0.3f, [&] { ++repeat; });
  headless.Step(4, 0.1);
  EXPECT_EQ(once, 0);
  EXPECT_EQ(repeat, 1);  // at 0.2
  headless.Step(1, 0.1);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(host->IsInvoking("once"));
  headless.Step(6, 0.1);  // up to 1.1: 0.5 and 0.8 and 1.1
  EXPECT_EQ(repeat, 4);
  EXPECT_TRUE(host->IsInvoking("tick"));
  host->CancelInvoke("tick");
  headless.Step(10, 0.1);
  EXPECT_EQ(repeat, 4);
  EXPECT_FALSE(host->IsInvoking());
}

TEST_F(TimerTest, SameNameReplacesPendingCall) {
  std::vector<int> calls;
  host->Invoke("save", 0.3f, [&] { calls.push_back(1); });
  headless.Step(2, 0.1);
  host->Invoke("save", 0.3f, [&] { calls.push_back(2); });
  headless.Step(2, 0.1);
  EXPECT_TRUE(calls.empty());  // the first would have fired at 0.3
  headless.Step(1, 0.1);
  EXPECT_EQ(calls, std::vector<int>{2});
}

TEST_F(TimerTest, CallbackMayCancelOthersAndRescheduleItself) {
  int a = 0;
  int b = 0;
  host->Invoke("a", 0.1f, [&] {
    ++a;
    host->CancelInvoke("b");
    host->Invoke("a", 0.1f, [&] { ++a; });
  });
  host->Invoke("b", 0.1f, [&] { ++b; });
  headless.Step(1, 0.1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  headless.Step(1, 0.1);
  EXPECT_EQ(a, 2);
}

TEST_F(TimerTest, ZeroDelayRunsNextFrameAndCallsDieWithOwnerButSurviveDeactivation) {
  int n = 0;
  host->InvokeRepeating("t", 0, 0.1f, [&] { ++n; });
  EXPECT_EQ(n, 0);
  headless.Step(1, 0.1);
  EXPECT_EQ(n, 1);
  go->SetActive(false);
  headless.Step(1, 0.1);
  EXPECT_EQ(n, 2);
  GameObject::Destroy(go);
  headless.Step(3, 0.1);
  EXPECT_EQ(n, 3);  // ran in the frame of the Destroy request, then gone
  EXPECT_EQ(headless.engine().timers().PendingCount(), 0);
}

TEST_F(TimerTest, TimerHandleCancelsOnDestructionAndOutlivesItsEngineSafely) {
  int n = 0;
  {
    auto handle = headless.engine().timers().ScheduleOnce(0.1, [&] { ++n; });
    EXPECT_TRUE(handle.IsPending());
  }
  headless.Step(2, 0.1);
  EXPECT_EQ(n, 0);
  platform::TimerHandle survivor;
  {
    testing_support::HeadlessEngine other;
    survivor = other.engine().timers().ScheduleOnce(1, [] {});
  }
  EXPECT_FALSE(survivor.IsPending());
  survivor.Cancel();  // its scheduler is gone: nothing happens
}

TEST_F(TimerTest, PostedWorkFromOtherThreadsRunsOnNextFrame) {
  int ran = 0;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) headless.engine().Post([&] { ++ran; });
  });
  worker.join();
  EXPECT_EQ(ran, 0);
  headless.Step();
  EXPECT_EQ(ran, 100);
}

}  // namespace
