/*
 * Checks the animator wrapper together with a real AudioController: which sounds an event text
 * starts and how loud, how the speed factor moves playback, and what the transition timer returns.
 * The fixture supplies a small library of two clips, one with a marked frame and one without.
 * Sounds are observed through the playing audio sources and through the controller's counter.
 */
#include "presentation/ZVtk2dSpriteAnimator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "presentation/audio/AudioController.h"
#include "testing/HeadlessEngine.h"

namespace {

using platform::SpriteAnimationClip;
using platform::SpriteAnimationFrame;

// A clip of `count` frames at `fps`; the frame at `marked` (when any) carries `event`.
SpriteAnimationClip Clip(std::string name, float fps, int count, int marked = -1,
                         std::string event = {}) {
  // With marked left at -1 no index matches, so no frame triggers an event.
  SpriteAnimationClip clip;
  clip.name = std::move(name);
  clip.fps = fps;
  for (int i = 0; i < count; ++i) {
    SpriteAnimationFrame frame{"tile" + std::to_string(i), i == marked, i == marked ? event : ""};
    clip.frames.push_back(frame);
  }
  return clip;
}

// Sets up an audio controller that is ready to play and a sprite object with the wrapper. The
// engine is declared first, so it exists before SetUp creates objects.
class ZVtk2dSpriteAnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Audio::Reset();
    audio = platform::GameObject::Create("AudioController")->AddComponent<AudioController>();
    // PlaySound stays silent until a frame after the one in which the save was loaded; the engine
    // step at the end of SetUp provides that later frame.
    audio->OnSaveFileLoaded();
    platform::GameObject* go = platform::GameObject::Create("Tile");
    go->AddComponent<platform::Sprite>();
    // Added before the wrapper, whose Awake looks for it; without an animator SetLibrary would do
    // nothing.
    go->AddComponent<platform::SpriteAnimator>();
    wrapper = go->AddComponent<ZVtk2dSpriteAnimator>();
    auto library = std::make_shared<platform::SpriteAnimationLibrary>();
    // "Open" has 8 frames with the event on frame 4, and "Idle" has 5 frames and no event.
    library->clips = {Clip("Open", 10, 8, 4, "sound:Hit1:0.5,transition"), Clip("Idle", 10, 5)};
    wrapper->SetLibrary(library);
    engine.Step();
  }
  void TearDown() override { platform::Audio::Reset(); }
  // The volumes of the sources playing a sound of that name.
  static std::vector<float> Playing(const std::string& sound) {
    // One volume per matching source, so comparing the lists also shows a sound that started twice
    // or not at all.
    std::vector<float> volumes;
    for (AudioSource* source : platform::GameObject::FindObjectsOfType<AudioSource>()) {
      if (source->isPlaying() && source->clip && source->clip->name == sound) {
        volumes.push_back(source->volume);
      }
    }
    return volumes;
  }

  testing_support::HeadlessEngine engine;
  AudioController* audio = nullptr;
  ZVtk2dSpriteAnimator* wrapper = nullptr;
};

TEST_F(ZVtk2dSpriteAnimatorTest, FrameEventsPlayTheSoundsTheyName) {
  struct Case {
    const char* text;
    std::vector<float> hit1;
    std::vector<float> hit2;
  };
  // The last case fails twice over: the prefix is matched with its case, and an entry of four
  // parts is refused just like one of two.
  const Case cases[] = {
      {"sound:Hit1:0.5,sound:Hit2:0.5", {0.5f}, {0.5f}},
      {"sound:Hit1", {}, {}},           // two parts: nothing
      {"sound:Hit1:loud", {1.0f}, {}},  // a volume that is no number: full
      {"sound:NoSuchSound:1", {}, {}},  // a name that is no sound: nothing
      {"sound:none:1,transition", {}, {}},
      {"Sound:Hit1:1,sound:Hit2:0.25:x", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine.RunFor(3.0);  // what played before has ended
    ZVtk2dSpriteAnimator::PlayFrameSounds(c.text);
    EXPECT_EQ(Playing("Hit1"), c.hit1);
    EXPECT_EQ(Playing("Hit2"), c.hit2);
  }
}

TEST_F(ZVtk2dSpriteAnimatorTest, ClipsPlayAtTheirFactorAndSoundOnceOnTheirMarkedFrame) {
  // The factor doubles 10 frames a second to 20, so each step of 0.05 seconds is one frame.
  wrapper->SetClipTimeScale("Open", 2);
  EXPECT_FLOAT_EQ(wrapper->GetTimeScale("Open"), 2);
  EXPECT_FLOAT_EQ(wrapper->GetTimeScale("Idle"), 1);
  wrapper->Play("Open");
  platform::SpriteAnimator* animator = wrapper->animator;
  ASSERT_TRUE(animator->IsPlaying());
  EXPECT_EQ(wrapper->Sprite()->spriteName(), "tile0");
  const int before = audio->soundsPlayed();
  engine.Step(3, 0.05);  // 20 frames a second: three frames on
  EXPECT_EQ(animator->CurrentFrame(), 3);
  EXPECT_EQ(wrapper->Sprite()->spriteName(), "tile3");
  EXPECT_EQ(audio->soundsPlayed(), before);
  // Six frames' worth of time at once leads from frame 3 past the mark on 4 and beyond the last
  // frame, 7.
  engine.Step(1, 0.3);  // a long step still reaches the marked frame on its way
  EXPECT_EQ(audio->soundsPlayed(), before + 1);
  // More steps after the end show that the event does not fire a second time.
  engine.Step(10, 0.05);
  EXPECT_FALSE(animator->IsPlaying()) << "a clip played once ends on its last frame";
  EXPECT_EQ(wrapper->Sprite()->spriteName(), "tile7");
  EXPECT_EQ(audio->soundsPlayed(), before + 1);
  wrapper->Play("Missing");
  EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(ZVtk2dSpriteAnimatorTest, TheTransitionTimerCountsToTheMarkedFrameOrTheWholeClip) {
  wrapper->SetClipTimeScale("Open", 2);
  EXPECT_FLOAT_EQ(wrapper->GetTransitionFrameTimer("Open"), 0.2f);  // frame 4 at 20 a second
  EXPECT_FLOAT_EQ(wrapper->GetTransitionFrameTimer("Idle"), 0.5f);  // 5 frames at 10
  // The new global factor halves the rate of "Idle" to 5 frames a second, so its 5 frames take one
  // second.
  wrapper->SetTimeScale(0.5f);
  EXPECT_FLOAT_EQ(wrapper->GetTransitionFrameTimer("Idle"), 1.0f);
  EXPECT_FLOAT_EQ(wrapper->GetTransitionFrameTimer("Missing"), 0.0f);
}

}  // namespace
