/*
 * Runs routines on a headless engine stepped by hand and checks what they log and when. Each test
 * starts routines, mostly through a host component, advances a chosen number of frames and
 * compares the log with the exact expected order. Together they cover the kinds of wait, child
 * routines, reuse of frames and slots, stopping by tag, handle or owner, and exceptions. Expected
 * counts rely on the default step of 0.1 seconds.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Time.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"

using platform::Component;
using platform::GameObject;
using platform::Routine;

namespace {

class RoutineHost : public Component {};

class RoutineTest : public ::testing::Test {
 protected:
  testing_support::HeadlessEngine headless;
  // Members are initialised in declaration order, so the engine exists before the object and its
  // component are created.
  GameObject* go = GameObject::Create("host");
  RoutineHost* host = go->AddComponent<RoutineHost>();
  std::vector<std::string> log;

  void Frames(int n, double dt = 0.1) { headless.Step(n, dt); }
};

// The mark is taken by value so that it lives in the coroutine frame across the wait. The log is
// only referenced and must outlive the last resume.
Routine WaitThenMark(std::vector<std::string>& log, double seconds, std::string mark) {
  log.push_back(mark + ".begin");
  co_await platform::WaitForSeconds{seconds};
  log.push_back(mark + ".end");
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndResumesAfterScaledSeconds) {
  auto h = host->StartRoutine(WaitThenMark(log, 1.0, "a"));
  EXPECT_EQ(log, (std::vector<std::string>{"a.begin"}));
  EXPECT_TRUE(host->IsRoutineRunning(h));
  // Nine frames make 0.9 s, far enough below 1.0 that the runner's time slack cannot end the wait
  // early.
  Frames(9);
  EXPECT_EQ(log.size(), 1u);
  Frames(1);  // ten frames of 0.1 s: exactly one second
  EXPECT_EQ(log.back(), "a.end");
  EXPECT_FALSE(host->IsRoutineRunning(h));
}

// Frames of ended routines are reused by later ones of the same size: a reused frame starts
// from its own arguments, and a routine still waiting keeps its own frame throughout.
TEST_F(RoutineTest, RecycledFramesNeverShareStateWithALiveRoutine) {
  auto counting = [](std::vector<std::string>& l, int from, int to) -> Routine {
    for (int i = from; i < to; ++i) {
      l.push_back(std::to_string(i));
      co_await platform::NextFrame{};
    }
  };
  std::vector<std::string> longLog;
  // Logs 100 at once and one more number per frame, so it is still waiting during all three rounds
  // below: 105 comes on the fifth of their six frames.
  host->StartRoutine(counting(longLog, 100, 106));
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    log.clear();
    host->StartRoutine(counting(log, round * 10, round * 10 + 2));
    // The first frame logs the second number; the second frame lets the loop end, which frees the
    // coroutine frame for the next round to reuse.
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{std::to_string(round * 10),
                                             std::to_string(round * 10 + 1)}));
  }
  EXPECT_EQ(longLog, (std::vector<std::string>{"100", "101", "102", "103", "104", "105"}));
}

TEST_F(RoutineTest, ScaledWaitFollowsTimeScaleButRealtimeDoesNot) {
  platform::Time::SetTimeScale(0.5f);
  host->StartRoutine(WaitThenMark(log, 1.0, "scaled"));
  host->StartRoutine([](std::vector<std::string>& l) -> Routine {
    co_await platform::WaitForSecondsRealtime{1.0};
    l.push_back("real.end");
  }(log));
  // At half speed ten frames add 1.0 s of unscaled time but only 0.5 s of scaled time, so just the
  // realtime wait ends. The next ten bring scaled time to 1.0 s.
  Frames(10);
  EXPECT_EQ(log.back(), "real.end");
  Frames(10);
  EXPECT_EQ(log.back(), "scaled.end");
  platform::Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, ZeroWaitAndNextFrameResumeOnTheFollowingFrameOnly) {
  int64_t resumedAt = -1;
  host->StartRoutine([](int64_t& at) -> Routine {
    // The time condition holds at once, so the earliest-frame rule alone delays this to the next
    // frame.
    co_await platform::WaitForSeconds{0};
    at = platform::Time::frameCount();
  }(resumedAt));
  int64_t nanResumedAt = -1;
  host->StartRoutine([](int64_t& at) -> Routine {
    // Comparisons with NaN are false, so an unchanged deadline would never be reached; the wait is
    // treated as zero seconds.
    co_await platform::WaitForSeconds{std::numeric_limits<double>::quiet_NaN()};
    at = platform::Time::frameCount();
  }(nanResumedAt));
  int64_t startFrame = platform::Time::frameCount();
  Frames(1);
  EXPECT_EQ(resumedAt, startFrame + 1);
  EXPECT_EQ(nanResumedAt, startFrame + 1);  // a bad wait does not hang the routine
}

TEST_F(RoutineTest, WaitUntilEndOfFrameAndChildRoutine) {
  bool flag = false;
  auto child = [](std::vector<std::string>& l) -> Routine {
    l.push_back("child.begin");
    co_await platform::NextFrame{};
    l.push_back("child.end");
  };
  // State reaches the routine as parameters: a capturing lambda's closure is gone once the
  // routine first suspends.
  host->StartRoutine([](bool& flag, std::vector<std::string>& log, auto child) -> Routine {
    co_await platform::WaitUntil{[&flag] { return flag; }};
    log.push_back("until");
    co_await child(log);
    log.push_back("after child");
    co_await platform::EndOfFrame{};
    log.push_back("eof " + std::to_string(platform::Time::frameCount()));
  }(flag, log, child));
  Frames(3);
  EXPECT_TRUE(log.empty());
  flag = true;
  // The predicate turns true and the child starts within the same resume, so both lines appear in
  // one frame, with the child now waiting for the next.
  Frames(1);
  int64_t f = platform::Time::frameCount();
  EXPECT_EQ(log, (std::vector<std::string>{"until", "child.begin"}));
  // One frame carries the rest: the child ends, the parent continues at once, and its end-of-frame
  // wait is met in that same frame, hence f + 1.
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"until", "child.begin", "child.end", "after child",
                                           "eof " + std::to_string(f + 1)}));
}

// Among many free slots (more than one word of them), the update and end-of-frame passes still
// resume routines in the order of their slots: a routine freed by an earlier one in the pass
// does not run, and one started in the pass waits for its own next frame.
TEST_F(RoutineTest, PassesKeepSlotOrderAmongManyFreeSlots) {
  auto beat = [](std::vector<std::string>& log, std::string name, bool atEnd) -> Routine {
    for (;;) {
      if (atEnd) {
        co_await platform::EndOfFrame{};
      } else {
        co_await platform::NextFrame{};
      }
      log.push_back(name);
    }
  };
  platform::RoutineRunner& runner = headless.engine().routines();
  std::vector<platform::RoutineHandle> fillers;
  auto fill = [&](int n) {
    for (int i = 0; i < n; ++i) {
      fillers.push_back(host->StartRoutine(WaitThenMark(log, 1000.0, "filler")));
    }
  };
  // In an empty runner the fillers take slots 0 to 2, "a" 3, the stopper 4, "b" 75, "c" 136 and
  // "d" 137. That spreads the routines over three 64-bit words of the slot set.
  fill(3);
  host->StartRoutine(beat(log, "a", false));
  // Passed by reference because "c" is started after the stopper, which reads the handle a frame
  // later.
  platform::RoutineHandle c;
  host->StartRoutine([](std::vector<std::string>& log, platform::RoutineRunner& runner,
                        platform::RoutineHandle& c, auto beat) -> Routine {
    co_await platform::NextFrame{};
    runner.Stop(c);
    // Freed slots are reused last in, first out, so stopping "c" just before makes "late" take its
    // slot. The pass still reaches that slot in this frame but must not resume it.
    runner.Start(beat(log, "late", false));
    log.push_back("stopper");
  }(log, runner, c, beat));
  fill(70);
  host->StartRoutine(beat(log, "b", true));
  fill(60);
  c = host->StartRoutine(beat(log, "c", false));
  host->StartRoutine(beat(log, "d", true));
  // Leaves long runs of free slots between the routines that remain.
  for (platform::RoutineHandle h : fillers) runner.Stop(h);
  log.clear();
  Frames(1);
  // "c" is missing since it was stopped before its turn, and "late" since it waits for the next
  // frame. "b" follows the stopper because the end-of-frame pass comes after the update.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "stopper", "b", "d"}));
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "late", "b", "d"}));  // late took c's slot
  EXPECT_EQ(runner.RunningCount(), 4);
}

TEST_F(RoutineTest, TagReplacesPendingRoutineAndStopsByTagOrHandle) {
  host->StartRoutine("fade", WaitThenMark(log, 0.5, "first"));
  // Replaces the pending "fade" routine. The first has already logged its begin, but its end must
  // never appear.
  host->StartRoutine("fade", WaitThenMark(log, 0.5, "second"));
  auto other = host->StartRoutine("other", WaitThenMark(log, 0.5, "other"));
  auto loose = host->StartRoutine(WaitThenMark(log, 0.5, "loose"));
  EXPECT_TRUE(host->IsAnyRoutineWithTagRunning("fade"));
  host->StopAllRoutinesWithTag("other");
  host->StopRoutine(loose);
  EXPECT_FALSE(host->IsRoutineRunning(other));
  // A full second is twice the 0.5 s wait, so a routine that had escaped its stop would show up in
  // the log.
  Frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"first.begin", "second.begin", "other.begin",
                                           "loose.begin", "second.end"}));
}

TEST_F(RoutineTest, RoutinesDieWithOwnerAndStopWhenItsObjectIsDeactivated) {
  host->StartRoutine(WaitThenMark(log, 0.2, "a"));
  go->SetActive(false);
  Frames(5);
  // Activating the object again must not revive the routine: "a.end" stays absent although its 0.2
  // s have long passed.
  go->SetActive(true);
  Frames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"a.begin"}));

  host->StartRoutine(WaitThenMark(log, 0.2, "b"));
  GameObject::Destroy(go);
  Frames(5);
  EXPECT_EQ(log.back(), "b.begin");
  EXPECT_EQ(headless.engine().routines().RunningCount(), 0);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithWarning) {
  testing_support::LogCapture logs;
  go->SetActive(false);
  // The refused routine leaves no trace in the log because a coroutine body does not run until it
  // is resumed. The returned handle is the null one, which converts to false.
  EXPECT_FALSE(host->StartRoutine(WaitThenMark(log, 0.1, "x")));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(logs.Count(platform::LogLevel::Warning), 1);
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextSuspension) {
  platform::RoutineHandle self;
  auto h = host->StartRoutine([](RoutineHost* host, platform::RoutineHandle& self,
                                 std::vector<std::string>& log) -> Routine {
    co_await platform::NextFrame{};
    // The routine is running here, so the stop is only recorded. The next line still executes, and
    // the following co_await is where the routine ends.
    host->StopRoutine(self);
    log.push_back("still runs to the next wait");
    co_await platform::NextFrame{};
    log.push_back("never");
  }(host, self, log));
  // The handle exists only once StartRoutine has returned. The routine's first wait ensures that
  // it reads self after this assignment.
  self = h;
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"still runs to the next wait"}));
  EXPECT_FALSE(host->IsRoutineRunning(h));
}

TEST_F(RoutineTest, ExceptionEndsRoutineWithErrorLog) {
  testing_support::LogCapture logs;
  // The two throws take different paths: this one leaves the coroutine body and reaches
  // unhandled_exception, while the one below is thrown by the condition, which the runner calls
  // outside the body.
  host->StartRoutine([]() -> Routine {
    co_await platform::NextFrame{};
    throw std::runtime_error("boom");
  }());
  host->StartRoutine([]() -> Routine {
    co_await platform::WaitUntil{[]() -> bool { throw std::runtime_error("bad condition"); }};
  }());
  Frames(2);
  EXPECT_TRUE(logs.Contains("boom"));
  EXPECT_TRUE(logs.Contains("bad condition"));
  EXPECT_EQ(headless.engine().routines().RunningCount(), 0);
}

}  // namespace

namespace {

TEST_F(RoutineTest, TagsAreScopedToTheirOwnerAndOwnerlessRoutinesSurviveSceneObjects) {
  RoutineHost* other = GameObject::Create("other")->AddComponent<RoutineHost>();
  host->StartRoutine("pulse", WaitThenMark(log, 0.1, "mine"));
  other->StartRoutine("pulse", WaitThenMark(log, 0.1, "theirs"));
  // Started directly on the runner without an owner, so destroying objects does not end it. Its
  // 0.3 s wait is over on the third of the four frames.
  auto global = headless.engine().routines().Start(WaitThenMark(log, 0.3, "global"));
  GameObject::Destroy(go);
  GameObject::Destroy(other->gameObject());
  // The two 0.1 s waits are expected to end in this frame although both owners were already passed
  // to Destroy. The 0.2 s wait in the owner test above does not get that far.
  Frames(1);
  EXPECT_TRUE(headless.engine().routines().IsRunning(global));
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"mine.begin", "theirs.begin", "global.begin", "mine.end",
                                           "theirs.end", "global.end"}));
}

}  // namespace

namespace {

// Pulsing icons share one tag: disabling one stops the pulse of every icon.
TEST_F(RoutineTest, StoppingATagStopsItEverywhere) {
  RoutineHost* other = GameObject::Create("other")->AddComponent<RoutineHost>();
  host->StartRoutine("A", WaitThenMark(log, 0.5, "mine"));
  other->StartRoutine("A", WaitThenMark(log, 0.5, "theirs"));
  EXPECT_TRUE(host->IsAnyRoutineWithTagRunning("A"));
  // Called on one component, yet it must also stop the routine the other one started with the same
  // tag.
  other->StopAllRoutinesWithTag("A");
  EXPECT_FALSE(host->IsAnyRoutineWithTagRunning("A"));
  Frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"mine.begin", "theirs.begin"}));
}

TEST_F(RoutineTest, OwnTagFormsReachOnlyThisComponentsRoutines) {
  RoutineHost* other = GameObject::Create("other")->AddComponent<RoutineHost>();
  RoutineHost* idle = GameObject::Create("idle")->AddComponent<RoutineHost>();
  host->StartRoutine("A", WaitThenMark(log, 0.5, "mine"));
  other->StartRoutine("A", WaitThenMark(log, 0.5, "theirs"));
  host->StartRoutine("B", WaitThenMark(log, 0.5, "mine B"));
  // The idle component started nothing, so the own form finds no routine while the form for any
  // owner sees the other two.
  EXPECT_FALSE(idle->IsOwnRoutineWithTagRunning("A"));
  EXPECT_TRUE(idle->IsAnyRoutineWithTagRunning("A"));

  other->StopOwnRoutinesWithTag("A");
  // Must have no effect, since the only "B" routine belongs to host; "mine B.end" in the final log
  // confirms it.
  idle->StopOwnRoutinesWithTag("B");
  EXPECT_FALSE(other->IsOwnRoutineWithTagRunning("A"));
  EXPECT_TRUE(host->IsOwnRoutineWithTagRunning("A"));
  // Still true after other stopped its own routine, because host's "A" is pending.
  EXPECT_TRUE(other->IsAnyRoutineWithTagRunning("A"));
  Frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"mine.begin", "theirs.begin", "mine B.begin", "mine.end",
                                           "mine B.end"}));
}

}  // namespace
