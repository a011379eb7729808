/*
 * Checks that positions survive the trip through UILocationInfo's stored fractions, and that the
 * HudCameraOps sizes beneath them are right. The fixture sets up a camera at height 100 whose view
 * measures 5.4 by 9.6 half-units, and expected positions in the view are built from those three
 * numbers. Elements come from Element(), which adds the component and so runs its first placement;
 * tests then change the public fields and ask for positions again.
 */
#include "ui/UILocationInfo.h"

#include <gtest/gtest.h>

#include "foundation/ZVToolScreen.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/input/Collider2D.h"
#include "platform/ui/RectTransform.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"
#include "ui/HudCamera.h"
#include "ui/HudLayout.h"

namespace {

using platform::Camera;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

class UILocationInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Step();
    camera = GameObject::Create("HUDCamera")->AddComponent<Camera>();
    camera->transform()->SetPosition({0, 100, -10});
    // Half-height 9.6 on a 540 by 960 screen gives half-width 9.6 * 540 / 960 = 5.4.
    camera->orthographicSize = 9.6f;
    camera->SetPixelSize(540, 960);
  }
  // A test's HUD query names its own objects, gone with its engine.
  void TearDown() override { savedHud_.Restore(); }

  UILocationInfo* Element(const char* name, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    return go->AddComponent<UILocationInfo>();
  }

  testing_support::HeadlessEngine engine;
  testing_support::HookSnapshot<HudLayout> savedHud_;
  Camera* camera = nullptr;
};

