// The bomb board's screens on the model: the grid laid out from the board, a tile opened with a
// key, the rewards bar, a won board moving on, the key purchase paid only with the keys, and
// the leaderboard's brackets and own row, names shown as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/LocalizationModel.h"
#include "events/holiday/HolidayTestFixture.h"
#include "events/holiday/bomb_board/BombGameEventModel.h"
#include "events/holiday/bomb_board/ui/BombGameScreens.h"
#include "events/holiday/ui/HolidayScreens.h"
#include "player/model/PlayerModel.h"
#include "platform/ui/Mask.h"
#include "profile/PlayerValueLeaderboardRow.h"
#include "rewards/ui/RewardListItem.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "ui/OptionsMenuHooks.h"
#include "ui/PanelModel.h"

namespace {

using holiday_test::HolidayFixture;
using Json = platform::Json;
using S = BombGameTileState;

// Every test here gets a new board model and panel manager on top of the holiday fixture. The list
// of panels is shared by the whole process, so it is emptied before and after each test; otherwise
// a search through it could find a panel from an earlier one.
class BombGameScreensTest : public HolidayFixture {
 protected:
  // The base set-up runs first, because the event model that parses the reply comes from it. The
  // board model is already made when the event info is parsed, and the panel list is emptied
  // before the new panel manager is made.
  void SetUp() override {
    HolidayFixture::SetUp();
    bomb = Make<BombGameEventModel>("BombGameEventModel");
    model->ParseEventInfoDict(EventReply(0), true);
    PanelModel::allPanels().clear();
    panels = Make<PanelModel>("PanelModel");
  }
  // Tears down in the reverse of the order of need: open panels first, while the list still names
  // them, then the list, the manager, the board model and the base. An entry whose panel a test
  // has already destroyed yields null and is skipped.
  void TearDown() override {
    for (const auto& p : PanelModel::allPanels()) {
      if (PanelScript* panel = p.Get()) platform::GameObject::DestroyImmediate(panel->gameObject());
    }
    PanelModel::allPanels().clear();
    platform::GameObject::DestroyImmediate(panels->gameObject());
    if (bomb) platform::GameObject::DestroyImmediate(bomb->gameObject());
    HolidayFixture::TearDown();
  }
  // Counts the tiles that are alive and active. The size of the list would not do, since the panel
  // also keeps tiles that the current board does not use, switched off.
  int ShownTiles(BombGameEventPanel* panel) {
    int n = 0;
    for (const auto& t : panel->tiles) n += t.Get() && t.Get()->gameObject()->activeSelf();
    return n;
  }
  // The first board of nine tiles, one opened, in normal or fast mode, and its panel open.
  BombGameEventPanel* OpenFirstBoard(bool fast) {
    // The pace is set before the panel is made, so the panel comes up with it: the vault test
    // finds the win particles already running at the model's time scale. With five keys received
    // and one tile open, a tap on another tile can go to the server.
    bomb->UseFastAnimations = fast;
    bomb->CurrentBoardNumber = 0;
    bomb->LoadFromServer(Json{{"bomb_game_currency_received", 5}});
    bomb->SyncBoard(Json{{"current", Json::array({1, 0, 0, 0, 0, 0, 0, 0, 0})}});
    return PanelFactory::CreateBombGameEventPanel();
  }
  // Both are made in SetUp and destroyed in TearDown, so a test uses them without freeing them.
  BombGameEventModel* bomb = nullptr;
  PanelModel* panels = nullptr;
};

TEST_F(BombGameScreensTest, TheGridFollowsTheBoardAndATileOpensWithAKey) {
  bomb->LoadFromServer(Json{{"bomb_game_currency_received", 2}});
  // The server lists the tiles row by row, so a tile's index is row * columns + column. The only 1
  // stands at index 8 = 2 * 3 + 2, which is row 2, column 2, the tile fetched below.
  bomb->SyncBoard(Json{{"current", Json::array({0, 0, 0, 0, 0, 0, 0, 0, 1})}});
  BombGameEventPanel* panel = PanelFactory::CreateBombGameEventPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ShownTiles(panel), 9) << "the first board is three by three";
  BombGameTile* last = panel->TryGetTile(2, 2);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Index, 8);
  EXPECT_EQ(last->TileState, S::Checkmark);
  EXPECT_FALSE(last->button.Get()->interactable);
  // Column 3 lies outside a board three wide, yet its tile exists: the panel holds tiles for wider
  // boards too and hides the spare ones. Code that walks the tiles must therefore check whether
  // they are active.
  ASSERT_NE(panel->TryGetTile(0, 3), nullptr);
  EXPECT_FALSE(panel->TryGetTile(0, 3)->gameObject()->activeSelf());
  // The one tile already open counts as one success, so the bar starts at 1 and not at 0.
  EXPECT_EQ(panel->progressBarText.Get()->GetText(), "1 / " +
            std::to_string(bomb->GetLevelInfo(0)->successesNeededToWin));

  BombGameTile* first = panel->TryGetTile(0, 0);
  first->OnTapped();
  ASSERT_EQ(LastPath(), "/bomb_game/open");
  EXPECT_EQ(LastBody()["open_index"], 0);
  // The reply carries the whole board and the total of keys spent. Two keys received less one
  // spent leaves one, the digit at the end of the keys text.
  Answer(200, Json{{"status", "active"},
                   {"current", Json::array({1, 0, 0, 0, 0, 0, 0, 0, 1})},
                   {"bomb_game_currency_spent", 1}});
  EXPECT_EQ(first->TileState, S::Checkmark);
  EXPECT_TRUE(first->isRevealed);
  EXPECT_EQ(panel->keysText.Get()->GetText().back(), '1');
}

