/*
 * Checks how raid data is parsed, advanced, copied and refused, then how ClanRaidModel builds
 * blueprints and spreads random damage. The first cases pass small dictionaries to
 * RaidData::TryParse and look at the resulting fields, with LogCapture in place where an error
 * message is expected. The later ones read the blueprint JSON directly and compare sums over its
 * parts with the totals. Server variables and the random generator are shared state, so a case
 * that depends on them sets them first.
 */
#include "raid/RaidData.h"

#include <gtest/gtest.h>

#include "foundation/ZVToolCollections.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidTestFixture.h"
#include "testing/LogCapture.h"

namespace {

using raid_test::Json;

class RaidDataTest : public raid_test::RaidFixture {};

TEST_F(RaidDataTest, EmptyDictionaryGivesDefaults) {
  auto data = RaidData::TryParse(Json::object(), RaidType::Clan);
  EXPECT_EQ(data->Area, RaidArea::None);
  EXPECT_TRUE(data->RaidAreaBonuses.empty());
  EXPECT_TRUE(data->Blueprints.empty());
  EXPECT_TRUE(data->Sequence->empty());
  EXPECT_EQ(data->GorakLordIndex, 0);
  EXPECT_EQ(data->CurrentGorakLord, nullptr);
  EXPECT_FALSE(data->IsFightable());
  // Ten enemies with eight target parts each come from the enum tables in the constructor, not
  // from the dictionary.
  EXPECT_EQ(data->MonsterTargetInfo.size(), 10u);
  EXPECT_EQ(data->MonsterTargetInfo.at(RaidEnemy::Enemy1)->size(), 8u);
}

TEST_F(RaidDataTest, SequenceWalksItsBlueprints) {
  // The 3 among the bonuses and the "junk" among the blueprints are malformed on purpose and must
  // be skipped. Enemy1 stands twice in the sequence but needs only one blueprint.
  const Json dict{{"area_id", "Area2"},
                  {"bonuses", Json::array({Json{{"BonusType", "BurstDamage"}, {"BonusAmount", 0.2}}, 3})},
                  {"blueprints", Json::array({Blueprint(100, 10, 0, "Enemy1"),
                                              Blueprint(200, 10, 0, "Enemy2"), "junk"})},
                  {"sequence", Json::array({"Enemy1", "Enemy2", "Enemy1"})},
                  {"currentIndex", 1},
                  {"current", Blueprint(150, 10, 0, "Enemy2")}};
  auto data = RaidData::TryParse(dict, RaidType::Clan);
  EXPECT_EQ(data->Area, RaidArea::Area2);
  ASSERT_EQ(data->RaidAreaBonuses.size(), 1u);
  EXPECT_TRUE(data->IsFightable());
  // 150 is the value given to the current entry; Enemy2's blueprint was made with 200, so the lord
  // was not rebuilt from it.
  EXPECT_DOUBLE_EQ(data->CurrentGorakLord->CurrentHP(), 150);
  // Moves from index 1 to 2, where the sequence names Enemy1 again.
  data->SetupNextGorakLord();
  EXPECT_EQ(data->GorakLordIndex, 2);
  EXPECT_EQ(data->CurrentGorakLord->EnemyID, RaidEnemy::Enemy1);
  testing_support::LogCapture logs;
  // The next index would be 3, equal to the sequence's size, so the call logs and leaves the index
  // at 2.
  data->SetupNextGorakLord();
  EXPECT_EQ(data->GorakLordIndex, 2);
  EXPECT_TRUE(logs.Contains("Cannot setup next goraklord."));
  // A copy shares the sequence and owns its lord.
  RaidData copy(*data);
  // Added after the copy was made: a size of 4 seen through the copy proves that both hold one
  // list.
  data->Sequence->push_back(RaidEnemy::Enemy2);
  EXPECT_EQ(copy.Sequence->size(), 4u);
  EXPECT_NE(copy.CurrentGorakLord.get(), data->CurrentGorakLord.get());
  EXPECT_EQ(copy.globalPhase, GlobalRaidPhase::None);
  // A global fight's copy keeps its phase, which its timing and damage rules read.
  const RaidData elite(RaidType::Global, GlobalRaidPhase::Elite);
  EXPECT_EQ(RaidData(elite).globalPhase, GlobalRaidPhase::Elite);
}

TEST_F(RaidDataTest, LordsWithoutBlueprintOrWithUnknownPartsAreRefused) {
  testing_support::LogCapture logs;
  Json bad = Blueprint(100, 10, 0, "Enemy1");
  // "Wing" names no part, so a blueprint that is otherwise good gains one unknown entry.
  bad["parts"].push_back(Json{{"part_id", "Wing"}, {"current_hp", 1}, {"total_hp", 1}});
  struct Case {
    const char* name;
    Json dict;
  };
  // Each case spoils one thing and keeps the rest valid, so a refusal has a single cause. In the
  // first two the current lord is good and the sequence is at fault; in the last the sequence is
  // covered and the current lord carries the unknown part.
  const Case cases[] = {
      {"sequence entry without a blueprint",
       Json{{"blueprints", Json::array({Blueprint(100, 10, 0, "Enemy1")})},
            {"sequence", Json::array({"Enemy1", "Enemy5"})},
            {"current", Blueprint(100, 10, 0, "Enemy1")}}},
      {"unknown enemy name", Json{{"blueprints", Json::array({Blueprint(100, 10, 0, "Enemy1")})},
                                  {"sequence", Json::array({"Enemy1", "Enemy42"})},
                                  {"current", Blueprint(100, 10, 0, "Enemy1")}}},
      {"unknown part", Json{{"blueprints", Json::array({bad})},
                            {"sequence", Json::array({"Enemy1"})},
                            {"current", bad}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(RaidData::TryParse(c.dict, RaidType::Clan)->IsFightable());
  }
  auto data = RaidData::TryParse(cases[0].dict, RaidType::Clan);
  // Index 1 is in range but names Enemy5, which has no blueprint, so the lord parsed from the
  // current entry must go.
  EXPECT_FALSE(data->SetGoraklordFromBlueprint(1));
  EXPECT_EQ(data->CurrentGorakLord, nullptr);
}

TEST_F(RaidDataTest, LocalBlueprints) {
  ServerVarsModel::uniqueGorakLordArmParts = 4;
  ServerVarsModel::uniqueGorakLordLegParts = 2;
  const RaidEnemyInfo* info = enemies->GetRaidEnemyInfo(RaidEnemy::Enemy2);
  ASSERT_NE(info, nullptr);
  Json full = ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::Enemy2, true, 1000, 1);
  EXPECT_EQ(full["parts"].size(), 16u);
  EXPECT_DOUBLE_EQ(full["current_hp"].get<double>(), full["total_hp"].get<double>());
  // BaseHPMult is a float, so the product is rounded; the tolerance absorbs that.
  EXPECT_NEAR(full["total_hp"].get<double>(), info->BaseHPMult * 1000, 1e-3);
  Json bare = ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::Enemy2, false, 1000, 1);
  EXPECT_EQ(bare["parts"].size(), 8u);
  // None has no enemy row: the list of parts stays empty and the base health of 500 comes back
  // unscaled.
  Json unknown = ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::None, true, 500, 1);
  EXPECT_TRUE(unknown["parts"].empty());
  EXPECT_DOUBLE_EQ(unknown["total_hp"].get<double>(), 500);
  // Sorted keys would put current_hp first, so this shows that the JSON keeps insertion order.
  EXPECT_EQ(std::string(full.begin().key()), "enemy_id");
  // A lord entering damaged: armour absorbs first, only body damage lowers its health.
  ZVTool::SharedRandom().seed(7);
  Json hurt = ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::Enemy2, true, 1000, 0.5f);
  double body = 0, bodyTotal = 0;
  for (const Json& part : hurt["parts"]) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (part["part_id"].get<std::string>().rfind("Body", 0) == 0) {
      body += part["current_hp"].get<double>();
      bodyTotal += part["total_hp"].get<double>();
    }
  }
  EXPECT_NEAR(hurt["total_hp"].get<double>() - hurt["current_hp"].get<double>(), bodyTotal - body,
              1e-6);
  GorakLordInfo lord(hurt, 1);
  // Every part name the generator writes must be one that GorakLordInfo knows.
  EXPECT_EQ(lord.UnknownPartEntries(), 0);
}

TEST_F(RaidDataTest, RandomDamageEndsWhenTheSequenceIsSpent) {
  // The budget counts a part the sequence never visits: once the sixteen are spent the loop
  // must still end.
  Json parts = Json::array({Json{{"part_id", "BodyHead"}, {"current_hp", 10}, {"total_hp", 10}},
                            Json{{"part_id", "BodyChestLower"}, {"current_hp", 1e6}, {"total_hp", 1e6}}});
  // The parts hold 1000010 points together, but only the head's 10 can be dealt.
  const double dealt = ClanRaidModel::ApplyRandomDamage(parts, 0.0);
  EXPECT_DOUBLE_EQ(dealt, 10);
  EXPECT_DOUBLE_EQ(parts[0]["current_hp"].get<double>(), 0);
  Json small = Json::array({Json{{"part_id", "ArmorHead"}, {"current_hp", 30}, {"total_hp", 30}},
                            Json{{"part_id", "BodyHead"}, {"current_hp", 60}, {"total_hp", 60}}});
  // 90 to deal, below 100: one chunk, armour first.
  EXPECT_DOUBLE_EQ(ClanRaidModel::ApplyRandomDamage(small, 0.0), 60);
}

}  // namespace
