// The battle through the real loading and play scenes: what its parts hear and ask of each
// other and of the subsystems above it once the scenes have loaded, with no stand-ins.
#include <gtest/gtest.h>

#include "foundation/GameFacts.h"
#include "pets/ui/PetIntroPanelScript.h"
#include "ui/HUD.h"
#include "ui/PanelModel.h"
#include "ui/PanelScript.h"
#include "ui/ScreenBlocker.h"

#include "battle/BackgroundController.h"
#include "battle/BackgroundModel.h"
#include "battle/input/SwipingController.h"
#include "battle/monsters/MonsterController.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/specials/SpecialGorakModel.h"
#include "battle/specials/SpecialGorakScript.h"
#include "battle/stage/StageLogic.h"
#include "battle/stage/StageLogicController.h"
#include "battle/swordmaster/PlayerController.h"
#include "foundation/InstanceController.h"
#include "foundation/LoadChain.h"
#include "prestige/PrestigeModel.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "rewards/ui/RewardAnimationController.h"
#include "platform/net/Json.h"
#include "platform/ui/UiEventSystem.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "skills/perks/ActivePerkModel.h"
#include "startup/SeamReport.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"
#include "ui/OptionsController.h"

namespace {

// Loads the real loading and play scenes anew for each test, then calls the battle's singletons
// directly and checks what the other subsystems did in answer. The server values and the
// prestiging flag are static and outlive a test's scenes, so the fixture saves or resets them
// around each test body. The tests look their instances up only after the load and assert them
// non-null before use. Where an effect takes time, the engine is stepped by hand before the next
// check.
class BattleWiringTest : public startup_test::StartupTest {
 protected:
  // Touches reach the widgets, as on a device.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  // The server values are saved before the scenes load, ahead of the first assertion. A failed
  // load skips the test body but still runs TearDown, which then has true values to put back.
  void SetUp() override {
    StartupTest::SetUp();
    savedPercent_ = ServerVarsModel::stageSkipMonsterMaxStagePercent;
    savedCap_ = ServerVarsModel::stageSkipMonsterMaxStageSkipAmount;
    savedDoomEnvironment_ = ServerVarsModel::useDoomPerkEnvironment;
    ASSERT_TRUE(LoadRealScenes());
    // The blocks of the load's replies, which nobody answers here, would take the finger.
    ScreenBlocker::Reset();
  }
  // Runs after a failed assertion too, so a test that stops halfway leaves no changed static to
  // the next one. The prestiging flag goes back to plain false, which covers a prestige that never
  // finished.
  void TearDown() override {
    ServerVarsModel::stageSkipMonsterMaxStagePercent = savedPercent_;
    ServerVarsModel::stageSkipMonsterMaxStageSkipAmount = savedCap_;
    ServerVarsModel::useDoomPerkEnvironment = savedDoomEnvironment_;
    PrestigeModel::isPrestiging = false;
    StartupTest::TearDown();
  }

