// The figures of one artifact record: upgrade prices and their inverse, effect, damage share,
// growth and enchantment, the buy-amount rules and the texts.
#include "artifacts/ArtifactInfo.h"

#include <gtest/gtest.h>

#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionsController.h"

namespace {

// Growth 1 makes the effect linear at 0.5 per level, which keeps expected values easy to work out.
// maxLevel stays 0, so the record has no cap unless a test sets one.
ParsedArtifactInfo Row(BonusType type = BonusType::AllHelperDamage) {
  ParsedArtifactInfo p;
  p.artifactID = ArtifactID::Artifact7;
  p.bonusType = type;
  p.effectPerLevel = 0.5;
  p.growthExpo = 1;
  p.damageBonus = 1.5;
  p.costCoef = 1;
  p.costExpo = 2;
  p.enchantmentMult = 2;
  p.isActive = true;
  return p;
}

// Keeps the effect figures of Row, so a difference in effect comes from the seasonal rules. The
// damage values give a whole exponent at level 9.
ParsedArtifactInfo SeasonalRow() {
  ParsedArtifactInfo p = Row(BonusType::AllDamage);
  p.artifactID = ArtifactID::SeasonalArtifact3;
  p.isSeasonalArtifact = true;
  p.damageBonus = 1.1;
  p.damageExpo = 0.5;
  p.costCoef = 11;
  p.costExpo = 2;
  return p;
}

class ArtifactInfoTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    options = platform::GameObject::Create("Options")->AddComponent<OptionsController>();
    options->upgradeAmountArtifact = UpgradeAmount::Upgrade1;
    options->artifactPercentageUpgrades = false;
    options->roundUpgrades = false;
    // The precision is a static shared by the whole test program, so it is kept here and put back
    // in TearDown; otherwise a test that changes it would affect later ones.
    precision_ = ServerVarsModel::artifactMinUpgradePrecision;
  }
  void TearDown() override {
    ServerVarsModel::artifactMinUpgradePrecision = precision_;
    // The options object is removed at once, before the base fixture is taken down, so that the
    // next test starts with its own.
    platform::GameObject::DestroyImmediate(options->gameObject());
    PlayerFixture::TearDown();
  }
  OptionsController* options = nullptr;

 private:
  double precision_ = 0;
};

TEST_F(ArtifactInfoTest, EffectDamageAndGrowthFollowTheRecordAndTheBoosts) {
  ArtifactInfo helper(Row());
  ArtifactInfo crit(Row(BonusType::CritChance));
  // The parameters can be changed after construction because the getters read the fields on each
  // call.
  crit.effectPerLevel = 0.01;
  crit.growthExpo = 0.5;
  ArtifactInfo seasonal(SeasonalRow());
  // The boost is posted for every case; the seasonal one expects 3 and not 6 because it must
  // ignore it.
  Post(BonusType::AllArtifactDamageEffect, 2);
  struct Case {
    const char* name;
    const ArtifactInfo& info;
    double level;
    bool enchanted;
    double effect;
  } cases[] = {
      // A multiplied type adds its amount to 1, then the all-artifact damage boost applies.
      {"multiplied", helper, 4, false, (1 + 0.5 * 4) * 2},
      {"enchanted", helper, 4, true, (1 + 0.5 * 4) * 2 * 2},
      // An added type starts from 0; growth is the level to the growth exponent.
      {"added", crit, 9, false, 0.01 * 3 * 2},
      // Seasonal records ignore the all-artifact boosts.
      {"seasonal", seasonal, 4, false, 1 + 0.5 * 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(static_cast<double>(c.info.GetEffectBonus(ZVDouble(c.level), c.enchanted)),
                c.effect, 1e-9);
  }
  EXPECT_NEAR(static_cast<double>(helper.BonusAmount(ZVDouble(16))), 8, 1e-9);
  EXPECT_NEAR(static_cast<double>(helper.GetDamageBonus(ZVDouble(4))), 6, 1e-9);
  // The level 9 to the power 0.5 is 3, and 1.1 to the power 3 is 1.331.
  EXPECT_NEAR(static_cast<double>(seasonal.GetDamageBonus(ZVDouble(9))), 1.331, 1e-9);
}

TEST_F(ArtifactInfoTest, ADisenchantedRecordShowsThePlainEffectAndTheBoostScalesEnchantment) {
  ArtifactInfo info(Row());
  info.level = ZVDouble(4);
  info.enchantmentLevel = 1;
  Post(BonusType::ArtifactEnchantmentBoost, 1.5);
  // The stored figures change only on a refresh, hence the call after each change of state. Level
  // 4 gives 1 + 0.5 * 4 = 3, doubled by enchantment and raised by half by its boost: 9.
  info.RefreshBonusInfo();
  EXPECT_NEAR(static_cast<double>(info.totalEffectBonus), 3 * 2 * 1.5, 1e-9);
  // The enchantment level stays at 1; the date alone ends the effect. The total falls back to 3,
  // and the next level gives 1 + 0.5 * 5 = 3.5.
  info.disenchantmentDate = DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc);
  info.RefreshBonusInfo();
  EXPECT_FALSE(info.IsEnchanted());
  EXPECT_NEAR(static_cast<double>(info.totalEffectBonus), 3, 1e-9);
  EXPECT_NEAR(static_cast<double>(info.nextBonus), 3.5, 1e-9);
}

