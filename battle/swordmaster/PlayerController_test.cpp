// The tap attack: crit kinds and damages, the refused and blocked taps, mana steal, the
// lightning strike, the frenzy combo, the idle cycle, queued actions and the prestige cue.
#include "battle/swordmaster/PlayerController.h"

#include <gtest/gtest.h>

#include "battle/monsters/MonsterModel.h"
#include "battle/swordmaster/SwordMasterTestFixture.h"

namespace {

using sword_test::ExpectNear;

// Counts the tap delegate and the attack delegate apart, because they do not go together: in the
// frenzy test one tap ends with taps at 1 and attacks at 2.
class PlayerControllerTest : public sword_test::SwordMasterFixture {
 protected:
  // The base goes first, since the controller connected to here comes from it.
  void SetUp() override {
    SwordMasterFixture::SetUp();
    tapConnection_ = controller->PlayerTapDelegate.Connect([this](platform::Vector3) { ++taps; });
    attackConnection_ = controller->PlayerAttackDelegate.Connect([this] { ++attacks; });
  }
  // The lambdas hold this fixture, so they are disconnected before the base takes down what they
  // are connected to.
  void TearDown() override {
    tapConnection_.Disconnect();
    attackConnection_.Disconnect();
    SwordMasterFixture::TearDown();
  }
  int taps = 0;
  int attacks = 0;

 private:
  platform::Connection tapConnection_, attackConnection_;
};

// The scripted draws are used in order. With the deadly strike active the first draw is held
// against DeadlyChance 0.1 and the second against CritChance 0.25; without it the crit draw is the
// only one. So {0.05, 0.9} is a deadly strike, {0.5, 0.1} misses it and crits, and {0.5, 0.9} is a
// plain tap. The crit draw is used up even when the deadly strike has hit.
TEST_F(PlayerControllerTest, EachDrawGivesItsKindDamageSoundAndAnimation) {
  Set(BonusType::CritChance, 0.25);
  Set(BonusType::DeadlyChance, 0.1);
  Set(BonusType::CritBoostSkillAmount, 3);
  struct Case {
    const char* name;
    bool deadlyStrike, fireSword, golem;
    std::vector<float> draws;
    DamageType kind;
    double factor;  // of the crit damage; 0 for a plain tap
    // How often the critical and the special critical request must be counted: two of the first
    // for a crit, one of the second for a deadly strike, never both.
    int crits, specials;
    const char* swing;
  } cases[] = {
      {"plain tap", false, false, false, {0.9f}, DamageType::Tap, 0, 0, 0, "BladeSlice5"},
      {"crit", false, false, false, {0.1f}, DamageType::TapCrit, 1, 2, 0, "BladeSlice5"},
      {"deadly strike hit",
       true,
       false,
       false,
       {0.05f, 0.9f},
       DamageType::TapSpecialCrit,
       3,
       0,
       1,
       "BladeSlice5"},
      {"deadly strike missed, crit",
       true,
       false,
       false,
       {0.5f, 0.1f},
       DamageType::TapCrit,
       1,
       2,
       0,
       "BladeSlice5"},
      {"deadly strike missed, no crit",
       true,
       false,
       false,
       {0.5f, 0.9f},
       DamageType::Tap,
       0,
       0,
       0,
       "BladeSlice5"},
      {"fire sword", true, true, false, {0.5f, 0.9f}, DamageType::Tap, 0, 0, 0, "FireSwordSwipe"},
      {"golem, crit",
       false,
       true,
       true,
       {0.1f},
       DamageType::ActiveSkillFireGolem,
       1,
       2,
       0,
       "FireSwordSwipe"},
      {"golem, tap",
       false,
       true,
       true,
       {0.9f},
       DamageType::ActiveSkillFireGolem,
       0,
       0,
       0,
       "FireSwordSwipe"},
      {"golem, deadly strike",
       true,
       true,
       true,
       {0.05f, 0.9f},
       DamageType::ActiveSkillFireGolemCrit,
       3,
       0,
       1,
       "FireSwordSwipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Skills outlive a round of the loop, so a deadly strike or fire sword left from the last case
    // would change this one.
    skills.clear();
    if (c.deadlyStrike) skills[ActiveSkillID::CritBoost].status = SkillStatus::Active;
    if (c.fireSword) skills[ActiveSkillID::TapBoost].status = SkillStatus::Active;
    handler->IfritEnabled = c.golem;
    // The skill map and the golem flag were written directly, so the damage model is refreshed by
    // hand. The expected damage below is read from these refreshed values.
    player->damage().RefreshCriticalValues(false);
    player->damage().RefreshCurrentDamage(false);
    draws.assign(c.draws.begin(), c.draws.end());
    hits.clear();
    sounds.clear();
    requests.clear();

    Tap();

    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].type, c.kind);
    // With a tap damage of 100 and a crit damage of 10, factor 0 gives 100, factor 1 gives 1000
    // and factor 3, the CritBoostSkillAmount, gives 3000.
    ZVDouble expected = c.factor == 0 ? player->damage().currentZezadEvudizDamage
                                      : player->damage().currentZezadEvudizDamage *
                                            player->damage().critDamage * ZVDouble(c.factor);
    ExpectNear(hits[0].damage, expected, "damage");
    EXPECT_TRUE(draws.empty()) << "draws left over";
    EXPECT_EQ(Count("critical_attack"), c.crits);
    EXPECT_EQ(Count("special_critical_attack"), c.specials);
    EXPECT_EQ(Count("golem_player_attack"), c.golem ? 1 : 0);
    EXPECT_EQ(Count("attacking"), 1);
    bool plainCrit = c.crits > 0;
    // A crit sounds MonsterDeath ahead of the swing. A deadly strike has crits at 0 and so makes
    // the swing sound alone.
    ASSERT_EQ(sounds.size(), plainCrit ? 2u : 1u);
    if (plainCrit) {
      EXPECT_EQ(sounds[0], "MonsterDeath");
    }
    EXPECT_EQ(sounds.back(), c.swing);
  }
  // The attack count is not cleared between cases, so each of the nine must have raised the
  // delegate exactly once.
  EXPECT_EQ(attacks, static_cast<int>(std::size(cases)));
}

