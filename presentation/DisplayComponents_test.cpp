/*
 * Checks the three display components in a headless engine, stepping frames or seconds and reading
 * their public state. Each test builds its own engine first, since the objects it creates live in
 * it.
 */
#include "presentation/DisplayComponents.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Sprite.h"
#include "testing/HeadlessEngine.h"

namespace {

TEST(StageLightsBeamTest, TwoColoursAlternateAndOneStays) {
  testing_support::HeadlessEngine engine;
  auto* beam = platform::GameObject::Create("Beam")->AddComponent<StageLightsBeamScript>();
  beam->beamColors = {platform::Color{1, 0, 0, 1}, platform::Color{0, 0, 1, 1}};
  // Index 1 is the last of two, so the next step runs over the end and wraps to 0.
  beam->currentBeamNum = 1;
  beam->SetNextBeamNumber();
  EXPECT_EQ(beam->currentBeamNum, 0);
  EXPECT_EQ(beam->nextBeamNum, 1);
  beam->SetNextBeamNumber();
  EXPECT_EQ(beam->currentBeamNum, 1);
  EXPECT_EQ(beam->nextBeamNum, 0);
  // The current index is still 1 and now lies outside the list; the step brings both indices back
  // to 0.
  beam->beamColors.resize(1);
  beam->SetNextBeamNumber();
  EXPECT_EQ(beam->currentBeamNum, 0);
  EXPECT_EQ(beam->nextBeamNum, 0);
  // At the default speed a blend takes 100 frames, whatever their length.
  beam->beamColors = {platform::Color{1, 0, 0, 1}, platform::Color{0, 0, 1, 1}};
  engine.Step();
  // The step before this ran `Start`, which picked a random progress. Resetting it gives the count
  // of frames a known beginning.
  beam->beamTime = 0;
  int current = beam->currentBeamNum;
  // A hundred steps of 0.01 bring the progress to about 1, and the colour changes only above 1, so
  // two more frames are run. Frames of half a second show that time plays no part.
  engine.Step(100, 0.5);
  EXPECT_EQ(beam->currentBeamNum, current);
  engine.Step(2, 0.5);
  EXPECT_NE(beam->currentBeamNum, current);
}

TEST(SpriteAutoSizeTest, ASpriteCoversTheCameraView) {
  testing_support::HeadlessEngine engine;
  auto* cameraObject = platform::GameObject::Create("Cam");
  auto* camera = cameraObject->AddComponent<platform::Camera>();
  camera->orthographicSize = 5;
  auto* go = platform::GameObject::Create("Fill");
  // `Awake` does the sizing, so the object stays inactive until the camera, sprite and factors are
  // filled in.
  go->SetActive(false);
  auto* sprite = go->AddComponent<platform::Sprite>();
  auto* fit = go->AddComponent<SpriteAutoSizeScript>();
  fit->cameraToMatch = camera;
  fit->sprite = sprite;
  fit->matchWidth = fit->matchHeight = true;
  fit->halfTargetHeight = 10;
  go->SetActive(true);
  const float a = camera->aspect();
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2 * 5 * a / 10 * 10);
  EXPECT_FLOAT_EQ(go->transform()->localScale().y, 10);
}

// No particle system is attached, so `emitting` alone tells the state; the component accepts a
// null `bossPS`.
TEST(BossOnScreenPsTest, OnlyThemeCycleBossesLightItAndOnlyAfterASecond) {
  testing_support::HeadlessEngine engine;
  auto* go = platform::GameObject::Create("BossPS");
  auto* boss = go->AddComponent<BossOnScreenPsScript>();
  engine.Step();
  boss->OnMonsterSpawned(true, 26, 5);
  engine.RunFor(1.2);
  EXPECT_FALSE(boss->emitting());
  boss->OnMonsterSpawned(true, 25, 5);
  engine.RunFor(0.5);
  EXPECT_FALSE(boss->emitting());
  // Brings the wait to 1.1 seconds, past the one-second delay.
  engine.RunFor(0.6);
  EXPECT_TRUE(boss->emitting());
  boss->OnBossFightEnded(true);
  engine.Step();
  EXPECT_FALSE(boss->emitting());
  // Killed within the first second: never on.
  boss->OnMonsterSpawned(true, 25, 5);
  engine.RunFor(0.5);
  boss->OnBossFightEnded(true);
  engine.RunFor(1.0);
  EXPECT_FALSE(boss->emitting());
  boss->OnMonsterSpawned(true, 25, 0);  // an empty sequence schedules nothing
  engine.RunFor(1.2);
  EXPECT_FALSE(boss->emitting());
  boss->OnPowerModeChanged(true);
  EXPECT_FALSE(go->activeSelf());
  boss->OnPowerModeChanged(false);
  EXPECT_TRUE(go->activeSelf());
}

}  // namespace
