// The pet's quick-time events on the controller: the mash charge and its burst, the gold glow,
// the boss zips, the charged damage, the dual pet, and the attack reports that count the dual
// pet's cooldown.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/stage/StageLogicController.h"
#include "foundation/GameEvents.h"
#include "foundation/SaveDict.h"
#include "pets/PetObject.h"
#include "pets/PetSkillCooldownModel.h"
#include "pets/PetTestFixture.h"
#include "player/model/PlayerModel.h"

namespace {

using pet_test::PetFixture;

// Drives the pet controller by direct calls and lets engine time run between them, with no monster
// to hit. Attacks that leave the controller through the player hooks end up in `hits`, so the
// tests judge an attack by its damage type and count. The talent hooks answer from plain flags
// that a test may flip at any moment.
class PetControllerTest : public PetFixture {
 protected:
  void SetUp() override {
    PetFixture::SetUp();
    // The server value is a static that outlives the test, and some tests overwrite it. It is kept
    // here and put back in TearDown so that the next test finds the usual goal.
    mashTaps_ = ServerVarsModel::mashQTENumTaps;
    RecordHits();
    controller = platform::GameObject::Create("PetController")->AddComponent<PetController>();
    // The battle pet's figure: taps reach the pet only while it stands still.
    figures = platform::GameObject::Create("PetObject")->AddComponent<PetObject>();
    // The lambdas capture `this` and not the flags' values, so a change to `petQTE` or `goldQTE`
    // in the middle of a test counts from the next question on.
    PetHooks::Get().isPetQTEUnlocked = [this] { return petQTE; };
    PetHooks::Get().isPetGoldQTEUnlocked = [this] { return goldQTE; };
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(figures->gameObject());
    ServerVarsModel::mashQTENumTaps = mashTaps_;
    PetFixture::TearDown();
  }
  // Until the pet's current move has ended.
  void Settle() { engine_.RunFor(0.35); }
  // The attacks reach the test instead of a monster.
  void RecordHits() {
    // Queued and immediate attacks go into the same list, so a test need not know which way an
    // attack takes. The damage amount is dropped.
    PlayerControllerHooks::Get().queueMonsterAttack = [this](const ZVDouble&, DamageType type,
                                                             bool) { hits.push_back(type); };
    PlayerControllerHooks::Get().attackMonster = [this](const ZVDouble&, DamageType type) {
      hits.push_back(type);
    };
  }
  int Count(DamageType type) const {
    return static_cast<int>(std::count(hits.begin(), hits.end(), type));
  }

  // Grows through the whole test. A test that compares counts from one round to the next has to
  // clear it itself.
  std::vector<DamageType> hits;
  PetObject* figures = nullptr;
  bool petQTE = true;
  bool goldQTE = true;

