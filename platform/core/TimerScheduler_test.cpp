/*
 * Drives timed calls through a headless engine, stepping frames of a chosen length and checking
 * which calls ran, in what order and on which frame. Most calls go in through a component's Invoke
 * methods, the rest straight through the engine's scheduler. Callbacks record into locals of the
 * test by reference, so those locals must outlive the steps that run them. PendingCount at the end
 * of a test shows whether entries were left behind.
 */
#include "platform/core/TimerScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Time.h"
#include "testing/HeadlessEngine.h"

using platform::GameObject;

namespace {

// Adds nothing to Component; it only serves as the owner of timed calls.
class TimerHost : public platform::Component {};

class TimerTest : public ::testing::Test {
 protected:
  // Declared first because members are set up in order: the engine has to be running before the
  // host object is created.
  testing_support::HeadlessEngine headless;
  GameObject* go = GameObject::Create("host");
  TimerHost* host = go->AddComponent<TimerHost>();
};

TEST_F(TimerTest, InvokeOnceAfterDelayAndRepeatingAtInterval) {
  int once = 0;
  int repeat = 0;
  // Float delays sit slightly off the summed frame times: 0.2f is about 0.200000003, just above
  // two frames of 0.1. The scheduler's slack of 1e-6 absorbs this; without it such calls would
  // come a frame late.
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
  // Made at 0.2, so due at 0.5. The entry is reused and its heap node stays queued for 0.3; when
  // that comes up, it is moved on to 0.5 and nothing runs.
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
    // Both calls were already taken as due this frame. Cancelling marks the entry of "b" dead, and
    // the tick passes over dead entries.
    host->CancelInvoke("b");
    // A once call is taken off its owner's list before it runs, so this makes a fresh entry, due
    // at 0.2, instead of replacing the running one.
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
  // Due at time 0 but held to the next frame. After the run at 0.1 its next time is 0.1, already
  // reached, so it waits for the following frame and still runs once in each.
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
  // The handle holds only a weak reference to its scheduler, which expires with the second engine,
  // so asking or cancelling afterwards touches nothing.
  platform::TimerHandle survivor;
  {
    testing_support::HeadlessEngine other;
    survivor = other.engine().timers().ScheduleOnce(1, [] {});
  }
  EXPECT_FALSE(survivor.IsPending());
  survivor.Cancel();  // its scheduler is gone: nothing happens
}

TEST_F(TimerTest, CallsDueInOneFrameRunInTheOrderScheduledWhateverTheirClockOrTime) {
  platform::TimerScheduler& timers = headless.engine().timers();
  std::vector<std::string> calls;
  host->Invoke("late", 0.3f, [&] { calls.push_back("late"); });
  timers.Schedule({}, "real", {.delay = 0.05, .realtime = true}, [&] { calls.push_back("real"); });
  host->Invoke("early", 0.1f, [&] { calls.push_back("early"); });
  host->Invoke("later", 0.9f, [&] { calls.push_back("later"); });
  // One long frame makes three calls due, at 0.3, 0.05 and 0.1. They run by id, which follows the
  // order of scheduling, not by due time.
  headless.Step(1, 0.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"late", "real", "early"}));
  headless.Step(1, 0.5);
  EXPECT_EQ(calls.back(), "later");
  EXPECT_EQ(timers.PendingCount(), 0);
}

TEST_F(TimerTest, ManyReplacementsAndCancelsLeaveOnlyTheLastCall) {
  platform::TimerScheduler& timers = headless.engine().timers();
  int far = 0;
  std::vector<int> ran;
  for (int i = 0; i < 500; ++i) {
    // Delays cycle from 0.200 to 0.206. The last, with 499 % 7 = 2, is due at 0.202 and so runs on
    // the third frame.
    host->Invoke("again", 0.2f + 0.001f * static_cast<float>(i % 7), [&ran, i] { ran.push_back(i); });
    host->Invoke("far", 100.0f, [&] { ++far; });
    // Each cancelled call leaves a dead node in the heap, due at 100. The first tick finds 501
    // nodes for one live entry, above the limit of 2 * 1 + 64 = 66, and rebuilds the heaps.
    host->CancelInvoke("far");
  }
  EXPECT_EQ(timers.PendingCount(), 1);
  headless.Step(3, 0.1);
  EXPECT_EQ(ran, std::vector<int>{499});
  // Goes well past 100, where a surviving "far" call would show.
  headless.Step(1, 200);
  EXPECT_EQ(far, 0);
  EXPECT_EQ(timers.PendingCount(), 0);
}

