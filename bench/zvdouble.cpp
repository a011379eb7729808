#include "foundation/ZVDouble.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/support/AllocCounter.h"

// Amount arithmetic runs for every tap and tick: it must stay close to plain doubles and never
// touch the heap. Two operand sets: amounts of mixed magnitude up to 1e600, as a late game holds
// them, and amounts from 1 to 1e12, which plain doubles hold too (their baseline runs on those).
// With ZVDOUBLE_OPERANDS set to a path, the program writes both sets there first, so that
// bench/zvdouble_reference.js can time another number library on the very same values.
//
// Each loop is a throughput loop: iterations share only the index, so a figure is the work of
// one operation spread over the processor's ports, not a chain of latencies; the plain double's
// add is that loop itself, about 2.4 cycles. The 1024 pairs repeat, so the branch predictor
// learns even branches that would miss on fresh amounts. AddFloor/select, AddFloor/align and
// PowFloor time the parts an operation cannot do without, the floors it is held against.
// Goals and the current figure (Release, GCC 12, ns per operation):
//
//                          now          break_infinity.js  goal
//   Add/mixed_to_1e600     2.8          11.4-12.6          5x the reference; 4x double
//   Compare/mixed_to_1e600 1.9          7.7-8.8            5x the reference
//   Pow/mixed_to_1e600     26.4-26.7    148-189            5x the reference
//   Add/1_to_1e12          3.7
namespace {

constexpr int kCount = 1024;
constexpr double kPower = 1.37;

struct OperandSet {
  const char* name;
  std::vector<ZVDouble> a, b;
  std::vector<double> plainA, plainB;  // only for the set doubles can hold
};

std::vector<ZVDouble> MixedMagnitudes(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> significand(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(0, 600);
  std::vector<ZVDouble> values;
  for (int i = 0; i < kCount; ++i) values.push_back(ZVDouble::Raw(significand(rng), exponent(rng)));
  return values;
}

std::vector<double> UpToATrillion(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> dist(1.0, 1e12);
  std::vector<double> values;
  for (int i = 0; i < kCount; ++i) values.push_back(dist(rng));
  return values;
}

std::vector<ZVDouble> Amounts(const std::vector<double>& plain) {
  return {plain.begin(), plain.end()};
}

const OperandSet& Mixed() {
  static const OperandSet set = [] {
    std::mt19937_64 rng(1);
    OperandSet s{"mixed_to_1e600", {}, {}, {}, {}};
    s.a = MixedMagnitudes(rng);
    s.b = MixedMagnitudes(rng);
    return s;
  }();
  return set;
}

const OperandSet& Small() {
  static const OperandSet set = [] {
    std::mt19937_64 rng(2);
    OperandSet s{"1_to_1e12", {}, {}, UpToATrillion(rng), UpToATrillion(rng)};
    s.a = Amounts(s.plainA);
    s.b = Amounts(s.plainB);
    return s;
  }();
  return set;
}

template <typename T>
const std::vector<T>& Side(const OperandSet& set, bool first) {
  if constexpr (std::is_same_v<T, double>) {
    return first ? set.plainA : set.plainB;
  } else {
    return first ? set.a : set.b;
  }
}

template <typename T, typename Op>
void Loop(benchmark::State& state, const OperandSet& set, Op op) {
  const std::vector<T>& a = Side<T>(set, true);
  const std::vector<T>& b = Side<T>(set, false);
  bench_support::AllocationScope scope(state);
  size_t i = 0;
  for (auto _ : state) {
    auto r = op(a[i], b[i]);
    benchmark::DoNotOptimize(r);
    i = (i + 1) % kCount;
  }
}

template <typename T>
void Register(const OperandSet& set) {
  std::string suffix = std::string(std::is_same_v<T, double> ? "double/" : "ZVDouble/") + set.name;
  benchmark::RegisterBenchmark(("Add/" + suffix).c_str(), [&set](benchmark::State& s) {
    Loop<T>(s, set, [](const T& x, const T& y) { return x + y; });
  });
  benchmark::RegisterBenchmark(("Multiply/" + suffix).c_str(), [&set](benchmark::State& s) {
    Loop<T>(s, set, [](const T& x, const T& y) { return x * y; });
  });
  benchmark::RegisterBenchmark(("Compare/" + suffix).c_str(), [&set](benchmark::State& s) {
    Loop<T>(s, set, [](const T& x, const T& y) { return x < y; });
  });
  benchmark::RegisterBenchmark(("Pow/" + suffix).c_str(), [&set](benchmark::State& s) {
    Loop<T>(s, set, [](const T& x, const T&) {
      if constexpr (std::is_same_v<T, double>) {
        return std::pow(x, kPower);
      } else {
        return ZVDouble::Pow(x, kPower);
      }
    });
  });
}

// The part of Pow no rewrite of the type can remove: the C library's logarithm of the significand
// and its power of ten, whose last bits the stored amounts depend on.
void RegisterPowFloor(const OperandSet& set) {
  auto name = "PowFloor/log10+pow/" + std::string(set.name);
  benchmark::RegisterBenchmark(name.c_str(), [&set](benchmark::State& s) {
    Loop<ZVDouble>(s, set, [](const ZVDouble& x, const ZVDouble&) {
      double l = (x.Exponent() + std::log10(x.Significand())) * kPower;
      return std::pow(10.0, l - static_cast<double>(static_cast<std::int64_t>(l)));  // l >= 0
    });
  });
}

// The parts of a sum no check can go below: picking the operand with the larger exponent, all a
// sum of amounts 18 or more decades apart comes to, and the alignment of nearer ones through the
// table of scales. Neither tests for the special values, the decade carry or the exponent limit.
void RegisterAddFloors(const OperandSet& set) {
  auto select = "AddFloor/select/" + std::string(set.name);
  benchmark::RegisterBenchmark(select.c_str(), [&set](benchmark::State& s) {
    Loop<ZVDouble>(s, set, [](const ZVDouble& x, const ZVDouble& y) {
      return x.Exponent() > y.Exponent() ? x : y;
    });
  });
  auto align = "AddFloor/align/" + std::string(set.name);
  benchmark::RegisterBenchmark(align.c_str(), [&set](benchmark::State& s) {
    Loop<ZVDouble>(s, set, [](const ZVDouble& x, const ZVDouble& y) {
      using namespace zvdouble_detail;
      double gap;
      double e;
      double xe = x.Exponent();
      double ye = y.Exponent();
      GapAndLarger(&xe, &ye, gap, e);
      const GapScales& scales = kGapScales[GapRow(gap + kGapRowBias)];
      return ZVDouble::Raw(x.Significand() * scales.first + y.Significand() * scales.second, e);
    });
  });
}

// {"power": p, "sets": [{"name": ..., "a": [[significand, exponent], ...], "b": [...]}, ...]}
void WriteOperands(const char* path) {
  std::FILE* f = std::fopen(path, "w");
  if (f == nullptr) {
    std::perror(path);
    std::exit(1);
  }
  auto side = [f](const std::vector<ZVDouble>& values) {
    std::fputc('[', f);
    for (size_t i = 0; i < values.size(); ++i) {
      std::fprintf(f, "%s[%.17g,%.17g]", i ? "," : "", values[i].Significand(),
                   values[i].Exponent());
    }
    std::fputc(']', f);
  };
  std::fprintf(f, "{\"power\":%.17g,\"sets\":[", kPower);
  const OperandSet* sets[] = {&Mixed(), &Small()};
  for (const OperandSet* set : sets) {
    std::fprintf(f, "%s{\"name\":\"%s\",\"a\":", set == sets[0] ? "" : ",", set->name);
    side(set->a);
    std::fputs(",\"b\":", f);
    side(set->b);
    std::fputc('}', f);
  }
  std::fputs("]}\n", f);
  std::fclose(f);
}

const bool kRegistered = [] {
  if (const char* path = std::getenv("ZVDOUBLE_OPERANDS")) WriteOperands(path);
  Register<ZVDouble>(Mixed());
  Register<ZVDouble>(Small());
  Register<double>(Small());
  RegisterPowFloor(Mixed());
  RegisterPowFloor(Small());
  RegisterAddFloors(Mixed());
  return true;
}();

}  // namespace