TEST_F(UILocationInfoTest, CameraSizesTreatNarrowPhonesAsTheNarrowestSupported) {
  struct Case {
    const char* screen;
    int width, height;
    float aspect, clamped;
  };
  // In the 600 by 1300 case the real aspect 0.4615 counts as 0.506, so the orthographic size
  // shrinks to 9.6 * 0.4615 / 0.506 = 8.76 and the pixel height to 600 / 0.506 = 1185.8. In the
  // other three the real and counted aspects are equal, which leaves 9.6 and the true pixel
  // height.
  const Case cases[] = {
      {"9:19.5 phone counts as 0.506", 600, 1300, 0.506f, 0.506f},
      {"9:16 phone", 540, 960, 0.5625f, 0.5625f},
      {"3:4 tablet", 768, 1024, 0.75f, 0.75f},
      {"wider than 3:4 keeps its aspect, clamped to 0.75", 1000, 1000, 1.0f, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    camera->SetPixelSize(c.width, c.height);
    float real = static_cast<float>(c.width) / c.height;
    EXPECT_NEAR(HudCameraOps::GetCameraAspect(camera), c.aspect, 1e-4);
    EXPECT_NEAR(HudCameraOps::GetClampedAspect(camera), c.clamped, 1e-4);
    EXPECT_NEAR(HudCameraOps::GetCameraOrthographicSize(camera), 9.6f * real / c.aspect, 1e-4);
    EXPECT_NEAR(HudCameraOps::GetCameraPixelHeight(camera), c.width / c.aspect, 1e-2);
    EXPECT_NEAR(HudCameraOps::GetCameraWidth(camera), 2 * 9.6f * c.aspect, 1e-4);
    EXPECT_FLOAT_EQ(HudCameraOps::GetCameraHeight(camera), 19.2f);
  }
  EXPECT_EQ(HudCameraOps::GetCameraOrthographicSize(nullptr), 0);
}

TEST_F(UILocationInfoTest, DefaultRecordSitsAtTheViewCentreInBothStates) {
  UILocationInfo* info = Element("Plain");
  EXPECT_EQ(info->GetBakedPosition(true), (Vector3{0, 100, 0}));
  EXPECT_EQ(info->GetBakedPosition(false), (Vector3{0, 100, 0}));
  EXPECT_EQ(info->transform()->position(), (Vector3{0, 100, 0}));  // placed when created
}

TEST_F(UILocationInfoTest, PlacesAreFractionsOfTheViewAndTheAnchorPointLandsOnThem) {
  // The view is 5.4 x 9.6 half-units on a 9:16 screen.
  UILocationInfo* info = Element("Counter");
  info->Pos_IN = {1, 1};
  info->Pos_OUT = {1.5f, 1};
  auto* box = info->gameObject()->AddComponent<platform::BoxCollider2D>();
  box->size = {2, 1};
  struct Case {
    UIAnchor anchor;
    Vector2 in;
  };
  // The place (1, 1) is the view's upper-right corner, (5.4, 109.6). The pivot is shifted from it
  // by half the 2 by 1 collider against the anchor's signs: TopRight gives (4.4, 109.1),
  // BottomLeft (6.4, 110.1).
  const Case cases[] = {
      {UIAnchor::TopRight, {5.4f - 1, 109.6f - 0.5f}},
      {UIAnchor::Center, {5.4f, 109.6f}},
      {UIAnchor::BottomLeft, {5.4f + 1, 109.6f + 0.5f}},
      {UIAnchor::CenterLeft, {5.4f + 1, 109.6f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    info->anchor = c.anchor;
    Vector3 in = info->GetBakedPosition(true);
    EXPECT_NEAR(in.x, c.in.x, 1e-4);
    EXPECT_NEAR(in.y, c.in.y, 1e-4);
    // Pos_OUT.x is 0.5 above Pos_IN.x, so the out place lies 0.5 * 5.4 = 2.7 further right
    // whatever the anchor.
    EXPECT_NEAR(info->GetBakedPosition(false).x, c.in.x + 0.5f * 5.4f, 1e-4);
  }
  // Without its own collider the pivot is the anchor, whatever the record says.
  GameObject::DestroyImmediate(box);
  info->anchor = UIAnchor::TopRight;
  EXPECT_NEAR(info->GetBakedPosition(true).x, 5.4f, 1e-4);
}

TEST_F(UILocationInfoTest, BakingAndPlacingAgreeInBothFrames) {
  // In the view (camera centred on the HUD's height) and in a parent's box with an offset.
  GameObject* parent = GameObject::Create("Panel");
  parent->transform()->SetPosition({3, 90, 0});
  auto* parentBox = parent->AddComponent<platform::BoxCollider2D>();
  parentBox->size = {4, 6};
  parentBox->offset = {0.5f, -1};
  UILocationInfo* inView = Element("InView");
  UILocationInfo* inBox = Element("InBox", parent);
  for (UILocationInfo* info : {inView, inBox}) {
    SCOPED_TRACE(info->gameObject()->name());
    auto* own = info->gameObject()->AddComponent<platform::BoxCollider2D>();
    own->size = {1, 2};
    info->anchor = UIAnchor::BottomCenter;
    info->transform()->SetPosition({3.7f, 93.2f, 4});
    Vector3 where = info->transform()->position();
    info->BakePosition(true);
    info->BakePositionSpecial(where.x - 1, where.y - 2, 0, false);
    // Moves the element away first, so the checks below pass only if Reposition brings it back. z
    // stays 4 because the baked position takes z from the transform.
    info->transform()->SetPosition({0, 0, 4});
    info->SetIsIn(true);
    info->Reposition();
    EXPECT_NEAR(info->transform()->position().x, where.x, 1e-4);
    EXPECT_NEAR(info->transform()->position().y, where.y, 1e-4);
    EXPECT_EQ(info->transform()->position().z, 4);
    // The out place is checked for the view element alone: "where" is a world position, and the
    // box case reads the same numbers as local to the parent.
    if (info == inView) {
      // Baking in the view is in world places, so the out place is 1 and 2 units off.
      Vector3 out = info->GetBakedPosition(false);
      EXPECT_NEAR(out.x, where.x - 1, 1e-4);
      EXPECT_NEAR(out.y, where.y - 2, 1e-4);
    }
  }
  // In the box the special place is local to the parent: (1, 1) local is the box's
  // upper-right quarter.
  inBox->BakePositionSpecial(2.5f, 2, 0, true);
  // x is (2.5 - 0.5 + 0) / 2 = 1 and y is (2 + 1 - 1) / 3 = 0.667: the box offset (0.5, -1) is
  // subtracted, the BottomCenter anchor point (0, -1) added, and the result divided by the
  // half-sizes 2 and 3.
  EXPECT_NEAR(inBox->Pos_IN.x, 1, 1e-4);
  EXPECT_NEAR(inBox->Pos_IN.y, (2 + 1 - 1) / 3.0f, 1e-4);
}

TEST_F(UILocationInfoTest, TheHudsWidthLimitsTheFrameAndAFrameOfNoSizeKeepsTheOldPlace) {
  camera->SetPixelSize(1000, 1000);  // a square window: the view is wider than the HUD
  GameObject* hud = GameObject::Create("HUD");
  auto* rect = hud->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {10.8f, 19.2f};
  HudLayout::Get().hud = [hud] { return hud; };
  UILocationInfo* info = Element("Edge");
  info->Pos_IN = {1, 0};
  // The square view has a half-width of 9.6, but half the HUD's 10.8 is smaller, so the fraction 1
  // lands at 5.4.
  EXPECT_NEAR(info->GetBakedPosition(true).x, 5.4f, 1e-4);

  GameObject* flat = GameObject::Create("Flat");
  // Zero width makes halfWidth 0, so Bake logs and returns before it writes; the height of 3 does
  // not help, as both sizes must be positive.
  flat->AddComponent<platform::BoxCollider2D>()->size = {0, 3};
  UILocationInfo* inFlat = Element("InFlat", flat);
  inFlat->Pos_IN = {0.25f, 0.5f};
  testing_support::LogCapture logs;
  inFlat->BakePosition(true);
  EXPECT_EQ(inFlat->Pos_IN, (Vector2{0.25f, 0.5f}));
  EXPECT_TRUE(logs.Contains("cannot bake a place in a frame of no size"));
}

}  // namespace
