#pragma once
// A start-up test that sets the screen's size (a phone's, a tablet's): the size from before the
// test comes back before the start-up state is reset.
#include "platform/gfx/Screen.h"
#include "startup/StartupTestSupport.h"

namespace startup_test {

class ScreenSizeTest : public StartupTest {
 protected:
  void TearDown() override {
    platform::Screen::SetSize(savedWidth_, savedHeight_);
    StartupTest::TearDown();
  }

 private:
  int savedWidth_ = platform::Screen::width();
  int savedHeight_ = platform::Screen::height();
};

}  // namespace startup_test
