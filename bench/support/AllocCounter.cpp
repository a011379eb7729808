#include "bench/support/AllocCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
// One count per slot, each on a cache line of its own, a thread keeping to the slot it first
// took: one count shared by every thread made each allocation of a many-threaded program (a
// server and its clients in one process) wait for that line, most of such a program's time.
constexpr unsigned kCountSlots = 64;
struct alignas(64) CountSlot {
  std::atomic<std::uint64_t> count{0};
};
CountSlot g_allocations[kCountSlots];
std::atomic<unsigned> g_nextSlot{0};
thread_local unsigned t_slot = kCountSlots;

void CountAllocation() {
  if (t_slot == kCountSlots) {
    t_slot = g_nextSlot.fetch_add(1, std::memory_order_relaxed) % kCountSlots;
  }
  g_allocations[t_slot].count.fetch_add(1, std::memory_order_relaxed);
}

// With SKYREND_ALLOC_STACKS set, the call stacks of the allocations made inside an
// AllocationScope are counted in fixed tables (recording must not allocate) and printed at the
// scope's end as offsets into the program, for `addr2line -f -C -e <program>`.
constexpr int kDepth = 48;
constexpr int kStacks = 4096;
struct Stack {
  void* frames[kDepth];
  int depth;
  std::uint64_t count;
};
Stack g_stacks[kStacks];
int g_stackCount = 0;
std::uint64_t g_dropped = 0;  // allocations whose stack found no room in the table
bool g_recording = false;
thread_local bool t_inRecord = false;

[[gnu::noinline]] void Record() {
  if (t_inRecord) return;
  t_inRecord = true;
  void* frames[kDepth + 2];
  int depth = backtrace(frames, kDepth + 2) - 2;  // without Record and operator new
  if (depth > 0) {
    int i = 0;
    for (; i < g_stackCount; ++i) {
      Stack& s = g_stacks[i];
      if (s.depth != depth) continue;
      bool same = true;
      for (int f = 0; f < depth && same; ++f) same = s.frames[f] == frames[f + 2];
      if (same) break;
    }
    if (i < g_stackCount) {
      ++g_stacks[i].count;
    } else if (g_stackCount < kStacks) {
      Stack& s = g_stacks[g_stackCount++];
      s.depth = depth;
      s.count = 1;
      for (int f = 0; f < depth; ++f) s.frames[f] = frames[f + 2];
    } else {
      ++g_dropped;
    }
  }
  t_inRecord = false;
}
}  // namespace

namespace bench_support {
std::uint64_t AllocationCount() {
  std::uint64_t total = 0;
  for (const CountSlot& slot : g_allocations) total += slot.count.load(std::memory_order_relaxed);
  return total;
}

void BeginAllocationStacks() {
  if (std::getenv("SKYREND_ALLOC_STACKS") == nullptr) return;
  void* warm[2];
  backtrace(warm, 2);  // loads the unwinder before anything is recorded
  g_stackCount = 0;
  g_dropped = 0;
  g_recording = true;
}

void EndAllocationStacks(double iterations) {
  if (!g_recording) return;
  g_recording = false;
  Dl_info info{};
  dladdr(reinterpret_cast<void*>(&Record), &info);
  const auto base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  std::fprintf(stderr, "alloc-stacks of %.0f iterations (%llu not placed)\n", iterations,
               static_cast<unsigned long long>(g_dropped));
  for (int i = 0; i < g_stackCount; ++i) {
    const Stack& s = g_stacks[i];
    std::fprintf(stderr, "alloc-stack %.3f/iter:", static_cast<double>(s.count) / iterations);
    for (int f = 0; f < s.depth; ++f) {
      std::fprintf(stderr, " 0x%zx", static_cast<size_t>(
                                         reinterpret_cast<std::uintptr_t>(s.frames[f]) - base - 1));
    }
    std::fprintf(stderr, "\n");
  }
}
}  // namespace bench_support

void* operator new(std::size_t size) {
  CountAllocation();
  if (g_recording) Record();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