// Each board of the shipped sizes stands centred where the grid does, whatever its size.
TEST_F(BombGameScreensTest, EveryBoardSizeIsCentredOnTheGrid) {
  // These four board numbers pick levels of different sizes. Rows and columns are read from the
  // level itself, so the checks below hold for whatever size it gives.
  for (int board : {0, 5, 10, 15}) {
    const BombGameLevelInfo* level = bomb->GetLevelInfo(board);
    ASSERT_NE(level, nullptr);
    SCOPED_TRACE(std::to_string(level->rows) + "x" + std::to_string(level->cols));
    bomb->CurrentBoardNumber = board;
    // The board sent must have exactly one entry per tile of the level, here all unopened, so its
    // length is worked out from rows and columns.
    bomb->SyncBoard(Json{{"current", Json(std::vector<int>(static_cast<size_t>(level->rows * level->cols), 0))}});
    BombGameEventPanel* panel = PanelFactory::CreateBombGameEventPanel();
    ASSERT_NE(panel, nullptr);
    panel->CreateGameGrid(false);
    // Each extreme starts far on the wrong side, so the first tile replaces it. Local y grows
    // upwards, which is why top looks for the largest y and bottom for the smallest.
    float left = 1e9f, right = -1e9f, top = -1e9f, bottom = 1e9f;
    for (int r = 0; r < level->rows; ++r) {
      for (int c = 0; c < level->cols; ++c) {
        const platform::Vector3 at = panel->TryGetTile(r, c)->transform()->localPosition();
        left = std::min(left, at.x), right = std::max(right, at.x);
        top = std::max(top, at.y), bottom = std::min(bottom, at.y);
      }
    }
    // On a centred grid the outer tiles lie equally far from the origin and their positions cancel
    // out: columns at -1, 0 and 1 give -1 + 1 = 0. A grid laid out from its corner would leave a
    // remainder.
    EXPECT_NEAR(left + right, 0, 1e-4f);
    EXPECT_NEAR(top + bottom, 0, 1e-4f);
    // Centring alone would also pass for a mirrored grid, so the direction is checked too: columns
    // run to the right and rows run downwards from the top.
    EXPECT_GT(panel->TryGetTile(0, 1)->transform()->localPosition().x,
              panel->TryGetTile(0, 0)->transform()->localPosition().x);
    EXPECT_LT(panel->TryGetTile(1, 0)->transform()->localPosition().y,
              panel->TryGetTile(0, 0)->transform()->localPosition().y);
    // The panel is closed and destroyed at once, and the list emptied, so that the next size is
    // laid out by a new panel and not by one still holding these tiles.
    panel->DestroyPanel(true);
    platform::GameObject::DestroyImmediate(panel->gameObject());
    PanelModel::allPanels().clear();
  }
  bomb->CurrentBoardNumber = 0;
}

