/*
 * Checks a pair's equality, hash, null handling and text, then stores pairs in an unordered_set to
 * exercise the std::hash specialisation.
 */
#include "foundation/Tuple.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

#define PAIR_TAB_MEMBERS(X) X(Closed, -1) X(Shop, 1)
ZV_ENUM(PairTab, PAIR_TAB_MEMBERS)

namespace {

TEST(Tuple, ValueEqualityHashAndText) {
  Tuple<int, int> a(1, 2), b(1, 2), c(2, 1);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a.Equals(b));
  EXPECT_FALSE(a == c);
  // 8993 + 23 * 1 + 2 = 9018; the swapped pair c would give 8993 + 23 * 2 + 1 = 9040.
  EXPECT_EQ(a.GetHashCode(), 9018);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  using IntPair = Tuple<int, int>;
  EXPECT_TRUE(IntPair::Equal(nullptr, nullptr));
  EXPECT_FALSE(IntPair::Equal(&a, nullptr));
  EXPECT_TRUE(IntPair::Equal(&a, &b));
  EXPECT_TRUE(IntPair::IsNull(nullptr));
  EXPECT_EQ(a.ToString(), "<1, 2>");
  EXPECT_EQ((Tuple<PairTab, bool>(PairTab::Shop, true).ToString()), "<Shop, True>");
  EXPECT_EQ((Tuple<std::string, float>("x", 0.5f).ToString()), "<x, 0.5>");
  // Covers both floating types: the float keeps its own short digits, and the exponent is written
  // as E+20, where std::to_chars writes e+20.
  EXPECT_EQ((Tuple<float, double>(0.1f, 1e20).ToString()), "<0.1, 1E+20>");
  EXPECT_EQ((Tuple<double, double>(-2.5, std::numeric_limits<double>::infinity()).ToString()),
            "<-2.5, Infinity>");
  std::unordered_set<Tuple<std::string, std::string>> keys;
  keys.emplace("shop", "bundle");
  EXPECT_EQ(keys.count(Tuple<std::string, std::string>("shop", "bundle")), 1u);
  EXPECT_EQ(keys.count(Tuple<std::string, std::string>("shop", "other")), 0u);
}

}  // namespace
