// The server's draws: a seed repeats them exactly, every value of a range comes up about as
// often, threads drawing at once share the engine's outputs, and a shuffle is a permutation.
#include "localserver/core/ServerRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <thread>
#include <vector>

namespace {

std::vector<std::size_t> Draws(ServerRandom& random) {
  std::vector<std::size_t> out;
  for (std::size_t count : {1, 2, 3, 7, 10, 1000, 12345}) {
    for (int i = 0; i < 20; ++i) out.push_back(random.Below(count));
  }
  return out;
}

TEST(ServerRandomTest, ASeedRepeatsTheDrawsAndAnotherSeedDoesNot) {
  ServerRandom a(42), b(42), c(43);
  std::vector<std::size_t> first = Draws(a);
  EXPECT_EQ(Draws(b), first);
  EXPECT_NE(Draws(c), first);
  ServerRandom unseeded, otherUnseeded;
  EXPECT_NE(Draws(unseeded), Draws(otherUnseeded)) << "the kernel seeds each server its own way";
}

TEST(ServerRandomTest, DrawsStayInTheirRangeAndComeUpEvenly) {
  ServerRandom random(7);
  EXPECT_EQ(random.Below(0), 0u);
  EXPECT_EQ(random.Below(1), 0u);
  // Fixed by the seed, so the counts are the same on every run; each lies within 5% of a sixth.
  std::vector<int> counts(6);
  constexpr int kDraws = 60000;
  for (int i = 0; i < kDraws; ++i) {
    std::size_t v = random.Below(counts.size());
    ASSERT_LT(v, counts.size());
    ++counts[v];
  }
  for (std::size_t v = 0; v < counts.size(); ++v) {
    SCOPED_TRACE(v);
    EXPECT_NEAR(counts[v], kDraws / 6, kDraws / 6 / 20);
  }
}

// Request threads draw at the same time: each of the engine's outputs goes to exactly one draw, so
// together they draw what one thread would have, in another order.
TEST(ServerRandomTest, DrawsFromManyThreadsTakeEachOutputOnce) {
  constexpr int kThreads = 8;
  constexpr int kEach = 2000;
  constexpr std::size_t kRange = std::size_t{1} << 40;
  ServerRandom alone(11), shared(11);
  std::vector<std::size_t> expected;
  for (int i = 0; i < kThreads * kEach; ++i) expected.push_back(alone.Below(kRange));
  std::vector<std::vector<std::size_t>> drawn(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&shared, &mine = drawn[t]] {
      for (int i = 0; i < kEach; ++i) mine.push_back(shared.Below(kRange));
    });
  }
  for (std::thread& t : threads) t.join();
  std::vector<std::size_t> together;
  for (const auto& mine : drawn) together.insert(together.end(), mine.begin(), mine.end());
  std::sort(expected.begin(), expected.end());
  std::sort(together.begin(), together.end());
  EXPECT_EQ(together, expected);
}

TEST(ServerRandomTest, AShuffleIsAPermutationThatTheSeedRepeats) {
  std::vector<int> items(50);
  std::iota(items.begin(), items.end(), 0);
  ServerRandom a(5), b(5);
  std::vector<int> first = items, second = items;
  a.Shuffle(first);
  b.Shuffle(second);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, items);
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, items);
  std::vector<int> none, one = {9};
  a.Shuffle(none);
  a.Shuffle(one);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(one, std::vector<int>{9});
}

}  // namespace