// The refusal comes ahead of everything else in the tap: no delegate, no hit and not even the
// particle.
TEST_F(PlayerControllerTest, ARefusedTapRaisesNothingAndDealsNothing) {
  acceptTaps = false;
  Tap();
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(attacks, 0);
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(particles, 0);
}

// canAttack stops a tap later than a refusal does: the delegate and the particle still come, while
// the hit, the coin and the count in tapAccum do not. A blocked tap therefore adds nothing to the
// rate that feeds the frenzy combo.
TEST_F(PlayerControllerTest, WithoutAttacksATapIsHeardButDealsAndPaysNothing) {
  talents.insert(TalentID::Frenzy);
  SetSkill(ActiveSkillID::HandOfMidas, SkillStatus::Active);
  controller->canAttack = false;
  Tap();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(particles, 1);
  EXPECT_TRUE(hits.empty());
  EXPECT_TRUE(coins.empty());
  EXPECT_EQ(controller->tapAccum, 0);

  // The same tap with attacks allowed shows that the zeros above came from the flag and not from a
  // missing talent or skill.
  controller->canAttack = true;
  Tap();
  EXPECT_EQ(hits.size(), 1u);
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0].source, SwordMasterCoinSource::TapHOM);
  EXPECT_FALSE(coins[0].flown) << "dropped as a small coin without the one-coin option";
  EXPECT_EQ(controller->tapAccum, 1);
}

// The swipe enters behind the limiter, so it still counts as a tap and hits while acceptTaps is
// false.
TEST_F(PlayerControllerTest, ASwipeHitAttacksWithoutTheLimiterOrAParticle) {
  acceptTaps = false;
  controller->PlayerSwipeHandler({1, 2, 0});
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_EQ(particles, 0);
}

TEST_F(PlayerControllerTest, EveryAttackTriesToStealMana) {
  Set(BonusType::ManaStealChance, 1);
  Set(BonusType::ManaTapRegenAmount, 5);
  // Starting empty under a cap of 100 leaves room for the stolen mana to show.
  player->mana().currentManaCap = 100;
  player->mana().SetCurrentMana(0);
  Tap();
  EXPECT_GT(player->mana().currentMana, 0.0f);

  // The steal chance is still 1, so unchanged mana means the blocked tap never got as far as the
  // steal.
  const float before = player->mana().currentMana;
  controller->canAttack = false;
  Tap();
  EXPECT_EQ(player->mana().currentMana, before);
}

