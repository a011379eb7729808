#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/input/Collider2D.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PhysicsWorld2D.h"
#include "testing/HeadlessEngine.h"

using platform::GameObject;
using platform::Input;
using platform::TouchPhase;

namespace {

class InputTest : public ::testing::Test {
 protected:
  testing_support::HeadlessEngine headless;
  platform::InputSystem& input = headless.engine().input();
};

TEST_F(InputTest, TouchPhasesAcrossFramesAndATapWithinOneFrame) {
  input.FeedTouch(3, TouchPhase::Began, {10, 10});
  headless.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  headless.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  input.FeedTouch(3, TouchPhase::Moved, {15, 10});
  headless.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 5);
  input.FeedTouch(3, TouchPhase::Ended, {15, 10});
  headless.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  headless.Step();
  EXPECT_EQ(Input::touchCount(), 0);

  input.FeedTouch(7, TouchPhase::Began, {1, 1});
  input.FeedTouch(7, TouchPhase::Ended, {1, 1});
  headless.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  headless.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputTest, MouseEdgesAndBackKeyEvent) {
  int backs = 0;
  auto c = Input::backKeyPressed()->Connect([&] { ++backs; });
  input.FeedMouseButton(0, true, {4, 5});
  input.FeedMouseButton(0, false, {4, 5});
  input.FeedBackKey();
  headless.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetBackKeyDown());
  EXPECT_EQ(backs, 1);
  headless.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetBackKeyDown());
  EXPECT_EQ(Input::mousePosition().x, 4);
}

TEST_F(InputTest, PointQueriesHonourLayerMasksShapesAndNearestFirst) {
  platform::LayerMask::Define(8, "HUD");
  platform::LayerMask::Define(9, "Battle");
  GameObject* back = GameObject::Create("back");
  back->SetLayer(9);
  back->transform()->SetPosition({0, 0, 5});
  back->AddComponent<platform::BoxCollider2D>()->size = {4, 4};
  GameObject* front = GameObject::Create("front");
  front->SetLayer(9);
  front->transform()->SetPosition({1, 0, 1});
  front->AddComponent<platform::CircleCollider2D>()->radius = 1;
  GameObject* hud = GameObject::Create("hud");
  hud->SetLayer(8);
  hud->AddComponent<platform::BoxCollider2D>();

  int battle = platform::LayerMask::GetMask({"Battle"});
  auto all = platform::Physics2D::OverlapPointAll({0.5f, 0}, battle);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->gameObject(), front);
  EXPECT_EQ(all[1]->gameObject(), back);
  EXPECT_EQ(platform::Physics2D::OverlapPoint({0.1f, 0})->gameObject(), hud);
  EXPECT_EQ(platform::Physics2D::OverlapPoint({1.9f, 1.9f}, battle)->gameObject(), back);
  EXPECT_EQ(platform::Physics2D::OverlapPoint({3, 0}, battle), nullptr);

  auto hit = platform::Physics2D::RaycastFromScreen(
      {50, 0},
      [](platform::Vector2 s) {
        return platform::Vector3{s.x / 100, s.y, -10};
      },
      battle);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), front);
  EXPECT_FLOAT_EQ(hit.distance, 11);

  front->SetActive(false);
  EXPECT_EQ(platform::Physics2D::OverlapPoint({0.5f, 0}, battle)->gameObject(), back);
  back->transform()->SetLocalEulerAngles({0, 0, 45});
  back->transform()->SetLocalScale({0.5f, 0.5f, 1});  // a 2x2 diamond now
  EXPECT_EQ(platform::Physics2D::OverlapPoint({0.9f, 0.9f}, battle), nullptr);
  EXPECT_NE(platform::Physics2D::OverlapPoint({1.3f, 0}, battle), nullptr);
}

}  // namespace

namespace {

TEST_F(InputTest, HeadlessTapAndBackHelpers) {
  headless.Tap({3, 4}, 2);
  headless.PressBack();
  headless.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetBackKeyDown());
  headless.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

}  // namespace

namespace {

TEST_F(InputTest, MouseCanArriveAsTouch) {
  input.SetMouseAsTouch(true);
  input.FeedMouseButton(0, true, {1, 1});
  input.FeedMouseMove({4, 1});
  headless.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 4);
  input.FeedMouseButton(0, false, {4, 1});
  headless.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  input.FeedMouseMove({9, 9});  // hovering is no touch
  headless.Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
