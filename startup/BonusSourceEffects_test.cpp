// Bonuses whose only source is a talent's or a perk's row in the shipped documents: buying the
// talent or running the perk moves the figure the battle and the screens read, from its
// no-bonus value to the row's.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "battle/input/LimitInputScript.h"
#include "battle/monsters/MonsterController.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/stage/StageLogic.h"
#include "battle/stage/StageLogicController.h"
#include "battle/stage/StageLogicHooks.h"
#include "foundation/GameFacts.h"
#include "heroes/HelperInfo.h"
#include "heroes/HelperModel.h"
#include "heroes/HelperSkillInfo.h"
#include "player/bonus/BonusModel.h"
#include "prestige/InactiveGameplayModel.h"
#include "prestige/PrestigeModel.h"
#include "rewards/RewardClass.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/passive/PassiveSkillModel.h"
#include "skills/perks/ActivePerkModel.h"
#include "skills/perks/PerkModel.h"
#include "skilltree/SkillTreeModel.h"
#include "server/ServerVarsModel.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"

namespace {

class BonusSourceEffectsTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    tree = SkillTreeModel::instance();
    ASSERT_NE(tree, nullptr);
  }
  void Buy(TalentID id, int level) { tree->MainSkillTreeBuild().SetTalentLevel(id, level, true); }

  SkillTreeModel* tree = nullptr;
};

double SourcedTotal(BonusType type) {
  return static_cast<double>(BonusModel::instance()->GetBonus(type));
}

// The stages a boss felled by an attack carries the battle on.
double SplashStagesOf(DamageType attack) {
  return StageLogicController::instance()->mainStageLogic()->GetStageSkip(attack);
}

int PassiveThreshold(PassiveSkillID id) {
  PassiveSkillModel* passives = PassiveSkillModel::instance();
  return passives->GetPassiveSkillUpgradeCost(passives->GetPassiveSkillInfo(id), 0);
}

// The last whole number of a text: the amount a reward line ends with.
double LastNumber(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && !std::isdigit(static_cast<unsigned char>(text[end - 1]))) --end;
  size_t start = end;
  while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
  return start < end ? std::stod(text.substr(start, end - start)) : -1;
}