 private:
  int mashTaps_ = 30;
};

// Both events are first offered with their talents off and must leave the pet untouched. Then only
// the gold talent is switched on, which shows that the two are asked separately.
TEST_F(PetControllerTest, ThePetsEventsWaitForTheirTalents) {
  petQTE = false;
  goldQTE = false;
  controller->OnQTEReady(QTEType::PetAttack);
  controller->OnQTEReady(QTEType::PetGold);
  EXPECT_EQ(controller->currentPetState, PetState::Idle);
  EXPECT_FALSE(controller->goldQTEOn);
  goldQTE = true;
  controller->OnQTEReady(QTEType::PetGold);
  EXPECT_TRUE(controller->goldQTEOn);
  EXPECT_EQ(controller->currentPetState, PetState::Idle) << "the mash charge has its own talent";
}

TEST_F(PetControllerTest, TheMashGoalFollowsTheBonusAndIsNeverBelowOne) {
  struct Case {
    int serverTaps;
    double bonus;
    int goal;
  };
  // The goal is server taps minus bonus with a floor of 1: 30 - 5 gives 25, 30 - 35 would be -5
  // and gives 1, and 0 - 0 gives 1 as well. No int can hold 30 - 1e300, so the last case also
  // covers a result far outside the range of the goal's type.
  for (const Case& c : {Case{30, 0, 30}, Case{30, 5, 25}, Case{30, 35, 1}, Case{0, 0, 1},
                        Case{30, 1e300, 1}}) {
    SCOPED_TRACE(testing::Message() << c.serverTaps << " taps, bonus " << c.bonus);
    ServerVarsModel::mashQTENumTaps = c.serverTaps;
    bonuses->ModifyBonus(BonusType::PetTapCountToAttack, ZVDouble(c.bonus), "Test", true);
    // The goal is a stored number worked out from both inputs, so the refresh comes after the
    // server value and the bonus are in place.
    controller->RefreshMashTaps();
    EXPECT_EQ(controller->mashQTENumTaps, c.goal);
    // Takes this case's share off again, so the next case starts without it.
    bonuses->RemoveBonus("Test", true);
  }
}

TEST_F(PetControllerTest, ACompleteChargeBurstsOnlyOnATapOnThePet) {
  // Reports are off unless this flag is set. The test sets it by hand because no dual-pet skill is
  // equipped here.
  controller->ShouldNotifyPetAttack = true;
  int reported = 0;
  platform::Connection c = controller->OnPetAttackDelegate.Connect([&](float p) {
    EXPECT_EQ(p, 1.0f);
    ++reported;
  });
  controller->OnQTEReady(QTEType::PetAttack);
  ASSERT_EQ(controller->currentPetState, PetState::MashQTE);
  for (int i = 0; i < 29; ++i) controller->PlayerTapHandler();
  EXPECT_FALSE(controller->mashQTEburstReady);
  controller->PlayerTapHandler();
  EXPECT_TRUE(controller->mashQTEburstReady) << "the 30th tap completes the charge";
  const int normalReports = reported;  // the tap-triggered normal attack of tap 20
  EXPECT_EQ(normalReports, 1);
  // Brings the player taps to 35: past the goal of 30, yet short of 40, where another 20 taps
  // would be complete. The burst is therefore the only new report expected below.
  for (int i = 0; i < 5; ++i) controller->PlayerTapHandler();
  EXPECT_EQ(Count(DamageType::PetBurst), 0) << "taps elsewhere release nothing";
  controller->PetTapped();
  EXPECT_EQ(Count(DamageType::PetBurst), 0) << "nor a tap while the full charge settles";
  Settle();
  controller->PetTapped();
  EXPECT_EQ(Count(DamageType::PetBurst), 1);
  EXPECT_EQ(reported, normalReports + 1) << "the burst counts as one pet attack";
  EXPECT_EQ(controller->currentPetState, PetState::MashQTE) << "while the burst plays";
  controller->PetTapped();
  EXPECT_EQ(Count(DamageType::PetBurst), 1) << "no second burst while it plays";
  // Waits at most 8 * 0.35 = 2.8 seconds and stops as soon as the pet is idle. The bound makes a
  // pet that never returns fail the next check instead of hanging the test.
  for (int i = 0; i < 8 && controller->currentPetState != PetState::Idle; ++i) Settle();
  EXPECT_EQ(controller->currentPetState, PetState::Idle) << "once it has played";
  controller->PetTapped();
  EXPECT_EQ(Count(DamageType::PetBurst), 1) << "no second burst without a new charge";
}

TEST_F(PetControllerTest, ATapOnThePetDoesNotChargeAndAnExpiredChargeGoesBackToIdle) {
  controller->OnQTEReady(QTEType::PetAttack);
  // Forty taps are more than the goal of 30, so if taps on the pet did charge it, the burst would
  // be ready by now.
  for (int i = 0; i < 40; ++i) controller->PetTapped();
  EXPECT_EQ(controller->currentQTETapCount, 0);
  EXPECT_FALSE(controller->mashQTEburstReady);
  controller->OnQTEExpired(QTEType::PetAttack);
  EXPECT_EQ(controller->currentPetState, PetState::Idle);
}

TEST_F(PetControllerTest, TheChargedDamageLastsItsDurationAndEndsInTheBackground) {
  // The charged damage needs both a duration and an amount: this test posts 5 seconds and 2, while
  // the next one leaves the duration out.
  bonuses->ModifyBonus(BonusType::PetBossQTEDuration, ZVDouble(5), "TestDuration", true);
  bonuses->ModifyBonus(BonusType::PetBossQTEDamage, ZVDouble(2), "TestDamage", true);
  const ZVDouble before = bonuses->GetBonus(BonusType::PetDamage);
  // With a goal of 1 a single player tap fills the charge, which keeps the set-up of the burst
  // short.
  ServerVarsModel::mashQTENumTaps = 1;
  controller->RefreshMashTaps();
  controller->OnQTEReady(QTEType::PetAttack);
  controller->PlayerTapHandler();
  Settle();
  controller->PetTapped();
  EXPECT_NE(bonuses->GetBonus(BonusType::PetDamage), before);
  EXPECT_TRUE(controller->IsInvoking("RemoveBossQTEDamage"));
  // No engine time has run since the burst, so the 5 seconds cannot have ended the bonus: the
  // pause does it. The pending timer has to go with the bonus, or it would still fire later for a
  // bonus already removed.
  controller->OnApplicationPause(true);
  EXPECT_EQ(bonuses->GetBonus(BonusType::PetDamage), before);
  EXPECT_FALSE(controller->IsInvoking("RemoveBossQTEDamage"));
}

// The burst itself does not depend on the duration: it still hits once. Only the bonus and the
// timer that would remove it are left out.
TEST_F(PetControllerTest, WithoutADurationNoChargedDamageIsPosted) {
  const ZVDouble before = bonuses->GetBonus(BonusType::PetDamage);
  ServerVarsModel::mashQTENumTaps = 1;
  controller->RefreshMashTaps();
  controller->OnQTEReady(QTEType::PetAttack);
  controller->PlayerTapHandler();
  Settle();
  controller->PetTapped();
  EXPECT_EQ(Count(DamageType::PetBurst), 1);
  EXPECT_EQ(bonuses->GetBonus(BonusType::PetDamage), before);
  EXPECT_FALSE(controller->IsInvoking("RemoveBossQTEDamage"));
}

TEST_F(PetControllerTest, TheGoldGlowPaysOnceOnATapAndStaysLitUntilThen) {
  PlayerModel* player = PlayerModel::instance();
  ASSERT_NE(player, nullptr);
  const ZVDouble before = player->wallet().gold;
  controller->PetTapped();
  EXPECT_EQ(controller->goldCollected, 0) << "no glow, no gold";
  controller->OnQTEReady(QTEType::PetGold);
  controller->OnQTEExpired(QTEType::PetGold);
  // The event comes up again while the glow is still lit. It does not add a second payment: the
  // two taps below collect once.
  controller->OnQTEReady(QTEType::PetGold);
  EXPECT_TRUE(controller->goldQTEOn) << "the glow outlasts its expiry";
  controller->PetTapped();
  controller->PetTapped();
  EXPECT_EQ(controller->goldCollected, 1);
  EXPECT_FALSE(controller->goldQTEOn);
  // The fixture has no monsters, so the amount is nothing; the battle test pays real gold.
  EXPECT_GE(player->wallet().gold, before);
}

TEST_F(PetControllerTest, APrestigeInAChargeSendsThePetBackAndClearsTheCount) {
  controller->OnQTEReady(QTEType::PetAttack);
  // Seven taps are short of both the normal attack at 20 and the goal of 30, so both counters
  // stand part-way when the prestige comes.
  for (int i = 0; i < 7; ++i) controller->PlayerTapHandler();
  // Raised through the game event and not by calling the handler, so the controller's own
  // subscription is tested too.
  GameEvents::Prestige().Invoke();
  EXPECT_EQ(controller->currentPetState, PetState::Idle);
  EXPECT_EQ(controller->tapCount, 0);
  EXPECT_EQ(controller->currentQTETapCount, 0);
}

TEST_F(PetControllerTest, AttacksAreReportedOnlyWhileTheDualPetIsEquipped) {
  int reported = 0;
  platform::Connection c = controller->OnPetAttackDelegate.Connect([&](float) { ++reported; });
  // Attacks directly, without taps, so the flag is the only thing that differs between the two
  // halves.
  controller->Attack();
  EXPECT_EQ(reported, 0);
  controller->ShouldNotifyPetAttack = true;
  controller->Attack();
  EXPECT_EQ(reported, 1);
}

// Adds what the boss event asks for: a stage in a boss battle and the boss talent, both of which a
// test can switch off. Three zips arm the finisher here, whatever the server value says.
class PetBossQTETest : public PetControllerTest {
 protected:
  void SetUp() override {
    PetControllerTest::SetUp();
    // Also a static that outlives the test, so it is kept and restored like the mash goal.
    attackCount_ = ServerVarsModel::bossQTEAttackCount;
    ServerVarsModel::bossQTEAttackCount = 3;
    PetHooks::Get().isBossDmgQTEUnlocked = [this] { return bossTalent; };
    stage = platform::GameObject::Create("Stage")->AddComponent<StageLogicController>();
    stage->isBossBattle = true;
    RecordHits();  // the stage logic takes the attack hooks when it is made
  }
  void TearDown() override {
    // The stage goes before the base fixture takes down the objects and hooks it was built on, the
    // reverse of the order in SetUp.
    platform::GameObject::DestroyImmediate(stage->gameObject());
    ServerVarsModel::bossQTEAttackCount = attackCount_;
    PetControllerTest::TearDown();
  }
  StageLogicController* stage = nullptr;
  bool bossTalent = true;

