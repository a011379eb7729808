#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocCounter.h"
#include "foundation/SaveDict.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "testing/ManualClock.h"

// A tap reads the cached damage and critical values and adds to the DPS sum: it must cost a
// handful of big-number multiplications and no allocation. The full damage formula, with every
// multiplier the sword master has, runs on level and bonus changes (at most once a frame).
namespace {

struct Bench {
  Bench() : engine(std::make_unique<testing_support::ManualClock>()) {
    bonuses = platform::GameObject::Create("BonusModel")->AddComponent<BonusModel>();
    player = platform::GameObject::Create("PlayerModel")->AddComponent<PlayerModel>();
    SaveDict<ISavableGlobal> newGame;
    player->LoadFromSaveDict(newGame);
    const struct {
      BonusType type;
      double value;
    } posts[] = {{BonusType::AllDamage, 3.5e12},       {BonusType::TapDamage, 42},
                 {BonusType::ZezadEvudizDamage, 7},    {BonusType::SwordAttackDamage, 2.5},
                 {BonusType::CritChance, 0.2},         {BonusType::CritDamage, 4},
                 {BonusType::DeadlyChance, 0.05},      {BonusType::CritBoostSkillAmount, 3},
                 {BonusType::TapDamageFromHelpers, 0.04}};
    // One identifier per type: an identifier holds one type at a time.
    for (const auto& post : posts) {
      bonuses->ModifyBonus(post.type, post.value,
                           "Bench." + std::to_string(static_cast<int>(post.type)));
    }
    player->UpgradeToLevel(4321);
    player->RefreshCriticalValues(false);
    player->RefreshCurrentDamage(false);
  }
  platform::Engine engine;
  BonusModel* bonuses = nullptr;
  PlayerModel* player = nullptr;
};

// One tap as the controller does it: the kind, its damage, the DPS sum.
void BM_SwordMasterTap(benchmark::State& state) {
  Bench bench;
  PlayerModel& player = *bench.player;
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      const int kind = player.GetTapDamageType();
      ZVDouble damage =
          kind == 1 ? player.currentZezadEvudizDamage : player.GetCriticalDamage(kind);
      player.UpdateTapDamageSum(damage);
      benchmark::DoNotOptimize(damage);
    }
  }
}
BENCHMARK(BM_SwordMasterTap);

// The whole formula: level, improvement total, server factor and every damage bonus, the
// heroes' share for the sword master and the clone, and the sword-attack boost.
void BM_SwordMasterDamageRefresh(benchmark::State& state) {
  Bench bench;
  PlayerModel& player = *bench.player;
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      player.RefreshCurrentDamage(false);
      benchmark::DoNotOptimize(player.currentZezadEvudizDamage);
    }
  }
}
BENCHMARK(BM_SwordMasterDamageRefresh);

}  // namespace
