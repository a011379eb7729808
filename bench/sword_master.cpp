#include <benchmark/benchmark.h>

#include <memory>

#include "battle/monsters/MonsterModel.h"
#include "battle/swordmaster/PlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "bench/support/AllocCounter.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerHooks.h"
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
    } posts[] = {{BonusType::AllDamage, 3.5e12},         {BonusType::TapDamage, 42},
                 {BonusType::ZezadEvudizDamage, 7},      {BonusType::SwordAttackDamage, 2.5},
                 {BonusType::CritChance, 0.2},           {BonusType::CritDamage, 4},
                 {BonusType::DeadlyChance, 0.05},        {BonusType::CritBoostSkillAmount, 3},
                 {BonusType::TapDamageFromHelpers, 0.04}};
    // One identifier per type: an identifier holds one type at a time.
    for (const auto& post : posts) {
      bonuses->ModifyBonus(post.type, post.value,
                           "Bench." + std::to_string(static_cast<int>(post.type)));
    }
    player->levels().UpgradeToLevel(4321);
    player->damage().RefreshCriticalValues(false);
    player->damage().RefreshCurrentDamage(false);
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
      const int kind = player.damage().GetTapDamageType();
      ZVDouble damage = kind == 1 ? player.damage().currentZezadEvudizDamage
                                  : player.damage().GetCriticalDamage(kind);
      player.damage().UpdateTapDamageSum(damage);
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
      player.damage().RefreshCurrentDamage(false);
      benchmark::DoNotOptimize(player.damage().currentZezadEvudizDamage);
    }
  }
}
BENCHMARK(BM_SwordMasterDamageRefresh);

// One tap through the controller with everything that rides on it: Deadly Strike and crits,
// Fire Sword with the golem, the clone's special hit, Hand of Midas gold, lightning, mana steal
// and the frenzy count. The hooks stand for the stage logic, the coin queue and the sound.
void BM_SwordMasterTapAttack(benchmark::State& state) {
  Bench bench;
  bench.bonuses->ModifyBonus(BonusType::LightningStrikeChance, 0.3, "Bench.Lightning");
  bench.bonuses->ModifyBonus(BonusType::LightningStrikeDamage, 0.01, "Bench.LightningDamage");
  bench.bonuses->ModifyBonus(BonusType::ShadowCloneSkillSpecialChance, 0.2, "Bench.CloneChance");
  bench.bonuses->ModifyBonus(BonusType::ManaStealChance, 0.5, "Bench.ManaSteal");
  bench.bonuses->ModifyBonus(BonusType::ManaTapRegenAmount, 1, "Bench.ManaAmount");
  auto* monsters = platform::GameObject::Create("MonsterModel")->AddComponent<MonsterModel>();
  monsters->currentMonster = MonsterInfo{};
  bench.player->mana().currentManaCap = 1e9f;

  struct Sink {
    ZVDouble damage;
    int coins = 0, queued = 0;
  } sink;
  PlayerControllerHooks& hooks = PlayerControllerHooks::Get();
  hooks.attackMonster = [&sink](const ZVDouble& d, DamageType) { sink.damage += d; };
  hooks.queueMonsterAttack = [&sink](const ZVDouble&, DamageType, bool) { ++sink.queued; };
  hooks.dropCoins = [&sink](const ZVDouble&, const platform::Vector3&, int, SwordMasterCoinSource) {
    ++sink.coins;
  };
  hooks.playSound = [](const char*, float, float) {};
  GameFacts::Get().isTalentUnlocked = [](std::string_view t) {
    return t == EnumName(TalentID::CritSkillBoost) || t == EnumName(TalentID::Frenzy);
  };
  hooks.skillRecord = [](ActiveSkillID s) -> std::optional<ActiveSkillRecord> {
    switch (s) {
      case ActiveSkillID::CritBoost:
      case ActiveSkillID::TapBoost:
      case ActiveSkillID::ShadowClone:
      case ActiveSkillID::HandOfMidas:
        return ActiveSkillRecord{SkillStatus::Active, 30, 60, 0, false};
      default: return std::nullopt;
    }
  };
  PlayerHooks::Get().isCritBoostRunning = [] { return true; };
  PlayerHooks::Get().isTapBoostRunning = [] { return true; };
  bench.player->damage().RefreshCriticalValues(false);

  platform::GameObject* root = platform::GameObject::Create("PlayerController");
  root->SetActive(false);
  auto* handler = root->AddComponent<PlayerAnimationStateHandler>();
  auto* controller = root->AddComponent<PlayerController>();
  controller->stateHandler = handler;
  root->SetActive(true);
  handler->IfritEnabled = true;
  controller->OnActiveSkillStatusChanged(ActiveSkillID::HandOfMidas, SkillStatus::Active);
  controller->OnActiveSkillStatusChanged(ActiveSkillID::ShadowClone, SkillStatus::Active);
  const platform::Vector3 at{0.5f, 1.5f, 0};
  for (int i = 0; i < 64; ++i) controller->PlayerTapHandler(at);  // warm the state names
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      controller->PlayerTapHandler(at);
      controller->secondsComboTapping = 0;  // the combo never starts: no frenzy routine
    }
  }
  benchmark::DoNotOptimize(sink.damage);
  PlayerControllerHooks::Get() = PlayerControllerHooks{};
  PlayerHooks::Get() = PlayerHooks{};
}
BENCHMARK(BM_SwordMasterTapAttack);

}  // namespace
