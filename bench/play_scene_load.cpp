#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/PlaySceneBench.h"

namespace {

// From the play scene's build to the end of its load chain (a new game, no delay-loaded
// objects), including the scene switch and the save written when the engine quits.
void BM_PlaySceneLoad(benchmark::State& state) {
  bench_support::BenchGame game("skyrend_bench_load");
  for (auto _ : state) {
    {
      bench_support::LoadedPlayScene scene(10);
      state.counters["frames"] = scene.framesToLoad();
    }
    std::filesystem::remove_all(game.root());
  }
}
BENCHMARK(BM_PlaySceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