// A strike deals 1000 HP x 0.1 = 100, and each further one on the same monster is multiplied by
// the efficiency of 0.5, giving 50 and then 25. The spawn handler starts the row again at 100. The
// expected figures take the monster at 1000 HP throughout.
TEST_F(PlayerControllerTest, LightningWeakensOnTheSameMonsterAndStartsAgainAtTheNext) {
  auto* monsters = platform::GameObject::Create("MonsterModel")->AddComponent<MonsterModel>();
  MonsterInfo monster;
  monster.currentHP = ZVDouble(1000);
  monsters->currentMonster = monster;
  talents.insert(TalentID::CritSkillBoost);
  Set(BonusType::LightningStrikeChance, 1);
  Set(BonusType::LightningStrikeDamage, 0.1);
  Set(BonusType::LightningStrikeEfficiency, 0.5);

  std::vector<double> strikes;
  for (int i = 0; i < 3; ++i) Tap();
  controller->MonsterSpawnHandler(nullptr);
  Tap();
  for (const auto& hit : hits) {
    if (hit.type == DamageType::LightningStrike) strikes.push_back(static_cast<double>(hit.damage));
  }
  ASSERT_EQ(strikes.size(), 4u);
  EXPECT_NEAR(strikes[0], 100, 1e-9);
  EXPECT_NEAR(strikes[1], 50, 1e-9);
  EXPECT_NEAR(strikes[2], 25, 1e-9);
  EXPECT_NEAR(strikes[3], 100, 1e-9);

  // Without the talent there is no strike, and no draw for it.
  talents.clear();
  // LightningStrikeChance is still 1, so only the missing talent can hold the strike back.
  hits.clear();
  drawCount = 0;
  Tap();
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_EQ(drawCount, 1) << "only the crit draw";
  platform::GameObject::DestroyImmediate(monsters->gameObject());
}

TEST_F(PlayerControllerTest, AFrenzyAttacksInTheTapsFrameAndEndsWithTheCombo) {
  talents.insert(TalentID::Frenzy);
  Set(BonusType::FrenzyCount, 10);
  Set(BonusType::ActiveTapDamage, 2);
  // Read after the bonuses are set and before the tap, so that the only later difference is the
  // frenzy's own TapDamage bonus.
  const ZVDouble before = player->damage().currentZezadEvudizDamage;
  // A running combo is put in by hand; a tap that lands in it starts the frenzy within the same
  // call.
  controller->secondsComboTapping = 0.5f;
  Tap();
  EXPECT_EQ(hits.size(), 2u) << "the tap and the first frenzy attack";
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(attacks, 2);
  EXPECT_TRUE(bonuses->HasBonus(PlayerController::frenzyBonusString, BonusType::TapDamage));
  EXPECT_GT(player->damage().currentZezadEvudizDamage, before);

  // No more taps: the rate falls at the end of the window and the combo ends.
  engine_.RunFor(2.0);
  EXPECT_GT(hits.size(), 2u);
  EXPECT_EQ(taps, 1) << "frenzy attacks are no taps";
  EXPECT_FALSE(controller->currentFrenzyAttack);
  EXPECT_FALSE(bonuses->HasBonus(PlayerController::frenzyBonusString, BonusType::TapDamage));
  ExpectNear(player->damage().currentZezadEvudizDamage, before, "damage back");
}

// Neither 0 nor -3 may leave currentFrenzyAttack or the damage bonus behind. The last part depends
// on that, as it starts a frenzy at rate 10 on this same controller.
TEST_F(PlayerControllerTest, AFrenzyRateOfZeroNeverBlocksALaterFrenzy) {
  talents.insert(TalentID::Frenzy);
  Set(BonusType::ActiveTapDamage, 2);
  for (double rate : {0.0, -3.0}) {
    SCOPED_TRACE(rate);
    Set(BonusType::FrenzyCount, rate);
    hits.clear();
    controller->secondsComboTapping = 0.5f;
    Tap();
    EXPECT_EQ(hits.size(), 1u) << "no frenzy attack at this rate";
    EXPECT_FALSE(controller->currentFrenzyAttack);
    EXPECT_FALSE(bonuses->HasBonus(PlayerController::frenzyBonusString, BonusType::TapDamage));
    // The combo ends and the frenzy animation with it.
    controller->secondsComboTapping = 0;
    handler->Advance(1.0f);
  }

  Set(BonusType::FrenzyCount, 10);
  hits.clear();
  controller->secondsComboTapping = 0.5f;
  Tap();
  EXPECT_EQ(hits.size(), 2u) << "a frenzy starts once the rate allows";
  EXPECT_TRUE(controller->currentFrenzyAttack);
}