TEST_F(TimerTest, RepeatingCallsKeepTheirRhythmBesideOnceCalls) {
  std::vector<std::string> calls;
  host->InvokeRepeating("beat", 0.1f, 0.2f, [&] { calls.push_back("beat"); });
  // A repeating call keeps the id it was first given, so at 0.3 the beat still sorts before this
  // later one.
  host->Invoke("once", 0.3f, [&] { calls.push_back("once"); });
  headless.Step(6, 0.1);  // beats at 0.1, 0.3, 0.5; the once call at 0.3, after the beat
  EXPECT_EQ(calls, (std::vector<std::string>{"beat", "beat", "once", "beat"}));
}

TEST_F(TimerTest, ACancelledCallLetsGoOfWhatItHoldsAtOnce) {
  auto held = std::make_shared<int>(1);
  host->Invoke("a", 1.0f, [held] {});
  host->Invoke("b", 1.0f, [held] {});
  auto handle = headless.engine().timers().ScheduleOnce(1.0, [held] {});
  // The test's own pointer and one copy in each of the three callbacks. Outside a tick a cancelled
  // entry drops its callback at once, so the count falls with each cancel.
  EXPECT_EQ(held.use_count(), 4);
  host->CancelInvoke("a");
  EXPECT_EQ(held.use_count(), 3);
  handle.Cancel();
  EXPECT_EQ(held.use_count(), 2);
  GameObject::DestroyImmediate(go);
  EXPECT_EQ(held.use_count(), 1);
  EXPECT_EQ(headless.engine().timers().PendingCount(), 0);
}

// A repeating call runs once a frame at most, whatever its interval; after a long frame its
// rhythm restarts from that frame; one cancelled by a call due before it in its frame does not run.
TEST_F(TimerTest, RepeatingCallsRunOnceAFrameAtMostAndRestartAfterALongFrame) {
  std::vector<std::string> calls;
  host->InvokeRepeating("every", 0, 0, [&] { calls.push_back("every"); });
  // The interval is below the 1e-6 slack, so the next time counts as already due. Like the zero
  // interval, it is put back only after the due calls are taken, which keeps it from running twice
  // in a frame.
  host->InvokeRepeating("tiny", 0, 1e-7f, [&] { calls.push_back("tiny"); });
  host->InvokeRepeating("beat", 0.1f, 0.2f, [&] { calls.push_back("beat"); });
  headless.Step(2, 0.1);  // 0.1 and 0.2: the beat at 0.1
  EXPECT_EQ(calls, (std::vector<std::string>{"every", "tiny", "beat", "every", "tiny"}));
  calls.clear();
  // Adding 0.2 to the beat's due time of 0.3 gives 0.5, still behind 1.2, so the missed beats are
  // skipped and the next is set to 1.2 + 0.2.
  headless.Step(1, 1.0);  // to 1.2: the beat once, and next at 1.4
  headless.Step(1, 0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"every", "tiny", "beat", "every", "tiny"}));
  calls.clear();
  headless.Step(1, 0.1);  // 1.4
  EXPECT_EQ(calls, (std::vector<std::string>{"every", "tiny", "beat"}));
  calls.clear();
  host->Invoke("stop", 0.2f, [&] {
    calls.push_back("stop");
    host->CancelInvoke("late");
    // "every" has already run in this frame, so cancelling it shows only from the next one, while
    // "late" is still to come and is skipped.
    host->CancelInvoke("every");
  });
  host->InvokeRepeating("late", 0.2f, 0.1f, [&] { calls.push_back("late"); });
  headless.Step(2, 0.1);  // 1.6: the beat, the stop and the late call are due together
  EXPECT_EQ(calls, (std::vector<std::string>{"every", "tiny", "every", "tiny", "beat", "stop"}));
  calls.clear();
  headless.Step(2, 0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"tiny", "tiny", "beat"}));
}

