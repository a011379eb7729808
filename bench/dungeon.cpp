// A dungeon floor as the server sends it, 9x9 and 100x100 (an open room around a start with a
// door row and a ladder): parsed into its tiles with neighbours, flood fill and completion count;
// the completion count alone (the breadth-first search from the entries); and one floor's
// exploration from the start to the ladder, tile by tile.
#include <benchmark/benchmark.h>

#include "bench/support/AllocCounter.h"
#include "events/dungeon/DungeonQuestMap.h"
#include "platform/net/Json.h"
#include "server/ServerVarsModel.h"

namespace {

using Json = platform::Json;

const std::map<int, std::string> kLegend = {
    {0, "Start"}, {1, "Empty"}, {2, "Reward:Diamonds:5"}, {3, "Door:Common"}, {4, "Ladder:Down"}};

Json FloorMessage(int side) {
  Json layout = Json::array(), states = Json::array();
  for (int r = 0; r < side; ++r) {
    Json row = Json::array(), state = Json::array();
    for (int c = 0; c < side; ++c) {
      int index = (r * side + c) % 7 == 0 ? 2 : 1;
      if (r == side / 2) index = c == side / 2 ? 3 : -1;
      if (r == 0 && c == 0) index = 0;
      if (r == side - 1 && c == side - 1) index = 4;
      row.push_back(index < 0 ? Json() : Json(index));
      state.push_back(r == 0 && c == 0 ? 2 : 0);
    }
    layout.push_back(row);
    states.push_back(state);
  }
  return {{"floor", 0}, {"layout", layout}, {"states", states}};
}

struct Target {
  explicit Target(int side) {
    ServerVarsModel::dungeonQuestTargetMapWidth = side;
    ServerVarsModel::dungeonQuestTargetMapHeight = side;
  }
};

void BM_DungeonFloorParse(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  Target target(side);
  const Json message = FloorMessage(side);
  bench_support::AllocationScope allocs(state);
  for (auto _ : state) {
    DungeonQuestMap map;
    benchmark::DoNotOptimize(map.TryParseLayoutFromServer(message, kLegend));
  }
}
BENCHMARK(BM_DungeonFloorParse)->Arg(9)->Arg(100);

void BM_DungeonCompletionSearch(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  Target target(side);
  DungeonQuestMap map;
  map.TryParseLayoutFromServer(FloorMessage(side), kLegend);
  bench_support::AllocationScope allocs(state);
  for (auto _ : state) {
    map.UpdateCompletionProgress();
    benchmark::DoNotOptimize(map.totalTitlesRequiredForCompletion);
  }
}
BENCHMARK(BM_DungeonCompletionSearch)->Arg(9)->Arg(100);

// Every explorable tile explored until none is left, the door opened on the way: the flood
// fills and path openings a whole floor takes.
void BM_DungeonExploreWholeFloor(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  Target target(side);
  const Json message = FloorMessage(side);
  for (auto _ : state) {
    state.PauseTiming();
    DungeonQuestMap map;
    map.TryParseLayoutFromServer(message, kLegend);
    state.ResumeTiming();
    bool progressed = true;
    while (progressed) {
      progressed = false;
      for (DungeonQuestTileInfo* tile : map.AllTiles()) {
        if (map.ExploreTile(tile)) progressed = true;
        if (tile->TileType == DungeonQuestTileType::Door && tile->IsKeyLocked &&
            tile->State == DungeonQuestTileState::ContentVisible) {
          tile->UseKey(DungeonQuestResourceType::None, 0);
          map.FloodFillAt(tile);
          map.OpenPathToNeighbors(tile);
          progressed = true;
        }
      }
    }
    benchmark::DoNotOptimize(map.GetExplorableTileCount());
  }
}
BENCHMARK(BM_DungeonExploreWholeFloor)->Arg(9)->Arg(100);

}  // namespace
