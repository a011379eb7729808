/*
 * The tests drive the queue's clock by hand through Update, so no real waiting is involved.
 */
#include "platform/services/ServiceQueue.h"

#include <gtest/gtest.h>

#include <thread>

namespace platform {
namespace {

TEST(ServiceQueueTest, RunsByDueTimeThenPostingOrder) {
  ServiceQueue queue;
  std::vector<std::string> ran;
  // Posted first but due last, so posting order alone would fail the expectations below.
  queue.Post([&] { ran.push_back("late"); }, 2.0);
  queue.Post([&] { ran.push_back("first"); });
  queue.Post([&] { ran.push_back("second"); });
  queue.Post([&] { ran.push_back("soon"); }, 0.5);
  EXPECT_TRUE(ran.empty());  // nothing runs inside Post
  EXPECT_EQ(queue.Update(0.0), 2);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  // The clock reaches 3.0, past both 0.5 and 2.0.
  EXPECT_EQ(queue.Update(3.0), 2);  // both due in one update still run in due order
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "soon", "late"}));
  EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(ServiceQueueTest, WorkPostedWhileRunningWaitsForTheNextUpdate) {
  ServiceQueue queue;
  int ran = 0;
  queue.Post([&] {
    ++ran;
    // This inner Post would deadlock if Update still held the mutex while running work.
    queue.Post([&] { ++ran; });
  });
  EXPECT_EQ(queue.Update(0.0), 1);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(queue.Update(0.0), 1);
  EXPECT_EQ(ran, 2);
}

TEST(ServiceQueueTest, ForeignThreadsPostSafely) {
  ServiceQueue queue;
  int ran = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      // The plain int is enough because the increments run later, inside Update on the test's
      // thread.
      for (int i = 0; i < 250; ++i) queue.Post([&] { ++ran; });
    });
  }
  // Joining first guarantees that all 4 × 250 posts are queued before the single Update.
  for (auto& thread : threads) thread.join();
  queue.Update(0.0);
  EXPECT_EQ(ran, 1000);
}

}  // namespace
}  // namespace platform
