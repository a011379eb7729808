/*
 * Checks the camera, layout and orientation helpers of ZVTool against a headless engine. The
 * fixture builds a tagged main camera and a component to run routines on; a test then sets pixel
 * sizes or rectangles, calls a helper and reads the numbers back. Routines move on through
 * engine.Step, so elapsed time is a matter of counting frames. The HUD camera provider outlives a
 * single test, which is why teardown clears it.
 */
#include "foundation/ZVToolScreen.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "testing/HeadlessEngine.h"

namespace {

using platform::Camera;
using platform::GameObject;
using platform::RectTransform;
using platform::Vector3;

// Adds no behaviour; the scroll tests just need a live component to call StartRoutine on.
class RoutineHost : public platform::Component {};

class ZVToolScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera = GameObject::Create("Main")->AddComponent<Camera>();
    camera->gameObject()->SetTag("MainCamera");
    host = GameObject::Create("Host")->AddComponent<RoutineHost>();
    engine.Step();
  }
  // A test may register a lambda holding a raw pointer to a camera of its own engine. Without this
  // reset a later test could call it after that engine is gone.
  void TearDown() override { ZVTool::SetHudCameraProvider(nullptr); }

  static RectTransform* Rect(const char* name, GameObject* parent, platform::Vector2 size) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->Apply();
    return rt;
  }

  testing_support::HeadlessEngine engine;
  Camera* camera = nullptr;
  RoutineHost* host = nullptr;
};

TEST_F(ZVToolScreenTest, ConvertBaseOnAspectRunsFromPhoneToTablet) {
  struct Case {
    int width, height;
    float expected;
  };
  // The aspect is width over height. 540/960 = 0.5625 gives the first value, 720/960 = 0.75 the
  // second, and 630/960 = 0.65625 lies halfway, hence 15. Wider screens stay at 20. The lower
  // limit is 0.506 rather than 0.5625, so at 0.5 the line runs on below the first value: 10 -
  // 0.0565 / 0.1875 * 10, about 6.99.
  const Case cases[] = {{540, 960, 10},
                        {630, 960, 15},
                        {720, 960, 20},
                        {1200, 960, 20},
                        {480, 960, 10 + (0.506f - 0.5625f) / 0.1875f * 10}};
  for (const Case& c : cases) {
    camera->SetPixelSize(c.width, c.height);
    EXPECT_NEAR(ZVTool::ConvertBaseOnAspect(10, 20), c.expected, 1e-3) << c.width;
  }
  // The HUD's camera wins over the main camera once it is registered.
  Camera* hud = GameObject::Create("HUD")->AddComponent<Camera>();
  // The two cameras sit at opposite ends of the range, 20 for the HUD and 10 for the main one, so
  // the result tells which of them was read.
  hud->SetPixelSize(720, 960);
  camera->SetPixelSize(540, 960);
  ZVTool::SetHudCameraProvider([hud] { return hud; });
  EXPECT_NEAR(ZVTool::ConvertBaseOnAspect(10, 20), 20, 1e-4);
}

TEST_F(ZVToolScreenTest, ResizeCameraKeepsTheVisibleWidthOnTallScreens) {
  // At an aspect of 0.45, size 12 shows 2 * 12 * 0.45 = 10.8 units across. On the 0.75 screen
  // below, the size stops at 9.6012 and the view is wider instead.
  camera->SetPixelSize(1080, 2400);
  ZVTool::ResizeCamera(camera);
  EXPECT_NEAR(camera->orthographicSize, 12, 1e-4);
  camera->SetPixelSize(1536, 2048);
  ZVTool::ResizeAllCameras();
  EXPECT_NEAR(camera->orthographicSize, 9.6012f, 1e-4);
}

TEST_F(ZVToolScreenTest, ConvertCameraPositionCarriesTheScreenPoint) {
  camera->SetPixelSize(500, 1000);
  camera->orthographicSize = 5;  // 100 px per unit
  Camera* hud = GameObject::Create("HUD")->AddComponent<Camera>();
  hud->SetPixelSize(500, 1000);
  hud->orthographicSize = 10;
  // The HUD camera is moved away from the main one, so the helper must go through screen pixels
  // and not reuse world offsets. At size 10 the HUD has 50 px per unit, which puts the point 1
  // right and 10 up at 50 px and 500 px from the centre.
  hud->transform()->SetPosition({0, 100, 0});
  Vector3 p = ZVTool::ConvertCameraPosition({1, 110, 0}, hud, camera);
  EXPECT_NEAR(p.x, 0.5f, 1e-4);  // 50 px right and 500 px up of the centre, at 100 px per unit
  EXPECT_NEAR(p.y, 5, 1e-4);
}

