#pragma once
// A prioritised state machine of queued actions. Entering a state turns it into a queue of small
// actions; one loop, stepped every frame, runs them in order, waits where an action blocks and,
// when the queue runs dry, reports the finished state and enters the next one. A request may cut
// the running state short only with a priority at least the running one's.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
}

class StateHandler : public platform::Component {
 public:
  // True: the action started something that takes time; the loop waits for
  // FinishedWaitingForAction. False: done, the loop goes on at once.
  using StateAction = std::function<bool()>;
  // A state name; nullopt is the absent state (nothing queued).
  using State = std::optional<std::string>;

  platform::Event<const State&> OnStateFinished;

  // At most this one state waits afterwards; with shouldInterrupt and a priority at least the
  // running one's, the running state is cut short without a finished report.
  virtual void SetNextState(const State& nextState, bool shouldInterrupt);
  void QueueState(const std::string& state) { queuedStates_.push_back(state); }
  void ClearQueuedStates() { queuedStates_.clear(); }
  void Interrupt(bool skipCallback);
  void FinishedWaitingForAction() { waitingForAction_ = false; }

  const State& CurrentState() const { return currentState_; }
  int CurrentPriority() const { return currentPriority_; }
  bool IsWaitingForAction() const { return waitingForAction_; }
  size_t QueuedStateCount() const { return queuedStates_.size(); }
  size_t ActionCount() const { return actionQueue_.size(); }

  // Ready-made actions, appended to the current action queue.
  void ScheduleWaitForFrame(int frames);
  void ScheduleDebug(std::string message);
  void ScheduleMoveObject(platform::GameObject* go, platform::Vector3 position);
  void ScheduleObjectActive(platform::GameObject* go, bool enabled);
  void ScheduleAction(StateAction action) { actionQueue_.push_back(std::move(action)); }

  // One pass of the loop: runs actions until one blocks or, with nothing queued, the state
  // machine has entered a state that blocks. Called every frame; tests may call it directly.
  void Step();

 protected:
  // Appends the actions of a state (also of the absent state) to the action queue. The absent
  // state must yield at least one blocking action.
  virtual void CreateActionQueue(const State& state) = 0;
  virtual int GetPriorityOfState(const State& state) const = 0;

  void Update() override;
  void ClearActions() { actionQueue_.clear(); }
  // For an action that could not start what it would wait for: it blocks this many frames
  // instead, so a state never runs through without a pause.
  bool BlockForFrames(int frames) {
    waitFrames_ = frames < 1 ? 1 : frames;
    return true;
  }
  void ClearStates() { queuedStates_.clear(); }

 private:
  void SetupNextState();

  State currentState_;
  std::deque<std::string> queuedStates_;
  int currentPriority_ = 0;
  std::deque<StateAction> actionQueue_;
  bool waitingForAction_ = false;
  bool interruptSkip_ = false;
  int waitFrames_ = 0;  // frames left of a frame wait
};
