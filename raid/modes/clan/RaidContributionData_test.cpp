// The contribution rows and the detailed raid log: the log's cells keep their order and number
// forms, a name is written as it is (quoted only where it would break the line), and a name the
// server left out is an empty cell.
#include "raid/modes/clan/RaidContributionData.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/LocalizationModel.h"
#include "platform/net/Json.h"

namespace {

using Json = platform::Json;
using RaidContributionData::DamageCell;
using RaidContributionData::GetDetailedRaidCSVFromDict;
using RaidContributionData::TextCell;

// getline yields no extra empty line for the newline that ends the log, so the line counts below
// are exact. It splits at line breaks inside quotes too, so the names in the logs tested here have
// none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Zeros(int n) {
  std::string out;
  // The comma comes first, so the result can be appended straight to a finished cell.
  for (int i = 0; i < n; ++i) out += ",0";
  return out;
}

TEST(RaidContributionDataTest, TextAndDamageCells) {
  struct Case {
    const char* text;
    const char* cell;
  };
  // The third text needs both treatments, the apostrophe and the quotes. In "a=b" the sign is not
  // the first character, so nothing changes.
  const Case texts[] = {{"Plain Name", "Plain Name"},
                        {"Smith, \"Jo\"", "\"Smith, \"\"Jo\"\"\""},
                        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
                        {"+1", "'+1"},
                        {"-Bob-", "'-Bob-"},
                        {"@lex", "'@lex"},
                        {"a=b", "a=b"},
                        {"line\nbreak", "\"line\nbreak\""},
                        {"", ""}};
  for (const Case& c : texts) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextCell(c.text), c.cell);
  }
  struct Number {
    double value;
    const char* cell;
  };
  // The values 999999999999999 and 1e15 stand on either side of the switch to exponent form, and
  // -7.9 shows truncation toward zero rather than rounding down.
  const Number numbers[] = {{1234.9, "1234"}, {-7.9, "-7"},
                            {0, "0"},         {999999999999999.0, "999999999999999"},
                            {1e15, "1E+15"},  {2.5e15, "2.5E+15"}};
  for (const Number& n : numbers) {
    SCOPED_TRACE(n.cell);
    EXPECT_EQ(DamageCell(n.value), n.cell);
  }
}

TEST(RaidContributionDataTest, TheLogHasALinePerPlayerAndGorakInNumberOrder) {
  // The second player hit only Gorak 2 and has a name with a comma and a quote; the third none
  // at all and no name.
  const Json reply = Json::parse(R"({"leaderboard": [
    {"name": "Ann", "player_code": "AAA", "num_attacks": 3, "detailed_gorak_damage": {
      "3": {"EnemyID": "Enemy2", "BodyHead": 10.7, "SkeletonLegUpperRight": 5},
      "1": {"EnemyID": "Enemy1", "ArmorHead": 1234.9, "BodyFinger1Left": 100, "BodyHead": "x"}}},
    {"name": "=cmd|' /C calc'!A0,\"", "player_code": "BBB", "num_attacks": 1, "detailed_gorak_damage": {
      "2": {"EnemyID": "Enemy1", "BodyChestUpper": 2.5E15}, "bad": {"EnemyID": "Enemy9"}}},
    {"name": null, "player_code": "CCC", "num_attacks": 0},
    7
  ]})");
  const std::vector<std::string> lines = Lines(GetDetailedRaidCSVFromDict(reply));
  const std::string e1 = LocalizationModel::GetLocalizedString("RAID_ENEMY_NAME_Enemy1");
  const std::string e2 = LocalizationModel::GetLocalizedString("RAID_ENEMY_NAME_Enemy2");
  // The name gains an apostrophe in front and is quoted for its comma. Of the three quotes at the
  // end, two are the name's own one doubled and the last closes the cell.
  const std::string hostile = "\"'=cmd|' /C calc'!A0,\"\"\"";
  // The header and four entries with three lords each make 13 lines. Each line has six leading
  // cells and 24 part cells: for lord 3 of the first player, 8 zeros, 10, 14 zeros and 5 fill
  // those 24, and the total is 10.7 + 5 cut to 15.
  const std::vector<std::string> expected = {
      RaidContributionData::GetDetailedRaidLogHeader(),
      // ArmorHead is cell 7; the finger counts in the total only; a damage text is skipped.
      "Ann,AAA,3,1," + e1 + ",1334,1234" + Zeros(23),
      "Ann,AAA,3,2," + e1 + ",0" + Zeros(24),
      // BodyHead is cell 15, SkeletonLegUpperRight the last.
      "Ann,AAA,3,3," + e2 + ",15" + Zeros(8) + ",10" + Zeros(14) + ",5",
      hostile + ",BBB,1,1," + e1 + ",0" + Zeros(24),
      hostile + ",BBB,1,2," + e1 + ",2.5E+15" + Zeros(9) + ",2.5E+15" + Zeros(14),
      hostile + ",BBB,1,3," + e2 + ",0" + Zeros(24),
      ",CCC,0,1," + e1 + ",0" + Zeros(24),
      ",CCC,0,2," + e1 + ",0" + Zeros(24),
      ",CCC,0,3," + e2 + ",0" + Zeros(24),
      ",,,1," + e1 + ",0" + Zeros(24),
      ",,,2," + e1 + ",0" + Zeros(24),
      ",,,3," + e2 + ",0" + Zeros(24),
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i], expected[i]);
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Lines with the quoted name hold a comma that separates nothing, so a plain count would give
    // 30. In the others 29 commas separate 30 cells.
    if (lines[i].starts_with("\"")) continue;
    EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 29) << lines[i];
  }
}

