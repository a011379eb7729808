/*
 * Runs the motion components on a plain object in a headless engine and checks where they take it.
 * Each test adds a component, gives its settings before the first step starts it, then advances
 * frames and reads the transform or counts callbacks.
 */
#include "presentation/MotionComponents.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "testing/HeadlessEngine.h"

namespace {

class MotionTest : public ::testing::Test {
 protected:
  testing_support::HeadlessEngine engine;
  platform::GameObject* go = platform::GameObject::Create("Deco");
};

TEST_F(MotionTest, APositiveSineBouncesBetweenTheStartAndOneUnitAboveTwiceASecond) {
  auto* move = go->AddComponent<AutoSineMove>();
  move->moveAmount = {0, 1, 0};
  move->onlyUsePositiveSineValues = true;
  engine.Step();
  float low = 1, high = 0;
  int returns = 0;
  float previous = 0;
  for (int i = 0; i < 60; ++i) {
    engine.Step(1, 1.0 / 60);
    float y = go->transform()->localPosition().y;
    low = std::min(low, y);
    high = std::max(high, y);
    // Each frame advances the sine by 6 degrees, about 0.1 in height near the bottom. A return is
    // counted when a falling height passes from above 0.05 to under 0.06.
    if (previous > 0.05f && y < previous && y < 0.06f) ++returns;
    previous = y;
  }
  EXPECT_GE(low, 0.0f);
  EXPECT_NEAR(high, 1.0f, 0.01f);
  EXPECT_EQ(returns, 2);
}

TEST_F(MotionTest, ASpinOfHalfATurnASecondKeepsItsAnglesInRange) {
  auto* spin = go->AddComponent<AutoSpinScript>();
  spin->spinSpeed = {0, 0, 0.5f};
  engine.Step();
  engine.RunFor(1.0, 0.05);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 180, 5);
  // 100 frames of 9 degrees make 900 degrees, so the angle has to wrap at least twice.
  for (int i = 0; i < 100; ++i) {
    engine.Step(1, 0.05);
    float z = go->transform()->localEulerAngles().z;
    ASSERT_GE(z, 0);
    ASSERT_LE(z, 360);
  }
}

TEST_F(MotionTest, AFollowerHalvesTheDistanceEachFrameAndArrivesWithItsEvent) {
  auto* target = platform::GameObject::Create("Target");
  target->transform()->SetPosition({1, 0, 0});
  auto* follower = go->AddComponent<TransformFollower>();
  int reached = 0;
  follower->OnReachedTarget = [&] { ++reached; };
  follower->Follow(target);
  engine.Step();
  EXPECT_NEAR(go->transform()->position().x, 0.5f, 1e-5f);
  engine.Step(2);
  // From 0.75 the remaining 0.25 squares to 0.0625, above the 0.05 limit, so this frame still
  // halves. The remaining 0.125 squares to about 0.016, so the next one jumps.
  EXPECT_NEAR(go->transform()->position().x, 0.875f, 1e-5f);  // within 0.22: next frame jumps
  engine.Step();
  EXPECT_EQ(go->transform()->position().x, 1.0f);
  EXPECT_EQ(reached, 1);
}

TEST_F(MotionTest, DestroyTimersAndShakesEndWhereTheyShould) {
  auto* doomed = platform::GameObject::Create("Chest");
  auto* timer = doomed->AddComponent<AutoDestroyObject>();
  timer->destroyTime = 0;
  int calls = 0;
  timer->destroyObjectCall = [&] { ++calls; };
  // A time of 0 fires on the first update; the extra frames show that the callback is not
  // repeated.
  engine.Step(3);
  EXPECT_EQ(calls, 1);

  go->transform()->SetLocalPosition({1, 2, 3});
  auto* shake = go->AddComponent<ObjectShake>();
  shake->shakeProbability = 1;
  // Longer than the test runs, so the only attempts are the one at the start and the explicit one
  // below.
  shake->shakeInterval = 100;
  engine.Step();
  EXPECT_TRUE(shake->isShaking());
  engine.RunFor(1.0);
  shake->TryShake();  // starts again from the remembered place
  // The longest shake is 3 s counted from the restart, so 3.5 s is enough whatever duration was
  // drawn.
  engine.RunFor(3.5);
  EXPECT_FALSE(shake->isShaking());
  EXPECT_EQ(go->transform()->localPosition().x, 1.0f);
  EXPECT_EQ(go->transform()->localPosition().y, 2.0f);
}

}  // namespace
