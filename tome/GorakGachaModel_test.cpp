/*
 * Tests the summon model against the fixture's model instances and recorded transport. Table tests
 * either read the built-in documents or overwrite the model's public maps, and the progress and
 * bonus tests set the level directly. The request tests let SummonGacha send, inspect the recorded
 * request, feed a reply through Answer and then check the model, the souls and the research
 * points.
 */
#include "tome/GorakGachaModel.h"

#include <gtest/gtest.h>

#include "tome/TomeTestFixture.h"

namespace {

using platform::Json;

class GorakGachaModelTest : public tome_test::TomeFixture {
 protected:
  // Replaces the cost table with level-to-summons pairs. It bypasses ParseTables, so it must set
  // MaxSummonLevel by the same rule, highest row plus 1, or the top-level check would use a stale
  // maximum.
  void Levels(const std::map<int, int>& required) {
    gacha->AllGorakSummonLevelCostInfo.clear();
    int top = 0;
    for (const auto& [level, summons] : required) {
      gacha->AllGorakSummonLevelCostInfo[level] = {level, summons};
      top = std::max(top, level);
    }
    gacha->MaxSummonLevel = top + 1;
  }
};

TEST_F(GorakGachaModelTest, TheBuiltInTablesRead) {
  EXPECT_GE(gacha->GetBannerIds().size(), 4u);
  EXPECT_TRUE(gacha->GetDefaultBannerId().has_value());
  int low = 0, high = 0;
  ASSERT_TRUE(gacha->GetMinAndMaxRarityLevels(low, high));
  // Walks every level between the ends, so a gap in the rate table fails here with an empty
  // result.
  for (int level = low; level <= high; ++level) {
    SCOPED_TRACE(level);
    const auto chances = gacha->GetRarityChancesAtLevel(level);
    ASSERT_EQ(chances.size(), 5u);
    float sum = 0;
    for (const auto& [rarity, chance] : chances) sum += chance;
    EXPECT_NEAR(sum, 1.0f, 1e-5);
  }
  EXPECT_GT(gacha->MaxSummonLevel, 10);
}

TEST_F(GorakGachaModelTest, RarityChancesOfAMissingOrEmptyRowAreNone) {
  gacha->AllLevelGorakCardRateInfo[99] = {99, {{GorakCardRarity::Rarity0, 0}, {GorakCardRarity::Rarity1, 0},
                                               {GorakCardRarity::Rarity2, 0}, {GorakCardRarity::Rarity3, 0},
                                               {GorakCardRarity::Rarity4, 0}}};
  // Level 99 has a row whose weights are all 0 and level -7 has no row; both must give an empty
  // map, not zero chances or NaN.
  EXPECT_TRUE(gacha->GetRarityChancesAtLevel(99).empty());
  EXPECT_TRUE(gacha->GetRarityChancesAtLevel(-7).empty());
  // Rarities left out of the row count as weight 0, so Rarity0 gets 3 / (3 + 1) = 0.75 and Rarity2
  // is present with 0.
  gacha->AllLevelGorakCardRateInfo[98] = {98, {{GorakCardRarity::Rarity0, 3}, {GorakCardRarity::Rarity4, 1}}};
  const auto chances = gacha->GetRarityChancesAtLevel(98);
  EXPECT_FLOAT_EQ(chances.at(GorakCardRarity::Rarity0), 0.75f);
  EXPECT_FLOAT_EQ(chances.at(GorakCardRarity::Rarity2), 0.0f);
}

TEST_F(GorakGachaModelTest, SummonLevelProgress) {
  struct Case {
    const char* what;
    std::map<int, int> required;
    int level, summons;
    float percent;
  };
  // The cases reach each early return of GetPercentToNextLevel, the plain division and the cap at
  // 1. In the case without a current row, row 3 makes the maximum 4, so level 2 passes the
  // top-level check and stops at the zero requirement instead.
  const Case cases[] = {
      {"no table", {}, 1, 0, 1},
      {"half way", {{1, 10}, {2, 30}}, 2, 20, 0.5f},
      {"below the previous requirement", {{1, 10}, {2, 30}}, 2, 5, 0},
      {"past the next requirement", {{1, 10}, {2, 30}}, 2, 99, 1},
      {"current level without a row", {{1, 10}, {3, 30}}, 2, 12, 1},
      {"previous not below current", {{1, 30}, {2, 30}}, 2, 30, 0},
      {"at the highest level", {{1, 10}, {2, 30}}, 3, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Levels(c.required);
    gacha->SummonLevel = c.level;
    gacha->NumSummons = c.summons;
    EXPECT_FLOAT_EQ(gacha->GetPercentToNextLevel(), c.percent);
  }
  // With no rows the maximum is 1, so the starting level already counts as the highest.
  Levels({});
  gacha->SummonLevel = 1;
  EXPECT_EQ(gacha->MaxSummonLevel, 1);
  EXPECT_TRUE(gacha->IsMaxSummonLevel());
}

TEST_F(GorakGachaModelTest, TheSummonLevelBonusNeverZeroesDamage) {
  const ZVDouble before = bonuses->GetBonus(BonusType::AllDamage);
  // The level is set first because changing the source total below triggers the refresh through
  // the delegate; the test never calls it directly.
  gacha->SummonLevel = 3;
  bonuses->ModifyBonus(BonusType::DamagePerNecroBearResearchLevel, ZVDouble(1.1), "Test", true);
  // 1.1 raised to level 3 is 1.331.
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonusFromModifierID("DamagePerSummonLevel",
                                                                  BonusType::AllDamage)),
              1.331, 1e-9);
  // A source total of 0 would raise to 0 and wipe out every damage bonus.
  bonuses->ModifyBonus(BonusType::DamagePerNecroBearResearchLevel, ZVDouble(0), "Test", true);
  // The earlier bonus must be removed, not merely left unchanged, for the total to return to its
  // starting value.
  EXPECT_EQ(bonuses->GetBonus(BonusType::AllDamage), before);
  EXPECT_FALSE(bonuses->HasBonus("DamagePerSummonLevel", BonusType::AllDamage));
  // A level below 1 adds no bonus even though the source total is positive.
  gacha->SummonLevel = 0;
  bonuses->ModifyBonus(BonusType::DamagePerNecroBearResearchLevel, ZVDouble(2), "Test", true);
  EXPECT_FALSE(bonuses->HasBonus("DamagePerSummonLevel", BonusType::AllDamage));
}

