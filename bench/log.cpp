#include <benchmark/benchmark.h>

#include "bench/support/AllocCounter.h"
#include "platform/core/Log.h"

// A log record below the minimum level must cost next to nothing: hot paths log freely.
static void BM_LogBelowMinimum(benchmark::State& state) {
  platform::Log::SetMinimumLevel(platform::LogLevel::Info);
  bench_support::AllocationScope scope(state);
  for (auto _ : state) platform::LogDebug("bench", "dropped");
}
BENCHMARK(BM_LogBelowMinimum);
