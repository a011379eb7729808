#pragma once
// Runs callbacks once after a delay in seconds, each on its own ownerless routine of the
// engine's runner, and cancels all of its pending callbacks at once. A delay of 0 runs on the
// next frame, never inside ScheduleCallback. There is no per-callback cancel and no
// de-duplication: scheduling the same callback twice runs it twice.
#include <functional>
#include <map>
#include <memory>

#include "platform/core/Routine.h"

class CallbackScheduler {
 public:
  CallbackScheduler();
  // Cancels what is still pending, so no routine calls into a destroyed scheduler.
  ~CallbackScheduler();
  CallbackScheduler(const CallbackScheduler&) = delete;
  CallbackScheduler& operator=(const CallbackScheduler&) = delete;

  void ScheduleCallback(std::function<void()> onCallback, float time);
  void ClearScheduledCallbacks();

  int pendingCount() const { return static_cast<int>(scheduledCallbacks.size()); }
  int lastCallbackId() const { return callbackCounter; }

 private:
  platform::Routine ScheduledCallbackRoutine(std::function<void()> onCallback, float time,
                                             int callbackID);

  std::map<int, platform::RoutineHandle> scheduledCallbacks;
  int callbackCounter = 0;
  std::shared_ptr<int> alive_;  // routines check it after the callback ran
};
