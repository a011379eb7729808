// The bomb board's screens on the model: the grid laid out from the board, a tile opened with a
// key, the rewards bar, a won board moving on, the key purchase paid only with the keys, and
// the leaderboard's brackets and own row, names shown as written.
#include <gtest/gtest.h>

#include "events/holiday/HolidayTestFixture.h"
#include "events/holiday/bomb_board/BombGameEventModel.h"
#include "events/holiday/bomb_board/ui/BombGameScreens.h"
#include "events/holiday/ui/HolidayScreens.h"
#include "player/model/PlayerModel.h"
#include "testing/HookSnapshot.h"
#include "ui/OptionsMenuHooks.h"
#include "ui/PanelModel.h"

namespace {

using holiday_test::HolidayFixture;
using Json = platform::Json;
using S = BombGameTileState;

class BombGameScreensTest : public HolidayFixture {
 protected:
  void SetUp() override {
    HolidayFixture::SetUp();
    bomb = Make<BombGameEventModel>("BombGameEventModel");
    model->ParseEventInfoDict(EventReply(0), true);
    PanelModel::allPanels().clear();
    panels = Make<PanelModel>("PanelModel");
  }
  void TearDown() override {
    for (const auto& p : PanelModel::allPanels()) {
      if (PanelScript* panel = p.Get()) platform::GameObject::DestroyImmediate(panel->gameObject());
    }
    PanelModel::allPanels().clear();
    platform::GameObject::DestroyImmediate(panels->gameObject());
    if (bomb) platform::GameObject::DestroyImmediate(bomb->gameObject());
    HolidayFixture::TearDown();
  }
  int ShownTiles(BombGameEventPanel* panel) {
    int n = 0;
    for (const auto& t : panel->tiles) n += t.Get() && t.Get()->gameObject()->activeSelf();
    return n;
  }
  BombGameEventModel* bomb = nullptr;
  PanelModel* panels = nullptr;
};

TEST_F(BombGameScreensTest, TheGridFollowsTheBoardAndATileOpensWithAKey) {
  bomb->LoadFromServer(Json{{"bomb_game_currency_received", 2}});
  bomb->SyncBoard(Json{{"current", Json::array({0, 0, 0, 0, 0, 0, 0, 0, 1})}});
  BombGameEventPanel* panel = PanelFactory::CreateBombGameEventPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ShownTiles(panel), 9) << "the first board is three by three";
  BombGameTile* last = panel->TryGetTile(2, 2);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Index, 8);
  EXPECT_EQ(last->TileState, S::Checkmark);
  EXPECT_FALSE(last->button.Get()->interactable);
  ASSERT_NE(panel->TryGetTile(0, 3), nullptr);
  EXPECT_FALSE(panel->TryGetTile(0, 3)->gameObject()->activeSelf());
  EXPECT_EQ(panel->progressBarText.Get()->GetText(), "1 / " +
            std::to_string(bomb->GetLevelInfo(0)->successesNeededToWin));

  BombGameTile* first = panel->TryGetTile(0, 0);
  first->OnTapped();
  ASSERT_EQ(LastPath(), "/bomb_game/open");
  EXPECT_EQ(LastBody()["open_index"], 0);
  Answer(200, Json{{"status", "active"},
                   {"current", Json::array({1, 0, 0, 0, 0, 0, 0, 0, 1})},
                   {"bomb_game_currency_spent", 1}});
  EXPECT_EQ(first->TileState, S::Checkmark);
  EXPECT_TRUE(first->isRevealed);
  EXPECT_EQ(panel->keysText.Get()->GetText().back(), '1');
}

TEST_F(BombGameScreensTest, AWonBoardRevealsTheRestAndMovesOnWithoutRewards) {
  bomb->LoadFromServer(Json{{"bomb_game_currency_received", 5}});
  bomb->SyncBoard(Json{{"current", Json::array({1, 0, 0, 0, 0, 0, 0, 0, 0})}});
  BombGameEventPanel* panel = PanelFactory::CreateBombGameEventPanel();
  ASSERT_NE(panel, nullptr);
  panel->TryGetTile(0, 1)->OnTapped();
  Answer(200, Json{{"status", "won"},
                   {"previous", Json::array({1, 1, 0, 2, 1, 1, 1, 1, 1})},
                   {"current", Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0})},
                   {"bomb_game_board_number", 1},
                   {"bomb_game_currency_spent", 2}});
  EXPECT_EQ(panel->boardsWon, 1);
  EXPECT_EQ(panel->TryGetTile(1, 0)->TileState, S::RevealedBomb) << "an unopened bomb is shown";
  EXPECT_TRUE(panel->IsInvoking("WonRewards"));
  // The win's reply had no rewards: the next board comes at once when they would be granted.
  panel->CancelInvoke("WonRewards");
  panel->GoToNextBoard();
  EXPECT_EQ(panel->TryGetTile(1, 0)->TileState, S::Unrevealed);
  EXPECT_EQ(panel->currentLevelText.Get()->GetText(), "2");
}

