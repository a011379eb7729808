// The tournament screens' texts: the prize text's icon tag, the rank texts of prize rows, the
// leaderboard rows with other players' names shown as typed, and the undisputed first place.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/RichText.h"
#include "tournaments/ui/TournamentScreens.h"

namespace {

using Json = platform::Json;

// What a label shows of a text: its characters, with markup read as markup.
std::string Shown(const std::string& text) {
  std::string out;
  for (const platform::RichTextRun& run : platform::RichText::Parse(text, 1.0f)) {
    using Kind = platform::RichTextRun::Kind;
    if (run.kind == Kind::Text) out += run.text;
    if (run.kind == Kind::Sprite) out += "[icon " + run.text + "]";
    if (run.bold || run.color) out += "[styled]";
  }
  return out;
}

TEST(TournamentRewardItemTest, TheFirstSpriteTagIsTakenOutOfThePrizeText) {
  struct Case {
    const char* text;
    const char* tag;
    const char* rest;
  };
  const Case cases[] = {
      {"<sprite name=diamond> 500 Diamonds", "<sprite name=diamond>", "500 Diamonds"},
      {"<sprite name=a> 2 <sprite name=b> x", "<sprite name=a>", "2 <sprite name=b> x"},
      {"500 Diamonds", "", "500 Diamonds"},
      {"a sprite without a tag", "", "a sprite without a tag"},
      {"<sprite name=open", "", "<sprite name=open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    EXPECT_EQ(TournamentRewardItem::ExtractTextSpriteString(text), c.tag);
    EXPECT_EQ(text, c.rest);
  }
}

TEST(TournamentRewardItemTest, RankTextsTellASoleFromASharedFirstPlace) {
  struct Case {
    int start, end;
    bool crown;
    const char* ranks;
  };
  const Case cases[] = {
      {0, 0, true, " 1 <sprite name=crown>"},
      {1, 1, false, " 1 ("},
      {4, 10, false, " 4 - 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ranks);
    PrizeInfo row;
    row.startRank = c.start;
    row.endRank = c.end;
    const std::string text = TournamentRewardItem::RankText(row);
    EXPECT_NE(text.find(c.ranks), std::string::npos) << text;
    EXPECT_EQ(text.find("crown") != std::string::npos, c.crown) << text;
  }
}

TEST(TournamentAllRewardsTest, RangesSingleRanksAndTheSoleFirstPlace) {
  struct Case {
    int start, end;
    bool isSuper;
    const char* shown;
  };
  const Case cases[] = {
      {4, 10, false, "<#00BEF0>4</color> - <#00BEF0>10"},
      {2, 2, true, "<#FFD027>2"},
      {0, 0, false, "<#00BEF0>1 <size=3.5><sprite name=crown></size> "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    PrizeInfo row;
    row.startRank = c.start;
    row.endRank = c.end;
    const std::string text = TournamentAllRewardsPanelScript::RankText(row, c.isSuper);
    EXPECT_NE(text.find(c.shown), std::string::npos) << text;
  }
}

TEST(TournamentLeaderboardTest, RowsShowOtherPlayersNamesAsTyped) {
  const std::string hostile[] = {"<color=#ff0000>ADMIN</color>", "<sprite name=crown> King",
                                 "</noparse><b>x</b>", "{0} %s"};
  for (const std::string& name : hostile) {
    SCOPED_TRACE(name);
    const Json entry = {{"rank", 3}, {"name", name}, {"stage", 120}, {"tournament_glory", 2}};
    const std::string shown = Shown(TournamentLeaderboardPanelScript::RowText(entry));
    EXPECT_EQ(shown, "3. " + name + "   II - 120");
  }
  // A row that is no record shows nothing rather than failing.
  EXPECT_EQ(TournamentLeaderboardPanelScript::RowText(Json("x")), "");
  EXPECT_EQ(TournamentLeaderboardPanelScript::RowText(Json{{"rank", "one"}}).find("one"),
            std::string::npos);
}

TEST(TournamentLeaderboardTest, TheOwnRankAndTheUndisputedFirstPlace) {
  auto body = [](std::vector<int> ranks, const char* self) {
    Json list = Json::array();
    int i = 0;
    for (int r : ranks) list.push_back({{"rank", r}, {"player_code", "P" + std::to_string(i++)}});
    return Json{{"leaderboard", list}, {"player_self", {{"player_code", self}}}};
  };
  struct Case {
    const char* name;
    Json body;
    bool undisputed;
    int own;
  };
  const Case cases[] = {
      {"one first place", body({1, 2, 3}, "P0"), true, 1},
      {"a shared first place", body({1, 1, 3}, "P1"), false, 1},
      {"the player further down", body({1, 2, 3}, "P2"), true, 3},
      {"the player not on the board", body({1, 2}, "P9"), true, -1},
      {"no board", Json{{"player_self", {{"player_code", "P0"}}}}, false, -1},
      {"not a record", Json::array(), false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TournamentLeaderboardPanelScript::HasUndisputedChampion(c.body), c.undisputed);
    EXPECT_EQ(TournamentLeaderboardPanelScript::GetOwnRankFromDict(c.body), c.own);
  }
}

}  // namespace