TEST_F(BonusSourceEffectsTest, AShippedTalentMovesTheFigureItsBonusFeeds) {
  testing_support::HookSnapshot<StageLogicHooks> stageHooks;
  StageLogicHooks::Get().isAnyContractActive = [] { return true; };
  StageLogic* stage = StageLogicController::instance()->mainStageLogic();
  ASSERT_NE(stage, nullptr);
  const struct {
    TalentID talent;
    const char* figure;
    std::function<double()> read;
    double before, after;
  } cases[] = {
      {TalentID::MPCapacityBoost, "highest level of the tap boost",
       [] {
         return ActiveSkillModel::instance()->GetActiveSkillMaxLevel(ActiveSkillID::TapBoost);
       },
       25, 30},
      {TalentID::TerrifyingPact, "monsters of stage 1 under a contract",
       [stage] { return stage->GetMonsterCountPerStage(1, 0, false); },
       static_cast<double>(StageLogic::GetRawMonsterCountPerStage(1)),
       StageLogic::GetRawMonsterCountPerStage(1) - 2.0},
      {TalentID::PuppetMaster, "skill points of Sorcerer Leap's first level",
       [] { return PassiveThreshold(PassiveSkillID::SorcererSplashSkip); }, 20, 16},
      {TalentID::ExplosivesExpert, "monster points of Thin the Ranks' first level",
       [] { return PassiveThreshold(PassiveSkillID::LessMonsters); }, 100, 90},
      {TalentID::Frenzy, "what is left of a kill's fade",
       [] { return 1 - SourcedTotal(BonusType::MonsterActiveSpawnDuration); }, 1, 0.9},
      {TalentID::MultiMonsters, "what is left of every kill's fade",
       [] { return 1 - SourcedTotal(BonusType::MonsterAllSpawnDuration); }, 1, 0.9},
      {TalentID::ClanShipDmg, "raid tickets a daily task of 5 shows",
       [] { return LastNumber(RewardClass("RaidTicket:5").CreateRewardText(nullptr, true)); }, 5,
       8},
      {TalentID::KratosSummon, "steps a farmed prestige adds to the relic multiplier",
       [] { return PrestigeModel::instance()->GetAdditiveRelicMultiplierBaseAdditiveIncrement(); },
       5, 6},
      {TalentID::OfflineGold, "stages a sneak passes while away",
       [] { return InactiveGameplayModel::instance()->GetSneakCount(); }, 5, 7},
      {TalentID::Backstab, "stages a sneak passes while away, the talent's counted half again",
       [] { return InactiveGameplayModel::instance()->GetSneakCount(); }, 7, 8},
      {TalentID::CriticalHit, "stages a sneak passes while away, one added",
       [] { return InactiveGameplayModel::instance()->GetSneakCount(); }, 8, 9},
      {TalentID::GuidedBlade, "the offline walk's cap, a share of the best stage",
       [] { return InactiveGameplayModel::instance()->GetInactiveMaxStagePercent(); }, 0.994f,
       0.996f},
      // Splash skips: every attack's base skip, and the clone's own on top.
      {TalentID::HeavyStrikes, "stages a boss felled by the pet's splash carries on",
       [] { return SplashStagesOf(DamageType::Pet); }, 0, 1},
      {TalentID::CloneSkillBoost, "stages a boss felled by the shadow clone carries on",
       [] { return SplashStagesOf(DamageType::ActiveSkillShadowClone); }, 1, 3},
      {TalentID::ShadowCloneMultiCastSkill, "the shadow clone's skip, half again",
       [] { return SplashStagesOf(DamageType::ActiveSkillShadowClone); }, 3, 4},
      {TalentID::BurstDamageMultiCastSkill, "the burst strike's skip, twice",
       [] { return SplashStagesOf(DamageType::ActiveSkillHeavenlyStrike); }, 1, 2},
      {TalentID::TwilightGathering, "the twilight fairy's skip",
       [] { return SplashStagesOf(DamageType::TwilightFairy); }, 1, 3},
      {TalentID::AuricShot, "the gold gun's skip",
       [] { return SplashStagesOf(DamageType::GoldGunMagnumOpus); }, 1, 3},
      {TalentID::ClanShipVoltageMultiCastSkill, "the thunder volley's skip",
       [] { return SplashStagesOf(DamageType::ClanShipThunderVolley); }, 1, 2},
      {TalentID::BossDmgQTE, "the pet's burst's skip",
       [] { return SplashStagesOf(DamageType::PetBurst); }, 1, 2},
      {TalentID::DualPetBoost, "the twin pets' burst's skip",
       [] { return SplashStagesOf(DamageType::DualZip); }, 2, 4},
      {TalentID::DualPetMultiCast, "the twin pets' skip, half again",
       [] { return SplashStagesOf(DamageType::PetZip); }, 2, 3},
      {TalentID::StreamOfBladesMultiCastSkill, "the storm's last dagger's skip, a stage a target",
       [] { return SplashStagesOf(DamageType::DaggerCyclone); }, 1, 2},
      {TalentID::LoadedDice, "stacks a perk takes",
       [] { return PerkModel::instance()->CurrentMaxPerkStackAllowed(); }, 3, 4},
      {TalentID::HelperBoost, "the factor on the heroes' added skills",
       [] {
         return static_cast<double>(
             HelperModel::instance()->GetHelperUnlockSkillBonus(BonusType::CritChance));
       },
       1, 1.05},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.figure);
    EXPECT_NEAR(c.read(), c.before, 1e-9);
    Buy(c.talent, 1);
    EXPECT_NEAR(c.read(), c.after, 1e-6);
  }
}

