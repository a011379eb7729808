// The season ranks and badges: which position a result reaches, the rank bonuses of the previous
// position, and one badge modifier per rank and event.
#include <gtest/gtest.h>

#include "data/InfoDocs.h"
#include "events/holiday/HolidayTestFixture.h"

namespace {

using holiday_test::HolidayFixture;
using Json = platform::Json;

// The fixture provides the ranking, badges, bonuses, model and transport objects used below. Bonus
// reads a total as a double, so tests can compare it before and after a change.
class SeasonRankingTest : public HolidayFixture {
 protected:
  double Bonus(BonusType type) { return static_cast<double>(bonuses->GetBonus(type)); }
};

// Both limits must hold at once. At percentile 0.1, a currency of 400 reaches position 3, and 399
// falls back to position 2.
TEST_F(SeasonRankingTest, HighestPositionByPercentileAndCurrency) {
  struct Case {
    const char* name;
    float percentile;
    int currency;
    int position;
  };
  const Case cases[] = {
      {"top percent with plenty", 0.005f, 1000, 4},
      {"percentile equal to a row's qualifies", 0.1f, 400, 3},
      {"one currency short of gold", 0.1f, 399, 2},
      {"good place, no currency", 0.01f, 0, 0},
      {"not a number qualifies for nothing", std::nanf(""), 1000, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null result is mapped to -1 to keep it apart from position 0, which is a real row.
    // Not-a-number compares false with every limit, so it does not even reach position 0.
    const SeasonRankingInfo::PositionInfo* p = ranking->GetPositionInfo(c.percentile, c.currency);
    EXPECT_EQ(p ? p->PositionIndex : -1, c.position);
  }
  // One row for each position from 0 to 4.
  EXPECT_EQ(ranking->AllPositionInfos().size(), 5u);
}

// Only the Silver row survives. Its unknown NoSuchBonus is skipped, which leaves one rank bonus;
// Bronze has no badge bonus type, and Gold's "GoldAll" has no amount. The quotes keep Silver's
// comma inside one cell.
TEST_F(SeasonRankingTest, RowsWithoutBadgeOrWithMalformedBonusesAreDropped) {
  SeasonRankingInfo info;
  info.ParseInfodoc(InfoDocs::ParseInfoDoc(
      "SeasonRankingsInfo",
      "PositionID,FinalPercentile,MinHolidayCurrency,BadgeBonusType,BadgeAmount,RankString,"
      "RankBonuses,RankTitle\n"
      "2,0.2,10,AllDamage,0.1,Silver,\"GoldAll:0.1,NoSuchBonus:3\",0\n"
      "1,0.5,0,,0.1,Bronze,,0\n"
      "3,0.1,0,AllDamage,0.1,Gold,GoldAll,0\n"));
  // An assertion that stops the test, because the next lines index the first element.
  ASSERT_EQ(info.positionInfos.size(), 1u);
  EXPECT_EQ(info.positionInfos[0].PositionIndex, 2);
  EXPECT_EQ(info.positionInfos[0].RankBonuses.size(), 1u);
}

// Goes through position 2, position 2 again, position 4 and position 0, so it covers applying,
// repeating, replacing and dropping the bonuses.
TEST_F(SeasonRankingTest, RankBonusesFollowThePreviousPosition) {
  ranking->LoadFromDict(Json{{"previous_rank", 0.2}, {"previous_currency", 300}});
  EXPECT_EQ(ranking->ActiveBonusPositionIndex(), 2);
  const double silverGold = Bonus(BonusType::GoldAll);
  // The same result loaded twice must leave the total as it was, not add the bonus again.
  ranking->LoadFromDict(Json{{"previous_rank", 0.2}, {"previous_currency", 300}});
  EXPECT_DOUBLE_EQ(Bonus(BonusType::GoldAll), silverGold);
  ranking->LoadFromDict(Json{{"previous_rank", 0.005}, {"previous_currency", 900}});
  EXPECT_EQ(ranking->ActiveBonusPositionIndex(), 4);
  EXPECT_GT(Bonus(BonusType::GoldAll), silverGold);
  // A reply without the keys: ranks 1, currency 0, position 0 without bonuses.
  ranking->LoadFromDict(Json::object());
  EXPECT_FLOAT_EQ(ranking->CurrentPercentileRank, 1.0f);
  EXPECT_EQ(ranking->ActiveBonusPositionIndex(), 0);
  // A rank above 1 is cut to 1.
  ranking->LoadFromDict(Json{{"current_rank", 1.7}});
  EXPECT_FLOAT_EQ(ranking->CurrentPercentileRank, 1.0f);
}

// Covers the cut of trailing zeros, rounding to two decimals (0.123 shows as 0.12) and the floor
// that turns 0 into 0.01%.
TEST_F(SeasonRankingTest, PercentTexts) {
  const std::pair<float, const char*> cases[] = {
      {0.05f, "5%"}, {0.125f, "12.5%"}, {0.00123f, "0.12%"}, {1.0f, "100%"}, {0.0f, "0.01%"}};
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(SeasonRankingModel::GetPercentString(value), text);
  }
}

// Two badges of the same rank from events A and B must both count, which works because the event
// id is part of each BonusId.
TEST_F(SeasonRankingTest, BadgesAddOneModifierEachAndSavedOnesApplyOnceTheTableIsKnown) {
  const double base = Bonus(BonusType::AllDamage);
  // Loaded with the save, before the game has loaded: listed, no bonus yet.
  SaveDict<ISavableGlobal> save(Json{{"Badges", Json::array({{{"badge_id", 3}, {"holiday_event_id", "A"}},
                                                            {{"badge_id", 3}, {"holiday_event_id", "B"}}})}});
  badges->LoadFromSaveDict(save);
  ASSERT_EQ(badges->Badges.size(), 2u);
  EXPECT_EQ(badges->Badges[0].BonusId, "Badge.Ranking_Gold.A");
  EXPECT_EQ(badges->Badges[1].BonusId, "Badge.Ranking_Gold.B");
  EXPECT_DOUBLE_EQ(Bonus(BonusType::AllDamage), base);
  // Filling the bonus table also applies the badges that are already listed, so the order of save
  // and table does not matter.
  badges->InitBonusDict();
  const double two = Bonus(BonusType::AllDamage);
  EXPECT_GT(two, base);
  // Replacing the list takes the old modifiers out first.
  badges->ParseBadgeListAndApply(Json::array({{{"badge_id", 3}, {"holiday_event_id", "A"}}}));
  // One Gold badge has to land strictly between none and two. Had the old modifiers stayed, the
  // total would not have dropped below two.
  const double one = Bonus(BonusType::AllDamage);
  EXPECT_LT(one, two);
  EXPECT_GT(one, base);
  // A rank without a table row stays listed and adds nothing; an empty list removes all.
  badges->ParseBadgeListAndApply(Json::array({{{"badge_id", 9}}}));
  EXPECT_EQ(badges->Badges.size(), 1u);
  // A rank the enumeration does not name has no name in the modifier id.
  EXPECT_EQ(badges->Badges[0].BonusId, "Badge.Ranking_.");
  EXPECT_DOUBLE_EQ(Bonus(BonusType::AllDamage), base);
  // Rank 3 returns the percentile of its table row; rank 7 has no row and returns -1.
  EXPECT_FLOAT_EQ(badges->GetPercentileFromRank(3), 0.1f);
  EXPECT_FLOAT_EQ(badges->GetPercentileFromRank(7), -1.0f);
}

// Both rows are for position 2. The first gives GoldAll 1.5, and the second, AllDamage 1.9, must
// not overwrite it.
TEST_F(SeasonRankingTest, TheFirstRowOfAPositionGivesItsBadgeBonus) {
  ranking->RankingInfo.ParseInfodoc(InfoDocs::ParseInfoDoc(
      "SeasonRankingsInfo",
      "PositionID,FinalPercentile,MinHolidayCurrency,BadgeBonusType,BadgeAmount,RankString,"
      "RankBonuses,RankTitle\n"
      "2,0.2,10,GoldAll,1.5,Silver,,0\n"
      "2,0.3,10,AllDamage,1.9,Silver,,0\n"));
  // Cleared so that the size check below counts only what the new table puts in.
  badges->BonusDict.clear();
  badges->InitBonusDict();
  ASSERT_EQ(badges->BonusDict.size(), 1u);
  EXPECT_EQ(badges->BonusDict[SeasonBadgeRank::Silver].bonusType, BonusType::GoldAll);
  EXPECT_DOUBLE_EQ(badges->BonusDict[SeasonBadgeRank::Silver].bonusAmt, 1.5);
}

TEST_F(SeasonRankingTest, EventReplyFeedsBadgesAndRanking) {
  // The badge table is filled first, so the badge in the reply finds its bonus.
  badges->InitBonusDict();
  model->UpdateEventInfo({}, true);
  ASSERT_EQ(LastPath(), "/holiday_event/get");
  Json reply = EventReply(0);
  reply["badge_list"] = Json::array({{{"badge_id", 1}, {"holiday_event_id", "A"}}});
  reply["previous_rank"] = 0.4;
  reply["previous_currency"] = 150;
  Answer(200, reply);
  EXPECT_EQ(badges->Badges.size(), 1u);
  EXPECT_EQ(ranking->ActiveBonusPositionIndex(), 1);
  EXPECT_NE(model->LastSyncTime(), DateTime::MinValue);
  EXPECT_FALSE(model->IsUpdatingEventInfo());
  // Fresh: no second fetch.
  bool answered = false;
  // Data this recent is answered inside the call, so the flag is set before the next line and the
  // transport still counts one request.
  model->UpdateEventInfo([&](bool ok) { answered = ok; });
  EXPECT_TRUE(answered);
  EXPECT_EQ(transport->requests.size(), 1u);
}

}  // namespace