 private:
  int attackCount_ = 3;
};

TEST_F(PetBossQTETest, ThreeZipsArmTheFinisherAndTheFourthTapFiresIt) {
  controller->StartBossQTE();
  ASSERT_EQ(controller->currentPetState, PetState::BossQTE);
  controller->ShouldNotifyPetAttack = true;
  int reported = 0;
  platform::Connection c = controller->OnPetAttackDelegate.Connect([&](float) { ++reported; });
  // Taps 1 and 2 only zip, and tap 3 zips and arms the finisher. The fourth tap, after the loop,
  // fires it, so the finisher comes on top of the three zips and does not replace the last one.
  for (int tap = 1; tap <= 3; ++tap) {
    SCOPED_TRACE(tap);
    Settle();  // each zip lands first
    controller->PetTapped();
    EXPECT_EQ(Count(DamageType::PetZip), tap);
    EXPECT_EQ(controller->bossQTEburstReady, tap == 3);
  }
  EXPECT_EQ(reported, 0) << "small zips do not count as pet attacks";
  Settle();
  controller->PetTapped();
  EXPECT_EQ(Count(DamageType::PetZip), 4) << "the finisher";
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(controller->currentPetState, PetState::BossQTE) << "while the finisher plays";
  EXPECT_TRUE(controller->IsInvoking("StartBossQTE")) << "the next boss event waits its cooldown";
  // If the timer were left pending, a new boss event could start during the wait below, and the
  // pet might never be seen idle.
  controller->CancelInvoke("StartBossQTE");  // here only the finisher's end is watched
  Settle();
  controller->PetTapped();
  EXPECT_EQ(Count(DamageType::PetZip), 4) << "no tap reaches a finisher that plays";
  for (int i = 0; i < 8 && controller->currentPetState != PetState::Idle; ++i) Settle();
  EXPECT_EQ(controller->currentPetState, PetState::Idle) << "once it has played";
}

TEST_F(PetBossQTETest, TheChargeSoundLoopsThroughTheBossEventAndStopsWithIt) {
  std::vector<std::string> started;
  std::vector<int> stopped;
  // The number of sounds started so far serves as the handle. The first sound gets 1, which keeps
  // it apart from 0, the controller's value for no sound.
  PlayerControllerHooks::Get().playLoopSound = [&](const char* sound, float) {
    started.emplace_back(sound);
    return static_cast<int>(started.size());
  };
  PlayerControllerHooks::Get().fadeOutSound = [&](int handle, float seconds) {
    EXPECT_EQ(seconds, 0.0f) << "it stops at once";
    stopped.push_back(handle);
  };
  struct Case {
    const char* what;
    std::function<void()> end;
  };
  // Two ways out of the event: the finisher, or the event ending without one. The shared part
  // below has already made zip 1, so the finisher case makes zips 2 and 3 and then fires on tap 4.
  const Case cases[] = {
      {"the finisher",
       [&] {
         for (int tap = 2; tap <= 4; ++tap) {  // two more zips, then the finisher
           Settle();
           controller->PetTapped();
         }
       }},
      {"the event running out", [&] { controller->EndBossQTE(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the list also restarts the handles at 1, which is why both cases can expect exactly
    // handle 1 to be stopped.
    started.clear();
    stopped.clear();
    controller->StartBossQTE();
    ASSERT_EQ(controller->currentPetState, PetState::BossQTE);
    ASSERT_EQ(started, std::vector<std::string>{"PetTapQTEComplete"});
    Settle();
    controller->PetTapped();
    EXPECT_EQ(started.size(), 1u) << "a zip keeps the one loop";
    EXPECT_TRUE(stopped.empty());
    c.end();
    controller->CancelInvoke("StartBossQTE");  // the next event waits for this test's start
    // A finisher plays out first.
    for (int i = 0; i < 8 && controller->currentPetState != PetState::Idle; ++i) Settle();
    EXPECT_EQ(controller->currentPetState, PetState::Idle);
    // One entry means that the loop was stopped once and not again when the finisher had played
    // out.
    EXPECT_EQ(stopped, std::vector<int>{1});
    EXPECT_EQ(controller->mashFinisherAudioSource, 0);
    controller->CancelInvoke();  // the next event waits for this test's start
    Settle();
    Settle();
  }
}

TEST_F(PetBossQTETest, TheBossEventNeedsItsTalentABossFightAndIdlePets) {
  bossTalent = false;
  controller->BossStarted();
  EXPECT_FALSE(controller->IsInvoking("StartBossQTE"));
  bossTalent = true;
  controller->BossStarted();
  EXPECT_TRUE(controller->IsInvoking("StartBossQTE"));
  // No engine time has run since set-up, so the fight still counts as fresh and the charge is
  // accepted. That gives the boss event a busy pet to meet.
  controller->OnQTEReady(QTEType::PetAttack);  // a fresh fight takes the mash charge
  ASSERT_EQ(controller->currentPetState, PetState::MashQTE);
  controller->StartBossQTE();
  EXPECT_EQ(controller->currentPetState, PetState::MashQTE) << "a busy pet is not taken";
  EXPECT_TRUE(controller->IsInvoking("StartBossQTE")) << "and is asked again later";
  // Frees the pet first, so that in the last check only the missing boss fight can keep the event
  // from starting.
  controller->PetReset();
  stage->isBossBattle = false;
  controller->StartBossQTE();
  EXPECT_EQ(controller->currentPetState, PetState::Idle);
}

TEST_F(PetBossQTETest, ABossFightTakesAMashChargeOnlyAtItsStart) {
  engine_.RunFor(1.5);  // past `petMashQTEStartOfBattleSeconds` since the (test's) spawn
  controller->OnQTEReady(QTEType::PetAttack);
  EXPECT_EQ(controller->currentPetState, PetState::Idle);
  // Only the boss flag changes and the time since the spawn stays the same, so it was the boss
  // fight that made the late charge be refused.
  stage->isBossBattle = false;
  controller->OnQTEReady(QTEType::PetAttack);
  EXPECT_EQ(controller->currentPetState, PetState::MashQTE) << "outside a boss fight at any time";
}

TEST_F(PetBossQTETest, WithTheDualPetTheZipsAreDualZipsAndAnUntappedEventEnds) {
  // The skill brings a second pet only if there is a pet other than the visible one, so the model
  // is given one before the skill starts.
  model->AddPetLevels(PetID::Pet2, 3);
  controller->DualPetSkillStatusChanged(ActiveSkillID::DualPet, SkillStatus::Active);
  controller->StartBossQTE();
  EXPECT_EQ(controller->dualPetState, PetState::BossQTE);
  Settle();
  // The tap goes to the first pet, but while both pets are in the event it is recorded as a dual
  // zip.
  controller->PetTapped();
  EXPECT_EQ(Count(DamageType::DualZip), 1);
  // Only one of the three zips has been made, so this is the end of an event that never reached
  // its finisher. Both pets have to leave it, not just the first.
  controller->EndBossQTE();
  EXPECT_EQ(controller->currentPetState, PetState::Idle);
  EXPECT_EQ(controller->dualPetState, PetState::Idle);
}

// Sets the dual pet to one attack a second and a burst on every fifth attack, so seconds of engine
// time can be read as a number of attacks. The second pet is not given in SetUp, because one test
// needs the skill to run without it.
class DualPetTest : public PetControllerTest {
 protected:
  void SetUp() override {
    PetControllerTest::SetUp();
    SetRate(1);
    SetToBurst(5);
  }
  void GiveSecondPet() { model->AddPetLevels(PetID::Pet2, 3); }
  // The seeded values moved to the test's own by an added share.
  void SetRate(double perSecond) { Set(BonusType::DualPetAttackPerSecond, perSecond, "TestRate"); }
  void SetToBurst(double count) { Set(BonusType::DualPetAttackCountToBurst, count, "TestBurst"); }
  // Makes the total bonus equal `value` whatever the fixture seeds. The helper's earlier share is
  // removed first, then the difference is posted: with 0.5 seeded and 1 wanted, it adds 0.5. This
  // works only for bonuses whose shares add up, and the assertion catches one that combines them
  // otherwise.
  void Set(BonusType type, double value, const char* id) {
    bonuses->RemoveBonus(id, true);
    const double seeded = static_cast<double>(bonuses->GetBonus(type));
    bonuses->ModifyBonus(type, ZVDouble(value - seeded), id, true);
    ASSERT_NEAR(static_cast<double>(bonuses->GetBonus(type)), value, 1e-9);
  }
  // Whole seconds of play: at one attack a second, one dual-pet attack each.
  void Attacks(int n) { engine_.RunFor(n + 0.01); }
};

TEST_F(DualPetTest, TheDualPetComesWithItsSkillAndGoesOnItsCooldown) {
  GiveSecondPet();
  controller->DualPetSkillStatusChanged(ActiveSkillID::DualPet, SkillStatus::Active);
  ASSERT_TRUE(controller->IsDualPetSkillActive());
  EXPECT_NE(controller->dualPetID, PetID::None);
  EXPECT_NE(controller->dualPetID, model->ActiveVisiblePet);
  // This status would send the dual pet away if it belonged to the dual-pet skill, so the
  // controller has to look at the skill's id before the status.
  controller->DualPetSkillStatusChanged(ActiveSkillID::GoldenMissile, SkillStatus::OnCooldown);
  EXPECT_TRUE(controller->IsDualPetSkillActive()) << "another skill's status is not this one's";
  controller->DualPetSkillStatusChanged(ActiveSkillID::DualPet, SkillStatus::OnCooldown);
  EXPECT_FALSE(controller->IsDualPetSkillActive());
  const int attacks = controller->dualPetAttacks;
  // At one attack a second, three seconds would bring three more attacks if the timer still ran.
  Attacks(3);
  EXPECT_EQ(controller->dualPetAttacks, attacks) << "a dual pet that left does not attack";
}

TEST_F(DualPetTest, WithoutAnotherPetTheSkillRunsWithoutADualPet) {
  controller->DualPetSkillStatusChanged(ActiveSkillID::DualPet, SkillStatus::Active);
  EXPECT_FALSE(controller->IsDualPetSkillActive());
}

TEST_F(DualPetTest, EveryFifthAttackIsABurstOnlyWithTheMashTalent) {
  GiveSecondPet();
  struct Case {
    bool talent;
    int toBurst;
    int normals, bursts;
  };
  // Ten attacks are made in each case. With a burst every 5, attacks 5 and 10 are bursts, leaving
  // 8 normal ones, since a burst is not counted as a normal attack too. Without the talent, or
  // with a count of 0, all 10 stay normal; with a count of 1 all 10 are bursts.
  for (const Case& c : {Case{true, 5, 8, 2}, Case{false, 5, 10, 0}, Case{true, 0, 10, 0},
                        Case{true, 1, 0, 10}}) {
    SCOPED_TRACE(testing::Message() << "talent " << c.talent << ", burst every " << c.toBurst);
    petQTE = c.talent;
    SetToBurst(c.toBurst);
    // The counters and the hits run on across skill uses, so they start from zero for each case.
    controller->dualPetAttacks = 0;
    controller->dualPetBursts = 0;
    hits.clear();
    controller->DualPetSkillStatusChanged(ActiveSkillID::DualPet, SkillStatus::Active);
    Attacks(10);
    EXPECT_EQ(controller->dualPetAttacks, c.normals);
    EXPECT_EQ(controller->dualPetBursts, c.bursts);
    EXPECT_EQ(Count(DamageType::DualBurst), c.bursts);
    controller->DualPetSkillStatusChanged(ActiveSkillID::DualPet, SkillStatus::Ready);
  }
}

TEST_F(DualPetTest, ANonPositiveAttackRateStopsTheDualPetInsteadOfDividingByZero) {
  GiveSecondPet();
  // The cooldown is seconds per attack, the inverse of the rate: a rate of 0 has no inverse and -1
  // would give a negative wait. Both must come out as 0, which means that the pet does not attack.
  for (double rate : {0.0, -1.0}) {
    SCOPED_TRACE(rate);
    SetRate(rate);
    EXPECT_EQ(controller->GetDualPetAttackCooldown(), 0);
    controller->DualPetSkillStatusChanged(ActiveSkillID::DualPet, SkillStatus::Active);
    Attacks(5);
    EXPECT_EQ(controller->dualPetAttacks, 0);
  }
}

TEST_F(DualPetTest, DualPetAttacksDoNotCountTowardItsOwnCooldown) {
  GiveSecondPet();
  controller->ShouldNotifyPetAttack = true;
  int reported = 0;
  platform::Connection c = controller->OnPetAttackDelegate.Connect([&](float) { ++reported; });
  controller->DualPetSkillStatusChanged(ActiveSkillID::DualPet, SkillStatus::Active);
  // Six attacks with a burst on the fifth make five normal ones and one burst, so both kinds are
  // shown to go unreported even though the flag is on.
  Attacks(6);
  EXPECT_GT(controller->dualPetAttacks + controller->dualPetBursts, 0);
  EXPECT_EQ(reported, 0);
}

// Puts the cooldown model next to a live controller, so pet attacks can reach it through the
// controller's report or by calling its handler. The two counters record how often it announces an
// update or a finish.
class PetSkillCooldownTest : public PetControllerTest {
 protected:
  void SetUp() override {
    PetControllerTest::SetUp();
    cooldown = platform::GameObject::Create("PetSkillCooldownModel")
                   ->AddComponent<PetSkillCooldownModel>();
    updates = cooldown->OnCooldownUpdateDelegate.Connect([this] { ++updated; });
    finishes = cooldown->OnCooldownFinishDelegate.Connect([this] { ++finished; });
  }
  void TearDown() override {
    // The connections are let go while the model that owns the events still exists, and only then
    // is the model destroyed.
    updates = {};
    finishes = {};
    platform::GameObject::DestroyImmediate(cooldown->gameObject());
    PetControllerTest::TearDown();
  }
  PetSkillCooldownModel* cooldown = nullptr;
  int updated = 0;
  int finished = 0;
  platform::Connection updates;
  platform::Connection finishes;
};

TEST_F(PetSkillCooldownTest, TenReportedAttacksEndACooldownOfTen) {
  cooldown->CooldownAmount = 10;
  cooldown->StartCooldown(true);
  controller->ShouldNotifyPetAttack = true;
  // Nine attacks of one point each leave the progress at 9 of 10, a share of 0.9, and the cooldown
  // still running.
  for (int i = 0; i < 9; ++i) controller->Attack();
  EXPECT_TRUE(cooldown->IsOnCooldown);
  EXPECT_FLOAT_EQ(cooldown->GetCooldownProgressPercentage(), 0.9f);
  cooldown->IsPaused = true;
  controller->Attack();  // not counted while paused
  cooldown->IsPaused = false;
  controller->Attack();
  EXPECT_FALSE(cooldown->IsOnCooldown);
  EXPECT_EQ(cooldown->CooldownProgress, 0);
  // One update for the start and one for each of the ten counted attacks. The attack made during
  // the pause adds neither progress nor an update.
  EXPECT_EQ(updated, 11);
  EXPECT_EQ(finished, 1);
}

TEST_F(PetSkillCooldownTest, TheShareIsOneWhenReadyOrWithoutAnAmountAndNeverAboveOne) {
  struct Case {
    bool onCooldown;
    float amount, progress, share;
  };
  // On cooldown the share is progress over amount, so 5 of 10 gives 0.5. 15 of 10 is held at 1,
  // and an amount of 0 or -3 gives 1 instead of a division by zero or a negative share. Off
  // cooldown the progress does not matter.
  for (const Case& c : {Case{false, 10, 5, 1}, Case{true, 10, 5, 0.5f}, Case{true, 0, 0, 1},
                        Case{true, 10, 15, 1}, Case{true, -3, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.onCooldown << " " << c.amount << " " << c.progress);
    cooldown->IsOnCooldown = c.onCooldown;
    cooldown->CooldownAmount = c.amount;
    cooldown->CooldownProgress = c.progress;
    EXPECT_FLOAT_EQ(cooldown->GetCooldownProgressPercentage(), c.share);
  }
}

TEST_F(PetSkillCooldownTest, WithoutAnAmountTheFirstAttackEndsTheCooldown) {
  // Starting does not end the cooldown by itself, even with nothing to wait for. The amount is
  // compared when an attack arrives, so it takes one attack to finish.
  cooldown->StartCooldown(true);
  cooldown->OnPetAttackHandler(1);
  EXPECT_FALSE(cooldown->IsOnCooldown);
  EXPECT_EQ(finished, 1);
}

TEST_F(PetSkillCooldownTest, APrestigeStartsACooldownAndAForcedResetKeepsTheProgress) {
  cooldown->CooldownAmount = 10;
  // Takes the model off cooldown first, so the check after the prestige shows a real change.
  cooldown->StopCooldownProgress();
  GameEvents::Prestige().Invoke();
  EXPECT_TRUE(cooldown->IsOnCooldown);
  EXPECT_EQ(updated, 1);
  cooldown->OnPetAttackHandler(3);
  // A forced reset ends the cooldown but leaves the 3 points standing. They do no harm to the next
  // round, because starting a cooldown sets the progress back to 0, as the lines below show.
  cooldown->ForceCooldownResetHandler(ActiveSkillID::DualPet);
  EXPECT_FALSE(cooldown->IsOnCooldown);
  EXPECT_EQ(cooldown->CooldownProgress, 3);
  cooldown->StartCooldown(false);
  EXPECT_EQ(cooldown->CooldownProgress, 0);
  cooldown->ForceCooldownResetHandler(ActiveSkillID::GoldenMissile);
  EXPECT_TRUE(cooldown->IsOnCooldown) << "another skill's reset is not this one's";
}

TEST_F(PetSkillCooldownTest, TheSkillStatusStartsOrStopsTheCount) {
  cooldown->CooldownAmount = 10;
  cooldown->SkillStatusChangedHandler(ActiveSkillID::DualPet, SkillStatus::OnCooldown);
  cooldown->OnPetAttackHandler(4);
  // The same status can arrive twice. Restarting on the second one would throw away the 4 points
  // already earned.
  cooldown->SkillStatusChangedHandler(ActiveSkillID::DualPet, SkillStatus::OnCooldown);
  EXPECT_EQ(cooldown->CooldownProgress, 4) << "already cooling down: the count stays";
  cooldown->SkillStatusChangedHandler(ActiveSkillID::BurstDamage, SkillStatus::Ready);
  EXPECT_TRUE(cooldown->IsOnCooldown);
  const int before = updated;
  // Unlike a forced reset, the skill becoming active clears the progress as well as ending the
  // cooldown.
  cooldown->SkillStatusChangedHandler(ActiveSkillID::DualPet, SkillStatus::Active);
  EXPECT_FALSE(cooldown->IsOnCooldown);
  EXPECT_EQ(cooldown->CooldownProgress, 0);
  EXPECT_EQ(updated, before) << "stopping raises no event";
}

TEST_F(PetSkillCooldownTest, TheSaveKeepsTheCountAndAnEmptySaveStartsOnCooldown) {
  cooldown->IsOnCooldown = false;
  cooldown->CooldownProgress = 6;
  SaveDict<ISavableGlobal> saved;
  cooldown->SaveToSaveDict(saved);
  // Both fields are set to the opposite of what was saved, so the checks pass only if the load
  // really writes them.
  cooldown->IsOnCooldown = true;
  cooldown->CooldownProgress = 0;
  cooldown->LoadFromSaveDict(saved);
  EXPECT_FALSE(cooldown->IsOnCooldown);
  EXPECT_EQ(cooldown->CooldownProgress, 6);
  // The model still holds the loaded values, off cooldown and 6, so an empty save has to overwrite
  // both and not just leave the fields alone.
  SaveDict<ISavableGlobal> empty;
  cooldown->LoadFromSaveDict(empty);
  EXPECT_TRUE(cooldown->IsOnCooldown);
  EXPECT_EQ(cooldown->CooldownProgress, 0);
  SaveDict<ISavableGlobal> damaged;
  // Taken as it stands, -4 would make a cooldown of 10 last 14 attacks, so the load raises it to
  // 0.
  damaged.Set("petSkillCooldownProgress", -4.0f);
  cooldown->LoadFromSaveDict(damaged);
  EXPECT_EQ(cooldown->CooldownProgress, 0) << "a negative count starts from nothing";
}

}  // namespace