// A won board: a pause, the banner with the reveal of the rest, a pause, the banner shrinks,
// the rewards (none here), the cleared board a moment, then the next board's tiles and its
// banner; input held all the while, each step a third as long in fast mode.
TEST_F(BombGameScreensTest, AWonBoardRevealsTheRestAndMovesOnInItsTimings) {
  for (bool fast : {false, true}) {
    SCOPED_TRACE(fast ? "fast" : "normal");
    BombGameEventPanel* panel = OpenFirstBoard(fast);
    ASSERT_NE(panel, nullptr);
    const double ts = bomb->AnimationTimeScale();
    engine_.Step(2);
    // Tile (0, 1) is index 1, which the reply's finished board shows as opened. The reply holds
    // two boards: "previous" is the one just won, used for the reveal, and "current" is the empty
    // next one, which must not appear until the sequence reaches it.
    panel->TryGetTile(0, 1)->OnTapped();
    Answer(200, Json{{"status", "won"},
                     {"previous", Json::array({1, 1, 0, 2, 1, 1, 1, 1, 1})},
                     {"current", Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0})},
                     {"bomb_game_board_number", 1},
                     {"bomb_game_currency_spent", 2}});
    // The win is counted as soon as the reply is handled, before any of the sequence has played.
    EXPECT_EQ(panel->boardsWon, 1);
    // Row 1, column 0 is index 3, the 2 in the finished board. The player never tapped it, so its
    // state shows when the reveal of the rest takes place.
    BombGameTile* bombLeft = panel->TryGetTile(1, 0);
    platform::GameObject* banner = panel->banner.Get();
    // The game seconds since the answer, scaled as the board's sequences are.
    double elapsed = 0;
    // Takes a moment on the normal pace's clock and runs the engine only for the time still
    // missing. At a time scale of 3, going from 0.4 to 0.65 runs 0.65 / 3 - 0.4 / 3, about 0.083
    // s. The moments must be given in rising order, since the engine cannot run backwards.
    auto at = [&](double seconds) {
      engine_.RunFor(seconds / ts - elapsed);
      elapsed = seconds / ts;
    };
    at(0.4);
    EXPECT_TRUE(panel->IsPlayingSequence());
    EXPECT_NE(panel->inputBlockerId, -1);
    EXPECT_FALSE(banner->activeSelf()) << "the win waits half a second";
    EXPECT_EQ(bombLeft->TileState, S::Unrevealed);
    at(0.65);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(panel->bannerText.Get()->GetText(), LocalizationModel::GetLocalizedString("YOU_WIN"));
    EXPECT_EQ(bombLeft->TileState, S::RevealedBomb) << "an unopened bomb is shown";
    at(2.35);
    EXPECT_NEAR(banner->transform()->localScale().x, 1, 1e-3) << "the banner stands through the reveal and a pause";
    EXPECT_NE(panel->inputBlockerId, -1);
    at(2.85);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FALSE(bombLeft->gameObject()->activeSelf()) << "the board cleared for the next one";
    // The tiles stay hidden and input stays held for about a second after the board has cleared,
    // because the vault behind them is sliding to the next board meanwhile.
    at(3.5);
    EXPECT_FALSE(bombLeft->gameObject()->activeSelf());
    EXPECT_NE(panel->inputBlockerId, -1);
    at(4.0);
    // The same tile object serves the next board: it is shown again with its state reset, so a
    // pointer to a tile stays good from one board to the next.
    EXPECT_TRUE(bombLeft->gameObject()->activeSelf());
    EXPECT_EQ(bombLeft->TileState, S::Unrevealed);
    // Board numbers count from 0 and the player sees them from 1, so the reply's board number 1
    // reads "2".
    EXPECT_EQ(panel->currentLevelText.Get()->GetText(), "2");
    // The sequence is over and input is free again, with -1 meaning that no blocker is held,
    // although the new board's banner is still up. The player need not wait for the banner to
    // leave.
    EXPECT_FALSE(panel->IsPlayingSequence());
    EXPECT_EQ(panel->inputBlockerId, -1);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(panel->bannerText.Get()->GetText(), LocalizationModel::GetLocalizedStringFormat("LEVEL", "2"));
    EXPECT_TRUE(panel->bombCounterPopup.Get()->activeSelf());
    platform::Sprite* sunk = panel->bombCounterBombSprite.Get();
    EXPECT_NEAR(sunk->transform()->localScale().x, 1, 1e-3) << "the bomb stands on its box a moment";
    // Then it sinks into its box, which shuts.
    at(4.75);
    EXPECT_NEAR(sunk->transform()->localScale().x, 0, 1e-3);
    EXPECT_EQ(panel->bombCounterTile.Get()->spriteName(), "TileClosed");
    // The new board's banner grows, holds 1.8 s and shrinks away.
    at(5.6);
    EXPECT_TRUE(banner->activeSelf());
    at(6.2);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FALSE(panel->bombCounterPopup.Get()->activeSelf());
    panel->DestroyPanel(true);
    platform::GameObject::DestroyImmediate(panel->gameObject());
    PanelModel::allPanels().clear();
  }
  // Puts back the pace and the board number that the loop left changed.
  bomb->UseFastAnimations = false;
  bomb->CurrentBoardNumber = 0;
}

