#include "platform/core/MainThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace platform {
namespace {
std::atomic<std::thread::id> g_mainThread{};
}  // namespace

void BindMainThread() {
  g_mainThread.store(std::this_thread::get_id());
}

bool IsMainThread() {
  const std::thread::id self = std::this_thread::get_id();
  std::thread::id main = g_mainThread.load(std::memory_order_relaxed);
  if (main == self) return true;
  if (main != std::thread::id{}) return false;
  // First use: claim it, unless another thread got there in between.
  return g_mainThread.compare_exchange_strong(main, self) || main == self;
}

void FailOffMainThread(const char* what, const char* file, int line) {
  // Straight to stderr: a log sink may itself touch main-thread state.
  std::fprintf(stderr, "%s used off the main thread (%s:%d)\n", what, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace platform
