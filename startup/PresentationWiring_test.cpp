// Sound, shake and tap bursts in the loaded play scene: a tap swings the sword master through his
// attack clips and sounds through the audio controller, the options' sliders move the mixer and
// the music, a crit shakes the battle camera and a tap plays a burst near its point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "achievements/ui/AchievementScreens.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/stage/StageLogicController.h"
#include "battle/swordmaster/PlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "battle/swordmaster/PlayerLWFSprite.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/gfx/VectorAnimation.h"
#include "presentation/BannerAnimationScript.h"
#include "presentation/BannerController.h"
#include "player/model/PlayerModel.h"
#include "player/screens/StatsPanelScript.h"
#include "raid/cards/RaidCardModel.h"
#include "rewards/ui/RewardAnimationController.h"
#include "ui/PanelModel.h"
#include "presentation/DisplayComponents.h"
#include "presentation/LoopingEffects.h"
#include "presentation/MainCamera.h"
#include "presentation/TapParticles.h"
#include "presentation/audio/AudioController.h"
#include "startup/StartupTestSupport.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"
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

// The crafting-power banner (after the reward animation that raised the power) and a raid card's
// upgrade banner cross the screen as panels of their own, in front of a panel open then, and
// close themselves at their end.
TEST_F(PresentationWiringTest, TheCraftingAndCardBannersCrossAsPanelsAndCloseThemselves) {
  PlayerModel* player = PlayerModel::instance();
  RewardAnimationController* rewards = RewardAnimationController::instance();
  RaidCardModel* cards = RaidCardModel::instance();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(rewards, nullptr);
  ASSERT_NE(cards, nullptr);
  auto banner = [](const std::string& name) -> PanelScript* {
    for (const auto& handle : PanelModel::allPanels()) {
      PanelScript* panel = handle.Get();
      if (panel && !panel->markForDestroy && panel->gameObject()->name().find(name) == 0) return panel;
    }
    return nullptr;
  };
  struct Case {
    const char* panel;
    std::function<void()> cause;
  };
  const Case cases[] = {
      {"CraftingPowerBannerPanel",
       [&] {
         player->currencies().CraftingPowerChangedDelegate.Invoke();
         rewards->RewardAnimationEndedDelegate.Invoke();
       }},
      {"RaidCardUpgradeBannerPanel", [&] { cards->RaidCardLevelUpDelegate.Invoke(RaidCardID::None, 1, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    PanelScript* under = PanelFactory::CreateStatsPanel("DEFAULT_STATSPANEL_DESC");
    ASSERT_NE(under, nullptr);
    engine.Step();
    testing_support::LogCapture log;
    c.cause();
    engine.Step();
    PanelScript* shown = banner(c.panel);
    ASSERT_NE(shown, nullptr);
    // A strip across the screen has no height to keep within it: each banner logged an error.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    EXPECT_EQ(PanelModel::instance()->GetFrontPanel(), shown) << "in front of the panel open then";
    // Past its flash the band stands in its colour under its white words.
    auto* slide = shown->gameObject()->GetComponentInChildren<BannerAnimationScript>();
    ASSERT_NE(slide, nullptr);
    engine.RunFor(1.5);
    const platform::Color band = slide->bluebackground.Get()->color;
    EXPECT_FALSE(band.r > 0.95f && band.g > 0.95f && band.b > 0.95f) << "the band is still white";
    engine.RunFor(3.5);
    EXPECT_EQ(banner(c.panel), nullptr) << "gone at its end";
    under->DestroyPanel(true);
    engine.Step();
  }
}

// The inactive-gold button's trail circles it while the button is out, and goes with it.
TEST_F(PresentationWiringTest, TheInactiveGoldButtonsTrailCirclesItWhileItIsOut) {
  HUD* hud = HUD::instance();
  ASSERT_NE(hud, nullptr);
  ButtonTrailPS* circling = hud->inactiveGoldButtonTrail.Get();
  ASSERT_NE(circling, nullptr);
  platform::GameObject* trail = circling->buttonTrailPS.Get();
  ASSERT_NE(trail, nullptr);
  EXPECT_FALSE(circling->isRotating);
  hud->ShowInactiveGoldButton(true);
  engine.RunFor(1.0);
  EXPECT_TRUE(circling->isRotating);
  EXPECT_TRUE(trail->activeSelf());
  const platform::Vector3 button = hud->inactiveGoldButton.Get()->transform()->position();
  const platform::Vector3 before = trail->transform()->position();
  engine.Step(3);
  const platform::Vector3 after = trail->transform()->position();
  EXPECT_FALSE(before.x == after.x && before.y == after.y) << "it circles";
  EXPECT_NEAR(std::hypot(after.x - button.x, after.y - button.y),
              circling->distanceFromParentCenter, 0.02f);
  hud->ShowInactiveGoldButton(false);
  engine.RunFor(1.0);
  EXPECT_FALSE(circling->isRotating);
  EXPECT_FALSE(trail->activeSelf());
  // Out again, it circles again.
  hud->ShowInactiveGoldButton(true);
  engine.RunFor(1.0);
  const platform::Vector3 again = trail->transform()->position();
  engine.Step(3);
  const platform::Vector3 moved = trail->transform()->position();
  EXPECT_FALSE(again.x == moved.x && again.y == moved.y) << "it circles";
}

// With the movies' drawn sheets registered, as the game program does, the sword master and his
// two effect layers play their movies: his still picture goes, a tap's attack clip runs on his
// movie and reports its hit once, and a crit's slash plays out on its swipe effect.
class PresentationMovieWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // Only the movies' sheets: the rest of the art would stay registered for later tests.
    const std::filesystem::path art = platform::SpriteSheetFolder::DefaultFolder();
    for (const char* sheet :
         {"SwordMasterMovie", "SwordMasterFxFront", "SwordMasterFxBack", "SwordMasterSlash"}) {
      for (const char* extension : {".png", ".json"}) {
        const std::string file = sheet + std::string(extension);
        std::filesystem::create_symlink(art / file, sheets.path() / file);
      }
    }
    ASSERT_EQ(platform::SpriteSheetFolder::RegisterAll(sheets.path()).collections, 4);
    ASSERT_TRUE(LoadRealScenes());
    swordMaster = PlayerController::instance();
    ASSERT_NE(swordMaster, nullptr);
    engine.Step();
  }
  testing_support::TempDir sheets;
  PlayerController* swordMaster = nullptr;
};

TEST_F(PresentationMovieWiringTest, TheSwordMasterAndHisLayersPlayTheirDrawnMovies) {
  PlayerLWFSprite* body = swordMaster->playerSprite;
  PlayerAnimationStateHandler* states = swordMaster->stateHandler;
  ASSERT_NE(body, nullptr);
  ASSERT_NE(states, nullptr);
  ASSERT_TRUE(body->isLoaded());
  EXPECT_EQ(body->animation()->movie.SheetName(), "SwordMasterMovie");
  ASSERT_NE(body->sprite, nullptr);
  EXPECT_FALSE(body->sprite->enabled()) << "the movie stands in for the still picture";
  for (LWFSprite* layer : {states->fxFrontSprite, states->fxBackSprite}) {
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isLoaded()) << layer->gameObject()->name();
  }

  std::vector<std::string> events;
  auto heard =
      body->animationEventDelegate.Connect([&](const std::string& id) { events.push_back(id); });
  std::vector<PlayerAnimations> started;
  auto starts = body->typedStartDelegate.Connect([&](PlayerAnimations a) { started.push_back(a); });
  swordMaster->PlayerTapHandler(swordMaster->transform()->position());
  engine.Step(20);
  const auto attack = std::find_if(started.begin(), started.end(), [](PlayerAnimations a) {
    return a >= PlayerAnimations::Attack01 && a <= PlayerAnimations::Attack06;
  });
  ASSERT_NE(attack, started.end()) << "the tap's attack clip ran on his movie";
  EXPECT_EQ(std::count(events.begin(), events.end(), "hit"), 1) << "its hit is reported once";

  // A crit asked with its attack: the attack's clips that follow do not cut its slash short.
  ASSERT_NE(states->swipesQueue, nullptr);
  states->DoState("attacking", true);
  states->DoState("special_critical_attack", true);
  engine.Step(2);
  RecyclableLWFWrapper* swipe = states->lastSwipe();
  ASSERT_NE(swipe, nullptr);
  const LWFAnimationClip* flash = swipe->sprite->currentAnimationClip();
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->animInfo.animation.starts_with("Crit0")) << flash->animInfo.animation;
  EXPECT_FLOAT_EQ(swipe->transform()->localScale().x, 1.6f);
  // A second crit while the first flashes takes another slash from the pool.
  states->DoState("critical_attack", true);
  RecyclableLWFWrapper* second = states->lastSwipe();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, swipe) << "the first still flashes";
  EXPECT_FLOAT_EQ(second->transform()->localScale().x, 1.0f);
  engine.Step(30);
  EXPECT_EQ(swipe->sprite->currentAnimationClip(), nullptr) << "the slash ends";
  EXPECT_FALSE(swipe->gameObject()->activeSelf()) << "and goes back to its pool";
  EXPECT_FALSE(second->gameObject()->activeSelf());
  // Later crits reuse the pooled slashes rather than make new ones.
  const int made = states->swipesQueue->objectsSpawned;
  for (int crit = 0; crit < 6; ++crit) {
    states->DoState("critical_attack", true);
    engine.Step(30);
  }
  EXPECT_EQ(states->swipesQueue->objectsSpawned, made);
}

}  // namespace