// The vault behind the board: the current one with its floor and its gold glinting, the next one
// above it with its beam, still. A won board stills the glints; the move to the next board slides
// the pair down by its height (a third as long in fast mode), then sets it back, glinting again.
TEST_F(BombGameScreensTest, TheNextBoardSlidesTheVaultDownAndBringsItBack) {
  // Gives one flag per effect, with a missing effect counted as not playing. Comparing whole lists
  // of flags checks all of them at once and shows in a failure which one differs.
  auto playing = [](const std::vector<platform::Handle<platform::ParticleSystem>>& effects) {
    std::vector<bool> out;
    for (const auto& e : effects) out.push_back(e.Get() && e.Get()->isPlaying());
    return out;
  };
  for (bool fast : {false, true}) {
    SCOPED_TRACE(fast ? "fast" : "normal");
    BombGameEventPanel* panel = OpenFirstBoard(fast);
    ASSERT_NE(panel, nullptr);
    const double ts = bomb->AnimationTimeScale();
    BombGameEventBackground* current = panel->currentBg.Get();
    BombGameEventBackground* next = panel->nextBg.Get();
    ASSERT_TRUE(current && next);
    platform::GameObject* group = panel->backgroundsGroup.Get();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(current->transform()->parent(), panel->backgroundHolder.Get()->transform());
    EXPECT_EQ(next->transform()->parent(), panel->nextBackgroundHolder.Get()->transform());
    // The two backgrounds move together as one group. The next one sits one height above, so
    // moving the group down by that same height brings it exactly to where the current one stood.
    const float height = panel->backgroundSize.y;
    EXPECT_FLOAT_EQ(panel->nextBackgroundHolder.Get()->transform()->localPosition().y, height)
        << "the next one a height above";
    EXPECT_NE(group->transform()->parent()->gameObject()->GetComponent<platform::Mask>(), nullptr)
        << "they slide in a window";
    EXPECT_FALSE(current->topWallsGroup.Get()->activeSelf());
    EXPECT_TRUE(current->bottomWallsGroup.Get()->activeSelf());
    EXPECT_TRUE(next->topWallsGroup.Get()->activeSelf());
    EXPECT_FALSE(next->bottomWallsGroup.Get()->activeSelf());
    // Without this check an empty list would compare equal to an empty list of flags, and the
    // glints would pass without there being any.
    ASSERT_FALSE(current->bottomPSs.empty());
    EXPECT_EQ(playing(current->bottomPSs), std::vector<bool>(current->bottomPSs.size(), true));
    EXPECT_EQ(playing(next->bottomPSs), std::vector<bool>(next->bottomPSs.size(), false));
    EXPECT_FLOAT_EQ(panel->winParticles.Get()->simulationSpeed, static_cast<float>(ts));
    // The emitters need some running time before they hold particles to look at.
    engine_.RunFor(1);
    for (const auto& e : current->bottomPSs) {
      const auto& dots = e.Get()->emitter.Particles();
      ASSERT_FALSE(dots.empty()) << "glints in the air";
      // Single glints may drift either way, so the upward speeds are added up and only the sum has
      // to point up.
      float rise = 0;
      for (const platform::Particle& p : dots) rise += p.vy;
      EXPECT_GT(rise, 0) << "rising off the gold";
    }
    for (const auto& e : current->topPSs) EXPECT_TRUE(e.Get()->isPlaying()) << "dust off the beam";
    panel->TryGetTile(0, 1)->OnTapped();
    Answer(200, Json{{"status", "won"},
                     {"previous", Json::array({1, 1, 0, 2, 1, 1, 1, 1, 1})},
                     {"current", Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0})},
                     {"bomb_game_board_number", 1},
                     {"bomb_game_currency_spent", 2}});
    EXPECT_EQ(playing(current->bottomPSs), std::vector<bool>(current->bottomPSs.size(), false))
        << "the win stills the glints";
    // The game seconds since the answer, scaled as the board's sequences are; the board clears
    // and the slide begins 2.7 s after it (see the won board's timings).
    double elapsed = 0;
    // Moments are again given on the normal pace's clock and divided by the time scale, so one
    // list of checks serves both paces.
    auto at = [&](double seconds) {
      engine_.RunFor(seconds / ts - elapsed);
      elapsed = seconds / ts;
    };
    at(2.65);
    EXPECT_FLOAT_EQ(group->transform()->localPosition().y, 0);
    at(3.0);
    const float early = group->transform()->localPosition().y;
    at(3.4);
    const float later = group->transform()->localPosition().y;
    EXPECT_LT(early, 0);
    EXPECT_LT(later, early) << "going down";
    EXPECT_GT(later, -height);
    // At an even speed the slide would cover a third more in these 0.4 s than in the 0.3 s before
    // them. Covering less proves that it slows down.
    EXPECT_LT(early - later, 0 - early) << "easing out: less in the next 0.4 s than in the first 0.3 s";
    at(3.65);
    EXPECT_NEAR(group->transform()->localPosition().y, -height, 0.05f) << "the next one in view";
    EXPECT_FALSE(panel->TryGetTile(0, 0)->gameObject()->activeSelf());
    // Once the slide has ended the group jumps back to 0. The current background then stands where
    // the next one did, so the pair is ready to slide again without making a new background.
    at(3.8);
    EXPECT_FLOAT_EQ(group->transform()->localPosition().y, 0) << "set back, the current one showing";
    EXPECT_EQ(playing(current->bottomPSs), std::vector<bool>(current->bottomPSs.size(), true));
    EXPECT_EQ(playing(next->bottomPSs), std::vector<bool>(next->bottomPSs.size(), false));
    at(4.2);
    EXPECT_TRUE(panel->TryGetTile(0, 0)->gameObject()->activeSelf()) << "then the next board";
    EXPECT_EQ(panel->currentBg.Get(), current) << "made once, only moved";
    panel->DestroyPanel(true);
    platform::GameObject::DestroyImmediate(panel->gameObject());
    PanelModel::allPanels().clear();
  }
  bomb->UseFastAnimations = false;
  bomb->CurrentBoardNumber = 0;
}

