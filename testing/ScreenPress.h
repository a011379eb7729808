#pragma once
// A press as a finger makes it: at the widget's place on the screen, through the engine's
// touches and the widgets' raycast. It fails, naming what stands in the way, when the widget
// is off the screen, clipped away, not the widget a touch there reaches, or drawn under
// something opaque. Tests that mean "the player presses this" press this way; a call of the
// widget's handler is for tests of the code behind it.
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Camera.h"

namespace platform {
class Selectable;
class Component;
}  // namespace platform

namespace testing_support {

class HeadlessEngine;

// A phone's screen for a test of panels outside the game's scenes: a camera as the HUD's at
// 540 x 960, the widgets laid out as a drawn frame lays them out, and the engine's touches
// reaching them. All of it goes with the object.
class TouchScreen {
 public:
  explicit TouchScreen(HeadlessEngine& engine);
  ~TouchScreen();
  TouchScreen(const TouchScreen&) = delete;
  TouchScreen& operator=(const TouchScreen&) = delete;
  platform::Camera* camera() const { return camera_.Get(); }

 private:
  int savedWidth_, savedHeight_;
  platform::Handle<platform::Camera> camera_;
  platform::Connection widgets_;
};

// Finger down on one frame and up on the next, at the widget's centre.
::testing::AssertionResult PressWidget(HeadlessEngine& engine, const platform::Selectable* widget);
// The same for the widget on a component's object (a button script, a cell).
::testing::AssertionResult PressWidget(HeadlessEngine& engine, const platform::Component* onObject);

// Whether a finger could press it now, without pressing; `at` gets the point it would press.
::testing::AssertionResult Pressable(const platform::Selectable* widget, platform::Vector2* at = nullptr);

}  // namespace testing_support

// EXPECT_PRESS(engine, button): presses and fails the test (going on) when it cannot.
#define EXPECT_PRESS(engine, widget) EXPECT_TRUE(::testing_support::PressWidget((engine), (widget)))
#define ASSERT_PRESS(engine, widget) ASSERT_TRUE(::testing_support::PressWidget((engine), (widget)))