TEST(RaidContributionDataTest, WithoutDetailedRecordsEachPlayerHasOneNoAttackLine) {
  const std::string none = LocalizationModel::GetLocalizedString("RAID_LOG_NO_ATTACK");
  // A missing damage record and an empty one must give the same line.
  for (const char* body :
       {R"({"leaderboard": [{"name": "Ann", "player_code": "AAA", "num_attacks": 0}]})",
        R"({"leaderboard": [{"name": "Ann", "player_code": "AAA", "num_attacks": 0,
                               "detailed_gorak_damage": {}}]})"}) {
    SCOPED_TRACE(body);
    const std::vector<std::string> lines = Lines(GetDetailedRaidCSVFromDict(Json::parse(body)));
    ASSERT_EQ(lines.size(), 2u);
    // The no-attack text fills both the lord's number and its name; the total and the 24 part
    // cells follow as zeros.
    EXPECT_EQ(lines[1], "Ann,AAA,0," + none + "," + none + ",0" + Zeros(24));
  }
  // An empty object, a leaderboard that is no array and a reply that is no object all leave just
  // the header.
  for (const char* body : {"{}", R"({"leaderboard": 3})", "[]"}) {
    SCOPED_TRACE(body);
    EXPECT_EQ(Lines(GetDetailedRaidCSVFromDict(Json::parse(body))).size(), 1u);
  }
}

TEST(RaidContributionDataTest, RowsRankTheServersEntriesThenTheIdleMembersThenBlanks) {
  std::vector<ClanMember> members(3);
  // The first code also appears in the server's list, so only the other two members may be added
  // as inactive.
  const char* codes[] = {"AAA", "DDD", "EEE"};
  for (int i = 0; i < 3; ++i) {
    members[i].playerID = codes[i];
    members[i].playerName = std::string("member ") + codes[i];
  }
  // Scores and attack counts come both as text and as numbers. CCC lacks num_attacks and makes no
  // row, while FFF has every key with unreadable values and makes a row of zeros.
  const Json list = Json::parse(R"([
    {"player_code": "BBB", "name": "<b>Bo</b>", "num_attacks": "4", "score": "12.5"},
    {"player_code": "AAA", "name": "Ann", "num_attacks": 2, "score": 3},
    {"player_code": "CCC", "name": "Cy", "score": 9},
    {"player_code": "FFF", "name": "Fi", "num_attacks": "many", "score": "lots"}
  ])");
  const std::vector<RaidContributionRow> rows =
      RaidContributionData::BuildRows(list, members, 8, 7, true);
  struct Expected {
    const char* name;
    const char* code;
    int attacks;
    double damage;
  };
  const Expected expected[] = {{"<b>Bo</b>", "BBB", 4, 12.5},
                               {"Ann", "AAA", 2, 3},
                               {"Fi", "FFF", 0, 0},
                               {"member DDD", "DDD", 0, 0},
                               {"member EEE", "EEE", 0, 0},
                               {"", "", 0, 0},
                               {"", "", 0, 0}};
  // Asserted first because the loop indexes `expected` by the number of rows.
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].rank, static_cast<int>(i) + 1);
    EXPECT_EQ(rows[i].name, expected[i].name);
    EXPECT_EQ(rows[i].playerCode, expected[i].code);
    EXPECT_EQ(rows[i].attacks, expected[i].attacks);
    EXPECT_EQ(rows[i].damage, expected[i].damage);
    // Inactive members still get the limit of 8 attacks; blank rows, known by their empty name,
    // get 0.
    EXPECT_EQ(rows[i].maxAttacks, expected[i].name[0] ? 8 : 0);
  }
  // With inactive members off and no minimum, only the three usable entries remain.
  EXPECT_EQ(RaidContributionData::BuildRows(list, members, 8, 0, false).size(), 3u);
}

}  // namespace
