/*
 * Runs states as queues of actions, driven once a frame by Update. The loop pops actions until one
 * blocks; an empty queue ends the state and builds the queue of the next one. Interrupting works
 * by emptying that queue and lifting the wait, so the change of state itself happens in the
 * following Step.
 */
#include "presentation/StateHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

void StateHandler::SetNextState(const State& nextState, bool shouldInterrupt) {
  queuedStates_.clear();
  if (nextState) queuedStates_.push_back(*nextState);
  if (shouldInterrupt && GetPriorityOfState(nextState) >= currentPriority_) Interrupt(true);
}

void StateHandler::Interrupt(bool skipCallback) {
  interruptSkip_ = skipCallback;
  actionQueue_.clear();
  waitingForAction_ = false;
  waitFrames_ = 0;
}

void StateHandler::SetupNextState() {
  State next;
  if (!queuedStates_.empty()) {
    next = std::move(queuedStates_.front());
    queuedStates_.pop_front();
  }
  // Runs while currentState_ and currentPriority_ still describe the state being left.
  CreateActionQueue(next);
  currentPriority_ = GetPriorityOfState(next);
  currentState_ = std::move(next);
}

void StateHandler::Update() {
  // The wait ends and the loop goes on in the same frame: a wait of 3 counts 2, 1, 0 and resumes
  // in the third update.
  if (waitFrames_ > 0 && --waitFrames_ == 0) waitingForAction_ = false;
  Step();
}

void StateHandler::Step() {
  // Bounded: a subclass whose absent state never blocks would otherwise spin here forever.
  for (int guard = 0; guard < 10000 && !waitingForAction_; ++guard) {
    if (actionQueue_.empty()) {
      // Reported before the next state is taken, so a listener can still queue or replace it.
      if (!OnStateFinished.Empty() && !interruptSkip_) OnStateFinished.Invoke(currentState_);
      interruptSkip_ = false;
      SetupNextState();
      continue;
    }
    // Moved out before it runs, so an action that interrupts its own state does not destroy itself
    // by clearing the queue.
    StateAction action = std::move(actionQueue_.front());
    actionQueue_.pop_front();
    waitingForAction_ = true;  // what the action starts may finish before it returns
    bool blocks = action && action();
    if (!blocks) waitingForAction_ = false;
  }
}

void StateHandler::ScheduleWaitForFrame(int frames) {
  actionQueue_.push_back([this, frames] {
    waitFrames_ = frames < 1 ? 1 : frames;
    return true;
  });
}

void StateHandler::ScheduleDebug(std::string message) {
  actionQueue_.push_back([message = std::move(message)] {
    platform::LogInfo("presentation", message);
    return false;
  });
}

void StateHandler::ScheduleMoveObject(platform::GameObject* go, platform::Vector3 position) {
  platform::Handle<platform::GameObject> handle(go);
  actionQueue_.push_back([handle, position] {
    if (platform::GameObject* target = handle.Get()) target->transform()->SetPosition(position);
    return false;
  });
}

void StateHandler::ScheduleObjectActive(platform::GameObject* go, bool enabled) {
  platform::Handle<platform::GameObject> handle(go);
  actionQueue_.push_back([handle, enabled] {
    if (platform::GameObject* target = handle.Get()) target->SetActive(enabled);
    return false;
  });
}
