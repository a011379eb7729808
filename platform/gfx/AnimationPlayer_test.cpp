/*
 * Checks the player alone through a log of its callbacks, then the component that drives it from
 * engine frames. The fixture writes each callback as a line of text, so a test can compare both
 * the calls and their order. The component test steps a headless engine by set times and compares
 * the clip time with the sum of those steps.
 */
#include "platform/gfx/AnimationPlayer.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

class AnimationPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player.AddClip({"idle", 1.0f, {}});
    player.AddClip({"attack", 0.5f, {{0.25f, "hit"}, {0.0f, "swing"}}});
    player.AddClip({"die", 0.4f, {}});
    player.onStart = [this](const std::string& c) { log.push_back("start " + c); };
    player.onComplete = [this](const std::string& c) { log.push_back("complete " + c); };
    player.onEnd = [this](const std::string& c) { log.push_back("end " + c); };
    player.onCue = [this](const std::string& c, const std::string& cue) {
      log.push_back("cue " + c + ":" + cue);
    };
  }
  AnimationPlayer player;
  std::vector<std::string> log;
};

TEST_F(AnimationPlayerTest, QueuedClipsFollowInOrderWithTheirCallbacks) {
  ASSERT_TRUE(player.Play("attack"));
  ASSERT_TRUE(player.Queue("die"));
  ASSERT_TRUE(player.Queue("idle", true));
  // Time left at a clip's end flows into the next, so idle stands at 0.1 s. It has not finished a
  // pass, so the log ends with its start.
  for (int i = 0; i < 10; ++i) player.Advance(0.1f);  // 1.0 s: attack 0.5, die 0.4, idle 0.1
  std::vector<std::string> expected = {"start attack",    "cue attack:swing", "cue attack:hit",
                                       "complete attack", "end attack",       "start die",
                                       "complete die",    "end die",          "start idle"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(player.CurrentClip(), "idle");
  EXPECT_NEAR(player.CurrentTime(), 0.1f, 1e-4);
  EXPECT_TRUE(player.IsLooping());
}

TEST_F(AnimationPlayerTest, LoopCompletesEachPassAndRefiresCues) {
  player.Play("attack", true);
  // Drops the start and the time 0 swing that Play itself has logged.
  log.clear();
  // 1.1 s is 0.5 + 0.5 + 0.1: the third pass fires swing at its start but stops short of hit at
  // 0.25.
  player.Advance(1.1f);  // two passes and a bit
  std::vector<std::string> expected = {"cue attack:hit", "complete attack", "cue attack:swing",
                                       "cue attack:hit", "complete attack", "cue attack:swing"};
  EXPECT_EQ(log, expected);
  EXPECT_TRUE(player.IsPlaying());
}

TEST_F(AnimationPlayerTest, LoopingClipGivesWayToTheQueueAtTheEndOfItsPass) {
  player.Play("idle", true);
  player.Queue("die");
  player.Advance(0.5f);
  EXPECT_EQ(player.CurrentClip(), "idle");
  // 1.1 s in total: idle's pass ends at 1.0 and die gets the remaining 0.1.
  player.Advance(0.6f);
  EXPECT_EQ(player.CurrentClip(), "die");
  EXPECT_NEAR(player.CurrentTime(), 0.1f, 1e-4);
}

TEST_F(AnimationPlayerTest, PlayReplacesAndStopEnds) {
  player.Play("idle");
  player.Queue("die");
  player.Play("attack");  // drops the queue
  EXPECT_EQ(player.QueuedCount(), 0u);
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  // A replaced or stopped clip reports its end but no completion, and the queued die leaves no
  // trace.
  std::vector<std::string> expected = {"start idle", "end idle", "start attack", "cue attack:swing",
                                       "end attack"};
  EXPECT_EQ(log, expected);
  // With nothing playing, time passes without a callback.
  player.Advance(1.0f);
  EXPECT_EQ(log.size(), expected.size());
}

TEST_F(AnimationPlayerTest, UnknownClipsAndEmptyLoopsAreHarmless) {
  EXPECT_FALSE(player.Play("fly"));
  EXPECT_FALSE(player.Queue("fly"));
  EXPECT_FALSE(player.IsPlaying());
  player.AddClip({"blink", 0.0f, {}});
  player.Play("blink", true);
  // A pass of no length uses up no time, so the 100 s would never run out; Advance leaves after
  // one pass and the clip stays current.
  player.Advance(100.0f);  // must return
  EXPECT_TRUE(player.IsPlaying());
}

TEST_F(AnimationPlayerTest, CallbackMayStartAnotherClip) {
  // Replaces the fixture's logging callback. Play runs inside Finish here, which must then leave
  // the new clip alone; idle receives the 0.1 s left after die's 0.4.
  player.onComplete = [this](const std::string& c) {
    if (c == "die") player.Play("idle");
  };
  player.Play("die");
  player.Advance(0.5f);
  EXPECT_EQ(player.CurrentClip(), "idle");
}

}  // namespace
}  // namespace platform

// The component on the engine's manual clock: callbacks land in the frames they belong to.
#include "platform/core/GameObject.h"
#include "platform/gfx/VectorAnimation.h"
#include "testing/HeadlessEngine.h"

namespace platform {
namespace {

TEST(VectorAnimationTest, ClipsAdvanceWithScaledFrameTime) {
  testing_support::HeadlessEngine engine;
  auto* anim = GameObject::Create("Monster")->AddComponent<VectorAnimation>();
  anim->player.AddClip({"hit", 0.25f, {{0.1f, "flash"}}});
  anim->player.AddClip({"idle", 1.0f, {}});
  std::vector<std::pair<int64_t, std::string>> log;
  anim->player.onCue = [&](const std::string&, const std::string& cue) {
    log.emplace_back(Time::frameCount(), cue);
  };
  anim->player.onEnd = [&](const std::string& clip) {
    log.emplace_back(Time::frameCount(), "end " + clip);
  };
  anim->Play("hit");
  anim->Queue("idle", true);
  engine.Step(1);        // the component starts; its first Update advances one frame
  engine.Step(5, 0.05);  // 0.3 s more
  // One cue and one end: idle has no cues, and looping does not end it.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].second, "flash");
  EXPECT_EQ(log[1].second, "end hit");
  EXPECT_EQ(anim->player.CurrentClip(), "idle");
  Time::SetTimeScale(0);
  engine.Step(10, 0.05);
  // The first step is 1/60 s and the next five add 0.25 s. Taking off hit's 0.25 s leaves idle at
  // about 0.0167, and the ten steps at scale 0 add nothing.
  EXPECT_NEAR(anim->player.CurrentTime(), 1.0f / 60 + 5 * 0.05f - 0.25f, 1e-3);  // frozen
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace platform
