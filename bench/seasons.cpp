// The quests minigame's counting on every tap and every stage while it runs, with every quest of
// the built-in document active (allocations counted: none are wanted); and a race board of 100
// ships drawn into its rows.
#include <benchmark/benchmark.h>

#include "bench/support/AllocCounter.h"
#include "events/seasons/MinigamesModel.h"
#include "events/seasons/QuestsMinigameModel.h"
#include "events/seasons/ui/MinigameScreens.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "testing/ManualClock.h"

namespace {

using Json = platform::Json;

// Uses DateTime's own Json conversion, so the dates in the event below have the form that
// conversion writes. The get throws if the result is not a string.
std::string When(DateTime t) {
  return Json(t).get<std::string>();
}

// Puts one quest event in its running phase and gives each known quest a progress entry. The
// engine is a member with an initialiser, so it exists before the constructor body creates
// objects, and being declared first it is destroyed last.
struct RunningQuests {
  RunningQuests() {
    minigames = platform::GameObject::Create("MinigamesModel")->AddComponent<MinigamesModel>();
    quests = platform::GameObject::Create("QuestsMinigameModel")->AddComponent<QuestsMinigameModel>();
    // All four dates derive from one reading of the clock, which puts now a day after the start
    // and a day before the end.
    const DateTime now = ZVTime::currentTimeUTC();
    minigames->ParseMinigamesDict({{"minigames",
                                    {{{"minigame_event_id", "M1"}, {"minigame_event_type", "Quest"},
                                      {"preview_date", When(now.AddDays(-2))},
                                      {"start_date", When(now.AddDays(-1))},
                                      {"end_date", When(now.AddDays(1))},
                                      {"review_date", When(now.AddDays(2))}}}}});
    // Each tap adds 1 against a requirement of 1e12, so no quest finishes during a run and each
    // iteration counts over the same set.
    Json progress = Json::array();
    for (const auto& [id, info] : quests->QuestInfos) {
      progress.push_back({{"quest_id", id}, {"reward_index", 0}, {"accomplished", 0},
                          {"completion_requirement", 1e12}});
    }
    quests->ParseServerDict({{"quest_progress", progress}});
  }
  platform::Engine engine{std::make_unique<testing_support::ManualClock>()};
  MinigamesModel* minigames = nullptr;
  QuestsMinigameModel* quests = nullptr;
};

void BM_QuestTapCounting(benchmark::State& state) {
  RunningQuests run;
  bench_support::AllocationScope allocs(state);
  for (auto _ : state) run.quests->AddProgress(QuestType::TapXTimes, 1);
  benchmark::DoNotOptimize(run.quests->ActiveQuestsByID.size());
}
BENCHMARK(BM_QuestTapCounting);

// One iteration makes two calls, so the reported time and allocations cover a Gorak and a boss
// together.
void BM_QuestStageCounting(benchmark::State& state) {
  RunningQuests run;
  bench_support::AllocationScope allocs(state);
  for (auto _ : state) {
    run.quests->AddProgress(QuestType::KillXGoraks, 1);
    run.quests->AddProgress(QuestType::KillXBosses, 1);
  }
}
BENCHMARK(BM_QuestStageCounting);

void BM_RaceBoardOfHundredShips(benchmark::State& state) {
  platform::Engine engine(std::make_unique<testing_support::ManualClock>());
  auto* solo = platform::GameObject::Create("Solo")->AddComponent<SoloPrestigeRaceMinigameModel>();
  (void)solo;
  platform::GameObject* parent = platform::GameObject::Create("Board");
  std::vector<PrestigeRaceMinigameLeaderboardListItem*> rows;
  // Rows are created once, outside the timed loop, which then measures only filling them again.
  for (int i = 0; i < 100; ++i) {
    rows.push_back(PrestigeRaceMinigameLeaderboardListItem::Create(parent, {0, 0, 0}));
  }
  std::vector<PlayerLeaderboardInfo> board;
  for (int i = 0; i < 100; ++i) {
    // Scores fall as ranks rise: the first player has 500 at rank 1, the last 401 at rank 100.
    board.emplace_back(Json{{"name", "Player " + std::to_string(i)}, {"score", 500 - i}, {"rank", i + 1}});
  }
  // One iteration fills the whole board, so the time per row is a hundredth of the figure
  // reported.
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) rows[static_cast<size_t>(i)]->Init(MinigameType::SoloPrestigeRace, board[static_cast<size_t>(i)]);
  }
}
BENCHMARK(BM_RaceBoardOfHundredShips);

}  // namespace
