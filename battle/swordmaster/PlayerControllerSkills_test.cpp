// The sword master's answers to skill status changes: bonuses, start and end visuals, the clone
// cache and loop, the Hand of Midas pot and mega coin, and the multi-cast stack bonuses.
#include <gtest/gtest.h>

#include "battle/monsters/MonsterTypes.h"
#include "battle/swordmaster/SwordMasterTestFixture.h"

namespace {

using sword_test::ExpectNear;

class SkillEffectsTest : public sword_test::SwordMasterFixture {
 protected:
  // Asks for id and type together, so a bonus posted under the right id but with another type does
  // not count.
  bool Posted(std::string_view id, BonusType type) const { return bonuses->HasBonus(id, type); }
  const std::string fireSwordId =
      PlayerController::GetActiveSkillBonusString(ActiveSkillID::TapBoost);
};

// Runs four skills through a non-fresh and then a fresh Active, and counts the requests of each
// round. The tap damage bonus and the strike are expected both times, the other visuals for the
// fresh cast alone.
TEST_F(SkillEffectsTest, OnlyAFreshCastPlaysStartVisualsButEveryActivePostsItsBonus) {
  // These talents bring in the golem and the water orb. BurstSkillBoost is left out at first, so
  // the loop sees the plain strike.
  talents = {TalentID::FireTapSkillBoost, TalentID::CritSkillBoost};
  Set(BonusType::TapBoostSkillAmount, 2.5);
  // The id is pinned as a literal because the other checks take it from the function under test.
  EXPECT_EQ(fireSwordId, "ACTIVE_SKILL_TapBoost");
  struct Case {
    const char* name;
    bool fresh;
    int startVisuals;
  } cases[] = {{"a refreshed duration or a load", false, 0}, {"a new cast", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    requests.clear();
    // Taken away before each cast, so finding it afterwards proves that this cast posted it.
    bonuses->RemoveBonus(fireSwordId);
    SetSkill(ActiveSkillID::TapBoost, SkillStatus::Active, c.fresh);
    EXPECT_TRUE(Posted(fireSwordId, BonusType::TapDamage));
    EXPECT_EQ(Count("start_power_up"), c.startVisuals);
    EXPECT_EQ(Count("start_golem"), c.startVisuals);
    EXPECT_EQ(handler->IfritEnabled, c.fresh);
    SetSkill(ActiveSkillID::CritBoost, SkillStatus::Active, c.fresh);
    EXPECT_EQ(Count("start_fire_orb"), c.startVisuals);
    EXPECT_EQ(Count("start_water_orb"), c.startVisuals);
    SetSkill(ActiveSkillID::ShadowClone, SkillStatus::Active, c.fresh);
    EXPECT_EQ(Count("start_shadow"), c.startVisuals);
    SetSkill(ActiveSkillID::BurstDamage, SkillStatus::Active, c.fresh);
    EXPECT_EQ(Count("heavenly_strike"), 1) << "the strike plays for every Active";
    // The rounds have no cooldown between them, so the flag is put back by hand before the next
    // one.
    handler->IfritEnabled = false;
  }
  // The upgraded strike with its talent.
  talents.insert(TalentID::BurstSkillBoost);
  requests.clear();
  SetSkill(ActiveSkillID::BurstDamage, SkillStatus::Active, false);
  EXPECT_EQ(Count("heavenly_strike_up"), 1);
}

// Sends three skills through each status other than Active. CritBoost ends in a plain else branch,
// while the other two look for OnCooldown, hence the two expected counts.
TEST_F(SkillEffectsTest, DeadlyStrikeEndsOnEveryOtherStatusTheRestOnlyOnCooldown) {
  Set(BonusType::TapBoostSkillAmount, 2.5);
  struct Case {
    SkillStatus status;
    int deadlyEnds, otherEnds;
  } cases[] = {{SkillStatus::OnCooldown, 1, 1},
               {SkillStatus::Ready, 1, 0},
               {SkillStatus::Blocked, 1, 0},
               {SkillStatus::Locked, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.status)));
    // The tap boost is made active again in every round, since the OnCooldown row removes its
    // bonus. Clearing the requests afterwards leaves just the end requests to count.
    SetSkill(ActiveSkillID::TapBoost, SkillStatus::Active);
    requests.clear();
    SetSkill(ActiveSkillID::CritBoost, c.status);
    SetSkill(ActiveSkillID::TapBoost, c.status);
    SetSkill(ActiveSkillID::ShadowClone, c.status);
    EXPECT_EQ(Count("end_fire_orb"), c.deadlyEnds);
    EXPECT_EQ(Count("end_power_up"), c.otherEnds);
    EXPECT_EQ(Count("end_shadow"), c.otherEnds);
    // The bonus outlasts Ready, Blocked and Locked, and goes on cooldown.
    EXPECT_EQ(Posted(fireSwordId, BonusType::TapDamage), c.otherEnds == 0);
  }
}

