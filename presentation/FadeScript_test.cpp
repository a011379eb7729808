/*
 * Tests fades by stepping a headless engine with a fixed frame length and comparing the sprite's
 * colour and a log written by the callbacks. The fixture's initialisers run in order: the engine
 * first, then the object, then its sprite and fade.
 */
#include "presentation/FadeScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/tween/IColorable.h"
#include "testing/CastCount.h"
#include "testing/HeadlessEngine.h"

namespace {

using platform::Color;
using platform::GameObject;

class FadeScriptTest : public ::testing::Test {
 protected:
  testing_support::HeadlessEngine engine;
  GameObject* go = GameObject::Create("Glow");
  platform::Sprite* sprite = go->AddComponent<platform::Sprite>();
  FadeScript* fade = go->AddComponent<FadeScript>();
  std::vector<std::string> log;
};

// The second call sets the times and colours anew but adds its callbacks behind the first pair, so
// both pairs run, in the order they were given.
TEST_F(FadeScriptTest, DelayedFadeKeepsTheColourUntilItStartsAndCallbacksAddUp) {
  sprite->color = Color{0, 0, 0, 1};
  fade->Fade(
      Color{1, 0, 0, 1}, Color{0, 0, 1, 1}, 0.5f, 0.5f, false, [&] { log.push_back("start 1"); },
      [&] { log.push_back("done 1"); });
  fade->Fade(
      Color{1, 0, 0, 1}, Color{0, 0, 1, 1}, 0.5f, 0.5f, false, [&] { log.push_back("start 2"); },
      [&] { log.push_back("done 2"); });
  EXPECT_FLOAT_EQ(sprite->color.r, 0);  // a delayed fade does not show its start colour yet
  engine.Step(20, 0.02);                // 0.4 s: still waiting
  EXPECT_FLOAT_EQ(sprite->color.r, 0);
  EXPECT_TRUE(log.empty());
  engine.Step(13, 0.02);  // 0.66 s: a third of the way
  EXPECT_EQ(log, (std::vector<std::string>{"start 1", "start 2"}));
  // 33 frames of 0.02 make 0.66 s; less the 0.5 s delay, that is 0.16 of 0.5, or 0.32 of the way
  // to blue.
  EXPECT_NEAR(sprite->color.b, 0.32f, 0.05f);
  engine.Step(25, 0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"start 1", "start 2", "done 1", "done 2"}));
  EXPECT_FLOAT_EQ(sprite->color.b, 1);
  // A fade that does not loop removes itself once it is done.
  EXPECT_EQ(go->GetComponent<FadeScript>(), nullptr);
}

// Callbacks are cleared as they run, so the later passes of a loop find none left. A loop of zero
// length cannot swap back and forth, so it paints its target and ends like a plain fade.
TEST_F(FadeScriptTest, LoopRunsItsStartCallbackOnceAndAZeroLengthLoopEnds) {
  fade->Fade(
      Color{1, 1, 1, 1}, Color{1, 1, 1, 0}, 0.2f, 0, true, [&] { log.push_back("start"); },
      [&] { log.push_back("done"); });
  engine.Step(30, 0.02);  // 0.6 s: three passes
  EXPECT_EQ(log, (std::vector<std::string>{"start", "done"}));
  ASSERT_EQ(go->GetComponent<FadeScript>(), fade);

  GameObject* flash = GameObject::Create("Flash");
  auto* flashSprite = flash->AddComponent<platform::Sprite>();
  flash->AddComponent<FadeScript>()->Fade(Color{1, 1, 1, 1}, Color{1, 1, 1, 0}, 0, 0, true);
  engine.Step(2);
  EXPECT_FLOAT_EQ(flashSprite->color.a, 0);
  EXPECT_EQ(flash->GetComponent<FadeScript>(), nullptr);
}

}  // namespace

namespace {

// Colourable through a second base: its colour part sits away from its component part.
class FadeBadge : public platform::Component {};
// Sits beside the sprite, so the fade has two components to paint, and stores the colour it was
// given for comparison.
class FadeShade : public FadeBadge, public platform::IColorable {
 public:
  Color color = Color::White();
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }
};

TEST_F(FadeScriptTest, AFadePaintsEveryColourableOfItsObjectWithoutACastPerFrame) {
  if (!testing_support::CastCountingAvailable()) GTEST_SKIP() << "casts are not counted here";
  auto* shade = go->AddComponent<FadeShade>();
  fade->Fade(Color{1, 0, 0, 1}, Color{0, 0, 1, 1}, 1.0f, 0.0f, true, nullptr, nullptr);
  // Any casts needed to learn a component's kind happen in this frame, before the counter is made.
  engine.Step(1, 0.02);  // each kind of component is sorted out on its first pass
  const testing_support::CastCount count;
  engine.Step(25, 0.02);
  EXPECT_EQ(count.casts(), 0);
  // 26 frames of 0.02, the first one included, are 0.52 s of a one-second fade.
  EXPECT_NEAR(sprite->color.b, 0.52f, 0.03f);
  EXPECT_FLOAT_EQ(shade->color.b, sprite->color.b) << "both colourables get the same colour";
  EXPECT_FLOAT_EQ(shade->color.r, sprite->color.r);
}

}  // namespace
