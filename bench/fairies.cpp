#include <benchmark/benchmark.h>

#include <random>

#include "bench/support/AllocCounter.h"
#include "data/InfoDoc.h"
#include "data/InfoDocs.h"
#include "fairies/FairyDraw.h"
#include "fairies/FairyTables.h"

// One video fairy's reward draw on the built-in tables with every condition evaluated and every
// reward possible: the filter over all rewards, the total weight and the weighted walk, then the
// diamond precedence roll handing over to a chooser that answers at once.
namespace {

FairyTables BuiltInTables() {
  FairyTables tables;
  tables.ReadSpawnInfo(InfoDocs::ParseInfoDoc("VideoFairySpawnInfo",
                                              InfoDocs::LoadPackagedText("VideoFairySpawnInfo")));
  return tables;
}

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
  std::mt19937 random(1);
  std::uniform_real_distribution<double> uniform(0, 1);
  VideoRewards::DrawSources sources;
  sources.uniform = [&] { return uniform(random); };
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

}  // namespace
