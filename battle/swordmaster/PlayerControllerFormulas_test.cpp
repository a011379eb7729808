// The skill damage formulas against hand computations from the bonus totals, and the Doom ramp
// on the manual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/monsters/MonsterModel.h"
#include "battle/swordmaster/SwordMasterTestFixture.h"
#include "server/ServerVarsModel.h"

namespace {

using sword_test::ExpectNear;

// Sets bonus totals, multiplies out the damage or gold they should give and compares that with
// what PlayerController returns. The skill tests steer the controller through the skills map, the
// monster model and the PlayerControllerHooks slots, while the base damages come from the player's
// own damage object, so the factors on top are what is under test. The critical values are
// refreshed after CritBoost is switched on, before an average deadly strike is read. The Doom
// tests start a one-second loop in SetUp, move engine_ forward and read back both the tick count
// and the bonus posted to the bonus model.
class SkillFormulaTest : public sword_test::SwordMasterFixture {
 protected:
  void SetUp() override {
    SwordMasterFixture::SetUp();
    Set(BonusType::SwordAttackDamage, 16);
    Set(BonusType::CritDamage, 2);
    Set(BonusType::DeadlyChance, 0.2);
    Set(BonusType::CritBoostSkillAmount, 5);
    // The refreshes follow the totals above, so the critical values and the current damage are
    // computed with them.
    player->damage().RefreshCriticalValues(false);
    player->damage().RefreshCurrentDamage(false);
  }
  void TearDown() override {
    // The exponent is a static that outlives the test, so a changed value would leak into
    // whichever test runs next.
    ServerVarsModel::deadlyStrikeExpoHS = expoHS_;
    if (monsters) platform::GameObject::DestroyImmediate(monsters->gameObject());
    SwordMasterFixture::TearDown();
  }
  // Puts a monster of the given class into the model, making the model on the first call. Later
  // calls replace the monster, so a test can go through several; tests that care about the class
  // alone leave the gold at zero.
  void Monster(MonsterClass monsterClass, double baseGold = 0) {
    if (!monsters)
      monsters = platform::GameObject::Create("MonsterModel")->AddComponent<MonsterModel>();
    MonsterInfo info;
    info.monsterClass = monsterClass;
    info.baseGoldDrop = ZVDouble(baseGold);
    info.goldDrop = ZVDouble(baseGold);
    monsters->currentMonster = info;
  }
  ZVDouble B(BonusType type) const { return bonuses->GetBonus(type); }

  MonsterModel* monsters = nullptr;

