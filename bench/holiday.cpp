// The holiday event reply of a 100-tier path: read into the path's records with the game's
// typed reads (each reward string parsed), against the same reply read with the JSON library's
// own accessors alone, so the cost of the defensive reads shows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "events/holiday/HolidayEventRewardInfo.h"
#include "platform/net/Json.h"

namespace {

// Tier 0 needs 10 currency and pays Diamonds:10, tier 99 needs 1000 and pays Diamonds:109.
// Returning text makes both benchmarks parse the same bytes.
std::string Reply(int tiers) {
  platform::Json rewards = platform::Json::array();
  for (int i = 0; i < tiers; ++i) {
    rewards.push_back({{"holiday_reward_index", i},
                       {"holiday_event_id", "Holiday17"},
                       {"holiday_currency_required", 10 * (i + 1)},
                       {"holiday_reward", "Diamonds:" + std::to_string(10 + i)},
                       {"season_pass_reward", "SkillPoint:1;Diamonds:20"},
                       {"super_season_pass_reward", "EquipmentShards:50"},
                       {"collected", i % 3 == 0},
                       {"season_pass_collected", false},
                       {"super_season_pass_collected", false}});
  }
  // The doubled braces make "event" an object holding "rewards"; single ones would make it a
  // two-element array, and the lookups by key would fail.
  return platform::Json{{"holiday_currency", 420}, {"event", {{"rewards", rewards}}}}.dump();
}

void BM_HolidayGet100Tiers_GameReads(benchmark::State& state) {
  const std::string text = Reply(100);
  for (auto _ : state) {
    // Parsing is inside the loop in both benchmarks, so their difference comes from reading the
    // tiers.
    const platform::Json body = platform::Json::parse(text);
    // Not reserved, here or in the baseline, so both pay for the vector's growth.
    std::vector<HolidayEventRewardInfo> tiers;
    for (const platform::Json& element : body["event"]["rewards"]) tiers.emplace_back(element);
    benchmark::DoNotOptimize(tiers.data());
  }
}
BENCHMARK(BM_HolidayGet100Tiers_GameReads);

// Holds six of the nine fields in each tier, with the reward strings copied but not parsed. The
// order of the members matters, since the baseline fills them by position.
struct PlainTier {
  int index = 0, required = 0;
  std::string free, paid, super;
  bool collected = false;
};

void BM_HolidayGet100Tiers_JsonLibraryOnly(benchmark::State& state) {
  const std::string text = Reply(100);
  for (auto _ : state) {
    const platform::Json body = platform::Json::parse(text);
    std::vector<PlainTier> tiers;
    for (const platform::Json& e : body["event"]["rewards"]) {
      tiers.push_back({e.value("holiday_reward_index", 0), e.value("holiday_currency_required", 0),
                       e.value("holiday_reward", ""), e.value("season_pass_reward", ""),
                       e.value("super_season_pass_reward", ""), e.value("collected", false)});
    }
    benchmark::DoNotOptimize(tiers.data());
  }
}
BENCHMARK(BM_HolidayGet100Tiers_JsonLibraryOnly);

}  // namespace
