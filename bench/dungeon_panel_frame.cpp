// A frame of the dungeon's event panel over the play scene: a 9x9 floor, 81 tile views with
// their markers, contents and the reveal and explore effects shown, the minimap and counters,
// updated and drawn; the steady state should allocate nothing.
#include <benchmark/benchmark.h>

#include "bench/support/AllocCounter.h"
#include "bench/support/PlaySceneBench.h"
#include "events/dungeon/DungeonQuestModel.h"
#include "events/dungeon/ui/DungeonQuestScreens.h"
#include "events/holiday/HolidayEventModel.h"
#include "foundation/ZVTime.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/net/Json.h"
#include "server/ServerVarsModel.h"

namespace {

using Json = platform::Json;

// A 9x9 floor: the start in a corner, rewards, keys, a door row and the ladder, half explored.
Json FloorReply() {
  Json layout = Json::array(), states = Json::array();
  for (int r = 0; r < 9; ++r) {
    Json row = Json::array(), state = Json::array();
    for (int c = 0; c < 9; ++c) {
      int index = (r * 9 + c) % 5 == 0 ? 2 : 1;
      if ((r * 9 + c) % 11 == 3) index = 3;
      if (r == 4) index = c == 4 ? 4 : 1;
      if (r == 0 && c == 0) index = 0;
      if (r == 8 && c == 8) index = 5;
      row.push_back(index);
      state.push_back(r < 4 ? 2 : 0);
    }
    layout.push_back(row);
    states.push_back(state);
  }
  return {{"legend", {{"0", "Start"}, {"1", "Empty"}, {"2", "Reward:Diamonds:5"}, {"3", "Key:Silver"},
                      {"4", "Door:Silver"}, {"5", "Ladder:Down"}}},
          {"floors", Json::array({{{"floor", 0}, {"layout", layout}, {"states", states}}})},
          {"max_floor", 11},
          {"highest_floor_unlocked", 0},
          {"resources", {{"Torches:0", 20}, {"Key.Silver:0", 1}}}};
}

void BM_DungeonPanelFrame(benchmark::State& state) {
  bench_support::BenchGame game("skyrend_bench_dungeon_panel");
  {
    bench_support::LoadedPlayScene scene;
    DungeonQuestModel* dq = DungeonQuestModel::instance();
    HolidayEventModel* holiday = HolidayEventModel::instance();
    if (!dq || !holiday) {
      state.SkipWithError("the play scene has no dungeon model");
      return;
    }
    const DateTime now = ZVTime::currentTimeUTC();
    auto date = [](const DateTime& at) { return Json(at).get<std::string>(); };
    holiday->ParseEventInfoDict({{"holiday_currency", 0},
                                 {"event",
                                  {{"holiday_event_id", "Dungeon1"},
                                   {"holiday_event_type_id", 5},
                                   {"start_date", date(now.AddDays(-1))},
                                   {"end_date", date(now.AddDays(2))},
                                   {"end_collection_date", date(now.AddDays(3))},
                                   {"rewards", Json::array()}}}},
                                true);
    dq->UpdateHolidayEventInfo();
    dq->ParseDungeonQuestFromServer(FloorReply());
    DungeonQuestEventPanel* panel = PanelFactory::CreateDungeonQuestEventPanel();
    for (int i = 0; i < 30; ++i) scene.Step();
    DungeonQuestMapSubPanel* map = panel ? panel->currentMapSubPanel.Get() : nullptr;
    if (!map || map->GridHeight() * map->GridWidth() != 81) {
      state.SkipWithError("the panel did not build the 9x9 floor");
      return;
    }
    int effects = 0;
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        if (DungeonQuestTileBase* view = map->TileView(r, c)) {
          // Both effects held on for the whole run (a play shows them for a moment only).
          for (platform::Sprite* fx : {view->revealingPS.Get(), view->exploringPS.Get()}) {
            if (fx) {
              fx->gameObject()->SetActive(true);
              ++effects;
            }
          }
        }
      }
    }
    // A camera of the panel's layer, as the HUD's is in the game.
    auto* camera = platform::GameObject::Create("PanelCamera")->AddComponent<platform::Camera>();
    camera->orthographicSize = 9.6f;
    camera->SetPixelSize(540, 960);
    camera->depth = 100;
    camera->transform()->SetPosition({0, 0, -10});
    camera->cullingMask = 1 << panel->gameObject()->layer();
    panel->transform()->SetPosition({0, 0, 0});
    platform::NullRenderer renderer(540, 960);
    for (int i = 0; i < 120; ++i) {
      scene.Step();
      platform::SceneRenderer::Render(renderer);
    }
    {
      bench_support::AllocationScope scope(state);
      for (auto _ : state) {
        scene.Step();
        platform::SceneRenderer::Render(renderer);
        benchmark::ClobberMemory();
      }
    }
    state.counters["views"] = map->GridHeight() * map->GridWidth();
    state.counters["effects"] = effects;
    state.counters["quads"] = static_cast<double>(renderer.Commands().size());
  }
}
BENCHMARK(BM_DungeonPanelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
