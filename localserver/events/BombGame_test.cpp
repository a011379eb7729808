// The bomb board's server side on a small level table: keys only from prestiges and purchases
// paid in the server's diamonds, a tile opened once and only in range and with a key, and a
// board won or lost by the server's own contents.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using Json = platform::Json;
// In unix seconds, one day past the first number; SetUp freezes the server's clock here, and
// Prestige moves it on from there.
constexpr long long kBombStart = 1767571200 + 86400;

// Runs the bomb board endpoints through a registered protocol client. The tests read the server's
// own tile contents to pick a safe tile or a bomb, so they hold for any layout the seed gives.
class BombGameServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    seed_ = 3;
    ServerTestFixture::SetUp();
    frozenAt_ = kBombStart;
    // The farming amount of 10 here differs on purpose from the 3 in ServerVarsInfo below: a
    // prestige is expected to pay 3 keys, so a mix-up of the two sources would show.
    WriteDocument("HolidayEventTypeInfo.csv",
                  "EventConstant,Prestige\nholiday_event_prestige_reward_limit,5\n"
                  "holiday_currency_farming_reward_amount,10\n");
    // Board 0: 2x2 with one bomb, won with two safe tiles; board 1: 1x2 with one bomb.
    WriteDocument("HolidayEventBombGameLevelInfo.csv",
                  "BoardNumber,SuccessesOnBoard,BombsOnBoard,SuccessesNeededToWin,Rows,Columns,"
                  "RewardString,ChestIconIndex\n0,3,1,2,2,2,Diamonds:40,0\n1,1,1,1,1,2,Diamonds:60,0\n");
    // Both store columns hold the same values, so the expected amounts don't depend on which one
    // is read.
    WriteDocument("ServerVarsInfo.csv",
                  "ServerVarsKey,Google,Amazon\nbombGameEventCurrencyFarmingRewardAmount,3,3\n"
                  "bombGameEventPurchaseCurrencyCost,100,100\nbombGameEventPurchaseCurrencyAmount,25,25\n");
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
  }
  ProtocolReply Post(const std::string& path, Json extra = Json::object()) {
    Json body = {{"ad_id", client_->adId}, {"player_id", playerId_}};
    // A field in extra replaces a default of the same name, so a test can also override ad_id or
    // player_id.
    for (auto& [key, value] : extra.items()) body[key] = value;
    return client_->Post(path, body);
  }
  // Moves the clock on ten minutes and syncs at stage 100 before asking for the prestige at that
  // stage. The stage header is blanked afterwards so later requests don't carry it.
  void Prestige(int count) {
    AdvanceClock(std::chrono::seconds(600));
    client_->headerOverrides["X-Skr-Current-Stage"] = "100";
    Post("/player/sync");
    ASSERT_EQ(Post("/prestige/prestige", {{"stage", 100}, {"prestige_count", count}}).status, 200);
    client_->headerOverrides["X-Skr-Current-Stage"] = "";
  }
  // A counter with no entry reads as 0, through the map's operator[].
  double Counter(const std::string& key) { return server_->Players().Currencies(playerId_)[key]; }
  // Opens safe tiles of the current board until it is won, reading the server's contents.
  std::string Contents() {
    // One character per tile, in open_index order: '1' is safe and '2' is a bomb. Stays empty when
    // the player has no board row.
    std::string contents;
    server_->Players().ReadHoliday([&](SqlSession& session) {
      SqlStatement row = session.Use("SELECT contents FROM bomb_boards WHERE player_id = ?1");
      row.Bind(1, playerId_);
      if (row.Step()) contents = row.ColumnText(0);
    });
    return contents;
  }

  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(BombGameServerTest);

