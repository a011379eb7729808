/*
 * Checks the enemy and area models against the built-in documents and against small ones written
 * inline. The fixture has already loaded the models when a test starts, so a test that brings its
 * own rows parses them, lowers isInit and calls OnGameLoaded again. The others work on the health
 * a part gets, the reading of part rows and the conversion of atlas frames.
 */
#include "raid/RaidEnemyModel.h"

#include <gtest/gtest.h>

#include "data/InfoDocs.h"
#include "raid/RaidAreaModel.h"
#include "raid/RaidTestFixture.h"
#include "testing/LogCapture.h"

namespace {

class RaidEnemyModelTest : public raid_test::RaidFixture {};

TEST_F(RaidEnemyModelTest, BuiltInDocumentsLoad) {
  // Every lord that is fought has its row, the practice panel's training lord too.
  EXPECT_EQ(enemies->allRaidEnemyInfo.size(), 10u);
  // EnemyPractice is -1 and EnemyGlobalBoss 9, so the walk covers eleven values and crosses None
  // at 0; without it ten remain, the row count checked above.
  for (int e = static_cast<int>(RaidEnemy::EnemyPractice);
       e <= static_cast<int>(RaidEnemy::EnemyGlobalBoss); ++e) {
    if (static_cast<RaidEnemy>(e) == RaidEnemy::None) continue;
    SCOPED_TRACE(e);
    EXPECT_NE(enemies->GetRaidEnemyInfo(static_cast<RaidEnemy>(e)), nullptr);
  }
  EXPECT_EQ(enemies->GetAllParsedRaidEnemyPartInfo().size(), 65u);
  EXPECT_EQ(enemies->allParsedRaidEnemyLayout.size(), 65u);
  EXPECT_EQ(enemies->textureDimensions, std::make_pair(1024, 1024));
  EXPECT_EQ(areas->allRaidAreaInfo.size(), 7u);
  const RaidEnemyInfo* info = enemies->GetRaidEnemyInfo(RaidEnemy::Enemy4);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->BonusInfos.size(), 8u);
  EXPECT_EQ(enemies->AllRaidEnemyEnchantmentInfos.front(), RaidBonusInfo(BonusType::None, 0));
  EXPECT_EQ(RaidEnemyModel::GetNameKey(RaidEnemy::Enemy3), "RAID_ENEMY_NAME_Enemy3");
}

TEST_F(RaidEnemyModelTest, EnemyRowDefaultsAndDistinctBonuses) {
  testing_support::LogCapture logs;
  // The first row has no EnemyID and is dropped, so four rows give three lords. Enemy2 and Enemy3
  // carry the same bonus, which has to come back once.
  enemies->ParseEnemyInfo(InfoDocs::ParseInfoDoc(
      "RaidEnemyInfo", "EnemyID,BonusTypeA,BonusAmountA\n,AllRaidDamage,1\nEnemy1,,\n"
                       "Enemy2,ArmorDamage,0.5\nEnemy3,ArmorDamage,0.5\n"));
  enemies->allRaidEnemyInfo.clear();
  enemies->isInit = false;
  enemies->OnGameLoaded();
  ASSERT_EQ(enemies->allRaidEnemyInfo.size(), 3u);
  const RaidEnemyInfo& plain = enemies->allRaidEnemyInfo.at(RaidEnemy::Enemy1);
  EXPECT_EQ(plain.ColorHex, "#FFFFFF");
  EXPECT_FLOAT_EQ(plain.BaseHPMult, 1);
  EXPECT_DOUBLE_EQ(plain.ArmorLegsMult, 1);
  EXPECT_EQ(plain.BonusInfos[0].bonusType, BonusType::None);
  const auto bonuses = enemies->GetAllEnemyBonuses(true);
  ASSERT_EQ(bonuses.size(), 2u);
  EXPECT_EQ(bonuses[1], RaidBonusInfo(BonusType::ArmorDamage, 0.5));
}