TEST_F(ZVToolScreenTest, TextContainersFollowTheirLabelsWithAFloor) {
  RectTransform* box = Rect("Box", nullptr, {3, 3});
  auto* label = box->gameObject()->AddComponent<platform::Label>();
  // The text width plus 0.5 padding is below the minimum of 2, so the minimum wins. The height
  // must stay at 3, as the horizontal call changes one axis.
  ZVTool::AdjustHorizontalTextContainer(box, label, 0.5f, 2);  // empty label
  EXPECT_FLOAT_EQ(box->width(), 2);
  EXPECT_FLOAT_EQ(box->height(), 3);
  label->SetText("Hello");
  ZVTool::AdjustHorizontalTextContainer(box, label, 0.5f, 0);
  EXPECT_FLOAT_EQ(box->width(), label->preferredWidth() + 0.5f);
  ZVTool::AdjustVerticalTextContainer(box, label, 0.1f, 0);
  EXPECT_FLOAT_EQ(box->height(), label->preferredHeight() + 0.1f);
}

TEST_F(ZVToolScreenTest, SynchronizeGivesAutoSizedLabelsTheSmallestSize) {
  auto make = [](const char* text, bool autosize, float width) {
    RectTransform* rt = Rect("L", nullptr, {width, 1});
    auto* l = rt->gameObject()->AddComponent<platform::Label>();
    l->SetText(text);
    // Without wrapping, the long text can fit a width of 2 only by shrinking, which forces the
    // narrow label below fontSizeMax.
    l->wordWrap = false;
    l->enableAutoSizing = autosize;
    l->fontSizeMax = 1;
    l->fontSize = 0.7f;
    return l;
  };
  platform::Label* narrow = make("A long slot name", true, 2);
  platform::Label* wide = make("Slot", true, 10);
  platform::Label* fixed = make("Fixed", false, 2);
  // A list without auto-sized labels yields no common size, so the fixed label must keep its 0.7.
  ZVTool::SynchronizeLabelAutosize({fixed}, true);
  EXPECT_TRUE(!fixed->enableAutoSizing && fixed->fontSize == 0.7f);
  // The null entry must be skipped, and the fixed label must neither take part in the minimum nor
  // receive it.
  ZVTool::SynchronizeLabelAutosize({narrow, nullptr, wide, fixed}, true);
  EXPECT_LT(narrow->fontSize, 1);
  EXPECT_EQ(wide->fontSize, narrow->fontSize);
  EXPECT_FALSE(wide->enableAutoSizing);
  EXPECT_EQ(fixed->fontSize, 0.7f);
  float before = wide->fontSize;
  ZVTool::SynchronizeLabelAutosize({narrow, wide}, false);  // no longer auto-sized: unchanged
  EXPECT_EQ(wide->fontSize, before);
}

TEST_F(ZVToolScreenTest, ScrollToItemMovesLinearlyToTheItem) {
  RectTransform* view = Rect("View", nullptr, {4, 4});
  RectTransform* content = Rect("Content", view->gameObject(), {4, 10});
  RectTransform* item = Rect("Row", content->gameObject(), {4, 1});
  item->anchoredPosition = {0, -3};
  item->Apply();
  // Half a second is 30 frames at the engine's step. StartRoutine already runs the first of them,
  // so 15 further steps make 16, and the content stands at 2.5 * 16 / 30, about 1.33.
  host->StartRoutine(ZVTool::ScrollItemToTop(view, content, item, 0.5f));
  engine.Step(15);  // the first step ran on start: 16 frames of the 30
  EXPECT_NEAR(content->anchoredPosition.y, 2.5f * 16 / 30, 1e-3);
  engine.Step(30);
  EXPECT_NEAR(content->anchoredPosition.y, 2.5f, 1e-4);  // 3 up, less half the row
  EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-4);
}

TEST_F(ZVToolScreenTest, ScrollToItemAlreadyInPlaceStays) {
  RectTransform* view = Rect("View", nullptr, {4, 4});
  RectTransform* content = Rect("Content", view->gameObject(), {4, 10});
  RectTransform* item = Rect("Row", content->gameObject(), {4, 1});
  // The item already sits at the target with offset 0, so a full run of frames must not move the
  // content.
  host->StartRoutine(ZVTool::ScrollToItem(view, content, item, 0.3f, 0));
  engine.Step(30);
  EXPECT_EQ(content->anchoredPosition, (platform::Vector2{0, 0}));
  // With zero duration the move finishes inside StartRoutine, so the position is checked without
  // stepping the engine. The offset of 1 puts the content one unit lower.
  host->StartRoutine(ZVTool::ScrollToItem(view, content, item, 0, 1));  // no time: jumps
  EXPECT_EQ(content->anchoredPosition, (platform::Vector2{0, -1}));
}

TEST_F(ZVToolScreenTest, OrientationChangesAfterATenthOfASecond) {
  platform::Screen::SetOrientation(platform::ScreenOrientation::LandscapeLeft);
  ZVTool::RunRoutine(ZVTool::ChangeOrientation(platform::ScreenOrientation::Portrait));
  // A tenth of a second is six frames. Three steps are too few for the change, while eight in
  // total are past it.
  engine.Step(3);
  EXPECT_EQ(platform::Screen::orientation(), platform::ScreenOrientation::LandscapeLeft);
  engine.Step(5);
  EXPECT_EQ(platform::Screen::orientation(), platform::ScreenOrientation::Portrait);
  EXPECT_EQ(ZVTool::GetCurrentPlatform(), RuntimePlatform::Android);
  EXPECT_FALSE(ZVTool::IsChromeOs());
}

}  // namespace
