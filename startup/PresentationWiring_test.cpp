// Sound, shake and tap bursts in the loaded play scene: a tap swings the sword master through his
// attack clips and sounds through the audio controller, the options' sliders move the mixer and
// the music, a crit shakes the battle camera and a tap plays a burst near its point.
#include <gtest/gtest.h>

#include "achievements/ui/AchievementScreens.h"
#include "battle/swordmaster/PlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "battle/stage/StageLogicController.h"
#include "presentation/BannerController.h"
#include "presentation/MainCamera.h"
#include "presentation/TapParticles.h"
#include "presentation/audio/AudioController.h"
#include "startup/StartupTestSupport.h"
#include "ui/HUD.h"
#include "ui/OptionsController.h"
#include "ui/UiAudio.h"

namespace {

class PresentationWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    audio = AudioController::instance();
    camera = MainCamera::instance();
    swordMaster = PlayerController::instance();
    options = OptionsController::instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(swordMaster, nullptr);
    ASSERT_NE(options, nullptr);
    engine.Step();
  }
  AudioController* audio = nullptr;
  MainCamera* camera = nullptr;
  PlayerController* swordMaster = nullptr;
  OptionsController* options = nullptr;
};

TEST_F(PresentationWiringTest, TapsSwingThroughTheAttacksAndSoundThroughTheMixer) {
  PlayerAnimationStateHandler* states = swordMaster->stateHandler;
  ASSERT_NE(states, nullptr);
  const int clipsBefore = states->clipsPlayed();
  const int soundsBefore = audio->soundsPlayed();
  const int burstsBefore = TapPsQueue::instance() ? TapPsQueue::instance()->played() : 0;
  for (int tap = 0; tap < 3; ++tap) {
    swordMaster->PlayerTapHandler(swordMaster->transform()->position());
    engine.Step(8);
  }
  EXPECT_GE(states->clipsPlayed() - clipsBefore, 3);
  EXPECT_GT(audio->soundsPlayed(), soundsBefore) << "the taps' sounds reach the controller";
  ASSERT_NE(TapPsQueue::instance(), nullptr);
  EXPECT_GT(TapPsQueue::instance()->played(), burstsBefore);

  // Interface sounds go through the same controller, in their group.
  const int before = audio->soundsPlayed();
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1);
  EXPECT_EQ(audio->soundsPlayed(), before + 1);
  // So do the screens' own: the calendar button's tap, which the effects volume must reach.
  ASSERT_NE(HUD::instance(), nullptr);
  platform::GameObject* calendar = HUD::instance()->dailyRewardButton.Get();
  ASSERT_NE(calendar, nullptr);
  const int beforeCalendar = audio->soundsPlayed();
  calendar->GetComponent<DailyRewardButton>()->DailyRewardButtonClickHandler();
  EXPECT_GT(audio->soundsPlayed(), beforeCalendar);
}

TEST_F(PresentationWiringTest, TheSlidersMoveTheMixerAndTheMusicFollows) {
  options->SetSFXVolume(0.5f);
  EXPECT_FLOAT_EQ(audio->mixer.GetFloat("SoundEffectsVolume"), -17.5f);
  EXPECT_FLOAT_EQ(audio->mixer.GetFloat("SpecialVolume"), -17.5f);
  options->SetGameMusicVolume(0);
  EXPECT_EQ(audio->MusicSource(MusicEnum::MainMusic), nullptr);
  options->SetGameMusicVolume(1);
  ASSERT_NE(audio->MusicSource(MusicEnum::MainMusic), nullptr);
  engine.RunFor(1.6);
  EXPECT_FLOAT_EQ(audio->MusicSource(MusicEnum::MainMusic)->volume, 1);
  EXPECT_FLOAT_EQ(audio->mixer.GetFloat("MusicVolume"), -5);
}

TEST_F(PresentationWiringTest, ACritShakesTheBattleCameraUnlessTheOptionForbids) {
  engine.RunFor(0.5);
  const platform::Vector3 rest = camera->transform()->position();
  swordMaster->stateHandler->DoState("critical_attack", true);
  EXPECT_TRUE(camera->isShaking());
  engine.RunFor(1.0);
  EXPECT_FALSE(camera->isShaking());
  EXPECT_EQ(camera->transform()->position().x, rest.x);
  EXPECT_EQ(camera->transform()->position().y, rest.y);

  engine.RunFor(0.5);
  options->screenShakeOff = true;
  PlayerControllerHooks::Get().shakeCamera(0.6f, 0.05f, true);
  EXPECT_FALSE(camera->isShaking());
  options->screenShakeOff = false;
}

TEST_F(PresentationWiringTest, ABossSpawnShowsItsTextAndANormalMonsterHidesIt) {
  BannerController* banners = BannerController::instance();
  StageLogicController* stages = StageLogicController::instance();
  ASSERT_NE(banners, nullptr);
  ASSERT_NE(stages, nullptr);
  MonsterInfo boss;
  boss.monsterClass = MonsterClass::Boss;
  stages->currentStage = 10;
  stages->MonsterSpawnDelegate.Invoke(boss);
  EXPECT_TRUE(banners->isBossTextRunning());
  EXPECT_EQ(banners->bossText().top, "Boss");
  EXPECT_EQ(banners->bossText().bottom, "Battle");
  MonsterInfo normal;
  stages->MonsterSpawnDelegate.Invoke(normal);
  EXPECT_FALSE(banners->isBossTextRunning());
  EXPECT_FALSE(banners->bossTextContainer->activeSelf());
}

}  // namespace