 private:
  // Read when the fixture object is built, before the test body can change the exponent.
  double expoHS_ = ServerVarsModel::deadlyStrikeExpoHS;
};

TEST_F(SkillFormulaTest, HeavenlyStrikeFollowsTheSwordAttackDeadlyStrikeAndGloom) {
  Set(BonusType::BurstDamageSkillAmount, 7);
  Set(BonusType::TwilightFairyGloomBonusDamage, 1.5);
  ServerVarsModel::deadlyStrikeExpoHS = 0.5;
  // Three stacks at 1.5 make a factor of 1.5 * 1.5 * 1.5 = 3.375, but it is due only once
  // TwilightFairy is active.
  PlayerControllerHooks::Get().gloomStacks = [] { return 3; };
  const ZVDouble base = ZVDouble(7) *
                        ZVDouble::Pow(ZVDouble(16), ServerVarsModel::swordAttackHSExpo) *
                        player->damage().GetBaseHeavenlyStrikeDamage();
  // The stacks and the exponent are already set here; with neither skill active they must add
  // nothing.
  ExpectNear(controller->GetHeavenlyStrikeDamage(true), base, "no skills running");

  skills[ActiveSkillID::CritBoost].status = SkillStatus::Active;
  skills[ActiveSkillID::TwilightFairy].status = SkillStatus::Active;
  player->damage().RefreshCriticalValues(false);
  const ZVDouble withSkills =
      ZVDouble(7) * ZVDouble::Pow(ZVDouble(16), ServerVarsModel::swordAttackHSExpo) *
      player->damage().GetBaseHeavenlyStrikeDamage() *
      ZVDouble::Pow(player->damage().GetAverageDeadlyStrike(1.0), 0.5) * ZVDouble(1.5 * 1.5 * 1.5);
  ExpectNear(controller->GetHeavenlyStrikeDamage(true), withSkills, "deadly strike and gloom");
  // Both skills are still active, so false has to leave out the deadly strike and the gloom
  // together.
  ExpectNear(controller->GetHeavenlyStrikeDamage(false),
             ZVDouble(7) * ZVDouble::Pow(ZVDouble(16), ServerVarsModel::swordAttackHSExpo) *
                 player->damage().GetBaseHeavenlyStrikeDamage(),
             "without skills");
}

TEST_F(SkillFormulaTest, HeavenlyStrikePerSecondDividesByAtLeastOneSecond) {
  Set(BonusType::BurstDamageSkillAmount, 7);
  const ZVDouble hit = controller->GetHeavenlyStrikeDamage(true);
  // A zero hit would make every quotient below zero and the cases would pass without testing the
  // divisor.
  ASSERT_GT(static_cast<double>(hit), 0.0);
  struct Case {
    const char* name;
    bool record;
    float cooldown, duration;
    double divisor;
  } cases[] = {
      {"no record: one second each", false, 0, 0, 2},
      {"cooldown and duration", true, 40, 2, 42},
      {"zero sum divides by one", true, 0, 0, 1},
      {"a sum under one divides by one", true, 0.25f, 0.25f, 1},
  };
  // With a record the divisor is cooldown plus duration, 40 + 2 = 42, raised to one when the sum
  // is smaller, as with 0.25 + 0.25 = 0.5. Without a record both parts count as one second, which
  // gives 2 although the duration slot returns 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    skills.clear();
    // Indexing the map creates the record, so a zero cooldown still differs from having no record.
    if (c.record) skills[ActiveSkillID::BurstDamage].cooldown = c.cooldown;
    const float duration = c.duration;
    // Captured by value, because the slot keeps the function after this iteration's local is gone.
    PlayerControllerHooks::Get().skillDuration = [duration](ActiveSkillID) { return duration; };
    ExpectNear(controller->GetHeavenlyStrikeDPS(true), hit / ZVDouble(c.divisor));
  }
}

TEST_F(SkillFormulaTest, ShadowCloneDamagePerSecondAndItsCachedHit) {
  Set(BonusType::ShadowCloneSkillAmount, 3);
  Set(BonusType::ShadowCloneSkillAttackRate, 4);
  Set(BonusType::CompanionAttackRate, 1.5);
  // The last factor is the attack rate, 4 from the skill times 1.5 from the companions.
  const ZVDouble dps = ZVDouble(3) * player->damage().GetBaseCloneDamage() *
                       ZVDouble::Pow(ZVDouble(16), ServerVarsModel::swordAttackToClonePower) *
                       ZVDouble(6);
  ASSERT_GT(static_cast<double>(dps), 0.0);
  ExpectNear(controller->GetShadowCloneDPS(true), dps, "deadly strike not running");

  skills[ActiveSkillID::CritBoost].status = SkillStatus::Active;
  player->damage().RefreshCriticalValues(false);
  const ZVDouble deadly =
      player->damage().GetAverageDeadlyStrike(ServerVarsModel::deadlyStrikeExpoClone);
  ExpectNear(controller->GetShadowCloneDPS(true), dps * deadly, "with deadly strike");
  ExpectNear(controller->GetShadowCloneDPS(false), dps, "deadly strike left out");

  // The cached hit is one attack's share, the damage per second over the attack rate.
  skills.erase(ActiveSkillID::CritBoost);
  // CritBoost is gone before the clone starts, so the cached hit is expected without a deadly
  // strike factor.
  SetSkill(ActiveSkillID::ShadowClone, SkillStatus::Active, false);
  ExpectNear(controller->GetCachedSkillAmount(ActiveSkillID::ShadowClone), dps / ZVDouble(6));
  // Deadly strike comes back after the hit was cached and still shows in the next line: it is
  // applied when the hit is read and is not part of the stored amount.
  skills[ActiveSkillID::CritBoost].status = SkillStatus::Active;
  ExpectNear(controller->GetCachedShadowCloneDamage(true), dps / ZVDouble(6) * deadly);
  ExpectNear(controller->GetCachedShadowCloneDamage(false), dps / ZVDouble(6));
}

