// Weapon multipliers, sets and the weapon-count bonus.
#include "heroes/HelperTestFixture.h"

namespace {

using heroes_test::HelperFixture;

class HelperWeaponsTest : public HelperFixture {
 protected:
  // Sets the level outright, so a hero holding more is brought down. The set count reaches the new
  // level only when the last lagging hero gets there.
  void GiveEveryHero(int weapons) {
    for (HelperInfo* info : roster->GetAllHelperInfosSorted()) {
      roster->SetHelperWeaponLevel(info->ID, weapons, false);
    }
  }
};

TEST_F(HelperWeaponsTest, EachWeaponAndEachCompleteSetMultiplyTheDamage) {
  // Each weapon multiplies by 1.5, so three give 3.375. The other heroes hold none, so no set adds
  // to it yet.
  roster->SetHelperWeaponLevel(HelperID::H03, 3, false);
  EXPECT_EQ(Hero(HelperID::H03).weaponIndividualDamage, ZVDouble(3.375));
  EXPECT_EQ(roster->GetHelperWeaponDamage(HelperID::H03), ZVDouble(3.375));
  GiveEveryHero(2);
  EXPECT_EQ(roster->weaponSetCount(), 2);
  EXPECT_NEAR(static_cast<double>(roster->GetWeaponSetDamage(0)), 25.0, 1e-12);
  EXPECT_EQ(roster->GetWeaponSetDamage(-2), ZVDouble(1));
  // Two weapons give 1.5 x 1.5 = 2.25, and two complete sets at 5 each give 25.
  EXPECT_NEAR(static_cast<double>(roster->GetHelperWeaponDamage(HelperID::H05)), 2.25 * 25, 1e-12);
  // The hero's damage carries both factors.
  Buy(HelperID::H05, 1);
  const HelperInfo& h = Hero(HelperID::H05);
  // Dividing out the raw damage and the hero bonus leaves just the weapon and set factors.
  EXPECT_NEAR(static_cast<double>(h.currentDPS / (h.GetRawDPS(1, 0) * h.helperBonusMult)), 2.25 * 25,
              1e-9);
}

TEST_F(HelperWeaponsTest, AHeroWithoutARecordHasANeutralWeaponFactor) {
  EXPECT_EQ(roster->GetHelperWeaponDamage(HelperID::None), ZVDouble(1));
  // The setter returns before storing anything for an id without a record, so the level still
  // reads 0.
  roster->SetHelperWeaponLevel(HelperID::None, 4, false);
  EXPECT_EQ(roster->GetHelperWeaponLevel(HelperID::None), 0);
}

TEST_F(HelperWeaponsTest, OnlyTheWeaponCompletingASetRaisesTheSetCount) {
  GiveEveryHero(1);
  // H01 goes one ahead, which leaves the set count at 1 because the other heroes hold it there.
  roster->SetHelperWeaponLevel(HelperID::H01, 2, false);
  int setChanges = 0;
  auto connection = roster->HelperWeaponSetChangedDelegate.Connect([&] { ++setChanges; });
  for (HelperInfo* info : roster->GetAllHelperInfosSorted()) {
    if (info->ID == HelperID::H01 || info->ID == HelperID::H37) continue;
    roster->AddHelperWeapon(info->ID, 1);
  }
  EXPECT_EQ(setChanges, 0);
  // 36 heroes are now past level 1 and H37 is the one left, so its next weapon completes the
  // second set.
  EXPECT_TRUE(roster->CanWeaponIncreaseSetCount(HelperID::H37, 0));
  EXPECT_FALSE(roster->CanWeaponIncreaseSetCount(HelperID::H01, 0));
  roster->AddHelperWeapon(HelperID::H01, 1);  // above the set level: nothing
  EXPECT_EQ(setChanges, 0);
  roster->AddHelperWeapon(HelperID::H37, 1);
  EXPECT_EQ(setChanges, 1);
  EXPECT_EQ(roster->weaponSetCount(), 2);
}

// 35 of the 37 heroes are past the set level, so one more weapon makes 36 and the set stays open.
TEST_F(HelperWeaponsTest, TwoHeroesAtTheSetLevelCannotCompleteItAlone) {
  GiveEveryHero(3);
  roster->SetHelperWeaponLevel(HelperID::H01, 1, false);
  roster->SetHelperWeaponLevel(HelperID::H02, 1, false);
  EXPECT_FALSE(roster->CanWeaponIncreaseSetCount(HelperID::H01, 0));
  EXPECT_EQ(roster->GetWeaponSetProgress(0), 35);
}

TEST_F(HelperWeaponsTest, TheWeaponCountBonusIsPostedOnlyWithWeaponsAndASource) {
  int changes = 0;
  auto connection = roster->HelperWeaponLevelChangedDelegate.Connect([&](HelperID, int, bool) { ++changes; });
  // An absent entry already reads as 0, so setting 0 is no change and the delegate stays silent.
  roster->SetHelperWeaponLevel(HelperID::H02, 0, false);
  EXPECT_EQ(changes, 0);
  roster->RefreshDamagePerHelperWeaponBonus();
  EXPECT_FALSE(bonuses->HasBonus(HelperModel::helperWeaponBonusID, BonusType::AllDamage));
  roster->SetHelperWeaponLevel(HelperID::H02, 4, false);
  // Four weapons alone post nothing, since the rate is still at its identity.
  EXPECT_FALSE(bonuses->HasBonus(HelperModel::helperWeaponBonusID, BonusType::AllDamage));
  // A rate per weapon: 1 + rate x weapons, so a small rate raises the damage a little.
  struct Case {
    double rate;
    double expected;
  } cases[] = {{0.25, 2}, {0.01, 1.04}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    // The loop never calls the refresh itself, so posting a rate has to update the bonus. The
    // second post must also replace the first: 1 + 0.01 x 4 is 1.04, while both rates together
    // would give 2.04.
    Post(BonusType::DamagePerHelperWeapon, c.rate, "TestPerWeapon");
    EXPECT_TRUE(bonuses->HasBonus(HelperModel::helperWeaponBonusID, BonusType::AllDamage));
    EXPECT_NEAR(static_cast<double>(bonuses->GetBonusFromModifierID(
                    HelperModel::helperWeaponBonusID, BonusType::AllDamage)),
                c.expected, 1e-12);
  }
}

}  // namespace
