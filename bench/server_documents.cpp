// The local server's document reads on its hot endpoints, over the built-in documents folder:
// the text of one document, the stage bound every reported stage is checked against (seven
// server variables), and the raid card documents the card and raid endpoints price from.
//
// Release, GCC, CPU time, ranges of three runs on a shared machine; allocations per call.
//                               folder listed, text parsed      a stat per document, the
//                               on every call                   parse kept until it changes
//   BM_ReadDocumentText          206-209 us, 1711 allocs         2.57-2.59 us, 3 allocs
//   BM_StageBoundFromDocuments   279-282 us, 2535 allocs         3.71-4.01 us, 41 allocs
//   BM_RaidCardDocuments         968-973 us, 7534 allocs         7.98-8.07 us, 12 allocs
// What is left is mostly the status call of each document (and the copy of Read's text).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocCounter.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/raid/RaidCardServer.h"
#include "localserver/core/StageBound.h"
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
    StageBound bound = StageBound::FromDocuments(store);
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
