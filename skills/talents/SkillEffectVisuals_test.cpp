// The shadow clone's figure: its clips and the attack loop it starts with; and the heavenly
// strike's stacked effect answering the sword master while it exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/swordmaster/PlayerControllerHooks.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "skills/talents/SkillEffectVisuals.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"

namespace {

// Builds the figure through its registered template, so the sprite, its stand frame and the
// component that starts the attack loop come from the scene code's own factory. GoogleTest
// constructs the fixture anew for each test, so no figure or clock time carries over.
class ShadowHeroTest : public ::testing::Test {
 protected:
  platform::GameObject* MakeFigure() {
    platform::GameObject* go =
        platform::Templates::Instantiate(skill_effect_visuals::kShadowHeroTemplate);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot compile in a
    // function that returns a pointer. Each caller therefore asserts the result again before using
    // it.
    EXPECT_NE(go, nullptr);
    return go;
  }
  // The frames shown over `seconds`, each change once.
  std::vector<std::string> FramesOver(platform::GameObject* go, double seconds) {
    std::vector<std::string> frames;
    auto* sprite = go->GetComponent<platform::Sprite>();
    // A 0.4 s clip gets about eight samples at this step, roughly four in each half, so a swing in
    // the second half cannot fall between two samples.
    for (double t = 0; t < seconds; t += 0.05) {
      engine.Step(1, 0.05);
      const std::string& frame = sprite->spriteName();
      if (frames.empty() || frames.back() != frame) frames.push_back(frame);
    }
    return frames;
  }

  testing_support::HeadlessEngine engine;
};

TEST_F(ShadowHeroTest, TheFigureStartsItsAttackLoopAndSwingsInEveryPass) {
  platform::GameObject* go = MakeFigure();
  ASSERT_NE(go, nullptr);
  auto* clips = go->GetComponent<ShadowHeroLWFSprite>();
  ASSERT_NE(clips, nullptr);
  EXPECT_FALSE(clips->IsPlaying(ShadowHeroAnimations::AttackLoop));  // it starts on its first frame
  engine.Step();
  EXPECT_TRUE(clips->IsPlaying(ShadowHeroAnimations::AttackLoop));
  EXPECT_TRUE(clips->IsLooping());
  // Three passes of 0.4 s: stand, swing, stand, swing, ...
  const std::vector<std::string> frames = FramesOver(go, 1.2);
  // Three passes with two looks each give about six entries; asking for five leaves room for one
  // lost at either end of the window.
  ASSERT_GE(frames.size(), 5u);
  for (size_t i = 0; i + 1 < frames.size(); ++i) EXPECT_NE(frames[i], frames[i + 1]);
  EXPECT_TRUE(clips->IsPlaying(ShadowHeroAnimations::AttackLoop));
}

TEST_F(ShadowHeroTest, OtherClipsHoldTheStandAndAPlayedOnceClipEnds) {
  platform::GameObject* go = MakeFigure();
  ASSERT_NE(go, nullptr);
  // This step lets the figure's Start run and begin its attack loop. Without it, Start would come
  // in the first sampled step and replace the clip under test.
  engine.Step();
  auto* clips = go->GetComponent<ShadowHeroLWFSprite>();
  struct Case {
    ShadowHeroAnimations clip;
    LWFAnimationClipType type;
    // A second is two and a half clips: the clip played once ended at 0.4 s, the looped one is in
    // its third pass, and the stopped one is not running.
    bool playingAfterASecond;
  } cases[] = {
      {ShadowHeroAnimations::EnterRise, LWFAnimationClipType::PlayOnce, false},
      {ShadowHeroAnimations::ExitRise, LWFAnimationClipType::Loop, true},
      {ShadowHeroAnimations::EnterLand, LWFAnimationClipType::Stop, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.clip)));
    clips->PlayAnimation(c.clip, c.type);
    const std::vector<std::string> frames = FramesOver(go, 1.0);
    EXPECT_EQ(frames, std::vector<std::string>{std::string(ShadowHeroLWFSprite::kStandFrame)});
    EXPECT_EQ(clips->IsPlaying(c.clip), c.playingAfterASecond);
  }
}

TEST(HeavenlyStrikeStacksTest, TheSwordMasterReachesTheStackedEffectWhileItExists) {
  // Taken before the component is added, since its Awake fills the sword master's hooks; Restore
  // then puts back the slots as they were before.
  testing_support::HookSnapshot<PlayerControllerHooks> hooks;
  testing_support::HeadlessEngine engine;
  platform::GameObject* go = platform::GameObject::Create("BurstStackedPS");
  auto* script = go->AddComponent<HeavenlyStrikePSStackedScript>();
  // The stacks are added after Awake has filled the hooks, so the hook has to read the list when
  // it is called.
  for (int i = 0; i < 3; ++i) script->stacks.push_back(platform::GameObject::Create("Stack", go));
  auto shown = [&] {
    std::vector<bool> s;
    for (auto* o : script->stacks) s.push_back(o->activeSelf());
    return s;
  };
  // Level 2 switches on indexes 0 and 1 and switches off index 2.
  PlayerControllerHooks::Get().activeBurstStackedPS(2);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
  PlayerControllerHooks::Get().hideBurstStackedPS();
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
  // Destruction happens within this call, so the slots are already released when the next lines
  // use them. The script pointer is dead from here on, and with it the shown() helper.
  platform::GameObject::DestroyImmediate(go);
  // Gone: the sword master's calls do nothing.
  PlayerControllerHooks::Get().activeBurstStackedPS(2);
  PlayerControllerHooks::Get().hideBurstStackedPS();
  hooks.Restore();
}

}  // namespace