TEST_F(SkillEffectsTest, ShadowCloneBoostsAllSkillsWithItsTalentUntilCooldown) {
  talents.insert(TalentID::BossTimer);
  Set(BonusType::ShadowCloneAllSkillBoost, 1.3);
  Set(BonusType::ShadowCloneAllSkillDurationRate, 1.2);
  // Starts above zero so that the reset by the new clone can be seen.
  controller->secondsComboTapping = 2;
  SetSkill(ActiveSkillID::ShadowClone, SkillStatus::Active);
  EXPECT_EQ(controller->secondsComboTapping, 0.0f) << "a new clone ends the frenzy combo";
  // The ids are written out, which fixes both the prefixes and the talent name that the cooldown
  // branch has to rebuild to remove them.
  EXPECT_TRUE(Posted("DimensionalShiftPrimary.BossTimer", BonusType::AllActiveSkillAmount));
  EXPECT_TRUE(Posted("DimensionalShiftSecondary.BossTimer", BonusType::AllActiveSkillDurationRate));
  SetSkill(ActiveSkillID::ShadowClone, SkillStatus::OnCooldown);
  EXPECT_FALSE(Posted("DimensionalShiftPrimary.BossTimer", BonusType::AllActiveSkillAmount));
  EXPECT_FALSE(
      Posted("DimensionalShiftSecondary.BossTimer", BonusType::AllActiveSkillDurationRate));
}

// Follows one run of the cache: filled, held against a lower value, lowered after a reset, and
// zeroed on cooldown.
TEST_F(SkillEffectsTest, TheCloneHitOnlyRisesDuringARunUnlessAResetWasFlagged) {
  Set(BonusType::ShadowCloneSkillAmount, 10);
  // The cast is not fresh, yet the amount is cached, because saving depends on the Active status
  // alone.
  SetSkill(ActiveSkillID::ShadowClone, SkillStatus::Active, false);
  const ZVDouble high = controller->GetCachedSkillAmount(ActiveSkillID::ShadowClone);
  ASSERT_GT(static_cast<double>(high), 0.0);

  // Cutting the amount from 10 to 2 makes the recalculated hit smaller, so the larger cached one
  // has to win.
  Set(BonusType::ShadowCloneSkillAmount, 2);
  engine_.RunFor(0.3);  // the cache follows the bonus change 0.2 s later
  EXPECT_EQ(controller->GetCachedSkillAmount(ActiveSkillID::ShadowClone), high) << "never drops";

  engine_.RunFor(1.0);  // the reset flag of the last save has cleared
  controller->EquipmentBonusRefreshedHandler();
  EXPECT_TRUE(controller->resetCloneCache);
  // Saves directly instead of waiting for a scheduled update, so the fall comes from the flag
  // alone.
  controller->TryShadowCloneUpdateCache();
  EXPECT_LT(controller->GetCachedSkillAmount(ActiveSkillID::ShadowClone), high)
      << "a reset lets it fall";
  // Just over the one second after which a save clears the flag.
  engine_.RunFor(1.1);
  EXPECT_FALSE(controller->resetCloneCache) << "clears a second after the last save";

  SetSkill(ActiveSkillID::ShadowClone, SkillStatus::OnCooldown);
  EXPECT_EQ(controller->GetCachedSkillAmount(ActiveSkillID::ShadowClone), ZVDouble::Zero);
}

