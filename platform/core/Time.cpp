/*
 * Reads the current engine's frame time and hands it out as float or double. Without an engine the
 * scale reads 1 and the other values 0.
 */
#include "platform/core/Time.h"

#include "platform/core/FrameServices.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
const TimeState* State() {
  FrameServices* engine = FrameServices::Current();
  return engine ? &engine->time() : nullptr;
}
}  // namespace

float Time::time() {
  // A float keeps about seven digits: past 100000 s it moves in steps of about 0.008 s.
  return static_cast<float>(timeAsDouble());
}
float Time::unscaledTime() {
  return static_cast<float>(unscaledTimeAsDouble());
}
double Time::timeAsDouble() {
  return State() ? State()->time : 0.0;
}
double Time::unscaledTimeAsDouble() {
  return State() ? State()->unscaledTime : 0.0;
}
float Time::timeScale() {
  return State() ? static_cast<float>(State()->timeScale) : 1.0f;
}

void Time::SetTimeScale(float scale) {
  FrameServices* engine = FrameServices::Current();
  if (!engine) return;
  // Written as a negation so that NaN, for which >= is false, is refused as well; 0 passes.
  if (!(scale >= 0)) {
    LogError("Time", "time scale must be zero or more");
    return;
  }
  engine->mutableTime().timeScale = scale;
}

int64_t Time::frameCount() {
  return State() ? State()->frameCount : 0;
}

double Time::realtimeSinceStartup() {
  FrameServices* engine = FrameServices::Current();
  return engine ? engine->clock().Now() - engine->time().realtimeOrigin : 0.0;
}

}  // namespace platform
