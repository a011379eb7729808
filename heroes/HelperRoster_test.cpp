// Buying, ascending and the damage totals of the roster, checked against direct sums.
#include <cmath>
#include <map>

#include "heroes/HelperTestFixture.h"

namespace {

using heroes_test::HelperFixture;

class HelperRosterTest : public HelperFixture {};

// The running order starts at 0 and each hero must exceed the one before, so the first unlockOrder
// has to be at least 1 and two heroes sharing an order fail the test.
TEST_F(HelperRosterTest, TheBuiltInRosterHoldsAllHeroesInUnlockOrder) {
  ASSERT_EQ(roster->GetAllHelperInfosSorted().size(), 37u);
  int order = 0;
  for (HelperInfo* info : roster->GetAllHelperInfosSorted()) {
    EXPECT_GT(info->unlockOrder, order);
    order = info->unlockOrder;
    EXPECT_NE(info->type, HelperType::None) << EnumName(info->ID);
    // Costs and damage are parallel lists indexed by ascension, so a table with one entry too few
    // in either would fail here.
    EXPECT_EQ(info->ascensionCosts.size(), info->ascensionDamage.size());
    EXPECT_FALSE(info->helperSkills.empty());
  }
  EXPECT_GT(roster->maxHelperLevel(), ServerVarsModel::helperEvolveLevel2);
}

// Asks for ten levels when the hero stands three below the cap. The level, the gold charged and
// the achievement progress must all reflect three levels, not ten.
TEST_F(HelperRosterTest, ABuyCountIsClampedToTheLevelsLeftBeforeItIsCharged) {
  int counted = 0;
  GameFacts::Get().addAchievementProgress = [&](const std::string& name, double value) {
    // Only progress reported under this name is summed, so other achievements sent through the
    // same hook cannot disturb the count.
    if (name == "HelperLevels") counted += static_cast<int>(value);
  };
  HelperInfo& hero = Hero(HelperID::H01);
  const int max = roster->maxHelperLevel();
  hero.SetLevel(max - 3);
  const ZVDouble threeLevels = hero.GetFullUpgradeCost(3, max - 3, 0);
  // Twice the quoted price of ten levels: lack of gold cannot stop the purchase, and a charge for
  // ten levels would leave a different remainder than the charge for three checked below.
  const ZVDouble gold = hero.GetFullUpgradeCost(10, max - 3, 0) * ZVDouble(2);
  player->wallet().SetGold(gold);
  ASSERT_TRUE(roster->UpgradeHelper(HelperID::H01, 10, true));
  EXPECT_EQ(hero.level, max);
  EXPECT_EQ(player->wallet().gold, gold - threeLevels);
  EXPECT_EQ(counted, 3);
  // Nothing is left to buy: no charge, no count.
  EXPECT_FALSE(roster->UpgradeHelper(HelperID::H01, 5, true));
  EXPECT_EQ(counted, 3);
}

// Covers two ways to fail: a hero who costs more than the single gold piece in the wallet, and an
// id that names no hero.
TEST_F(HelperRosterTest, AFailedPurchaseChangesNothingAndAnnouncesNothing) {
  int events = 0, telemetry = 0, counted = 0;
  auto connection = roster->HelperUpgradeDelegate.Connect([&](HelperInfo*) { ++events; });
  HelperHooks::Get().queueHelperLevelUp = [&](const std::string&, int, int) { ++telemetry; };
  GameFacts::Get().addAchievementProgress = [&](const std::string&, double) { ++counted; };
  player->wallet().SetGold(ZVDouble(1));
  EXPECT_FALSE(roster->UpgradeHelper(HelperID::H05, 1, true));
  EXPECT_FALSE(roster->UpgradeHelper(HelperID::None, 1, true));
  EXPECT_EQ(Hero(HelperID::H05).level, 0);
  EXPECT_EQ(player->wallet().gold, ZVDouble(1));
  // The counters only ever go up, so a sum of zero proves that each of them is zero.
  EXPECT_EQ(events + telemetry + counted, 0);
}

TEST_F(HelperRosterTest, AscendingGrantsTheLockedSkillsFirstAndAnnouncesAscendBeforeUpgrade) {
  HelperInfo& hero = Hero(HelperID::H02);
  hero.SetLevel(roster->maxHelperLevel());
  HelperSkillInfo* first = hero.helperSkills[0];
  // One skill is owned before the ascension and the rest are not, so the loop at the end covers
  // both the skills already applied and those the ascension has to grant.
  roster->ApplyHelperSkill(first);
  std::vector<std::string> order;
  auto a = roster->HelperAscendChangedDelegate.Connect([&](HelperInfo*) { order.push_back("ascend"); });
  auto u = roster->HelperUpgradeDelegate.Connect([&](HelperInfo*) { order.push_back("upgrade"); });
  roster->AscendHelper(&hero, true);
  // Both handlers write to one list, so this checks the order and also that each event fired
  // exactly once.
  EXPECT_EQ(order, (std::vector<std::string>{"ascend", "upgrade"}));
  EXPECT_EQ(hero.ascensionLevel, 1);
  EXPECT_EQ(hero.level, 0);
  for (HelperSkillInfo* skill : hero.helperSkills) {
    SCOPED_TRACE(skill->skillID);
    // The skills are locked again for the new ascension while the bonuses they gave stay posted.
    // The two checks belong together: a lock alone would look like lost progress.
    EXPECT_FALSE(skill->isUnlocked);
    // Every skill now carries its ascension-0 value.
    EXPECT_TRUE(bonuses->HasBonus(HelperModel::GetHelperSkillBonusString(skill->skillID), skill->bonusType));
  }
}

// H17 and H18 are neighbours on either side of the split. Each list must hold exactly one hero,
// which also shows that the heroes not bought are left out.
TEST_F(HelperRosterTest, SidesSplitAfterH17AndNeverListLockedHeroes) {
  Buy(HelperID::H17, 1);
  Buy(HelperID::H18, 1);
  EXPECT_EQ(roster->GetUnlockedHelpersOnSide(true), std::vector<HelperID>{HelperID::H17});
  EXPECT_EQ(roster->GetUnlockedHelpersOnSide(false), std::vector<HelperID>{HelperID::H18});
  // The index runs from 1 to 6 and then starts over: ascension 6 gives 6, while 7 and 13 both give
  // 1.
  struct Case { int ascension, index; } cases[] = {{1, 1}, {6, 6}, {7, 1}, {13, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ascension);
    EXPECT_EQ(HelperModel::GetVisualAscensionIndex(c.ascension), c.index);
  }
}

TEST_F(HelperRosterTest, TotalsEqualTheDirectSumsAndTheTapShareTakesTheBonusesToThePower) {
  Buy(HelperID::H01, 30);
  Buy(HelperID::H02, 12);
  Buy(HelperID::H03, 7);
  Post(BonusType::MeleeHelperDamage, 2.0, "TestMelee");
  Post(BonusType::AllHelperDamage, 3.0, "TestAll");
  // The refreshes go from the bonus multipliers to the heroes to the totals, so the totals
  // compared below rest on the bonuses just posted.
  roster->UpdateAllBonusMult(false);
  roster->RefreshAllHelperInfo(false);
  roster->RefreshAllHelperDPS(false);
  ZVDouble sum, tap;
  const double p = ServerVarsModel::helperToTapDPSPower;
  for (HelperID id : {HelperID::H01, HelperID::H02, HelperID::H03}) {
    const HelperInfo& h = Hero(id);
    // The expected damage is built from its factors without the roster's cached multipliers. Entry
    // 0 of ascensionDamage applies because none of the three heroes has ascended.
    ZVDouble direct = ZVDouble(h.level) * h.GetLevellingCurve().GetTotalImprovementByLevel(0, h.level) *
                      h.ascensionDamage[0] * bonuses->GetBonus(h.ClassBonusType) *
                      bonuses->GetBonus(h.SpatialBonusType) * bonuses->GetBonus(BonusType::AllDamage) *
                      bonuses->GetBonus(BonusType::AllHelperDamage);
    // Comparing the quotient with 1 makes the tolerance relative, so it means the same for heroes
    // of very different damage.
    EXPECT_NEAR(static_cast<double>(h.currentDPS / direct), 1.0, 1e-9) << EnumName(id);
    sum += direct;
    ZVDouble t = bonuses->GetBonus(h.ClassBonusType) * bonuses->GetBonus(h.SpatialBonusType);
    // The direct damage already holds t once, so multiplying by t^(p-1) turns that factor into
    // t^p. With t = 4 and p = 0.5, say, the factor is 0.5 and 4 * 0.5 = 2, which is the square
    // root of 4.
    tap += direct * ZVDouble::Pow(t, p - 1);
  }
  // The 3 is the AllHelperDamage posted above. It is the same for every hero, so its correction
  // can be applied once to the whole sum.
  tap *= ZVDouble::Pow(ZVDouble(3), p - 1);
  EXPECT_NEAR(static_cast<double>(roster->allHelperDPS / sum), 1.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(roster->allHelperDPSToTap / tap), 1.0, 1e-9);
  // Outside the hero boost the flags change nothing; the tap conversion is the tap total.
  EXPECT_EQ(roster->GetAllHelperDPS(true, true, HelperDamageConversion::ZezadEvudiz), roster->allHelperDPSToTap);
  EXPECT_EQ(roster->GetAllHelperDPS(true, true, HelperDamageConversion::None), roster->allHelperDPS);
}

// With no hero at a level the total is zero, and each listed conversion has to return an exact
// zero, not just a small number.
TEST_F(HelperRosterTest, NoHeroBoughtMeansNoDamageForAnyConversion) {
  roster->RefreshAllHelperDPS(true);
  for (auto conversion : {HelperDamageConversion::None, HelperDamageConversion::ZezadEvudiz,
                          HelperDamageConversion::ShadowClone, HelperDamageConversion::Dagger,
                          HelperDamageConversion::GoldGun}) {
    SCOPED_TRACE(static_cast<int>(conversion));
    EXPECT_TRUE(roster->GetAllHelperDPS(true, true, conversion).isZero());
  }
}

TEST_F(HelperRosterTest, InspiredHeroesShareTheInspirationBonus) {
  bool boost = true;
  // The hook reports a running boost before the bonuses are posted, so the multiplier is read as
  // it stands during a boost.
  HelperHooks::Get().isHelperBoostActive = [&] { return boost; };
  Post(BonusType::InspiredHelperDamage, 3.0, "TestInspired");
  Post(BonusType::InspiredHelperCount, 2.0, "TestCount");
  Buy(HelperID::H01, 1);
  EXPECT_EQ(roster->GetIndividualEnhancedMultiplier(), ZVDouble(2));  // one hero takes it all
  Buy(HelperID::H02, 1);
  Buy(HelperID::H03, 1);
  // The posted bonuses are unchanged; only the number of heroes has grown, and the multiplier
  // falls from 2 with one hero to 1 with three.
  EXPECT_EQ(roster->GetIndividualEnhancedMultiplier(), ZVDouble(1));
}

TEST_F(HelperRosterTest, TheWeakenCountRestartsPerMonsterAndWhenTheBoostEnds) {
  Post(BonusType::InspiredHelperWeaken, 0.1, "TestWeaken");
  roster->MonsterSpawnHandler();
  roster->DamageDealtToMonsterHandler(ZVDouble(1), DamageType::HelperEnhanced);
  roster->DamageDealtToMonsterHandler(ZVDouble(1), DamageType::Helper);
  // Two hits were dealt, but only the HelperEnhanced one counts towards the weakening.
  EXPECT_EQ(roster->inspiredWeakenHitCount, 1);
  // One counted hit at 0.1 gives 1 + 0.1 = 1.1 for hero damage. Tap damage gets the same 1.1
  // raised to the hero-to-tap power, as the next check shows.
  EXPECT_EQ(roster->GetEnhancedWeakenMultiplier(DamageType::Helper), ZVDouble(1.1));
  EXPECT_NEAR(static_cast<double>(roster->GetEnhancedWeakenMultiplier(DamageType::Tap)),
              std::pow(1.1, ServerVarsModel::helperToTapDPSPower), 1e-9);
  roster->HelperBoostStatusChangedHandler(false);
  EXPECT_EQ(roster->inspiredWeakenHitCount, 0);
}

// The refresh after a burst of damage-bonus changes, on the manual clock.
TEST_F(HelperRosterTest, ABurstOfDamageBonusChangesIsRecomputedOnceAfterTheQuietSpell) {
  Buy(HelperID::H01, 10);
  roster->RefreshAllHelperDPS(false);
  int recomputed = 0;
  auto connection = roster->AllHelperDPSChangedDelegate.Connect([&] { ++recomputed; });
  // Ten changes, 5 ms apart, span 50 ms. Each arrives before the quiet spell has passed, so none
  // of them may trigger a recomputation.
  for (int i = 0; i < 10; ++i) {
    Post(BonusType::AllHelperDamage, 1.0 + 0.1 * (i + 1), "TestBurst");
    engine_.Step(1, 0.005);
  }
  EXPECT_EQ(recomputed, 0);
  EXPECT_TRUE(roster->IsModelUpdating());
  // The clock now stands 95 ms after the last change but 140 ms after the first. Still no
  // recomputation here, and one within the next 30 ms, shows that every change restarts the wait.
  engine_.RunFor(0.09, 0.01);
  EXPECT_EQ(recomputed, 0);
  engine_.RunFor(0.03, 0.01);
  EXPECT_EQ(recomputed, 1);
  EXPECT_FALSE(roster->IsModelUpdating());
  // Dividing AllHelperDamage out must leave the class, spatial and AllDamage bonuses. That holds
  // only if the single recomputation used the last value of the burst.
  EXPECT_NEAR(static_cast<double>(Hero(HelperID::H01).helperBonusMult /
                                  bonuses->GetBonus(BonusType::AllHelperDamage)),
              static_cast<double>(bonuses->GetBonus(Hero(HelperID::H01).ClassBonusType) *
                                  bonuses->GetBonus(Hero(HelperID::H01).SpatialBonusType) *
                                  bonuses->GetBonus(BonusType::AllDamage)),
              1e-9);
}

// No time passes between the two changes, so the first recomputation can only come from the post
// itself, and the second has to wait for the clock.
TEST_F(HelperRosterTest, AForcedRefreshAppliesTheFirstChangeAtOnceAndDelaysTheRest) {
  Buy(HelperID::H01, 10);
  roster->RefreshAllHelperDPS(false);
  int recomputed = 0;
  auto connection = roster->AllHelperDPSChangedDelegate.Connect([&] { ++recomputed; });
  roster->ToggleForceRefreshDps(true);
  Post(BonusType::AllHelperDamage, 2.0, "TestForced");
  EXPECT_EQ(recomputed, 1);
  Post(BonusType::AllHelperDamage, 3.0, "TestForced");
  EXPECT_EQ(recomputed, 1);
  // Runs past the quiet spell. The count of exactly two shows that the forced refresh did not also
  // leave a delayed one behind for the first change.
  engine_.RunFor(0.15, 0.01);
  EXPECT_EQ(recomputed, 2);
}

// Neither the clock nor a refresh is run between the post and the checks, so the cached price must
// have been updated by the bonus change itself.
TEST_F(HelperRosterTest, PriceBonusesRefreshTheBuyAmountsAtOnce) {
  HelperInfo& hero = Hero(HelperID::H01);
  const ZVDouble before = hero.nextSingleUpgradeCost;
  Post(BonusType::HelperUpgradeCost, 0.5, "TestCost");
  EXPECT_EQ(roster->HelperCostReduction(), ZVDouble(0.5));
  EXPECT_LT(hero.nextSingleUpgradeCost, before);
}

}  // namespace
