// The clan raid's text work: reading 100 attack share strings beside a plain split of the same
// strings at their commas (what the parsing adds over cutting the fields), and the detailed
// raid log of 50 players over 20 Goraks as CSV. Allocations are counted per iteration.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "foundation/EnumNames.h"
#include "platform/net/Json.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/RaidAttackSummaryData.h"
#include "raid/modes/clan/RaidContributionData.h"

namespace {

using Json = platform::Json;

// Builds the 100 inputs shared by both share string benchmarks. Each varying field is computed
// from i, with no randomness, so the parse and the split work on the same text and their times can
// be compared.
std::vector<std::string> ShareStrings() {
  std::vector<std::string> out;
  for (int i = 0; i < 100; ++i) {
    RaidAttackSummaryData d;
    d.Type = RaidType::Clan;
    d.TapCount = 100 + i;
    d.TotalDamage = 1.5e6 + i * 1000.0;
    d.DamageFromTaps = 2.5e5 + i;
    d.RaidTier = 1 + i % 4;
    d.RaidLevel = 1 + i % 10;
    // The name contains a comma, the character BM_SplitShareStrings cuts at, and a percent sign
    // and a colon, so the parse has to recover more than plain letters.
    d.PlayerName = "Player,%:" + std::to_string(i);
    d.PlayerLevel = 10 + i;
    d.AvatarID = "Avatar" + std::to_string(i % 8);
    d.AvatarFrameId = "Frame1";
    d.FirstEnemyAttackedID = RaidEnemy::Enemy1;
    d.EnchantedHexColor = "FF8800FF";
    int n = 0;
    // n rises before it is used, so the parts differ within one string: with i = 5 the first gets
    // 1005 and the second 2005.
    for (RaidEnemyPart p : RaidEnemyModel::orderedBodyParts) d.PartsDamage[p] = 1000.0 * ++n + i;
    d.EnchantedParts.insert(RaidEnemyModel::orderedBodyParts.front());
    d.CardContributions.push_back({RaidCardID::MoonBeam, {5000.0 + i, 3, 1}});
    out.push_back(d.GenerateChatString());
  }
  return out;
}

void BM_ParseShareStrings(benchmark::State& state) {
  const std::vector<std::string> strings = ShareStrings();
  bench_support::AllocationScope allocs(state);
  for (auto _ : state) {
    int parsed = 0;
    // has_value() adds 0 or 1, so parsed counts the strings that were read, not whether their
    // values match what went in.
    for (const std::string& s : strings) parsed += RaidAttackSummaryData::TryParse(s).has_value();
    benchmark::DoNotOptimize(parsed);
    // The 100 must equal the loop bound in ShareStrings; change both together.
    if (parsed != 100) state.SkipWithError("a share string did not read back");
  }
}
BENCHMARK(BM_ParseShareStrings);

void BM_SplitShareStrings(benchmark::State& state) {
  const std::vector<std::string> strings = ShareStrings();
  bench_support::AllocationScope allocs(state);
  for (auto _ : state) {
    std::size_t fields = 0;
    for (const std::string& s : strings) {
      // The views point into strings, which outlives them, so no characters are copied. The vector
      // starts empty for each string, so its growth is part of the measured cost.
      std::vector<std::string_view> parts;
      std::string_view rest = s;
      // Each pass cuts one field off the front and searches the shortened rest: "a,b,c" yields a,
      // then b, and leaves c.
      for (std::size_t at = rest.find(','); at != std::string_view::npos; at = rest.find(',')) {
        parts.push_back(rest.substr(0, at));
        rest.remove_prefix(at + 1);
      }
      // The text after the last comma is a field too, so k commas give k + 1 fields.
      parts.push_back(rest);
      fields += parts.size();
    }
    benchmark::DoNotOptimize(fields);
  }
}
BENCHMARK(BM_SplitShareStrings);

Json DetailedLog(int players, int goraks) {
  Json board = Json::array();
  for (int p = 0; p < players; ++p) {
    Json damage = Json::object();
    for (int g = 1; g <= goraks; ++g) {
      // g % 3 cycles the enemies: gorak 1 is Enemy2, 2 is Enemy3 and 3 is Enemy1.
      Json cell{{"EnemyID", "Enemy" + std::to_string(1 + g % 3)}};
      for (RaidEnemyPart part : RaidEnemyModel::orderedBodyParts)
        cell[std::string(EnumName(part))] = 1000 * g + p;
      damage[std::to_string(g)] = cell;
    }
    // Hostile names: the CSV keeps them from becoming formulas.
    board.push_back({{"name", (p % 2 ? "=SUM(A1)" : "Player ") + std::to_string(p)},
                     {"player_code", "P" + std::to_string(p)},
                     {"num_attacks", goraks},
                     {"detailed_gorak_damage", damage}});
  }
  return Json{{"leaderboard", board}};
}

void BM_DetailedRaidCsv50x20(benchmark::State& state) {
  const Json reply = DetailedLog(50, 20);
  bench_support::AllocationScope allocs(state);
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The reply is built before the loop, so an iteration covers only writing the CSV and freeing
    // it.
    const std::string csv = RaidContributionData::GetDetailedRaidCSVFromDict(reply);
    bytes = csv.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DetailedRaidCsv50x20);

}  // namespace