// At the end of a window the new rate is the mean of the window's rate and the old one: (20 + 0) /
// 2 = 10, then (0 + 10) / 2 = 5, then 2.5. While the result is above 3 the combo grows by the
// window's 0.1 seconds.
TEST_F(PlayerControllerTest, TheTapRateCountsTenthsOfASecondAboveTheThreshold) {
  // A step of 0.1 uses up this timer exactly, so each call closes one window; the timer is then
  // set to 0.1 again.
  controller->tapTimer = 0.1f;
  controller->tapAccum = 2;  // 20 a second in this window
  controller->StepTapRate(0.1f);
  EXPECT_FLOAT_EQ(controller->playerTapsPerSecond, 10.0f);
  EXPECT_EQ(controller->tapAccum, 0);
  EXPECT_NEAR(controller->secondsComboTapping, 0.1f, 1e-6);
  EXPECT_NEAR(controller->tapTimer, 0.1f, 1e-6);
  // A window without taps halves the rate; still above 3, the combo grows.
  controller->StepTapRate(0.1f);
  EXPECT_FLOAT_EQ(controller->playerTapsPerSecond, 5.0f);
  EXPECT_NEAR(controller->secondsComboTapping, 0.2f, 1e-6);
  // At 2.5 the rate is under 3, and the combo drops from 0.2 straight to zero instead of running
  // down.
  controller->StepTapRate(0.1f);
  EXPECT_FLOAT_EQ(controller->playerTapsPerSecond, 2.5f);
  EXPECT_EQ(controller->secondsComboTapping, 0.0f);
}