TEST_F(BombGameScreensTest, KeysCostDiamondsOnlyWhenTheServerSellsThem) {
  PlayerModel* player = PlayerModel::instance();
  ASSERT_NE(player, nullptr);
  player->wallet().SetDiamondReceivedServer(1000);
  const int before = player->wallet().Diamonds();
  // Starts as true so that only a callback that really ran and reported failure can turn it false;
  // a callback never called would fail the check below.
  bool done = true;
  bomb->PurchaseGameCurrency([&](bool ok) { done = ok; });
  ASSERT_EQ(LastPath(), "/bomb_game/purchase_currency");
  EXPECT_EQ(player->wallet().Diamonds(), before) << "nothing is spent before the reply";
  // A refusal must leave both sides as they were: no diamonds taken and no keys given.
  Answer(403, Json{{"_error", {{"http_code", 403}, {"message", "not enough diamonds"}}}});
  EXPECT_FALSE(done);
  EXPECT_EQ(player->wallet().Diamonds(), before);
  EXPECT_EQ(bomb->GameCurrency(), 0);
}

TEST_F(BombGameScreensTest, TheLeaderboardShowsARowPerPlayerInItsBracketAndThePrizesAsTiles) {
  testing_support::HookSnapshot<OptionsMenuHooks> hooks;
  // The rows name players by their support code, never by the private id the requests carry.
  OptionsMenuHooks::Get().supportCode = [] { return std::string("9FKZNS9A"); };
  // Each bracket gives its first and last rank, both included, and its prize: rank 1 alone, ranks
  // 2 to 10, and ranks 11 to 100.
  bomb->RankRewards = {{1, 1, RewardClass("Diamonds:100")}, {2, 10, RewardClass("Diamonds:50")},
                       {11, 100, RewardClass("Diamonds:10")}};
  // The entries come out of order on purpose, rank 2 before rank 1, and the parsed list has to be
  // sorted by rank. The levels cover the edges: 5 becomes six boards won, 0 becomes one, and -1
  // becomes none. An empty code and the private id test that neither is taken for the player's own
  // row.
  const Json reply{
      {"leaderboard", Json::array({{{"rank", 2}, {"name", "<b>Bold</b>"}, {"player_code", "B"}, {"level", 3},
                                    {"current_title", 3}, {"country_code", "DE"}},
                                   {{"rank", 1}, {"name", "Ann"}, {"player_code", "A"}, {"level", 5}},
                                   {{"rank", 3}, {"name", "NoCode"}, {"player_code", ""}, {"level", -1}},
                                   {{"rank", 4}, {"name", "Id"}, {"player_code", "testplayer01"}, {"level", 0}},
                                   {{"rank", 5}, {"name", "Me"}, {"player_code", "9FKZNS9A"}, {"level", 0}}})},
      {"players_rank", Json::array({{{"rank", 5}, {"name", "Me"}, {"player_code", "9FKZNS9A"}, {"level", 0}}})}};
  bomb->ParseLeaderboardData(reply);
  ASSERT_EQ(bomb->LeaderboardData.size(), 5u);
  EXPECT_EQ(bomb->LeaderboardData[0].Name, "Ann");
  EXPECT_EQ(bomb->LeaderboardData[0].CompletedBoards, 6) << "a level counts from 0, boards won from 1";
  EXPECT_EQ(bomb->LeaderboardData[2].CompletedBoards, 0) << "nothing won yet";
  EXPECT_FALSE(bomb->LeaderboardData[2].IsSelf) << "a row without a code is nobody's own";
  EXPECT_FALSE(bomb->LeaderboardData[3].IsSelf) << "the private id is no row's code";
  ASSERT_EQ(bomb->NearbyLeaderboard.size(), 1u);
  EXPECT_TRUE(bomb->NearbyLeaderboard[0].IsSelf);
  EXPECT_EQ(bomb->GetCurrentRank(), 5);
  EXPECT_EQ(bomb->LeaderboardData[1].PlayerTitle, 3);
  EXPECT_EQ(bomb->LeaderboardData[1].CountryCode, "DE");

  // The board as the player sees it: a bracket a group, each entry a row in its own bracket.
  testing_support::TouchScreen screen(engine_);
  // Opening the panel sends its own request, so the loading group shows until the reply is
  // answered, even though the model already holds a parsed list.
  BombGameLeaderboardPanel* board = PanelFactory::CreateBombGameLeaderboardPanel();
  ASSERT_NE(board, nullptr);
  engine_.Step();
  EXPECT_TRUE(board->loadingGroup->activeSelf());
  Answer(200, reply);
  engine_.Step();
  EXPECT_FALSE(board->loadingGroup->activeSelf());
  EXPECT_FALSE(board->retryGroup->activeSelf());
  ASSERT_EQ(board->groups.size(), 3u);
  // Lists the ranks expected in each bracket. All of ranks 2 to 5 fall in the second one, and
  // nobody has reached the third.
  struct Shown {
    size_t group;
    std::vector<int> ranks;
  } shown[] = {{0, {1}}, {1, {2, 3, 4, 5}}, {2, {}}};
  for (const Shown& g : shown) {
    SCOPED_TRACE("bracket " + std::to_string(g.group));
    RankRewardLeaderboardGroup* group = board->groups[g.group].Get();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->gameObject()->activeSelf(), !g.ranks.empty()) << "an empty bracket is left out";
    ASSERT_EQ(group->playerList.size(), g.ranks.size());
    for (size_t k = 0; k < g.ranks.size(); ++k) EXPECT_EQ(group->playerList[k]->rank, g.ranks[k]);
  }
  PlayerValueLeaderboardRow* ann = board->groups[0]->playerList[0].Get();
  EXPECT_EQ(ann->playerName, "Ann");
  EXPECT_EQ(ann->displayValue, 6) << "boards won";
  PlayerValueLeaderboardRow* bold = board->groups[1]->playerList[0].Get();
  EXPECT_EQ(bold->playerName, "<b>Bold</b>") << "a name is kept as written";
  EXPECT_EQ(bold->playerTitle, 3);
  EXPECT_EQ(bold->countryCode, "DE");
  // Positions start again at 0 in each bracket, so rank 5 is the fourth row of the second group,
  // not the fifth.
  PlayerValueLeaderboardRow* me = board->groups[1]->playerList[3].Get();
  EXPECT_TRUE(me->isPlayerAccount);
  EXPECT_EQ(board->currentPlayer.Get(), me);
  EXPECT_TRUE(me->currentPlayerBorder->activeSelf()) << "the own row is framed";
  EXPECT_FALSE(board->groups[1]->playerList[2]->isPlayerAccount) << "the private id is no row's code";
  EXPECT_FALSE(board->selfRankGroup->activeSelf()) << "the own row is in the list";

  // The prizes: a row per bracket with its prizes' tiles, the own bracket marked.
  engine_.RunFor(0.5);
  // This goes through a real touch on the button, so the panel is first given half a second to
  // come in.
  ASSERT_PRESS(engine_, board->prizesButton.Get());
  BombGamePrizesPanel* prizes = nullptr;
  // A press returns no panel, so the one it opened is looked up by type in the list of open
  // panels.
  for (const auto& p : PanelModel::allPanels()) {
    if (auto* found = dynamic_cast<BombGamePrizesPanel*>(p.Get())) prizes = found;
  }
  ASSERT_NE(prizes, nullptr);
  // There are more rows than brackets. Asking for at least four makes sure that the loop also
  // meets a row without a bracket, which has to be hidden.
  ASSERT_GE(prizes->prizesList.size(), 4u);
  for (size_t i = 0; i < prizes->prizesList.size(); ++i) {
    SCOPED_TRACE("prize row " + std::to_string(i));
    EndgameRewardItem* row = prizes->prizesList[i].Get();
    EXPECT_EQ(row->gameObject()->activeSelf(), i < 3);
    if (i >= 3) continue;
    EXPECT_EQ(row->holdsPlayer, i == 1) << "rank 5 stands in the second bracket";
    EXPECT_EQ(row->rewardListContainer->GetComponentsInChildren<RewardListItem>().size(), 1u)
        << "the bracket's prize as its tile";
  }

  // Further down than the list, the own row stands under it; a reply without it keeps it.
  bomb->ParseLeaderboardData(
      Json{{"players_rank", Json::array({{{"rank", 40}, {"name", "Me"}, {"player_code", "9FKZNS9A"}, {"level", 0}}})}});
  // Only rank 1 is in this reply and it has no "players_rank", so the 40 shown below can only come
  // from the rank parsed just before.
  Json top{{"leaderboard", Json::array({{{"rank", 1}, {"name", "Ann"}, {"player_code", "A"}, {"level", 5}}})}};
  BombGameLeaderboardPanel* again = PanelFactory::CreateBombGameLeaderboardPanel();
  ASSERT_NE(again, nullptr);
  engine_.Step();
  Answer(200, top);
  engine_.Step();
  ASSERT_TRUE(again->selfRankGroup->activeSelf());
  EXPECT_EQ(again->selfRow->rank, 40);
  EXPECT_TRUE(again->selfRow->isPlayerAccount);

  // A failed reply offers the retry, which asks again.
  again->RefreshLeaderboard();
  engine_.Step();
  // On a failure the list is hidden and the retry takes its place, rather than old rows staying up
  // as if they were current.
  Answer(500, Json::object());
  engine_.Step();
  EXPECT_TRUE(again->retryGroup->activeSelf());
  EXPECT_FALSE(again->scrollRect->gameObject()->activeSelf());
}

