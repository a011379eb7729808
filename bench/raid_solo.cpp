/*
 * Measures turning the text of a solo raid state reply into model state, JSON parse included.
 * Blueprint makes one lord, Floor wraps two of them with decks and an attack history, and Reply
 * places two floors beside the layout and dumps everything to one string. The benchmark builds
 * that string once, then feeds it repeatedly to a single SoloRaidModel, which needs the engine and
 * the bonus and enemy models set up first.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocCounter.h"
#include "foundation/LoadChain.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusModel.h"
#include "raid/RaidEnemyModel.h"
#include "raid/modes/solo/SoloRaidModel.h"
#include "testing/ManualClock.h"

// A solo raid state reply as the tower panel gets it: ten floors of layout, the entered floor
// and the farming floor each with a Gorak lord blueprint of every part, three decks and their
// attacks. Read whole on the main thread, it must stay far below a frame.
namespace {

using Json = platform::Json;

// Body parts each get a tenth of hp and armor parts a twentieth: 1e6 gives 100000 and 50000. The
// lord's own hp is written as passed, not summed from its parts.
Json Blueprint(double hp) {
  Json parts = Json::array();
  for (RaidEnemyPart p : RaidEnemyModel::orderedBodyParts) {
    parts.push_back(Json{{"part_id", std::string(EnumName(p))}, {"current_hp", hp / 10}, {"total_hp", hp / 10}});
  }
  for (RaidEnemyPart p : RaidEnemyModel::orderedArmorParts) {
    parts.push_back(Json{{"part_id", std::string(EnumName(p))}, {"current_hp", hp / 20}, {"total_hp", hp / 20}});
  }
  return Json{{"enemy_id", "Enemy1"}, {"current_hp", hp}, {"total_hp", hp}, {"parts", parts}};
}

Json Floor(int id) {
  Json decks = Json::array();
  for (const char* card : {"MoonBeam", "BurningAttack", "RazorWind"}) {
    // The inner braces hold name and number pairs, so cards becomes an object keyed by card name
    // rather than an array.
    decks.push_back(Json{{"cards", {{card, 2}, {"ImpactAttack", 1}}}, {"is_used", false}});
  }
  return Json{{"floor_id", id},
              {"current_attempt", 1},
              {"max_attacks", 3},
              {"rewards", "Diamonds:20,PlayerRaidXP:500"},
              {"entry_date", "2026-05-01T10:00:00Z"},
              {"attack_histories", Json::array({Json{{"damage", 1234.5}, {"cards_used", {{"MoonBeam", 2}}}}})},
              {"deck_list", decks},
              {"gorak_lords",
               {{"area_id", "None"}, {"bonuses", Json::array()}, {"blueprints", Json::array({Blueprint(1e6)})},
                {"sequence", {"Enemy1"}}, {"currentIndex", 0}, {"current", Blueprint(5e5)}}}};
}

std::string Reply() {
  Json layout = Json::array();
  for (int f = 1; f <= 10; ++f) {
    // The floors form a single chain: floor 1 is the entry and leads to 2, while floor 10 is the
    // exit and has an empty list.
    layout.push_back(Json{{"floor_id", f}, {"connected_floors", f < 10 ? Json::array({f + 1}) : Json::array()},
                          {"is_entry_point", f == 1}, {"is_exit_point", f == 10}});
  }
  // The farming floor reuses the ordinary floor's shape under id 0, outside the layout's 1 to 10,
  // and adds its reset time.
  Json farm = Floor(0);
  farm["farm_reset_time"] = "2026-05-02T00:00:00Z";
  return Json{{"universe_expiry_time", "2026-05-06T00:00:00Z"},
              {"current_universe_end_time", "2026-05-06T12:00:00Z"},
              {"next_universe_start_time", "2026-05-07T00:00:00Z"},
              {"world_id", 2}, {"current_world_id", 2}, {"max_world_id", 1},
              {"last_completed_floor_id", 3}, {"universe_layout", layout}, {"bonus_xp_pool_remaining", 0},
              {"floor_info", Floor(4)}, {"farming_info", farm},
              {"rank_info", {{"completion_time_in_seconds", 3600}}}, {"total_raid_player_xp", 1500.0}}
      .dump();
}

void BM_SoloRaidReplyWithBlueprints(benchmark::State& state) {
  platform::Engine engine(std::make_unique<testing_support::ManualClock>());
  LoadChain::Raise(LoadStep::BonusModelLoaded);
  platform::GameObject::Create("BonusModel")->AddComponent<BonusModel>();
  platform::GameObject::Create("RaidEnemyModel")->AddComponent<RaidEnemyModel>()->OnGameLoaded();
  auto* model = platform::GameObject::Create("SoloRaidModel")->AddComponent<SoloRaidModel>();
  const std::string text = Reply();
  state.counters["bytes"] = static_cast<double>(text.size());
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    // The text is parsed afresh on each pass, so the time covers both the JSON and the model's
    // reading of it. The model is kept between passes, so from the second on it reads into state
    // that is already filled.
    model->ParseSoloRaidDict(Json::parse(text));
    benchmark::DoNotOptimize(model->CurrentFloorInfo.Raid.get());
  }
  // Pairs with the Raise above, as the load chain is reached through static calls and is not owned
  // by this benchmark's engine.
  LoadChain::Restart();
}
BENCHMARK(BM_SoloRaidReplyWithBlueprints)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
