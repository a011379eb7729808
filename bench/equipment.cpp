#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocCounter.h"
#include "bench/support/PlaySceneBench.h"
#include "equipment/ui/EquipmentTabScript.h"
#include "ui/MenuBar.h"
#include "equipment/EquipmentModel.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "testing/ManualClock.h"

// A change of the bonus that scales every worn item's primary bonus refreshes every item of
// the backpack: with the backpack full, five items worn and every set complete (so the bonus
// engine holds all their set bonuses), that refresh is the cost of the change.
namespace {

struct Bench {
  Bench() : engine(std::make_unique<testing_support::ManualClock>()) {
    // Not loaded: the worn items post at once rather than after the equip delay.
    ServerLoadState::Get().isGameLoaded = [] { return false; };
    bonuses = platform::GameObject::Create("BonusModel")->AddComponent<BonusModel>();
    player = platform::GameObject::Create("PlayerModel")->AddComponent<PlayerModel>();
    SaveDict<ISavableGlobal> newGame;
    player->LoadFromSaveDict(newGame);
    model = platform::GameObject::Create("EquipmentModel")->AddComponent<EquipmentModel>();
    LoadChain::Raise(LoadStep::BonusModelLoaded);
    // Every look owned: all sets complete.
    for (const auto& [id, meta] : model->GetAllEquipmentInfo()) {
      if (!EquipmentModel::IsDefaultID(id)) model->AddToLookList(id);
    }
    model->RefreshEquipmentSetBonuses();
    // A full backpack of ordinary items, one worn per slot.
    std::int64_t slot = 1;
    for (const auto& [id, meta] : model->GetAllEquipmentInfo()) {
      if (slot > ServerVarsModel::maxEquipmentSlots) break;
      if (EquipmentModel::IsDefaultID(id) || meta.Rarity > 4) continue;
      platform::Json dict = {{"equipment_id", std::string(EnumName(id))},
                             {"slot", slot++},
                             {"level", 200},
                             {"bonuses",
                              {{"primary", {{"AllDamage", 2.0}}},
                               {"secondaries", {{"GoldAll", 1.5}, {"CritDamage", 1.2}}}}}};
      model->AddToBackpack(model->ParseEquipmentInfo(dict, false));
    }
    for (EquipmentCategory category : EquipmentModel::Categories) {
      for (const auto& item : model->GetBackpackEquipment()) {
        if (item->Category() == category) {
          model->Equip(item.get());
          break;
        }
      }
    }
  }
  ~Bench() {
    ServerLoadState::Get() = ServerLoadState{};
    LoadChain::Restart();
  }
  platform::Engine engine;
  BonusModel* bonuses = nullptr;
  PlayerModel* player = nullptr;
  EquipmentModel* model = nullptr;
};

void BM_EquipmentEffectCascade(benchmark::State& state) {
  Bench bench;
  long long posts = 0;
  platform::Connection counted =
      bench.bonuses->bonusUpdatedDelegate.Connect([&posts](BonusType, ZVDouble) { ++posts; });
  bool high = false;
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) {
      high = !high;
      bench.bonuses->ModifyBonus(BonusType::AllEquipmentEffect, ZVDouble(high ? 1.5 : 1.25),
                                 "BenchEffect", true);
    }
  }
  state.counters["items"] = static_cast<double>(bench.model->GetBackpackCount());
  state.counters["sets"] = static_cast<double>(bench.model->GetAllCompletedSets());
  state.counters["posts/iter"] =
      benchmark::Counter(static_cast<double>(posts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EquipmentEffectCascade);

}  // namespace

// The equipment tab's rebuild with a full backpack of one slot: a hundred rows made again.
namespace {

void BM_EquipmentTabRebuild(benchmark::State& state) {
  bench_support::BenchGame game("skyrend_bench_equipment_tab");
  {
    bench_support::LoadedPlayScene scene;
    EquipmentModel* model = EquipmentModel::instance();
    EquipmentTabScript* tab = EquipmentTabScript::instance();
    MenuBar* menu = MenuBar::instance();
    if (!model || !tab || !menu) {
      state.SkipWithError("the play scene has no equipment tab");
      return;
    }
    std::vector<EquipmentID> weapons;
    for (const auto& [id, meta] : model->GetAllEquipmentInfo()) {
      if (!EquipmentModel::IsDefaultID(id) && meta.Category == EquipmentCategory::Weapon) {
        weapons.push_back(id);
      }
    }
    for (std::int64_t slot = 1; slot <= ServerVarsModel::maxEquipmentSlots; ++slot) {
      const EquipmentID id = weapons[static_cast<size_t>(slot) % weapons.size()];
      platform::Json dict = {{"equipment_id", std::string(EnumName(id))},
                             {"slot", 5000 + slot},
                             {"level", 10 + slot}};
      model->AddToBackpack(model->ParseEquipmentInfo(dict, false));
    }
    menu->tabSwitchDelegate.Invoke(Tab::None, Tab::TabEquipment);
    tab->SelectSlot(EquipmentCategory::Weapon);
    {
      bench_support::AllocationScope scope(state);
      for (auto _ : state) {
        tab->Rebuild();
        scene.Step();  // the rows replaced go at the frame's end
      }
    }
    state.counters["rows"] = static_cast<double>(tab->Rows().size());
  }
}
BENCHMARK(BM_EquipmentTabRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