TEST_F(BombGameScreensTest, ABoardIsNeverDrawnBelowItsSize) {
  struct Case {
    int rows, cols;
    float width, height, scale;
  };
  // The first case works out to 2 * 0.8 / 2.34, about 0.68, and is raised to 1. The second has
  // room and gives 4 / 2.34, about 1.71. The third takes its scale from the height and its four
  // rows: 3.92 / 3.12, about 1.26.
  const Case cases[] = {{3, 3, 2.0f, 2.0f, 1.0f}, {3, 3, 5.0f, 5.0f, 5.0f * 0.8f / (3 * 0.78f)},
                        {4, 3, 5.0f, 5.6f, 5.6f * 0.7f / (4 * 0.78f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols));
    EXPECT_FLOAT_EQ(BombGameEventPanel::BoardScale(c.rows, c.cols, c.width, c.height), c.scale);
  }
}

}  // namespace

namespace {

// Gives the name of the clip now playing, or an empty string when the animator, its inner player
// or the clip is missing, so callers can compare names without checking for null.
std::string ClipOf(const platform::Handle<ZVtk2dSpriteAnimator>& animator) {
  const ZVtk2dSpriteAnimator* a = animator.Get();
  const platform::SpriteAnimationClip* clip = a && a->animator ? a->animator->CurrentClip() : nullptr;
  return clip ? clip->name : "";
}

// A missing sprite gives -1, which no real alpha can be, so a check for full opacity cannot pass
// without a sprite.
float AlphaOf(const platform::Handle<ZVtk2dSpriteAnimator>& animator) {
  const ZVtk2dSpriteAnimator* a = animator.Get();
  return a && a->Sprite() ? a->Sprite()->GetColor().a : -1;
}

// What a tile shows, frame by frame, from a press until its clips end: each change of the
// box's or the icon's clip once, in order.
std::vector<std::string> Watch(testing_support::HeadlessEngine& engine, BombGameTile* tile, double seconds,
                               double* openedAt = nullptr) {
  std::vector<std::string> seen;
  std::string box, icon;
  double t = 0;
  // Looks before it steps, so what the press set off at once is recorded at time 0. After that it
  // takes one look per frame.
  for (; t < seconds; t += testing_support::HeadlessEngine::kDefaultDt) {
    const bool holderShown = tile->revealedIconHolder.Get()->activeSelf();
    // A clip that ends leaves its last frame: only the clips begun count.
    const std::string nowBox = ClipOf(tile->icon);
    const std::string nowIcon = ClipOf(tile->revealedIcon);
    // An empty name is skipped and does not clear the remembered one, so a clip that ends and is
    // followed by the same clip is listed once.
    if (!nowBox.empty() && nowBox != box) seen.push_back("box " + (box = nowBox));
    // The icon's animator may hold a clip while its holder is hidden. Only what the player could
    // see is listed.
    if (holderShown && !nowIcon.empty() && nowIcon != icon) {
      seen.push_back("icon " + (icon = nowIcon));
      if (openedAt && seen.back() == "icon Open") *openedAt = t;
    }
    engine.Step();
  }
  return seen;
}

// Tiles pressed as a finger would.
class BombGameTileTest : public BombGameScreensTest {
 protected:
  // Built after the base fixture's members, so the engine it takes already exists, and it lasts
  // for the whole test.
  testing_support::TouchScreen screen_{engine_};
};

TEST_F(BombGameTileTest, APressedTileOpensItsBoxOnACheerOrABombInClipsSpedUpInFastMode) {
  struct Case {
    const char* name;
    int opened;  // the state the server answers for the tile
    bool fast;
    std::vector<std::string> shows;  // the cheer stands as "icon Checkmark?"
  };
  const std::vector<Case> cases = {
      {"checkmark", 1, false, {"box TileOpening", "icon Open", "icon Checkmark?", "icon Revealed"}},
      {"bomb", 2, false, {"box TileOpening", "icon Bomb", "icon RevealedBomb"}},
      {"checkmark fast", 1, true, {"box TileOpening", "icon Open", "icon Checkmark?", "icon Revealed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bomb->UseFastAnimations = c.fast;
    bomb->LoadFromServer(Json{{"bomb_game_currency_received", 3}});
    bomb->SyncBoard(Json{{"current", Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0})}});
    BombGameEventPanel* panel = PanelFactory::CreateBombGameEventPanel();
    ASSERT_NE(panel, nullptr);
    engine_.Step(2);
    BombGameTile* tile = panel->TryGetTile(1, 1);
    EXPECT_EQ(ClipOf(tile->icon), "TileClosed");
    EXPECT_FALSE(tile->revealedIconHolder.Get()->activeSelf());
    EXPECT_PRESS(engine_, tile->button.Get());
    ASSERT_EQ(LastPath(), "/bomb_game/open");
    std::vector<int> board(9, 0);
    // The pressed tile (1, 1) is index 1 * 3 + 1 = 4.
    board[4] = c.opened;
    Answer(200, Json{{"status", c.opened == 1 ? "active" : "lost"},
                     {"current", board},
                     {"previous", board},
                     {"bomb_game_currency_spent", 1}});
    // Stays at -1 when the lid never comes off, which is too far from the expected time to pass.
    double openedAt = -1;
    std::vector<std::string> seen = Watch(engine_, tile, 1.3, &openedAt);
    for (std::string& step : seen) {
      // "icon Checkmark" has 14 characters, so a name of 15 carries one more that tells the cheers
      // apart. It is replaced by "?", and whichever cheer was played matches the expected list.
      if (step.rfind("icon Checkmark", 0) == 0 && step.size() == 15) step.back() = '?';
    }
    EXPECT_EQ(seen, c.shows);
    EXPECT_FALSE(tile->button.Get()->interactable);
    // The fifth frame begins after four have passed: 4 / 14, about 0.29 s, or about 0.095 s at
    // three times the pace. The tolerance allows for whole frames.
    if (c.opened == 1) {
      // The lid is off after its five frames at 14 a second, a third of that in fast mode.
      EXPECT_NEAR(openedAt, (4.0 / 14) / (c.fast ? bomb->AnimationTimeScale() : 1), 0.04);
    }
    panel->DestroyPanel(true);
    platform::GameObject::DestroyImmediate(panel->gameObject());
    PanelModel::allPanels().clear();
  }
  bomb->UseFastAnimations = false;
}

TEST_F(BombGameTileTest, TheFastButtonSwitchesTheBoardsPaceAndTicksWhileOn) {
  bomb->UseFastAnimations = false;
  bomb->SyncBoard(Json{{"current", Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0})}});
  BombGameEventPanel* panel = PanelFactory::CreateBombGameEventPanel();
  ASSERT_NE(panel, nullptr);
  engine_.RunFor(1);  // the panel has come in
  platform::GameObject* tick = panel->fastModeActiveGroup.Get();
  ASSERT_NE(tick, nullptr);
  EXPECT_FALSE(tick->activeSelf());
  // Two presses of the same button, first on and then off, show that it toggles. The caption reads
  // the same both times; only the tick tells the state.
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    EXPECT_PRESS(engine_, panel->fastModeButton.Get());
    EXPECT_EQ(bomb->UseFastAnimations, on);
    EXPECT_EQ(tick->activeSelf(), on);
    EXPECT_EQ(panel->fastModeText.Get()->GetText(), LocalizationModel::GetLocalizedString("BOMB_GAME_FAST_MODE"));
  }
}

