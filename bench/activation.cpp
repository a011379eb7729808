#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "platform/core/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "testing/ManualClock.h"

namespace {

// A row's script: told as its row is switched, as the game's list rows are.
class RowScript : public platform::Component {
 public:
  int switches = 0;

 protected:
  void OnEnable() override { ++switches; }
  void OnDisable() override { ++switches; }
};

// Draws a picture and nothing else: the switch has nothing of it to run.
class Picture : public platform::Component {};

// The list area of the play screen as a switch meets it: seven lists of rows, each row a few
// objects deep, built among other allocations (the game builds its rows while everything else
// is made too, so their objects lie scattered over the heap). One iteration switches the area
// off and on again, as a tab switch does around its slide.
void BM_SwitchListArea(benchmark::State& state) {
  const int rowsPerList = static_cast<int>(state.range(0));
  platform::Engine engine(std::make_unique<testing_support::ManualClock>());
  std::mt19937 random(7);
  std::uniform_int_distribution<int> gap(64, 1024);
  std::vector<std::unique_ptr<char[]>> between;
  auto scatter = [&] {
    between.push_back(std::make_unique<char[]>(static_cast<size_t>(gap(random))));
  };
  auto* area = platform::GameObject::Create("ScrollCanvas");
  int objects = 1;
  for (int list = 0; list < 7; ++list) {
    auto* content = platform::GameObject::Create("Content", area);
    ++objects;
    for (int row = 0; row < rowsPerList; ++row) {
      auto* item = platform::GameObject::Create("Row", content);
      item->AddComponent<RowScript>();
      ++objects;
      scatter();
      for (int part = 0; part < 5; ++part) {
        auto* child = platform::GameObject::Create("Part", item);
        if (part % 2 == 0) child->AddComponent<Picture>();
        ++objects;
        scatter();
        if (part == 0) {
          auto* label = platform::GameObject::Create("Label", child);
          ++objects;
          scatter();
          if (row % 3 == 0) label->SetActive(false);  // a hidden badge: passed with all below
        }
      }
    }
  }
  engine.Step();  // start everything
  area->SetActive(false);  // the first two switches make the area's plans
  area->SetActive(true);
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      area->SetActive(false);
      area->SetActive(true);
    }
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_SwitchListArea)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

}  // namespace
