// The scripted player's finger reaches only the screen: a press at a place past its edge is
// refused and said, though a touch there would still find the widget, and one within it goes
// down through the engine's touches.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/Autoplay.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"
#include "testing/ScreenPress.h"

namespace {

// The touch screen's camera shows 50 pixels a unit on 540 x 960, the world origin at its middle.
struct FingerCase {
  const char* where;
  platform::Vector3 at;
  bool reached;
};

const FingerCase kFingerCases[] = {
    {"the middle", {0, 0, 0}, true},
    {"by the left edge", {-5.3f, 0, 0}, true},
    {"past the right edge", {5.6f, 0, 0}, false},
    {"past the left edge", {-5.6f, 2, 0}, false},
    {"above the top", {0, 9.8f, 0}, false},
    {"below the bottom", {0, -9.8f, 0}, false},
    {"where a raid fight turns the cameras", {0, 200, 0}, false},
};

class AutoplayFingerTest : public ::testing::Test {
 protected:
  void TearDown() override { ZVTool::SharedRandom() = random_; }

  platform::Button* ButtonAt(platform::Vector3 at) {
    platform::GameObject* go = platform::GameObject::Create("Target");
    go->transform()->SetPosition(at);
    go->AddComponent<platform::RectTransform>()->sizeDelta = {1, 1};
    go->AddComponent<platform::Image>();
    return go->AddComponent<platform::Button>();
  }

  // The player seeds the shared draws: they are put back.
  std::mt19937 random_ = ZVTool::SharedRandom();
  testing_support::HeadlessEngine engine_;
  testing_support::TouchScreen screen_{engine_};
};

TEST_F(AutoplayFingerTest, PressesOnlyWithinTheScreen) {
  for (const FingerCase& c : kFingerCases) {
    SCOPED_TRACE(c.where);
    platform::Button* button = ButtonAt(c.at);
    engine_.Step();
    {
      testing_support::LogCapture log;
      Autoplay autoplay(engine_.engine(), 10, 1);
      ScriptedPlayer& player = autoplay;
      EXPECT_EQ(player.PressButton(screen_.camera(), button), c.reached);
      EXPECT_EQ(player.TouchDown(), c.reached);
      EXPECT_EQ(log.Contains("a finger cannot press Target: it is off the screen"), !c.reached);
      autoplay.BeforeFrame();  // the finger goes up
      engine_.Step();
    }
    {
      testing_support::LogCapture log;
      Autoplay autoplay(engine_.engine(), 10, 1);
      ScriptedPlayer& player = autoplay;
      EXPECT_EQ(player.PressOnScreen(screen_.camera(), c.at), c.reached);
      EXPECT_EQ(player.TouchDown(), c.reached);
      EXPECT_EQ(log.Contains("it is off the screen"), !c.reached);
      autoplay.BeforeFrame();
      engine_.Step();
    }
    platform::GameObject::DestroyImmediate(button->gameObject());
  }
}

}  // namespace
