// The pets through the real loading and play scenes: the models stand in the play scene, the
// HUD's egg button hatches through the server's reply, the sword master's taps charge the pet
// whose attack reaches the monster, and the other folders read the pets' answers.
#include <gtest/gtest.h>

#include "battle/monsters/MonsterModel.h"
#include "battle/specials/QTEController.h"
#include "battle/stage/StageLogicController.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "pets/EggsButton.h"
#include "pets/PetController.h"
#include "pets/PetHooks.h"
#include "pets/PetSkillCooldownModel.h"
#include "pets/PetModel.h"
#include "pets/PetQuestModel.h"
#include "platform/ui/Button.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerGameState.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/SkillHooks.h"
#include "startup/StartupTestSupport.h"
#include "ui/ScreenBlocker.h"
#include "testing/ScreenPress.h"
#include "platform/ui/UiEventSystem.h"
#include "testing/HookSnapshot.h"
#include "tutorials/TutorialModel.h"
#include "ui/HUD.h"

namespace {

// Loads the real scenes for each test and works the pets through the singletons, hooks and
// delegates those scenes wired together. Input goes in as widget presses, tap delegates, scheduler
// events or server replies, and the results are read from the counters and states of the pet model
// and controller. Game time moves only when a test steps the engine, so anything played over time
// is checked after a counted run of frames. The second fixture adds the talent-gated events, which
// tests switch on by replacing answers in the shared pet hooks.
class PetWiringTest : public startup_test::StartupTest {
 protected:
  // Touches reach the widgets, as on a device, laid out as drawn.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  startup_test::LaidOutAsDrawn laidOut_;
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    // The blocks of the load's replies, which nobody answers here, would take the finger.
    ScreenBlocker::Reset();
    pets = PetModel::instance();
    ASSERT_NE(pets, nullptr);
  }
  // Borrowed from the loaded play scene, so null until SetUp has finished; a fatal failure there
  // keeps the test body from running.
  PetModel* pets = nullptr;
};

TEST_F(PetWiringTest, ThePetModelsStandInThePlaySceneAndAnswerTheOtherFolders) {
  ASSERT_NE(PetController::instance(), nullptr);
  ASSERT_NE(PetQuestModel::instance(), nullptr);
  EXPECT_FALSE(pets->StartedGivingPets()) << "a new game's eggs wait for the pets' introduction";
  ASSERT_NE(TutorialModel::instance(), nullptr);
  // Completing this one tutorial is the only change between the two StartedGivingPets checks, so
  // it alone opens the egg timer.
  TutorialModel::instance()->CompleteTutorial(TutorialID::PetTab);
  EXPECT_TRUE(pets->StartedGivingPets()) << "the egg timer runs once it is done";
  // Totals of 1 and 1 mean a single pet at level 1: the starting pet and nothing else.
  EXPECT_EQ(SkillHooks::Get().totalPetLevels(), 1);
  EXPECT_EQ(SkillHooks::Get().unlockedPetCount(), 1);
  EXPECT_GE(ServerGameState::Get().petQuestLevel(), 1);
  EXPECT_NE(static_cast<double>(BonusModel::instance()->GetBonus(BonusType::PetIndividualDamage)),
            0)
      << "the starting pet posts its damage share";
}

TEST_F(PetWiringTest, TheHudEggButtonHatchesWithTheRepliesLevels) {
  HUD* hud = HUD::instance();
  ASSERT_NE(hud, nullptr);
  platform::GameObject* button = hud->eggsButton.Get();
  ASSERT_NE(button, nullptr);
  EggsButton* eggs = button->GetComponent<EggsButton>();
  ASSERT_NE(eggs, nullptr);
  // One egg is enough to bring the button up, which the press below needs.
  pets->SetNumberOfEggs(1);
  EXPECT_TRUE(eggs->IsShown());
  // Drops the requests held since the load, so the ones pending afterwards come from the press.
  transport->pending.clear();
  EXPECT_PRESS(engine, button->GetComponent<platform::Button>());
  // The button hides on the press itself, before any reply has come; the levels and the egg count
  // are checked only after the answer.
  EXPECT_FALSE(eggs->IsShown());
  ASSERT_TRUE(transport->Answer(
      "/pet/collect", 200,
      R"({"did_collect":true,"reward":[{"id":"Pet2","level":4}],"last_collected":"05/01/2026 12:00:00"})"));
  // The level comes from the reply: Pet2 stands at 4, the one egg is used up (1 to 0) and the
  // opened count goes from 0 to 1.
  EXPECT_EQ(pets->GetPetInfo(PetID::Pet2)->Level(), 4);
  EXPECT_EQ(pets->NumberOfEggs(), 0);
  EXPECT_EQ(pets->eggsOpened, 1);
}

