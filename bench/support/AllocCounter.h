#pragma once
// Counts heap allocations made through global operator new in a benchmark program.
#include <cstdint>

namespace bench_support {

std::uint64_t AllocationCount();
// With SKYREND_ALLOC_STACKS set: the call stacks of the allocations between the two, printed to
// stderr at the end with their count per iteration.
void BeginAllocationStacks();
void EndAllocationStacks(double iterations);

// Reports the allocations per iteration of the loop it scopes as the counter "allocs/iter".
template <typename State>
class AllocationScope {
 public:
  explicit AllocationScope(State& state) : state_(state), start_(AllocationCount()) {
    BeginAllocationStacks();
  }
  ~AllocationScope() {
    auto n = static_cast<double>(AllocationCount() - start_);
    auto iters = static_cast<double>(state_.iterations());
    EndAllocationStacks(iters > 0 ? iters : 1);
    state_.counters["allocs/iter"] = iters > 0 ? n / iters : 0.0;
  }

 private:
  State& state_;
  std::uint64_t start_;
};

}  // namespace bench_support
