#include "platform/gfx/Screen.h"

#include <algorithm>

namespace platform {
namespace {
int gWidth = 540;
int gHeight = 960;
ScreenOrientation gOrientation = ScreenOrientation::Portrait;
int gSleepTimeout = Screen::kSystemSetting;
}  // namespace

int Screen::width() {
  return gWidth;
}
int Screen::height() {
  return gHeight;
}
void Screen::SetSize(int width, int height) {
  gWidth = std::max(1, width);
  gHeight = std::max(1, height);
}
ScreenOrientation Screen::orientation() {
  return gOrientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
  gOrientation = orientation;
}
int Screen::sleepTimeout() {
  return gSleepTimeout;
}
void Screen::SetSleepTimeout(int seconds) {
  gSleepTimeout = seconds;
}

}  // namespace platform
