/*
 * Collects callables under a mutex and runs them in posting order outside it, so a callable may
 * itself post without deadlocking. One that throws a std::exception is logged and the rest still
 * run.
 */
#include "platform/core/MainThreadQueue.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace platform {

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(work));
}

int MainThreadQueue::Drain() {
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return 0;
    running_.swap(pending_);
  }
  int n = 0;
  for (auto& work : running_) {
    try {
      work();
    } catch (const std::exception& e) {
      LogError("MainThreadQueue", std::string("posted work threw: ") + e.what());
    }
    ++n;
  }
  running_.clear();  // keeps its capacity for the next frame
  return n;
}

// Work being run has already left pending_, so this can be true in the middle of a drain.
bool MainThreadQueue::Empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

}  // namespace platform
