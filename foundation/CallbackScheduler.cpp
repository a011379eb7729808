/*
 * Starts one engine routine per scheduled callback and keeps its handle under an id, so that a
 * clear can stop those still waiting. When its wait ends, a routine runs the callback and then
 * removes its own entry. The callback may clear, refill or destroy the scheduler, so members are
 * touched again only after the alive token is checked.
 */
#include "foundation/CallbackScheduler.h"

#include "platform/engine/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineRunner.h"

CallbackScheduler::CallbackScheduler() : alive_(std::make_shared<int>(0)) {}

CallbackScheduler::~CallbackScheduler() {
  ClearScheduledCallbacks();
}

void CallbackScheduler::ScheduleCallback(std::function<void()> onCallback, float time) {
  platform::Engine* engine = platform::Engine::Current();
  if (!engine) {
    platform::LogError("CallbackScheduler", "no engine is running; callback dropped");
    return;
  }
  int id = ++callbackCounter;
  // Insert first: the routine runs up to its wait inside Start.
  scheduledCallbacks[id] = {};
  platform::RoutineHandle handle =
      engine->routines().Start(ScheduledCallbackRoutine(std::move(onCallback), time, id));
  auto it = scheduledCallbacks.find(id);
  if (it != scheduledCallbacks.end()) it->second = handle;
}

platform::Routine CallbackScheduler::ScheduledCallbackRoutine(std::function<void()> onCallback,
                                                              float time, int callbackID) {
  // Kept in the routine's own frame, so it can be read after the scheduler is gone.
  std::weak_ptr<int> alive = alive_;
  co_await platform::WaitForSeconds{time};
  auto it = scheduledCallbacks.find(callbackID);
  // Taken before the callback runs, while the id still belongs to this routine.
  platform::RoutineHandle mine =
      it != scheduledCallbacks.end() ? it->second : platform::RoutineHandle{};
  if (onCallback) onCallback();
  if (alive.expired()) co_return;  // the callback destroyed its scheduler
  // A clear during the callback may have handed this id to a new callback: leave that one be.
  it = scheduledCallbacks.find(callbackID);
  if (it != scheduledCallbacks.end() && it->second == mine) scheduledCallbacks.erase(it);
}

void CallbackScheduler::ClearScheduledCallbacks() {
  std::map<int, platform::RoutineHandle> pending;
  // The map is emptied even when no engine is left to stop the routines.
  pending.swap(scheduledCallbacks);
  callbackCounter = 0;
  platform::Engine* engine = platform::Engine::Current();
  if (!engine) return;
  for (const auto& [id, handle] : pending) engine->routines().Stop(handle);
}
