#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocCounter.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "heroes/HelperModel.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "testing/ManualClock.h"

// Bonus totals change many times a second in play (skills, perks, pets); the roster must not
// recompute its 37 heroes on each change but once after the burst. The roster runs on the
// built-in hero documents with every hero bought.
namespace {

struct Bench {
  Bench()
      : clock(new testing_support::ManualClock()),
        engine(std::unique_ptr<testing_support::ManualClock>(clock)) {
    // Past the load chain's bonus stage, so changes are announced as in play; the missing hero
    // atlas is not what is measured.
    LoadChain::Raise(LoadStep::BonusModelLoaded);
    platform::Log::SetStderrEnabled(false);
    bonuses = platform::GameObject::Create("BonusModel")->AddComponent<BonusModel>();
    player = platform::GameObject::Create("PlayerModel")->AddComponent<PlayerModel>();
    roster = platform::GameObject::Create("HelperModel")->AddComponent<HelperModel>();
    SaveDict<ISavableGlobal> newGame;
    player->LoadFromSaveDict(newGame);
    roster->LoadFromSaveDict(newGame);
    for (HelperInfo* info : roster->GetAllHelperInfosSorted()) info->SetLevel(150);
    roster->BonusModelLoadedHandler();
    Frame();
  }
  void Frame() {
    clock->Advance(1.0 / 60);
    engine.Step();
  }
  testing_support::ManualClock* clock;
  platform::Engine engine;
  BonusModel* bonuses = nullptr;
  PlayerModel* player = nullptr;
  HelperModel* roster = nullptr;
};

// One frame in which `range(0)` hero damage bonuses change. While the storm lasts the refresh
// keeps waiting, so a frame costs the posts and the restarts of the delayed refresh; time is per
// frame.
void BM_HeroBonusStormFrame(benchmark::State& state) {
  Bench bench;
  const int posts = static_cast<int>(state.range(0));
  double value = 1.0;
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      for (int i = 0; i < posts; ++i) {
        value = value > 4 ? 1.0 : value + 0.01;
        bench.bonuses->ModifyBonus(BonusType::AllHelperDamage, value, "BenchStorm");
      }
      bench.Frame();
    }
  }
  benchmark::DoNotOptimize(bench.roster->allHelperDPS);
}
BENCHMARK(BM_HeroBonusStormFrame)->Arg(1)->Arg(10)->Arg(100);

// A storm that pauses: changes for 0.05 s, then quiet until the refresh has run; time is per
// cycle of 12 frames (0.2 s), which includes one full recomputation of all 37 heroes.
void BM_HeroBonusBurstAndRefresh(benchmark::State& state) {
  Bench bench;
  double value = 1.0;
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      for (int frame = 0; frame < 12; ++frame) {
        if (frame < 3) {
          value = value > 4 ? 1.0 : value + 0.01;
          bench.bonuses->ModifyBonus(BonusType::AllHelperDamage, value, "BenchBurst");
        }
        bench.Frame();
      }
    }
  }
  benchmark::DoNotOptimize(bench.roster->allHelperDPS);
}
BENCHMARK(BM_HeroBonusBurstAndRefresh);

// The recomputation itself, as the delayed refresh runs it, for all 37 heroes.
void BM_HeroFullRecompute(benchmark::State& state) {
  Bench bench;
  double value = 1.0;
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      value = value > 4 ? 1.0 : value + 0.01;
      bench.bonuses->ModifyBonus(BonusType::AllHelperDamage, value, "BenchFull", false);
      bench.roster->UpdateAllBonusMult(true);
    }
  }
  benchmark::DoNotOptimize(bench.roster->allHelperDPS);
}
BENCHMARK(BM_HeroFullRecompute);

}  // namespace
