#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/AllocCounter.h"
#include "foundation/LoadChain.h"
#include "platform/core/GameObject.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusModel.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidAreaModel.h"
#include "raid/RaidCombatEventLogger.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "foundation/SaveDict.h"
#include "server/ServerVarsModel.h"
#include "platform/engine/Engine.h"
#include "testing/ManualClock.h"

// The raid fight's hot paths against the frame's 16.7 ms: one tap through the damage rules into
// the attack log (bare, with a full deck of cards over 20 debuffs on the lord, and with a splash
// card on every tap), and the log
// of a whole 30 s attack (600 taps) as it is written for the server.
namespace {

using Json = platform::Json;

struct Fight {
  testing_support::ManualClock* clock = nullptr;
  std::unique_ptr<platform::Engine> engine;
  ClanDungeonScript* scene = nullptr;

  void Step(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      clock->Advance(1.0 / 60);
      engine->Step();
    }
  }

  explicit Fight(int tapsPerSecond, const std::vector<RaidCardID>& deck = {}) {
    auto manual = std::make_unique<testing_support::ManualClock>();
    clock = manual.get();
    engine = std::make_unique<platform::Engine>(std::move(manual));
    ServerVarsModel::tapsPerSecond = tapsPerSecond;
    LoadChain::Raise(LoadStep::BonusModelLoaded);
    platform::GameObject::Create("BonusModel")->AddComponent<BonusModel>();
    auto* traits = platform::GameObject::Create("RaidTraitModel")->AddComponent<RaidTraitModel>();
    auto* cards = platform::GameObject::Create("RaidCardModel")->AddComponent<RaidCardModel>();
    SaveDict<ISavableGlobal> newGame;
    traits->LoadFromSaveDict(newGame);
    cards->LoadFromSaveDict(newGame);
    Json held{{"cards", Json::array()}};
    for (RaidCardID card : deck) {
      held["cards"].push_back(Json{{"skill_name", std::string(EnumName(card))}, {"level", 10},
                                   {"quantity_received", 1}, {"quantity_spent", 0}});
    }
    cards->LoadCardsFromDict(held, true);
    platform::GameObject::Create("RaidEnemyModel")->AddComponent<RaidEnemyModel>()->OnGameLoaded();
    platform::GameObject::Create("RaidAreaModel")->AddComponent<RaidAreaModel>()->OnGameLoaded();
    auto* levels = platform::GameObject::Create("RaidLevelModel")->AddComponent<RaidLevelModel>();
    levels->OnGameLoaded();
    RaidLevelInfo level = *levels->GetRaidLevelInfo(1, 1);
    level.BaseHP = 1e300;  // the lord outlives every tap of the benchmark
    scene = ClanDungeonModel::CreateClanDungeon(*ClanRaidModel::BuildLocalRaidData(level, RaidType::Practice),
                                                deck, -1);
    Step(ClanDungeonScript::kFirstLordEntrance + 0.1);
  }
  ~Fight() {
    if (ClanDungeonScript* live = ClanDungeonModel::currentDungeon()) live->DestroyDungeon();
    Step(1.0 / 60);
    LoadChain::Restart();
    ServerVarsModel::tapsPerSecond = 20;
  }
};

constexpr RaidEnemyPart kParts[] = {RaidEnemyPart::BodyHead, RaidEnemyPart::BodyChestUpper,
                                    RaidEnemyPart::SkeletonHead, RaidEnemyPart::BodyArmUpperLeft};

void BM_RaidTap(benchmark::State& state) {
  Fight fight(1000000);
  std::size_t i = 0;
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    fight.scene->OnPlayerTappedMonsterPart({0, 0}, kParts[i++ % 4]);
  }
  benchmark::DoNotOptimize(fight.scene->TotalDamageDealt());
}
BENCHMARK(BM_RaidTap)->Iterations(20000);

// Six cards (four afflictions, a burst, a support) whose four afflictions sit on five parts: 20
// debuffs that every tap's cards look through; the taps roll at the cards' own chances.
constexpr RaidEnemyPart kDebuffed[] = {RaidEnemyPart::BodyHead, RaidEnemyPart::BodyChestUpper,
                                       RaidEnemyPart::BodyArmUpperLeft, RaidEnemyPart::BodyArmUpperRight,
                                       RaidEnemyPart::BodyHandLeft};

