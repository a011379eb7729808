// The challenge tournament record: bonus and passive texts with bad entries, the bucket that
// makes a join, the save's round trip without the tuning values, the end text once over, and
// the progression reward rows.
#include "tournaments/ChallengeTournamentInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "data/InfoDocs.h"
#include "foundation/ZVTime.h"
#include "platform/io/BuildPaths.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerTestSupport.h"

namespace {

using Json = platform::Json;

// Covers the two parsers' different answers to a bad entry: bonuses are taken as a whole or not at
// all, while passive levels keep what came before the bad entry.
TEST(ChallengeTournamentInfoTest, BonusAndPassiveTextsWithBadEntries) {
  struct Case {
    const char* text;
    std::vector<BonusType> bonuses;
  };
  // Row two holds a good entry, an empty piece and an unknown name: the empty piece is skipped,
  // but the unknown name costs the good entry too. The fifth row shows that stray commas alone do
  // no harm.
  const Case cases[] = {
      {"AllDamage:2.5,ActiveTapDamage:3", {BonusType::AllDamage, BonusType::ActiveTapDamage}},
      {"AllDamage:2.5,,NoSuchBonus:1", {}},
      {"AllDamage:2.5,AllDamage", {}},
      {"AllDamage:lots", {}},
      {",AllDamage:1,", {BonusType::AllDamage}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ChallengeTournamentInfo info;
    info.ParseBonuses(c.text);
    // An ASSERT, because the loop below indexes both lists up to the expected size.
    ASSERT_EQ(info.Bonuses.size(), c.bonuses.size());
    for (size_t i = 0; i < c.bonuses.size(); ++i) EXPECT_EQ(info.Bonuses[i].bonusType, c.bonuses[i]);
  }
  // A bad text leaves the bonuses of an earlier good one.
  ChallengeTournamentInfo info;
  info.ParseBonuses("AllDamage:2");
  // "Bogus" is refused before the new list is moved in, so the single bonus of the line above is
  // still there.
  info.ParseBonuses("Bogus:1");
  EXPECT_EQ(info.Bonuses.size(), 1u);
  // Only the name and colon are compared; how the amount is spelt is up to ZVDouble.
  EXPECT_EQ(info.GetBonusString().rfind("AllDamage:", 0), 0u);

  // Passive levels: entries before a bad one stay; a later entry for a skill replaces it.
  info.ParsePassives("LessMonsters:2,SilentMarch:x,PetSplashSkip:1");
  // "x" is not a whole number, so parsing stops at the second entry: the first is kept and the
  // good third one is never reached.
  ASSERT_EQ(info.PassiveSkillStartingLevels.size(), 1u);
  EXPECT_EQ(info.PassiveSkillStartingLevels[PassiveSkillID::LessMonsters].StartingLevel, 2);
  // The second call starts from an empty map; level 4 then overwrites level 2, and the unknown
  // name ends the parse without undoing it.
  info.ParsePassives("LessMonsters:2,LessMonsters:4,Nobody:1");
  ASSERT_EQ(info.PassiveSkillStartingLevels.size(), 1u);
  EXPECT_EQ(info.PassiveSkillStartingLevels[PassiveSkillID::LessMonsters].StartingLevel, 4);
}

class ChallengeTournamentRecordTest : public ::testing::Test {
 protected:
  server_test::ClientStateGuard client;
};

TEST_F(ChallengeTournamentRecordTest, TheBucketMakesAJoinAndTheSaveRoundTrips) {
  ChallengeTournamentInfo info;
  // An empty object and a null are both refused, though each call still resets the record.
  EXPECT_FALSE(ChallengeTournamentInfo::TryParse(Json::object(), info));
  EXPECT_FALSE(ChallengeTournamentInfo::TryParse(Json(), info));

  const DateTime now = ZVTime::currentTimeUTC();
  const Json unjoined = {{"tournament_join_start", now.AddHours(-1).ToString()},
                         {"tournament_join_end", now.AddHours(2).ToString()},
                         {"infodoc_id", "Speed"}};
  ASSERT_TRUE(ChallengeTournamentInfo::TryParse(unjoined, info));
  // With no "tournament_bucket" the id is empty and the end is MinValue: not joined, not over
  // either, and with a time left far below zero.
  EXPECT_FALSE(info.HasJoinedTournament());
  EXPECT_FALSE(info.IsTournamentOver());
  EXPECT_LT(info.TimeLeft().TotalSeconds(), 0);

  // The values differ from the record's defaults, so a field lost in the round trip cannot pass by
  // matching its default.
  const Json joined = {{"tournament_join_start", now.AddHours(-1).ToString()},
                       {"tournament_join_end", now.AddHours(2).ToString()},
                       {"bonus_string", "AllDamage:2"},
                       {"infodoc_id", "Speed"},
                       {"starting_stage", 200},
                       {"starting_magnitude", 30},
                       {"inventory_string", "Diamonds:50"},
                       {"tournament_prize_type", "Type2"},
                       {"tournament_bucket",
                        {{"bucket_id", "B7"}, {"bucket_end_date", now.AddHours(24).ToString()}}},
                       {"passive_levels_string", "LessMonsters:3"},
                       {"force_update_score", 20},
                       {"offline_stage_cap", 40},
                       {"is_super", true}};
  ASSERT_TRUE(ChallengeTournamentInfo::TryParse(joined, info));
  EXPECT_TRUE(info.HasJoinedTournament());
  EXPECT_EQ(info.ForceUpdateScore, 20);
  EXPECT_EQ(info.OfflineStageCap, 40);

  // A separate record takes the saved form, so the checks below compare what GetDict wrote with
  // the original and not with leftovers.
  ChallengeTournamentInfo loaded;
  ASSERT_TRUE(ChallengeTournamentInfo::TryParse(info.GetDict(), loaded));
  // GetDict leaves both tuning values out, so the reload gives TryParse's fallback of -1 instead
  // of 20 and 40.
  EXPECT_EQ(loaded.ForceUpdateScore, -1) << "the tuning values are not saved";
  EXPECT_EQ(loaded.OfflineStageCap, -1);
  EXPECT_EQ(loaded.ChallengeTournamentId(), "B7");
  // The integer division drops the last digits of the tick count, so the dates may lose a fraction
  // on their way through text without failing the test.
  EXPECT_EQ(loaded.TournamentEndDate().Ticks() / 10000000, info.TournamentEndDate().Ticks() / 10000000);
  EXPECT_EQ(loaded.JoinEndDate.Ticks() / 10000000, info.JoinEndDate.Ticks() / 10000000);
  EXPECT_EQ(loaded.TourneyId, "Speed");
  EXPECT_EQ(loaded.StartingStage, 200);
  EXPECT_EQ(loaded.StartingGoldMag, 30);
  EXPECT_EQ(loaded.StartingInventoryRewardString, "Diamonds:50");
  EXPECT_EQ(loaded.prizeType, PrizeType::Type2);
  EXPECT_EQ(loaded.Bonuses.size(), 1u);
  EXPECT_EQ(loaded.PassiveSkillStartingLevels.size(), 1u);
  EXPECT_TRUE(loaded.IsSuper);

  // Once the bucket has ended its time text is the end text.
  EXPECT_NE(loaded.GetTournamentEndTimeString(), "CHALLENGE_TOURNAMENT_ENDED");
  // Moving the end one hour into the past is enough: the time left is worked out against the clock
  // on each call and nothing is cached.
  loaded.CurrentBucketData->TournamentEndDate = now.AddHours(-1);
  EXPECT_TRUE(loaded.IsTournamentOver());
  EXPECT_EQ(loaded.GetTournamentEndTimeString(), "CHALLENGE_TOURNAMENT_ENDED");
}

class ChallengeBonusTest : public player_test::PlayerFixture {};

// The ids are noted only when a BonusModel is there to post to, so these checks depend on the
// fixture having one.
TEST_F(ChallengeBonusTest, BonusesArePostedByPositionAndWithdrawn) {
  ChallengeTournamentInfo info;
  info.ParseBonuses("AllDamage:2,ActiveTapDamage:3");
  info.ApplyBonuses();
  ASSERT_EQ(info.activeBonusIds.size(), 2u);
  EXPECT_EQ(info.activeBonusIds[0], "ChallengeTournamentInfo.0.AllDamage");
  EXPECT_EQ(info.activeBonusIds[1], "ChallengeTournamentInfo.1.ActiveTapDamage");
  // The second call withdraws the two ids and notes two again; a size of 4 would mean the old
  // postings were never removed.
  info.ApplyBonuses();
  EXPECT_EQ(info.activeBonusIds.size(), 2u) << "applying again replaces the posted bonuses";
  info.RemoveBonuses();
  EXPECT_TRUE(info.activeBonusIds.empty());
}

TEST(ChallengeProgressionRewardTest, RowsNeedAnIdAndAStageAndKeepEveryType) {
  // Row 0 has the lowest valid stage. Row 1 has no stage, row 2 has a single space for an id, and
  // row 4 has a negative stage, so those three are refused. Row 3 is valid although two of its
  // reward cells are empty.
  const InfoDoc doc = InfoDocs::ParseInfoDoc(
      "ChallengeTournamentProgressionRewardInfo",
      "TourneyID,RewardStage,RewardString_Type1,RewardString_Type2,RewardString_Type3\n"
      "Speed,0,Diamonds:10,Diamonds:20,Diamonds:30\n"
      "Speed,,Diamonds:10,,\n"
      " ,50,Diamonds:10,,\n"
      "Speed,100,,ChallengePoints:5,\n"
      "Speed,-3,Diamonds:1,,\n");
  struct Case {
    int row;
    bool valid;
  };
  const Case cases[] = {{0, true}, {1, false}, {2, false}, {3, true}, {4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    std::optional<ChallengeTournamentProgressionReward> r;
    EXPECT_EQ(ChallengeTournamentProgressionReward::TryParse(doc, c.row, r), c.valid);
    // A refused row has to leave the optional empty as well as return false.
    EXPECT_EQ(r.has_value(), c.valid);
  }
  // Row 3 fills only the Type2 cell, so Type1 gives a reward that is present but unparsed, while
  // None was never stored and gives null.
  std::optional<ChallengeTournamentProgressionReward> r;
  ASSERT_TRUE(ChallengeTournamentProgressionReward::TryParse(doc, 3, r));
  EXPECT_EQ(r->Stage, 100);
  ASSERT_NE(r->GetReward(PrizeType::Type1), nullptr) << "an empty reward, not none";
  EXPECT_FALSE(r->GetReward(PrizeType::Type1)->IsParsed());
  EXPECT_TRUE(r->GetReward(PrizeType::Type2)->IsParsed());
  EXPECT_EQ(r->GetReward(PrizeType::None), nullptr);
}

// Reads a table from the source tree. A file that cannot be opened gives an empty text here, not
// an error, so a wrong name shows up only in the checks of the caller.
InfoDoc BuiltIn(const std::string& name) {
  std::ifstream in(platform::BuildPaths::SourceDir() + "/resources/Documents/" + name + ".csv");
  std::stringstream text;
  text << in.rdbuf();
  return InfoDocs::ParseInfoDoc(name, text.str());
}

// Checks the shipped tables against each other: the reward rows are counted per tournament id
// first, then each row of the starting table looks up its own count.
TEST(ChallengeBuiltInDataTest, EveryTypeHasItsOverridesPoolAndProgressionRows) {
  const InfoDoc starting = BuiltIn("ChallengeTournamentStartingInfo");
  ASSERT_GE(starting.GetRowCount(), 3);
  std::map<std::string, int> progression;
  const InfoDoc rewards = BuiltIn("ChallengeTournamentProgressionRewardInfo");
  for (int r = 0; r < rewards.GetRowCount(); ++r) {
    std::optional<ChallengeTournamentProgressionReward> row;
    // ASSERT, since the next lines read through the optional.
    ASSERT_TRUE(ChallengeTournamentProgressionReward::TryParse(rewards, r, row)) << r;
    EXPECT_TRUE(row->GetReward(PrizeType::Type1)->IsParsed());
    ++progression[row->TourneyID];
  }
  for (int r = 0; r < starting.GetRowCount(); ++r) {
    const std::string id = starting.GetCellString(r, "TourneyID");
    SCOPED_TRACE(id);
    // A tournament id with no reward rows reads as 0 from the map and fails here, which catches an
    // id spelt differently in the two tables.
    EXPECT_GE(progression[id], 8);
    const std::string pool = starting.GetCellString(r, "DiscoveryPool");
    EXPECT_TRUE(pool == "PoolA" || pool == "PoolB");
    // The overrides are one cell: entries of a name and a value.
    const std::string overrides = starting.GetCellString(r, "ServerVarOverrides", false);
    // An empty cell is valid and means no overrides. The ';' is the mark between name and value
    // that OverrideServerVars splits on.
    if (!overrides.empty()) {
      EXPECT_NE(overrides.find(';'), std::string::npos) << overrides;
    }
  }
}

}  // namespace
