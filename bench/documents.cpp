#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "data/InfoDocReferenceTestSupport.h"
#include "data/InfoDocs.h"
#include "data/ZVEncryption.h"
#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Resources.h"
#include "server/ServerVarsModel.h"

namespace {

std::vector<std::string> BuiltInCsvNames() {
  std::vector<std::string> names;
  for (const auto& entry : platform::Resources::List("Documents")) {
    if (entry.size() > 4 && entry.compare(entry.size() - 4, 4, ".csv") == 0) {
      names.push_back(entry.substr(0, entry.size() - 4));
    }
  }
  return names;
}

// Start-up reads each built-in document once: load its text and parse it.
void BM_ParseAllBuiltInDocuments(benchmark::State& state) {
  auto names = BuiltInCsvNames();
  size_t bytes = 0;
  for (const auto& name : names) bytes += InfoDocs::LoadPackagedText(name).size();
  for (auto _ : state) {
    for (const auto& name : names) benchmark::DoNotOptimize(InfoDocs::GetInfoDoc(name));
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["documents"] = static_cast<double>(names.size());
}
BENCHMARK(BM_ParseAllBuiltInDocuments)->Unit(benchmark::kMillisecond);

std::string ThousandRowDocument() {
  std::string text = "ID,Name,BonusType,Amount,Cost,Flag\n";
  for (int i = 0; i < 1000; ++i) {
    text += std::to_string(i) + ",Item " + std::to_string(i) + ",TapDamage," +
            std::to_string(i * 0.25) + ",\"1,000\",True\n";
  }
  return text;
}

size_t CellCount(const InfoDoc& doc) {
  size_t cells = doc.allColumnIDs.size();  // the header row
  for (const auto& row : doc.allRowData) cells += row.size();
  return cells;
}

// The parse alone, to tell it apart from reading and unscrambling the file.
void BM_ParseInfoDoc1000Rows(benchmark::State& state) {
  std::string text = ThousandRowDocument();
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) benchmark::DoNotOptimize(InfoDocs::ParseInfoDoc("BenchInfo", text));
  }
  state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
  auto cells = static_cast<double>(CellCount(InfoDocs::ParseInfoDoc("BenchInfo", text)));
  state.counters["allocs/cell"] = state.counters["allocs/iter"].value / cells;
}
BENCHMARK(BM_ParseInfoDoc1000Rows)->Unit(benchmark::kMicrosecond);

// The first parser on the same bytes, for comparison: a vector per row and a string per cell.
void BM_ReferenceParse1000Rows(benchmark::State& state) {
  std::string text = ThousandRowDocument();
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) benchmark::DoNotOptimize(info_doc_reference::Parse(text));
  }
  state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_ReferenceParse1000Rows)->Unit(benchmark::kMicrosecond);

// The figure a parse is held against: the same bytes cut at every comma and line feed into
// views kept in a reused vector, with no quotes, no header and no copies.
void BM_SplitLoop1000Rows(benchmark::State& state) {
  std::string text = ThousandRowDocument();
  std::vector<std::string_view> cells;
  cells.reserve(text.size());
  for (auto _ : state) {
    cells.clear();
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == ',' || text[i] == '\n') {
        cells.emplace_back(text.data() + start, i - start);
        start = i + 1;
      }
    }
    benchmark::DoNotOptimize(cells.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_SplitLoop1000Rows)->Unit(benchmark::kMicrosecond);

// GetInfoDoc of a downloaded 1,000-row document: read, unscramble and parse.
void BM_GetInfoDoc1000Rows(benchmark::State& state) {
  auto root = std::filesystem::temp_directory_path() / "skyrend-bench-documents";
  std::filesystem::create_directories(root);
  auto previous = platform::FileSystem::DataRoot();
  platform::FileSystem::SetDataRoot(root);
  std::string text = ThousandRowDocument();
  platform::FileSystem::CreateDirectory("gamedata");
  platform::FileSystem::WriteAllText(InfoDocs::DownloadedPath("BenchInfo"),
                                     ZVEncryption::SimpleEncrypt(text));
  {
    bench_support::AllocationScope scope(state);
    for (auto _ : state) benchmark::DoNotOptimize(InfoDocs::GetInfoDoc("BenchInfo"));
  }
  state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
  platform::FileSystem::SetDataRoot(previous);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_GetInfoDoc1000Rows)->Unit(benchmark::kMicrosecond);

// A variable read in a formula is a plain static field.
void BM_ReadServerVar(benchmark::State& state) {
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ServerVarsModel::monsterHPExpo2 * ServerVarsModel::playerCritMult);
  }
}
BENCHMARK(BM_ReadServerVar);

// Loading the variables from both built-in documents when the model starts.
void BM_LoadServerVars(benchmark::State& state) {
  platform::Log::SetStderrEnabled(false);
  for (auto _ : state) {
    ServerVarsModel model;
    model.LoadVars();
  }
}
BENCHMARK(BM_LoadServerVars)->Unit(benchmark::kMillisecond);

}  // namespace
