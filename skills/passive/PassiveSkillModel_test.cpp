// Passive skills: thresholds, levelling, validation downwards, the bonus a level posts, the
// challenge tournament's starting levels and the save round trip.
#include <gtest/gtest.h>

#include "data/InfoDocs.h"
#include "skills/SkillsTestFixture.h"

namespace {

using skills_test::SkillsFixture;

// The fixture's row pays this skill by skill points, while the built-in row pays it by Gorak
// points. A test that loads a save gets the built-in rows back, so its thresholds and amounts are
// no longer those of the fixture.
constexpr PassiveSkillID kSkill = PassiveSkillID::SorcererSplashSkip;
// Has to equal the modifier ID the model posts under for kSkill, since Posted() finds the bonus by
// this text alone.
constexpr const char* kBonusId = "passiveSkill.SorcererSplashSkip";

// Replaces the skill tables with a small document whose numbers can be checked by hand. C0 is the
// threshold of level 1 and A0 the bonus at level 0, so level 2 needs 20 points and gives 2. The
// repeated SorcererSplashSkip row and the None row must leave the first row standing: the tests
// below still see a maximum of 3, not 9.
class PassiveSkillModelTest : public SkillsFixture {
 protected:
  void SetUp() override {
    SkillsFixture::SetUp();
    // The tables are emptied before InitModel so that the tests start from the document's rows
    // alone.
    passives->allParsedPassiveSkillInfos.clear();
    passives->allPassiveSkillInfos.clear();
    passives->passiveSkillToBonusIdDict.clear();
    // Thresholds 10, 20, 40 of skill points received; bonus 1, 1.5, 2, 3 per level.
    passives->InitModel(InfoDocs::ParseInfoDoc(
        "PassiveSkillInfo",
        "PassiveSkillID,UpgradeType,BonusType,TextSpriteIndex,MaxLevel,C0,C1,C2,C3,A0,A1,A2,A3\n"
        "SorcererSplashSkip,TotalSkillPoints,SorcererStageSkipMult,0,3,10,20,40,80,1,1.5,2,3\n"
        "SorcererSplashSkip,TotalPetLevels,GoldAll,0,9,1,1,1,1,1,1,1,1\n"
        "None,TotalPetLevels,GoldAll,0,9,1,1,1,1,1,1,1,1\n"));
  }
  // Reads just the modifier the model posted, so other bonuses of the same type can't hide a wrong
  // value.
  ZVDouble Posted() { return bonuses->GetBonusFromModifierID(kBonusId, BonusType::SorcererStageSkipMult); }
};

TEST_F(PassiveSkillModelTest, ALevelIsTakenAtItsThresholdAndNotOnePointBelow) {
  // The first threshold is 10: a total of 9 must be refused and exactly 10 accepted. The total is
  // compared with the threshold, not spent.
  player->currencies().skillPointsReceivedServer = 9;
  EXPECT_FALSE(passiveController->Upgrade(kSkill));
  player->currencies().skillPointsReceivedServer = 10;
  EXPECT_TRUE(passiveController->Upgrade(kSkill));
  EXPECT_EQ(passives->GetPassiveSkillLevel(kSkill), 1);
  // Level 1 reads A1, the second amount, because A0 belongs to level 0.
  EXPECT_EQ(Posted(), ZVDouble(1.5));
  // The reduction is a factor on every threshold: 0.75 of 20 is 15.
  Post(BonusType::PassiveSkillCostReduction, 0.75, "Cheaper");
  EXPECT_EQ(passives->GetPassiveSkillNextUpgradeCost(kSkill), 15);
  // With the 0.75 factor the last threshold is 60, so 1000 points would pay for a fourth level as
  // well; MaxLevel alone stops the climb at 3.
  player->currencies().skillPointsReceivedServer = 1000;
  EXPECT_TRUE(passiveController->PerformMultiUpgrade(kSkill));
  EXPECT_EQ(passives->GetPassiveSkillLevel(kSkill), 3);  // the maximum, though a threshold is left
  EXPECT_FALSE(passives->CanUpgrade(kSkill));
  // At the maximum there is no next level to measure against, and -1 stands for that instead of a
  // fraction.
  EXPECT_EQ(passives->GetProgress(kSkill), -1);
}

TEST_F(PassiveSkillModelTest, AThresholdIsTheCeilingOfTheReductionsTimesTheCost) {
  PassiveSkillInfo* info = passives->GetPassiveSkillInfo(kSkill);
  ASSERT_NE(info, nullptr);
  // Written straight into the model's record through the pointer. The fourth cost becomes 100, so
  // a factor reads as a percentage in the cases below.
  info->upgradeCosts = {10, 20, 40, 100};
  struct Case {
    const char* name;
    // Zero marks a case that posts nothing, so this table can't express a real factor of 0.
    double reduction;  // 0: nothing posted
    double sorcerer;
    int expected;
  } cases[] = {
      {"nothing posted: the row's cost", 0, 0, 100},
      {"0.85 of 100", 0.85, 0, 85},
      {"a third, rounded up", 1.0 / 3, 0, 34},
      {"the sorcerer's reduction multiplies", 0.85, 0.5, 43},
      {"the sorcerer's alone", 0, 0.2, 20},
      {"a negative factor makes the level free", -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.reduction != 0) Post(BonusType::PassiveSkillCostReduction, c.reduction, "Cheaper");
    if (c.sorcerer != 0) Post(BonusType::SorcererPassiveSkillCostReduction, c.sorcerer, "Sorcerer");
    // Index 3 picks the fourth cost, 100. Both factors are multiplied before rounding: 0.85 * 0.5
    // * 100 is 42.5, which goes up to 43. A factor of -1 would give -100, and the result stops at
    // 0.
    EXPECT_EQ(passives->GetPassiveSkillUpgradeCost(info, 3), c.expected);
    // Both modifiers go after each case; otherwise the 0.85 of one row would still be lowering the
    // cost in the next.
    bonuses->RemoveBonus("Cheaper", true);
    bonuses->RemoveBonus("Sorcerer", true);
  }
}

TEST_F(PassiveSkillModelTest, ValidationOnlyLowersAndALevelOfZeroWithdrawsTheBonus) {
  // Exactly the third threshold, so the climb ends at level 3 and the first case below has nothing
  // to lower.
  player->currencies().skillPointsReceivedServer = 40;
  passiveController->PerformMultiUpgrade(kSkill);
  ASSERT_EQ(passives->GetPassiveSkillLevel(kSkill), 3);
  std::vector<PassiveSkillID> validated;
  platform::Connection c = passives->PassiveSkillLevelValidatedDelegate.Connect(
      [&](PassiveSkillID id) { validated.push_back(id); });
  // The cases run in order on one model, and events counts all notices so far. 40 still holds
  // level 3; 25 covers 20 but not 40, so the level drops to 2; 100 would pay for level 3 but
  // validation doesn't raise; 0 drops to level 0 with the second notice.
  struct Case {
    int total;
    int level;
    ZVDouble posted;
    size_t events;
  } cases[] = {{40, 3, ZVDouble(3), 0}, {25, 2, ZVDouble(2), 1}, {100, 2, ZVDouble(2), 1},
               {0, 0, ZVDouble(1), 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.total);
    player->currencies().skillPointsReceivedServer = k.total;
    passives->ValidateLevel(kSkill);
    EXPECT_EQ(passives->GetPassiveSkillLevel(kSkill), k.level);
    // Asks for the whole type rather than the model's own modifier: once the bonus is withdrawn
    // the total must be back at the neutral factor 1.
    EXPECT_EQ(bonuses->GetBonus(BonusType::SorcererStageSkipMult), k.posted);
    EXPECT_EQ(validated.size(), k.events);
  }
}

TEST_F(PassiveSkillModelTest, ChallengeLevelsAddToTheSavedLevelAndAreNeverValidated) {
  player->currencies().skillPointsReceivedServer = 10;
  passiveController->Upgrade(kSkill);
  player_test::g_challenge = true;
  // The hook gives 2 for whichever skill is asked, so the level read during the challenge is the
  // saved 1 plus 2.
  SkillHooks::Get().challengePassiveStartingLevel = [](std::string_view) { return 2; };
  EXPECT_EQ(passives->GetPassiveSkillLevel(kSkill), 3);
  // A total of 0 would take the saved level down to 0 outside the challenge, and the sum to 2.
  // Still reading 3 shows that validation left the saved part alone.
  player->currencies().skillPointsReceivedServer = 0;
  passives->ValidateLevel(kSkill);
  EXPECT_EQ(passives->GetPassiveSkillLevel(kSkill), 3);
  EXPECT_FALSE(passiveController->CheckAndAutoUpgrade(kSkill));
  // The save must hold 1, the player's own level. Writing the sum of 3 would carry the
  // tournament's levels into the normal game.
  Saved saved = SaveAll();
  EXPECT_EQ(saved.passives.AsJson()["allPassiveSkillIdLevels"]["SorcererSplashSkip"], 1);
}

TEST_F(PassiveSkillModelTest, SaveAndServerRoundTripsKeepTheLevelsAndPostTheirBonuses) {
  player->currencies().skillPointsReceivedServer = 20;
  passiveController->PerformMultiUpgrade(kSkill);
  Saved saved = SaveAll();
  platform::Json server = platform::Json::object();
  passives->SaveToServer(server);
  // The server key is the model's prefix followed by the skill's enum name, and the value is the
  // plain level.
  EXPECT_EQ(server["passiveSkillModel_SorcererSplashSkip"], 2);
  // Without this removal the bonus posted before the save would still be there, and the check
  // after the load would prove nothing.
  bonuses->RemoveBonus(kBonusId, true);
  SaveDict<ISavableGlobal> load(saved.passives.AsJson());
  passives->LoadFromSaveDict(load);  // the built-in rows come back with it
  EXPECT_EQ(passives->GetPassiveSkillLevel(kSkill), 2);
  // The amounts now come from the built-in row, not from the fixture's, so the test asks only for
  // more than the neutral 1.
  EXPECT_GT(Posted(), ZVDouble(1));
  // Text where a number belongs must read as level 0, replacing the 2 held until then.
  server["passiveSkillModel_SorcererSplashSkip"] = "lots";
  passives->LoadFromServer(server);
  EXPECT_EQ(passives->GetPassiveSkillLevel(kSkill), 0);
  platform::Json exported = platform::Json::object();
  passives->ExportToDict(exported);
  EXPECT_EQ(exported["passiveSkills"].size(), passives->allPassiveSkillInfos.size());
}

TEST_F(PassiveSkillModelTest, BuiltInRowsGiveEverySkillRisingThresholds) {
  SaveDict<ISavableGlobal> none;
  // With the parsed rows gone, loading an empty save has to bring in the built-in ones.
  passives->allParsedPassiveSkillInfos.clear();
  passives->LoadFromSaveDict(none);
  EXPECT_EQ(passives->allPassiveSkillInfos.size(), 8u);
  for (const auto& [id, info] : passives->allPassiveSkillInfos) {
    SCOPED_TRACE(std::string(EnumName(id)));
    // One cost per level is enough, but the amounts need one more because level 0 has its own: a
    // maximum of 3 needs three costs and at least four amounts.
    EXPECT_GE(info.upgradeCosts.size(), static_cast<size_t>(info.maxLevel));
    EXPECT_GT(info.bonusLevelValues.size(), static_cast<size_t>(info.maxLevel));
    EXPECT_TRUE(std::is_sorted(info.upgradeCosts.begin(), info.upgradeCosts.end()));
  }
}

// The shipped rows pay each skill by the total its row is redrawn on: fewer monsters by the skill
// points received, the sorcerer's leap by the Gorak points.
TEST_F(PassiveSkillModelTest, BuiltInRowsArePaidByTheTotalTheirRowsFollow) {
  SaveDict<ISavableGlobal> none;
  passives->allParsedPassiveSkillInfos.clear();
  passives->LoadFromSaveDict(none);
  struct Case {
    PassiveSkillID id;
    bool bySkillPoints;  // else by Gorak points
  } cases[] = {{PassiveSkillID::LessMonsters, true}, {PassiveSkillID::SorcererSplashSkip, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.id)));
    const int first = passives->GetPassiveSkillNextUpgradeCost(c.id);
    // A first threshold of 0 would be met by an empty total, and the refusal checked further down
    // could not be told from a wrong currency.
    ASSERT_GT(first, 0);
    auto& wallet = player->currencies();
    // The right total sits exactly on the threshold and the other at 0; below they are swapped, so
    // only the choice of total decides the outcome.
    wallet.skillPointsReceivedServer = c.bySkillPoints ? first : 0;
    wallet.gorakPoints = c.bySkillPoints ? 0 : first;
    EXPECT_EQ(passives->GetPassiveSkillCurrency(c.id), first);
    EXPECT_TRUE(passives->CanUpgrade(c.id));
    // The other total alone takes no level.
    wallet.skillPointsReceivedServer = c.bySkillPoints ? 0 : first;
    wallet.gorakPoints = c.bySkillPoints ? first : 0;
    EXPECT_FALSE(passives->CanUpgrade(c.id));
  }
  // Each row redraws on the events of one total; the document pays it by that total, or the
  // row would stand still while its total moves.
  struct Follows {
    PassiveSkillID id;
    PassiveSkillUpgradeType paidBy;
  } follows[] = {
      {PassiveSkillID::RaidCardPower, PassiveSkillUpgradeType::TotalCardLevels},
      {PassiveSkillID::PetSplashSkip, PassiveSkillUpgradeType::TotalPetLevels},
      {PassiveSkillID::ClanShipSplashSkip, PassiveSkillUpgradeType::TotalHelperMasteries},
      {PassiveSkillID::SorcererSplashSkip, PassiveSkillUpgradeType::TotalGorakPoints},
      {PassiveSkillID::LessMonsters, PassiveSkillUpgradeType::TotalSkillPoints},
      {PassiveSkillID::SilentMarch, PassiveSkillUpgradeType::MaxStageReached},
      {PassiveSkillID::DaggerSplashSkip, PassiveSkillUpgradeType::TotalCraftingShardsSpent},
      {PassiveSkillID::AlchemistSplashSkip, PassiveSkillUpgradeType::TotalPassiveLevels}};
  for (const Follows& f : follows) {
    SCOPED_TRACE(std::string(EnumName(f.id)));
    const PassiveSkillInfo* info = passives->GetPassiveSkillInfo(f.id);
    // Stops the test here, because the next line reads through the pointer.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->passiveSkillUpgradeType, f.paidBy);
  }
}

}  // namespace