// A pending call scheduled again under its name runs at the new time only, whether that is
// later, earlier, on the other clock, or set by a call running in the frame it was due.
TEST_F(TimerTest, ACallScheduledAgainRunsOnlyAtItsNewTime) {
  struct Case {
    const char* what;
    float first;
    int framesBetween;  // of 0.1 s
    float second;
    bool realtime;      // the second follows unscaled time, with the scale at 0.5
    bool fromDueCall;   // the second comes from a call due in the frame the first is
    int expectedFrame;  // counted from 1
  };
  // Expected frames follow from the second call's due time: "later" is 0.1 + 0.3 = 0.4, frame 4;
  // "earlier" is 0.1 + 0.1 = 0.2, frame 2. On the unscaled clock frames last 0.2 s, so 0.3 is
  // reached on frame 2, where scaled time would need frame 3. The call replaced by one due with it
  // is set at 0.2 for 0.5, frame 5.
  const Case cases[] = {
      {"later", 0.3f, 1, 0.3f, false, false, 4},
      {"earlier", 0.5f, 1, 0.1f, false, false, 2},
      {"in the same frame with the same delay", 0.3f, 0, 0.3f, false, false, 3},
      {"onto the unscaled clock", 0.5f, 0, 0.3f, true, false, 2},
      {"by a call due with it", 0.2f, 0, 0.3f, false, true, 5},
  };
  platform::TimerScheduler& scheduler = headless.engine().timers();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TimerHost* timers = GameObject::Create("owner")->AddComponent<TimerHost>();
    platform::Time::SetTimeScale(c.realtime ? 0.5f : 1.0f);
    const double dt = c.realtime ? 0.2 : 0.1;  // 0.1 s of scaled time either way
    std::vector<int> ran;
    int frame = 0;
    auto again = [&] {
      auto call = [&] { ran.push_back(frame); };
      if (c.realtime) {
        // Owner and name must match those given to Invoke below, or this would add a second call
        // instead of replacing the first.
        scheduler.Schedule(timers->id(), "call", {.delay = c.second, .realtime = true}, call);
      } else {
        timers->Invoke("call", c.second, call);
      }
    };
    if (c.fromDueCall) timers->Invoke("before", c.first, again);  // scheduled first, runs first
    // The replaced call would record a negative frame, so a stray run cannot pass for the new one.
    timers->Invoke("call", c.first, [&] { ran.push_back(-frame); });
    while (frame < c.framesBetween) {
      ++frame;
      headless.Step(1, dt);
    }
    if (!c.fromDueCall) again();
    // Eight frames reach beyond every first and second due time, so a leftover call would have run
    // by then.
    while (frame < 8) {
      ++frame;
      headless.Step(1, dt);
    }
    platform::Time::SetTimeScale(1.0f);
    EXPECT_EQ(ran, std::vector<int>{c.expectedFrame});
    EXPECT_FALSE(timers->IsInvoking());
    GameObject::DestroyImmediate(timers->gameObject());
  }
  EXPECT_EQ(scheduler.PendingCount(), 0);
}

TEST_F(TimerTest, CallsDueTogetherRunInTheOrderTheyWereLastScheduled) {
  std::vector<std::string> calls;
  host->Invoke("a", 0.2f, [&] { calls.push_back("a"); });
  host->Invoke("b", 0.2f, [&] { calls.push_back("b"); });
  // Replacing gives the call a new id, which puts it behind "b" although both are due at 0.2.
  host->Invoke("a", 0.2f, [&] { calls.push_back("a again"); });
  headless.Step(2, 0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a again"}));
}

TEST_F(TimerTest, ARepeatingCallMayScheduleItselfAnewFromItsOwnCall) {
  std::vector<int> beats;
  int frame = 0;
  host->InvokeRepeating("beat", 0.1f, 0.1f, [&] {
    beats.push_back(frame);
    if (beats.size() == 1) {
      // The running entry is not taken over in place: it is killed, its callback kept until the
      // tick ends, and a new entry made. That one is due at 0.1 + 0.3 = 0.4 and then 0.7, hence
      // frames 4 and 7.
      host->InvokeRepeating("beat", 0.3f, 0.3f, [&] { beats.push_back(-frame); });
    }
  });
  for (frame = 1; frame <= 8; ++frame) headless.Step(1, 0.1);
  EXPECT_EQ(beats, (std::vector<int>{1, -4, -7}));
  EXPECT_EQ(headless.engine().timers().PendingCount(), 1);
}

// The replaced call may be the one running: it keeps what it holds until its frame ends.
TEST_F(TimerTest, ACallReplacedDuringAFrameLetsGoOfWhatItHeldWhenTheFrameEnds) {
  auto held = std::make_shared<int>(1);
  std::weak_ptr<int> watch = held;
  host->Invoke("held", 1.0f, [held] {});
  // From here only the scheduled callback keeps the int alive, so the weak pointer tells when that
  // callback is let go.
  held.reset();
  bool keptDuringTheFrame = false;
  host->Invoke("first", 0.1f, [&] {
    host->Invoke("held", 0.5f, [] {});
    keptDuringTheFrame = !watch.expired();
  });
  headless.Step(1, 0.1);
  EXPECT_TRUE(keptDuringTheFrame);
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(host->IsInvoking("held"));
  EXPECT_FALSE(host->IsInvoking("first"));
  host->CancelInvoke();
  EXPECT_FALSE(host->IsInvoking());
}

TEST_F(TimerTest, PostedWorkFromOtherThreadsRunsOnNextFrame) {
  int ran = 0;
  std::thread worker([&] {
    // Post only queues the work. The increments run on the stepping thread after the join, so the
    // plain int needs no lock.
    for (int i = 0; i < 100; ++i) headless.engine().Post([&] { ++ran; });
  });
  worker.join();
  EXPECT_EQ(ran, 0);
  headless.Step();
  EXPECT_EQ(ran, 100);
}

}  // namespace
