// Telemetry in the loaded play scene: a batch of 30 records with the player's state turned into
// the text the server receives, beside the JSON library's own dump of the same dictionaries; a
// queue of 10,000 records written in its save form; stage records made and read one by one (the
// session's stage preferences read from memory); the inbox panel rebuilt with 200 records; and
// the pause's notification set-ups (allocations counted for each).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/PlaySceneBench.h"
#include "platform/core/GameObject.h"
#include "platform/net/Json.h"
#include "telemetry/datawarehouse/DataWarehouseEvent.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "telemetry/notifications/LocalNotificationController.h"
#include "telemetry/ui/AnnouncementPanelScript.h"

namespace {

using Records = std::vector<std::shared_ptr<DataWarehouseEvent>>;

// Record i carries the numbers i and i + 10, so the first holds 0 and 10 and the thirtieth 29 and
// 39. The records differ in content while the hero stays the same, and callers build them before
// the measured loop.
Records HelperRecords(int count) {
  Records records;
  records.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    records.push_back(std::make_shared<HelperLevelUpDataWarehouseEvent>("H07", i, i + 10));
  }
  return records;
}

// GetAsDict runs inside the loop, so every iteration gathers the dictionaries afresh before
// dumping them. Set against the dump-only benchmark below, the difference is roughly the cost of
// building the dictionaries and the list.
void BM_DwBatchOf30WithPlayerState(benchmark::State& state) {
  // Declared before the scene and so destroyed after it: the engine shuts down while the data
  // folder and the silent transport are still in place.
  bench_support::BenchGame game("skyrend_bench_telemetry_batch");
  bench_support::LoadedPlayScene scene;
  if (!scene.loaded()) {
    state.SkipWithError("the play scene did not load");
    return;
  }
  const Records records = HelperRecords(30);
  std::size_t bytes = 0;
  {
    // The inner block ends the scope before the "bytes" counter is added, which keeps that
    // insertion out of the allocation count.
    bench_support::AllocationScope allocs(state);
    for (auto _ : state) {
      platform::Json list = platform::Json::array();
      for (const auto& record : records) list.push_back(record->GetAsDict());
      const std::string text = list.dump();
      bytes = text.size();
      // Handing the pointer to the library keeps the compiler from discarding a text that nothing
      // else reads.
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The floor: the library dumping the same 30 dictionaries, already built.
void BM_DwBatchOf30LibraryDumpOnly(benchmark::State& state) {
  bench_support::BenchGame game("skyrend_bench_telemetry_dump");
  bench_support::LoadedPlayScene scene;
  if (!scene.loaded()) {
    state.SkipWithError("the play scene did not load");
    return;
  }
  platform::Json list = platform::Json::array();
  // The records are temporary, but the dictionaries in the list stay, so the loop below measures
  // dump() alone.
  for (const auto& record : HelperRecords(30)) list.push_back(record->GetAsDict());
  bench_support::AllocationScope allocs(state);
  for (auto _ : state) {
    const std::string text = list.dump();
    benchmark::DoNotOptimize(text.data());
  }
}

// Only the records are made ahead. Turning all 10,000 into their save form, filling the list and
// dumping it are measured together in each iteration.
void BM_DwSaveQueueOf10k(benchmark::State& state) {
  bench_support::BenchGame game("skyrend_bench_telemetry_queue");
  bench_support::LoadedPlayScene scene;
  if (!scene.loaded()) {
    state.SkipWithError("the play scene did not load");
    return;
  }
  const Records records = HelperRecords(10000);
  bench_support::AllocationScope allocs(state);
  for (auto _ : state) {
    platform::Json list = platform::Json::array();
    for (const auto& record : records) list.push_back(record->ToSave());
    const std::string text = list.dump();
    benchmark::DoNotOptimize(text.data());
  }
}

void BM_StageRecord(benchmark::State& state) {
  bench_support::BenchGame game("skyrend_bench_telemetry_stage");
  bench_support::LoadedPlayScene scene;
  if (!scene.loaded()) {
    state.SkipWithError("the play scene did not load");
    return;
  }
  bench_support::AllocationScope allocs(state);
  for (auto _ : state) {
    // Built inside the loop on purpose: the cost of making the record counts as well as that of
    // reading it into a dictionary.
    StageDataWarehouseEvent record;
    platform::Json dict = record.GetAsDict();
    benchmark::DoNotOptimize(dict.size());
  }
}

void BM_InboxPanelWith200Records(benchmark::State& state) {
  bench_support::BenchGame game("skyrend_bench_telemetry_inbox");
  bench_support::LoadedPlayScene scene;
  AnnouncementModel* inbox = AnnouncementModel::instance();
  // The inbox is looked up after the scene has loaded, and a missing one skips the benchmark just
  // as a failed load does.
  if (!scene.loaded() || inbox == nullptr) {
    state.SkipWithError("the play scene did not load");
    return;
  }
  // Every fourth record, from 0 to 196, is a "SupportCollect" with a reward, which gives 50 of
  // those and 150 of "News". The identifiers run from "a0" to "a199", so no two records share one.
  for (int i = 0; i < 200; ++i) {
    platform::Json record = {{"AnnouncementID", "a" + std::to_string(i)},
                             {"AnnouncementCategory", i % 4 == 0 ? "SupportCollect" : "News"},
                             {"Timestamp", "2020-01-01T00:00:00"},
                             {"Title", {{"English", "Record " + std::to_string(i)}}},
                             {"Description", {{"English", "A few lines of news for the player."}}}};
    if (i % 4 == 0) record["Reward"] = "diamonds:5";
    inbox->AddAnnouncementInfo(inbox->MakeInfo(record, false));
  }
  AnnouncementPanelScript* panel = PanelFactory::CreateAnnouncementPanel(AnnouncementTab::News);
  if (panel == nullptr) {
    state.SkipWithError("no inbox panel");
    return;
  }
  // One frame passes before measuring starts, so the work of the panel's first frame is not
  // charged to the rebuilds.
  scene.Step();
  bench_support::AllocationScope allocs(state);
  for (auto _ : state) {
    panel->Rebuild();
    // Without a frame in each iteration, the items replaced by every rebuild would pile up. The
    // figure therefore includes a whole step of the play scene as well as the rebuild.
    scene.Step();  // the destroyed items go at the frame's end
  }
  // Shows how many items the last rebuild left in the panel, so a time measured on an unexpectedly
  // short list can be noticed.
  state.counters["items"] = static_cast<double>(panel->items.size());
}

void BM_PauseNotificationSetUps(benchmark::State& state) {
  bench_support::BenchGame game("skyrend_bench_telemetry_pause");
  bench_support::LoadedPlayScene scene;
  LocalNotificationController* controller = LocalNotificationController::instance();
  if (!scene.loaded() || controller == nullptr) {
    state.SkipWithError("the play scene did not load");
    return;
  }
  bench_support::AllocationScope allocs(state);
  for (auto _ : state) {
    // Adding and processing are timed as a pair, so each iteration queues its own set-ups before
    // handling them. The size is read between the two steps, while they are still pending.
    controller->AddReturningPlayerNotifications();
    benchmark::DoNotOptimize(controller->Pending().size());
    controller->ProcessPendingNotifications();
  }
}

BENCHMARK(BM_DwBatchOf30WithPlayerState)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DwBatchOf30LibraryDumpOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DwSaveQueueOf10k)->Unit(benchmark::kMillisecond);
// A fixed count stops the library from calling the function repeatedly to find a suitable one, and
// each such call would load the play scene again.
BENCHMARK(BM_StageRecord)->Iterations(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InboxPanelWith200Records)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PauseNotificationSetUps)->Unit(benchmark::kMicrosecond);

}  // namespace
