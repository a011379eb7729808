#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocCounter.h"
#include "foundation/SaveDict.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/Templates.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusModel.h"
#include "raid/ClanDungeonScript.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "raid/cards/ui/CardUISlot.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "testing/ManualClock.h"

// The raid cards' costs that grow with the collection: a card list reply of all 64 cards loaded
// over the states (each a change, so every event fires), a full deck's bonuses posted at a
// fight's start and taken back at its end, and a deck builder frame with all 64 cards flying back
// to their places in the grid.
namespace {

struct Bench {
  Bench() : engine(std::make_unique<testing_support::ManualClock>()) {
    bonuses = platform::GameObject::Create("BonusModel")->AddComponent<BonusModel>();
    traits = platform::GameObject::Create("RaidTraitModel")->AddComponent<RaidTraitModel>();
    cards = platform::GameObject::Create("RaidCardModel")->AddComponent<RaidCardModel>();
    SaveDict<ISavableGlobal> newGame;
    traits->LoadFromSaveDict(newGame);
    cards->LoadFromSaveDict(newGame);
    traits->SetPlayerExp(1e9);  // the top level: the most slots a deck has
    for (const auto& [id, info] : cards->GetAllRaidCardInfo()) {
      platform::Json entry{{"skill_name", std::string(EnumName(id))},
                           {"level", 7},
                           {"quantity_received", 40},
                           {"quantity_spent", 12}};
      reply["cards"].push_back(entry);
    }
  }
  platform::Engine engine;
  BonusModel* bonuses = nullptr;
  RaidTraitModel* traits = nullptr;
  RaidCardModel* cards = nullptr;
  platform::Json reply{{"cards", platform::Json::array()}};
};

void BM_RaidCardListOf64Loaded(benchmark::State& state) {
  Bench bench;
  bench_support::AllocationScope scope(state);
  for (auto _ : state) bench.cards->LoadCardsFromDict(bench.reply, true);
  state.counters["cards"] = static_cast<double>(bench.reply["cards"].size());
}
BENCHMARK(BM_RaidCardListOf64Loaded);

void BM_RaidFullDeckBonusesAtFightStartAndEnd(benchmark::State& state) {
  Bench bench;
  bench.cards->LoadCardsFromDict(bench.reply, true);
  RaidDeckCards deck;
  for (const auto& [id, info] : bench.cards->GetAllRaidCardInfo()) {
    if (static_cast<int>(deck.size()) >= 5) break;
    deck.push_back(id);
  }
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    ClanDungeonModel::ClanDungeonExistenceChangedDelegate().Invoke(true, deck, RaidType::Clan);
    ClanDungeonModel::ClanDungeonExistenceChangedDelegate().Invoke(false, deck, RaidType::Clan);
  }
  state.counters["slots"] = static_cast<double>(deck.size());
}
BENCHMARK(BM_RaidFullDeckBonusesAtFightStartAndEnd);

void BM_DeckBuilderFrameWith64CardsInFlight(benchmark::State& state) {
  Bench bench;
  bench.cards->LoadCardsFromDict(bench.reply, true);
  platform::GameObject* root = platform::Templates::Instantiate("Prefabs/DeckBuilderPanel");
  DeckBuilderPanel* panel = root ? root->GetComponent<DeckBuilderPanel>() : nullptr;
  if (panel == nullptr) {
    state.SkipWithError("no deck builder template");
    return;
  }
  panel->Init(false);
  bench.engine.Step();
  const std::vector<CardUISlot*> grid = panel->DisplayedCards();
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    // Every card is pushed off its place, so each frame moves all of them towards it.
    state.PauseTiming();
    for (CardUISlot* card : grid) {
      const platform::Vector3 at = card->gameObject()->transform()->position();
      card->gameObject()->transform()->SetPosition({at.x + 2, at.y - 2, at.z});
    }
    state.ResumeTiming();
    bench.engine.Step();
  }
  state.counters["cards"] = static_cast<double>(grid.size());
}
BENCHMARK(BM_DeckBuilderFrameWith64CardsInFlight);

}  // namespace
