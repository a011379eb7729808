// Hero prices: single levels, bulk amounts against the sum of their levels, the evolve
// surcharge, ascensions past the listed ones, affordable counts and the amount the row offers.
#include <climits>
#include <cmath>
#include <functional>

#include "heroes/HelperTestFixture.h"
#include "ui/OptionsController.h"

namespace {

using heroes_test::HelperFixture;

// Keeps the static maximum ascension as it was when the fixture was built and writes it back after
// each test, so a changed limit cannot reach the next one.
class HelperCostsTest : public HelperFixture {
 protected:
  void TearDown() override {
    ServerVarsModel::maximumHeroAscension = maxAscension_;
    HelperFixture::TearDown();
  }
  // Relative closeness of two amounts (their exponents may be far above a double's range).
  static void ExpectNear(const ZVDouble& a, const ZVDouble& b, double tolerance = 1e-9) {
    // The division happens in ZVDouble and the quotient alone becomes a double, so huge prices can
    // be compared. The tolerance is therefore relative, and b must not be zero.
    ZVDouble ratio = a / b;
    EXPECT_NEAR(static_cast<double>(ratio), 1.0, tolerance) << a.ToString() << " vs " << b.ToString();
  }

 private:
  int maxAscension_ = ServerVarsModel::maximumHeroAscension;
};

TEST_F(HelperCostsTest, SingleLevelsFollowTheGeometricSeriesAndBulkPricesSumThem) {
  HelperInfo& hero = Hero(HelperID::H03);
  // The purchase cost of ascension 0 is the first term of the series; the price at level n is this
  // times the base to the power n, rounded up.
  const ZVDouble purchase = hero.GetPurchaseCost(0);
  const double base = static_cast<double>(ServerVarsModel::helperUpgradeBase);
  for (int level : {0, 1, 9, 50, 400}) {
    SCOPED_TRACE(level);
    ExpectNear(hero.GetLevelCost(level, 1, 0),
               ZVDouble::Ceiling(purchase * ZVDouble::Pow(ZVDouble(base), level)), 1e-6);
  }
  for (int bulk : {10, 100, 900}) {
    SCOPED_TRACE(bulk);
    ZVDouble sum;
    // The bulk price is checked against a plain sum of its terms: ten levels from 20 take the
    // powers 20 to 29.
    for (int l = 20; l < 20 + bulk; ++l) sum += purchase * ZVDouble::Pow(ZVDouble(base), l);
    // The ceiling is taken once over the whole run: at most one coin above the sum.
    ZVDouble above = hero.GetLevelCost(20, bulk, 0) - sum;
    // Allows for rounding in the long sum, which can come out slightly above the closed form.
    EXPECT_GE(above, ZVDouble(-1e-6) * sum);
    EXPECT_LE(above, ZVDouble(1) + ZVDouble(1e-9) * sum);
    // A whole number is unchanged by another ceiling, so this shows the bulk price is already in
    // whole coins.
    EXPECT_EQ(hero.GetLevelCost(20, bulk, 0), ZVDouble::Ceiling(hero.GetLevelCost(20, bulk, 0)));
  }
}

TEST_F(HelperCostsTest, TheEvolveLevelCostsATimesSurchargeOnceAndOnlyWhenCrossed) {
  HelperInfo& hero = Hero(HelperID::H01);
  const int e1 = ServerVarsModel::helperEvolveLevel1;
  // The price of the step out of the evolve level without its surcharge, the unit for the checks
  // below.
  const ZVDouble plain = hero.GetLevelCost(e1, 1, 0);
  // The multiplier covers the whole step, so the surcharge on top of the plain price is the
  // multiplier less one, the 999 used below.
  ExpectNear(hero.GetFullUpgradeCost(1, e1, 0), plain * ZVDouble(ServerVarsModel::evolveCostMultiplier), 1e-6);
  // 21 levels from 989 pass the evolve level once; 10 from 989 stop short of it.
  ExpectNear(hero.GetFullUpgradeCost(21, e1 - 10, 0), hero.GetLevelCost(e1 - 10, 21, 0) + plain * ZVDouble(999));
  // Ten levels from 989 pay for the steps at 989 to 998 and end on 999. The step out of 999
  // carries the surcharge and is not among them, so both prices agree exactly.
  EXPECT_EQ(hero.GetFullUpgradeCost(10, e1 - 10, 0), hero.GetLevelCost(e1 - 10, 10, 0));
  // Evolve levels are 999 and 1999. Standing on one gives 0, level 1000 has 999 to go, and past
  // the second there is none left, shown as -1.
  struct Case { int level, toEvolve; } cases[] = {{999, 0}, {1000, 999}, {1999, 0}, {2000, -1}, {5, 994}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(hero.LevelsToEvolve(c.level), c.toEvolve);
  }
}

TEST_F(HelperCostsTest, AscensionsPastTheListUseTheScalingExponents) {
  HelperInfo& hero = Hero(HelperID::H02);
  const int max = ServerVarsModel::maximumHeroAscension;
  // A cost bonus of 0.2 leaves a price factor of 0.8, provided no other cost bonus is present.
  Post(BonusType::HelperUpgradeCost, 0.2);
  roster->RefreshHelperCostReduction();
  // One ascension past the maximum takes the last listed cost times one step of the scaling, and
  // the cost reduction still applies.
  ExpectNear(hero.GetPurchaseCost(max + 1),
             hero.ascensionCosts.back() * ZVDouble::Pow(ZVDouble(10), ServerVarsModel::ascendCostExpoScaling) *
                 ZVDouble(0.8), 1e-5);
  // Damage scales past the list in the same way with its own exponent, and without the 0.8, since
  // the reduction concerns prices.
  ExpectNear(hero.GetBaseDamage(max + 1),
             hero.ascensionDamage.back() * ZVDouble::Pow(ZVDouble(10), ServerVarsModel::ascendDamageExpoScaling),
             1e-5);
  // Within the list the reduced cost of that ascension.
  ExpectNear(hero.GetPurchaseCost(2), hero.ascensionCosts[2] * ZVDouble(0.8));
}

TEST_F(HelperCostsTest, TheEvolveSurchargeIsReducedOnceAtEveryAscension) {
  HelperInfo& hero = Hero(HelperID::H04);
  Post(BonusType::HelperUpgradeCost, 0.5);
  roster->RefreshHelperCostReduction();
  const int e1 = ServerVarsModel::helperEvolveLevel1;
  const int max = ServerVarsModel::maximumHeroAscension;
  // Covers both sides of the list's end, because listed and scaled ascensions get their purchase
  // cost in different ways.
  for (int ascension : {0, max, max + 1, max + 3}) {
    SCOPED_TRACE(ascension);
    // The reduced plain price of the evolve level, times the surcharge factor less one.
    ZVDouble expected = hero.GetLevelCost(e1, 1, ascension) * ZVDouble(999);
    // GetLevelCost already contains the factor of one half. A surcharge reduced a second time
    // would come out at half the expected amount.
    ExpectNear(hero.GetEvolveAdditionalCost(e1, ascension), expected, 1e-6);
  }
}

TEST_F(HelperCostsTest, AffordableLevelsInvertTheSeriesAndUnlimitedGoldGivesTheLargestCount) {
  HelperInfo& hero = Hero(HelperID::H01);
  for (int levels : {1, 10, 100}) {
    SCOPED_TRACE(levels);
    ZVDouble price = hero.GetLevelCost(0, levels, 0);
    // The small excess keeps rounding in the inverse from turning an exactly affordable count into
    // one level fewer.
    EXPECT_EQ(hero.GetMaxNumUpgrades(0, price * ZVDouble(1.0000001), false), levels);
  }
  EXPECT_EQ(hero.GetMaxNumUpgrades(0, ZVDouble::Zero, false), 0);
  // An infinite or largest possible amount of gold has no meaningful count to convert to int, so
  // the result is pinned to INT_MAX.
  EXPECT_EQ(hero.GetMaxNumUpgrades(0, ZVDouble::PositiveInfinity, false), INT_MAX);
  EXPECT_EQ(hero.GetMaxNumUpgrades(0, ZVDouble::MaxValue, false), INT_MAX);
}

TEST_F(HelperCostsTest, WithExactlyTheEvolvePriceLeftTheCountStopsBeforeTheEvolveLevel) {
  HelperInfo& hero = Hero(HelperID::H01);
  const int e1 = ServerVarsModel::helperEvolveLevel1;
  hero.level = e1 - 5;
  // Five steps, from 994 to 998, which bring the hero to 999 without paying a surcharge.
  ZVDouble toEvolve = hero.GetFullUpgradeCost(5, e1 - 5, 0);
  // The step out of 999 at its full price, surcharge included.
  ZVDouble step = hero.GetFullUpgradeCost(1, e1, 0);
  player->wallet().SetGold(toEvolve + step);
  // Gold equal to the sum is not enough for the evolve step: the count stays at 5 until there is
  // more than that.
  EXPECT_EQ(hero.GetMaxNumUpgradesWithEvolves(false), 5);
  // One percent more gold carries the count past the evolve level.
  player->wallet().SetGold((toEvolve + step) * ZVDouble(1.01));
  EXPECT_GT(hero.GetMaxNumUpgradesWithEvolves(false), 5);
}

// Adds an options controller, from which the hero takes the chosen amount and the rounding switch.
// Rounding starts on, and tests of plain amounts turn it off.
class HelperBuyAmountTest : public HelperCostsTest {
 protected:
  void SetUp() override {
    HelperCostsTest::SetUp();
    options = platform::GameObject::Create("Options")->AddComponent<OptionsController>();
    options->roundUpgrades = true;
  }
  void TearDown() override {
    // The controller was created after the base fixture was set up, so it is destroyed before that
    // is torn down.
    platform::GameObject::DestroyImmediate(options->gameObject());
    HelperCostsTest::TearDown();
  }
  OptionsController* options = nullptr;
};

TEST_F(HelperBuyAmountTest, RoundedAmountsLandOnTheTierStepsAndStopAtTheEvolveLevel) {
  HelperInfo& hero = Hero(HelperID::H01);
  struct Case { int level, affordable; UpgradeAmount option; int expected; } cases[] = {
      {105, 40, UpgradeAmount::UpgradeMax, 25},  // 105 + 10 + 25 = 140, a multiple of 20
      {3, 2, UpgradeAmount::UpgradeMax, 2},      // below the first tier the step is 1
      {995, 20, UpgradeAmount::Upgrade10, 4},    // stops at the evolve level 999
      {12, 50, UpgradeAmount::Upgrade10, 8},     // to the next multiple of 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    hero.level = c.level;
    // Reset with the level, so nothing from the previous case's improvements enters the next one.
    hero.improvementIndex = 0;
    options->upgradeAmountHelper = c.option;
    // Gold for exactly the affordable count, with a hair to spare.
    player->wallet().SetGold(hero.GetFullUpgradeCost(c.affordable, c.level, 0) * ZVDouble(1.0001));
    hero.RefreshUpgradeUIAmounts(false);
    EXPECT_EQ(hero.upgradeLevel, c.expected);
  }
}

TEST_F(HelperBuyAmountTest, UnroundedAmountsBuyWhatTheGoldAffordsUpToTheChoiceAndAtLeastOne) {
  HelperInfo& hero = Hero(HelperID::H01);
  options->roundUpgrades = false;
  // The expected count is the smaller of the choice and what the gold buys, but at least 1: ten
  // chosen with gold for three gives 3, and with gold for none gives 1.
  struct Case { const char* name; UpgradeAmount option; int affordable; int expected; } cases[] = {
      {"one, gold for none", UpgradeAmount::Upgrade1, 0, 1},
      {"one, gold for twelve", UpgradeAmount::Upgrade1, 12, 1},
      {"none chosen yet, gold for twelve", UpgradeAmount::UpgradePrestigeTutorial, 12, 1},
      {"ten, gold for three", UpgradeAmount::Upgrade10, 3, 3},
      {"ten, gold for none", UpgradeAmount::Upgrade10, 0, 1},
      {"ten, gold for twelve", UpgradeAmount::Upgrade10, 12, 10},
      {"the most, gold for seven", UpgradeAmount::UpgradeMax, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero.level = 12;
    hero.improvementIndex = 0;
    options->upgradeAmountHelper = c.option;
    // Gold for exactly the affordable count, with a hair to spare.
    player->wallet().SetGold(c.affordable == 0
                                 ? ZVDouble::Zero
                                 : hero.GetFullUpgradeCost(c.affordable, 12, 0) * ZVDouble(1.0001));
    hero.RefreshUpgradeUIAmounts(false);
    EXPECT_EQ(hero.upgradeLevel, c.expected);
    // The price belongs to the offered count even when the player cannot pay it, so a player
    // without gold still sees the cost of one level.
    EXPECT_EQ(hero.upgradeCost, hero.GetFullUpgradeCost(c.expected, 12, 0));
  }
}

TEST_F(HelperBuyAmountTest, CheapPricesShowWholeCoinsAndAHeroAtTheMaximumOffersTheNextAscension) {
  HelperInfo& hero = Hero(HelperID::H01);
  options->roundUpgrades = false;
  options->upgradeAmountHelper = UpgradeAmount::Upgrade1;
  hero.level = 3;
  hero.RefreshUpgradeUIAmounts(false);
  // A level this low is cheap enough for the shown price to be rounded up to whole coins.
  EXPECT_EQ(hero.upgradeCost, ZVDouble::Ceiling(hero.upgradeCost));
  hero.level = roster->maxHelperLevel();
  hero.RefreshUpgradeUIAmounts(false);
  // At the maximum level there is nothing more to buy within the ascension, so the offer is zero
  // levels.
  EXPECT_EQ(hero.upgradeLevel, 0);
  player->wallet().SetGold(hero.GetPurchaseCost(1) * ZVDouble(2));
  // Passing true asks for the offer in the next ascension: one level, priced from level 0 of
  // ascension 1.
  hero.RefreshUpgradeUIAmounts(true);
  EXPECT_EQ(hero.upgradeLevel, 1);
  EXPECT_EQ(hero.upgradeCost, hero.GetFullUpgradeCost(1, 0, 1));
}

// The buy amount's price and damage gain are kept between refreshes: after each change that can
// move them they equal a fresh working of the same amount.
TEST_F(HelperBuyAmountTest, TheKeptPriceAndDamageGainFollowEveryChangeThatMovesThem) {
  options->roundUpgrades = false;
  options->upgradeAmountHelper = UpgradeAmount::Upgrade1;
  Buy(HelperID::H03, 5);
  // Works out price and damage gain from scratch for the amount the hero currently offers, so it
  // must run after the refresh that sets upgradeLevel.
  auto fresh = [&](bool cross) {
    HelperInfo& hero = Hero(HelperID::H03);
    const int a = hero.ascensionLevel + (cross ? 1 : 0);
    const int h = hero.GetLevel(cross);
    ZVDouble cost = hero.GetFullUpgradeCost(hero.upgradeLevel, a);
    // Prices under 1000 are shown in whole coins, so the comparison value is rounded in the same
    // way.
    if (cost < ZVDouble(1000)) cost = ZVDouble::Ceiling(cost);
    // The new damage is taken in the target ascension, while the damage subtracted stays in the
    // present one.
    const ZVDouble damage = hero.GetDPS(h + hero.upgradeLevel, a, false) -
                            hero.GetDPS(h, hero.ascensionLevel, false);
    return std::pair{cost, damage};
  };
  // The steps build on each other and are not undone in between. The evolve level is moved, for
  // example, right after the hero was placed three levels below it, so the order matters.
  struct Step { const char* name; std::function<void()> change; } steps[] = {
      {"nothing", [] {}},
      {"gold", [&] { player->wallet().SetGold(ZVDouble(1e30)); }},
      {"level", [&] { Buy(HelperID::H03, 3); }},
      {"level set directly", [&] { Hero(HelperID::H03).level = 40; }},
      {"buy amount", [&] { options->upgradeAmountHelper = UpgradeAmount::Upgrade10; }},
      {"buy amount, the most", [&] { options->upgradeAmountHelper = UpgradeAmount::UpgradeMax; }},
      {"hero cost bonus", [&] { Post(BonusType::HelperUpgradeCost, 0.1, "hero cost"); }},
      {"all cost bonus", [&] { Post(BonusType::AllUpgradeCost, 0.05, "all cost"); }},
      {"fairy cost bonus", [&] { Post(BonusType::AllUpgradeCostFairy, 0.2, "fairy cost"); }},
      {"hero damage bonus", [&] {
         Post(BonusType::AllHelperDamage, 3, "hero damage");
         // The roster puts damage factors off until a quiet spell, so the step runs the update
         // itself instead of waiting.
         roster->UpdateAllBonusMult(false);
       }},
      {"class damage bonus", [&] {
         // All three classes are posted, so the test need not know which one H03 belongs to.
         Post(BonusType::MeleeHelperDamage, 2, "melee");
         Post(BonusType::RangedHelperDamage, 2, "ranged");
         Post(BonusType::SpellHelperDamage, 2, "spell");
         roster->UpdateAllBonusMult(false);
       }},
      {"weapon", [&] { roster->SetHelperWeaponLevel(HelperID::H03, 2, false); }},
      {"past the evolve level", [&] { Hero(HelperID::H03).level = ServerVarsModel::helperEvolveLevel1 - 3; }},
      {"evolve level moved", [&] { ServerVarsModel::helperEvolveLevel1 -= 1; }},
      {"ascension", [&] { Hero(HelperID::H03).AscendHelper(); }},
      {"improvement", [&] { Hero(HelperID::H03).improvementBonus = ZVDouble(7); }},
      {"a load", [&] {
         SaveDict<ISavableGlobal> newGame;
         roster->LoadFromSaveDict(newGame);
         // Loading replaces the levels; this call then refreshes the factors, prices and totals
         // that depend on them.
         roster->BonusModelLoadedHandler();
       }},
  };
  // A step lowers this static by one, so it is kept here and put back at the end.
  const int evolve1 = ServerVarsModel::helperEvolveLevel1;
  player->wallet().SetGold(ZVDouble(1e12));
  // Fills the kept values once, so the first step, which changes nothing, checks that they are
  // reused correctly.
  Hero(HelperID::H03).RefreshUpgradeUIAmounts(false);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    // The last pass repeats the first, to catch values for the next ascension being left behind as
    // those of the present one.
    for (bool cross : {false, true, false}) {
      SCOPED_TRACE(cross ? "into the next ascension" : "within the ascension");
      // Looked up again in each pass, so no reference is held across a step that loads a save.
      HelperInfo& hero = Hero(HelperID::H03);
      hero.RefreshUpgradeUIAmounts(cross);
      const auto [cost, damage] = fresh(cross);
      EXPECT_EQ(hero.upgradeCost, cost);
      EXPECT_EQ(hero.upgradeDamage, damage);
    }
  }
  ServerVarsModel::helperEvolveLevel1 = evolve1;
}

}  // namespace