TEST_F(RaidEnemyModelTest, PartHitPoints) {
  const RaidEnemyInfo* info = enemies->GetRaidEnemyInfo(RaidEnemy::Enemy1);
  ASSERT_NE(info, nullptr);
  auto row = [&](RaidEnemyPart p) { return *enemies->GetParsedPartInfo(p); };
  ServerVarsModel::uniqueGorakLordArmParts = 4;
  ServerVarsModel::uniqueGorakLordLegParts = 2;
  // The flag decides whether armour counts: with false an armour part gets no health, with true it
  // gets its multiplier times the 1000 passed in.
  EXPECT_DOUBLE_EQ(info->GetPartHP(row(RaidEnemyPart::ArmorHead), false, 1000), 0);
  EXPECT_DOUBLE_EQ(info->GetPartHP(row(RaidEnemyPart::ArmorHead), true, 1000),
                   info->ArmorHeadMult * 1000);
  // A hand draws on the arms' multiplier, and the arm count of 4 splits it: a multiplier of 1
  // would give 1000 / 4 = 250.
  EXPECT_DOUBLE_EQ(info->GetPartHP(row(RaidEnemyPart::BodyHandRight), false, 1000),
                   info->BodyArmsMult * 1000 / 4);
  EXPECT_DOUBLE_EQ(info->GetPartHP(row(RaidEnemyPart::BodyLegUpperLeft), false, 1000),
                   info->BodyLegsMult * 1000 / 2);
  EXPECT_DOUBLE_EQ(info->GetPartHP(row(RaidEnemyPart::BodyFinger1Left), true, 1000), 0);
  // A count of 0 from the server would divide by zero: it counts as one part.
  testing_support::LogCapture logs;
  ServerVarsModel::uniqueGorakLordArmParts = 0;
  EXPECT_DOUBLE_EQ(info->GetPartHP(row(RaidEnemyPart::BodyArmUpperLeft), false, 1000),
                   info->BodyArmsMult * 1000);
  EXPECT_TRUE(logs.Contains("uniqueGorakLordArmParts"));
}

TEST_F(RaidEnemyModelTest, PartRowReadings) {
  for (const ParsedRaidEnemyPartInfo& row : enemies->GetAllParsedRaidEnemyPartInfo()) {
    SCOPED_TRACE(std::string(EnumName(row.Part)));
    const int v = static_cast<int>(row.Part);
    // Hands are positions 11 and 12 with three layers each, from 3 + 3 * 11 = 36 up to 3 + 3 * 12
    // + 2 = 41.
    EXPECT_EQ(row.IsHand(), v >= 36 && v <= 41);
  }
  // A blank entry and a name outside the enum are skipped, and the rest keep their order.
  EXPECT_EQ(ParsedRaidEnemyPartInfo::ParseLinkedParts("BodyHead, ,ArmorHead,Tail"),
            (std::vector<RaidEnemyPart>{RaidEnemyPart::BodyHead, RaidEnemyPart::ArmorHead}));
}

TEST_F(RaidEnemyModelTest, RotatedAtlasFrame) {
  enemies->ParseLayout(R"({"meta":{"size":{"w":256,"h":512}},"frames":{
    "BodyHead":{"filename":"a.png","rotated":true,"frame":{"x":10,"y":20,"w":40,"h":100}}}})");
  const RaidEnemyLayout* layout = enemies->GetRaidEnemyLayout(RaidEnemyPart::BodyHead);
  ASSERT_NE(layout, nullptr);
  // A rotated frame swaps its sides, 40 x 100 becoming 100 x 40. The y value is then counted from
  // the bottom of the atlas, using the swapped height: 512 - 20 - 40 = 452.
  EXPECT_EQ(layout->point, std::make_pair(10.0f, 452.0f));
  EXPECT_EQ(layout->size, std::make_pair(100.0f, 40.0f));
  testing_support::LogCapture logs;
  EXPECT_EQ(enemies->GetRaidEnemyLayout(RaidEnemyPart::ArmorHead), nullptr);
  enemies->ParseLayout("not json");
  EXPECT_TRUE(enemies->allParsedRaidEnemyLayout.empty());
}

TEST_F(RaidEnemyModelTest, AreaRowsAndColours) {
  testing_support::LogCapture logs;
  areas->ParseAreaInfo(InfoDocs::ParseInfoDoc(
      "RaidAreaInfo", "AreaID,OverlayColor,BonusTypeA,BonusAmountA\nArea1,#00000080,BurstDamage,1\n"
                      "Area2,,BurstDamage,1\nArea3,not a colour,,\n"));
  areas->isInit = false;
  areas->OnGameLoaded();
  const RaidAreaInfo* plain = areas->GetRaidAreaInfo(RaidArea::Area2);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->FogBackColorMin, "#FFFFFF00");
  EXPECT_EQ(plain->IconCount, 0);
  // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 = 0.502, hence the tolerance.
  EXPECT_NEAR(areas->GetRaidAreaOverlayColor(RaidArea::Area1).a, 0.5f, 0.01f);
  EXPECT_EQ(areas->GetRaidAreaOverlayColor(RaidArea::Area3).a, 0.0f);
  EXPECT_EQ(areas->GetRaidAreaOverlayColor(RaidArea::None).a, 0.0f);
  EXPECT_TRUE(logs.Contains("None does not exist in the allRaidAreaInfo dictionary!"));
  // Area1 and Area2 have equal bonuses, which count once; the empty cells of Area3 add nothing
  // when the argument is false.
  EXPECT_EQ(areas->GetAllAreaBonuses(false).size(), 1u);
  EXPECT_EQ(RaidAreaModel::GetRaidAreaBackgroundPath(RaidArea::Area2),
            "Prefabs/RaidAreas/RaidArea2BG");
}

}  // namespace