 private:
  // Copies of the three static server values as they stood before the test, written by SetUp and
  // read only by TearDown.
  float savedPercent_ = 0;
  int savedCap_ = 0;
  bool savedDoomEnvironment_ = false;
};

TEST_F(BattleWiringTest, AStageSkipBossSkipsTheStagesItsShareOfTheBestStageGives) {
  StageLogicController* stages = StageLogicController::instance();
  MonsterModel* monsters = MonsterModel::instance();
  PrestigeModel* prestige = PrestigeModel::instance();
  ASSERT_NE(stages, nullptr);
  ASSERT_NE(monsters, nullptr);
  ASSERT_NE(prestige, nullptr);
  // Both limits are set here so that the expected counts below don't depend on the values the game
  // loads with.
  ServerVarsModel::stageSkipMonsterMaxStagePercent = 0.05f;
  ServerVarsModel::stageSkipMonsterMaxStageSkipAmount = 50;
  struct Case {
    const char* name;
    int best;  // the best stage the prestige record holds
    int stage;
    int skipped;
  };
  // With a share of 0.05 and a cap of 50: a best stage of 600 gives 30; 2000 gives 100, cut to 50;
  // and 600 gives 30 again, but from stage 590 only 10 stages are left before the best.
  const Case cases[] = {
      {"a twentieth of the best stage", 600, 10, 30},
      {"no more than the cap", 2000, 10, 50},
      {"no further than the best stage", 600, 590, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prestige->maxPrestigeStageServer = c.best;
    stages->currentStage = c.stage;
    EXPECT_EQ(monsters->GetStageSkipMonsterStagesSkipped(), c.skipped);
  }
}

TEST_F(BattleWiringTest, TheBackgroundWobblesOnlyWhileTheStageSkipBossIsOut) {
  MonsterController* monsters = MonsterController::instance();
  BackgroundController* backgrounds = BackgroundController::instance();
  OptionsController* options = OptionsController::instance();
  ASSERT_TRUE(monsters && backgrounds && options);
  ASSERT_FALSE(options->lowSettingsMode);
  BackgroundScript* background = backgrounds->currentBackground();
  ASSERT_NE(background, nullptr);
  // Spawning through the controller is all the test does; the wobble has to follow from the spawn
  // itself.
  ASSERT_NE(monsters->SpawnMonster(MonsterType::StageSkipMonster, 1, MonsterClass::StageSkipBoss,
                                   1, 1, 1),
            nullptr);
  EXPECT_TRUE(background->IsBackgroundWobbling());
  // The next monster of the same theme takes the boss's place.
  engine.RunFor(0.5, 0.05);
  ASSERT_NE(monsters->SpawnMonster(MonsterType::Beans, 1, MonsterClass::Normal, 1, 1, 1), nullptr);
  // The background must be the same object as before. Had it been swapped, the old one standing
  // still would not show that the new monster ended the wobble.
  EXPECT_EQ(backgrounds->currentBackground(), background);
  EXPECT_FALSE(background->IsBackgroundWobbling());
}

TEST_F(BattleWiringTest, TheMonsterScalingRowsAreReadOnceTheSaveHasLoaded) {
  MonsterModel* monsters = MonsterModel::instance();
  ASSERT_NE(monsters, nullptr);
  // The test calls no loader itself, so rows can be here only because the scenes' own load read
  // them.
  EXPECT_FALSE(monsters->gorakScalingInfos.empty());
}

TEST_F(BattleWiringTest, PowerOfSwipeLetsTheBattlefieldBeSwiped) {
  auto* swipe =
      dynamic_cast<SwipingController*>(InstanceController::GetInstance<SwipingController>());
  ActivePerkModel* perks = ActivePerkModel::instance();
  ASSERT_NE(swipe, nullptr);
  ASSERT_NE(perks, nullptr);
  // Both switches are turned off first, so swiping found enabled afterwards comes from the perk
  // and not from an earlier state.
  swipe->SetKeepSwipingEnabled(false);
  swipe->SetSwipingEnabled(false);
  ASSERT_TRUE(perks->ActivatePerk(PerkID::PowerOfSwipe));
  EXPECT_TRUE(swipe->isSwipingEnabled);
}

TEST_F(BattleWiringTest, TheSpecialGoraksThatNeedAPrestigeSpawnOnceThePlayerHasOne) {
  SpecialGorakModel* model = SpecialGorakModel::instance();
  StageLogicController* stages = StageLogicController::instance();
  PrestigeModel* prestige = PrestigeModel::instance();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(stages, nullptr);
  ASSERT_NE(prestige, nullptr);
  SpecialGorakScript* treasure = model->GetSpecialGorakScript(MonsterClass::Radeduvoze);
  ASSERT_NE(treasure, nullptr);
  // Guards the starting point: with a prestige already on record, the refusal checked next would
  // mean nothing.
  ASSERT_EQ(prestige->GetPrestigeCount(), 0);
  EXPECT_FALSE(treasure->CanSpawnGorak()) << "never prestiged";
  // The count lives in the prestige achievement once the achievements stand in the scene.
  prestige->prestigeCount = 1;
  GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
  // The same script object is asked again with no reload between, so its answer has to follow the
  // current count.
  EXPECT_TRUE(treasure->CanSpawnGorak());
}

TEST_F(BattleWiringTest, ARunningPerkShowsItsEnvironmentOverTheBattlefield) {
  BackgroundController* backgrounds = BackgroundController::instance();
  ActivePerkModel* perks = ActivePerkModel::instance();
  OptionsController* options = OptionsController::instance();
  ASSERT_NE(backgrounds, nullptr);
  ASSERT_NE(perks, nullptr);
  ASSERT_NE(options, nullptr);
  platform::GameObject* doom = backgrounds->doomEnvironment.Get();
  ASSERT_NE(doom, nullptr);
  // Set before the perk is activated, since the environment is expected to show straight after
  // activation. TearDown restores it.
  ServerVarsModel::useDoomPerkEnvironment = true;
  EXPECT_FALSE(doom->activeSelf());
  ASSERT_TRUE(perks->ActivatePerk(PerkID::Doom));
  EXPECT_TRUE(doom->activeSelf());
  // Low settings hide the environment while the perk runs on, and turning them off brings it back
  // without a second activation.
  options->SetLowSettings(true);
  EXPECT_FALSE(doom->activeSelf());
  options->SetLowSettings(false);
  EXPECT_TRUE(doom->activeSelf());
  // A perk that was running when the game was saved shows its environment once the save loads.
  doom->SetActive(false);
  // The perk is still running from above, so hiding the object by hand and calling the load
  // handler stands for a game reopened in the middle of a perk.
  perks->SaveFileLoadedHandler();
  EXPECT_TRUE(doom->activeSelf());
}

TEST_F(BattleWiringTest, ThePetIntroductionsBossDiesWithThePetsRevealBeforeTheBattleGoesOn) {
  MonsterController* monsters = MonsterController::instance();
  MonsterModel* model = MonsterModel::instance();
  StageLogicController* stages = StageLogicController::instance();
  PlayerController* swordMaster = PlayerController::instance();
  RewardAnimationController* reveals = RewardAnimationController::instance();
  ASSERT_NE(monsters, nullptr);
  ASSERT_NE(model, nullptr);
  ASSERT_NE(stages, nullptr);
  ASSERT_NE(swordMaster, nullptr);
  ASSERT_NE(reveals, nullptr);
  // The pet's introduction comes first, the HUD hidden and the monsters unhurt meanwhile; the
  // boss comes once a tap ends it, and his timer runs.
  EXPECT_EQ(monsters->SpawnTutorialBoss(), nullptr);
  PetIntroOverlay* intro = platform::GameObject::FindObjectOfType<PetIntroOverlay>();
  ASSERT_NE(intro, nullptr);
  EXPECT_FALSE(model->canBeDamaged);
  ASSERT_NE(HUD::instance(), nullptr);
  EXPECT_EQ(HUD::instance()->HUDCamera.Get()->cullingMask, 0);
  // The tap counts only once the overlay accepts it. The wait is bounded, so an overlay that never
  // gets ready fails the test instead of hanging it.
  ASSERT_TRUE(engine.RunUntil([&] { return intro->canTriggerEvent; }, 600));
  intro->ButtonTapped();
  EXPECT_TRUE(model->canBeDamaged);
  EXPECT_NE(HUD::instance()->HUDCamera.Get()->cullingMask, 0);
  ASSERT_NE(model->GetCurrentMonster(), nullptr);
  ASSERT_EQ(model->GetCurrentMonster()->monsterClass, MonsterClass::Tutorial);
  // Taken before the kill, as the reference for both the shift during the reveal and the return
  // after it.
  const platform::Vector3 stand = swordMaster->transform()->position();

  engine.RunFor(1.1, 0.05);  // past the spawn protection
  // A thousand times the boss's original health, so a single tap kills him.
  ASSERT_TRUE(stages->currentStageLogic()->AttackMonster(
      model->GetCurrentMonster()->originalHP * ZVDouble(1000), DamageType::Tap));
  ASSERT_TRUE(engine.RunUntil([&] { return reveals->IsPlayingAnimation(); }, 600));
  EXPECT_FALSE(swordMaster->canAttack);
  // The sword master is moved 1000 units along x for the reveal rather than hidden: from x = 2 he
  // would stand at 1002.
  EXPECT_FLOAT_EQ(swordMaster->transform()->position().x, stand.x + 1000);
  EXPECT_TRUE(monsters->IsPlayingDeath()) << "the battle waits for the reveal";

  ASSERT_TRUE(PressRevealSkip());
  // The death ends only after the reveal is skipped; by then he must be able to attack again and
  // be back at his old x.
  ASSERT_TRUE(engine.RunUntil([&] { return !monsters->IsPlayingDeath(); }, 600));
  EXPECT_TRUE(swordMaster->canAttack);
  EXPECT_FLOAT_EQ(swordMaster->transform()->position().x, stand.x);
  // Gives the battle half a second to bring the next monster, which must not be the tutorial boss
  // again.
  engine.RunFor(0.5, 0.05);
  ASSERT_NE(model->GetCurrentMonster(), nullptr);
  EXPECT_NE(model->GetCurrentMonster()->monsterClass, MonsterClass::Tutorial);
}

TEST_F(BattleWiringTest, APrestigeLowersTheHeroPlatforms) {
  BackgroundModel* backgrounds = BackgroundModel::instance();
  PrestigeModel* prestige = PrestigeModel::instance();
  StageLogicController* stages = StageLogicController::instance();
  ASSERT_NE(backgrounds, nullptr);
  ASSERT_NE(prestige, nullptr);
  ASSERT_NE(stages, nullptr);
  BackgroundController::instance()->SetPlatformAvailable(PlatformPosition::TopLeft);
  // Making the top left platform available has to leave the bottom left one unlocked as well. This
  // also proves that something was raised, without which the final check would pass with nothing
  // lowered.
  ASSERT_TRUE(backgrounds->platformUnlockedDict[PlatformPosition::BottomLeft]);

  // The result handler is called directly, so the flag is raised by hand first. The loop below
  // waits for it to clear and would end at once if it had never been set.
  PrestigeModel::isPrestiging = true;
  prestige->HandlePrestigeResult(stages->currentStage,
                                 ServerResponse(platform::Json{{"start_stage", 1}}));
  for (int i = 0; i < 900 && PrestigeModel::isPrestiging; ++i) engine.Step();
  ASSERT_FALSE(PrestigeModel::isPrestiging);
  for (int i = 0; i < 60; ++i) engine.Step();  // the load chain runs again

  // The instance is fetched again because the scenes were loaded anew; the pointer taken before
  // the prestige is not used past this point.
  BackgroundModel* reloaded = BackgroundModel::instance();
  ASSERT_NE(reloaded, nullptr);
  for (const auto& [position, risen] : reloaded->platformUnlockedDict) {
    SCOPED_TRACE(std::string(EnumName(position)));
    EXPECT_FALSE(risen);
  }
}

}  // namespace