namespace {

// The clip an effect of the sword master's layers plays, or "" for none.
std::string ClipOf(const RecyclableLWFWrapper* effect) {
  const LWFAnimationClip* clip = effect && effect->sprite ? effect->sprite->currentAnimationClip() : nullptr;
  return clip ? std::string(clip->animInfo.animation) : "";
}

TEST_F(PresentationMovieWiringTest, TheGolemAndTheOrbsShowOnHisEffectLayers) {
  PlayerAnimationStateHandler* states = swordMaster->stateHandler;
  ASSERT_NE(states, nullptr);
  states->DoState("start_golem", true);
  RecyclableLWFWrapper* front = states->ifritFront();
  RecyclableLWFWrapper* back = states->ifritBack();
  ASSERT_NE(front, nullptr) << "the golem comes on the front layer";
  ASSERT_NE(back, nullptr) << "and its fire on the back one";
  EXPECT_TRUE(front->gameObject()->activeInHierarchy());
  EXPECT_EQ(ClipOf(front), "IfritEnter");
  EXPECT_FALSE(states->IfritEnabled) << "not there before it has come";
  engine.Step(40);
  EXPECT_TRUE(states->IfritEnabled);
  EXPECT_EQ(ClipOf(front), "IfritIdle");
  states->DoState("golem_player_attack", true);
  EXPECT_EQ(ClipOf(front), "IfritAttackRight") << "its first punch is a right";
  engine.Step(40);
  EXPECT_EQ(ClipOf(front), "IfritIdle") << "back to its stand after the punch";
  states->DoState("end_golem", true);
  EXPECT_FALSE(states->IfritEnabled);
  EXPECT_EQ(ClipOf(front), "IfritExit");
  engine.Step(40);
  EXPECT_FALSE(front->gameObject()->activeSelf()) << "gone back to its pool";
  EXPECT_FALSE(back->gameObject()->activeSelf());

  for (auto [start, end, clip] : {std::tuple{"start_fire_orb", "end_fire_orb", "FireOrb"},
                                  std::tuple{"start_water_orb", "end_water_orb", "WaterOrb"}}) {
    SCOPED_TRACE(clip);
    states->DoState(start, true);
    engine.Step(30);
    for (int layer : {0, 1}) {
      RecyclableLWFWrapper* orb = std::string(clip) == "FireOrb" ? states->fireOrb(layer) : states->waterOrb(layer);
      ASSERT_NE(orb, nullptr);
      EXPECT_EQ(ClipOf(orb), clip) << "still going: it loops";
    }
    RecyclableLWFWrapper* orb = std::string(clip) == "FireOrb" ? states->fireOrb(0) : states->waterOrb(0);
    states->DoState(end, true);
    EXPECT_FALSE(orb->gameObject()->activeSelf());
  }
  EXPECT_EQ(states->currentState(), "idle") << "none of it is a state";
}

}  // namespace