TEST_F(SkillFormulaTest, UltraDaggerTargetsCountOnlyWhileStreamOfBladesRuns) {
  Set(BonusType::StreamOfBladesSkillAmount, 3);
  Set(BonusType::StreamOfBladesSuperDamage, 5);
  Set(BonusType::UltraDaggerTargetDamage, 0.5);
  const ZVDouble base = player->damage().GetDaggerBaseDamage();
  ASSERT_GT(static_cast<double>(base), 0.0);
  struct Case {
    const char* name;
    bool stream;
    int targets;
    bool super;
    double factor;
  } cases[] = {
      {"no stream, targets", false, 4, true, 1},
      {"stream", true, 0, false, 3},
      {"stream, a super dagger", true, 0, true, 15},
      {"stream, four targets", true, 4, false, 3 * 4 * 0.5},
      {"stream, super dagger on two targets", true, 2, true, 3 * 5 * 2 * 0.5},
  };
  // Without the stream the factor stays 1 whatever the targets and the super dagger say. With it
  // the amounts multiply: 3 * 5 = 15 for a super dagger, 3 * 4 * 0.5 = 6 for four targets. Zero
  // targets leave the target factor out; they do not bring the damage to zero.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    skills.clear();
    if (c.stream) skills[ActiveSkillID::StreamOfBlades].status = SkillStatus::Active;
    ExpectNear(controller->GetDaggerDamage(c.targets, c.super), base * ZVDouble(c.factor));
  }
}

