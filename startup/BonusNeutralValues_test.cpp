// With nothing posted, every formula that reads a bonus type gives its no-bonus result: durations
// as their rows, damage and gold factors 1, chances 0, stage offsets 0, costs unreduced. The types
// and the way each is read come from tools/data/bonus_info.py; the formulas run in the models the
// real play scene wires together, after every contribution has been taken out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "artifacts/ArtifactInfo.h"
#include "artifacts/ArtifactModel.h"
#include "artifacts/SeasonalArtifactModel.h"
#include "battle/input/LimitInputScript.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/monsters/MonsterModelHooks.h"
#include "battle/specials/QTEController.h"
#include "battle/specials/QTEInfo.h"
#include "battle/specials/SpecialGorakHooks.h"
#include "battle/specials/SpecialGorakModel.h"
#include "battle/specials/SpecialGorakScript.h"
#include "battle/stage/BossTimerScript.h"
#include "battle/stage/StageLogic.h"
#include "battle/stage/StageLogicController.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/GameFacts.h"
#include "heroes/ClanScrollModel.h"
#include "heroes/HelperField.h"
#include "heroes/HelperHooks.h"
#include "heroes/HelperInfo.h"
#include "heroes/HelperModel.h"
#include "player/bonus/BonusModel.h"
#include "player/bonus/BonusReadingsTestSupport.h"
#include "player/bonus/IntersectionalBonusModel.h"
#include "player/bonus/StatsTrackedBonusModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "prestige/InactiveGameplayModel.h"
#include "prestige/PrestigeModel.h"
#include "rewards/RewardClass.h"
#include "server/ServerVarsModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/passive/PassiveSkillModel.h"
#include "skills/perks/ActivePerkModel.h"
#include "skills/perks/PerkModel.h"
#include "skills/talents/Cloaking.h"
#include "skills/talents/ForbiddenContract.h"
#include "skills/talents/GoldGunController.h"
#include "skills/talents/GoldGunModel.h"
#include "skills/talents/UltraDagger.h"
#include "startup/StartupTestSupport.h"

namespace {

using B = BonusType;

// One formula of the game: the types it reads, its result with nothing posted, and the result
// the Part's text gives when every bonus it reads is absent.
struct Formula {
  // Shown in the failure trace together with the types in reads. Several entries share one name,
  // for example the six skill tree branches, so the list of types is what tells them apart.
  std::string name;
  // Feeds the coverage checks of the second test: a type named here must appear in kBonusReadings
  // and must not appear in kCheckedByTheirTotal. Adding a type to an entry can therefore mean
  // taking it off that list.
  std::vector<BonusType> reads;
  // Called after a reset of the bonuses, when the test loop reaches the entry, so it reads the
  // models as they are then and not as they were when the list was built. It has to put back the
  // model state it changes; contributions it leaves posted are cleared by the reset before the
  // next entry.
  std::function<double()> value;
  // Called before value, with a reset between the two. Where it reads a field the model keeps, it
  // gets what earlier work left there, because value has not refreshed it yet.
  std::function<double()> expected;
};

// Sets a value for the life of the object and puts the old one back.
template <typename T>
class Scoped {
 public:
  // V is separate from T, so the new value need not have the target's exact type: an int literal
  // or a std::function is converted by the assignment in the body. The old value is copied in the
  // initialiser list, before that assignment overwrites it.
  template <typename V>
  Scoped(T& target, V value) : target_(target), saved_(target) {
    target_ = std::move(value);
  }
  // In a formula such as "return F();" the result is worked out before locals are destroyed, so F
  // still sees the override and the old value comes back only afterwards. Several overrides in one
  // block are undone in reverse order.
  ~Scoped() { target_ = saved_; }
  // A copy would hold the same target and write the old value back a second time, perhaps over a
  // newer override, so copying is ruled out.
  Scoped(const Scoped&) = delete;
  Scoped& operator=(const Scoped&) = delete;

 private:
  // Held by reference, so the target must outlive this object. The targets used here are fields of
  // models, hook tables and records.
  T& target_;
  T saved_;
};
// T is taken from the target alone. An int 2 given for a field of another type therefore does not
// change what saved_ is stored as.
template <typename T, typename V>
Scoped(T&, V) -> Scoped<T>;

// EXPECT_NEAR compares plain doubles, so ZVDouble results pass through this cast before they leave
// a formula.
double D(const ZVDouble& value) {
  return static_cast<double>(value);
}

// Looks the instance up at each call and dereferences it unchecked, so it may be used only once
// the model exists, which the fixture's SetUp sees to by loading the scenes.
BonusModel& Bonuses() {
  return *BonusModel::instance();
}

// A contribution the formula needs beside the type it checks, taken out again.
class Posted {
 public:
  // Posts under one identifier shared by all objects of this class, and the destructor removes by
  // that identifier without naming a type. Two alive at once would share it, so the first to go
  // could take the other's contribution along; the formulas here hold one at a time.
  Posted(BonusType type, double value) { Bonuses().ModifyBonus(type, ZVDouble(value), kId, false); }
  ~Posted() { Bonuses().RemoveBonus(kId, false); }
  Posted(const Posted&) = delete;
  Posted& operator=(const Posted&) = delete;

