/*
 * Checks the ZVTool helpers that move, scale, fade, shake and texture game objects, along with its
 * curve, random point and sprite functions. A typical test builds an object in a headless engine,
 * calls a helper, steps some frames and compares the transform, the callback log or the tween
 * registries. Sixty frames make a second here, so Step(30) is half of a one second tween. The
 * registries and the random generator outlive a test, so checks look up one object's id, compare
 * sizes taken beforehand or seed the generator first.
 */
#include "ui/ZVToolTransform.h"

#include <gtest/gtest.h>

#include "foundation/ZVToolCollections.h"
#include "platform/core/LayerMask.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/RectTransform.h"
#include "presentation/FadeScript.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"
#include "ui/UILocationInfo.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector3;

// The shake is a routine and needs a component to run on; this empty one lends its StartRoutine.
class RoutineHost : public platform::Component {};

class ZVToolTransformTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture, and with it a new engine, for each TEST_F.
  void SetUp() override { engine.Step(); }
  testing_support::HeadlessEngine engine;
};

TEST_F(ZVToolTransformTest, SecondMoveCompletesTheFirstAndOnlyItReachesItsTarget) {
  GameObject* go = GameObject::Create("Coin");
  std::vector<std::string> log;
  ZVTool::MoveTo(go, {10, 0, 0}, 1.0f, 0, platform::Ease::Linear, {},
                 [&] { log.push_back("first"); });
  engine.Step(30);  // half way
  // Replacing a running tween calls its completion callback inside this call: the log holds
  // "first" below with no step in between, although the first move is only about half way to x =
  // 10.
  ZVTool::MoveToLocal(go, {0, 5, 0}, 0.5f, 0, platform::Ease::Linear, {},
                      [&] { log.push_back("second"); });
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  float xWhenReplaced = go->transform()->position().x;
  EXPECT_GT(xWhenReplaced, 4.0f);
  EXPECT_EQ(ZVTool::allMoveTweens().count(go->GetInstanceID()), 1u);
  // The second move needs 30 of these frames. Its target has x = 0, so it also takes back the
  // distance the first move covered, and "first" must not be logged again.
  engine.Step(60);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_NEAR(go->transform()->localPosition().y, 5, 1e-4);
  EXPECT_NEAR(go->transform()->localPosition().x, 0, 1e-4);
  EXPECT_EQ(ZVTool::allMoveTweens().count(go->GetInstanceID()), 0u);
}

TEST_F(ZVToolTransformTest, ScaleToTheCurrentScaleDoesNothingAtAll) {
  GameObject* go = GameObject::Create("Icon");
  int calls = 0;
  // A z that is off by a millionth counts as equal, so the call is dropped whole and neither
  // callback runs.
  ZVTool::ScaleTo(
      go, {1, 1, 1.000001f}, 0.2f, 0, platform::Ease::Linear, [&] { ++calls; }, [&] { ++calls; });
  // Start and target equal each other, though not the object's present scale; that alone is enough
  // to do nothing.
  ZVTool::Scale(go, {2, 2, 2}, {2, 2, 2}, 0.2f, 0, platform::Ease::Linear, [&] { ++calls; });
  engine.Step(30);
  EXPECT_EQ(calls, 0);
  // The registry is shared by the whole program: only this object must have no scale tween.
  EXPECT_EQ(ZVTool::allScaleTweens().count(go->GetInstanceID()), 0u);
  // A start that differs from the target does run: 0.2 s is 12 frames, well within the 30 stepped.
  ZVTool::Scale(go, {0, 0, 0}, {2, 2, 2}, 0.2f);
  engine.Step(30);
  EXPECT_NEAR(go->transform()->localScale().x, 2, 1e-4);
}

