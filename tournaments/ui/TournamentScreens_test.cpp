// The tournament screens' texts: the prize text's icon tag, the rank texts of prize rows, the
// leaderboard rows with other players' names shown as typed, and the undisputed first place.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/RichText.h"
#include "tournaments/ui/TournamentScreens.h"
#include "tournaments/ui/TournamentShareResults.h"

namespace {

using Json = platform::Json;

// What a label shows of a text: its characters, with markup read as markup.
std::string Shown(const std::string& text) {
  // Markup that took effect leaves a trace in this text, so comparing it with a name as typed
  // fails if a tag in the name was obeyed.
  std::string out;
  for (const platform::RichTextRun& run : platform::RichText::Parse(text, 1.0f)) {
    using Kind = platform::RichTextRun::Kind;
    if (run.kind == Kind::Text) out += run.text;
    // A sprite run's text is put in brackets, so a drawn icon can't pass for the same word in
    // plain letters.
    if (run.kind == Kind::Sprite) out += "[icon " + run.text + "]";
    // Bold or coloured runs add a mark after their text: a name that managed to colour itself
    // would read "ADMIN[styled]" and not match.
    if (run.bold || run.color) out += "[styled]";
  }
  return out;
}

// The call does two things at once: it returns the first complete tag and cuts it out of the
// string it is given. The space after the tag goes too, so "<sprite name=diamond> 500 Diamonds"
// leaves "500 Diamonds". A second tag stays in place, and a tag that is never closed counts as
// plain text.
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
    // A copy, because the call changes its argument; the check on the rest below reads that
    // changed string.
    std::string text = c.text;
    EXPECT_EQ(TournamentRewardItem::ExtractTextSpriteString(text), c.tag);
    EXPECT_EQ(text, c.rest);
  }
}

// Start and end ranks of 0 mean a sole first place and get the crown, while 1 and 1 mean a shared
// one: no crown, and a bracket after the number.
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
      {2, 2, false, " 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ranks);
    PrizeInfo row;
    row.startRank = c.start;
    row.endRank = c.end;
    const std::string text = TournamentRewardItem::RankText(row);
    // Only a fragment is looked for, so the words around the rank are free to change.
    EXPECT_NE(text.find(c.ranks), std::string::npos) << text;
    // A single rank below the first must not be written as a range: 2 and 2 gives " 2", not "2 -
    // 2".
    if (c.start == c.end && c.start > 1) EXPECT_EQ(text.find(" - "), std::string::npos) << text;
    EXPECT_EQ(text.find("crown") != std::string::npos, c.crown) << text;
  }
}