TEST_P(BombGameServerTest, KeysOpenTilesOnceAndABoardIsWonByTheServersContents) {
  ProtocolReply get = Post("/bomb_game/get");
  ASSERT_EQ(get.status, 200) << get.body.dump();
  EXPECT_EQ(get.body["current"], Json::array({0, 0, 0, 0}));
  // No key has been earned yet, so even a valid tile is refused.
  EXPECT_EQ(StatusOf(Post("/bomb_game/open", {{"open_index", 0}})), 403);
  Prestige(0);
  EXPECT_EQ(Counter("bomb_game_currency_received"), 3);
  const std::string board = Contents();
  ASSERT_EQ(board.size(), 4u);
  std::vector<int> safe;
  for (int i = 0; i < 4; ++i) {
    if (board[static_cast<size_t>(i)] == '1') safe.push_back(i);
  }
  // Four tiles less one bomb.
  ASSERT_EQ(safe.size(), 3u);
  ProtocolReply first = Post("/bomb_game/open", {{"open_index", safe[0]}});
  ASSERT_EQ(first.status, 200) << first.body.dump();
  EXPECT_EQ(first.body["status"], "active");
  EXPECT_EQ(first.body["current"][safe[0]], 1);
  EXPECT_EQ(StatusOf(Post("/bomb_game/open", {{"open_index", safe[0]}})), 409);
  // The 2x2 board has indexes 0 to 3, so 4 is the first one out of range.
  EXPECT_EQ(StatusOf(Post("/bomb_game/open", {{"open_index", 4}})), 422);
  // Taken before the winning tile, so that the check below measures the board's reward alone.
  const double diamonds = Counter("diamond_received_server");
  ProtocolReply won = Post("/bomb_game/open", {{"open_index", safe[1]}});
  ASSERT_EQ(won.status, 200) << won.body.dump();
  // The second safe tile reaches the two successes board 0 needs, though a third is still covered.
  // The reply carries the finished four tiles as previous and the covered 1x2 board 1 as current.
  EXPECT_EQ(won.body["status"], "won");
  EXPECT_EQ(won.body["bomb_game_board_number"], 1);
  EXPECT_EQ(won.body["previous"].size(), 4u);
  EXPECT_EQ(won.body["current"], Json::array({0, 0}));
  EXPECT_EQ(Counter("diamond_received_server"), diamonds + 40);
  // Two accepted opens cost two keys; the 403, 409 and 422 replies cost none.
  EXPECT_EQ(Counter("bomb_game_currency_spent"), 2);
}

TEST_P(BombGameServerTest, ABombLosesTheBoardForAFreshOneAndKeysCostDiamondsOnlyWhenPaid) {
  EXPECT_EQ(StatusOf(Post("/bomb_game/purchase_currency")), 403);
  EXPECT_EQ(Counter("bomb_game_currency_received"), 0);
  // Enough for one purchase at 100 but not two: the 50 left over make the second one fail below.
  server_->Players().SetCurrencies(playerId_, {{"diamond_received_server", 150}});
  ASSERT_EQ(Post("/bomb_game/purchase_currency").status, 200);
  EXPECT_EQ(Counter("bomb_game_currency_received"), 25);
  EXPECT_EQ(Counter("diamond_spent_server"), 100);
  EXPECT_EQ(StatusOf(Post("/bomb_game/purchase_currency")), 403);
  EXPECT_EQ(Counter("diamond_spent_server"), 100);
  Post("/bomb_game/get");
  const std::string board = Contents();
  // Needs the board row: on empty contents find gives npos, and the index would become -1.
  const int bomb = static_cast<int>(board.find('2'));
  ProtocolReply lost = Post("/bomb_game/open", {{"open_index", bomb}});
  ASSERT_EQ(lost.status, 200) << lost.body.dump();
  EXPECT_EQ(lost.body["status"], "lost");
  EXPECT_EQ(lost.body["previous"][bomb], 2);
  // A loss keeps the player on board 0 and covers all four tiles again.
  EXPECT_EQ(lost.body["bomb_game_board_number"], 0);
  EXPECT_EQ(lost.body["current"], Json::array({0, 0, 0, 0}));
  // The rows show each player's looks from the server's own record of them.
  ASSERT_TRUE(server_->Players().ChangeLooks(playerId_, [](const PlayerStore::LooksRecord& looks) {
    // Edits a copy of the current record, so looks not named here keep their values.
    PlayerStore::LooksRecord next = looks;
    next.avatar = "Avatar3";
    next.frame = "AvatarFrame2";
    next.title = 2;
    return std::optional<PlayerStore::LooksRecord>(next);
  }));
  const Json ranks = Post("/bomb_game/leaderboard").body;
  ASSERT_TRUE(ranks.contains("leaderboard") && ranks.contains("players_rank")) << ranks.dump();
  ASSERT_EQ(ranks["leaderboard"].size(), 1u);
  // The asking player's own row comes with it, by the code the rows name players by.
  ASSERT_EQ(ranks["players_rank"].size(), 1u) << ranks.dump();
  EXPECT_EQ(ranks["players_rank"][0]["rank"], 1);
  EXPECT_EQ(ranks["players_rank"][0]["player_code"], ranks["leaderboard"][0]["player_code"]);
  EXPECT_EQ(ranks["players_rank"][0]["level"], -1) << "no board won yet";
  for (const Json* row : {&ranks["leaderboard"][0], &ranks["players_rank"][0]}) {
    // The fallbacks differ from the expected values, so a missing field fails instead of passing
    // unnoticed.
    EXPECT_EQ(row->value("current_avatar", ""), "Avatar3") << row->dump();
    EXPECT_EQ(row->value("avatar_frame_id", ""), "AvatarFrame2");
    EXPECT_EQ(row->value("current_title", -1), 2);
    EXPECT_TRUE(row->contains("country_code"));
  }
}

}  // namespace