// The finished state is counted before the next one is chosen, so a count of 19 becomes 20 and
// rests. 100 is a multiple of both 20 and 50, and the longer rest wins. Past 300 seconds standing
// replaces the idle, and an active fire sword in turn replaces the standing. A finished attack
// sets the count to 0.
TEST_F(PlayerControllerTest, TheIdleCycleRestsStandsAndPowersUp) {
  struct Case {
    const char* name;
    const char* finished;
    int idleCount;
    float idleSeconds;
    bool fireSword;
    const char* next;
    int countAfter;
  } cases[] = {
      {"second idle", "idle", 1, 0, false, "idle", 2},
      {"20th idle rests", "idle", 19, 0, false, "idle_rest_1", 20},
      {"50th idle rests longer", "idle", 49, 0, false, "idle_rest_2", 50},
      {"100th idle: the rule for 50 wins", "idle", 99, 0, false, "idle_rest_2", 100},
      {"a rest counts as an idle", "idle_rest_1", 20, 0, false, "idle", 21},
      {"after five minutes he stands", "idle", 3, 301, false, "idle_stand", 4},
      {"and keeps standing", "idle_stand", 4, 302, false, "idle_stand_loop", 5},
      {"an attack ends the idles", "attacking", 30, 200, false, "idle", 0},
      {"fire sword powers up", "idle", 3, 301, true, "power_up_idle", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    skills.clear();
    if (c.fireSword) skills[ActiveSkillID::TapBoost].status = SkillStatus::Active;
    handler->DoState("prestige", true);  // something playing, so the choice waits
    controller->idleCount = c.idleCount;
    controller->idleTimeElapsed = c.idleSeconds;
    controller->OnStateFinished(c.finished);
    EXPECT_EQ(handler->nextState(), c.next);
    EXPECT_EQ(controller->idleCount, c.countAfter);
  }
}

TEST_F(PlayerControllerTest, QueuedActionsWaitForTheLastFrenzyAttack) {
  std::vector<int> ran;
  // Action 1 queues action 3 while the queue is being run: 3 goes behind 2 and still runs in the
  // same pass, hence the order 1, 2, 3.
  controller->QueueAnimationFinishedAction([&] {
    ran.push_back(1);
    controller->QueueAnimationFinishedAction([&] { ran.push_back(3); });
  });
  // A null action is accepted and passed over without stopping those behind it.
  controller->QueueAnimationFinishedAction(nullptr);
  controller->QueueAnimationFinishedAction([&] { ran.push_back(2); });

  // With combo time left, another frenzy attack follows the finished one, so the queue is kept. At
  // zero the finished attack was the last and the queue runs.
  controller->secondsComboTapping = 0.5f;
  controller->OnStateFinished("frenzy_attack");
  EXPECT_TRUE(ran.empty()) << "the chain goes on";
  controller->secondsComboTapping = 0;
  controller->OnStateFinished("frenzy_attack");
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  // The queue was emptied by the run, so a later finish repeats nothing.
  controller->OnStateFinished("idle");
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(PlayerControllerTest, ThePrestigeCallbackRunsOnceAtItsCue) {
  int completed = 0;
  controller->Prestige([&] { ++completed; });
  EXPECT_EQ(handler->currentState(), "prestige");
  handler->Advance(0.9f);
  EXPECT_EQ(completed, 0);
  // The cue lies between 0.9 and 1.1 seconds into the animation.
  handler->Advance(0.2f);
  EXPECT_EQ(completed, 1);
  handler->Advance(1.0f);
  // Raising the cue again by hand must find no callback left to run.
  controller->OnStateCallback("prestige");
  EXPECT_EQ(completed, 1);
}

// The chance is 1, so a single roll at 0 or -2 attempts would succeed and show up as changed
// damage.
TEST_F(PlayerControllerTest, TheCloneSpecialHitRollsOnlyForPositiveAttempts) {
  Set(BonusType::ShadowCloneSkillSpecialChance, 1);
  Set(BonusType::ShadowCloneSkillSpecialDamage, 4);
  for (int attempts : {0, -2}) {
    SCOPED_TRACE(attempts);
    ZVDouble damage(10);
    EXPECT_FALSE(controller->RollShadowCloneCrit(damage, attempts));
    ExpectNear(damage, ZVDouble(10));
  }
  ZVDouble damage(10);
  // One draw is supplied for three attempts. It succeeds and multiplies the damage once, 10 x 4 =
  // 40.
  draws = {0.3f};
  EXPECT_TRUE(controller->RollShadowCloneCrit(damage, 3));
  ExpectNear(damage, ZVDouble(40));
  EXPECT_TRUE(draws.empty()) << "it stops at the first success";
}

TEST_F(PlayerControllerTest, ACloneSpecialHitRidesOnATapWhileTheCloneRuns) {
  Set(BonusType::ShadowCloneSkillSpecialChance, 0.5);
  Set(BonusType::ShadowCloneSkillSpecialDamage, 4);
  skills[ActiveSkillID::ShadowClone].status = SkillStatus::Active;
  draws = {0.9f, 0.2f};  // no crit; the clone's special hit
  Tap();
  // The clone's hit goes to the queued list, so the tap's own hit stays the only direct one.
  EXPECT_EQ(hits.size(), 1u);
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].type, DamageType::ActiveSkillShadowCloneCrit);
}

}  // namespace

namespace {

// The standing bonus needs both the player's option and the AutoActivateFrenzy bonus. The test
// starts with the option off, then has both, then takes the bonus away.
TEST_F(PlayerControllerTest, TheStandingFrenzyBonusFollowsTheAutomaticFrenzy) {
  Set(BonusType::ActiveTapDamage, 2);
  Options()->autoActivateFrenzy = false;
  auto posted = [this] {
    return bonuses->HasBonus(PlayerController::frenzyBonusString, BonusType::TapDamage);
  };
  // A bonus that enables the automatic frenzy while the option is off posts nothing.
  Set(BonusType::AutoActivateFrenzy, 2);
  EXPECT_FALSE(controller->IsAutoFrenzyActivateEnabled());
  EXPECT_FALSE(posted());

  options->autoActivateFrenzy = true;
  controller->RefreshFrenzyBonus();  // the option's change event
  EXPECT_TRUE(posted());
  // A changed ActiveTapDamage replaces the posted value, giving 3 and not 2 + 3 = 5, with no
  // refresh called here.
  Set(BonusType::ActiveTapDamage, 3);
  ExpectNear(
      bonuses->GetBonusFromModifierID(PlayerController::frenzyBonusString, BonusType::TapDamage),
      ZVDouble(3));

  // The bonus that allowed it goes: so does the standing frenzy damage.
  bonuses->ResetBonus(BonusType::AutoActivateFrenzy, true);
  // The option is still on, so losing the bonus is enough to withdraw the posted damage.
  EXPECT_FALSE(controller->IsAutoFrenzyActivateEnabled());
  EXPECT_FALSE(posted());
}

}  // namespace