// A special rate of 2.5 at one attack a second is 2.5 attempts per attack. The carry goes 2.5, 3,
// 2.5, 3, so the attacks make 2, 3, 2 and 3 attempts.
TEST_F(SkillEffectsTest, CloneAttacksCarryTheFractionOfTheirSpecialRolls) {
  Set(BonusType::ShadowCloneSkillAmount, 10);
  Set(BonusType::ShadowCloneSkillSpecialRate, 2.5);
  Set(BonusType::ShadowCloneSkillAttackRate, 1);
  Set(BonusType::CompanionAttackRate, 1);
  Set(BonusType::ShadowCloneSkillSpecialChance, 0.5);
  // Written straight into the record, so no status handler runs; the loop starts with the state
  // callback further down.
  skills[ActiveSkillID::ShadowClone].status = SkillStatus::Active;
  // Every draw misses, so each attack uses one draw per attempt.
  PlayerControllerHooks::Get().uniform01 = [this] {
    ++drawCount;
    // A draw of 0.9 is above the special chance of 0.5. CritBoost is not active, so no deadly draw
    // is mixed into the count.
    return 0.9f;
  };
  std::vector<int> attempts;
  int drawsBefore = 0;
  PlayerControllerHooks::Get().tryQueueMonsterAttack = [&](const ZVDouble&, DamageType type,
                                                           BonusType slash) {
    EXPECT_EQ(type, DamageType::ActiveSkillShadowClone);
    EXPECT_EQ(slash, BonusType::ShadowCloneSkillAmount);
    // The rolls come before the hit is queued, so the draws since the last hit are the attempts of
    // this attack.
    attempts.push_back(drawCount - drawsBefore);
    drawsBefore = drawCount;
  };
  controller->OnStateCallback("shadow_clone_begin");
  // Attacks fall at 0, 1, 2 and 3 s, which makes four within 3.5 s.
  engine_.RunFor(3.5);
  skills[ActiveSkillID::ShadowClone].status = SkillStatus::OnCooldown;
  // The loop looks at the skill again after its wait of one second, so 1.5 s is enough for it to
  // notice and end.
  engine_.RunFor(1.5);
  EXPECT_EQ(attempts, (std::vector<int>{2, 3, 2, 3}));
  EXPECT_FALSE(controller->currentShadowClone) << "the loop ends once the skill stops";
}

// Pays out one pot per row and compares items, source and gold. The order of the rows matters: the
// jackpot item sets the skip, its own payout uses it up, and the last row shows the jackpot back.
TEST_F(SkillEffectsTest, TheMidasPotPaysByTheKindOfMonsterAndSkipsTheJackpotOnce) {
  Set(BonusType::HandOfMidasSkillAmount, 2);
  Set(BonusType::JackpotGold, 3);
  Set(BonusType::JackpotGoldChance, 0.5);
  bool radeduvoze = false;
  PlayerControllerHooks::Get().hasMidasPot = [] { return true; };
  // Captures the local flag by reference, so each row can switch the effect without setting the
  // hook again.
  PlayerControllerHooks::Get().isRadeduvozeEffectActive = [&] { return radeduvoze; };
  skills[ActiveSkillID::HandOfMidas].status = SkillStatus::Active;
  const ZVDouble jackpot = bonuses->GetAverageJackpotGold();
  const ZVDouble tenfold(bonuses->GetAverage10xGold(BonusType::Goldx10Chance));
  struct Case {
    const char* name;
    MonsterClass monsterClass;
    bool radeduvoze;
    bool equipJackpotItem;
    int items;
    // Holds what differs between the rows; the drop, the skill amount and the general tenfold
    // average are common to all.
    ZVDouble factor;
  } cases[] = {
      {"a monster", MonsterClass::Normal, false, false, 4, jackpot},
      {"a boss", MonsterClass::Boss, false, false, 20,
       jackpot * ZVDouble(bonuses->GetAverage10xGold(BonusType::BossGoldx10Chance))},
      {"a treasure effect", MonsterClass::Normal, true, false, 10,
       jackpot * ZVDouble(bonuses->GetAverage10xGold(BonusType::ChestGoldx10Chance))},
      {"after a jackpot item", MonsterClass::Normal, false, true, 4, ZVDouble::One},
      {"and once only", MonsterClass::Normal, false, false, 4, jackpot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    coins.clear();
    radeduvoze = c.radeduvoze;
    if (c.equipJackpotItem) {
      // Equipping an item with a JackpotGold bonus is what makes the next payout leave out the
      // jackpot average.
      EquippedItem item{EquipmentCategory::Weapon, EquipmentID::Weapon_FireTribe,
                        BonusType::JackpotGold};
      controller->UpdatedBackpackHandler(EquipmentAction::Equip, &item);
    }
    MonsterInfo monster;
    monster.monsterClass = c.monsterClass;
    monster.goldDrop = ZVDouble(100);
    controller->MonsterDeathMomentHandler(&monster);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].items, c.items);
    EXPECT_TRUE(coins[0].flown);
    EXPECT_EQ(coins[0].source, SwordMasterCoinSource::GoldPotHOM);
    // The common part is 100 * 2 = 200 times the tenfold average, and the row's factor does the
    // rest.
    ExpectNear(coins[0].gold, ZVDouble(100) * ZVDouble(2) * tenfold * c.factor);
  }
  // The pot hook still answers true, so the missing payout is down to the skill's status.
  skills[ActiveSkillID::HandOfMidas].status = SkillStatus::OnCooldown;
  coins.clear();
  MonsterInfo monster;
  controller->MonsterDeathMomentHandler(&monster);
  EXPECT_TRUE(coins.empty()) << "no pot without the skill";
}