TEST_F(PetWiringTest, TheSwordMastersTapsChargeThePetWhoseAttackReachesTheMonster) {
  PetController* controller = PetController::instance();
  ASSERT_NE(controller, nullptr);
  pets->RefreshCurrentDamage();
  // Later counts are compared with this baseline, so attacks made before it do not matter.
  const int before = controller->petAttacks;
  PlayerController* player = PlayerController::instance();
  ASSERT_NE(player, nullptr);
  // No frame is stepped between the taps, so the charge has to build and release inside the
  // delegate calls. Exactly tapCountToAttack taps give one attack, and the second loop needs the
  // same number again for the next.
  for (int i = 0; i < pets->tapCountToAttack; ++i) player->PlayerTapDelegate.Invoke({0, 0, 0});
  EXPECT_EQ(controller->petAttacks, before + 1) << "a full charge of battlefield taps";
  // The frenzy's automatic attacks charge it through their own hook.
  for (int i = 0; i < pets->tapCountToAttack; ++i) {
    PlayerControllerHooks::Get().incrementPetTapCount();
  }
  EXPECT_EQ(controller->petAttacks, before + 2);
}

}  // namespace

namespace {

class PetEventsWiringTest : public PetWiringTest {
 protected:
  // Held for the length of each test because several tests below replace slots of the shared
  // PetHooks with lambdas of their own.
  testing_support::HookSnapshot<PetHooks> talents_;
};

TEST_F(PetEventsWiringTest, TheGoldGlowComesWithItsTalentAndPaysGoldOnATapOnThePet) {
  PetController* controller = PetController::instance();
  QTEController* qte = QTEController::instance();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(qte, nullptr);
  EXPECT_FALSE(PetHooks::Get().isPetGoldQTEUnlocked()) << "a new game owns no pet talent";
  // The same event is sent twice, first with the talent locked and then unlocked, so only the
  // hook's answer can explain why the glow appears the second time.
  qte->OnQTEReady.Invoke(QTEType::PetGold);
  EXPECT_FALSE(controller->goldQTEOn);
  PetHooks::Get().isPetGoldQTEUnlocked = [] { return true; };
  qte->OnQTEReady.Invoke(QTEType::PetGold);
  ASSERT_TRUE(controller->goldQTEOn);
  // Read after the glow is on and just before the tap, so that the rise measured below begins with
  // the tap.
  const ZVDouble before = PlayerModel::instance()->wallet().gold;
  controller->PetTapped();
  // The tap ends the glow at once, while the gold arrives only after the coins have flown, hence
  // the 300 frames before the wallet is compared.
  EXPECT_FALSE(controller->goldQTEOn);
  for (int i = 0; i < 300; ++i) engine.Step();
  EXPECT_GT(PlayerModel::instance()->wallet().gold, before) << "the coins reach the counter";
  EXPECT_TRUE(qte->IsCoolingDown(QTEType::PetGold)) << "the next glow waits its cooldown";
}

TEST_F(PetEventsWiringTest, AMashChargeFromTheSchedulerBurstsIntoTheMonster) {
  PetController* controller = PetController::instance();
  QTEController* qte = QTEController::instance();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(qte, nullptr);
  PetHooks::Get().isPetQTEUnlocked = [] { return true; };
  pets->RefreshCurrentDamage();
  qte->OnQTEReady.Invoke(QTEType::PetAttack);
  ASSERT_EQ(controller->currentPetState, PetState::MashQTE);
  PlayerController* player = PlayerController::instance();
  ASSERT_NE(player, nullptr);
  // Two inputs play different parts here: battlefield taps fill the charge up to mashQTENumTaps,
  // and a tap on the pet itself then spends it.
  for (int i = 0; i < controller->mashQTENumTaps; ++i) player->PlayerTapDelegate.Invoke({0, 0, 0});
  ASSERT_TRUE(controller->mashQTEburstReady);
  engine.Step(20, 1.0 / 60);  // the full charge settles before the pet can be hit
  // Taken after the charging taps, so the single attack counted below belongs to the burst.
  const int before = controller->petAttacks;
  controller->PetTapped();
  EXPECT_EQ(controller->petAttacks, before + 1);
  EXPECT_EQ(controller->currentPetState, PetState::MashQTE) << "until the burst has played";
  // The cooldown is already running while the burst still plays; it does not wait for the return
  // to Idle.
  EXPECT_TRUE(qte->IsCoolingDown(QTEType::PetAttack));
  // 90 frames of 1/60 s give the burst 1.5 seconds to play out.
  engine.Step(90, 1.0 / 60);
  EXPECT_EQ(controller->currentPetState, PetState::Idle);
}

TEST_F(PetEventsWiringTest, TheDualPetSkillBringsASecondPetAndPetAttacksCountItsCooldown) {
  PetController* controller = PetController::instance();
  PetSkillCooldownModel* cooldown = PetSkillCooldownModel::instance();
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(cooldown, nullptr) << "the attack-counted cooldown stands in the play scene";
  ASSERT_NE(skills, nullptr);
  // A new game has one unlocked pet, as the first test checks, so levels on Pet2 provide the
  // second one for the skill to bring.
  pets->AddPetLevels(PetID::Pet2, 3);
  skills->skillStatusChangedDelegate.Invoke(ActiveSkillID::DualPet, SkillStatus::Active, false);
  ASSERT_TRUE(controller->IsDualPetSkillActive());
  // Runs 480 frames. The check asks only for more than zero attacks, since the exact number
  // depends on the dual pet's own timer.
  for (int i = 0; i < 60 * 8; ++i) engine.Step();
  EXPECT_GT(controller->dualPetAttacks, 0) << "the dual pet attacks on its own timer";
  // The skill's move to cooldown does two things: it sends the second pet away and starts the
  // cooldown that attacks count down.
  skills->skillStatusChangedDelegate.Invoke(ActiveSkillID::DualPet, SkillStatus::OnCooldown, false);
  EXPECT_FALSE(controller->IsDualPetSkillActive());
  ASSERT_TRUE(cooldown->IsOnCooldown);
  // Leaves ample room, so the one attack below cannot complete the cooldown while its progress is
  // being compared.
  cooldown->CooldownAmount = 100;
  const float before = cooldown->CooldownProgress;
  // Attack is called directly here rather than through a charge, so the flag that lets it be
  // reported is raised by hand.
  controller->ShouldNotifyPetAttack = true;
  controller->Attack();
  EXPECT_EQ(cooldown->CooldownProgress, before + 1) << "a pet attack counts one";
}

TEST_F(PetEventsWiringTest, ABossSpawnWithTheTalentBringsTheZipEventAndItsFinisher) {
  PetController* controller = PetController::instance();
  StageLogicController* stage = StageLogicController::instance();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(stage, nullptr);
  PetHooks::Get().isBossDmgQTEUnlocked = [] { return true; };
  const bool wasBoss = stage->isBossBattle;
  // Set before the boss hook fires, so whatever answers the hook already finds a boss battle.
  stage->isBossBattle = true;
  StageLogicHooks::Get().bossStarted();
  // Stops at the first frame in the boss state, or after 360 frames; the assertion that follows
  // tells arrival from running out of time.
  for (int i = 0; i < 60 * 6 && controller->currentPetState != PetState::BossQTE; ++i) {
    engine.Step();
  }
  ASSERT_EQ(controller->currentPetState, PetState::BossQTE) << "after the event's active time";
  const int before = controller->petAttacks;
  // Each tap lands on the pet once its jump has landed. The zips may kill the ordinary monster
  // that stands in for the boss here, and the next one to spawn would end the fight.
  for (int tap = 0; tap < 4; ++tap) {
    engine.Step(20, 1.0 / 60);
    stage->isBossBattle = true;
    controller->PetTapped();
  }
  EXPECT_EQ(controller->petAttacks, before + 1) << "three zips, then the finisher";
  EXPECT_EQ(controller->currentPetState, PetState::BossQTE) << "until the finisher has played";
  // 120 frames of 1/60 s allow the finisher two seconds before the pet must be idle again.
  engine.Step(120, 1.0 / 60);
  EXPECT_EQ(controller->currentPetState, PetState::Idle);
  stage->isBossBattle = wasBoss;
}

}  // namespace
