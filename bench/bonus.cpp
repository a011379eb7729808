#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "player/bonus/BonusModel.h"
#include "testing/ManualClock.h"

// GetBonus is read for every tap, hero attack and frame, and sources post and remove all the
// time (skills starting and ending, timers, derived bonuses): reads must be an array load, and
// steady posting must not touch the heap. The engine runs on the built-in BonusInfo rows.
namespace {

struct Bench {
  Bench() : engine(std::make_unique<testing_support::ManualClock>()) {
    model = platform::GameObject::Create("BonusModel")->AddComponent<BonusModel>();
  }
  platform::Engine engine;
  BonusModel* model = nullptr;
};

// One read of every type in turn; the time is per read.
void BM_GetBonusEveryType(benchmark::State& state) {
  Bench bench;
  const BonusModel& model = *bench.model;
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      for (int i = 0; i < kBonusTypeCount; ++i) {
        benchmark::DoNotOptimize(model.GetBonus(static_cast<BonusType>(i)));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kBonusTypeCount);
  state.counters["allocs/iter"] =
      benchmark::Counter(state.counters["allocs/iter"] / kBonusTypeCount);
}
BENCHMARK(BM_GetBonusEveryType);

// A storm of posts and removes: `sources` identifiers on one type, each post replacing a value,
// every fourth call a removal. The time and allocations are per call, after a warm-up in which
// every identifier has been seen once.
void PostStorm(benchmark::State& state, BonusType type) {
  Bench bench;
  BonusModel& model = *bench.model;
  const int sources = static_cast<int>(state.range(0));
  std::vector<std::string> ids;
  for (int i = 0; i < sources; ++i) ids.push_back("BenchSource.Identifier." + std::to_string(i));
  const double values[] = {1.25, 2.5, 0.75, 3.0, 1.5};
  for (const auto& id : ids) model.ModifyBonus(type, 1.1, id);
  size_t n = 0;
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      const std::string& id = ids[n % ids.size()];
      if (n % 4 == 3) {
        model.RemoveBonus(id);
      } else {
        model.ModifyBonus(type, values[n % 5], id);
      }
      ++n;
    }
  }
  benchmark::DoNotOptimize(model.GetBonus(type));
}

void BM_PostStormMultiplied(benchmark::State& state) {
  PostStorm(state, BonusType::TapDamage);
}
void BM_PostStormAdditive(benchmark::State& state) {
  PostStorm(state, BonusType::CritChance);
}
BENCHMARK(BM_PostStormMultiplied)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_PostStormAdditive)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
