#pragma once
// The process-wide one-shot delays of ZVTool, on one CallbackScheduler. The game's restart
// clears them; other schedulers (e.g. per raid debuff) are not touched by the clear.
#include <functional>

#include "foundation/CallbackScheduler.h"

namespace ZVTool {

void ScheduleCallback(std::function<void()> onCallback, float time);
void ClearScheduledCallbacks();
CallbackScheduler& scheduledCallbacks();

}  // namespace ZVTool
