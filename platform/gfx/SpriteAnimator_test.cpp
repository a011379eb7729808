/*
 * Steps a headless engine by hand and checks which frame, sprite name and event count the animator
 * reaches. Both tests use the same three-frame clip at 10 frames a second, marked on its last
 * frame, so a step of 0.1 seconds at normal speed moves it one frame.
 */
#include "platform/gfx/SpriteAnimator.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "testing/HeadlessEngine.h"

namespace platform {
namespace {

SpriteAnimationClip Clip(const char* name, SpriteAnimationClip::WrapMode mode) {
  SpriteAnimationClip clip;
  clip.name = name;
  clip.fps = 10;
  clip.wrapMode = mode;
  for (const char* frame : {"a", "b", "c"}) clip.frames.push_back({frame, false, {}});
  clip.frames[2].triggerEvent = true;
  clip.frames[2].eventInfo = "end";
  return clip;
}

TEST(SpriteAnimatorTest, LoopsReportTheirMarkedFrameEachPassAndAnEventMayStartTheNextClip) {
  testing_support::HeadlessEngine engine;
  GameObject* go = GameObject::Create("Tile");
  Sprite* sprite = go->AddComponent<Sprite>();
  auto* animator = go->AddComponent<SpriteAnimator>();
  const SpriteAnimationClip loop = Clip("Loop", SpriteAnimationClip::WrapMode::Loop);
  const SpriteAnimationClip once = Clip("Once", SpriteAnimationClip::WrapMode::Once);
  int marks = 0;
  auto heard =
      animator->AnimationEventTriggered.Connect([&](const SpriteAnimationClip& clip, int frame) {
        EXPECT_EQ(frame, 2);
        ++marks;
        if (clip.name == "Once") animator->Play(&loop, 10);  // chained from the last frame
      });
  animator->Play(&loop, 10);
  engine.Step(9, 0.1);  // three passes
  EXPECT_EQ(marks, 3);
  // Nine steps from frame 0 pass index 2 three times and wrap to frame 0.
  EXPECT_EQ(sprite->spriteName(), "a");
  animator->Play(&once, 10);
  // The second step reaches the marked frame, whose handler starts the loop; the third only moves
  // the loop to index 1, so a single mark is added.
  engine.Step(3, 0.1);
  EXPECT_EQ(marks, 4);
  ASSERT_TRUE(animator->IsPlaying()) << "the clip the event started plays on";
  EXPECT_EQ(animator->CurrentClip(), &loop);

  for (float fps : {0.0f, -1.0f}) {
    // The loop is still running at the first rate tried, so this also shows that a refused rate
    // stops the old clip.
    animator->Play(&loop, fps);
    EXPECT_FALSE(animator->IsPlaying()) << fps;
  }
  animator->Play(nullptr, 10);
  EXPECT_FALSE(animator->IsPlaying());
}

TEST(SpriteAnimatorTest, AClipPlayedAtAShareOfItsLengthStandsOnThatFrameAndHoldsItAtSpeedZero) {
  testing_support::HeadlessEngine engine;
  GameObject* go = GameObject::Create("Bar");
  Sprite* sprite = go->AddComponent<Sprite>();
  auto* animator = go->AddComponent<SpriteAnimator>();
  const SpriteAnimationClip levels = Clip("Levels", SpriteAnimationClip::WrapMode::Once);
  int marks = 0;
  auto heard =
      animator->AnimationEventTriggered.Connect([&](const SpriteAnimationClip&, int) { ++marks; });
  animator->speed = 0;
  struct Case {
    float share;
    int frame;
    const char* sprite;
  };
  // Shares scale by the 3 frames: 0.5 gives 1.5 and frame 1, 0.7 gives 2.1 and frame 2. Shares out
  // of range are clamped, and NaN counts as 0.
  const Case cases[] = {
      {0.0f, 0, "a"},  {0.5f, 1, "b"},
      {0.7f, 2, "c"},  {1.0f, 2, "c"},
      {0.34f, 1, "b"}, {-1.0f, 0, "a"},
      {2.0f, 2, "c"},  {std::numeric_limits<float>::quiet_NaN(), 0, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share);
    animator->PlayAt(&levels, c.share);
    engine.Step(3, 0.1);
    EXPECT_EQ(animator->CurrentFrame(), c.frame);
    EXPECT_EQ(sprite->spriteName(), c.sprite);
    EXPECT_TRUE(animator->IsPlaying());
  }
  EXPECT_EQ(marks, 0) << "a frame gone to straight raises no event";
  // At its rate again it plays on from there.
  animator->speed = 1;
  // Lands on index 1 with 0.1 seconds on the clock; one step makes 0.2, which is index 2 and its
  // event.
  animator->PlayAt(&levels, 0.5f);
  engine.Step(1, 0.1);
  EXPECT_EQ(animator->CurrentFrame(), 2);
  EXPECT_EQ(marks, 1);
  animator->PlayAt(nullptr, 0.5f);
  EXPECT_FALSE(animator->IsPlaying());
}

}  // namespace
}  // namespace platform
