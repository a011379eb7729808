#include <benchmark/benchmark.h>

#include <memory>

#include "artifacts/ArtifactModel.h"
#include "bench/support/AllocCounter.h"
#include "foundation/SaveDict.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerLoadState.h"
#include "testing/ManualClock.h"

// Rapid upgrade taps never wait for the server: a tap is one client-side upgrade, its spend and
// the relic broadcast, on which the model reprices every owned artifact. With all 104 owned,
// that repricing is the cost of a tap.
namespace {

struct Bench {
  Bench() : engine(std::make_unique<testing_support::ManualClock>()) {
    ServerLoadState::Get().isGameLoaded = [] { return true; };
    bonuses = platform::GameObject::Create("BonusModel")->AddComponent<BonusModel>();
    player = platform::GameObject::Create("PlayerModel")->AddComponent<PlayerModel>();
    SaveDict<ISavableGlobal> newGame;
    player->LoadFromSaveDict(newGame);
    model = platform::GameObject::Create("ArtifactModel")->AddComponent<ArtifactModel>();
    SaveDict<ISavableGlobal> save;
    save.Set("discoveredArtifactCount", 0);
    model->LoadFromSaveDict(save);
    platform::Json list = platform::Json::array();
    for (int n = 1; n <= kRegularArtifactCount; ++n) {
      list.push_back({{"artifact_id", "Artifact" + std::to_string(n)}, {"level", 500 + n}});
    }
    platform::Json reply = {{"artifact_list", list}};
    model->ReadArtifactServerListAndUpdate(&reply, "artifact_list");
    player->wallet().relicsServer = ZVDouble(1e120);
  }
  ~Bench() { ServerLoadState::Get() = ServerLoadState{}; }
  platform::Engine engine;
  BonusModel* bonuses = nullptr;
  PlayerModel* player = nullptr;
  ArtifactModel* model = nullptr;
};

// One tap on an artifact's upgrade button, with 104 artifacts owned.
void BM_ArtifactUpgradeTap(benchmark::State& state) {
  Bench bench;
  for (auto _ : state) {
    bench.model->UpgradeArtifact(ArtifactID::Artifact50);
    benchmark::DoNotOptimize(bench.model->queuedUpgradeCost);
  }
}
BENCHMARK(BM_ArtifactUpgradeTap);

// Repricing every owned artifact, as a change of the relic balance does.
void BM_ArtifactCostRefresh(benchmark::State& state) {
  Bench bench;
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) bench.model->RefreshAllArtifactCostInfo();
  }
}
BENCHMARK(BM_ArtifactCostRefresh);

}  // namespace