TEST_F(BombGameTileTest, ALostBoardUncoversTheRestFadesAndTheNextBoardPopsUp) {
  bomb->LoadFromServer(Json{{"bomb_game_currency_received", 5}});
  bomb->SyncBoard(Json{{"current", Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0})}});
  BombGameEventPanel* panel = PanelFactory::CreateBombGameEventPanel();
  ASSERT_NE(panel, nullptr);
  engine_.Step(2);
  // Three tiles for three fates in the reply's finished board: index 0 is the bomb the player
  // opened, index 8 a checkmark left closed, and index 3 a bomb left closed.
  BombGameTile* pressed = panel->TryGetTile(0, 0);
  BombGameTile* hidden = panel->TryGetTile(2, 2);
  BombGameTile* bombLeft = panel->TryGetTile(1, 0);
  EXPECT_PRESS(engine_, pressed->button.Get());
  Answer(200, Json{{"status", "lost"},
                   {"previous", Json::array({2, 0, 0, 3, 0, 0, 0, 0, 1})},
                   {"current", Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0})},
                   {"bomb_game_currency_spent", 1}});
  // The lost board stands a second before the rest is uncovered.
  engine_.RunFor(0.9);
  // At 0.9 s the second's pause is not yet over, so nothing else is uncovered, but input is
  // already held.
  EXPECT_FALSE(hidden->revealedIconHolder.Get()->activeSelf());
  EXPECT_NE(panel->inputBlockerId, -1);
  engine_.RunFor(0.8);
  // The unopened checkmark came out of its box; the unopened bomb popped up uncovered.
  EXPECT_EQ(ClipOf(hidden->revealedIcon), "Revealed");
  EXPECT_TRUE(hidden->revealedIconHolder.Get()->activeSelf());
  EXPECT_EQ(ClipOf(bombLeft->revealedIcon), "RevealedBomb");
  EXPECT_NEAR(bombLeft->revealedIconHolder.Get()->transform()->localScale().x, 1, 1e-3);
  EXPECT_EQ(ClipOf(pressed->revealedIcon), "RevealedBomb") << "the bomb the player opened";
  EXPECT_FLOAT_EQ(AlphaOf(hidden->icon), 1);
  // Then every tile fades out, and the next board's boxes come up from nothing, closed.
  float faintest = 1;
  // The exact frame of the faintest or smallest moment is not fixed, so the lowest values over all
  // the frames are kept and judged after the loop.
  float smallest = 1;
  for (int frame = 0; frame < 130; ++frame) {
    engine_.Step();
    faintest = std::min(faintest, AlphaOf(hidden->icon));
    // Size counts only while the box shows its closed clip, so a change of size on the old, opened
    // box is not taken for the new one coming up.
    if (ClipOf(hidden->icon) == "TileClosed") {
      smallest = std::min(smallest, hidden->icon.Get()->transform()->parent()->localScale().x);
    }
  }
  EXPECT_LT(faintest, 0.9f);
  EXPECT_LT(smallest, 0.3f);
  // The low points must not last: the box has to end at full size and opacity, closed and ready to
  // be pressed, with input free again.
  EXPECT_NEAR(hidden->icon.Get()->transform()->parent()->localScale().x, 1, 1e-3);
  EXPECT_FLOAT_EQ(AlphaOf(hidden->icon), 1);
  EXPECT_FALSE(hidden->revealedIconHolder.Get()->activeSelf());
  EXPECT_TRUE(hidden->button.Get()->interactable);
  EXPECT_EQ(panel->inputBlockerId, -1);
  // After a loss the board number stays: no banner announces it.
  EXPECT_FALSE(panel->banner.Get()->activeSelf());
}

}  // namespace
