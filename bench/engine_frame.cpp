#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "platform/core/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/input/InputSystem.h"
#include "platform/tween/TweenService.h"
#include "testing/ManualClock.h"

namespace {

class Spinner : public platform::Component {
 public:
  float angle = 0;

 protected:
  void Update() override { angle += 1.0f; }
};

// One frame with 1,000 updating components and 1,200 running tweens (endless ping-pongs, so
// the count stays put): time per frame, and allocations per frame once warmed up (target 0).
void BM_EngineFrame(benchmark::State& state) {
  auto clockOwner = std::make_unique<testing_support::ManualClock>();
  testing_support::ManualClock* clock = clockOwner.get();
  platform::Engine engine(std::move(clockOwner));
  auto& tweens = engine.tweens();
  tweens.Init(1500);
  for (int i = 0; i < 1000; ++i) {
    auto* go = platform::GameObject::Create("spinner");
    go->AddComponent<Spinner>();
  }
  for (int i = 0; i < 1200; ++i) {
    auto* go = platform::GameObject::Create("tweened");
    tweens.MoveLocal(go, {1, 2, 0}, 0.5f + 0.001f * i)
        .SetEase(platform::Ease::InOutSine)
        .SetLoops(-1, platform::LoopType::PingPong);
  }
  for (int i = 0; i < 10; ++i) {  // start everything, settle the containers
    clock->Advance(1.0 / 60);
    engine.Step();
  }
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      clock->Advance(1.0 / 60);
      engine.Step();
    }
  }
  state.counters["tweens"] = tweens.activeCount();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kNanosecond);  // one iteration is one frame

// Game-like scripting: each of 300 components keeps a routine waiting on frames and seconds in
// turn and a repeating timed call, and a finger moves across the screen every frame. Steady
// state, so the target is 0 allocations per frame.
class Ticker : public platform::Component {
 public:
  int ticks = 0;
  int calls = 0;

 protected:
  void Start() override {
    StartRoutine("tick", Loop());
    InvokeRepeating("Count", 0.1f, 0.1f, [this] { ++calls; });
  }

 private:
  platform::Routine Loop() {
    while (true) {
      co_await platform::NextFrame{};
      co_await platform::WaitForSeconds{0.05};
      ++ticks;
    }
  }
};

void BM_EngineFrameScripted(benchmark::State& state) {
  auto clockOwner = std::make_unique<testing_support::ManualClock>();
  testing_support::ManualClock* clock = clockOwner.get();
  platform::Engine engine(std::move(clockOwner));
  std::vector<Ticker*> tickers;
  for (int i = 0; i < 300; ++i) {
    tickers.push_back(platform::GameObject::Create("ticker")->AddComponent<Ticker>());
  }
  auto frame = [&, x = 0.0f]() mutable {
    x = x > 500 ? 0 : x + 1;
    engine.input().FeedTouch(0, platform::TouchPhase::Moved, {x, 300});
    clock->Advance(1.0 / 60);
    engine.Step();
  };
  engine.input().FeedTouch(0, platform::TouchPhase::Began, {0, 300});
  for (int i = 0; i < 30; ++i) frame();
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) frame();
  }
  int ticks = 0, calls = 0;
  for (Ticker* t : tickers) ticks += t->ticks, calls += t->calls;
  state.counters["routine steps"] = ticks;
  state.counters["timed calls"] = calls;
}
BENCHMARK(BM_EngineFrameScripted)->Unit(benchmark::kNanosecond);

}  // namespace

#include "foundation/Singleton.h"

namespace {

class BenchModel : public Singleton<BenchModel> {};

// The cached singleton accessor: after the first lookup, one liveness check.
void BM_SingletonInstance(benchmark::State& state) {
  platform::Engine engine;
  platform::GameObject::Create("model")->AddComponent<BenchModel>();
  BenchModel::instance();
  bench_support::AllocationScope scope(state);
  for (auto _ : state) benchmark::DoNotOptimize(BenchModel::instance());
}
BENCHMARK(BM_SingletonInstance);

}  // namespace