namespace {

// A state lasts as long as its clips play on his movie, not a time of its own.
TEST_F(PresentationMovieWiringTest, HisStatesEndWithTheirClips) {
  PlayerAnimationStateHandler* states = swordMaster->stateHandler;
  ASSERT_NE(states, nullptr);
  ASSERT_NE(states->playerSprite, nullptr);
  std::vector<std::string> ended;
  auto finished = states->OnStateFinished.Connect([&](std::string_view s) { ended.emplace_back(s); });
  for (auto [state, clips] : {std::pair{"prestige", std::vector<const char*>{"Prestige"}},
                              std::pair{"idle_rest_1", std::vector<const char*>{"IdleRest1"}},
                              std::pair{"heavenly_strike",
                                        std::vector<const char*>{"HeavenlyStrikeStart", "HeavenlyStrikeAttack1"}}}) {
    SCOPED_TRACE(state);
    float seconds = 0;
    for (const char* clip : clips) {
      const LWFAnimationInfo* info = states->playerSprite->FindClip(clip);
      ASSERT_NE(info, nullptr) << clip;
      seconds += static_cast<float>(info->frameCount) / LWFSprite::kFrameRate;
    }
    ended.clear();
    states->DoState(state, true);
    const float start = platform::Time::time();
    for (int frame = 0; frame < 600 && ended.empty(); ++frame) engine.Step();
    ASSERT_FALSE(ended.empty());
    EXPECT_EQ(ended.front(), state);
    EXPECT_NEAR(platform::Time::time() - start, seconds, 0.06f);
  }
}

}  // namespace

