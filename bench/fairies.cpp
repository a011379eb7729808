/*
 * Times the parts of choosing a fairy's reward separately: the draw, one execution of the network
 * and the building of its input. The draw gets its tables, facts and random sources ready once and
 * reuses them in each pass. The network run parses its model and flattens the snapshot to plain
 * floats beforehand, so its loop holds the execution alone. In each benchmark the AllocationScope
 * is opened after the setup, which keeps the setup's allocations outside its lifetime.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <random>

#include "bench/support/AllocCounter.h"
#include "data/InfoDoc.h"
#include "data/InfoDocs.h"
#include "fairies/FairyDraw.h"
#include "fairies/FairyTables.h"
#include "fairies/NeuralNetModel.h"
#include "platform/io/BuildPaths.h"
#include "platform/services/OnnxNetwork.h"

// One video fairy's reward draw on the built-in tables with every condition evaluated and every
// reward possible: the filter over all rewards, the total weight and the weighted walk, then the
// diamond precedence roll handing over to a chooser that answers at once. Then one run of the
// built-in reward network on its 31 inputs, as the chooser runs it, and the snapshot of them.
namespace {

FairyTables BuiltInTables() {
  FairyTables tables;
  tables.ReadSpawnInfo(InfoDocs::ParseInfoDoc("VideoFairySpawnInfo",
                                              InfoDocs::LoadPackagedText("VideoFairySpawnInfo")));
  return tables;
}

// The values leave room on each side, such as stage 900 of 1000, 8 skills against a requirement of
// 4 and 20 mana of 200. Changing one can close a condition, and the draw then measures a shorter
// list.
VideoRewardFacts OpenFacts() {
  VideoRewardFacts f;
  f.currentStage = 900;
  f.seasonalMaxStage = 1000;
  f.skillsUnlocked = 8;
  f.allSkillsUnlockRequirement = 4;
  f.diamondDailyCap = 5;
  f.maxPrestigeStage = 1000;
  f.advancedStartStage = 10;
  f.manaCap = 200;
  f.mana = 20;
  f.manaRegen = 1;
  f.manaCapacityCheck = 100;
  f.manaRegenSecondsCheck = 60;
  f.manaPotionPercent = 0.25f;
  f.adsGold = ZVDouble(100);
  f.playerGold = ZVDouble(1e9);
  f.goldThreshold = 5;
  // One elapsed time for all four timers: 1e6 seconds, about eleven and a half days.
  f.secondsSinceGoldReduction = f.secondsSinceAllGold = f.secondsSinceAllDamage =
      f.secondsSinceEquipment = 1e6;
  f.damageBoostStageMult = 0.8f;
  f.hasEquipmentCategoryToImprove = true;
  f.equipmentDailyCap = 3;
  f.equipmentStageMult = 0.8f;
  return f;
}

void BM_VideoFairyDraw(benchmark::State& state) {
  const FairyTables tables = BuiltInTables();
  const VideoRewardFacts facts = OpenFacts();
  // A fixed seed gives each run the same sequence of rolls, so timings can be compared.
  std::mt19937 random(1);
  std::uniform_real_distribution<double> uniform(0, 1);
  VideoRewards::DrawSources sources;
  sources.uniform = [&] { return uniform(random); };
  // Gives 0 to count - 1; count must be above zero, as it is the divisor.
  sources.index = [&](int count) { return static_cast<int>(random() % count); };
  sources.neuralNetUsageChance = 1;
  sources.chooserAvailable = true;
  sources.chooser = [] {
    return std::optional<ChooserAnswer>(
        ChooserAnswer{FairyReward::VideoAdsCoins, NeuralNetActionType::Best});
  };
  bench_support::AllocationScope allocations(state);
  for (auto _ : state) {
    VideoDrawResult result = VideoRewards::Draw(facts, tables, sources);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_VideoFairyDraw);

std::vector<unsigned char> BuiltInNetwork() {
  std::ifstream file(
      platform::BuildPaths::SourceDir() + "/resources/ServerData/FairyRewardNet.onnx",
      std::ios::binary);
  // The stream buffer iterators copy raw bytes, where formatted reads would skip whitespace bytes
  // and damage the model. A file that does not open gives an empty vector, left for Parse to
  // judge.
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void BM_RewardNetworkRun(benchmark::State& state) {
  std::string error;
  std::optional<platform::OnnxNetwork::Plan> plan =
      platform::OnnxNetwork::Parse(BuiltInNetwork(), &error);
  if (!plan) {
    state.SkipWithError(error.c_str());
    return;
  }
  NeuralNetFacts facts;
  facts.maxStageReached = 1000;
  facts.currentStage = 900;
  facts.mana = 20;
  facts.manaCap = 200;
  facts.shown[FairyReward::VideoAdsCoins] = 4;
  facts.accepted[FairyReward::VideoAdsCoins] = 3;
  std::vector<float> input;
  // Only the values are kept, so the snapshot's order decides which network input each one feeds.
  for (const auto& [name, value] : NeuralNetModel::GetProcessedInputSnapShot(facts)) {
    input.push_back(value);
  }
  std::vector<float> out;
  // Reserved before the scope opens and reused by each run, so up to 16 results fit without
  // growing the vector.
  out.reserve(16);
  bench_support::AllocationScope allocations(state);
  for (auto _ : state) {
    platform::OnnxNetwork::Execute(*plan, input, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["inputs"] = static_cast<double>(input.size());
}
BENCHMARK(BM_RewardNetworkRun);

void BM_RewardNetworkInputSnapshot(benchmark::State& state) {
  NeuralNetFacts facts;
  facts.maxStageReached = 1000;
  bench_support::AllocationScope allocations(state);
  for (auto _ : state) {
    auto snapshot = NeuralNetModel::GetProcessedInputSnapShot(facts);
    benchmark::DoNotOptimize(snapshot.data());
  }
}
BENCHMARK(BM_RewardNetworkInputSnapshot);

}  // namespace