// The monsters of its wave a kill takes along: Shared Strength's one for every blow, each
// attack's own two on top from a talent of its branch, all of them twice with Deadly Aim.
TEST_F(BonusSourceEffectsTest, AShippedTalentLetsAKillTakeMoreOfItsWaveAlong) {
  StageLogic* stage = StageLogicController::instance()->mainStageLogic();
  ASSERT_NE(stage, nullptr);
  const struct {
    TalentID talent;
    DamageType attack;
    int before, after;
  } cases[] = {{TalentID::TapDmgFromHelpers, DamageType::Tap, 0, 1},
               {TalentID::CombatTechniques, DamageType::Pet, 1, 3},
               {TalentID::BurstSkillBoost, DamageType::ActiveSkillHeavenlyStrike, 1, 3},
               {TalentID::CloneDmg, DamageType::ActiveSkillShadowClone, 1, 3},
               {TalentID::ClanShipStun, DamageType::ClanShip, 1, 3},
               {TalentID::PoisonedBlade, DamageType::Dagger, 1, 3},
               {TalentID::GoldGun, DamageType::GoldGunRegular, 1, 3},
               {TalentID::CritSkillBoostDmg, DamageType::GoldGunRegular, 3, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.talent));
    EXPECT_EQ(stage->GetGorakSkip(c.attack), c.before);
    Buy(c.talent, 1);
    EXPECT_EQ(stage->GetGorakSkip(c.attack), c.after);
  }
  EXPECT_EQ(stage->GetGorakSkip(DamageType::Tap), 2);
}

// A stage-skip boss carries a twentieth of the best stage (600), up to it: Weakening Presence
// carries it half again, and with Echoing Cry it carries the whole of that past the best stage.
TEST_F(BonusSourceEffectsTest, AShippedTalentCarriesTheStageSkipBossFurther) {
  MonsterModel* monsters = MonsterModel::instance();
  ASSERT_NE(monsters, nullptr);
  const float savedPercent = ServerVarsModel::stageSkipMonsterMaxStagePercent;
  const int savedCap = ServerVarsModel::stageSkipMonsterMaxStageSkipAmount;
  ServerVarsModel::stageSkipMonsterMaxStagePercent = 0.05f;
  ServerVarsModel::stageSkipMonsterMaxStageSkipAmount = 50;
  PrestigeModel::instance()->maxPrestigeStageServer = 600;
  const struct {
    TalentID talent;
    int stage;
    int before, after;
  } cases[] = {{TalentID::HelperInspiredWeaken, 10, 30, 45},
               {TalentID::HelperBoostMultiCastSkill, 590, 10, 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.talent));
    StageLogicController::instance()->currentStage = c.stage;
    EXPECT_EQ(monsters->GetStageSkipMonsterStagesSkipped(), c.before);
    Buy(c.talent, 1);
    EXPECT_EQ(monsters->GetStageSkipMonsterStagesSkipped(), c.after);
  }
  ServerVarsModel::stageSkipMonsterMaxStagePercent = savedPercent;
  ServerVarsModel::stageSkipMonsterMaxStageSkipAmount = savedCap;
}

// Frenzy and Crowd Control each take a tenth off a kill's fade: the battle hears of the death
// at 0.81 of the fade, not at its end.
TEST_F(BonusSourceEffectsTest, FrenzyAndCrowdControlShortenAKillsFade) {
  MonsterController* monsters = MonsterController::instance();
  ASSERT_NE(monsters, nullptr);
  const double fade = ServerVarsModel::killFadeDuration;
  ASSERT_GT(fade, 0);
  const struct {
    bool bought;
    bool heardAtShortFade;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bought);
    if (c.bought) {
      Buy(TalentID::Frenzy, 1);
      Buy(TalentID::MultiMonsters, 1);
    }
    bool heard = false;
    monsters->PlayDeathAnimation([&heard] { heard = true; });
    engine.RunFor(fade * 0.9 * 0.9 + 0.02);
    EXPECT_EQ(heard, c.heardAtShortFade);
    engine.RunFor(fade);
    EXPECT_TRUE(heard);
  }
}

