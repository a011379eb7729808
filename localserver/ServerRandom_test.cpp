// The server's draws: a seed repeats them exactly, every value of a range comes up about as
// often, and a shuffle is a permutation drawn as one.
#include "localserver/ServerRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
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
