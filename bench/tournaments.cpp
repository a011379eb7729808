/*
 * Times two pieces of work with no engine or model object set up: turning a leaderboard body into
 * display rows, and working out a running tournament's status and countdown text. Each benchmark
 * builds its input before its AllocationScope opens, so only the loop's own work falls inside the
 * scope. Results pass through DoNotOptimize so that the compiler cannot drop the calls.
 */
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/net/Json.h"
#include "tournaments/TournamentModel.h"
#include "tournaments/ui/TournamentScreens.h"

// The tournament leaderboard as the screen reads it: a bracket of 100 rows from its JSON text
// into the shown lines, the own rank and the undisputed first place; and the work of the
// screens' once-a-second calls, 200 of them: the status over the clock and the timer's text.
namespace {

using Json = platform::Json;

std::string BoardText() {
  // Row i has rank i and score 5000 - 7i, from 4993 down to 4300, so no two rows tie.
  Json rows = Json::array();
  for (int i = 1; i <= 100; ++i) {
    rows.push_back(Json{{"player_code", "P" + std::to_string(i)},
                        {"name", "Player <" + std::to_string(i) + ">"},
                        {"country_code", "US"},
                        {"stage", 5000 - i * 7},
                        {"score", 5000 - i * 7},
                        {"tournament_glory", i % 4},
                        {"rank", i}});
  }
  // Index 41 is the row made with i = 42, so the player's own entry is P42, rank 42, score 4706,
  // and it also stands in the board.
  return Json{{"leaderboard", rows},
              {"player_self", rows[41]},
              {"tournament_open", true},
              {"tournament_is_super", false}}
      .dump();
}

void BM_TournamentLeaderboardParse100(benchmark::State& state) {
  const std::string text = BoardText();
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    const Json body = Json::parse(text);
    std::vector<std::string> lines;
    lines.reserve(100);
    for (const Json& entry : body["leaderboard"]) {
      lines.push_back(TournamentLeaderboardPanelScript::RowText(entry));
    }
    int rank = TournamentLeaderboardPanelScript::GetOwnRankFromDict(body);
    if (rank == 1 && TournamentLeaderboardPanelScript::HasUndisputedChampion(body)) rank = 0;
    benchmark::DoNotOptimize(lines.data());
    benchmark::DoNotOptimize(rank);
  }
}
BENCHMARK(BM_TournamentLeaderboardParse100);

void BM_TournamentSecondCalls200(benchmark::State& state) {
  const DateTime start(2026, 5, 1, 10, 0, 0, DateTimeKind::Utc);
  std::optional<TournamentInfo> current = TournamentInfo();
  current->tournamentID = "T1";
  current->startTime = start;
  current->endTime = start.AddHours(48);
  const std::optional<TournamentInfo> next;
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    // One iteration covers 200 calls, so divide the reported time by 200 for a single one.
    for (int second = 0; second < 200; ++second) {
      // The clock runs 3600 to 3799 seconds past the start, inside the 48-hour window, so the time
      // left falls from 47:00:00 to 46:56:41.
      const DateTime now = start.AddSeconds(3600 + second);
      const TournamentModel::Derived d = TournamentModel::DeriveStatus(current, next, now, 60);
      const std::string timer =
          ZVTool::Format(LocalizationModel::GetLocalizedString("TIME_LEFT_VALUE"),
                         ZVTool::ShowTimeSpan(current->endTime - now));
      benchmark::DoNotOptimize(d.status);
      benchmark::DoNotOptimize(timer.data());
    }
  }
}
BENCHMARK(BM_TournamentSecondCalls200);

}  // namespace
