/*
 * Drives the looping decoration scripts in a headless engine, giving each its settings, running it
 * for chosen lengths of simulated time and reading back counters, positions, sizes or frames. The
 * components are made on inactive objects and then activated, so their first frame already sees
 * the test's values. The checks use times a little before and after an expected change, or steps
 * so short that almost no time passes, so frame rounding does not decide the result.
 */
#include "presentation/LoopingEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteAnimator.h"
#include "testing/HeadlessEngine.h"

namespace {

using platform::GameObject;

// GoogleTest builds a new fixture, and with it a new engine, for each test, so simulated time
// starts afresh in each one.
class LoopingEffectsTest : public ::testing::Test {
 protected:
  testing_support::HeadlessEngine engine;
  // Built inactive so that settings are given before it starts.
  template <typename T>
  T* Make(GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create("Deco", parent);
    go->SetActive(false);
    return go->AddComponent<T>();
  }
};

TEST_F(LoopingEffectsTest, APulseWaitsItsGapAfterEachPulseAndTheLongPauseAfterEveryThird) {
  auto* pulse = Make<PulsateScript>();
  pulse->scaleTo = {2, 2, 2};
  pulse->pulsateTime = 0.2f;
  pulse->waitTimeBetweenPulsate = 0.5f;
  pulse->pulsatesBetweenLongPause = 3;
  pulse->longPauseTime = 2;
  pulse->gameObject()->SetActive(true);
  // Pulses begin at 0.5, then 0.5 after each ends (0.2 long): 0.5, 1.2, 1.9; then 2 s: 4.1.
  struct Moment {
    double at;
    int pulses;
  };
  double now = 0;
  // Times are absolute, while RunFor takes a length, so each round runs only the difference from
  // the last one. The moments lie 0.05 s on either side of an expected start: 1.15 still counts
  // one pulse and 1.25 counts two, because the second begins at 1.2. The pair 4.05 and 4.15 shows
  // that the long pause comes after the third pulse.
  for (const Moment& m : {Moment{0.45, 0}, Moment{0.55, 1}, Moment{1.15, 1}, Moment{1.25, 2},
                          Moment{1.95, 3}, Moment{4.05, 3}, Moment{4.15, 4}}) {
    SCOPED_TRACE(m.at);
    engine.RunFor(m.at - now, 0.01);
    now = m.at;
    EXPECT_EQ(pulse->pulses(), m.pulses);
  }
  // Half way through a pulse it has grown; hidden, it is back at its own size.
  engine.RunFor(0.05, 0.01);
  // The clock now stands at 4.2, which is 0.1 s into the pulse that began at 4.1 and lasts 0.2 s.
  EXPECT_GT(pulse->transform()->localScale().x, 1.2f);
  // No step follows, so the scale has to be restored by the deactivation itself and not by a later
  // update.
  pulse->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(pulse->transform()->localScale().x, 1.0f);
}

TEST_F(LoopingEffectsTest, APathRunsOnlyWhenRepeatedAndStartsOverWhenShownAgain) {
  auto* still = Make<TranslateScript>();
  still->translations = {{false, 0.1f, 1, 0, 0}};
  still->gameObject()->SetActive(true);
  engine.RunFor(1, 0.02);
  EXPECT_FLOAT_EQ(still->transform()->position().x, 0) << "repeat off never moves";

  auto* path = Make<TranslateScript>();
  path->repeat = true;
  path->isResetOnRepeat = true;
  // Each step glides for 0.2 s and then waits 0.1 s. The checks fall at 0.22 s, inside the first
  // wait, at 0.32 s, just after the step is put back, and at 0.42 s, part way through the second
  // glide.
  path->translations = {{false, 0.2f, 1, 0, 0.1f}, {false, 0.2f, 0, 2, 0.1f}};
  path->gameObject()->SetActive(true);
  engine.RunFor(0.22, 0.01);
  EXPECT_NEAR(path->transform()->position().x, 1, 1e-3) << "the first step glides by its distance";
  engine.RunFor(0.1, 0.01);
  EXPECT_NEAR(path->transform()->position().x, 0, 1e-3) << "and is put back after its delay";
  engine.RunFor(0.1, 0.01);
  EXPECT_GT(path->transform()->position().y, 0) << "the second step is under way";
  path->gameObject()->SetActive(false);
  // The half-finished second step left some y behind. Clearing it means that x near 1 and y near 0
  // can only come from a fresh first step; a resumed second step would move y instead.
  path->transform()->SetPosition({0, 0, 0});
  path->gameObject()->SetActive(true);
  engine.RunFor(0.22, 0.01);
  EXPECT_NEAR(path->transform()->position().x, 1, 1e-3) << "shown again, it starts over";
  EXPECT_NEAR(path->transform()->position().y, 0, 1e-3);
}

TEST_F(LoopingEffectsTest, AFerrisWheelsCartsCircleWithItAndAZeroStepMakesNone) {
  struct Case {
    float angleDelta;
    size_t carts;
  };
  // The cart count is a full turn divided by the step: 360 / 22.5 = 16 and 360 / 90 = 4. A step of
  // 0 has no such quotient and must give an empty list.
  for (const Case& c : {Case{22.5f, 16}, Case{0, 0}, Case{90, 4}}) {
    SCOPED_TRACE(c.angleDelta);
    auto* wheel = Make<FerrisWheelScript>();
    wheel->angleDelta = c.angleDelta;
    wheel->wheelGO = wheel->gameObject();
    wheel->carts = GameObject::Create("Carts");
    wheel->gameObject()->SetActive(true);
    engine.Step();
    // A fatal check, because the code below indexes the first cart. The zero case leaves the loop
    // before that.
    ASSERT_EQ(wheel->cartList.size(), c.carts);
    if (c.carts == 0) continue;
    GameObject* cart = wheel->cartList[0].Get();
    const platform::Vector3 before = cart->transform()->localPosition();
    engine.RunFor(1, 0.05);
    const platform::Vector3 after = cart->transform()->localPosition();
    EXPECT_NEAR(std::hypot(after.x, after.y), wheel->wheelRadius, 1e-3) << "on the rim";
    // Subtracting two atan2 results gives the turn only while the cart does not cross the seam at
    // 180 degrees during the second.
    const float turned = std::atan2(after.y, after.x) - std::atan2(before.y, before.x);
    // At 0.05 s a frame the wheel turns half a degree per frame, so 0.6 allows for one frame more
    // or less.
    EXPECT_NEAR(turned * 57.29578f, -10, 0.6) << "ten degrees a second, clockwise";
    EXPECT_FLOAT_EQ(cart->transform()->localEulerAngles().z, 0) << "upright";
  }
}

TEST_F(LoopingEffectsTest, ASpiralParticleShrinksToNothingOnItsFarHalf) {
  auto* spiral = Make<AuraSpiralScript>();
  auto* ps = spiral->gameObject()->AddComponent<platform::ParticleSystem>();
  spiral->spiralSpeed = 3.14159f;  // half a turn a second
  spiral->gameObject()->SetActive(true);
  float smallest = 1e9f, widest = 0;
  // A hundred steps of 0.02 s make 2 s, one whole turn at this speed, so both the near and the far
  // half are sampled. Samples lie about 0.063 radians apart, close enough to catch the widest
  // point within 0.01.
  for (int i = 0; i < 100; ++i) {
    engine.Step(1, 0.02);
    smallest = std::min(smallest, ps->emitter.size);
    widest = std::max(widest, std::abs(spiral->transform()->localPosition().x));
  }
  EXPECT_FLOAT_EQ(smallest, 0);
  EXPECT_NEAR(widest, 1, 0.01);
}

TEST_F(LoopingEffectsTest, MusicBarsFallALevelAStepAndTheControllerRaisesThemAgain) {
  auto* controller = Make<Aura_MusicControllerScript>();
  controller->refreshTime = 1;
  // As a child of the inactive controller the bar stays inactive too, so its animator, library and
  // script are all in place before anything starts.
  GameObject* barObject = GameObject::Create("Bar", controller->gameObject());
  // The bar's levels as one clip of eleven frames, level 0 first.
  auto library = std::make_shared<platform::SpriteAnimationLibrary>();
  platform::SpriteAnimationClip clip;
  clip.name = "MusicLevels";
  for (int level = 0; level <= 10; ++level)
    clip.frames.push_back({"bar" + std::to_string(level), false, {}});
  library->clips.push_back(clip);
  auto* levels = barObject->AddComponent<platform::SpriteAnimator>();
  levels->library = library;
  auto* bar = barObject->AddComponent<Aura_MusicLevelsScript>();
  controller->gameObject()->SetActive(true);
  // One millisecond lets the scripts start and the first refresh happen while hardly any time
  // passes for the bar to fall.
  engine.Step(1, 0.001);
  ASSERT_EQ(controller->musicBars.size(), 1u);
  EXPECT_EQ(bar->MusicBars, levels);
  EXPECT_FLOAT_EQ(levels->speed, 0);
  EXPECT_GE(bar->frame, 1);
  EXPECT_LE(bar->frame, 12);
  // The level shows as a frame of the held clip.
  ASSERT_NE(levels->CurrentClip(), nullptr);
  EXPECT_EQ(levels->CurrentClip()->name, "MusicLevels");
  EXPECT_GE(levels->CurrentFrame(), 0);
  EXPECT_LE(levels->CurrentFrame(), 10);
  // Left alone a bar runs down to nothing, its clip held on each level's frame.
  controller->SetEnabled(false);
  for (int i = 0; i < 4; ++i) {
    engine.Step(1, 1.0 / 30);
    if (bar->frame > 0) {
      EXPECT_EQ(levels->CurrentFrame(), bar->frame);
    }
  }
  // One second is 30 more frames, more than the 12 levels a bar can start from, so it has time to
  // reach 0.
  engine.RunFor(1, 1.0 / 30);
  EXPECT_EQ(bar->frame, 0);
  EXPECT_EQ(levels->CurrentFrame(), 0);
  controller->SetEnabled(true);
  // Clearing the timer makes a refresh due at once; otherwise the 1 ms step below would fall far
  // short of the 1 s refresh time.
  controller->currTime = 0;
  engine.Step(1, 0.001);
  EXPECT_GE(bar->frame, 1);
}

TEST_F(LoopingEffectsTest, AButtonTrailCirclesItsButtonClockwiseWhileOn) {
  GameObject* button = GameObject::Create("Button");
  button->transform()->SetPosition({2, 1, 0});
  auto* circling = Make<ButtonTrailPS>(button);
  GameObject* trail = GameObject::Create("Trail");
  circling->buttonTrailPS = trail;
  circling->distanceFromParentCenter = 0.5f;
  circling->gameObject()->SetActive(true);
  engine.Step(1, 0.0001);
  // The trail begins straight above the button: the button's y of 1 plus the distance of 0.5.
  EXPECT_NEAR(trail->transform()->position().y, 1.5f, 1e-3);
  circling->SetTrailIsRotating(true);
  engine.Step(1, 0.1);  // 35 degrees clockwise: right of the top
  const platform::Vector3 at = trail->transform()->position();
  EXPECT_NEAR(std::hypot(at.x - 2, at.y - 1), 0.5f, 1e-3);
  // Thirty-five degrees from the top puts x at 2 + 0.5 x sin(35), about 2.29. A counterclockwise
  // turn would put it below 2.
  EXPECT_GT(at.x, 2.2f);
  circling->SetTrailIsRotating(false);
  EXPECT_FALSE(trail->activeSelf());
  // Switching off also stops the motion, so another 0.1 s must leave the trail where it was.
  engine.Step(1, 0.1);
  EXPECT_FLOAT_EQ(trail->transform()->position().x, at.x);
}

}  // namespace
