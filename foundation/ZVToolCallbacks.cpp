/*
 * Forwards ZVTool's free functions to one CallbackScheduler, a function static built on first use,
 * so all callers share its pending delays.
 */
#include "foundation/ZVToolCallbacks.h"

namespace ZVTool {

CallbackScheduler& scheduledCallbacks() {
  static CallbackScheduler scheduler;
  return scheduler;
}

void ScheduleCallback(std::function<void()> onCallback, float time) {
  scheduledCallbacks().ScheduleCallback(std::move(onCallback), time);
}

void ClearScheduledCallbacks() {
  scheduledCallbacks().ClearScheduledCallbacks();
}

}  // namespace ZVTool