 private:
  static constexpr const char* kId = "BonusNeutralValuesTest";
};

// What an identifier holds on a type; the type's identity when it holds nothing.
double Source(const std::string& identifier, BonusType type) {
  // Looks at one identifier's share and not the total, so other sources posting to the same type,
  // as many do on AllDamage, stay out of the result.
  return D(Bonuses().GetBonusFromModifierID(identifier, type));
}

// Takes in whatever any source has posted on the type. A formula that returns this depends on the
// reset before it, since a contribution left over from an earlier entry would show up here.
double Total(BonusType type) {
  return D(Bonuses().GetBonus(type));
}

// Builds a bonus type's name from a skill's: TapBoost with "SkillMana" asks for the type spelled
// TapBoostSkillMana. The spelling of the two enums must stay in step, so renaming a skill's
// enumerator also changes which bonus types are looked up.
BonusType Suffixed(ActiveSkillID skill, const char* suffix) {
  return ParseEnum<BonusType>(std::string(EnumName(skill)) + suffix, false, false, BonusType::None);
}

// How often a roll of a chance passes in many tries.
int Passes(const std::function<bool()>& roll) {
  // The result is a count, so one single pass gives at least 1 and fails an expected 0. The 500
  // tries make small chances visible: a roll with a 1% chance would fail all of them with a
  // probability of 0.99^500, about 0.7%.
  int passes = 0;
  for (int i = 0; i < 500; ++i) passes += roll() ? 1 : 0;
  return passes;
}

// Drives three groups of formulas: a mana cost for each of the eleven skills, and a stack limit
// and a first stacked cast for each of them but GoldenMissile.
constexpr ActiveSkillID kButtonSkills[] = {
    ActiveSkillID::TapBoost,      ActiveSkillID::HelperBoost,    ActiveSkillID::CritBoost,
    ActiveSkillID::ShadowClone,   ActiveSkillID::BurstDamage,    ActiveSkillID::HandOfMidas,
    ActiveSkillID::DualPet,       ActiveSkillID::StreamOfBlades, ActiveSkillID::ThunderVolley,
    ActiveSkillID::TwilightFairy, ActiveSkillID::GoldenMissile};

// The pairs are written out because the names do not follow one pattern: DualPet and
// StreamOfBlades have "Duration" where the others have "SkillDuration", so Suffixed could not
// build them. BurstDamage and GoldenMissile have no entry here.
const std::pair<ActiveSkillID, BonusType> kDurationSkills[] = {
    {ActiveSkillID::TapBoost, B::TapBoostSkillDuration},
    {ActiveSkillID::HelperBoost, B::HelperBoostSkillDuration},
    {ActiveSkillID::CritBoost, B::CritBoostSkillDuration},
    {ActiveSkillID::ShadowClone, B::ShadowCloneSkillDuration},
    {ActiveSkillID::HandOfMidas, B::HandOfMidasSkillDuration},
    {ActiveSkillID::DualPet, B::DualPetDuration},
    {ActiveSkillID::StreamOfBlades, B::StreamOfBladesDuration},
    {ActiveSkillID::ThunderVolley, B::ThunderVolleySkillDuration},
    {ActiveSkillID::TwilightFairy, B::TwilightFairySkillDuration}};

ActiveSkillModel& Skills() {
  return *ActiveSkillModel::instance();
}
PlayerModel& Player() {
  return *PlayerModel::instance();
}

// A running skill for the life of the object.
class Running {
 public:
  // Changes the status field and nothing else. No activation method is called, so numSkillsActive
  // is not touched here; a formula that needs that count sets it itself.
  explicit Running(ActiveSkillID skill)
      : record_(Skills().GetSkillInfo(skill)), saved_(record_.status) {
    record_.status = SkillStatus::Active;
  }
  ~Running() { record_.status = saved_; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  // Must stay declared before saved_. Members are initialised in the order of declaration, and
  // saved_ is read through this reference; with the two swapped it would be read before the
  // reference is bound.
  ActiveSkillInfo& record_;
  SkillStatus saved_;
};

// Adds the formulas of the active skills: duration, cooldown, mana, stacking, level cap and the
// clone's attack rate. Expected results come from the parsed rows or ServerVarsModel, the same
// data the models start from, so changing a row in the game data does not break them.
void AddSkillFormulas(std::vector<Formula>& out) {
  for (const auto& [skill, duration] : kDurationSkills) {
    // The lambdas run long after this loop has ended, so they keep the id by value.
    const ActiveSkillID id = skill;
    // Four types act on one duration: the skill's own, its partner found by adding "Mult" to the
    // name (TapBoostSkillDuration gives TapBoostSkillDurationMult), and the two that cover all
    // active skills. With additive ones at 0 and factors at 1, the row's duration must come out
    // unchanged.
    out.push_back({"skill duration of " + std::string(EnumName(id)),
                   {duration,
                    ParseEnum<BonusType>(std::string(EnumName(duration)) + "Mult", false, false,
                                         BonusType::None),
                    B::AllActiveSkillDuration, B::AllActiveSkillDurationMult},
                   [id] { return Skills().GetSkillInfo(id).GetDuration(false, false); },
                   [id] { return Skills().GetSkillParsedInfo(id)->duration; }});
  }
  // Differs from the duration entries above by passing true as the first argument, which brings
  // AllActiveSkillDurationRate into play. Dividing by a neutral rate must leave the row's duration
  // as it is.
  out.push_back(
      {"timer length of a running skill (duration / rate)",
       {B::AllActiveSkillDurationRate},
       [] { return Skills().GetSkillInfo(ActiveSkillID::ShadowClone).GetDuration(true, false); },
       [] { return Skills().GetSkillParsedInfo(ActiveSkillID::ShadowClone)->duration; }});
  // The rate is taken away from 1, so its neutral value is 0 and the divisor is 1. A rate of 0.2
  // would give 0.8 and fail the comparison.
  out.push_back({"cooldown step divisor (1 - rate)",
                 {B::AllActiveSkillCooldownRate},
                 [] { return 1.0 - ActiveSkillModel::GetCooldownRate(); },
                 [] { return 1.0; }});
  for (const auto& entry :
       {std::pair{ActiveSkillID::ShadowClone, B::ShadowCloneSkillCooldown},
        std::pair{ActiveSkillID::GoldenMissile, B::GoldenMissileSkillCooldown}}) {
    // Copied out of the entry, since the lambdas below outlive the initialiser list the loop
    // walks.
    const ActiveSkillID skill = entry.first;
    out.push_back({"cooldown of " + std::string(EnumName(skill)),
                   {entry.second},
                   [skill] { return Skills().GetSkillCooldown(Skills().GetSkillInfo(skill)); },
                   [skill] { return Skills().GetSkillParsedInfo(skill)->cooldown; }});
  }
  for (ActiveSkillID skill : kButtonSkills) {
    // The cost at level 1 is the first element of manaCosts, index 0. Two of the types are built
    // from the skill's name and two cover all skills, so a neutral set of four must leave the
    // row's cost.
    out.push_back({"mana cost of " + std::string(EnumName(skill)),
                   {Suffixed(skill, "SkillMana"), Suffixed(skill, "SkillManaMult"),
                    B::AllActiveSkillManaReduction, B::AllActiveSkillManaReductionMult},
                   [skill] { return Skills().GetManaCost(skill, 1); },
                   [skill] {
                     const float row =
                         static_cast<float>(Skills().GetSkillParsedInfo(skill)->manaCosts.at(0));
                     // The row is raised to the lowest allowed cost before the cut to a whole
                     // number. If that minimum were 10, a row of 6 would give 10 and a row of 25
                     // would stay 25. The model applies the minimum without any reduction posted,
                     // so the expected side has to do so too.
                     return static_cast<int>(
                         std::max(row, static_cast<float>(ServerVarsModel::minSkillManaCost)));
                   }});
    // GoldenMissile gets a mana cost formula but none for stacks. Moving this line above the mana
    // entry would drop its mana types from the coverage.
    if (skill == ActiveSkillID::GoldenMissile) continue;
    // A neutral stack limit is 0, not 1: with nothing posted there are no extra casts to stack.
    out.push_back({"stack limit of " + std::string(EnumName(skill)),
                   {Suffixed(skill, "SkillStacks"), B::AllMultiCastStacks},
                   [skill] { return Skills().GetSkillStackMax(skill); },
                   [] { return 0.0; }});
    // Puts the skill by hand into the state of one extra cast, lets PlayerController post the
    // stack bonus, and reads back the first of the two contributions. The expected value is index
    // 0 of the row's list, as that is the entry for stack 1.
    out.push_back(
        {"first stacked cast of " + std::string(EnumName(skill)),
         {Suffixed(skill, "SkillStacksBonus"), B::AllMultiCastPrimaryEffect},
         [skill] {
           const SkillParsedInfo* row = Skills().GetSkillParsedInfo(skill);
           ActiveSkillInfo& record = Skills().GetSkillInfo(skill);
           // Saved by hand and not with Running, because the record's stack count is changed and
           // put back along with it.
           const SkillStatus status = record.status;
           record.status = SkillStatus::Active;
           record.MultiCastStack = 1;
           PlayerController::instance()->ApplyMultiStackBonus(skill, SkillStatus::Active);
           // The identifier joins a fixed prefix and the name of the bonus type. It must match the
           // one the controller posts under; otherwise Source returns the type's identity and not
           // the stack's value.
           const std::string id = "StackBoostA." + std::string(EnumName(row->MultiCastBonusTypeA));
           const double posted = Source(id, row->MultiCastBonusTypeA);
           // Both contributions go, though only A was read, as one cast may post on two types. The
           // read above has to come first, since nothing is left to read under the identifier
           // after this.
           Bonuses().RemoveBonus(id, true);
           Bonuses().RemoveBonus("StackBoostB." + std::string(EnumName(row->MultiCastBonusTypeB)),
                                 true);
           // Set to 0, the count of a skill that has no extra casts, and not to a saved value.
           record.MultiCastStack = 0;
           record.status = status;
           return posted;
         },
         [skill] { return Skills().GetSkillParsedInfo(skill)->MultiCastBonusValueA.at(0); }});
  }
  // Extra cast number 1 reads index 0 of MultiCastManaCost. The table is reached through a
  // pointer-like member that is dereferenced unchecked, so TapBoost's row must have one.
  out.push_back(
      {"mana of the first extra cast",
       {B::AllMultiCastManaCosts},
       [] { return Skills().GetMultiStackManaCost(ActiveSkillID::TapBoost, 1); },
       [] {
         return static_cast<int>(ZVDouble(
             Skills().GetSkillParsedInfo(ActiveSkillID::TapBoost)->MultiCastManaCost->at(0)));
       }});
  // The cap is limited twice: by the row's default cap and by the number of levels that have a
  // cost. With a default of 30 and 25 costs, 25 would be expected.
  out.push_back({"skill level cap",
                 {B::AllActiveSkillCap},
                 [] { return Skills().GetActiveSkillMaxLevel(ActiveSkillID::TapBoost); },
                 [] {
                   const SkillParsedInfo* row =
                       Skills().GetSkillParsedInfo(ActiveSkillID::TapBoost);
                   return std::min<double>(row->defaultSkillCap, row->costs.size());
                 }});
  // With no ShadowCloneSkillAttackRate posted at all the rate is expected to be 1 and not 0. The
  // next entry posts the base rate to get past that minimum.
  out.push_back({"clone attack rate floor",
                 {B::ShadowCloneSkillAttackRate},
                 [] { return Skills().GetCloneAttackRate(); },
                 [] { return 1.0; }});
  out.push_back({"clone attack rate x companion rate",
                 {B::CompanionAttackRate},
                 [] {
                   // Without a base rate the result would sit at its minimum of 1, whatever the
                   // companion factor does. With the base posted, a neutral CompanionAttackRate
                   // has to give exactly that base back.
                   Posted base(B::ShadowCloneSkillAttackRate,
                               ServerVarsModel::baseShadowCloneAniPerSec);
                   return Skills().GetCloneAttackRate();
                 },
                 [] { return static_cast<double>(ServerVarsModel::baseShadowCloneAniPerSec); }});
  out.push_back({"running skills: rate ^ running skills",
                 {B::GoldPerRunningActiveSkill, B::DamagePerRunningActiveSkill},
                 [] {
                   // Two running skills, because a rate raised to the power 0 is 1 whatever the
                   // rate is. With 2, a neutral rate gives 1^2 = 1, while a rate of 1.1 would give
                   // 1.21 and be noticed.
                   Scoped running(Skills().numSkillsActive, 2);
                   Skills().UpdateRunningActiveSpellsBonuses();
                   // The method posts on two types under two identifiers; the product puts both in
                   // one result, 1 x 1 = 1.
                   return Source(ActiveSkillModel::goldPerSkillString, B::GoldAll) *
                          Source(ActiveSkillModel::damagePerSkillString, B::AllDamage);
                 },
                 [] { return 1.0; }});
}

// Adds the formulas of PlayerModel: damage, levels, mana, currencies and the damage and gold
// gained per counted thing. Many of the fields read are kept values, so those entries call the
// matching Refresh method first and read afterwards.
void AddPlayerFormulas(std::vector<Formula>& out) {
  out.push_back({"sword master damage",
                 {B::ZezadEvudizDamage, B::TapDamage, B::AllDamage},
                 [] { return D(Player().damage().GetZezadEvudizDamage(40)); },
                 [] {
                   // Level times the improvement bonus of that level times the server's
                   // multiplier, but at least 1. Three types are read on the model's side and each
                   // must act as a factor of 1.
                   return std::max(1.0, D(ZVDouble(40) * Player().levels().GetImprovementBonus(40) *
                                          ZVDouble(ServerVarsModel::playerDamageMult)));
                 }});
  out.push_back({"boosted tap damage",
                 {B::SwordAttackDamage},
                 [] {
                   // currentZezadEvudizDamage is a kept value; without the refresh it would still
                   // reflect contributions from before the reset.
                   Player().damage().RefreshCurrentDamage(false);
                   return D(Player().damage().currentZezadEvudizDamage);
                 },
                 [] { return D(Player().damage().currentDamage); }});
  out.push_back({"critical chance and damage",
                 {B::CritChance, B::CritDamage},
                 [] {
                   Player().damage().RefreshCriticalValues(false);
                   // Chance and damage are added so that one number checks both. The neutral
                   // chance is 0, so the sum is the plain critical multiplier; a stray chance of
                   // 0.05 would move it by 0.05, far beyond the tolerance.
                   return Player().damage().critChance + D(Player().damage().critDamage);
                 },
                 [] { return static_cast<double>(ServerVarsModel::playerCritMult); }});
  out.push_back({"critical chance x probability boost",
                 {B::AllProbabilityBoost},
                 [] {
                   // The boost multiplies the chance, and 0 times anything is 0. A posted chance
                   // of 0.25 makes the factor visible: 0.25 x 1 must stay 0.25.
                   Posted chance(B::CritChance, 0.25);
                   Player().damage().RefreshCriticalValues(false);
                   return Player().damage().critChance;
                 },
                 [] { return 0.25; }});
  out.push_back({"critical damage while Deadly Strike runs",
                 {B::CritBoostSkillCritDamage},
                 [] {
                   // The hook is replaced so that the damage model believes the skill is running
                   // and reads its bonus. The refresh has to happen while the replacement is in
                   // place, because that is when the kept critDamage is worked out.
                   Scoped running(PlayerHooks::Get().isCritBoostRunning,
                                  std::function<bool()>([] { return true; }));
                   Player().damage().RefreshCriticalValues(false);
                   return D(Player().damage().critDamage);
                 },
                 [] { return static_cast<double>(ServerVarsModel::playerCritMult); }});
  // Starting from 1.0, the average is the factor itself: with a chance of 0 the deadly part adds
  // nothing and 1 comes back.
  out.push_back({"deadly strike average",
                 {B::DeadlyChance},
                 [] { return D(Player().damage().GetAverageDeadlyStrike(1.0)); },
                 [] { return 1.0; }});
  out.push_back({"deadly strike damage",
                 {B::CritBoostSkillAmount},
                 [] {
                   Player().damage().RefreshCriticalValues(false);
                   return D(Player().damage().GetCriticalDamage(3));
                 },
                 [] { return D(Player().damage().currentZezadEvudizDamage * Player().damage().critDamage); }});
  out.push_back(
      {"taps per second",
       {B::FrenzyCount},
       [] { return D(Player().damage().GetBaseTapDPS()); },
       [] { return D(Player().damage().currentDamage * ZVDouble(ServerVarsModel::tapsPerSecond)); }});
  // Both sides share GetTapDamage and GetAverageCritDamage, so the entry isolates the one factor
  // that GetDaggerBaseDamage puts on top, which must be 1. The gold gun entry below works the same
  // way with its own conversion and exponent.
  out.push_back({"dagger base damage",
                 {B::UltraDaggerDamage},
                 [] { return D(Player().damage().GetDaggerBaseDamage()); },
                 [] {
                   return D(Player().damage().GetTapDamage(Player().levels().level, HelperDamageConversion::Dagger) *
                            Player().damage().GetAverageCritDamage(ServerVarsModel::daggerCritChanceExpo));
                 }});
  out.push_back({"gold gun base damage",
                 {B::GoldGunDamage},
                 [] { return D(Player().damage().GetGoldGunBaseDamage()); },
                 [] {
                   return D(Player().damage().GetTapDamage(Player().levels().level, HelperDamageConversion::GoldGun) *
                            Player().damage().GetAverageCritDamage(ServerVarsModel::goldGunCritChanceExpo));
                 }});
  // The expected value comes from the hook that hands the heroes' damage to the player model, so
  // what is checked is that the share and its multiplier leave the amount alone.
  out.push_back(
      {"tap damage from the heroes",
       {B::TapDamageFromHelpers, B::TapDamageFromHelpersMult},
       [] { return D(Player().damage().GetTapFromHelpers(HelperDamageConversion::ZezadEvudiz)); },
       [] { return D(PlayerHooks::Get().allHelperDPS(HelperDamageConversion::ZezadEvudiz)); }});
  out.push_back({"sword master upgrade cost",
                 {B::ZezadEvudizUpgradeCost, B::AllUpgradeCost, B::AllUpgradeCostFairy},
                 [] { return D(Player().levels().GetUpgradeCost(10, 5)); },
                 [] {
                   // The price of five levels from level 10 is the sum of base x g^10 up to base x
                   // g^14, written in closed form. With g = 2 the sum is 1024 + 2048 + 4096 + 8192
                   // + 16384 = 31744, and (2^15 - 2^10) / (2 - 1) gives the same. The growth must
                   // not be 1, as the divisor would be 0.
                   const ZVDouble g(ServerVarsModel::playerUpgradeCostGrowth);
                   return D(ZVDouble(ServerVarsModel::playerUpgradeCostBase) *
                            (ZVDouble::Pow(g, 15) - ZVDouble::Pow(g, 10)) /
                            ZVDouble(ServerVarsModel::playerUpgradeCostGrowth - 1.0f));
                 }});
  out.push_back({"mana cap",
                 {B::ManaPoolCap, B::ManaPoolCapPercent},
                 [] {
                   // currentManaCap is worked out by this refresh and not on reading, so it has to
                   // run after the bonuses are reset and before the field is read.
                   Player().mana().RefreshManaCap();
                   return Player().mana().currentManaCap;
                 },
                 [] { return static_cast<double>(PlayerHooks::Get().activeSkillsManaCap()); }});
  out.push_back({"mana regeneration",
                 {B::ManaRegen, B::ManaRegenMult, B::AllManaGained},
                 [] {
                   Player().mana().RefreshManaRegen();
                   // The row gives a base per minute and the kept value is per second, hence the
                   // division by 60 on the expected side: a base of 6 would give 0.1.
                   return Player().mana().currentManaRegen;
                 },
                 [] { return ServerVarsModel::manaRegenBaseInMinutes / 60.0f; }});
  out.push_back(
      {"mana steal on a tap",
       {B::ManaStealChance, B::ManaTapRegen, B::ManaTapRegenAmount, B::ManaTapRegenAmountMult},
       [] {
         // Starting from empty, anything gained in the 100 tries is the result itself, so a steal
         // that should not happen cannot be taken for mana that was there before.
         Scoped mana(Player().mana().currentMana, 0.0f);
         for (int i = 0; i < 100; ++i) Player().mana().TryManaSteal();
         return Player().mana().currentMana;
       },
       [] { return 0.0; }});
  out.push_back({"crafting power step",
                 {B::CraftingPowerMult},
                 [] { return Player().currencies().GetModifiedCraftingPowerDelta(); },
                 [] { return ServerVarsModel::craftingPowerDelta; }});
  out.push_back({"damage per skill point",
                 {B::DamagePerSkillPoint},
                 [] {
                   // A count other than 0 is set so that a rate applied per point would show in
                   // the result. Starting from no points, the contribution could be neutral for
                   // that reason alone.
                   Scoped points(Player().currencies().skillPointsReceivedServer, 50);
                   Player().RefreshSkillPointBonuses();
                   return Source(PlayerModel::damagePerSkillPointBonusId, B::AllDamage);
                 },
                 [] { return 1.0; }});
  // The position in this array is the branch number handed to
  // UpdateSkillTreePointsInBranchDamageBonus, so the order carries meaning and the loop bound of 6
  // must match the length.
  const BonusType branches[] = {B::SkillTreeAlchemistAllDamage, B::SkillTreeRogueAllDamage,
                                B::SkillTreeKnightAllDamage,    B::SkillTreePetAllDamage,
                                B::SkillTreeSorcererAllDamage,  B::SkillTreeWarlordAllDamage};
  for (int branch = 0; branch < 6; ++branch) {
    const BonusType type = branches[branch];
    out.push_back({"points in a skill tree branch",
                   {type},
                   [branch, type] {
                     // Five points are reported for whichever branch is asked for, so the
                     // per-point rate has something to act on. The method then posts on AllDamage
                     // under an identifier made from the branch's type.
                     Scoped points(PlayerHooks::Get().branchPoints,
                                   std::function<int(int)>([](int) { return 5; }));
                     Player().UpdateSkillTreePointsInBranchDamageBonus(branch, type);
                     return Source(PlayerModel::BranchBonusId(type), B::AllDamage);
                   },
                   [] { return 1.0; }});
  }
  out.push_back({"gold per sword master level",
                 {B::GoldPerZezadEvudizLevel},
                 [] {
                   // Posts onto GoldAll under its own identifier. Reading that identifier and not
                   // the total keeps the other gold sources out.
                   Player().RefreshGoldPerPlayerLevelBonus();
                   return Source(PlayerModel::goldPerPlayerLevelBonusId, B::GoldAll);
                 },
                 [] { return 1.0; }});
  out.push_back({"damage per mana cap",
                 {B::DamagePerManaCap},
                 [] {
                   // A fixed cap of 400 stands in place of the player's own while the bonus is
                   // worked out, so the result does not depend on how the mana cap was last
                   // refreshed.
                   Scoped cap(Player().mana().currentManaCap, 400.0f);
                   Player().RefreshDamageBonusPerManaCap();
                   return Source(PlayerModel::damagePerManaCapBonusString, B::AllDamage);
                 },
                 [] { return 1.0; }});
  out.push_back({"damage per tournament taken part in",
                 {B::DamagePerATParticipation},
                 [] {
                   // Four tournaments are reported through the hook, as a count of 0 would leave a
                   // per-tournament rate without effect.
                   Scoped count(PlayerHooks::Get().ctParticipationCount,
                                std::function<int()>([] { return 4; }));
                   Player().RefreshDamageBonusPerCTParticipation();
                   return Source(PlayerModel::damagePerManaCTParticipationString, B::AllDamage);
                 },
                 [] { return 1.0; }});
}

// Adds the formulas of PlayerController: skill hits, clone, dagger, gold gun and the doom ramp.
// Expected values are mostly the base damages of the player model, so what is checked is the
// factor the controller puts on top.
void AddSwordMasterFormulas(std::vector<Formula>& out) {
  // Copied into the entries and called when they run, so the controller is looked up then and not
  // when the list is built.
  auto sword = [] { return PlayerController::instance(); };
  out.push_back({"heavenly strike",
                 {B::BurstDamageSkillAmount},
                 [sword] { return D(sword()->GetHeavenlyStrikeDamage(false)); },
                 [] { return D(Player().damage().GetBaseHeavenlyStrikeDamage()); }});
  out.push_back({"heavenly strike with gloom stacks",
                 {B::TwilightFairyGloomBonusDamage},
                 [sword] {
                   // The gloom damage needs both conditions at once, the running skill and a stack
                   // count above 0. With three stacks and a neutral bonus the strike must still
                   // equal the base.
                   Running twilight(ActiveSkillID::TwilightFairy);
                   Scoped stacks(PlayerControllerHooks::Get().gloomStacks,
                                 std::function<int()>([] { return 3; }));
                   return D(sword()->GetHeavenlyStrikeDamage(true));
                 },
                 [] { return D(Player().damage().GetBaseHeavenlyStrikeDamage()); }});
  // The controller's own CloneAttackRate is multiplied in on the expected side, so the rate
  // cancels out and the skill amount is the factor left to check.
  out.push_back({"shadow clone damage per second",
                 {B::ShadowCloneSkillAmount},
                 [sword] { return D(sword()->GetShadowCloneDPS(false)); },
                 [sword] {
                   return D(Player().damage().GetBaseCloneDamage() * ZVDouble(sword()->CloneAttackRate()));
                 }});
  out.push_back(
      {"storm dagger through two targets",
       {B::StreamOfBladesSkillAmount, B::StreamOfBladesSuperDamage, B::UltraDaggerTargetDamage},
       [sword] {
         // StreamOfBlades is marked as running so that its amount and super damage are taken into
         // account. Two targets then count as exactly twice the base, a factor of 1 for the target
         // bonus.
         Running blades(ActiveSkillID::StreamOfBlades);
         return D(sword()->GetDaggerDamage(2, true));
       },
       [] { return D(Player().damage().GetDaggerBaseDamage() * ZVDouble(2)); }});
  out.push_back({"gold gun damage",
                 {B::MagnumOpusDamage},
                 [sword] { return D(sword()->GetGoldGunDamage()); },
                 [] { return D(Player().damage().GetGoldGunBaseDamage()); }});
  // With a neutral skill amount the missile deals the gold gun's base damage, so it has the same
  // expected value as the gold gun entry above.
  out.push_back({"golden missile damage",
                 {B::GoldenMissileSkillAmount},
                 [sword] { return D(sword()->GetGoldenMissileDamage()); },
                 [] { return D(Player().damage().GetGoldGunBaseDamage()); }});
  out.push_back({"clone deadly strike factor",
                 {B::DeadlyDamageClone},
                 [sword] { return D(sword()->shadowCloneDSMultiplier()); },
                 [] { return 1.0; }});
  out.push_back({"clone special hits",
                 {B::ShadowCloneSkillSpecialChance},
                 [sword] {
                   ZVDouble damage(100);
                   // The roll changes the damage in place and reports whether it hit. A hit
                   // returns 0 here, so it fails whatever damage it dealt; without a hit the
                   // untouched 100 must come back.
                   const bool hit = sword()->RollShadowCloneCrit(damage, 200);
                   return hit ? 0.0 : D(damage);
                 },
                 [] { return 100.0; }});
  out.push_back({"clone special hit damage",
                 {B::ShadowCloneSkillSpecialDamage},
                 [sword] {
                   // A chance of 2 lies above certainty, so the special hit takes place and its
                   // damage factor is really applied. Left at 0, the roll would miss and the 100
                   // would prove nothing about the factor.
                   Posted sure(B::ShadowCloneSkillSpecialChance, 2);
                   ZVDouble damage(100);
                   sword()->RollShadowCloneCrit(damage, 1);
                   return D(damage);
                 },
                 [] { return 100.0; }});
  out.push_back({"fire sword tap damage",
                 {B::TapBoostSkillAmount},
                 [sword] {
                   // What this posts on TapDamage is not removed here; the reset before the next
                   // entry clears it. Total is therefore the product of the fire sword's share and
                   // nothing else.
                   sword()->ApplyFireSwordBonus();
                   return Total(B::TapDamage);
                 },
                 [] { return 1.0; }});
  out.push_back({"doom ramp: no seconds to the maximum",
                 {B::DoomBonusTimeUntilMaxDamage},
                 [sword] {
                   // The count is both the start and the result: with no seconds to the maximum
                   // the loop must not advance it, so it is still 0 when read.
                   Scoped count(sword()->doomBonusDamageCount, 0);
                   sword()->DoomBonusDamageLoop();
                   const double ticks = sword()->doomBonusDamageCount;
                   // The loop posts its contribution under this name, which is taken out here
                   // while the counter goes back through Scoped.
                   Bonuses().RemoveBonus("DoomAllDamage", false);
                   return ticks;
                 },
                 [] { return 0.0; }});
  out.push_back({"doom ramp: (max x perk amount) ^ part",
                 {B::DoomBonusDamageMax, B::PerkDoomAmount},
                 [sword] {
                   // Four seconds are posted so that the ramp does run, in contrast to the entry
                   // above. Maximum and perk amount are both 1 then, and 1 to the power of any
                   // part of the ramp is 1.
                   Posted seconds(B::DoomBonusTimeUntilMaxDamage, 4);
                   Scoped count(sword()->doomBonusDamageCount, 0);
                   sword()->DoomBonusDamageLoop();
                   const double posted = Total(B::DoomBonusDamage);
                   // Comes after the read, since the total falls back to neutral once this
                   // contribution is gone.
                   Bonuses().RemoveBonus("DoomAllDamage", false);
                   return posted;
                 },
                 [] { return 1.0; }});
}

// Adds the formulas of the heroes, their weapons and the clan scrolls. Entries that raise a level
// do so through the model's setter, which refreshes the posted bonus, read the contribution and
// then set the old level again.
void AddHeroFormulas(std::vector<Formula>& out) {
  auto roster = [] { return HelperModel::instance(); };
  out.push_back({"hero damage factor",
                 {B::MeleeHelperDamage, B::RangedHelperDamage, B::SpellHelperDamage,
                  B::GroundHelperDamage, B::FlyingHelperDamage, B::AllHelperDamage},
                 [roster] {
                   double product = 1;
                   for (HelperInfo* info : roster()->GetAllHelperInfos()) {
                     // helperBonusMult is kept per hero, so it is refreshed before it is read. The
                     // product over the roster covers the six types in one number: a hero whose
                     // factor is 1.2 turns the whole result into 1.2.
                     info->UpdateHelperBonusMult();
                     product *= D(info->helperBonusMult);
                   }
                   return product;
                 },
                 [] { return 1.0; }});
  out.push_back(
      {"hero damage converted to taps",
       {B::AllHelperDamage},
       [roster] {
         // Brings the roster's kept damage up to date before the conversion is applied. The total
         // converted to taps is then compared with the total under no conversion.
         roster()->RefreshAllHelperDPS(false);
         return D(roster()->GetAllHelperDPS(false, false, HelperDamageConversion::ZezadEvudiz));
       },
       [roster] {
         return D(roster()->GetAllHelperDPS(false, false, HelperDamageConversion::None));
       }});
  out.push_back({"hero damage while the hero boost runs",
                 {B::HelperAttackRate, B::InspiredHelperDamage},
                 [roster] {
                   // Reports the hero boost as active, so the attack rate and inspired damage are
                   // asked for. The expected side runs with the boost off, and neutral bonuses
                   // must make the two equal.
                   Scoped boost(HelperHooks::Get().isHelperBoostActive,
                                std::function<bool()>([] { return true; }));
                   return D(roster()->GetAllHelperDPS(true, true, HelperDamageConversion::None));
                 },
                 [roster] {
                   return D(roster()->GetAllHelperDPS(false, false, HelperDamageConversion::None));
                 }});
  out.push_back({"enhanced heroes",
                 {B::InspiredHelperCount},
                 [roster] { return roster()->GetEnhancedCount(); },
                 [] { return 0.0; }});
  out.push_back({"enhanced weaken",
                 {B::InspiredHelperWeaken},
                 [roster] {
                   // The weaken factor builds on the number of hits, so 3 are set: a neutral base
                   // must give 1 even when there is something to count.
                   Scoped hits(roster()->inspiredWeakenHitCount, 3);
                   return D(roster()->GetEnhancedWeakenMultiplier(DamageType::Tap));
                 },
                 [] { return 1.0; }});
  out.push_back({"hero cost reduction",
                 {B::HelperUpgradeCost, B::AllUpgradeCost, B::AllUpgradeCostFairy},
                 [roster] {
                   // HelperCostReduction returns a kept value, so it is worked out again before
                   // reading. Three cost types go into it and a neutral result is the factor 1,
                   // meaning full price.
                   roster()->RefreshHelperCostReduction();
                   return D(roster()->HelperCostReduction());
                 },
                 [] { return 1.0; }});
  out.push_back({"weapon damage",
                 {B::HelperWeaponBoost},
                 [] { return D(HelperInfo::GetWeaponIndividualDamage(2)); },
                 [] {
                   // The weapon damage is the individual base to the power of the weapon level:
                   // with a base of 1.5, level 2 would give 2.25. The boost type must leave that
                   // unchanged.
                   return std::pow(static_cast<double>(ServerVarsModel::helperWeaponIndividualBase),
                                   2);
                 }});
  // A new game has no complete weapon set: one more is the first.
  out.push_back({"weapon set damage",
                 {B::HelperWeaponSetBoost},
                 [roster] { return D(roster()->GetWeaponSetDamage(1)); },
                 [] { return static_cast<double>(ServerVarsModel::helperWeaponSetBase); }});
  out.push_back({"damage per hero weapon",
                 {B::DamagePerHelperWeapon},
                 [roster] {
                   // The first hero serves as a sample. front() needs a list that is not empty, so
                   // the scenes must have loaded the hero data.
                   const HelperID id = roster()->GetAllHelperInfos().front()->ID;
                   const int saved = roster()->GetHelperWeaponLevel(id);
                   roster()->SetHelperWeaponLevel(id, saved + 3, false);
                   // Read between the two setter calls. Setting the level back makes the model
                   // work the contribution out again, and the value for three more weapons would
                   // be lost.
                   const double posted = Source(HelperModel::helperWeaponBonusID, B::AllDamage);
                   roster()->SetHelperWeaponLevel(id, saved, false);
                   return posted;
                 },
                 [] { return 1.0; }});
  out.push_back(
      {"hero skill boost of an additive type",
       {B::HelperAdditiveSkillBoost},
       [roster] {
         // Swaps the whole table of unlocked skills for one additive type with one skill of 0.05.
         // A neutral boost adds nothing, so the contribution posted for it must be 0 and not the
         // skill's own 0.05.
         Scoped skills(roster()->unlockedHelperBonuses,
                       std::map<BonusType, std::map<int, double>>{{B::CritChance, {{1, 0.05}}}});
         roster()->ApplyHelperSkillBoost(B::CritChance);
         // The identifier is the prefix followed by the type's name, so each boosted type has its
         // own contribution. It is read before it is removed.
         const double posted =
             Source(HelperModel::helperBoostPrefix + std::string("CritChance"), B::CritChance);
         Bonuses().RemoveBonus(HelperModel::helperBoostPrefix + std::string("CritChance"), false);
         return posted;
       },
       [] { return 0.0; }});
  out.push_back(
      {"hero skill boost of a multiplied type",
       {B::HelperMultiplicativeSkillBoost},
       [roster] {
         // Two skills on a multiplied type, so the boost has more than one entry to work on. The
         // neutral contribution is the factor 1 here, where the additive type above gives 0.
         Scoped skills(roster()->unlockedHelperBonuses, std::map<BonusType, std::map<int, double>>{
                                                            {B::AllDamage, {{1, 1}, {2, 1}}}});
         roster()->ApplyHelperSkillBoost(B::AllDamage);
         const double posted =
             Source(HelperModel::helperBoostPrefix + std::string("AllDamage"), B::AllDamage);
         Bonuses().RemoveBonus(HelperModel::helperBoostPrefix + std::string("AllDamage"), false);
         return posted;
       },
       [] { return 1.0; }});
  out.push_back({"automatic hero buying",
                 {B::AutoBuyHeroes},
                 [roster] { return roster()->HasAutoBuyBonus() ? 1.0 : 0.0; },
                 [] { return 0.0; }});
  out.push_back({"hero orb damage",
                 {B::HelperQTECount, B::HelperQTEDamage},
                 [] {
                   HelperController* heroes = HelperController::instance();
                   // Three orbs' worth of power is set so that the count and damage bonuses have
                   // something to act on. The result is posted on AllHelperDamage and read as that
                   // type's total.
                   Scoped power(heroes->HelperQTEPower, 3);
                   heroes->HelperQTEModifyDamage();
                   return Total(B::AllHelperDamage);
                 },
                 [] { return 1.0; }});
  auto scrolls = [] { return ClanScrollModel::instance(); };
  out.push_back({"scroll effect at level 4",
                 {B::ClanScrollBoost},
                 [scrolls] {
                   // The scroll with number 1 is used as a sample; the expected side looks up the
                   // same number with at(), which throws if the row does not exist.
                   const ScrollID id = static_cast<ScrollID>(1);
                   return D(scrolls()->GetBonusValue(id, 4, 0));
                 },
                 [scrolls] {
                   // The row's amount times the level, or to the power of the level.
                   const BonusModifier& row =
                       scrolls()->allParsedClanScrollInfo.at(static_cast<ScrollID>(1));
                   // The two kinds of types grow differently. At level 4 an additive amount of 0.1
                   // gives 0.1 x 4 = 0.4, while a multiplied amount of 1.1 gives 1.1^4 = 1.4641.
                   return Bonuses().IsBonusAdditive(row.type) ? D(row.amount * ZVDouble(4))
                                                              : D(ZVDouble::Pow(row.amount, 4));
                 }});
  out.push_back({"scroll set bonus",
                 {B::ClanScrollSetBoost},
                 [scrolls] { return D(scrolls()->GetScrollSetBonus(2)); },
                 [] { return static_cast<double>(ServerVarsModel::clanScrollSetBase * 2.0f); }});
  out.push_back({"damage per scroll copy",
                 {B::DamagePerClanScroll},
                 [scrolls] {
                   const ScrollID id = static_cast<ScrollID>(1);
                   // Raised by two copies from the level the player has, read, and set back.
                   // Source has to come before the second SetScrollLevel, which refreshes the
                   // contribution again.
                   const int saved = scrolls()->GetScrollLevel(id);
                   scrolls()->SetScrollLevel(id, saved + 2);
                   const double posted =
                       Source(ClanScrollModel::helperClanScrollBonusID, B::AllDamage);
                   scrolls()->SetScrollLevel(id, saved);
                   return posted;
                 },
                 [] { return 1.0; }});
}

// Returns the first artifact in the model's order whose bonus type belongs to the class, or null
// when there is none. The two callers below dereference the result directly, so the artifact data
// must hold at least one Damage and one Gold artifact.
ArtifactInfo* FirstArtifactOfClass(BonusClass bonusClass) {
  for (ArtifactInfo* info : ArtifactModel::instance()->GetAllArtifactInfos()) {
    if (Bonuses().GetBonusClass(info->bonusType) == bonusClass) return info;
  }
  return nullptr;
}

// Adds the formulas of the artifacts and monuments. Most of them call the model method that posts
// on AllDamage or GoldAll and then read back that method's own identifier.
void AddArtifactFormulas(std::vector<Formula>& out) {
  out.push_back(
      {"damage artifacts' effect factor",
       {B::AllArtifactDamageEffect},
       [] { return D(FirstArtifactOfClass(BonusClass::Damage)->GetArtifactBonusMultipier()); },
       [] { return 1.0; }});
  out.push_back(
      {"gold artifacts' effect factor",
       {B::AllArtifactGoldEffect},
       [] { return D(FirstArtifactOfClass(BonusClass::Gold)->GetArtifactBonusMultipier()); },
       [] { return 1.0; }});
  out.push_back(
      {"enchanted artifact effect",
       {B::ArtifactEnchantmentBoost},
       [] {
         // Strength 5 with the enchantment on. The expected side builds the same from its parts:
         // the type's identity plus the amount, times the artifact's own enchantment multiplier.
         // The boost may only act on that multiplier and must be neutral.
         ArtifactInfo* info = ArtifactModel::instance()->GetAllArtifactInfos().front();
         return D(info->GetEffectBonus(ZVDouble(5), true));
       },
       [] {
         ArtifactInfo* info = ArtifactModel::instance()->GetAllArtifactInfos().front();
         return D((Bonuses().GetBonusIdentity(info->bonusType) + info->BonusAmount(ZVDouble(5))) *
                  ZVDouble(info->enchantmentMult));
       }});
  out.push_back({"artifact all-damage source",
                 {B::ArtifactDamage, B::HSArtifactDamage},
                 [] {
                   ArtifactModel::instance()->ModifyAllDamageBonus();
                   return Source(ArtifactModel::instance()->AllArtifactDamageBonusID(),
                                 B::AllDamage);
                 },
                 [] { return 1.0; }});
  out.push_back({"monument all-damage source",
                 {B::SeasonalArtifactDamage},
                 [] {
                   SeasonalArtifactModel::instance()->ModifyAllDamageBonus();
                   return Source(SeasonalArtifactModel::instance()->AllArtifactDamageBonusID(),
                                 B::AllDamage);
                 },
                 [] { return 1.0; }});
  out.push_back({"damage per owned artifact and enchantment",
                 {B::DamagePerOwnedArtifact, B::DamagePerOwnedEnchantment},
                 [] {
                   // One call posts two contributions under two identifiers, and the product of
                   // both is compared with 1.
                   ArtifactModel::instance()->RefreshDamagePerOwnedCountBonuses();
                   return Source(ArtifactModel::damagePerOwnedArtifactID, B::AllDamage) *
                          Source(ArtifactModel::damagePerOwnedEnchantmentID, B::AllDamage);
                 },
                 [] { return 1.0; }});
  out.push_back({"damage per owned monument",
                 {B::DamagePerOwnedMonument},
                 [] {
                   SeasonalArtifactModel::instance()->RefreshDamagePerOwnedCountBonuses();
                   return Source(SeasonalArtifactModel::damagePerOwnedMonumentID, B::AllDamage);
                 },
                 [] { return 1.0; }});
  out.push_back({"damage and gold per raid card level",
                 {B::DamagePerOwnedCardLevel, B::GoldPerOwnedCardLevel},
                 [] {
                   // Ten card levels are reported through the hook, so the damage and gold rates
                   // per level have a count to work on even though a new player owns no cards.
                   Scoped levels(PlayerHooks::Get().raidCardLevelsTotal,
                                 std::function<int()>([] { return 10; }));
                   ArtifactModel::instance()->RefreshBonusPerOwnedCardLevel();
                   return Source(ArtifactModelBase::damagePerOwnedCardLevelID, B::AllDamage) *
                          Source(ArtifactModelBase::goldPerOwnedCardLevelID, B::GoldAll);
                 },
                 [] { return 1.0; }});
}

// Works out the gold of one monster with no bonus at all, step by step as the drop should: base
// curve, slope, minimum, boss multiplier, rounding. It is the expected value for several gold
// entries below, so a change in the order of the steps shows up in all of them.
ZVDouble PlainGold(int stage, MonsterClass monsterClass) {
  MonsterModel* monsters = MonsterModel::instance();
  // The slope grows with the stage until monsterGoldLevelOff and then stays put: with a limit of
  // 20, stage 30 would still use 20.
  float slope = ServerVarsModel::monsterGoldSlope *
                static_cast<float>(std::min(stage, ServerVarsModel::monsterGoldLevelOff));
  ZVDouble g = monsters->GetMonsterGold(stage, monsterClass, false) *
                   ZVDouble(ServerVarsModel::monsterGoldMultiplier) +
               ZVDouble(slope);
  // The minimum of 1 comes before the boss multiplier, so a boss is worth at least 1 times that
  // multiplier.
  g = ZVDouble::Max(g, ZVDouble::One);
  if (MonsterModel::IsBoss(monsterClass)) g = g * ZVDouble(ServerVarsModel::maxBossGoldMultiplier);
  // Small amounts are rounded up last of all. With a boss multiplier of 5, a base of 3.2 gives 16
  // and is left alone; rounding first would give 4 x 5 = 20.
  if (g < ZVDouble(10)) g = ZVDouble::Ceiling(g);
  return g;
}

// Adds the formulas of monsters, gold, stage progress, the boss timer and the quick-time events.
// The quick-time part reads its rows while the list is being built, so this must run after the
// scenes are loaded.
void AddBattleFormulas(std::vector<Formula>& out) {
  auto monsters = [] { return MonsterModel::instance(); };
  // Asks for the current stage logic each time an entry runs, so it follows the controller if the
  // logic object is replaced in between.
  auto logic = [] { return StageLogicController::instance()->currentStageLogic(); };
  out.push_back({"monster health",
                 {B::MonsterHP, B::MonsterHPScaling},
                 [monsters] { return D(monsters()->GetMonsterBaseHP(30)); },
                 [] {
                   // The bare health curve at stage 30, without the health bonus and its scaling.
                   // Both of those types must leave it unchanged.
                   return D(MonsterModel::GetMonsterBase(
                       30, ServerVarsModel::monsterHPLevelOff, ServerVarsModel::monsterHPMult,
                       ServerVarsModel::monsterHPBase1, ServerVarsModel::monsterHPBase2,
                       ServerVarsModel::monsterHPExpo1, ServerVarsModel::monsterHPExpo2));
                 }});
  out.push_back(
      {"monster gold",
       {B::GoldMonster, B::GoldAll, B::RoyalContractBonusGold},
       [monsters] { return D(monsters()->GetMonsterGoldDrop(30, MonsterClass::Normal, 1, false)); },
       [] { return D(PlainGold(30, MonsterClass::Normal)); }});
  out.push_back(
      {"boss gold",
       {B::GoldBoss},
       [monsters] { return D(monsters()->GetMonsterGoldDrop(30, MonsterClass::Boss, 1, false)); },
       [] { return D(PlainGold(30, MonsterClass::Boss)); }});
  // The third argument is the family size. With a neutral MultiMonstersGold a member of a family
  // of three is worth the same as a lone monster, so the expected value is the plain amount and
  // not a third or three times it.
  out.push_back(
      {"gold of a family of three",
       {B::MultiMonstersGold},
       [monsters] { return D(monsters()->GetMonsterGoldDrop(30, MonsterClass::Normal, 3, false)); },
       [] { return D(PlainGold(30, MonsterClass::Normal)); }});
  out.push_back({"monster gold under the forbidden contract",
                 {B::ForbiddenContractBonusGold},
                 [monsters] {
                   // Makes the gold formula believe the contract is active and so read its bonus;
                   // the neutral factor must then leave the plain gold.
                   Scoped active(MonsterModelHooks::Get().isForbiddenContractActive,
                                 std::function<bool()>([] { return true; }));
                   return D(monsters()->GetMonsterGoldDrop(30, MonsterClass::Normal, 1, false));
                 },
                 [] { return D(PlainGold(30, MonsterClass::Normal)); }});
  // The average blends chest and x10 drops in by their chances. With these at 0 the ordinary drop
  // is all that remains, which makes the average equal to PlainGold.
  out.push_back({"average monster gold",
                 {B::ChestChance, B::Goldx10Chance, B::ChestGoldx10Chance},
                 [monsters] { return D(monsters()->GetAverageMonsterGoldDrop(30, false, false)); },
                 [] { return D(PlainGold(30, MonsterClass::Normal)); }});
  out.push_back({"average boss gold factors",
                 {B::BossGoldx10Chance, B::JackpotGold, B::JackpotGoldChance},
                 [] {
                   // Two averages in one result: the jackpot's and the boss's x10. A chance of 0
                   // makes an average factor 1, so the product is 1.
                   return D(Bonuses().GetAverageJackpotGold()) *
                          Bonuses().GetAverage10xGold(B::BossGoldx10Chance);
                 },
                 [] { return 1.0; }});
  out.push_back({"chest gold factor",
                 {B::ChestAmount},
                 [] { return D(Bonuses().GetRadeduvozeMultiplier()); },
                 [] { return static_cast<double>(ServerVarsModel::treasureGold); }});
  out.push_back({"average family size",
                 {B::MultiMonsters, B::MultiMonstersMaxCount},
                 [] { return Bonuses().GetAverageMultiMonsterSpawn(); },
                 [] { return 1.0; }});
  out.push_back({"splash gold while Hand of Midas runs",
                 {B::SplashGold, B::HandOfMidasSkillAmount},
                 [monsters] {
                   // Reports Hand of Midas as running so that its amount is read along with the
                   // splash gold. Three splashed monsters must then be worth three times the
                   // average drop.
                   Scoped midas(MonsterModelHooks::Get().isHandOfMidasRunning,
                                std::function<bool()>([] { return true; }));
                   return D(monsters()->GetNonBossSplashGoldDrop(3, 30, false));
                 },
                 [monsters] {
                   return D(ZVDouble(3) * monsters()->GetAverageMonsterGoldDrop(30, false, false));
                 }});
  out.push_back({"x10 and x1000 gold rolls",
                 {B::AllGoldx1000Chance, B::BossGoldx1000Chance, B::ChestGoldx1000Chance},
                 [monsters] {
                   return Passes([&] {
                     // The four rolls are joined with "or", so a later one is tried only when
                     // those before it fail. At chances of 0 they all fail and each of the 500
                     // tries goes through all four.
                     return monsters()->Try10xGold() != 0 ||
                            monsters()->RollGoldBonus(B::AllGoldx1000Chance) ||
                            monsters()->RollGoldBonus(B::BossGoldx1000Chance) ||
                            monsters()->RollGoldBonus(B::ChestGoldx1000Chance);
                   });
                 },
                 [] { return 0.0; }});
  out.push_back({"monsters per stage",
                 {B::MonsterCountPerStage, B::AnyContractMonsterCount},
                 [logic] {
                   // The contract's monster count is read only while a contract is reported as
                   // active, hence the replaced hook.
                   Scoped contract(StageLogicHooks::Get().isAnyContractActive,
                                   std::function<bool()>([] { return true; }));
                   return logic()->GetMonsterCountPerStage(30, 0, false);
                 },
                 [] {
                   // The raw count of the stage passes through the special wave hook first and is
                   // kept at 1 or more afterwards, so a stage never ends up without monsters.
                   return std::max(1, StageLogicHooks::Get().specialWaveSize(
                                          StageLogic::GetRawMonsterCountPerStage(30)));
                 }});
  // Pairs a kind of damage with the bonus type its kill reads for skipping monsters. A neutral
  // skip is 0.
  const std::pair<DamageType, BonusType> gorakSkips[] = {
      {DamageType::Tap, B::GorakSkip},
      {DamageType::Pet, B::PetAttackGorakSkip},
      {DamageType::ActiveSkillHeavenlyStrike, B::BurstSkillGorakSkip},
      {DamageType::ActiveSkillShadowClone, B::ShadowCloneGorakSkip},
      {DamageType::ClanShip, B::ClanShipGorakSkip},
      {DamageType::Dagger, B::UltraDaggerGorakSkip},
      {DamageType::GoldGunRegular, B::GoldGunGorakSkip}};
  for (const auto& entry : gorakSkips) {
    const DamageType damage = entry.first;
    const BonusType type = entry.second;
    out.push_back({"monsters skipped by a kill",
                   {type},
                   [logic, damage] { return logic()->GetGorakSkip(damage); },
                   [] { return 0.0; }});
  }
  out.push_back({"monsters skipped x skip factor",
                 {B::GorakSkipMult},
                 [logic] {
                   // A factor on 0 skipped monsters would not be seen, so 3 are posted first: 3 x
                   // 1 must stay 3.
                   Posted skip(B::GorakSkip, 3);
                   return logic()->GetGorakSkip(DamageType::Tap);
                 },
                 [] { return 3.0; }});
  // DaggerCyclone is listed twice because two types count for it. Both entries make the same call;
  // the second one puts UltraDaggerCount into the coverage.
  const std::pair<DamageType, BonusType> stageSkips[] = {
      {DamageType::Pet, B::StageSkip},
      {DamageType::PetCrit, B::PetAttackStageSkip},
      {DamageType::PetBurst, B::PetQTEStageSkip},
      {DamageType::Dagger, B::UltraDaggerStageSkip},
      {DamageType::DualZip, B::DualPetStageSkip},
      {DamageType::ActiveSkillHeavenlyStrike, B::BurstSkillStageSkip},
      {DamageType::ActiveSkillShadowClone, B::ShadowCloneStageSkip},
      {DamageType::ClanShip, B::ClanShipStageSkip},
      {DamageType::ClanShipThunderVolley, B::ThunderVolleyStageSkip},
      {DamageType::DaggerCyclone, B::UltraDaggerTargetComboStageSkip},
      {DamageType::DaggerCyclone, B::UltraDaggerCount},
      {DamageType::GoldGunMagnumOpus, B::GoldGunStageSkip},
      {DamageType::GoldenMissile, B::GoldenMissileStageSkip},
      {DamageType::TwilightFairy, B::TwilightFairyStageSkip}};
  for (const auto& entry : stageSkips) {
    const DamageType damage = entry.first;
    const BonusType type = entry.second;
    out.push_back({"stages skipped by a boss kill",
                   {type},
                   [logic, damage] { return logic()->GetStageSkip(damage); },
                   [] { return 0.0; }});
  }
  const std::pair<DamageType, BonusType> skipFactors[] = {
      {DamageType::PetZip, B::DualPetStageSkipMult},
      {DamageType::ActiveSkillHeavenlyStrike, B::BurstSkillStageSkipMult},
      {DamageType::ActiveSkillShadowClone, B::ShadowCloneStageSkipMult}};
  for (const auto& entry : skipFactors) {
    const DamageType damage = entry.first;
    const BonusType type = entry.second;
    out.push_back({"stages skipped x skip factor",
                   {type},
                   [logic, damage] {
                     // The general StageSkip is posted as 3 so that the factor of the given damage
                     // kind has something to multiply. A result of 3 also shows that this general
                     // type counts for the three kinds in the table.
                     Posted skip(B::StageSkip, 3);
                     return logic()->GetStageSkip(damage);
                   },
                   [] { return 3.0; }});
  }
  out.push_back({"the clone's splash through a boss",
                 {B::ShadowCloneBossSplash},
                 [logic] {
                   return Passes([&] {
                     return logic()->PerformStageSkipProbabilityCheck(
                         DamageType::ActiveSkillShadowClone);
                   });
                 },
                 [] { return 0.0; }});
  // The posted bonus is handed in as an argument, so the input script caps the taps with the value
  // it is given. A neutral bonus leaves the server's taps per second.
  out.push_back(
      {"taps counted per second",
       {B::BonusTapsPerSecond},
       [] { return LimitInputScript::CapWithBonus(Bonuses().GetBonus(B::BonusTapsPerSecond)); },
       [] { return static_cast<double>(ServerVarsModel::tapsPerSecond); }});
  out.push_back({"boss timer",
                 {B::BossTimerDuration, B::BossTimer},
                 [] {
                   BossTimerScript* timer = BossTimerScript::instance();
                   // The entry works on the scene's real timer, so rate, running state, time left
                   // and length are all noted before StartTimer overwrites them.
                   const float rate = timer->bossTimerRate;
                   const bool running = timer->IsRunning();
                   const float left = timer->timer(), length = timer->duration();
                   timer->StartTimer(30, nullptr);
                   // Folds the rate into the result. A positive rate adds 100, so 130 in place of
                   // 30 points to the rate, and any other difference points to the duration.
                   const double result = timer->timer() + (timer->bossTimerRate > 0 ? 100 : 0);
                   timer->bossTimerRate = rate;
                   timer->setTimer(left);
                   timer->setDuration(length);
                   // Comes last: StartTimer has set the timer running, and it is stopped again
                   // only if it was not running before.
                   if (!running) timer->StopTimer();
                   return result;
                 },
                 [] { return 30.0; }});
  for (QTEType type :
       {QTEType::PetAttack, QTEType::PetGold, QTEType::PetBoss, QTEType::ClanShip, QTEType::Helper,
        QTEType::Fairy, QTEType::UltraDagger, QTEType::ForbiddenContract, QTEType::RoyalContract}) {
    const QTEInfo* info = QTEModel::instance()->Find(type);
    // A kind without a row gets no formula. Its cooldown type then stays out of the covered set,
    // and the coverage check of the second test reports it if kBonusReadings lists it.
    if (info == nullptr) continue;
    std::vector<BonusType> reads{info->CooldownBonusType};
    // Three of the kinds read a factor of their own besides the row's cooldown type. It is not
    // part of the row, so it is named here to count as covered.
    if (type == QTEType::PetAttack) reads = {info->CooldownBonusType, B::PetQTECooldownMult};
    if (type == QTEType::Helper) reads = {info->CooldownBonusType, B::CompanionQTECooldownMult};
    if (type == QTEType::UltraDagger) reads = {info->CooldownBonusType, B::UltraDaggerCooldownMult};
    // The cooldown spreads by its randomness around the row's time; the result is the distance
    // outside that band (0 inside it).
    out.push_back({"quick-time cooldown of " + std::string(EnumName(type)), reads,
                   [type] {
                     const QTEInfo* row = QTEModel::instance()->Find(type);
                     // The cooldown is drawn at random and cannot be compared with one number.
                     // With a time of 60 and a randomness of 0.1 the band runs from 54 to 66: a
                     // draw of 58 gives 0, and one of 70 gives about 4 and fails.
                     const double c = QTEController::instance()->GetCooldownDuration(type);
                     // The extra 1e-3 at both ends takes up rounding, so a draw right on the edge
                     // of the band still counts as inside.
                     const double low = row->cooldownTime * (1 - row->randomness) - 1e-3;
                     const double high = row->cooldownTime * (1 + row->randomness) + 1e-3;
                     return c < low ? low - c : c > high ? c - high : 0.0;
                   },
                   [] { return 0.0; }});
  }
}

// Adds the formulas of prestige, relics and offline play. Counts that a new player would have at 0
// are replaced by larger ones for the length of a call, so per-count rates have something to act
// on.
void AddPrestigeFormulas(std::vector<Formula>& out) {
  auto prestige = [] { return PrestigeModel::instance(); };
  out.push_back({"advanced start",
                 {B::AdvancedStart},
                 [prestige] { return prestige()->GetAdvancedStartNextStage(); },
                 [] { return 0.0; }});
  out.push_back({"challenge advanced start at stage 777",
                 {B::MemoryClan},
                 [prestige] {
                   // The stage and the challenge mode are both overridden, because the bonus
                   // applies in challenge mode and takes the current stage into account. With
                   // nothing posted the start stage is 0 even from stage 777.
                   Scoped stage(StageLogicController::instance()->currentStage, 777);
                   Scoped challenge(GameFacts::Get().isInChallengeMode,
                                    std::function<bool()>([] { return true; }));
                   return prestige()->GetAdvancedStartNextStage();
                 },
                 [] { return 0.0; }});
  out.push_back({"lifetime prestige bonus after 120 prestiges",
                 {B::DamagePerLifetimePrestige},
                 [prestige] {
                   // The replacement answers 120 whatever achievement is asked for, so the entry
                   // does not depend on the name of the one the model looks up.
                   Scoped count(GameFacts::Get().achievementProgress,
                                std::function<double(const std::string&)>(
                                    [](const std::string&) { return 120.0; }));
                   prestige()->UpdateBonusPerLifetimePrestige();
                   return Source("BonusPerLifetimePrestige.AllDamage", B::AllDamage);
                 },
                 [] { return 1.0; }});
  out.push_back({"lifetime relic booster at 3000 steps",
                 {B::AllActiveSkillAmountPerAdditiveRelicMultiplier},
                 [prestige] {
                   // With 3000 steps a rate per step would grow clearly visible, so a result of 1
                   // means the rate itself was neutral.
                   Scoped steps(prestige()->AdditiveRelicMultiplier, 3000);
                   prestige()->UpdateBonusPerLifetimeRelicBooster();
                   return Source("BonusPerLifetimeRelicBooster.AllActiveSkillAmount",
                                 B::AllActiveSkillAmount);
                 },
                 [] { return 1.0; }});
  out.push_back(
      {"relics of a prestige",
       {B::PrestigeRelic, B::PrestigeRelicAdditive, B::OnlyPrestigeRelic},
       [prestige] { return D(prestige()->GetTotalRelicsFromStageCount(200, true)); },
       [prestige] {
         // The multiplier is the current bonus plus a part for the stages rushed, and the product
         // with the bare relics is rounded up once at the end. 10 relics with a multiplier of 1.25
         // give 12.5 and so 13. The three relic types must change nothing in this.
         const ZVDouble m =
             prestige()->GetCurrentAdditiveRelicMultiplierBonus() +
             ZVDouble(ServerVarsModel::stageRushToRelicMultiplier *
                      static_cast<float>(prestige()->GetRewardableAdditiveRelicMultiplierAmount()));
         return D(ZVDouble::Ceiling(prestige()->GetBonusRelicsFromStageCount(200) * m));
       }});
  out.push_back(
      {"relic multiplier base increment",
       {B::AdditiveRelicMultiplierEarned},
       [prestige] { return prestige()->GetAdditiveRelicMultiplierBaseAdditiveIncrement(); },
       [] { return ServerVarsModel::advancedRelicMultiplierFarmIncrBy; }});
  out.push_back({"relic multiplier gain",
                 {B::AdditiveRelicMultiplierBoost},
                 [prestige] {
                   // The earliest possible date puts the player outside the new player period, so
                   // the gain is measured without the new player factor, which has its own entry
                   // below.
                   Scoped start(prestige()->NewPlayerRelicMultBonusStartDate, DateTime::MinValue);
                   return prestige()->GetUncappedAdditiveAdvancedStartGain();
                 },
                 [] { return ServerVarsModel::advancedRelicMultiplierFarmIncrBy; }});
  out.push_back({"relic multiplier gain of a new player",
                 {B::NewPlayerAdditiveAdvancedStartBonusMult},
                 [prestige] {
                   Scoped start(prestige()->NewPlayerRelicMultBonusStartDate, DateTime::UtcNow());
                   // Starting the period now should switch the bonus on. If it does not, -1 comes
                   // back, which cannot pass for a gain, so the entry fails instead of passing
                   // without having read the factor.
                   return prestige()->HasNewPlayerBonus()
                              ? prestige()->GetUncappedAdditiveAdvancedStartGain()
                              : -1;
                 },
                 [] { return ServerVarsModel::advancedRelicMultiplierFarmIncrBy; }});
  out.push_back({"seasonal relic multiplier",
                 {B::SeasonalRelicsFromPrestige, B::SeasonalRelicAdditive},
                 [prestige] { return D(prestige()->GetSeasonalRelicMultiplier(true)); },
                 [prestige] {
                   bool capped = false;
                   // Uses the next step count when a step can be received and the present one
                   // otherwise. The multiplier is then the base to that power, so a base of 1.5
                   // and 2 steps give 2.25, and no steps give 1. The capped flag is filled in by
                   // the call and not used.
                   const int steps = prestige()->CanReceiveSeasonalRelicMultiplier()
                                         ? prestige()->GetNextSeasonalRelicMultiplier(capped)
                                         : prestige()->SeasonalRelicMultiplier;
                   return steps > 0 ? std::pow(ServerVarsModel::seasonalRelicMultiplierBase, steps)
                                    : 1.0;
                 }});
  auto inactive = [] { return InactiveGameplayModel::instance(); };
  out.push_back({"sneak count",
                 {B::InactiveSneakCount, B::InactiveSneakCountAdditive},
                 [inactive] { return inactive()->GetSneakCount(); },
                 [] { return ServerVarsModel::inactiveBaseSneakCount; }});
  out.push_back({"sneak count x factor",
                 {B::InactiveSneakCountMult},
                 [inactive] {
                   // Two sneaks are added before the factor is checked, so the expected count is
                   // the base plus 2, times a neutral 1.
                   Posted count(B::InactiveSneakCount, 2);
                   return inactive()->GetSneakCount();
                 },
                 [] { return ServerVarsModel::inactiveBaseSneakCount + 2; }});
  out.push_back({"offline highest stage share",
                 {B::InactiveMaxStageOverride},
                 [inactive] { return inactive()->GetInactiveMaxStagePercent(); },
                 [] { return ServerVarsModel::inactiveMaxStageDefault; }});
}

// Adds the formulas of perks and passive skills. The expected amounts come straight from the
// parsed perk and skill records.
void AddPerkAndPassiveFormulas(std::vector<Formula>& out) {
  out.push_back({"perk gold",
                 {B::PerkGold},
                 [] { return D(PerkModel::instance()->GetPerkGold(20)); },
                 [] {
                   // Perk gold is the largest gold source of stage 20 raised to a power from the
                   // server values, and PerkGold must leave it alone.
                   return D(ZVDouble::Pow(PlayerWallet::GetLargestGoldSourceAmount(20),
                                          ServerVarsModel::perkGoldReduction));
                 }});
  out.push_back({"fourth perk stack",
                 {B::PerkMaxLevel},
                 [] { return PerkModel::instance()->ExtraPerkUnlocked() ? 1.0 : 0.0; },
                 [] { return 0.0; }});
  out.push_back({"lifetime perk bonus",
                 {B::DamagePerLifetimePerks},
                 [] {
                   PerkModel* perks = PerkModel::instance();
                   // Forty credits spent on one perk give the lifetime bonus a count to work on.
                   // The credit is put back after the contribution has been read.
                   const int saved = perks->GetPerkCreditSpent(PerkID::Doom);
                   perks->SetPerkCreditSpent(PerkID::Doom, 40);
                   perks->UpdateBonusPerLifetimePerksUsed();
                   const double posted =
                       Source("BonusPerLifetimePerksUsed.AllDamage", B::AllDamage);
                   perks->SetPerkCreditSpent(PerkID::Doom, saved);
                   return posted;
                 },
                 [] { return 1.0; }});
  out.push_back(
      {"make it rain amount",
       {B::AutoBuyHeroesMultDuringMakeItRain},
       [] {
         // Perk level 1 corresponds to index 0 of the record's amounts, so the bonus must leave
         // the first amount unchanged.
         return ActivePerkModel::instance()->GetPerkInfo(PerkID::MakeItRain).GetBonusAmountA(1);
       },
       [] {
         return ActivePerkModel::instance()->GetPerkInfo(PerkID::MakeItRain).bonusAmountA[0];
       }});
  out.push_back({"passive skill threshold",
                 {B::PassiveSkillCostReduction, B::SorcererPassiveSkillCostReduction},
                 [] {
                   PassiveSkillModel* passives = PassiveSkillModel::instance();
                   // The number 2 is used as the index itself here, at(2) on the expected side,
                   // unlike the mana costs above, where level 1 means index 0.
                   return passives->GetPassiveSkillUpgradeCost(
                       passives->GetPassiveSkillInfo(PassiveSkillID::SorcererSplashSkip), 2);
                 },
                 [] {
                   return PassiveSkillModel::instance()
                       ->GetPassiveSkillInfo(PassiveSkillID::SorcererSplashSkip)
                       ->upgradeCosts.at(2);
                 }});
}

// Adds the formulas of talents, contracts, special monsters and boosts that post from one type
// onto another. Many drive a real script through a start and an end, so the read has to sit
// between the two calls.
void AddTalentAndSpecialFormulas(std::vector<Formula>& out) {
  out.push_back({"gold gun full charge",
                 {B::GoldGunChargeBoost},
                 [] { return GoldGunModel::instance()->GoldChargeNeeded(); },
                 [] { return ServerVarsModel::goldGunChargesRequired; }});
  out.push_back({"magnum opus time",
                 {B::MagnumOpusDuration, B::MagnumOpusDurationMult},
                 [] { return GoldGunController::MagnumOpusTotalTime(); },
                 [] {
                   return ServerVarsModel::goldGunChargesRequired *
                          ServerVarsModel::magnumOpusTimeMultiplier;
                 }});
  // Looked up when an entry runs, like the other model lambdas, and copied into each of them.
  auto cloak = [] { return Cloaking::instance(); };
  out.push_back({"cloaked stages skipped",
                 {B::CloakedSkipAmount},
                 [cloak] { return cloak()->GetCloakingStagesSkipped(); },
                 [] { return 0.0; }});
  out.push_back({"cloaking roll",
                 {B::CloakedSkipChance},
                 [cloak] { return Passes([&] { return cloak()->RollCloaking(); }); },
                 [] { return 0.0; }});
  // The same method is called with an explicit extra of 0 on the expected side, so the entry
  // checks that the bonus read by default is 0.
  out.push_back({"cloaking end stage",
                 {B::CloakedStageDuration},
                 [cloak] { return cloak()->GetCloakingEndStage(); },
                 [cloak] { return cloak()->GetCloakingEndStage(0.0f); }});
  // The casts give both elements the common base type, which the braced list needs to have a
  // single element type.
  for (ContractTalent* contract : {static_cast<ContractTalent*>(ForbiddenContract::instance()),
                                   static_cast<ContractTalent*>(RoyalContract::instance())}) {
    const bool forbidden = contract == ForbiddenContract::instance();
    out.push_back({forbidden ? "forbidden contract mana per tick" : "royal contract mana per tick",
                   {forbidden ? B::ForbiddenContractManaCostBase : B::RoyalContractManaCostBase},
                   [contract] {
                     // Reset works out the mana cost per tick again, so it has to run before
                     // manaBurnCost is read.
                     contract->Reset();
                     return contract->manaBurnCost;
                   },
                   [] { return 0.0; }});
    out.push_back(
        {forbidden ? "forbidden contract multiplier after a tick"
                   : "royal contract multiplier after a tick",
         {forbidden ? B::ForbiddenContractTimeUntilMaxDamage : B::RoyalContractTimeUntilMaxGold,
          forbidden ? B::ForbiddenContractMaxDamage : B::RoyalContractMaxGold},
         [contract, forbidden] {
           // One tick posts the multiplier reached so far. It is read as the type's total and then
           // taken back by Reset. With neutral time and maximum the multiplier stays at 1.
           contract->ManaBurnTick();
           const double posted =
               Total(forbidden ? B::ForbiddenContractBonusDamage : B::RoyalContractBonusGold);
           contract->Reset();
           return posted;
         },
         [] { return 1.0; }});
  }
  out.push_back({"attack multipliers of the running effects",
                 {B::DoomBonusDamage, B::ForbiddenContractBonusDamage, B::RoyalContractBonusDamage,
                  B::PoisonBonusDamage},
                 [] {
                   // Reports all talents as unlocked, so effects that depend on a talent are asked
                   // for too and the product covers the four types listed.
                   Scoped talents(GameFacts::Get().isTalentUnlocked,
                                  std::function<bool(std::string_view)>(
                                      [](std::string_view) { return true; }));
                   return D(StageLogicHooks::Get().activeEffectsDamageMultiplier(DamageType::Tap));
                 },
                 [] { return 1.0; }});
  // Fetches the script of a special monster kind. Entries below dereference the result unchecked,
  // so the scene must provide a script for each kind they name.
  auto kind = [](MonsterClass monsterClass) {
    return SpecialGorakModel::instance()->GetSpecialGorakScript(monsterClass);
  };
  out.push_back({"Kratos spawn chance",
                 {B::KratosMonsterSpawnChance, B::SpecialGorakSpawnChance},
                 [kind] { return kind(MonsterClass::Kratos)->GetSpawnChance(); },
                 [] { return ServerVarsModel::kratosMonsterSpawnChance; }});
  out.push_back({"Hayst and mega bomb spawn chances",
                 {B::HaystMonsterSpawnChance, B::MegaBombSpawnChance},
                 [kind] {
                   // The sum is expected to equal Hayst's base chance alone, which means the mega
                   // bomb contributes 0 when nothing is posted.
                   return kind(MonsterClass::Hayst)->GetSpawnChance() +
                          kind(MonsterClass::MegaBomb)->GetSpawnChance();
                 },
                 [] { return ServerVarsModel::haystMonsterSpawnChance; }});
  out.push_back({"special monster stacks",
                 {B::KratosMonsterStacks, B::MegaBombMaxStacks},
                 [kind] {
                   // Kratos has a base stack count and the mega bomb has none, so the sum must be
                   // the Kratos base.
                   return kind(MonsterClass::Kratos)->MaxStackCount() +
                          kind(MonsterClass::MegaBomb)->MaxStackCount();
                 },
                 [] { return ServerVarsModel::kratosMonsterStackCount; }});
  out.push_back(
      {"chest gold stages",
       {B::RadeduvozeGoldStageAmount, B::SpecialGorakStackDurationMult},
       [kind] { return kind(MonsterClass::Radeduvoze)->StageEffectLength(); },
       [] { return std::floor(static_cast<float>(ServerVarsModel::radeduvozeGoldDuration)); }});
  out.push_back({"a Kratos defeat lengthens the running skills",
                 {B::KratosSpellDurationEffect},
                 [kind] {
                   float seconds = 0;
                   // The replacement hook adds up the seconds the script hands over instead of
                   // passing them to the skills. It refers to the local variable, which is
                   // declared first and so is still alive when the old hook is put back.
                   Scoped lengthen(SpecialGorakHooks::Get().increaseRunningActiveSkillTime,
                                   std::function<void(float)>([&](float s) { seconds += s; }));
                   SpecialGorakScript* kratos = kind(MonsterClass::Kratos);
                   // The argument 2 makes the expected time twice the base duration.
                   // ClearEffectsQueue then takes the effect back, while the seconds are already
                   // counted.
                   kratos->PerformDefeatAction(2);
                   kratos->ClearEffectsQueue();
                   return seconds;
                 },
                 [] { return ServerVarsModel::kratosMonsterSpellDuration * 2.0f; }});
  out.push_back({"Kratos damage after a defeat",
                 {B::KratosMonsterBonusAmount},
                 [kind] {
                   // The hook is replaced by one that does nothing, so this defeat does not
                   // lengthen any skill while the damage bonus is being checked.
                   Scoped lengthen(SpecialGorakHooks::Get().increaseRunningActiveSkillTime,
                                   std::function<void(float)>([](float) {}));
                   SpecialGorakScript* kratos = kind(MonsterClass::Kratos);
                   kratos->PerformDefeatAction(1);
                   // Must be read before ClearEffectsQueue takes the defeat's contribution out.
                   // The expected value is the base bonus amount and not 1, because the defeat
                   // itself does post something.
                   const double posted = Total(B::AllDamage);
                   kratos->ClearEffectsQueue();
                   return posted;
                 },
                 [] { return static_cast<double>(ServerVarsModel::kratosMonsterBonusAmount); }});
  out.push_back({"hero boost",
                 {B::HelperBoostSkillAmount, B::HelperBoostCompanionAttackRate},
                 [] {
                   HelperController* heroes = HelperController::instance();
                   heroes->OnHelperBoostStatusChanged(true);
                   // The boost is switched on, both totals are read into one product, and it is
                   // switched off again. Read after the switch-off, the totals would be neutral in
                   // any case.
                   const double totals = Total(B::AllHelperDamage) * Total(B::CompanionAttackRate);
                   heroes->OnHelperBoostStatusChanged(false);
                   return totals;
                 },
                 [] { return 1.0; }});
  out.push_back({"mana potion spell boost",
                 {B::ManaPotionSpellBoost},
                 [] {
                   ActivePerkModel* perks = ActivePerkModel::instance();
                   ActivePerkInfo& info = perks->GetPerkInfo(PerkID::ManaPotion);
                   // The boost is worked out from the perk's record, which is marked as enabled
                   // for the length of the call so that the bonus is looked at.
                   Scoped status(info.status, PerkStatus::Enabled);
                   perks->UpdateManaPotionSpellBoost(info);
                   return Total(B::AllActiveSkillAmount);
                 },
                 [] { return 1.0; }});
  out.push_back({"start stage gold of a prestige",
                 {B::GoldPrestige},
                 [] {
                   StageLogicController* stages = StageLogicController::instance();
                   Scoped stage(stages->currentStage, 50);
                   // The wallet is emptied first, so what it holds afterwards is exactly the gold
                   // added for stage 50. Both the stage and the player's own gold return when the
                   // entry ends.
                   Scoped gold(Player().wallet().gold, ZVDouble::Zero);
                   stages->AddStartingStageGold();
                   return D(Player().wallet().gold);
                 },
                 [] {
                   return D(ZVDouble::Pow(PlayerWallet::GetLargestGoldSourceAmount(50),
                                          ServerVarsModel::goldPrestigeBonusExpo));
                 }});
  out.push_back({"raid tickets of a daily achievement",
                 {B::DailyTicketBoost},
                 [] {
                   const RewardClass reward("RaidTicket:3");
                   // The flag decides whether the daily boost goes into the reward's text. Equal
                   // texts with and without it mean that the boost left the amount of 3 tickets
                   // alone, which is reported as 1.
                   return reward.CreateRewardText(nullptr, true) ==
                                  reward.CreateRewardText(nullptr, false)
                              ? 1.0
                              : 0.0;
                 },
                 [] { return 1.0; }});
  auto dagger = [] { return UltraDagger::instance(); };
  out.push_back({"dagger damage from the clone's amount",
                 {B::UltraDaggerDamageFromShadowCloneSkillAmount},
                 [dagger] {
                   // Carries a share of the clone's skill amount over to UltraDaggerDamage; a
                   // neutral rate must leave that total at 1.
                   dagger()->RefreshBonusFromOtherBuilds(false);
                   return Total(B::UltraDaggerDamage);
                 },
                 [] { return 1.0; }});
  out.push_back({"poisoned blade after three poisons",
                 {B::UltraDaggerPoisonBoost},
                 [dagger] {
                   // Three poisons are counted so that a boost per poison would show. The neutral
                   // total is 0 here, unlike the factors around it that give 1.
                   Scoped poison(dagger()->PoisonBoostCount, 3);
                   dagger()->UpdatePoison();
                   const double total = Total(B::PoisonBonusDamage);
                   dagger()->RemovePoison();
                   return total;
                 },
                 [] { return 0.0; }});
  out.push_back({"dagger target time",
                 {B::UltraDaggerTargetDuration},
                 [dagger] {
                   // ResetTimer writes the target time, so the old one is saved first. It is put
                   // back after StopTimer, so the stop cannot overwrite it again.
                   const float saved = dagger()->TargetTime;
                   dagger()->ResetTimer();
                   const double time = dagger()->TargetTime;
                   dagger()->StopTimer();
                   dagger()->TargetTime = saved;
                   return time;
                 },
                 [] { return ServerVarsModel::streamOfBladesTargetDurationBase; }});
  out.push_back({"damage per special monster kind",
                 {B::DamagePerSpecialGorakActive},
                 [] {
                   SpecialGorakModel::instance()->UpdateDamagePerActiveBonus();
                   return Source("SpecialGorakModel.DamagePerSpecialGorakActive", B::AllDamage);
                 },
                 [] { return 1.0; }});
  out.push_back({"during-skill boosters",
                 {B::BurstSkillAmountDuringCritSkill, B::HelperBoostSkillAmountDuringTapBoostSkill},
                 [] {
                   // The two boosters count only while their skill is active, so both skills are
                   // marked as running for the whole calculation. Marked as inactive, they would
                   // be neutral without their rates having been read.
                   Running crit(ActiveSkillID::CritBoost);
                   Running tap(ActiveSkillID::TapBoost);
                   // Takes the skill that has to be active, the type that holds the rate, and the
                   // type it is posted on. The two targets are multiplied into one result, 1 x 1 =
                   // 1.
                   IntersectionalBonusModel::RefreshBonusFromOtherBuildsWhileSkillActive(
                       static_cast<int>(ActiveSkillID::CritBoost),
                       B::BurstSkillAmountDuringCritSkill, B::BurstDamageSkillAmount);
                   IntersectionalBonusModel::RefreshBonusFromOtherBuildsWhileSkillActive(
                       static_cast<int>(ActiveSkillID::TapBoost),
                       B::HelperBoostSkillAmountDuringTapBoostSkill, B::HelperBoostSkillAmount);
                   return Total(B::BurstDamageSkillAmount) * Total(B::HelperBoostSkillAmount);
                 },
                 [] { return 1.0; }});
}

// Adds the bonuses that grow with a counted statistic. They share one pattern, update and then
// read the target's total, so they are kept as table rows and not written out one by one.
void AddStatsTrackedFormulas(std::vector<Formula>& out) {
  using S = StatsTrackedBonusModel;
  struct Row {
    std::vector<BonusType> reads;
    // A pointer to a member function of the model, called on the instance when the entry runs, so
    // the table can be built without touching the model.
    void (S::*update)();
    // The type the update posts on. Its total is the result, so it must have no other contribution
    // when the entry runs; the reset in the test loop takes care of that.
    BonusType target;
  };
  // Three rows also name their target among the types read: ClanShipDamage,
  // TwilightFairySkillAmount and CritDamage. That makes the target count as covered as well.
  const Row rows[] = {
      {{B::PetDamagePerPrestigeTap}, &S::UpdatePetDamagePerPrestigeTapBonus, B::PetDamage},
      {{B::GoldAllPerPrestigeRadeduvoze}, &S::UpdateGoldAllPerPrestigeRadeduvozeBonus, B::GoldAll},
      {{B::JackpotGoldPerPrestigeFairy},
       &S::UpdateJackpotGoldPerPrestigeFairyBonus,
       B::JackpotGold},
      {{B::GoldAllPerPrestigeSecond}, &S::UpdateGoldAllPerPrestigeSecondBonus, B::GoldAll},
      {{B::ClanShipDamagePerSeasonGorak, B::ClanShipDamage},
       &S::UpdateClanshipDamagePerSeasonGorakBonus,
       B::ClanShipDamage},
      {{B::CannonDamagePerSeasonGorak}, &S::UpdateCannonDamagePerSeasonGorakBonus, B::CannonDamage},
      {{B::GoldAllPerSeasonRadeduvoze}, &S::UpdateGoldAllPerSeasonRadeduvoze, B::GoldAll},
      {{B::TapDamagePerSeasonPrestige}, &S::UpdateTapDamagePerSeasonPrestigeBonus, B::TapDamage},
      {{B::TwilightBoostPerSeasonFairy, B::TwilightFairySkillAmount},
       &S::UpdateTwilightBoostPerSeasonFairyBonus,
       B::TwilightFairySkillAmount},
      {{B::GoldAllPerSeasonPrestige}, &S::UpdateGoldAllPerSeasonPrestige, B::GoldAll},
      {{B::DamagePerMaxStage}, &S::UpdateDamagePerMaxStageBonus, B::AllDamage},
      {{B::UltraDaggerDamagePerSeasonDay},
       &S::UpdateUltraDaggerDamagePerSeasonDayBonus,
       B::UltraDaggerDamage},
      {{B::AllDamagePerSeasonDay}, &S::UpdateAllDamagePerSeasonDayBonus, B::AllDamage},
      {{B::JackpotGoldPerSeasonDay}, &S::UpdateJackpotGoldPerSeasonDayBonus, B::JackpotGold},
      {{B::CritDamagePerSeasonDay, B::CritDamage},
       &S::UpdateCritDamagePerSeasonDayBonus,
       B::CritDamage},
  };
  for (const Row& row : rows) {
    // The table is local to this function, so the lambda copies the pointer and the target out of
    // the row. A reference to the row would dangle by the time the entry runs.
    out.push_back({"counted bonus onto " + std::string(EnumName(row.target)), row.reads,
                   [update = row.update, target = row.target] {
                     (StatsTrackedBonusModel::instance()->*update)();
                     return Total(target);
                   },
                   [] { return 1.0; }});
  }
}

// Builds the full list afresh. Needs the loaded scenes, since AddBattleFormulas looks up
// quick-time rows on the way; the other entries reach for their models when they are called.
std::vector<Formula> AllFormulas() {
  std::vector<Formula> out;
  AddSkillFormulas(out);
  AddPlayerFormulas(out);
  AddSwordMasterFormulas(out);
  AddHeroFormulas(out);
  AddArtifactFormulas(out);
  AddBattleFormulas(out);
  AddPrestigeFormulas(out);
  AddPerkAndPassiveFormulas(out);
  AddTalentAndSpecialFormulas(out);
  AddStatsTrackedFormulas(out);
  return out;
}

// Read by formulas that need a battlefield object this scene does not show (a thrown dagger, a
// spawned special monster, a running skill's look, a posted perk) or that only post the type on
// to another: their total is checked against the way those formulas read it.
const std::set<BonusType> kCheckedByTheirTotal = {B::StageSkipMonsterSpawnChance,
                                                  B::ManaMonsterAmount,
                                                  B::DualPetAttackPerSecond,
                                                  B::DualPetAttackCountToBurst,
                                                  B::MultiMonstersMana,
                                                  B::CritBoostSkillShadowCloneDamage,
                                                  B::ShadowCloneAllSkillBoost,
                                                  B::ShadowCloneAllSkillDurationRate,
                                                  B::BossDamage,
                                                  B::GorakDamage,
                                                  B::ClanShipStunDamage,
                                                  B::GoldGunDamageFromClanShipDamage,
                                                  B::LightningStrikeDamage,
                                                  B::LightningStrikeEfficiency,
                                                  B::LightningStrikeChance,
                                                  B::ActiveTapDamage,
                                                  B::ShadowCloneSkillSpecialRate,
                                                  B::AllProbabilityBoostDuringHayst,
                                                  B::AllGoldDuringHayst,
                                                  B::ManaMonsterSpawnChance,
                                                  B::TwilightFairySpawnChance,
                                                  B::StageSkipMonsterAmountMult,
                                                  B::PortarAboveMSOverride,
                                                  B::ManaMonsterAmountMult,
                                                  B::ManaRefundPercent,
                                                  B::UltraDaggerPoisonMaxCount,
                                                  B::GoldGunAttackRate,
                                                  B::ClanShipStunDuration,
                                                  B::AutoActivateForbiddenContractQTE,
                                                  B::AutoActivateFrenzy,
                                                  B::AutoActivateGoldGunQTE,
                                                  B::AutoActivatePetBossQTE,
                                                  B::AutoActivatePetGoldQTE,
                                                  B::AutoActivateRoyalContractQTE,
                                                  B::AutoActivateWarlordQTE,
                                                  B::AutoActivateTwilightFairyQTE,
                                                  B::AutoActivateGoldenMissileSkill,
                                                  B::MagnumOpusRemoveGoldDrain,
                                                  B::MonsterAllSpawnDuration,
                                                  B::MonsterActiveSpawnDuration};

// Both tests run on the models of the real scenes with the bonus engine emptied. They use shared
// instances, which is why the formulas put back the fields and hooks they change.
class BonusNeutralValuesTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // A failed assertion ends SetUp, and the test framework then does not run the test body, so no
    // formula runs on models that were not loaded.
    ASSERT_TRUE(LoadRealScenes());
    // A player who owns nothing: every contribution is taken out, the defaults included.
    BonusModel::instance()->ResetAllBonuses(false);
  }
};

