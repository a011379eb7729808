#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocCounter.h"
#include "data/InfoDocs.h"
#include "foundation/SaveDict.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerLoadState.h"
#include "skilltree/SkillTreeModel.h"
#include "skilltree/SkillTreeStringReader.h"
#include "skilltree/SkillTreeUIModel.h"
#include "testing/ManualClock.h"

// The tree's costs that scale with its size: every talent's bonuses posted at once (a load, an
// equipment set, every confirmed change), the refund cascade of a branch's root, reading the
// built-in document at start-up, and importing a shared build.
namespace {

struct Bench {
  Bench() : engine(std::make_unique<testing_support::ManualClock>()) {
    ServerLoadState::Get().isGameLoaded = [] { return true; };
    bonuses = platform::GameObject::Create("BonusModel")->AddComponent<BonusModel>();
    player = platform::GameObject::Create("PlayerModel")->AddComponent<PlayerModel>();
    SaveDict<ISavableGlobal> newGame;
    player->LoadFromSaveDict(newGame);
    tree = platform::GameObject::Create("SkillTreeModel")->AddComponent<SkillTreeModel>();
    tree->Init();
    std::map<TalentID, int> full;
    for (TalentID id : tree->GetParsedActiveTalentIds()) full[id] = tree->GetTalentMaxLevel(id);
    tree->MainSkillTreeBuild().CopyBuild(SkillTreeLevelBuild::FromLevels(full));
    player->currencies().skillPointsReceivedServer = 100000;
    player->currencies().skillPointsSpentServer =
        tree->MainSkillTreeBuild().GetTotalInvestedPoints();
  }
  ~Bench() { ServerLoadState::Get() = ServerLoadState{}; }
  platform::Engine engine;
  BonusModel* bonuses = nullptr;
  PlayerModel* player = nullptr;
  SkillTreeModel* tree = nullptr;
};

// Every talent of a full build posted, with the bonus announcements they make.
void BM_SkillTreeApplyAllBonuses(benchmark::State& state) {
  Bench bench;
  long long posts = 0;
  platform::Connection counted =
      bench.bonuses->bonusUpdatedDelegate.Connect([&posts](BonusType, ZVDouble) { ++posts; });
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) bench.tree->ApplyAllBonuses();
  }
  state.counters["posts/iter"] =
      benchmark::Counter(static_cast<double>(posts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SkillTreeApplyAllBonuses);

// Refunding the root of a full branch, which takes every talent above it back.
void BM_SkillTreeRefundCascade(benchmark::State& state) {
  Bench bench;
  const TalentID root =
      bench.tree->GetTalentListAscending(SkillTreeBranchType::BranchPurple)->front().thisID;
  SkillTreeUIModel edits;
  const SkillTreeLevelBuild full = bench.tree->GetSkillTreeLevelBuildCopy();
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    state.PauseTiming();
    edits.ApplyLoadout(&full);
    state.ResumeTiming();
    for (int level = bench.tree->GetTalentMaxLevel(root); level > 0; --level) {
      edits.TryDowngrade(root);
    }
  }
}
BENCHMARK(BM_SkillTreeRefundCascade);

// Reading the built-in talents, as the model does when the play scene wakes.
void BM_SkillTreeDocumentParse(benchmark::State& state) {
  Bench bench;
  const InfoDoc doc = InfoDocs::GetInfoDoc("SkillTreeInfo2.0", true);
  bench_support::AllocationScope scope(state);
  for (auto _ : state) bench.tree->LoadTalents(doc);
}
BENCHMARK(BM_SkillTreeDocumentParse);

// Importing a shared build of every talent at its maximum.
void BM_SkillTreeJsonImport(benchmark::State& state) {
  Bench bench;
  const std::string text = bench.tree->MainSkillTreeBuild().GetSkillTreeLevelBuildJSONString();
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(SkillTreeStringReader::ValidateAndParseJSONFormat(text));
  }
}
BENCHMARK(BM_SkillTreeJsonImport);

}  // namespace