TEST_F(BombGameScreensTest, KeysCostDiamondsOnlyWhenTheServerSellsThem) {
  PlayerModel* player = PlayerModel::instance();
  ASSERT_NE(player, nullptr);
  player->wallet().SetDiamondReceivedServer(1000);
  const int before = player->wallet().Diamonds();
  bool done = true;
  bomb->PurchaseGameCurrency([&](bool ok) { done = ok; });
  ASSERT_EQ(LastPath(), "/bomb_game/purchase_currency");
  EXPECT_EQ(player->wallet().Diamonds(), before) << "nothing is spent before the reply";
  Answer(403, Json{{"_error", {{"http_code", 403}, {"message", "not enough diamonds"}}}});
  EXPECT_FALSE(done);
  EXPECT_EQ(player->wallet().Diamonds(), before);
  EXPECT_EQ(bomb->GameCurrency(), 0);
}

TEST_F(BombGameScreensTest, TheLeaderboardGroupsRowsByBracketAndShowsNamesAsWritten) {
  testing_support::HookSnapshot<OptionsMenuHooks> hooks;
  // The rows name players by their support code, never by the private id the requests carry.
  OptionsMenuHooks::Get().supportCode = [] { return std::string("9FKZNS9A"); };
  bomb->RankRewards = {{1, 1, RewardClass("Diamonds:100")}, {2, 10, RewardClass("Diamonds:50")},
                       {11, 100, RewardClass("Diamonds:10")}};
  bomb->ParseLeaderboardData(Json{
      {"leaderboard", Json::array({{{"rank", 2}, {"name", "<b>Bold</b>"}, {"player_code", "B"}, {"level", 3}},
                                   {{"rank", 1}, {"name", "Ann"}, {"player_code", "A"}, {"level", 5}},
                                   {{"rank", 3}, {"name", "NoCode"}, {"player_code", ""}, {"level", -1}},
                                   {{"rank", 4}, {"name", "Id"}, {"player_code", "testplayer01"}, {"level", 0}},
                                   {{"rank", 5}, {"name", "Me"}, {"player_code", "9FKZNS9A"}, {"level", 0}}})},
      {"players_rank", Json::array({{{"rank", 5}, {"name", "Me"}, {"player_code", "9FKZNS9A"}, {"level", 0}}})}});
  ASSERT_EQ(bomb->LeaderboardData.size(), 5u);
  EXPECT_EQ(bomb->LeaderboardData[0].Name, "Ann");
  EXPECT_EQ(bomb->LeaderboardData[0].CompletedBoards, 6) << "a level counts from 0, boards won from 1";
  EXPECT_EQ(bomb->LeaderboardData[2].CompletedBoards, 0) << "nothing won yet";
  EXPECT_FALSE(bomb->LeaderboardData[2].IsSelf) << "a row without a code is nobody's own";
  EXPECT_FALSE(bomb->LeaderboardData[3].IsSelf) << "the private id is no row's code";
  ASSERT_EQ(bomb->NearbyLeaderboard.size(), 1u);
  EXPECT_TRUE(bomb->NearbyLeaderboard[0].IsSelf);
  EXPECT_EQ(bomb->GetCurrentRank(), 5);
  EXPECT_EQ(BombGameLeaderboardPanel::SelfText(*bomb), "") << "the own row is in the list";
  const std::string list = BombGameLeaderboardPanel::ListText(*bomb);
  EXPECT_EQ(list.find("<b>Bold</b>"), std::string::npos) << "a name is not markup";
  EXPECT_LT(list.find("Ann"), list.find("Bold"));
  EXPECT_EQ(list.find(" 11-100"), std::string::npos) << "an empty bracket is left out";
  // Further down than the list, the own row stands under it; a reply without it keeps it.
  bomb->ParseLeaderboardData(
      Json{{"players_rank", Json::array({{{"rank", 40}, {"name", "Me"}, {"player_code", "9FKZNS9A"}, {"level", 0}}})}});
  bomb->ParseLeaderboardData(Json{
      {"leaderboard", Json::array({{{"rank", 1}, {"name", "Ann"}, {"player_code", "A"}, {"level", 5}}})}});
  EXPECT_NE(BombGameLeaderboardPanel::SelfText(*bomb).find("40. Me"), std::string::npos);
  const std::string prizes = BombGamePrizesPanel::PrizesText(*bomb, 5);
  EXPECT_NE(prizes.find("<b>"), std::string::npos);
  EXPECT_LT(prizes.find(HolidayRewardText(RewardClass("Diamonds:100"))), prizes.find("<b>"))
      << "the own bracket is the second";
  EXPECT_EQ(prizes.find("Diamonds:"), std::string::npos) << "a reward reads as its picture and amount";
  EXPECT_EQ(BombGamePrizesPanel::PrizesText(*bomb, -1).find("<b>"), std::string::npos);
}

TEST_F(BombGameScreensTest, ABoardIsNeverDrawnBelowItsSize) {
  struct Case {
    int rows, cols;
    float width, height, scale;
  };
  const Case cases[] = {{3, 3, 2.0f, 2.0f, 1.0f}, {3, 3, 5.0f, 5.0f, 5.0f * 0.8f / (3 * 0.78f)},
                        {4, 3, 5.0f, 5.6f, 5.6f * 0.7f / (4 * 0.78f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols));
    EXPECT_FLOAT_EQ(BombGameEventPanel::BoardScale(c.rows, c.cols, c.width, c.height), c.scale);
  }
}

}  // namespace