TEST_F(ZVToolTransformTest, MoveUIWithoutAnimationRunsInOrderAndToggleReturns) {
  GameObject* go = GameObject::Create("Panel");
  auto* info = go->AddComponent<UILocationInfo>();
  info->Pos_IN = {0, 0};
  info->Pos_OUT = {0, -2};
  info->animDuration = 0;  // animation asked for but nothing to animate
  auto* cam = GameObject::Create("Cam")->AddComponent<platform::Camera>();
  // The y of 90 expected below is this camera's 100 plus Pos_OUT's -2 times the orthographic size
  // 5.
  cam->transform()->SetPosition({0, 100, -10});
  cam->orthographicSize = 5;
  cam->SetPixelSize(540, 960);
  std::vector<std::string> log;
  ZVTool::MoveUI(
      go, false, true, [&] { log.push_back("start " + std::to_string(info->isIn)); },
      [&] {
        log.push_back("done y=" + std::to_string(static_cast<int>(go->transform()->position().y)));
      });
  // No step was made, so both callbacks ran inside MoveUI. The first still sees isIn as true,
  // printed as 1; the second already finds the panel at its new place.
  EXPECT_EQ(log, (std::vector<std::string>{"start 1", "done y=90"}));
  EXPECT_FALSE(info->isIn);
  // One toggle brings the panel in and the next takes it out, so flag and position must both be
  // back where MoveUI left them.
  ZVTool::MoveUIToggle(go, false);
  ZVTool::MoveUIToggle(go, false);
  EXPECT_FALSE(info->isIn);
  EXPECT_FLOAT_EQ(go->transform()->position().y, 90);

  testing_support::LogCapture logs;
  ZVTool::MoveUI(GameObject::Create("Bare"), true, false);
  EXPECT_TRUE(logs.Contains("Bare doesn't have UILocationInfo"));
}

TEST_F(ZVToolTransformTest, TextureObjectCoversOrStretchesToItsParent) {
  // Defined before the objects are made: nothing here puts the parent on layer 8, yet the created
  // object is expected there.
  platform::LayerMask::Define(8, "HUD");
  auto* parent = GameObject::Create("Frame")->AddComponent<platform::RectTransform>();
  parent->sizeDelta = {4, 4};
  // 200 by 100 pixels become a size of 2 by 1 units. Filling the 4 by 4 parent takes a scale of 4
  // / 2 = 2 across and 4 / 1 = 4 up. Covering uses the larger, 4, on both axes and so keeps the
  // proportions; stretching uses each on its own axis.
  auto texture = std::make_shared<platform::Texture>(platform::Texture{200, 100, {}});
  GameObject* cover = ZVTool::CreateSceneObjectFromTexture(texture, parent, true, true);
  GameObject* stretch = ZVTool::CreateSceneObjectFromTexture(texture, parent, true, false);
  EXPECT_EQ(cover->name(), "TextureGO");
  EXPECT_EQ(cover->layer(), 8);
  EXPECT_EQ(cover->transform()->localScale(), (Vector3{4, 4, 1}));
  EXPECT_EQ(stretch->transform()->localScale(), (Vector3{2, 4, 1}));
  EXPECT_EQ(cover->GetComponent<platform::RectTransform>()->sizeDelta, (platform::Vector2{2, 1}));
  // The texture was made without pixel data, so clearing also has to size the buffer: 200 * 100 *
  // 4 = 80000 zero bytes.
  ZVTool::ClearTexture(texture.get());
  EXPECT_EQ(texture->rgba, std::vector<uint8_t>(200 * 100 * 4, 0));
}

TEST_F(ZVToolTransformTest, ShakeEndsAtTheLocalOrigin) {
  GameObject* go = GameObject::Create("Chest");
  auto* host = go->AddComponent<RoutineHost>();
  go->transform()->SetLocalPosition({0, 0, 0});
  host->StartRoutine(ZVTool::ShakeIt(platform::Handle<GameObject>(go), 0.5f));
  // The shake lasts 0.5 s, or 30 frames. Frame 7 lies inside it; the next 30 steps reach frame 37,
  // past its end.
  engine.Step(7);
  EXPECT_NE(go->transform()->localPosition().x, 0);
  engine.Step(30);
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{0, 0, 0}));
}

