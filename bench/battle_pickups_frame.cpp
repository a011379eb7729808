// One battle frame of the real play scene with 500 live pickups (coins bouncing, resting and
// flying to the gold counter, diamonds flying to theirs), floating gold texts and 1,200 running
// tweens: the engine's update, the tweens, then the drawing into the null renderer. Pickups that
// arrive are replaced every frame, so drops, take-offs and arrivals are all in the loop.
// Reports ns per frame and allocations per frame once warmed up (target: under 0.5 ms, none).
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/drops/CoinsQueue.h"
#include "battle/drops/DiamondsQueue.h"
#include "battle/drops/FadingTextQueue.h"
#include "bench/support/AllocCounter.h"
#include "bench/support/PlaySceneBench.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/tween/TweenService.h"
#include "startup/GameController.h"

namespace {

constexpr int kLivePickups = 500;
constexpr int kTweens = 1200;

// Keeps the battlefield at kLivePickups: mostly coins dropped where a monster stands, some
// diamonds flown in, one kill's worth at a time.
void TopUp(CoinsQueue* coins, DiamondsQueue* diamonds) {
  int live = coins->LiveCount() + diamonds->LiveCount();
  while (live < kLivePickups) {
    if (diamonds->LiveCount() < 40) {
      diamonds->FlyInHUD(10, {0, 2, 0}, DiamondTransactionType::Local, 10);
    } else {
      coins->DropInGame(ZVDouble(1.5e6), {0.5f, 1.5f, 0}, CoinDropSource::Gorak, 10, false);
    }
    const int now = coins->LiveCount() + diamonds->LiveCount();
    if (now == live) break;
    live = now;
  }
}

void BM_BattlePickupsFrame(benchmark::State& state) {
  bench_support::BenchGame game("skyrend_bench_pickups");
  {
    bench_support::LoadedPlayScene scene;
    auto step = [&] { scene.Step(); };
    CoinsQueue* coins = CoinsQueue::instance();
    DiamondsQueue* diamonds = DiamondsQueue::instance();
    if (!coins || !diamonds || !FadingTextQueue::instance() || !GameController::isGameLoaded()) {
      state.SkipWithError("the play scene did not load its pickups");
    } else {
      platform::TweenService& tweens = platform::TweenService::Instance();
      tweens.Init(4000);
      // Other screens' tweens: icons pulsing for ever on the HUD.
      const int others = kTweens - kLivePickups / 2;
      std::vector<platform::GameObject*> pulsing;
      for (int i = 0; i < others; ++i) {
        platform::GameObject* go = platform::GameObject::Create("Pulse");
        tweens.Scale(go, {1.2f, 1.2f, 1}, 0.4f + 0.001f * i)
            .SetLoops(-1, platform::LoopType::PingPong);
        pulsing.push_back(go);
      }
      platform::NullRenderer renderer(540, 960);
      for (int i = 0; i < 600; ++i) {  // several generations of pickups come and go
        TopUp(coins, diamonds);
        step();
        platform::SceneRenderer::Render(renderer);
      }
      {
        bench_support::AllocationScope scope(state);
        for (auto _ : state) {
          TopUp(coins, diamonds);
          step();
          platform::SceneRenderer::Render(renderer);
          benchmark::ClobberMemory();
        }
      }
      state.counters["pickups"] = coins->LiveCount() + diamonds->LiveCount();
      state.counters["tweens"] = tweens.activeCount();
      state.counters["quads"] = static_cast<double>(renderer.Commands().size());
    }
  }
}
BENCHMARK(BM_BattlePickupsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
