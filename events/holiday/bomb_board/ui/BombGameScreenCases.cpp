// The bomb board's screens for the screen check and the gallery, in a running prestige event.
#include "events/holiday/bomb_board/BombGameEventModel.h"
#include "events/holiday/bomb_board/ui/BombGameLevelRewards.h"
#include "events/holiday/bomb_board/ui/BombGameScreens.h"
#include "events/holiday/ui/ShippedHolidayEvent.h"
#include "platform/net/Json.h"
#include "ui/ScreenCases.h"
#include "ui/OptionsMenuHooks.h"
#include "ui/ScreenBlocker.h"

namespace {

using Json = platform::Json;

// A prestige event with keys to spend and the first board half played.
bool StartBoard() {
  BombGameEventModel* bomb = BombGameEventModel::instance();
  if (!bomb || !ShippedHolidayEvent::Start(HolidayEventType::Prestige, 40)) return false;
  bomb->LoadFromServer(Json{{"bomb_game_currency_received", 4}});
  bomb->SyncBoard(Json{{"current", Json::array({1, 0, 0, 0, 1, 0, 0, 0, 0})}});
  return true;
}

void End() {
  if (BombGameEventModel* bomb = BombGameEventModel::instance()) {
    bomb->LoadFromServer(Json{{"bomb_game_currency_received", 0}});
    bomb->SyncBoard(Json{{"current", Json::array()}});
    bomb->ParseLeaderboardData(Json{{"leaderboard", Json::array()}, {"players_rank", Json::array()}});
  }
  ShippedHolidayEvent::End();
}

// The board's leaders and the player a little further down.
void FillLeaderboard() {
  Json leaders = Json::array();
  const char* names[] = {"Aria", "Bram", "Cato", "Dara", "Eli", "Fenn"};
  const char* countries[] = {"US", "DE", "FR", "GB", "JP", "BR"};
  for (int i = 0; i < 6; ++i) {
    leaders.push_back({{"rank", i + 1}, {"name", names[i]}, {"player_code", "P" + std::to_string(i)},
                       {"level", 12 - i}, {"country_code", countries[i]},
                       {"current_avatar", "Avatar" + std::to_string(i % 6 + 1)}});
  }
  BombGameEventModel::instance()->ParseLeaderboardData(
      Json{{"leaderboard", leaders},
           {"players_rank", Json::array({{{"rank", 40}, {"name", "Hale"},
                                          {"player_code", OptionsMenuHooks::Get().supportCode()},
                                          {"level", 2}, {"current_avatar", "Avatar2"}}})}});
}

SKYREND_SCREEN_CASE(events, "bomb-board", [] {
  return StartBoard() && PanelFactory::CreateBombGameEventPanel() != nullptr;
}, 0.7, End);
// Two tiles a moment after they were opened: a box whose lid comes off on a checkmark, another
// on a bomb whose fuse burns down.
SKYREND_SCREEN_CASE(events, "bomb-board-opening", [] {
  if (!StartBoard()) return false;
  BombGameEventPanel* panel = PanelFactory::CreateBombGameEventPanel();
  if (panel == nullptr) return false;
  BombGameTile* check = panel->TryGetTile(0, 1);
  BombGameTile* bomb = panel->TryGetTile(2, 0);
  if (check == nullptr || bomb == nullptr) return false;
  check->SetState(BombGameTileState::Checkmark, true);
  bomb->SetState(BombGameTileState::Bomb, true);
  return true;
}, 0.42, End);
// The next board comes: its number on the banner and the bombs it hides beside it.
SKYREND_SCREEN_CASE(events, "bomb-board-next", [] {
  if (!StartBoard()) return false;
  BombGameEventPanel* panel = PanelFactory::CreateBombGameEventPanel();
  if (panel == nullptr) return false;
  panel->GoToNextBoard();
  return true;
}, 2.05, End);
// Halfway between boards: the cleared vault slides down, the next one coming in from above.
SKYREND_SCREEN_CASE(events, "bomb-board-sliding", [] {
  if (!StartBoard()) return false;
  BombGameEventPanel* panel = PanelFactory::CreateBombGameEventPanel();
  if (panel == nullptr) return false;
  panel->GoToNextBoard();
  return true;
}, 0.6, End);
// No key left for a tile: the popup says where keys come from, the key button at 0.
SKYREND_SCREEN_CASE(events, "bomb-board-no-keys", [] {
  if (!StartBoard()) return false;
  BombGameEventModel::instance()->LoadFromServer(
      Json{{"bomb_game_currency_received", 4}, {"bomb_game_currency_spent", 4}});
  BombGameEventPanel* panel = PanelFactory::CreateBombGameEventPanel();
  if (panel == nullptr) return false;
  panel->NotEnoughCurrencyHandler();
  return true;
}, 0.6, End);
SKYREND_SCREEN_CASE(events, "bomb-leaderboard", [] {
  if (!StartBoard()) return false;
  FillLeaderboard();
  BombGameLeaderboardPanel* board = PanelFactory::CreateBombGameLeaderboardPanel();
  if (!board) return false;
  // The screens get no replies: once the panel asked, the board shows as a reply with the
  // filled rows would show it, and the wait's blocker goes.
  board->Invoke("ScreenCheckReply", 0.05f, [board] {
    ScreenBlocker::Reset();
    board->ShowLeaderboard();
  });
  return true;
}, 0.7, End);
SKYREND_SCREEN_CASE(events, "bomb-prizes", [] {
  if (!StartBoard()) return false;
  FillLeaderboard();
  return PanelFactory::CreateBombGamePrizesPanel() != nullptr;
}, 0.7, End);
// Every board's rewards, opened on the third board: the first two chests faded, the third
// framed with its rewards above.
SKYREND_SCREEN_CASE(events, "bomb-level-rewards", [] {
  if (!StartBoard()) return false;
  BombGameEventModel::instance()->CurrentBoardNumber = 2;
  return PanelFactory::CreateBombGameLevelRewardPanel() != nullptr;
}, 0.7, [] {
  if (BombGameEventModel* bomb = BombGameEventModel::instance()) bomb->CurrentBoardNumber = 0;
  End();
});
SKYREND_SCREEN_CASE(events, "bomb-help", [] {
  return StartBoard() && PanelFactory::CreateBombGameEventHelpPanel() != nullptr;
}, 0.7, End);

}  // namespace
