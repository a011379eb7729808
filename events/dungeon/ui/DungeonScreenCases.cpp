// The dungeon quest's screens for the screen check and the gallery: a running dungeon event with
// its first floor begun, as the server sends it.
#include "events/dungeon/DungeonQuestModel.h"
#include "events/dungeon/ui/DungeonQuestScreens.h"
#include "events/holiday/ui/ShippedHolidayEvent.h"
#include "platform/net/Json.h"
#include "ui/ScreenBlocker.h"
#include "ui/ScreenCases.h"

namespace {

using Json = platform::Json;

// A floor of five by four tiles: the start visited, rewards, a key and the door it opens.
Json FirstFloor() {
  const char* tiles[4][5] = {
      {"Start", "Empty", "Reward:Diamonds:20", "Empty", "Key:Silver"},
      {"Empty", "Door:Silver", "Empty", "Reward:HolidayCurrency:50", "Empty"},
      {"Reward:Diamonds:10", "Empty", "Empty", "Empty", "Reward:Diamonds:30"},
      {"Empty", "Empty", "Reward:HolidayCurrency:80", "Empty", "Empty"},
  };
  Json legend = Json::object(), layout = Json::array(), states = Json::array();
  int next = 0;
  for (const auto& line : tiles) {
    Json row = Json::array(), state = Json::array();
    for (const char* tile : line) {
      const std::string key = std::to_string(next++);
      legend[key] = tile;
      row.push_back(std::stoi(key));
      state.push_back(std::string(tile) == "Start" ? 2 : 0);
    }
    layout.push_back(row);
    states.push_back(state);
  }
  return {{"legend", legend},
          {"floors", Json::array({{{"floor", 0}, {"layout", layout}, {"states", states},
                                   {"padding_top", 1}, {"padding_left", 1}}})},
          {"max_floor", 30},
          {"highest_floor_unlocked", 0},
          {"resources", {{"Torches:0", 6}}}};
}

bool StartDungeon() {
  DungeonQuestModel* dungeon = DungeonQuestModel::instance();
  if (!dungeon || !ShippedHolidayEvent::Start(HolidayEventType::DungeonQuest, 0)) return false;
  dungeon->UpdateHolidayEventInfo();
  dungeon->ParseDungeonQuestFromServer(FirstFloor());
  return true;
}

void End() {
  ShippedHolidayEvent::End();
  if (DungeonQuestModel* dungeon = DungeonQuestModel::instance()) dungeon->UpdateHolidayEventInfo();
}

// The floor is the case's own: no request waits behind a dimmed screen.
SKYREND_SCREEN_CASE(events, "dungeon-map", [] {
  const bool open = StartDungeon() && PanelFactory::CreateDungeonQuestEventPanel() != nullptr;
  ScreenBlocker::Reset();
  return open;
}, 0.7, End);
SKYREND_SCREEN_CASE(events, "dungeon-help", [] {
  const bool open = StartDungeon() && PanelFactory::CreateDungeonQuestHelpPanel() != nullptr;
  ScreenBlocker::Reset();
  return open;
}, 0.7, End);
SKYREND_SCREEN_CASE(events, "dungeon-congratulations", [] {
  const bool open = StartDungeon() && PanelFactory::CreateDungeonQuestCongratulationsPanel() != nullptr;
  ScreenBlocker::Reset();
  return open;
}, 0.7, End);

}  // namespace
