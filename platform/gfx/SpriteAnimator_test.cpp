#include "platform/gfx/SpriteAnimator.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(sprite->spriteName(), "a");
  animator->Play(&once, 10);
  engine.Step(3, 0.1);
  EXPECT_EQ(marks, 4);
  ASSERT_TRUE(animator->IsPlaying()) << "the clip the event started plays on";
  EXPECT_EQ(animator->CurrentClip(), &loop);

  for (float fps : {0.0f, -1.0f}) {
    animator->Play(&loop, fps);
    EXPECT_FALSE(animator->IsPlaying()) << fps;
  }
  animator->Play(nullptr, 10);
  EXPECT_FALSE(animator->IsPlaying());
}

}  // namespace
}  // namespace platform