// Transmutation's share more relics and Treasure Hunter's factor reach what a prestige shows it
// pays.
TEST_F(BonusSourceEffectsTest, TheRelicTalentsRaiseTheRelicsOfAPrestige) {
  PrestigeModel* prestige = PrestigeModel::instance();
  ASSERT_NE(prestige, nullptr);
  const struct {
    TalentID talent;
    double factor;
  } cases[] = {{TalentID::Transmutation, 1.1}, {TalentID::ChestGold, 1.05}};
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.talent));
    const double before =
        static_cast<double>(prestige->GetTotalRelicsFromStageCount(20000, true));
    ASSERT_GT(before, 1000);
    Buy(c.talent, 1);
    const double after = static_cast<double>(prestige->GetTotalRelicsFromStageCount(20000, true));
    EXPECT_NEAR(after / before, c.factor, 1e-3);
  }
}

// Inspiration strengthens a hero's added skill by its factor: an unlocked Keen Eye's critical
// chance gains (factor - 1) x its magnitude, and the hero screens show the stronger amount.
TEST_F(BonusSourceEffectsTest, InspirationAddsItsShareOfAnUnlockedKeenEye) {
  HelperModel* roster = HelperModel::instance();
  ASSERT_NE(roster, nullptr);
  HelperSkillInfo* keenEye = nullptr;
  for (HelperSkillInfo* skill : roster->GetHelperInfo(HelperID::H03)->helperSkills) {
    if (skill && skill->bonusType == BonusType::CritChance) keenEye = skill;
  }
  ASSERT_NE(keenEye, nullptr);
  roster->ApplyHelperSkill(keenEye, roster->GetHelperInfo(HelperID::H03));
  const std::string boost = HelperModel::helperBoostPrefix + std::string("CritChance");
  BonusModel* bonuses = BonusModel::instance();
  Buy(TalentID::HelperBoost, 1);
  ASSERT_TRUE(GameFacts::Get().isTalentUnlocked("HelperBoost"));
  roster->UpdateAllHelperSkillBoosts();
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonusFromModifierID(boost, BonusType::CritChance)),
              0.05 * keenEye->GetSkillMagnitude(0), 1e-9);
  Buy(TalentID::HelperBoost, 3);
  roster->UpdateAllHelperSkillBoosts();
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonusFromModifierID(boost, BonusType::CritChance)),
              0.15 * keenEye->GetSkillMagnitude(0), 1e-9);
}

// Doom's damage grows over its row's seconds on each monster instead of never; a swipe's taps
// are let through faster while Power of Swipe runs.
TEST_F(BonusSourceEffectsTest, AShippedPerkPostsWhatItsRunNeeds) {
  PerkModel* perks = PerkModel::instance();
  ASSERT_NE(perks, nullptr);
  const float savedCap = LimitInputScript::maxInputsPerSecond;
  const int base = LimitInputScript::CapWithBonus(ZVDouble(0));
  perks->UsePowerOfSwipe();
  EXPECT_EQ(LimitInputScript::maxInputsPerSecond, static_cast<float>(base + 5));

  EXPECT_EQ(SourcedTotal(BonusType::DoomBonusTimeUntilMaxDamage), 0);
  perks->UseDoom(true);
  ASSERT_TRUE(ActivePerkModel::instance()->IsPerkActive(PerkID::Doom));
  EXPECT_EQ(SourcedTotal(BonusType::DoomBonusTimeUntilMaxDamage), 10);
  const double full = SourcedTotal(BonusType::DoomBonusDamageMax) * SourcedTotal(BonusType::PerkDoomAmount);
  EXPECT_GT(full, 1);
  // The strike's animation holds the ramp; then each second raises it towards the full factor.
  EXPECT_TRUE(engine.RunUntil([] { return SourcedTotal(BonusType::DoomBonusDamage) > 1; }, 1200));
  EXPECT_LE(SourcedTotal(BonusType::DoomBonusDamage), full + 1e-9);
  LimitInputScript::maxInputsPerSecond = savedCap;
}

}  // namespace