namespace {

// The embers over the battlefield come with the boss of a theme cycle's last stage, a second
// after it spawns, and go when the fight ends.
TEST_F(PresentationWiringTest, ABossAtTheEndOfAThemeCycleRaisesTheEmbers) {
  StageLogicController* stages = StageLogicController::instance();
  MonsterModel* monsters = MonsterModel::instance();
  ASSERT_NE(stages, nullptr);
  ASSERT_NE(monsters, nullptr);
  const int cycle = static_cast<int>(monsters->GetThemeMultiplierSequence().size());
  ASSERT_GT(cycle, 0) << "the shipped documents name a cycle";
  platform::GameObject* go = platform::GameObject::Find("BossOnScreenPs");
  ASSERT_NE(go, nullptr);
  auto* embers = go->GetComponent<BossOnScreenPsScript>();
  ASSERT_NE(embers, nullptr);
  MonsterInfo boss;
  boss.monsterClass = MonsterClass::Boss;
  for (int stage : {cycle + 1, 2 * cycle}) {
    SCOPED_TRACE(stage);
    stages->currentStage = stage;
    stages->MonsterSpawnDelegate.Invoke(boss);
    engine.RunFor(1.2);
    EXPECT_EQ(embers->emitting(), stage % cycle == 0);
  }
  // The fight with the boss on screen ends: they go.
  monsters->currentMonster = boss;
  stages->LeaveBossDelegate.Invoke(&boss);
  engine.Step(2);
  EXPECT_FALSE(embers->emitting());
}

}  // namespace
