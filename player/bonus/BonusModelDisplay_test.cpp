/*
 * Checks the texts, expected values and exports that BonusModel derives from its totals. Each test
 * builds a model, either from the few rows in kDisplay or from the built-in document, posts
 * bonuses where it needs them, and compares the output. Expected numbers are mostly built with the
 * same formatter the engine uses, so the tests pin how a text is put together and not how a number
 * is rounded. Words come from the built-in English table, which the fixture loads before each test
 * body.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "player/bonus/BonusModel.h"
#include "player/bonus/BonusTestFixture.h"

namespace {

using bonus_test::BonusFixture;

// The texts come from the built-in English table.
class DisplayTest : public BonusFixture {
 protected:
  // The base fixture is set up first, then the English table is parsed, because the texts compared
  // below are looked up in it.
  void SetUp() override {
    BonusFixture::SetUp();
    LocalizationModel::ParseLocalizationInfoDocFromJSON(Language::English);
  }
};

// One row per display flag.
constexpr const char* kDisplay =
    "AllUpgradeCost,None,True,True,True,,,,,,\n"  // additive, subtracted, percent
    "CritChance,Damage,True,,True,,,,,,\n"        // additive, percent
    "BossTimerDuration,None,True,,,True,,,,,\n"   // additive, seconds
    "StageSkip,None,True,,,,,,,,\n"               // additive
    "TapDamage,Damage,,,,,,,,,\n"                 // multiplied
    "AllDamage,Damage,,,,,,,,True,\n"             // multiplied with offset factors
    "AutoBuyHeroes,None,True,,,,True,True,,,\n"   // flag: nothing shown but colour
    "ManaRegen,None,True,,,,True,,,,\n"           // no operator
    "DamagePerMaxStage,Damage,,,,,,,,,\n";

// Counterpart of the engine's own helper, with the same flag; a different flag here would make the
// expected texts differ for reasons unrelated to the test.
std::string Short(double value) {
  return ZVTool::ShowDoubleInShortString(ZVDouble(value), true);
}

// Amounts are passed in directly, so the table exercises the flags without posting anything.
// Percent rows expect the amount times 100: 0.25 becomes 25%.
TEST_F(DisplayTest, ValueTextsFollowTheDisplayFlags) {
  BonusModel* model = MakeModel(kDisplay);
  const std::string seconds = LocalizationModel::GetLocalizedString("SECONDS_SHORT");
  struct Case {
    const char* name;
    BonusType type;
    double amount;
    const char* colour;
    bool showOperator;
    std::string expected;
  };
  // Each row singles out one flag or combination. StageSkip at -3 expects no separate operator,
  // since the number brings its own minus, while AllUpgradeCost at -0.25 expects a plus and an
  // unsigned number.
  const Case cases[] = {
      {"subtracted positive", BonusType::AllUpgradeCost, 0.25, "", true, "-" + Short(25) + "%"},
      {"subtracted negative shows plus and no sign", BonusType::AllUpgradeCost, -0.25, "", true,
       "+" + Short(25) + "%"},
      {"additive percent", BonusType::CritChance, 0.05, "", true, "+" + Short(5) + "%"},
      {"additive negative carries its own sign", BonusType::StageSkip, -3, "", true, Short(-3)},
      {"seconds", BonusType::BossTimerDuration, 2, "", true, "+" + Short(2) + seconds},
      {"multiplied", BonusType::TapDamage, 3, "", true, "x" + Short(3)},
      {"multiplied with offset factors", BonusType::AllDamage, 0.5, "", true, "+" + Short(0.5)},
      {"operator asked off", BonusType::TapDamage, 3, "", false, Short(3)},
      {"hidden value keeps colour and closing tag", BonusType::AutoBuyHeroes, 1, "<#FFFFFF>", true,
       "<#FFFFFF></color>"},
      {"hidden operator", BonusType::ManaRegen, 2, "", true, Short(2)},
      {"per-stage factor keeps its digits", BonusType::DamagePerMaxStage, 1.0001, "", true,
       "x1.0001"},
      {"colour wraps", BonusType::TapDamage, 2, "<#F9D224>", true,
       "<#F9D224>x" + Short(2) + "</color>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(model->GetBonusDisplayStringPrefix(c.amount, c.type, c.colour, c.showOperator),
              c.expected);
  }
  // From here on the overloads that read the current total are used. TapDamage is multiplied and
  // has no other source, so posting 4 makes the total 4.
  model->ModifyBonus(BonusType::TapDamage, 4, "a");
  EXPECT_EQ(model->GetBonusDisplayString(BonusType::TapDamage, ""),
            "x" + Short(4) + " " + LocalizationModel::GetLocalizedString("BONUS_TapDamage"));
  EXPECT_EQ(model->Find(BonusType::TapDamage)->GetOperatorDisplay(), "x");
}

TEST_F(DisplayTest, BuiltInTextsNameAndDescribeEveryType) {
  BonusModel* model = MakeModel();
  // Starts at 1 to leave out None, which has no texts.
  for (int i = 1; i < kBonusTypeCount; ++i) {
    auto type = static_cast<BonusType>(i);
    SCOPED_TRACE(EnumName(type));
    std::string id = "BONUS_" + std::string(EnumName(type));
    EXPECT_TRUE(LocalizationModel::HasLocalizationStringID(id, Language::English));
    EXPECT_TRUE(LocalizationModel::HasLocalizationStringID(
        "BONUS_DESC_" + std::string(EnumName(type)), Language::English));
    EXPECT_FALSE(model->GetBonusDescDisplayString(type).empty());
  }
  // TapDamage has no case of its own in the description code, so its text must contain the type's
  // localised name.
  EXPECT_NE(model->GetBonusDescDisplayString(BonusType::TapDamage)
                .find(model->GetBonusDisplayStringPostfix(BonusType::TapDamage)),
            std::string::npos);
}

TEST_F(DisplayTest, DescriptionsTakeTheirOwnArguments) {
  BonusModel* model = MakeModel();
  // Replacing the hooks after the model exists is enough, as they are called each time a
  // description is built.
  BonusHooks::Get().loginStreakCapped = [] { return 12; };
  GameFacts::Get().seasonalMaxStageReached = [] { return 4321; };
  EXPECT_NE(model->GetBonusDescDisplayString(BonusType::DamagePerConsecutiveLoginDay).find("12"),
            std::string::npos);
  EXPECT_NE(model->GetBonusDescDisplayString(BonusType::DamagePerMaxStage).find("4321"),
            std::string::npos);
  // The number comes from the server variable, formatted without decimals.
  EXPECT_NE(model->GetBonusDescDisplayString(BonusType::DamagePerManaCap).find("5000"),
            std::string::npos);
  // Taken before challenge mode is switched on below; the later comparison needs the ordinary
  // text.
  const std::string normal = model->GetBonusDescDisplayString(BonusType::DamagePerATParticipation);
  GameFacts::Get().isInChallengeMode = [] { return true; };
  const std::string challenge =
      model->GetBonusDescDisplayString(BonusType::DamagePerATParticipation);
  // The formatted result equals the raw table entry, so this text must not use the argument it is
  // given.
  EXPECT_EQ(challenge, LocalizationModel::GetLocalizedString(
                           "BONUS_DESC_DamagePerATParticipation_CHALLENGE_TOURNAMENT"));
  EXPECT_NE(normal, challenge);
  EXPECT_EQ(model->GetRaidBonusTitleString(BonusType::ArmDamage, true),
            LocalizationModel::GetLocalizedString("RAID_BONUS_TITLE_POS_ArmDamage"));
}

TEST_F(DisplayTest, ExpectedValuesForTheGoldAndSpawnFormulas) {
  BonusModel* model = MakeModel();
  // Built-in defaults: a 0.01 chance of ten times the gold.
  EXPECT_NEAR(model->GetAverage10xGold(BonusType::Goldx10Chance), 1.09f, 1e-6);
  // No default is posted to the boss chance, so p is 0 and the factor is 1 + 9 x 0 = 1.
  EXPECT_FLOAT_EQ(model->GetAverage10xGold(BonusType::BossGoldx10Chance), 1.0f);
  // A type that is no gold chance gives the neutral factor and the log entry checked next.
  EXPECT_FLOAT_EQ(model->GetAverage10xGold(BonusType::TapDamage), 1.0f);
  EXPECT_TRUE(log_.Contains("Bonus type TapDamage is not a valid Gold Chance bonus type"));

  // No jackpot chance: a factor of 1 whatever the jackpot is.
  model->ModifyBonus(BonusType::JackpotGold, 50, "jackpot");
  EXPECT_EQ(model->GetAverageJackpotGold(), ZVDouble(1));
  model->ModifyBonus(BonusType::JackpotGoldChance, 0.1, "chance");
  // The jackpot of 50 is still posted, so the expected mean is 5 - 0.1 + 1 = 5.9.
  EXPECT_NEAR(static_cast<double>(model->GetAverageJackpotGold()), 0.1 * 50 - 0.1 + 1, 1e-12);

  EXPECT_EQ(model->GetRadeduvozeMultiplier(), ZVDouble(15));
  model->ModifyBonus(BonusType::ChestAmount, 2, "chest");
  // ChestAmount is a multiplied type that starts at 1, so a post of 2 doubles the 15 read before.
  EXPECT_EQ(model->GetRadeduvozeMultiplier(), ZVDouble(30));

  // (2 + 4) x 0.5 x 0.01 + 1 with the default chance and count.
  EXPECT_NEAR(model->GetAverageMultiMonsterSpawn(), 1.03f, 1e-6);
}

TEST_F(DisplayTest, TheSupportExportListsEverySkipTotalInEnglish) {
  BonusModel* model = MakeModel();
  model->ModifyBonus(BonusType::StageSkip, 3, "skip");
  platform::Json exported = platform::Json::object();
  model->ExportToDict(exported);
  const platform::Json& stats = exported["splashStats"];
  // The count also shows that all 24 names differ in English, since two equal names would share
  // one key.
  EXPECT_EQ(stats.size(), 24u);
  EXPECT_EQ(stats[LocalizationModel::GetLocalizedString("BONUS_StageSkip", Language::English)],
            Short(3));
  // Nothing is posted to this type; it is multiplied, so its neutral total is 1 and not 0.
  EXPECT_EQ(stats[LocalizationModel::GetLocalizedString("BONUS_GorakSkipMult", Language::English)],
            Short(1));

  platform::Json one = platform::Json::object();
  // The type serves as its own modifier: 3 x 3 = 9, in scientific form.
  model->ExportSplashStat(one, BonusType::StageSkip, BonusType::StageSkip, true, true);
  EXPECT_EQ(one.begin().value(), ZVTool::ShowDoubleInScientific(ZVDouble(9), 3));
  // The same type writes to the same key, so the entry is replaced by 3 + 3 = 6 and the size stays
  // 1.
  model->ExportSplashStat(one, BonusType::StageSkip, BonusType::StageSkip, false, false);
  EXPECT_EQ(one.size(), 1u);
  EXPECT_EQ(one.begin().value(), Short(6));
}

TEST_F(DisplayTest, TheDebugListingShowsSourcesByName) {
  BonusModel* model = MakeModel(kDisplay);
  // Posted in reverse alphabetical order, so the listing can only match if it sorts by identifier
  // and not by time of posting.
  model->ModifyBonus(BonusType::TapDamage, 2, "zeta");
  model->ModifyBonus(BonusType::TapDamage, 3, "alpha");
  std::string listing = model->DebugGetAllBonuses();
  const std::string expected =
      "<line-height=50%>\n</line-height>TapDamage " + std::string(ZVConst::COLORHEX_PERK_GREEN) +
      Short(6) + "</color>\n   <#CCCCCC>[alpha]  </color>" + ZVConst::COLORHEX_LEVEL + Short(3) +
      "</color>\n   <#CCCCCC>[zeta]  </color>" + ZVConst::COLORHEX_LEVEL + Short(2) + "</color>\n";
  // Searched for as one block because the server defaults add sections for other types around it.
  EXPECT_NE(listing.find(expected), std::string::npos) << listing;
  // Types sort by name: the server defaults' CritChance comes before TapDamage.
  EXPECT_LT(listing.find("CritChance"), listing.find("TapDamage"));
}

}  // namespace
