/*
 * Times the formatting of 1000 amounts per iteration through ZVTool, for double and for ZVDouble,
 * with std::to_chars as the plain baseline. All three draw on the same generated amounts, prepared
 * before the allocation scope opens, so only formatting and its strings are measured.
 */
#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "foundation/ZVToolNumber.h"

// Every amount label is refreshed through the display: at most one allocation per string.
namespace {

constexpr int kCount = 1000;

// The fixed seed repeats the same amounts on every call. Exponents are spread evenly from -2 to
// 60, so small and huge values are equally represented; a significand of 2.5 with exponent 3 gives
// 2500.
std::vector<double> Amounts() {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> exponent(-2, 60);
  std::uniform_real_distribution<double> significand(1, 10);
  std::vector<double> values;
  for (int i = 0; i < kCount; ++i) values.push_back(significand(rng) * std::pow(10, exponent(rng)));
  return values;
}

void BM_ShowDouble(benchmark::State& state) {
  auto values = Amounts();
  ZVTool::ShowDoubleInShortString(1.0);  // tables are built once, outside the loop
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    for (double v : values) benchmark::DoNotOptimize(ZVTool::ShowDoubleInShortString(v));
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_ShowZVDouble(benchmark::State& state) {
  std::vector<ZVDouble> values;
  // The products are computed here, so the multiplication is not part of the timing.
  for (double v : Amounts()) values.push_back(ZVDouble(v) * ZVDouble(1, 40));
  ZVTool::ShowDoubleInShortString(ZVDouble(1.0));
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    for (const ZVDouble& v : values) benchmark::DoNotOptimize(ZVTool::ShowDoubleInShortString(v));
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_ToChars(benchmark::State& state) {
  auto values = Amounts();
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    for (double v : values) {
      // The shortest form of a double takes at most 24 characters, so 32 are enough. No terminator
      // is written; r.ptr marks the end.
      char buf[32];
      auto r = std::to_chars(buf, buf + sizeof buf, v);
      benchmark::DoNotOptimize(std::string(buf, r.ptr));
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

}  // namespace

BENCHMARK(BM_ShowDouble);
BENCHMARK(BM_ShowZVDouble);
BENCHMARK(BM_ToChars);
