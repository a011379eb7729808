#pragma once
// How fast the app's loop runs. Settings set the target rate and vertical sync; the loop calls
// FrameLimiter::Wait once a frame, and a window's renderer follows the vertical sync switch.
// Both can hold back a frame: the slower one wins.
#include <functional>

namespace platform {

class FramePacing {
 public:
  static constexpr int kDefaultFrameRate = 60;
  // Frames a second at most; 0 or less: no limit.
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  // Presenting waits for the display's refresh.
  static bool vSync();
  static void SetVSync(bool on);
  // The refresh rate of the display the window is on, as the window last found it;
  // kDefaultFrameRate until a window reports one (headless runs never do).
  static int displayRefreshRate();
  static void SetDisplayRefreshRate(int hertz);
};

class FrameLimiter {
 public:
  using Now = std::function<double()>;  // seconds, steadily rising
  using Sleep = std::function<void(double seconds)>;

  // The steady clock and a thread sleep, unless given.
  explicit FrameLimiter(Now now = nullptr, Sleep sleep = nullptr);

  // Sleeps until the current frame's slot at the target rate is over; the seconds it asked to
  // sleep. Slots follow each other from the first call, so a short oversleep is made up by the
  // next frame; a loop more than a frame late starts afresh rather than rushing to catch up.
  double Wait();

 private:
  Now now_;
  Sleep sleep_;
  double next_ = 0;
  bool started_ = false;
  int rate_ = 0;
};

}  // namespace platform
