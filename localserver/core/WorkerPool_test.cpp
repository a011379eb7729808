#include "localserver/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Waits until every worker is idle again, so the next job finds the pool at rest.
bool Rested(WorkerPool& pool, std::size_t workers) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (pool.IdleWorkers() != workers) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

// A gate the jobs wait at until the test opens it.
class Gate {
 public:
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }
  void Pass() {
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

TEST(WorkerPoolTest, JobsOneAfterAnotherStayOnOneThreadAndOverlappingOnesGetTheirOwn) {
  constexpr std::size_t kWorkers = 4;
  WorkerPool pool(kWorkers);
  ASSERT_TRUE(Rested(pool, kWorkers));
  std::set<std::thread::id> sequential;
  for (int i = 0; i < 12; ++i) {
    std::promise<std::thread::id> ran;
    pool.Enqueue([&ran] { ran.set_value(std::this_thread::get_id()); });
    sequential.insert(ran.get_future().get());
    ASSERT_TRUE(Rested(pool, kWorkers));
  }
  EXPECT_EQ(sequential.size(), 1u);

  // Jobs that wait for each other can only finish when each has a worker of its own.
  Gate gate;
  std::mutex mutex;
  std::set<std::thread::id> overlapping;
  std::vector<std::promise<void>> started(kWorkers);
  for (auto& start : started) {
    pool.Enqueue([&] {
      {
        std::lock_guard lock(mutex);
        overlapping.insert(std::this_thread::get_id());
      }
      start.set_value();
      gate.Pass();
    });
  }
  for (auto& start : started) {
    EXPECT_EQ(start.get_future().wait_for(10s), std::future_status::ready);
  }
  gate.Open();
  ASSERT_TRUE(Rested(pool, kWorkers));
  EXPECT_EQ(overlapping.size(), kWorkers);
}

TEST(WorkerPoolTest, JobsFindingEveryWorkerBusyRunInTheirOrderAndShutdownRunsTheRest) {
  WorkerPool pool(1);
  Gate gate;
  std::vector<int> order;  // written by the one worker only
  std::promise<void> blocked;
  pool.Enqueue([&] {
    blocked.set_value();
    gate.Pass();
  });
  blocked.get_future().wait();
  for (int i = 1; i <= 4; ++i) pool.Enqueue([&order, i] { order.push_back(i); });
  std::thread opener([&] {
    std::this_thread::sleep_for(10ms);
    gate.Open();
  });
  pool.Shutdown();
  opener.join();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  bool ranAfterShutdown = false;
  pool.Enqueue([&] { ranAfterShutdown = true; });
  pool.Shutdown();
  EXPECT_FALSE(ranAfterShutdown);
}

}  // namespace