TEST_F(ArtifactInfoTest, TierLettersAndLevelTexts) {
  ArtifactInfo info(Row());
  // TierLetter counts down from character code 67, 'C', so tiers 0 to 2 give C, B and A; tier 3 is
  // the special case S.
  const char letters[] = {'C', 'B', 'A', 'S'};
  for (int tier = 0; tier < 4; ++tier) {
    info.Tier = tier;
    EXPECT_EQ(info.TierLetter(), letters[tier]);
  }
  info.maxLevel = 50;
  struct Case {
    double level;
    // The cap is left out at level 0 and again once it is reached, so only the middle case shows
    // it.
    const char* text;
  } cases[] = {
      {0, "<#52B8F0>0</color>"}, {7, "<#52B8F0>7 / 50</color>"}, {50, "<#52B8F0>50</color>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    info.level = ZVDouble(c.level);
    EXPECT_EQ(info.GetLevelString(), c.text);
  }
  info.maxLevel = 0;
  // With a maxLevel of 0 there is no cap, so even a huge level is not maxed.
  info.level = ZVDouble(1e9);
  EXPECT_FALSE(info.isMaxed());
}

TEST_F(ArtifactInfoTest, TheSmallestStepIsAShareOfTheLevel) {
  ServerVarsModel::artifactMinUpgradePrecision = 0.01;
  ArtifactInfo info(Row());
  struct Case {
    double level, minimum;
  } cases[] = {{0, 1}, {100, 1}, {1000, 10}, {1050, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    info.level = ZVDouble(c.level);
    EXPECT_DOUBLE_EQ(static_cast<double>(info.GetMinNumUpgrades()), c.minimum);
  }
  // When the smallest step exceeds what the option buys, it is bought instead.
  info.level = ZVDouble(1000);
  // The fixture's option buys one level, below the minimum of 10, so the refresh has to raise it.
  info.RefreshCostInfo();
  EXPECT_TRUE(info.enforceMinUpgrade);
  EXPECT_DOUBLE_EQ(static_cast<double>(info.multiUpgradeLevels), 10);
  EXPECT_DOUBLE_EQ(static_cast<double>(info.minUpgradeLevel), 10);
}

TEST_F(ArtifactInfoTest, BuyAmountsFollowTheOptionTheMaximumAndTheBalance) {
  ArtifactInfo info(Row());
  options->upgradeAmountArtifact = UpgradeAmount::Upgrade100;
  // With a maximum the chosen amount is capped by the levels left, whatever the balance.
  info.maxLevel = 50;
  info.level = ZVDouble(45);
  // Of the 100 levels chosen only 5 remain below the cap.
  EXPECT_DOUBLE_EQ(static_cast<double>(info.GetMaxNumUpgrades(1)), 5);
  // Without one it is what the balance affords, never below 1.
  info.maxLevel = 0;
  info.level = ZVDouble(10);
  EXPECT_DOUBLE_EQ(static_cast<double>(info.GetMaxNumUpgrades(1)), 1);
  player->wallet().relicsServer = ZVDouble(856);
  // Now the balance is the limit and not the 100 chosen.
  EXPECT_DOUBLE_EQ(static_cast<double>(info.GetMaxNumUpgrades(1)), 5);
}

TEST_F(ArtifactInfoTest, RoundingLandsTheNewLevelOnAStep) {
  ArtifactInfo info(Row());
  options->roundUpgrades = true;
  options->upgradeAmountArtifact = UpgradeAmount::Upgrade10;
  info.level = ZVDouble(123);
  // Level 123 needs 7 more to reach 130, the next multiple of 10.
  EXPECT_DOUBLE_EQ(static_cast<double>(info.ProcessUpgradeAmount(ZVDouble(10))), 7);
  options->artifactPercentageUpgrades = true;
  info.level = ZVDouble(1234);
  // 1234 + 567 is 1801; the step for 567 is 100, so one level is dropped and the new level is
  // 1800.
  EXPECT_DOUBLE_EQ(static_cast<double>(info.ProcessUpgradeAmount(ZVDouble(567))), 566);
}

TEST_F(ArtifactInfoTest, TheSaveEntryHoldsOnlyConfirmedValues) {
  ArtifactInfo info(Row());
  // The relics come as text and the level as a number; both forms must load.
  info.LoadSaveDict(
      {{"level", 12}, {"relics_spent", "340"}, {"enchantment_level", 1}, {"is_favourite", true}});
  EXPECT_DOUBLE_EQ(static_cast<double>(info.level), 12);
  EXPECT_DOUBLE_EQ(static_cast<double>(info.savedRelicsSpent), 340);
  EXPECT_TRUE(info.Favourite);
  EXPECT_TRUE(info.IsEnchanted());
  info.level = ZVDouble(20);  // bought on the client, not yet confirmed
  platform::Json saved = info.GetSaveDict();
  ArtifactInfo reloaded(Row());
  reloaded.LoadSaveDict(saved);
  EXPECT_DOUBLE_EQ(static_cast<double>(reloaded.level), 12);
  // The unset date was written by the save as well, and must come back as unset and not as a
  // disenchantment.
  EXPECT_FALSE(reloaded.IsDisenchanted());
  // A bad entry leaves the defaults.
  ArtifactInfo bad(Row());
  // Both keys are present but unreadable, which exercises the fallback values and not the skipping
  // of absent keys.
  bad.LoadSaveDict({{"level", "many"}, {"disenchantment_date", 5}});
  EXPECT_DOUBLE_EQ(static_cast<double>(bad.level), 0);
  EXPECT_FALSE(bad.IsDisenchanted());
}

}  // namespace
