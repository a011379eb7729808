#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocCounter.h"
#include "foundation/SaveDict.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "skills/SkillHooks.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/active/GuidedCooldownModel.h"
#include "skills/talents/Cloaking.h"
#include "skills/talents/ForbiddenContract.h"
#include "skills/talents/GoldGunController.h"
#include "skills/talents/GoldGunModel.h"
#include "skills/talents/GoldenMissileController.h"
#include "skills/talents/TalentHooks.h"
#include "skills/talents/TwilightFairyController.h"
#include "testing/ManualClock.h"

// A battle frame with every talent effect running at once: the gold gun in Magnum Opus
// (drain and damage ticks), both contracts burning, a golden missile in the air and a flock of
// twilight fairies crossing while a combo of swords falls. Attacks are counted, not dealt.
namespace {

struct Bench {
  Bench()
      : clock(new testing_support::ManualClock),
        engine(std::unique_ptr<platform::IClock>(clock)) {
    SkillHooks::Get().isTalentUnlocked = [](std::string_view) { return true; };
    TalentHooks::Get().queueMonsterAttack = [this](const ZVDouble&, DamageType, bool) { ++hits; };
    TalentHooks::Get().tryQueueMonsterAttack = [this](const ZVDouble&, DamageType, BonusType) {
      ++hits;
    };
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
    }
    SaveDict<ISavableGlobal> newGame;
    player->LoadFromSaveDict(newGame);
    skills->LoadFromSaveDict(newGame);
    bonuses->ModifyBonus(BonusType::MagnumOpusDurationMult, 1000, "Bench.Long");
    bonuses->ModifyBonus(BonusType::ForbiddenContractManaCostBase, 1e-9, "Bench.FC");
    bonuses->ModifyBonus(BonusType::RoyalContractManaCostBase, 1e-9, "Bench.RC");
    player->currentMana = 1e9f;
    player->gold = ZVDouble(1e30);
    Frame();
    model->SetGoldCharge(1e6f);
    gun->OnGunClick();
    forbidden->Activate();
    royal->Activate();
    for (int i = 0; i < 12; ++i) fairies->SpawnTwilightFairy();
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
  }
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
  long hits = 0;
};

void BM_TalentBattleFrame(benchmark::State& state) {
  Bench bench;
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      bench.Refill();
      bench.Frame();
    }
  }
  state.counters["hits"] = static_cast<double>(bench.hits);
  state.counters["magnumOpus"] = bench.gun->IsMagnumOpusStreaming() ? 1 : 0;
  state.counters["contracts"] =
      (bench.forbidden->CurrentState == ContractState::Active) +
      (bench.royal->CurrentState == ContractState::Active);
}
BENCHMARK(BM_TalentBattleFrame);

}  // namespace
