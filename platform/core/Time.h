#pragma once
// Frame time of the running engine. Values are fixed for the whole frame; scaled time follows
// timeScale, unscaled time ignores it. All read 0 when no engine exists.
#include <cstdint>

namespace platform {

struct TimeState {
  double time = 0;
  double unscaledTime = 0;
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double timeScale = 1;
  double maximumDeltaTime = 0;  // 0: no clamp
  int64_t frameCount = 0;
  double realtimeOrigin = 0;
};

namespace detail {
// The running engine's time (the innermost engine's), null without one. Read inline: scripts
// ask for the frame's time thousands of times a frame.
inline const TimeState* g_time = nullptr;
}  // namespace detail

class Time {
 public:
  static float deltaTime() {
    return detail::g_time ? static_cast<float>(detail::g_time->deltaTime) : 0.0f;
  }
  static float unscaledDeltaTime() {
    return detail::g_time ? static_cast<float>(detail::g_time->unscaledDeltaTime) : 0.0f;
  }
  static float time();
  static float unscaledTime();
  // Double-precision forms for long sessions and timers.
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float timeScale();
  // Negative scales are refused and logged.
  static void SetTimeScale(float scale);
  static int64_t frameCount();
  // Seconds since the engine started, read from the clock now (not frame-fixed).
  static double realtimeSinceStartup();
};

}  // namespace platform
