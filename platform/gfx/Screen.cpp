/*
 * Keeps the screen settings in file-level variables that the static getters and setters read and
 * write directly; nothing here calls the platform.
 */
#include "platform/gfx/Screen.h"

#include <algorithm>

namespace platform {
namespace {
int gWidth = 540;
int gHeight = 960;
ScreenOrientation gOrientation = ScreenOrientation::Portrait;
int gSleepTimeout = Screen::kSystemSetting;
bool gLandscapeLeft = true;
bool gLandscapeRight = true;
}  // namespace

int Screen::width() {
  return gWidth;
}
int Screen::height() {
  return gHeight;
}
void Screen::SetSize(int width, int height) {
  // Held to at least 1, so a window reported as 0 x 0 is kept as 1 x 1 and dividing by either side
  // stays defined.
  gWidth = std::max(1, width);
  gHeight = std::max(1, height);
}
ScreenOrientation Screen::orientation() {
  return gOrientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
  gOrientation = orientation;
}
bool Screen::autorotateToLandscapeLeft() {
  return gLandscapeLeft;
}
bool Screen::autorotateToLandscapeRight() {
  return gLandscapeRight;
}
void Screen::SetLandscapeAutorotation(bool left, bool right) {
  gLandscapeLeft = left;
  gLandscapeRight = right;
}
int Screen::sleepTimeout() {
  return gSleepTimeout;
}
void Screen::SetSleepTimeout(int seconds) {
  gSleepTimeout = seconds;
}

}  // namespace platform
