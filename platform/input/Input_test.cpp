#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/input/Collider2D.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PhysicsWorld2D.h"
#include "testing/HeadlessEngine.h"

using platform::GameObject;
using platform::Input;
using platform::TouchPhase;
using platform::Vector3;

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

namespace {

// The point queries answer as walking the colliders newest first and sorting the hits by
// distance with a stable sort: over ties, colliders behind the ray's origin, layers, a collider
// enabled again (the newest now) and a depth that is not a number.
TEST_F(InputTest, PointQueriesOrderTheirHitsAsAStableSortByDistanceOfTheNewestFirst) {
  platform::LayerMask::Define(9, "Battle");
  const int battle = platform::LayerMask::GetMask({"Battle"});
  struct Made {
    platform::Collider2D* collider;
    float z;
  };
  std::vector<Made> made;  // in the order enabled
  const float depths[] = {3, 1, 3, -2, 1, 7, 3, 0, 1, 1};
  for (size_t i = 0; i < std::size(depths); ++i) {
    GameObject* go = GameObject::Create("c" + std::to_string(i));
    go->transform()->SetPosition({0.1f * static_cast<float>(i % 3), 0, depths[i]});
    if (i % 3 == 1) go->SetLayer(9);
    platform::Collider2D* c = nullptr;
    if (i % 2 == 0) {
      auto* box = go->AddComponent<platform::BoxCollider2D>();
      box->size = {1, 1};
      c = box;
    } else {
      c = go->AddComponent<platform::CircleCollider2D>();
    }
    made.push_back({c, depths[i]});
  }
  // Enabled again, the first one is the newest.
  made.front().collider->SetEnabled(false);
  made.front().collider->SetEnabled(true);
  std::rotate(made.begin(), made.begin() + 1, made.end());

  auto reference = [&](const Vector3& origin, int mask) {
    std::vector<platform::RaycastHit2D> hits;
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
      platform::Collider2D* c = it->collider;
      if (!platform::LayerMask::Contains(mask, c->gameObject()->layer()) ||
          !c->OverlapPoint({origin.x, origin.y}) || it->z < origin.z) {
        continue;
      }
      hits.push_back({c, {origin.x, origin.y}, it->z - origin.z});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
      return a.distance < b.distance;
    });
    return hits;
  };
  const Vector3 origins[] = {{0, 0, -10}, {0, 0, 1}, {0.45f, 0.2f, -1}, {0.62f, 0, 0},
                             {5, 5, 0},   {0, 0, -1e30f}};
  auto check = [&] {
    for (const Vector3& origin : origins) {
      for (int mask : {platform::LayerMask::kEverything, battle, ~battle}) {
        SCOPED_TRACE(testing::Message() << "from " << origin.x << ", " << origin.y << ", "
                                        << origin.z << " mask " << mask);
        const auto expected = reference(origin, mask);
        const auto hits = platform::Physics2D::Raycast(origin, mask);
        EXPECT_EQ(hits.collider, expected.empty() ? nullptr : expected.front().collider);
        const auto all = headless.engine().physics().RaycastAll(origin, mask);
        ASSERT_EQ(all.size(), expected.size());
        for (size_t i = 0; i < all.size(); ++i) {
          EXPECT_EQ(all[i].collider, expected[i].collider) << i;
          if (!std::isnan(expected[i].distance)) {
            EXPECT_EQ(all[i].distance, expected[i].distance);
          }
        }
        const auto overlaps = reference({origin.x, origin.y, -1e30f}, mask);
        std::vector<platform::Collider2D*> kept{made.front().collider};  // cleared first
        platform::Physics2D::OverlapPointAll({origin.x, origin.y}, mask, kept);
        ASSERT_EQ(kept.size(), overlaps.size());
        for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], overlaps[i].collider) << i;
        EXPECT_EQ(platform::Physics2D::OverlapPointAll({origin.x, origin.y}, mask), kept);
        EXPECT_EQ(platform::Physics2D::OverlapPoint({origin.x, origin.y}, mask),
                  overlaps.empty() ? nullptr : overlaps.front().collider);
      }
    }
  };
  {
    SCOPED_TRACE("every depth a number");
    check();
  }
  {
    SCOPED_TRACE("a depth that is not a number");
    made[4].z = std::nanf("");
    made[4].collider->transform()->SetPosition({0, 0, made[4].z});
    check();
  }
}

}  // namespace
