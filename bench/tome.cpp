#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocCounter.h"
#include "foundation/SaveDict.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerLoadState.h"
#include "testing/ManualClock.h"
#include "tome/GorakCardModel.h"
#include "tome/GorakSoulsModel.h"
#include "tome/ui/TomeScreens.h"

// The tome's costs that grow with the collection: every card's bonus posted at once (after the
// card list, after a level-up-all) and the collection tab redrawn with all 123 cards.
namespace {

struct Bench {
  Bench() : engine(MakeClock()) {
    ServerLoadState::Get().isGameLoaded = [] { return true; };
    bonuses = platform::GameObject::Create("BonusModel")->AddComponent<BonusModel>();
    player = platform::GameObject::Create("PlayerModel")->AddComponent<PlayerModel>();
    SaveDict<ISavableGlobal> newGame;
    player->LoadFromSaveDict(newGame);
    souls = platform::GameObject::Create("GorakSoulsModel")->AddComponent<GorakSoulsModel>();
    cards = platform::GameObject::Create("GorakCardModel")->AddComponent<GorakCardModel>();
    // Every card discovered, at level 3 with copies to spare.
    for (auto& [id, info] : cards->CardInfos) {
      info.level = 3;
      info.cardsReceived = 20;
    }
  }
  ~Bench() { ServerLoadState::Get() = ServerLoadState{}; }
  std::unique_ptr<testing_support::ManualClock> MakeClock() {
    auto owner = std::make_unique<testing_support::ManualClock>();
    clock = owner.get();
    return owner;
  }
  // The collection tab with a slot per card, as the tome panel builds it.
  GorakCardCollectionSubpanel* Page() {
    platform::DeferAwakeScope defer;
    auto* go = platform::GameObject::Create("CollectionPage");
    auto* page = go->AddComponent<GorakCardCollectionSubpanel>();
    page->listItemsParent = platform::GameObject::Create("ListItemsParent", go);
    return page;
  }
  testing_support::ManualClock* clock = nullptr;
  platform::Engine engine;
  BonusModel* bonuses = nullptr;
  PlayerModel* player = nullptr;
  GorakSoulsModel* souls = nullptr;
  GorakCardModel* cards = nullptr;
};

// The 123 cards' bonuses posted, with the announcements they make.
void BM_GorakCardsPostAllBonuses(benchmark::State& state) {
  Bench bench;
  bench_support::AllocationScope scope(state);
  for (auto _ : state) bench.cards->UpdateBonuses();
  state.counters["cards"] = static_cast<double>(bench.cards->CardInfos.size());
}
BENCHMARK(BM_GorakCardsPostAllBonuses);

// The collection tab's redraw with every card discovered: each slot again, then the sort.
void BM_GorakCollectionPageRefresh(benchmark::State& state) {
  Bench bench;
  GorakCardCollectionSubpanel* page = bench.Page();
  bench_support::AllocationScope scope(state);
  for (auto _ : state) page->Refresh();
  state.counters["slots"] = static_cast<double>(page->listItems.size());
}
BENCHMARK(BM_GorakCollectionPageRefresh);

// A frame of the open collection tab: every card's figure squashing and stretching.
void BM_GorakCollectionPageFrame(benchmark::State& state) {
  Bench bench;
  GorakCardCollectionSubpanel* page = bench.Page();
  for (int i = 0; i < 10; ++i) {  // start everything
    bench.clock->Advance(1.0 / 60);
    bench.engine.Step();
  }
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      bench.clock->Advance(1.0 / 60);
      bench.engine.Step();
    }
  }
  state.counters["slots"] = static_cast<double>(page->listItems.size());
}
BENCHMARK(BM_GorakCollectionPageFrame);

}  // namespace