TEST(ZVToolCurveTest, BezierClampsAndHitsItsEnds) {
  Vector3 a{0, 0, 0}, b{1, 2, 0}, c{3, 2, 0}, d{4, 0, 0}, e{5, 5, 5};
  // A parameter outside 0 to 1 is held to the nearer end: -1 gives the first point, 2 the last.
  EXPECT_EQ(ZVTool::Bezier(a, b, c, d, -1), a);
  EXPECT_EQ(ZVTool::Bezier(a, b, c, d, 2), d);
  EXPECT_EQ(ZVTool::Bezier(a, b, c, d, e, 1), e);
  // The cubic weights at one half are 1 3 3 1 over 8: x = (0 + 3 + 9 + 4) / 8 = 2 and y = (0 + 6 +
  // 6 + 0) / 8 = 1.5.
  Vector3 mid = ZVTool::Bezier(a, b, c, d, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 2);
  EXPECT_FLOAT_EQ(mid.y, 1.5f);
  Vector3 quarticMid = ZVTool::Bezier(a, b, c, d, e, 0.5f);  // weights 1 4 6 4 1 over 16
  EXPECT_FLOAT_EQ(quarticMid.x, 43.0f / 16);
  EXPECT_FLOAT_EQ(quarticMid.y, 25.0f / 16);
  EXPECT_FLOAT_EQ(quarticMid.z, 5.0f / 16);
  // The points are random, so the bound is tried on a hundred of them. The extra 0.0001 leaves
  // room for float rounding, and z must stay the centre's own.
  for (int i = 0; i < 100; ++i) {
    Vector3 p = ZVTool::GetRandomPositionInRadius({1, 1, 3}, 2);
    EXPECT_LE(Vector3::Distance(p, {1, 1, 3}), 2.0001f);
    EXPECT_EQ(p.z, 3);
  }
  // The points come from the shared generator, so seeding it repeats them.
  ZVTool::SharedRandom().seed(7);
  Vector3 first = ZVTool::GetRandomPositionInRadius({0, 0, 0}, 1);
  ZVTool::SharedRandom().seed(7);
  EXPECT_EQ(ZVTool::GetRandomPositionInRadius({0, 0, 0}, 1), first);
}

TEST_F(ZVToolTransformTest, ChangeSpriteKeepsTheSpriteOnAMissingFrame) {
  auto* icons = platform::SpriteCollection::Register("ZVToolIcons", {"gold", "relic"});
  auto* sprite = GameObject::Create("Icon")->AddComponent<platform::Sprite>();
  ASSERT_TRUE(ZVTool::ChangeSprite(sprite, icons, "gold"));
  testing_support::LogCapture logs;
  // This form names no collection and searches the one the sprite already has.
  EXPECT_FALSE(ZVTool::ChangeSprite(sprite, "diamond"));
  EXPECT_EQ(sprite->spriteName(), "gold");
  EXPECT_TRUE(logs.Contains("Sprite not found in collection: diamond"));
  EXPECT_FALSE(ZVTool::ChangeSprite(sprite, "", false));
  // The cast gives the null a type, so that overload resolution picks the form taking a collection
  // pointer.
  EXPECT_FALSE(
      ZVTool::ChangeSprite(sprite, static_cast<platform::SpriteCollection*>(nullptr), "gold"));
  EXPECT_TRUE(logs.Contains("Sprite collection data is null"));
  // Only two frames are registered, and 7 ends in a log record. The change to "relic" afterwards
  // shows that the failed calls left the sprite its collection.
  ZVTool::ChangeSprite(sprite, 7);
  EXPECT_TRUE(logs.Contains("crashed because iSprite's collection is corrupted: platform/gfx"));
  EXPECT_TRUE(ZVTool::ChangeSprite(sprite, "relic"));
}

TEST_F(ZVToolTransformTest, FadeMovesTheColourAndRemovesItself) {
  GameObject* go = GameObject::Create("Banner");
  auto* sprite = go->AddComponent<platform::Sprite>();
  std::vector<std::string> log;
  ZVTool::Fade(
      go, Color{1, 1, 1, 1}, Color{1, 1, 1, 0}, 1.0f, 0, false, [&] { log.push_back("start"); },
      [&] { log.push_back("end"); });
  EXPECT_FLOAT_EQ(sprite->color.a, 1);  // shown at once without a delay
  engine.Step(30);
  // The tolerance of 0.02 is a little more than one frame's change, 1 / 60.
  EXPECT_NEAR(sprite->color.a, 0.5f, 0.02f);
  engine.Step(40);
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end"}));
  EXPECT_EQ(go->GetComponent<FadeScript>(), nullptr);
}

