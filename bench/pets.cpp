// The pets in the real play scene. A battle frame with the equipped pet, the dual pet of its
// skill, a mash charge filling its orbs (burst and charged again when full), the gold glow and
// the figures' boss jumps and finisher every four seconds, the sword master tapping 10 times a
// second: ns and allocations per frame once warmed up; with Arg 1 the pets' hits are counted
// instead of dealt, so no monster dies and what the kills set off elsewhere (gold, coins, texts,
// hero rows) stays out of the figure. And
// one change of a bonus every pet's values follow, with all 45 pets owned: the time until the
// re-posted values have landed and how many bonus posts it took.
#include <benchmark/benchmark.h>

#include "battle/specials/QTEController.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "bench/support/AllocCounter.h"
#include "bench/support/PlaySceneBench.h"
#include "foundation/ZVTime.h"
#include "pets/PetController.h"
#include "pets/PetHooks.h"
#include "pets/PetModel.h"
#include "pets/PetObject.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "player/bonus/BonusModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "testing/HookSnapshot.h"
#include "tutorials/ui/GameIntroScript.h"

namespace {

constexpr int kFramesPerTap = 6;  // 10 taps a second at 60 frames

// A new game's intro holds the battle; the measured battle starts at once.
void SkipIntro() {
  if (auto* intro = platform::GameObject::FindObjectOfType<GameIntroScript>(true)) {
    intro->StartGameNow();
  }
}

void GiveEveryPet(PetModel& pets, int levels) {
  for (const PetInfo& info : pets.AllPetInfos()) pets.AddPetLevels(info.ID, levels);
}

void BM_PetBattleFrame(benchmark::State& state) {
  bench_support::BenchGame game("skyrend_bench_pets");
  bench_support::LoadedPlayScene scene;
  PetModel* pets = PetModel::instance();
  PetController* controller = PetController::instance();
  PlayerController* player = PlayerController::instance();
  QTEController* qte = QTEController::instance();
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  PetObject* figures = PetObject::instance();
  if (!scene.loaded() || !pets || !controller || !player || !qte || !skills || !figures) {
    state.SkipWithError("the play scene did not load");
    return;
  }
  SkipIntro();
  // A player past the first ten minutes, each of whose minutes is logged once as it comes.
  ZVTime::totalActiveGameTime = 11 * 60.0;
  testing_support::HookSnapshot<PlayerControllerHooks, PetHooks> keepHooks;
  long long hits = 0;
  if (state.range(0) != 0) {
    PlayerControllerHooks::Get().queueMonsterAttack = [&hits](const ZVDouble&, DamageType, bool) {
      ++hits;
    };
    PlayerControllerHooks::Get().attackMonster = [&hits](const ZVDouble&, DamageType) { ++hits; };
  }
  PetHooks::Get().isPetQTEUnlocked = [] { return true; };
  PetHooks::Get().isPetGoldQTEUnlocked = [] { return true; };
  GiveEveryPet(*pets, 5);
  skills->skillStatusChangedDelegate.Invoke(ActiveSkillID::DualPet, SkillStatus::Active, false);
  platform::NullRenderer renderer(540, 960);
  int frame = 0;
  auto step = [&] {
    if (frame % kFramesPerTap == 0) player->PlayerTapDelegate.Invoke({0, 0, 0});
    ++frame;
    // The charge bursts when full and, past its cooldown, a new one starts, so the orbs keep
    // charging; the gold glow comes again after its own.
    if (controller->mashQTEburstReady) controller->PetTapped();
    if (controller->currentPetState == PetState::Idle && !qte->IsCoolingDown(QTEType::PetAttack)) {
      qte->OnQTEReady.Invoke(QTEType::PetAttack);
    }
    if (!controller->goldQTEOn && !qte->IsCoolingDown(QTEType::PetGold)) {
      qte->OnQTEReady.Invoke(QTEType::PetGold);
    }
    // The boss event's jumps, its last one over the boss and the finisher's blow and teleport.
    const int beat = frame % 240;
    if (beat == 0) {
      figures->BossQTEStarted(true);
    } else if (beat == 30 || beat == 60 || beat == 90) {
      figures->BossQTEZip(true, beat == 90);
    } else if (beat == 120) {
      figures->BossQTEFinisher(true);
    }
    scene.Step();
    platform::SceneRenderer::Render(renderer);
  };
  for (int i = 0; i < 3600; ++i) step();  // the pools of orbs, coins and effects are filled
  const int attacksBefore = controller->petAttacks + controller->dualPetAttacks;
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      step();
      benchmark::ClobberMemory();
    }
  }
  state.counters["dual pet"] = controller->IsDualPetSkillActive() ? 1 : 0;
  state.counters["pet attacks"] =
      static_cast<double>(controller->petAttacks + controller->dualPetAttacks - attacksBefore);
  state.counters["quads"] = static_cast<double>(renderer.Commands().size());
}
BENCHMARK(BM_PetBattleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PetBonusRepost(benchmark::State& state) {
  bench_support::BenchGame game("skyrend_bench_pets_bonus");
  bench_support::LoadedPlayScene scene;
  PetModel* pets = PetModel::instance();
  BonusModel* bonuses = BonusModel::instance();
  if (!scene.loaded() || !pets || !bonuses) {
    state.SkipWithError("the play scene did not load");
    return;
  }
  GiveEveryPet(*pets, 10);
  for (int i = 0; i < 60; ++i) scene.Step();
  long long posts = 0;
  platform::Connection counting =
      bonuses->bonusUpdatedDelegate.Connect([&posts](BonusType, ZVDouble) { ++posts; });
  // Arg 0 steps the same frames without the change, so the difference is the change's cost.
  const bool change = state.range(0) != 0;
  int n = 0;
  for (auto _ : state) {
    // One change every pet's values follow; its delayed posts land within the next 0.2 s.
    if (change)
      bonuses->ModifyBonus(BonusType::LegacyPetDamageEffect, ZVDouble(1 + 0.01 * (++n % 7)),
                           "BenchPetEffect", true);
    for (int i = 0; i < 15; ++i) scene.Step();
  }
  state.counters["pets"] = static_cast<double>(pets->AllPetInfos().size());
  state.counters["posts/change"] =
      state.iterations() ? static_cast<double>(posts) / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(BM_PetBonusRepost)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
