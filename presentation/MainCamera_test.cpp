/*
 * Checks that a shake leaves the camera where it belongs and that requests are taken or refused at
 * the right times. The fixture places a camera at an uneven position, where rounding errors would
 * show, and the tests then step frames and compare positions and strength.
 */
#include "presentation/MainCamera.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "testing/HeadlessEngine.h"

namespace {

class MainCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    go = platform::GameObject::Create("Main Camera");
    go->transform()->SetPosition(rest);
    cam = go->AddComponent<MainCamera>();
    engine.Step();
  }
  testing_support::HeadlessEngine engine;
  platform::Vector3 rest{0.123f, -4.56f, -10};
  platform::GameObject* go = nullptr;
  MainCamera* cam = nullptr;
};

// Compares without tolerance: an undisturbed camera gets its stored rest back, not a sum that may
// have been rounded.
void ExpectExactly(platform::Vector3 a, platform::Vector3 b) {
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
}

TEST_F(MainCameraTest, ShakesEndAtTheExactRestEvenWhenCutShort) {
  cam->ShakeCamera(0.4f, 0.02f, false);
  engine.Step(5);
  EXPECT_TRUE(cam->isShaking());
  cam->StopShake();  // cut short
  ExpectExactly(go->transform()->position(), rest);

  engine.Step(20);  // past the re-arm
  cam->ShakeCamera(0.4f, 0.02f, false);
  engine.Step(19);
  EXPECT_TRUE(cam->isShaking());
  engine.Step(3);  // a per-frame decay: 20 frames at any frame rate
  EXPECT_FALSE(cam->isShaking());
  ExpectExactly(go->transform()->position(), rest);

  // A move by someone else during a shake is kept.
  engine.Step(20);
  cam->ShakeCamera(0.3f, 0.01f, false);
  engine.Step(3);
  go->transform()->SetPosition(go->transform()->position() + platform::Vector3{1, 0, 0});
  // 0.3 / 0.01 gives about 30 frames, so the shake is over well within these 40.
  engine.Step(40);
  // After an outside move the rest is found by subtracting the offset, which can round, so this
  // check allows a small error.
  EXPECT_NEAR(go->transform()->position().x, rest.x + 1, 1e-5f);
  EXPECT_NEAR(go->transform()->position().y, rest.y, 1e-5f);
}

TEST_F(MainCameraTest, TheGateTakesOnlyForcedRequestsUntilAQuarterSecondAfterAStop) {
  cam->ShakeCamera(0, 0.1f, false);  // intensity 0: stops next frame, gate closed
  engine.Step();
  EXPECT_FALSE(cam->isShaking());
  engine.RunFor(0.2);
  // Only about 0.2 s have passed since the stop, short of the 0.25 s re-arm; the further 0.1 s
  // below carries it past.
  cam->ShakeCamera(0.3f, 0.1f, false);
  EXPECT_FALSE(cam->isShaking());
  engine.RunFor(0.1);
  cam->ShakeCamera(0.3f, 0.1f, false);
  EXPECT_TRUE(cam->isShaking());
  cam->ShakeCamera(0.9f, 0.2f, false);  // ignored while shaking
  EXPECT_FLOAT_EQ(cam->shakeIntensity(), 0.3f);
  engine.Step();
  platform::Vector3 offset = cam->currentShakeVector();
  cam->ShakeCamera(0.6f, 0.05f, true);  // forced: new values, same offset
  EXPECT_FLOAT_EQ(cam->shakeIntensity(), 0.6f);
  EXPECT_EQ(cam->currentShakeVector().x, offset.x);
  // 0.6 / 0.05 gives about 12 frames. The forced restart kept the original rest, so the end is
  // still exact.
  engine.Step(20);
  ExpectExactly(go->transform()->position(), rest);

  engine.Step(30);
  cam->isShakeOff = [] { return true; };
  cam->ShakeCamera(0.6f, 0.05f, true);  // the option wins over force
  EXPECT_FALSE(cam->isShaking());
}

}  // namespace