// Checks the engine alone: for each reading listed from the data table, the total of the type must
// equal the neutral that goes with the way it is read. This is also the check that the types in
// kCheckedByTheirTotal rely on.
TEST_F(BonusNeutralValuesTest, EveryTypeAFormulaReadsTotalsItsNeutralWithNothingPosted) {
  for (const bonus_test::BonusReading& reading : bonus_test::kBonusReadings) {
    SCOPED_TRACE(std::string(EnumName(reading.type)) + " read as " + reading.reading + " by " +
                 reading.formula);
    // Compared exactly, without the tolerance the formula test uses.
    EXPECT_EQ(Total(reading.type), reading.neutral);
  }
}

// Runs each formula against its expected result and then compares three sets: the types the
// formulas read, the types in kBonusReadings and kCheckedByTheirTotal. A new bonus type in the
// data therefore fails here until it has a formula or an entry in the list.
TEST_F(BonusNeutralValuesTest, EveryFormulaGivesItsNoBonusResultWithNothingPosted) {
  const std::vector<Formula> formulas = AllFormulas();
  std::set<BonusType> covered;
  for (const Formula& formula : formulas) {
    std::string reads;
    for (BonusType type : formula.reads) {
      // Collected from the declared reads even if the formula's comparison fails, because EXPECT
      // does not stop the loop. The coverage checks below stay complete.
      covered.insert(type);
      reads += std::string(reads.empty() ? "" : ", ") + std::string(EnumName(type));
    }
    SCOPED_TRACE(formula.name + " (reads " + reads + ")");
    // Each formula on a clean engine: what a listener posted for the one before is gone.
    Bonuses().ResetAllBonuses(false);
    // Worked out first, and followed by a second reset, because the expected side calls model
    // methods too and what those post must not reach value.
    const double expected = formula.expected();
    Bonuses().ResetAllBonuses(false);
    // The tolerance is 1e-6 for results up to 1 and grows in proportion above that: an expected
    // 5000 allows 0.005. For an expected 0 it stays at 1e-6, so a count of one pass fails.
    EXPECT_NEAR(formula.value(), expected, 1e-6 * std::max(1.0, std::fabs(expected)));
  }
  // Every type a formula of the game reads is walked, by a formula or by its total.
  for (const bonus_test::BonusReading& reading : bonus_test::kBonusReadings) {
    // Either way of checking is enough. A type in neither set shows up with its formula's name,
    // which tells where a new entry is needed.
    EXPECT_TRUE(covered.contains(reading.type) || kCheckedByTheirTotal.contains(reading.type))
        << EnumName(reading.type) << " (" << reading.formula << ") has no formula here";
  }
  for (BonusType type : kCheckedByTheirTotal) {
    // Keeps the two sets apart. Once a type gets a real formula, its entry in the list has to go,
    // so the list names only types that have no formula.
    EXPECT_FALSE(covered.contains(type))
        << EnumName(type) << " has a formula: take it off the list";
  }
  for (BonusType type : covered) {
    bool listed = false;
    for (const bonus_test::BonusReading& reading : bonus_test::kBonusReadings) {
      // Compares the type alone, as a type may be listed under more than one reading or formula
      // and a single match is enough.
      listed = listed || reading.type == type;
    }
    EXPECT_TRUE(listed) << EnumName(type) << " is read here but not in tools/data/bonus_info.py";
  }
}

}  // namespace