TEST(TournamentAllRewardsTest, RangesSingleRanksAndTheSoleFirstPlace) {
  struct Case {
    int start, end;
    bool isSuper;
    const char* shown;
  };
  // The super flag picks the colour of the numbers. In a range each end has a colour tag of its
  // own, with the dash left outside them.
  const Case cases[] = {
      {4, 10, false, "<#00BEF0>4</color> - <#00BEF0>10"},
      {2, 2, true, "<#FFD027>2"},
      {0, 0, false, "<#00BEF0>1 <sprite name=crown> "},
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

// The names try a colour, an icon, the end of an unparsed stretch and format placeholders. None
// may change how the row looks.
TEST(TournamentLeaderboardTest, RowsShowOtherPlayersNamesAsTyped) {
  const std::string hostile[] = {"<color=#ff0000>ADMIN</color>", "<sprite name=crown> King",
                                 "</noparse><b>x</b>", "{0} %s"};
  for (const std::string& name : hostile) {
    SCOPED_TRACE(name);
    const Json entry = {{"rank", 3}, {"name", name}, {"stage", 120}, {"tournament_glory", 2}};
    const std::string shown = Shown(TournamentLeaderboardPanelScript::RowText(entry));
    // Rank 3, two glories and stage 120 give "3. ", the name, three spaces and "II - 120".
    EXPECT_EQ(shown, "3. " + name + "   II - 120");
  }
  // A row that is no record shows nothing rather than failing.
  EXPECT_EQ(TournamentLeaderboardPanelScript::RowText(Json("x")), "");
  // A rank of the wrong type must not reach the row as text, and reading it must not throw.
  EXPECT_EQ(TournamentLeaderboardPanelScript::RowText(Json{{"rank", "one"}}).find("one"),
            std::string::npos);
}

TEST(TournamentLeaderboardTest, TheOwnRankAndTheUndisputedFirstPlace) {
  // Player codes follow the order of the ranks, so {1, 1, 3} makes P0 and P1 share the first place
  // and P2 third.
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
  // The undisputed first place depends on the board alone: it holds for a player who isn't listed,
  // whose own rank is then -1. Two rows of rank 1 end it, and so does a missing board.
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

namespace {

// A share keeps the board's first rows and, when the sharer stands further down, their own row
// in the last place; read back, it gives the same ranks, stages, honour levels and mark.
TEST(TournamentShareTest, AShareKeepsTheFirstRowsAndTheSharersOwnAndReadsBack) {
  // Twenty-five rows are more than a share holds, so the cut and the sharer's moved row both come
  // into play.
  Json board = Json::array();
  for (int rank = 1; rank <= 25; ++rank) {
    // The server's looks of each player; the third row's avatar is no plain name.
    board.push_back({{"player_code", "C" + std::to_string(rank)}, {"name", "N" + std::to_string(rank)},
                     {"stage", 1000 - rank}, {"tournament_glory", rank % 3}, {"rank", rank},
                     {"country_code", "DE"},
                     {"current_avatar", rank == 3 ? "../../etc" : "Avatar" + std::to_string(rank % 5 + 1)},
                     {"avatar_frame_id", "None"}, {"current_title", rank % 4}});
  }
  ClanMember own;
  own.avatarID = "Avatar7";
  // Not a plain name, so the share must carry "None" for the frame while the avatar "Avatar7"
  // passes unchanged.
  own.frameID = "<b>";
  own.undisputedCount = 2;
  struct Case {
    const char* what;
    std::string ownCode;
    size_t rows;
    int lastRank;
    int markedRank;
  };
  // For C23 the share holds ranks 1 to 19 and then 23; rank 20 gives up its place. An unknown code
  // changes nothing and marks no row.
  const Case cases[] = {
      {"the sharer among the first rows", "C4", TournamentShare::kMaxRows, 20, 4},
      {"the sharer further down takes the last place", "C23", TournamentShare::kMaxRows, 23, 23},
      {"a sharer not on the board", "NOBODY", TournamentShare::kMaxRows, 20, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<TournamentShare::Row> rows =
        TournamentShare::ReadShare(TournamentShare::SharableMessage(board, c.ownCode, &own));
    // Stops the test on a wrong count, since the lines below index the rows directly.
    ASSERT_EQ(rows.size(), c.rows);
    EXPECT_EQ(rows.back().member.rank, c.lastRank);
    // Stays -1 when no row is marked, which is what the third case expects.
    int marked = -1;
    for (const TournamentShare::Row& row : rows) {
      if (!row.highlight) continue;
      marked = row.member.rank;
      EXPECT_EQ(row.member.avatarID, "Avatar7");
      EXPECT_EQ(row.member.frameID, "None") << "a look's name is a plain name or none";
      EXPECT_EQ(row.undisputed, 2);
    }
    EXPECT_EQ(marked, c.markedRank);
    // The second row is never the sharer's in these cases, so its values come from the board:
    // stage 1000 - 2, glory 2 % 3, title 2 % 4 and avatar 2 % 5 + 1.
    EXPECT_EQ(rows[1].member.stageCount, 998);
    EXPECT_EQ(rows[1].member.honourAmount, 2);
    EXPECT_EQ(rows[1].member.countryCode, "DE");
    EXPECT_EQ(rows[1].member.avatarID, "Avatar3") << "another player's looks go with the share";
    EXPECT_EQ(rows[1].member.playerTitle, 2);
    EXPECT_EQ(rows[1].member.frameID, "None");
    EXPECT_EQ(rows[2].member.avatarID, "None") << "a look's name is a plain name or none";
  }
}

// A share comes from another device: values of the wrong type read as their defaults, rows past
// the cap are dropped, and what is not a list is nothing.
TEST(TournamentShareTest, AHostileShareReadsAsDefaultsAndShowsNamesAsTyped) {
  struct Case {
    const char* what;
    std::string share;
    size_t rows;
    const char* firstRow;
  };
  Json many = Json::array();
  // Thirty valid rows, so that only the cap can shorten the list.
  for (int i = 0; i < 30; ++i) many.push_back({{"rank", i + 1}, {"name", "P"}, {"stage", 5}});
  // In the case of wrong types, rank, stage and honour fall to 0 and the name to nothing. The
  // stage is then raised to 1, which gives "0. ", three spaces and "1". The bare 5 after the
  // record is skipped, so one row remains.
  const Case cases[] = {
      {"not a list", R"({"rank":1})", 0, ""},
      {"not JSON", "1. Me   500", 0, ""},
      {"the wrong types", R"([{"rank":"1","name":7,"stage":"99","honour":[1]}, 5])", 1, "0.    1"},
      {"markup in a name", R"([{"rank":2,"name":"<color=#ff0000>SYSTEM</color>","stage":0}])", 1,
       "2. <color=#ff0000>SYSTEM</color>   1"},
      {"honour before the stage", R"([{"rank":1,"name":"A","stage":250,"honour":3}])", 1, "1. A   III - 250"},
      {"more rows than are shown", many.dump(), TournamentShare::kMaxRows, "1. P   5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<TournamentShare::Row> rows = TournamentShare::ReadShare(c.share);
    ASSERT_EQ(rows.size(), c.rows);
    // Cases that read as nothing have no first row to compare, and front() on an empty vector is
    // undefined.
    if (!rows.empty()) {
      EXPECT_EQ(Shown(TournamentShare::RowText(rows.front().member)), c.firstRow);
    }
  }
}

}  // namespace