// A fight whose four affliction cards each sit on the five parts; the debuffs it holds.
int DebuffFiveParts(Fight& fight) {
  BonusModel* bonuses = BonusModel::instance();
  bonuses->ModifyBonus(BonusType::AfflictedChance, ZVDouble(100), "Bench.Chance", true);
  for (RaidEnemyPart part : kDebuffed) {
    fight.scene->OnPlayerTappedMonsterPart({0, 0}, part);
    fight.Step(1.0 / 60);
  }
  bonuses->RemoveBonus("Bench.Chance", true);
  int debuffs = 0;
  for (const RaidEnemyPartInfo* part : fight.scene->GorakLord()->MonsterParts())
    debuffs += static_cast<int>(part->Debuffs.size());
  return debuffs;
}

const std::vector<RaidCardID> kFullDeck = {RaidCardID::PoisonAttack, RaidCardID::BurningAttack,
                                           RaidCardID::Shadow,       RaidCardID::Rust,
                                           RaidCardID::SkullBash,    RaidCardID::ImpactAttack};

void BM_RaidTapFullDeck20Debuffs(benchmark::State& state) {
  Fight fight(1000000, kFullDeck);
  const int debuffs = DebuffFiveParts(fight);
  std::size_t i = 0;
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    fight.scene->OnPlayerTappedMonsterPart({0, 0}, kDebuffed[i++ % 5]);
  }
  state.counters["debuffs"] = debuffs;
  benchmark::DoNotOptimize(fight.scene->TotalDamageDealt());
}
BENCHMARK(BM_RaidTapFullDeck20Debuffs)->Iterations(20000);

// Flash on every tap: its burst splashes over the parts within its radius of the head, each hit
// through the damage rules, and the area event goes into the log.
void BM_RaidTapFlashSplash(benchmark::State& state) {
  Fight fight(1000000, {RaidCardID::Flash});
  BonusModel* bonuses = BonusModel::instance();
  bonuses->ModifyBonus(BonusType::BurstChance, ZVDouble(100), "Bench.Chance", true);
  const RaidPartBounds head = fight.scene->GetRaidEnemyButtonFromPart(RaidEnemyPart::BodyHead)->GetBounds();
  const std::size_t reached = fight.scene->GetNearbyAttackableParts({head.center.x, head.center.y}, 0.6f).size();
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    fight.scene->OnPlayerTappedMonsterPart({head.center.x, head.center.y}, RaidEnemyPart::BodyHead);
  }
  state.counters["parts"] = static_cast<double>(reached);
  bonuses->RemoveBonus("Bench.Chance", true);
  benchmark::DoNotOptimize(fight.scene->TotalDamageDealt());
}
BENCHMARK(BM_RaidTapFlashSplash)->Iterations(20000);

// The 0.2 s affliction tick over the same 20 debuffs: each part's sums per card, then its hits.
void BM_RaidSkillTick20Debuffs(benchmark::State& state) {
  Fight fight(1000000, kFullDeck);
  const int debuffs = DebuffFiveParts(fight);
  bench_support::AllocationScope scope(state);
  for (auto _ : state) fight.scene->ProcessSkillLoop();
  state.counters["debuffs"] = debuffs;
  benchmark::DoNotOptimize(fight.scene->TotalDamageDealt());
}
BENCHMARK(BM_RaidSkillTick20Debuffs)->Iterations(2000);

void BM_RaidAttackLog30s(benchmark::State& state) {
  Fight fight(20);
  for (int i = 0; i < 600 && fight.scene->IsMonsterAttackable(); ++i) {
    fight.scene->OnPlayerTappedMonsterPart({0, 0}, kParts[i % 4]);
  }
  std::size_t bytes = 0;
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    const Json body{{"attacks", RaidCombatEventLogger::GetAttackLog()},
                    {"event_log", RaidCombatEventLogger::GetEventLogJSON()}};
    bytes = body.dump().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RaidAttackLog30s);

}  // namespace