TEST_F(SkillEffectsTest, TheMegaCoinSplitsByTheTalentLevel) {
  talents.insert(TalentID::MidasSkillBoost);
  std::vector<int> splits;
  PlayerControllerHooks::Get().spawnMegaCoin = [&](const ZVDouble& amount, int n) {
    // A positive amount also shows that the Midas amount was cached before the coin was worked
    // out.
    EXPECT_GT(static_cast<double>(amount), 0.0);
    splits.push_back(n);
  };
  // The levels sit on the steps of the integer division: 0 / 3 + 2 = 2, 3 / 3 + 2 = 3 and 6 / 3 +
  // 2 = 4.
  for (int level : {0, 3, 6}) {
    talentLevel = level;
    SetSkill(ActiveSkillID::HandOfMidas, SkillStatus::Active);
  }
  EXPECT_EQ(splits, (std::vector<int>{2, 3, 4}));
}

// Casts with stacks 0 to 3 against a first list of two values and a second of one, so both lists
// are overrun.
TEST_F(SkillEffectsTest, MultiCastStacksUseTheirRowAndTheLastValueBeyondIt) {
  ActiveSkillMultiCast row;
  row.MultiCastBonusTypeA = BonusType::TapDamage;
  row.MultiCastBonusTypeB = BonusType::CritDamage;
  row.MultiCastBonusValueA = {2, 3};
  row.MultiCastBonusValueB = {5};  // shorter than the first list
  // Only TapBoost gets a row; a null answer means no stack bonuses for the skill.
  PlayerControllerHooks::Get().skillMultiCast = [&](ActiveSkillID skill) {
    return skill == ActiveSkillID::TapBoost ? &row : nullptr;
  };
  Set(BonusType::AllMultiCastPrimaryEffect, 1.1);
  Set(BonusType::TapBoostSkillStacksBonus, 1.2);
  struct Case {
    int stack;
    bool posted;
    double a;
  } cases[] = {{0, false, 0},
               {1, true, 2 * 1.1 * 1.2},
               {2, true, 3 * 1.21 * 1.44},
               {3, true, 3 * 1.331 * 1.728}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stack);
    // The cooldown removes the bonuses of the row before, so the checks see what this stack
    // posted.
    SetSkill(ActiveSkillID::TapBoost, SkillStatus::OnCooldown);
    SetSkill(ActiveSkillID::TapBoost, SkillStatus::Active, true, c.stack);
    EXPECT_EQ(bonuses->HasBonus("StackBoostA.TapDamage", BonusType::TapDamage), c.posted);
    EXPECT_EQ(bonuses->HasBonus("StackBoostB.CritDamage", BonusType::CritDamage), c.posted);
    if (c.posted) {
      ExpectNear(bonuses->GetBonusFromModifierID("StackBoostA.TapDamage", BonusType::TapDamage),
                 ZVDouble(c.a));
      // The second bonus is 5 at every posted stack, since it takes no powers of the factors.
      ExpectNear(bonuses->GetBonusFromModifierID("StackBoostB.CritDamage", BonusType::CritDamage),
                 ZVDouble(5));
    }
  }
  SetSkill(ActiveSkillID::TapBoost, SkillStatus::OnCooldown);
  EXPECT_FALSE(bonuses->HasBonus("StackBoostA.TapDamage", BonusType::TapDamage));
  // A skill that is no skill-button skill gets no stacks.
  PlayerControllerHooks::Get().isActiveSkillButtonSkill = [](ActiveSkillID) { return false; };
  // Stack 2 did post a bonus in the loop above, so its absence here comes from the changed hook.
  SetSkill(ActiveSkillID::TapBoost, SkillStatus::Active, true, 2);
  EXPECT_FALSE(bonuses->HasBonus("StackBoostA.TapDamage", BonusType::TapDamage));
}

// Sends both strike cues and expects one queued hit from each, with the same type and damage.
TEST_F(SkillEffectsTest, HeavenlyStrikeHitsAtItsCueThroughTheQueue) {
  Set(BonusType::BurstDamageSkillAmount, 4);
  controller->OnStateCallback("heavenly_strike_attack");
  controller->OnStateCallback("heavenly_strike_enhanced");
  ASSERT_EQ(queued.size(), 2u);
  for (const auto& hit : queued) {
    EXPECT_EQ(hit.type, DamageType::ActiveSkillHeavenlyStrike);
    ExpectNear(hit.damage, controller->GetHeavenlyStrikeDamage(true));
  }
  EXPECT_TRUE(hits.empty()) << "skill hits wait in the queue";
}

}  // namespace
