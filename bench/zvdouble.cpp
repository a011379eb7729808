#include "foundation/ZVDouble.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/support/AllocCounter.h"

// Amount arithmetic runs for every tap and tick: it must stay close to plain doubles and never
// touch the heap.
namespace {

constexpr int kCount = 1024;

template <typename T>
std::vector<T> Operands(unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> dist(1.0, 1e12);
  std::vector<T> values;
  values.reserve(kCount);
  for (int i = 0; i < kCount; ++i) values.push_back(T(dist(rng)));
  return values;
}

template <typename T>
void BM_Add(benchmark::State& state) {
  auto a = Operands<T>(1), b = Operands<T>(2);
  bench_support::AllocationScope scope(state);
  size_t i = 0;
  for (auto _ : state) {
    T r = a[i] + b[i];
    benchmark::DoNotOptimize(r);
    i = (i + 1) % kCount;
  }
}

template <typename T>
void BM_Multiply(benchmark::State& state) {
  auto a = Operands<T>(3), b = Operands<T>(4);
  bench_support::AllocationScope scope(state);
  size_t i = 0;
  for (auto _ : state) {
    T r = a[i] * b[i];
    benchmark::DoNotOptimize(r);
    i = (i + 1) % kCount;
  }
}

template <typename T>
void BM_Compare(benchmark::State& state) {
  auto a = Operands<T>(5), b = Operands<T>(6);
  bench_support::AllocationScope scope(state);
  size_t i = 0;
  for (auto _ : state) {
    bool r = a[i] < b[i];
    benchmark::DoNotOptimize(r);
    i = (i + 1) % kCount;
  }
}

void BM_PowZVDouble(benchmark::State& state) {
  auto a = Operands<ZVDouble>(7);
  bench_support::AllocationScope scope(state);
  size_t i = 0;
  for (auto _ : state) {
    ZVDouble r = ZVDouble::Pow(a[i], 1.37);
    benchmark::DoNotOptimize(r);
    i = (i + 1) % kCount;
  }
}

void BM_PowDouble(benchmark::State& state) {
  auto a = Operands<double>(7);
  bench_support::AllocationScope scope(state);
  size_t i = 0;
  for (auto _ : state) {
    double r = std::pow(a[i], 1.37);
    benchmark::DoNotOptimize(r);
    i = (i + 1) % kCount;
  }
}

}  // namespace

BENCHMARK(BM_Add<double>);
BENCHMARK(BM_Add<ZVDouble>);
BENCHMARK(BM_Multiply<double>);
BENCHMARK(BM_Multiply<ZVDouble>);
BENCHMARK(BM_Compare<double>);
BENCHMARK(BM_Compare<ZVDouble>);
BENCHMARK(BM_PowDouble);
BENCHMARK(BM_PowZVDouble);
