#include "platform/core/FrameLimiter.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {

int gTargetFrameRate = FramePacing::kDefaultFrameRate;
bool gVSync = true;
int gDisplayRefreshRate = FramePacing::kDefaultFrameRate;

}  // namespace

int FramePacing::targetFrameRate() {
  return gTargetFrameRate;
}

void FramePacing::SetTargetFrameRate(int framesPerSecond) {
  gTargetFrameRate = framesPerSecond;
}

bool FramePacing::vSync() {
  return gVSync;
}

void FramePacing::SetVSync(bool on) {
  gVSync = on;
}

int FramePacing::displayRefreshRate() {
  return gDisplayRefreshRate;
}

void FramePacing::SetDisplayRefreshRate(int hertz) {
  // Drivers report 0 when they do not know; the last known rate stays then.
  if (hertz > 0) gDisplayRefreshRate = hertz;
}

FrameLimiter::FrameLimiter(Now now, Sleep sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {
  if (!now_) {
    now_ = [] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
    };
  }
  if (!sleep_) {
    sleep_ = [](double seconds) {
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    };
  }
}

double FrameLimiter::Wait() {
  int rate = FramePacing::targetFrameRate();
  double now = now_();
  if (rate <= 0) {
    started_ = false;
    return 0;
  }
  double period = 1.0 / rate;
  if (!started_ || rate != rate_) {
    // The frame that just ended began about a period ago; its slot ends now.
    started_ = true;
    rate_ = rate;
    next_ = now;
    return 0;
  }
  next_ += period;
  if (now > next_ + period) next_ = now;  // too late to keep the beat: begin again from here
  double wait = next_ - now;
  if (wait <= 0) return 0;
  sleep_(wait);
  return wait;
}

}  // namespace platform
