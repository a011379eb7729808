#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocCounter.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/active/GuidedCooldownModel.h"
#include "skills/talents/Cloaking.h"
#include "skills/talents/ForbiddenContract.h"
#include "skills/talents/GoldGunController.h"
#include "skills/talents/GoldGunModel.h"
#include "skills/talents/GoldenMissileController.h"
#include "skills/talents/TalentHooks.h"
#include "skills/talents/TwilightFairyController.h"
#include "skills/talents/UltraDagger.h"
#include "skills/talents/UltraDaggerScript.h"
#include "testing/ManualClock.h"

// A battle frame with every talent effect running at once: the gold gun in Magnum Opus
// (drain and damage ticks), both contracts burning, a golden missile in the air, a flock of
// twilight fairies crossing while a combo of swords falls, and ultra daggers in flight through
// Stream of Blades targets while a dagger storm runs. Attacks are counted, not dealt. Reports
// time and allocations per frame; /1 keeps the daggers thrown at the start in the air. Goal: no
// allocation a frame but a pool growing at a new peak of daggers or targets in use (current
// figure, Release: 0.0017-0.0039 for /0, 0 for /1).
namespace {

struct Bench {
  // With long flights the daggers thrown at the start stay in the air: the frame then holds
  // their flight alone, without the objects each new dagger and target is built from.
  explicit Bench(bool longFlights = false)
      : longFlights(longFlights),
        clock(new testing_support::ManualClock),
        engine(std::unique_ptr<platform::IClock>(clock)) {
    GameFacts::Get().isTalentUnlocked = [](std::string_view) { return true; };
    TalentHooks::Get().queueMonsterAttack = [this](const ZVDouble&, DamageType, bool) { ++hits; };
    TalentHooks::Get().tryQueueMonsterAttack = [this](const ZVDouble&, DamageType, BonusType) {
      ++hits;
    };
    TalentHooks::Get().queueDaggerAttack = [this](const ZVDouble&, DamageType,
                                                  const UltraDaggerSplashData&) { ++hits; };
    {
      platform::DeferAwakeScope defer;
      bonuses = platform::GameObject::Create("BonusModel")->AddComponent<BonusModel>();
      player = platform::GameObject::Create("PlayerModel")->AddComponent<PlayerModel>();
      platform::GameObject::Create("Guided")->AddComponent<GuidedCooldownModel>();
      skills = platform::GameObject::Create("Skills")->AddComponent<ActiveSkillModel>();
      model = platform::GameObject::Create("GoldGunModel")->AddComponent<GoldGunModel>();
      gun = platform::GameObject::Create("GoldGun")->AddComponent<GoldGunController>();
      missile = platform::GameObject::Create("Missile")->AddComponent<GoldenMissileController>();
      platform::GameObject::Create("Cloaking")->AddComponent<Cloaking>();
      forbidden = platform::GameObject::Create("Forbidden")->AddComponent<ForbiddenContract>();
      royal = platform::GameObject::Create("Royal")->AddComponent<RoyalContract>();
      fairies = platform::GameObject::Create("Twilight")->AddComponent<TwilightFairyController>();
      daggers = platform::GameObject::Create("UltraDagger")->AddComponent<UltraDagger>();
    }
    SaveDict<ISavableGlobal> newGame;
    player->LoadFromSaveDict(newGame);
    skills->LoadFromSaveDict(newGame);
    bonuses->ModifyBonus(BonusType::MagnumOpusDurationMult, 1000, "Bench.Long");
    bonuses->ModifyBonus(BonusType::ForbiddenContractManaCostBase, 1e-9, "Bench.FC");
    bonuses->ModifyBonus(BonusType::RoyalContractManaCostBase, 1e-9, "Bench.RC");
    bonuses->ModifyBonus(BonusType::UltraDaggerCount, 3, "Bench.Daggers");
    skills->GetSkillInfo(ActiveSkillID::StreamOfBlades).status = SkillStatus::Active;
    player->mana().currentMana = 1e9f;
    player->wallet().gold = ZVDouble(1e30);
    Frame();
    model->SetGoldCharge(1e6f);
    gun->OnGunClick();
    forbidden->Activate();
    royal->Activate();
    for (int i = 0; i < 12; ++i) fairies->SpawnTwilightFairy();
    if (longFlights) {
      for (int i = 0; i < kDaggersInFlight; ++i) {
        UltraDaggerScript* d = daggers->SpawnDagger({0, 0.75f, -10.5f});
        d->ThrowTime = 1e6f;
        d->FlickDagger({0.4f, 1, 0});
      }
      daggers->SpawnMultiTargets(4, TargetType::STREAM);
      daggers->PerformDaggerStorm();
      for (UltraDaggerScript* d : daggers->currentDaggers) d->ThrowTime = 1e6f;
    }
    for (int i = 0; i < 60 * 2; ++i) Frame();  // past the gun's change of mode
  }
  void Frame() {
    clock->Advance(1.0 / 60);
    engine.Step();
  }
  // Keeps Magnum Opus running, the missile flying and a combo falling.
  void Refill() {
    if (model->mode == GoldGunMode::Normal) {
      model->SetGoldCharge(1e6f);
      gun->OnGunClick();
    }
    if (!missile->IsFlying()) missile->Launch();
    if (fairies->State == AnimationState::Idle) {
      for (int i = 0; i < 6; ++i) fairies->AddFairyToCombo();
    }
    if (fairies->fairies.size() < 12) fairies->SpawnTwilightFairy();
    if (longFlights) return;
    // Six daggers in the air, thrown across the targets, and a storm whenever none runs.
    int flying = 0;
    for (const UltraDaggerScript* d : daggers->currentDaggers) {
      flying += d->State == DaggerState::FLYING && !d->IsStormDagger() ? 1 : 0;
    }
    if (flying < kDaggersInFlight) {
      if (UltraDaggerScript* d = daggers->SpawnDagger({0, 0.75f, -10.5f})) {
        d->FlickDagger({0.4f, 1, 0});
      }
    }
    if (!daggers->isPerformingDaggerStorm) {
      daggers->SpawnMultiTargets(4, TargetType::STREAM);
      daggers->PerformDaggerStorm();
    }
  }
  static constexpr int kDaggersInFlight = 6;
  bool longFlights;
  testing_support::ManualClock* clock;
  platform::Engine engine;
  BonusModel* bonuses = nullptr;
  PlayerModel* player = nullptr;
  ActiveSkillModel* skills = nullptr;
  GoldGunModel* model = nullptr;
  GoldGunController* gun = nullptr;
  GoldenMissileController* missile = nullptr;
  ForbiddenContract* forbidden = nullptr;
  RoyalContract* royal = nullptr;
  TwilightFairyController* fairies = nullptr;
  UltraDagger* daggers = nullptr;
  long hits = 0;
};

void BM_TalentBattleFrame(benchmark::State& state) {
  Bench bench(state.range(0) != 0);
  // Five minutes of the measured frames first: the daggers', targets' and swords' pools grow to
  // what the frame needs, as they do early in a real fight.
  for (int i = 0; i < 5 * 60 * 60; ++i) {
    bench.Refill();
    bench.Frame();
  }
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      bench.Refill();
      bench.Frame();
    }
  }
  state.counters["hits"] = static_cast<double>(bench.hits);
  state.counters["magnumOpus"] = bench.gun->IsMagnumOpusStreaming() ? 1 : 0;
  state.counters["daggers"] = static_cast<double>(bench.daggers->currentDaggers.size());
  state.counters["targets"] = static_cast<double>(bench.daggers->CurrentTargets.size());
  // The objects the daggers' pools made, in use or put away.
  state.counters["madeDaggers"] = static_cast<double>(bench.daggers->pooledDaggerCount());
  state.counters["madeTargets"] = static_cast<double>(bench.daggers->pooledTargetCount());
  state.counters["contracts"] =
      (bench.forbidden->CurrentState == ContractState::Active) +
      (bench.royal->CurrentState == ContractState::Active);
}
// 0: daggers and storms come and go (six in flight); 1: the same daggers stay in flight.
BENCHMARK(BM_TalentBattleFrame)->Arg(0)->Arg(1);

}  // namespace