TEST_F(SkillFormulaTest, TheGoldGunTakesMagnumOpusOnNormalMonstersAndInItsMode) {
  Set(BonusType::MagnumOpusDamage, 8);
  Set(BonusType::GoldenMissileSkillAmount, 6);
  const ZVDouble base = player->damage().GetGoldGunBaseDamage();
  ASSERT_GT(static_cast<double>(base), 0.0);
  bool magnumOpus = false;
  // Captured by reference, so the loop switches the mode by writing the local.
  PlayerControllerHooks::Get().isMagnumOpusMode = [&] { return magnumOpus; };
  struct Case {
    const char* name;
    MonsterClass monster;
    bool mode;
    double factor;
  } cases[] = {
      {"normal monster", MonsterClass::Normal, false, 8},
      {"boss", MonsterClass::Boss, false, 1},
      {"stage-skip boss", MonsterClass::StageSkipBoss, false, 1},
      {"boss in the mode", MonsterClass::Boss, true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Monster(c.monster);
    magnumOpus = c.mode;
    ExpectNear(controller->GetGoldGunDamage(), base * ZVDouble(c.factor));
  }
  // The last case left a boss in the mode, where the gold gun takes the factor 8; the missile
  // takes its own 6 and no Magnum Opus.
  ExpectNear(controller->GetGoldenMissileDamage(), base * ZVDouble(6));
}

TEST_F(SkillFormulaTest, HandOfMidasTapGoldNeverFallsUnderTheLeastDrop) {
  Set(BonusType::HandOfMidasSkillAmount, 0.5);
  EXPECT_EQ(controller->GetHomTapGold(), ServerVarsModel::monsterMinGoldDrop) << "no monster";
  Monster(MonsterClass::Normal, 0.001);
  EXPECT_EQ(controller->GetHomTapGold(), ServerVarsModel::monsterMinGoldDrop) << "a poor monster";
  // A million lifts the product far above the least drop, so the formula itself shows and not the
  // floor.
  Monster(MonsterClass::Normal, 1e6);
  const ZVDouble expected = ZVDouble(ServerVarsModel::midasTapMultiplier) * ZVDouble(0.5) *
                            ZVDouble(bonuses->GetAverage10xGold(BonusType::Goldx10Chance)) *
                            bonuses->GetAverageJackpotGold() * monsters->GetMonsterBaseGold();
  ExpectNear(controller->GetHomTapGold(), expected);
}

class DoomRampTest : public sword_test::SwordMasterFixture {
 protected:
  void SetUp() override {
    SwordMasterFixture::SetUp();
    Set(BonusType::DoomBonusTimeUntilMaxDamage, 4);
    Set(BonusType::DoomBonusDamageMax, 10);
    Set(BonusType::PerkDoomAmount, 9);
    doomPerk = true;
    // The loop is started last, once the perk flag and the three bonuses it works from are in
    // place.
    controller->RefreshDoomBonusDamageLoop();
  }
  // Reads the ramp's own entry by its modifier ID, so other sources of the same bonus type do not
  // mix in.
  ZVDouble Posted() const {
    return bonuses->GetBonusFromModifierID(PlayerController::doomBonusDamageString,
                                           BonusType::DoomBonusDamage);
  }
  bool HasPosted() const {
    return bonuses->HasBonus(PlayerController::doomBonusDamageString, BonusType::DoomBonusDamage);
  }
};

TEST_F(DoomRampTest, TheBonusClimbsToTheFullProductAndStartsAgainAtTheNextMonster) {
  // The greatest bonus times the perk amount, 10 * 9. The ramp is a power of it: after one to four
  // seconds about 3.08, 9.49, 29.2 and 90.
  const double product = 90;
  EXPECT_FALSE(HasPosted());
  for (int second = 1; second <= 4; ++second) {
    SCOPED_TRACE(second);
    engine_.RunFor(1.0);
    EXPECT_EQ(controller->doomBonusDamageCount, second);
    ExpectNear(Posted(), ZVDouble(std::pow(product, second / 4.0)));
  }
  engine_.RunFor(1.0);
  EXPECT_EQ(controller->doomBonusDamageCount, 4) << "a fifth tick changes nothing";
  ExpectNear(Posted(), ZVDouble(product));

  // A spawn takes back the count and the posted bonus but leaves the loop running, so the next
  // second is step one again.
  controller->MonsterSpawnHandler(nullptr);
  EXPECT_EQ(controller->doomBonusDamageCount, 0);
  EXPECT_FALSE(HasPosted());
  engine_.RunFor(1.0);
  ExpectNear(Posted(), ZVDouble(std::pow(product, 0.25)));
}

TEST_F(DoomRampTest, ATickDuringTheDoomStrikeDoesNotCount) {
  handler->DoomEnabled = true;
  engine_.RunFor(1.0);
  EXPECT_EQ(controller->doomBonusDamageCount, 0);
  EXPECT_FALSE(HasPosted());
  // The skipped tick is not made up for: after two seconds the count is 1.
  handler->DoomEnabled = false;
  engine_.RunFor(1.0);
  EXPECT_EQ(controller->doomBonusDamageCount, 1);
}

TEST_F(DoomRampTest, StoppingThePerkOrPausingClearsTheRamp) {
  engine_.RunFor(2.0);
  ASSERT_EQ(controller->doomBonusDamageCount, 2);
  // Pausing clears the ramp without ending the loop, unlike the refresh with the perk off further
  // down, after which three seconds count nothing.
  controller->OnApplicationPause(true);
  EXPECT_EQ(controller->doomBonusDamageCount, 0);
  EXPECT_FALSE(HasPosted());
  engine_.RunFor(1.0);
  EXPECT_EQ(controller->doomBonusDamageCount, 1) << "the perk still runs";

  doomPerk = false;
  controller->RefreshDoomBonusDamageLoop();
  EXPECT_EQ(controller->doomBonusDamageCount, 0);
  EXPECT_FALSE(HasPosted());
  engine_.RunFor(3.0);
  EXPECT_EQ(controller->doomBonusDamageCount, 0);

  // A new perk amount starts the ramp again from nothing.
  doomPerk = true;
  controller->RefreshDoomBonusDamageLoop();
  engine_.RunFor(3.0);
  // Setting the amount is enough to reset the ramp, with no call to the refresh. The product is
  // now 10 * 4 = 40, so the first step posts about 2.51.
  Set(BonusType::PerkDoomAmount, 4);
  EXPECT_EQ(controller->doomBonusDamageCount, 0);
  engine_.RunFor(1.0);
  ExpectNear(Posted(), ZVDouble(std::pow(40.0, 0.25)));
}

}  // namespace