TEST_F(GorakGachaModelTest, ASummonNeedsItsPriceAndAppliesTheReply) {
  // One soul below the price of five summons, so the local check must stop the request.
  souls->SetGorakSoulsCollected(ServerVarsModel::gorakCardSoulsCost * 5 - 1);
  bool called = false;
  gacha->SummonGacha("Random", 5, true, [&](const ServerResponse&) { called = true; });
  EXPECT_TRUE(transport->requests.empty()) << "one soul short sends nothing";
  EXPECT_FALSE(called);
  souls->SetGorakSoulsCollected(ServerVarsModel::gorakCardSoulsCost * 5);
  std::vector<std::pair<int, int>> counts, levels;
  auto a = gacha->SummonCountChangedDelegate.Connect([&](int o, int n) { counts.push_back({o, n}); });
  auto b = gacha->SummonLevelChangedDelegate.Connect([&](int o, int n) { levels.push_back({o, n}); });
  gacha->SummonGacha("Random", 5, true, [&](const ServerResponse&) { called = true; });
  ASSERT_EQ(LastPath(), "/gorak_cards/gacha");
  const Json sent = Json::parse(*transport->requests.back().body);
  EXPECT_EQ(sent["banner"], "Random");
  EXPECT_EQ(sent["num_summons"], 5);
  EXPECT_EQ(sent["use_gorak_souls"], true);
  gacha->NumSummons = 2;  // the count compared is the one at sending
  // The reply has no summon_level, and its souls collected and spent are equal, which leaves a
  // balance of 500 - 500 = 0.
  Answer(200, R"({"num_summons": 5, "gorak_souls_collected": 500, "gorak_souls_spent": 500,
                  "daily_gorak_souls_collected": 0, "research_points_received": 5,
                  "research_points_spent": 0})");
  EXPECT_TRUE(called);
  // The event reports 0 to 5, not 2 to 5, since the old count was captured when the request was
  // sent.
  EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{0, 5}}));
  EXPECT_TRUE(levels.empty()) << "no summon_level keeps the level";
  EXPECT_EQ(gacha->SummonLevel, 1);
  EXPECT_EQ(souls->GorakSouls(), 0);
  EXPECT_EQ(player->currencies().gorakResearchPoints(), 5);
}

TEST_F(GorakGachaModelTest, ARefusalCorrectsTheSoulsAndChangesNothingElse) {
  souls->SetGorakSoulsCollected(1000);
  // An empty callback must be accepted when the reply arrives.
  gacha->SummonGacha("Random", 5, true, {});
  // The refusal comes inside a transport answer of 200; the code that counts is the 403 in the
  // error body, and its extra part holds the corrected souls, 300 - 0 = 300.
  Answer(200, R"({"_error": {"http_code": 403, "message": "no",
                  "extra": {"gorak_souls_collected": 300, "gorak_souls_spent": 0}}})");
  EXPECT_EQ(souls->GorakSouls(), 300);
  EXPECT_EQ(gacha->NumSummons, 0);
}

TEST_F(GorakGachaModelTest, SavesAndServerKeys) {
  gacha->NumSummons = 7;
  gacha->SummonLevel = 3;
  gacha->SetFastSummon(true);
  gacha->SetLastSelectedBannerId("Forest");
  SaveDict<ISavableGlobal> saved;
  gacha->SaveToSaveDict(saved);
  // Loading into a second model shows that the values come from the dictionary and not from state
  // left in the first.
  GorakGachaModel* other = Make<GorakGachaModel>("Other");
  other->LoadFromSaveDict(saved);
  EXPECT_EQ(other->NumSummons, 7);
  EXPECT_EQ(other->SummonLevel, 3);
  EXPECT_TRUE(other->UseFastSummon);
  EXPECT_EQ(other->LastSelectedBannerId, "Forest");
  platform::GameObject::DestroyImmediate(other->gameObject());
  // Only the level is sent, so the count of 7 has to survive the sync.
  gacha->SyncToServer(Json{{"summon_level", 4}});
  EXPECT_EQ(gacha->NumSummons, 7);
  EXPECT_EQ(gacha->SummonLevel, 4);
  Json up = Json::object();
  gacha->SaveToServer(up);
  // Comparing the whole object also proves that neither the count nor the level is uploaded.
  EXPECT_EQ(up, (Json{{"LastSelectedBannerId", "Forest"}}));
}

}  // namespace
