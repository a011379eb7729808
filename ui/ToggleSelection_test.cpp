/*
 * Checks the highlight's anchors and the reported indexes for instant jumps, timed slides and a
 * count below one. Make connects its listener before the selector wakes, so seen begins with the 0
 * that Awake reports. Slides are read part way by waiting for less than their time.
 */
#include "ui/ToggleSelection.h"

#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "ui/WidgetTestFixture.h"

namespace {

class ToggleSelectionTest : public WidgetTestFixture {
 protected:
  ToggleSelection* Make(int count, float animTime) {
    platform::RectTransform* bar = Rect("Bar", nullptr, {6, 1});
    platform::RectTransform* light = Rect("Highlight", bar->gameObject(), {0, 0});
    platform::DeferAwakeScope defer;
    auto* toggle = bar->gameObject()->AddComponent<ToggleSelection>();
    toggle->highlight = light;
    toggle->selectionCount = count;
    toggle->highlightAnimTime = animTime;
    changes = toggle->onSelectionChanged.Connect([this](int i) { seen.push_back(i); });
    return toggle;
  }
  std::vector<int> seen;
  platform::Connection changes;
};

TEST_F(ToggleSelectionTest, StartsOnTheFirstSegmentAndWrapsAround) {
  ToggleSelection* toggle = nullptr;
  { toggle = Make(3, 0); }
  EXPECT_EQ(seen, std::vector<int>{0});
  EXPECT_FLOAT_EQ(toggle->xWidth, 1.0f / 3);
  toggle->SetSelection(2, false);
  // From index 2 of three, (2 + 1) % 3 wraps to 0.
  toggle->Toggle();
  EXPECT_EQ(toggle->selectedIndex, 0);
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 0}));
  platform::RectTransform* light = toggle->highlight.Get();
  EXPECT_FLOAT_EQ(light->anchorMin.x, 0);
  EXPECT_FLOAT_EQ(light->anchorMax.x, 1.0f / 3);
  EXPECT_FLOAT_EQ(light->anchorMax.y, 1);
  // A third of the bar's width of 6.
  EXPECT_FLOAT_EQ(light->width(), 2);
  toggle->selectedIndex = 1;  // alone it moves nothing and raises nothing
  EXPECT_FLOAT_EQ(light->anchorMin.x, 0);
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ToggleSelectionTest, SlideReportsAtOnceAndArrivesAfterItsTime) {
  ToggleSelection* toggle = Make(4, 0.5f);
  engine.Step(1, dt);
  seen.clear();
  toggle->Toggle();
  EXPECT_EQ(seen, std::vector<int>{1});  // before the slide has moved
  platform::RectTransform* light = toggle->highlight.Get();
  // Half of the slide's 0.5 s. The left anchor must lie strictly between 0 and its target, 1 / 4,
  // whatever the easing.
  Wait(0.25);
  EXPECT_GT(light->anchorMin.x, 0);
  EXPECT_LT(light->anchorMin.x, 0.25f);
  Wait(0.3);
  EXPECT_FLOAT_EQ(light->anchorMin.x, 0.25f);
  EXPECT_FLOAT_EQ(light->anchorMax.x, 0.5f);
  toggle->SetSelection(3, true);  // a new slide replaces a running one
  // If the slide to segment 3 kept running, it could end last and leave the highlight at 0.75.
  toggle->SetSelection(0, true);
  Wait(0.6);
  EXPECT_FLOAT_EQ(light->anchorMin.x, 0);
}

TEST_F(ToggleSelectionTest, CountBelowOneIsLoggedAndTakenAsOne) {
  logs.Clear();
  ToggleSelection* toggle = Make(0, 0);
  (void)toggle;
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 1);
  // With the count taken as 1, (0 + 1) % 1 stays at 0.
  toggle->Toggle();
  EXPECT_EQ(toggle->selectedIndex, 0);
}

}  // namespace
