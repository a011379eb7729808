// One battle frame of the real play scene with ten fairies flying and bobbing and six reward
// bars showing: the engine's update, then the drawing into the null renderer. A fairy whose
// time ran out flies off and a new one takes its place (from the pool), and the bars are kept,
// so the frame is the steady state of a busy fairy moment. Reports ns per frame and
// allocations per frame once warmed up (target: none but a replacement fairy's).
#include <benchmark/benchmark.h>

#include "bench/support/AllocCounter.h"
#include "bench/support/PlaySceneBench.h"
#include "fairies/FairyController.h"
#include "fairies/FairyScript.h"
#include "fairies/ui/FairyRewardBars.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "startup/GameController.h"

namespace {

constexpr int kFairies = 10;
constexpr FairyReward kBars[] = {
    FairyReward::DropCoins,          FairyReward::VideoAdsCoins,
    FairyReward::VideoAdsDiamonds,   FairyReward::FatFairyPerkDoom,
    FairyReward::VideoAdsManaRefill, FairyReward::FatFairyPerkMakeItRain};

void BM_FairiesFrame(benchmark::State& state) {
  bench_support::BenchGame game("skyrend_bench_fairies");
  bench_support::LoadedPlayScene scene;
  FairyController* fairies = FairyController::instance();
  if (fairies == nullptr || !GameController::isGameLoaded()) {
    state.SkipWithError("the play scene did not load its fairies");
    return;
  }
  auto topUp = [fairies] {
    while (fairies->fairyScripts.size() < static_cast<std::size_t>(kFairies)) {
      if (fairies->SpawnFairy(FairyReward::DropCoins, 1e6f, false, false) == nullptr) return false;
    }
    return true;
  };
  if (!topUp()) {
    state.SkipWithError("a fairy did not spawn");
    return;
  }
  int bars = 0;
  for (FairyReward reward : kBars) {
    if (FairyRewardBarScript* bar =
            FairyRewardBars::Show(reward, ZVDouble(1.5e6), ActiveSkillID::None)) {
      bar->lifetime = 1e9;
      ++bars;
    }
  }
  platform::NullRenderer renderer(540, 960);
  for (int i = 0; i < 3000; ++i) {  // past the first fairies' time: replacements come in
    topUp();
    scene.Step();
    platform::SceneRenderer::Render(renderer);
  }
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      topUp();
      scene.Step();
      platform::SceneRenderer::Render(renderer);
      benchmark::ClobberMemory();
    }
  }
  state.counters["fairies"] = static_cast<double>(fairies->fairyScripts.size());
  state.counters["bars"] = FairyRewardBars::Count();
  state.counters["bars_shown"] = bars;
  state.counters["quads"] = static_cast<double>(renderer.Commands().size());
}
BENCHMARK(BM_FairiesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
