/*
 * Drives a small handler whose states block until released, and checks the order of its log and
 * finish reports. Stepping the engine goes through Update and counts down frame waits, while
 * calling Step directly runs the loop without a frame passing.
 */
#include "presentation/StateHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "testing/HeadlessEngine.h"

namespace {

// States: "idle" (0) waits a frame; "low" (1) and "low2" (1) block until released; "high" (5)
// blocks; "quick" (1) runs two non-blocking actions then blocks.
class TestHandler : public StateHandler {
 public:
  std::vector<std::string> log;

 protected:
  void CreateActionQueue(const State& state) override {
    std::string name = state.value_or("<none>");
    log.push_back("enter " + name);
    if (name == "quick") {
      ScheduleAction([this] { log.push_back("a"); return false; });
      ScheduleAction([this] { log.push_back("b"); return false; });
    }
    if (name == "idle" || name == "<none>") {
      // Gives the absent state the blocking action it must have; without one the loop would spin
      // to its bound.
      ScheduleWaitForFrame(1);
      return;
    }
    ScheduleAction([] { return true; });
  }
  int GetPriorityOfState(const State& state) const override {
    static const std::map<std::string, int> priorities = {
        {"idle", 0}, {"low", 1}, {"low2", 1}, {"quick", 1}, {"high", 5}};
    auto it = state ? priorities.find(*state) : priorities.end();
    // The absent state and unknown names count as priority 0, so any listed state can interrupt
    // them.
    return it == priorities.end() ? 0 : it->second;
  }
};

class StateHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    handler = platform::GameObject::Create("Handler")->AddComponent<TestHandler>();
    finished = handler->OnStateFinished.Connect(
        [this](const StateHandler::State& s) { reports.push_back(s.value_or("<none>")); });
    engine.Step();  // the first pass enters the absent state
  }
  testing_support::HeadlessEngine engine;
  TestHandler* handler = nullptr;
  std::vector<std::string> reports;
  platform::Connection finished;
};

TEST_F(StateHandlerTest, OnlyTheLastRequestWaitsAndPrioritiesDecideInterrupts) {
  handler->SetNextState("low", true);
  engine.Step();
  ASSERT_EQ(handler->CurrentState(), "low");
  handler->SetNextState("idle", true);  // lower: waits for "low" to finish
  // Priority alone does not interrupt: without the flag "high" merely waits, and the next request
  // drops it.
  handler->SetNextState("high", false);
  handler->SetNextState("idle", true);  // replaces "high"
  engine.Step(3);
  EXPECT_EQ(handler->CurrentState(), "low");
  EXPECT_EQ(handler->QueuedStateCount(), 1u);
  // Releases the action "low" is blocked on; its queue is then empty, so the next step reports it
  // and enters "idle".
  handler->FinishedWaitingForAction();
  engine.Step();
  EXPECT_EQ(handler->CurrentState(), "idle");  // followed without a further interrupt
  EXPECT_EQ(reports.back(), "low");

  // "low" has priority 1 against the 0 of "idle", so it cuts in at once.
  handler->SetNextState("low", true);
  engine.Step();
  reports.clear();
  handler->SetNextState("low2", true);  // equal priority cuts short, no report
  engine.Step();
  EXPECT_EQ(handler->CurrentState(), "low2");
  EXPECT_TRUE(reports.empty());
  handler->QueueState("high");
  // "low2" would block until released; interrupting lifts that wait, and passing false lets its
  // finish be reported before "high" is entered.
  handler->Interrupt(false);  // an interrupt that keeps its report
  engine.Step();
  EXPECT_EQ(reports, std::vector<std::string>{"low2"});
  EXPECT_EQ(handler->CurrentState(), "high");
  EXPECT_EQ(handler->CurrentPriority(), 5);
}

TEST_F(StateHandlerTest, FrameWaitsBlockAndLeadingNonBlockingActionsRunAtOnce) {
  handler->log.clear();
  handler->SetNextState("quick", true);
  handler->Step();  // within the same frame
  EXPECT_EQ(handler->log, (std::vector<std::string>{"enter quick", "a", "b"}));
  EXPECT_TRUE(handler->IsWaitingForAction());

  // A three-frame wait blocks for exactly three frames.
  handler->Interrupt(true);
  handler->ScheduleWaitForFrame(3);
  // Blocks after logging, so that no state entry follows in the log.
  handler->ScheduleAction([this] { handler->log.push_back("after"); return true; });
  handler->Step();
  handler->log.clear();
  // Two updates take the count from 3 to 1; the next one reaches 0 and runs the action behind the
  // wait.
  engine.Step(2);
  EXPECT_TRUE(handler->log.empty());
  engine.Step();
  EXPECT_EQ(handler->log, std::vector<std::string>{"after"});
}

TEST_F(StateHandlerTest, AnActionReleasedWhileItRunsDoesNotHang) {
  handler->Interrupt(true);
  handler->ScheduleAction([this] {
    // The release comes before the action returns true. The loop raises its waiting flag before
    // the call and does not raise it again afterwards, so the release holds.
    handler->FinishedWaitingForAction();
    return true;
  });
  handler->ScheduleAction([this] { handler->log.push_back("next"); return false; });
  handler->log.clear();
  handler->Step();
  // Only the front is checked, because the loop then runs out of actions and logs its entry into
  // the absent state.
  EXPECT_EQ(handler->log.front(), "next");
}

}  // namespace
