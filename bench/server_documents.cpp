// The local server's document reads on its hot endpoints, over the built-in documents folder:
// the text of one document, the stage bound every reported stage is checked against (seven
// server variables), and the raid card documents the card and raid endpoints price from. Each
// call should cost a status check per document, not a parse: a document is parsed again only
// when it changes. Reports time and allocations per call. Current figure (Release, GCC, CPU
// time): BM_ReadDocumentText 2.6 us and 3 allocations, BM_StageBoundFromDocuments 3.7-4.0 us
// and 41, BM_RaidCardDocuments 8.0 us and 12.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocCounter.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/raid/RaidCardServer.h"
#include "localserver/core/ReportedStages.h"
#include "platform/io/BuildPaths.h"

namespace {

DocumentStore& BuiltInDocuments() {
  static DocumentStore store(platform::BuildPaths::SourceDir() + "/resources/Documents");
  return store;
}

void BM_ReadDocumentText(benchmark::State& state) {
  DocumentStore& store = BuiltInDocuments();
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    auto text = store.Read("ServerVarsInfo");
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ReadDocumentText);

void BM_StageBoundFromDocuments(benchmark::State& state) {
  DocumentStore& store = BuiltInDocuments();
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    StageBound bound = ReadStageBound(store);
    benchmark::DoNotOptimize(bound);
  }
}
BENCHMARK(BM_StageBoundFromDocuments);

void BM_RaidCardDocuments(benchmark::State& state) {
  DocumentStore& store = BuiltInDocuments();
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    auto documents = RaidCardServer::ReadDocuments(store);
    benchmark::DoNotOptimize(documents);
  }
}
BENCHMARK(BM_RaidCardDocuments);

}  // namespace