TEST_F(ZVToolTransformTest, LoopedFadeSwapsAndStopFadeEndsIt) {
  GameObject* go = GameObject::Create("Glow");
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->color = Color{0, 0, 0, 1};
  ZVTool::FadeTo(go, Color{1, 1, 1, 1}, 0.5f, 0, true);
  engine.Step(33);  // past the end of the first pass and back on the way down
  // A pass takes 30 frames, so at frame 33 red is 3 / 30 of the way back from 1, about 0.9. A
  // value below 1 rules out a fade that simply stopped at its target.
  EXPECT_LT(sprite->color.r, 1.0f);
  EXPECT_GT(sprite->color.r, 0.8f);
  ASSERT_NE(go->GetComponent<FadeScript>(), nullptr);
  ZVTool::StopAnimation(go, false);
  // The component is looked up a frame later, so its removal need not happen inside StopAnimation.
  engine.Step();
  EXPECT_EQ(go->GetComponent<FadeScript>(), nullptr);
}

}  // namespace

namespace {

TEST(ZVToolFadeReplaceTest, ANewFadeReplacesTheRunningOne) {
  testing_support::HeadlessEngine engine;
  GameObject* go = GameObject::Create("Label");
  auto* sprite = go->AddComponent<platform::Sprite>();
  engine.Step();
  ZVTool::Fade(go, Color{1, 0, 0, 1}, Color{0, 0, 1, 1}, 1.0f);
  engine.Step(10);
  // Red is 0 and green 1 at both ends of this fade, so the checks hold whatever part of it has
  // run. The first fade, 10 frames in, would still leave red near 0.83.
  ZVTool::Fade(go, Color{0, 1, 0, 1}, Color{0, 1, 0, 0}, 1.0f);
  engine.Step();
  EXPECT_FLOAT_EQ(sprite->color.g, 1);
  EXPECT_FLOAT_EQ(sprite->color.r, 0);
  EXPECT_EQ(go->GetComponents<FadeScript>().size(), 1u);
}

}  // namespace

namespace {

TEST_F(ZVToolTransformTest, MissingObjectsAreIgnoredByEveryHelper) {
  // Captures for the whole test, so the MoveTo call that does log has to stay after the check for
  // an empty log.
  testing_support::LogCapture logs;
  size_t moves = ZVTool::allMoveTweens().size();
  size_t scales = ZVTool::allScaleTweens().size();
  ZVTool::SetLayerRecursively(nullptr, 3);
  ZVTool::SetLayer(nullptr, "Default", true);
  ZVTool::Move(nullptr, 0, 0, 0, 1, 1, 1, 0.5f);
  ZVTool::ScaleTo(nullptr, 2, 2, 2, 0.5f);
  ZVTool::FadeTo(nullptr, 1, 1, 1, 0, 0.5f);
  ZVTool::StopAnimation(nullptr, true);
  ZVTool::SetLocalScaleX(nullptr, 2);
  engine.Step();
  // Quietly: no log record, no tween started or registered.
  EXPECT_TRUE(logs.Entries().empty()) << logs.Entries().front().message;
  EXPECT_EQ(platform::TweenService::Instance().activeCount(), 0);
  EXPECT_EQ(ZVTool::allMoveTweens().size(), moves);
  EXPECT_EQ(ZVTool::allScaleTweens().size(), scales);

  // Unlike a bare tween, which reports the missing object.
  ZVTool::MoveTo(nullptr, {1, 0, 0}, 0.5f);
  EXPECT_TRUE(logs.Contains("SetTween: the tween or its object is missing"));
}

TEST_F(ZVToolTransformTest, ComponentOverloadsMatchTheVectorForms) {
  GameObject* go = GameObject::Create("Banner");
  GameObject* child = GameObject::Create("Child", go);
  ZVTool::SetLayerRecursively(go, 5);
  EXPECT_EQ(child->layer(), 5);
  // The start comes first, then the target: (1, 2, 3) to (4, 5, 6). Position x is 1 before any
  // step, so the start is applied inside the call.
  ZVTool::Move(go, 1, 2, 3, 4, 5, 6, 0.1f);
  EXPECT_NEAR(go->transform()->position().x, 1, 1e-5);
  ZVTool::ScaleTo(go, 3, 3, 1, 0.1f);
  engine.Step(12);
  EXPECT_NEAR(go->transform()->position().z, 6, 1e-4);
  EXPECT_NEAR(go->transform()->localScale().x, 3, 1e-4);
}

}  // namespace
