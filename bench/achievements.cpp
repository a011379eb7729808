#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "achievements/AchievementModel.h"
#include "achievements/MilestoneModel.h"
#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/StageLogicController.h"
#include "battle/swordmaster/PlayerController.h"
#include "bench/support/AllocCounter.h"
#include "bench/support/PlaySceneBench.h"
#include "platform/core/Vector3.h"

// A tap and a kill as the loaded play scene raises them: the achievements, the daily tasks, both
// milestones and the HUD count them among every other listener of the event. The bare loop
// calls as many empty std::function handlers, the floor the events are measured against. None
// of them allocates.
namespace {

void BM_TapFannedOut(benchmark::State& state) {
  bench_support::BenchGame game("skyrend_bench_achievement_tap");
  bench_support::LoadedPlayScene scene;
  PlayerController* player = PlayerController::instance();
  if (!scene.loaded() || !player || !AchievementModel::instance()) {
    state.SkipWithError("the play scene did not load");
    return;
  }
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) player->PlayerTapDelegate.Invoke(platform::Vector3{0, 0, 0});
  }
  state.counters["listeners"] = player->PlayerTapDelegate.HandlerCount();
}
BENCHMARK(BM_TapFannedOut);

void BM_KillFannedOut(benchmark::State& state) {
  bench_support::BenchGame game("skyrend_bench_achievement_kill");
  bench_support::LoadedPlayScene scene;
  StageLogicController* stages = StageLogicController::instance();
  if (!scene.loaded() || !stages || !MilestoneModel::instance()) {
    state.SkipWithError("the play scene did not load");
    return;
  }
  MonsterInfo monster;
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) stages->MonsterDeathDelegate.Invoke(&monster);
  }
  state.counters["listeners"] = stages->MonsterDeathDelegate.HandlerCount();
}
BENCHMARK(BM_KillFannedOut);

// As many handlers as the kill and the tap have, each a counting call through std::function.
void BM_BareFunctionLoop(benchmark::State& state) {
  int calls = 0;
  std::vector<std::function<void(platform::Vector3)>> handlers(
      static_cast<size_t>(state.range(0)), [&calls](platform::Vector3) { ++calls; });
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      for (const auto& handler : handlers) handler(platform::Vector3{0, 0, 0});
    }
  }
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_BareFunctionLoop)->Arg(3)->Arg(5);

}  // namespace
