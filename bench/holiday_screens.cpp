// The holiday variants' screens in the real play scene: the alchemy recipe book of 22
// ingredients (253 recipes) rebuilt and filtered by one ingredient and back (target: under
// 1 ms), and one frame of a 6x6 bomb board with every tile wobbling and other screens' tweens,
// 120 tweens in all: the engine's update, the tweens and the drawing into the null renderer.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/PlaySceneBench.h"
#include "events/holiday/alchemy/AlchemyEventModel.h"
#include "events/holiday/alchemy/ui/AlchemyScreens.h"
#include "events/holiday/bomb_board/BombGameEventModel.h"
#include "events/holiday/bomb_board/ui/BombGameScreens.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/net/Json.h"
#include "platform/tween/TweenService.h"

namespace {

// 22 * 23 / 2 = 253, the number of unordered pairs when an ingredient may also pair with itself.
constexpr int kIngredients = 22;
constexpr int kTweens = 120;

void BM_AlchemyRecipeBook253(benchmark::State& state) {
  bench_support::BenchGame game("skyrend_bench_recipe_book");
  // Declared after the game, so it is destroyed first.
  bench_support::LoadedPlayScene scene;
  AlchemyEventModel* alchemy = AlchemyEventModel::instance();
  if (!alchemy) {
    state.SkipWithError("the play scene has no alchemy event");
    return;
  }
  platform::Json held = platform::Json::object();
  // The keys are the decimal strings "0" to "21", each with a count of 2.
  for (int i = 0; i < kIngredients; ++i) held[std::to_string(i)] = {{"count", 2}};
  alchemy->ParseSyncResponse(platform::Json{{"total_ingredients", kIngredients}, {"ingredients", held}});
  auto* book = platform::GameObject::Create("RecipeBook")->AddComponent<AlchemyEventRecipeBookPanel>();
  book->visible = true;
  for (auto _ : state) {
    book->InitRecipeRows();
    // The first selection filters the rows and the same one again lifts the filter, so each pass
    // ends on the full list and the row count below is the unfiltered one.
    book->OnItemSelected(AlchemyIngredientID::Ingredient5);
    book->OnItemSelected(AlchemyIngredientID::Ingredient5);
    benchmark::DoNotOptimize(book->rows.data());
  }
  state.counters["rows"] = static_cast<double>(book->rows.size());
  // Removed by hand while the scene still exists, as the scene goes only at the end of the
  // function.
  platform::GameObject::DestroyImmediate(book->gameObject());
}
BENCHMARK(BM_AlchemyRecipeBook253)->Unit(benchmark::kMicrosecond);

void BM_BombBoardFrame(benchmark::State& state) {
  bench_support::BenchGame game("skyrend_bench_bomb_board");
  bench_support::LoadedPlayScene scene;
  BombGameEventModel* bomb = BombGameEventModel::instance();
  int board = -1;
  // A missing model skips the loop and leaves board at -1, so it ends in the same error as having
  // no 6x6 level.
  for (int i = 0; bomb && i < bomb->LevelCount(); ++i) {
    if (bomb->GetLevelInfo(i)->rows == 6 && bomb->GetLevelInfo(i)->cols == 6) {
      board = i;
      break;
    }
  }
  if (board < 0) {
    state.SkipWithError("no 6x6 board in the built-in levels");
    return;
  }
  bomb->CurrentBoardNumber = board;
  // One state for each of the 6 * 6 tiles; the size must match the board picked above. It is set
  // before the panel is created, so the panel opens on a fully covered board.
  bomb->CurrentBoard.assign(36, BombGameTileState::Unrevealed);
  BombGameEventPanel* panel = PanelFactory::CreateBombGameEventPanel();
  if (!panel) {
    state.SkipWithError("the board did not open");
    return;
  }
  platform::TweenService& tweens = platform::TweenService::Instance();
  tweens.Init(4000);
  for (int i = 0; i < 10; ++i) scene.Step();  // the tiles start their wobble
  std::vector<platform::GameObject*> pulsing;
  // Adds only what the scene's own tweens leave short of 120. These loop forever, so they do not
  // finish and lower the count during the run.
  while (tweens.activeCount() < kTweens) {
    platform::GameObject* go = platform::GameObject::Create("Pulse");
    // Each duration is 1 ms longer than the last (0.400, 0.401, ...), so the pulses drift apart
    // instead of all turning on the same frame.
    tweens.Scale(go, {1.2f, 1.2f, 1}, 0.4f + 0.001f * static_cast<float>(pulsing.size()))
        .SetLoops(-1, platform::LoopType::PingPong);
    pulsing.push_back(go);
  }
  platform::NullRenderer renderer(540, 960);
  // Sixty frames of warm-up before the scope opens, so first-time allocations stay out of the
  // figures.
  for (int i = 0; i < 60; ++i) {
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
  state.counters["tweens"] = tweens.activeCount();
  // The commands left in the renderer after the last frame.
  state.counters["quads"] = static_cast<double>(renderer.Commands().size());
}
BENCHMARK(BM_BombBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
