/*
 * Table tests for DeclaredOrder::Sort. Sorted adapts key and place pairs to the items Sort takes
 * and maps the returned indices back to keys. The first test checks each case's order and problem
 * lines, then hands the same items in reversed; the second adds single items to a fixed list and
 * checks that the rest keep their order.
 */
#include "foundation/DeclaredOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using DeclaredOrder::After;
using DeclaredOrder::Before;
using DeclaredOrder::First;
using DeclaredOrder::Last;
using DeclaredOrder::Place;

// Owns the key and place that an Item only points to.
struct Declared {
  std::string key;
  Place place;
};

// The keys in sorted order; the problems go to `problems`.
std::vector<std::string> Sorted(const std::vector<Declared>& declared,
                                std::vector<std::string>& problems) {
  std::vector<DeclaredOrder::Item> items;
  // The item keeps a view of the key and a pointer to the place, so `d` has to be a reference into
  // `declared`; a copy made per loop turn would be gone before Sort reads it.
  for (const Declared& d : declared) items.push_back({d.key, &d.place});
  std::vector<std::string> keys;
  // Sort gives positions in `items`, which match those in `declared` because the loop above adds
  // one item per element.
  for (std::size_t i : DeclaredOrder::Sort(items, problems)) keys.push_back(declared[i].key);
  return keys;
}

TEST(DeclaredOrderTest, SortsByTheConstraintsThenByKeyWhateverTheOrderGiven) {
  struct Case {
    const char* what;
    std::vector<Declared> items;
    std::vector<std::string> order;
    // The lines expected for the items as listed, in that order; the reversed run compares them
    // without regard to order.
    std::vector<std::string> problems;
  };
  const std::vector<Case> cases = {
      {"nothing declared: by key", {{"C", {}}, {"A", {}}, {"B", {}}}, {"A", "B", "C"}, {}},
      {"after: right after the one it follows",
       {{"A", {}}, {"B", {}}, {"C", {}}, {"Z", After("A")}},
       {"A", "Z", "B", "C"},
       {}},
      {"after several: right after the last of them",
       {{"A", {}}, {"B", {}}, {"C", {}}, {"Z", After("B", "A")}},
       {"A", "B", "Z", "C"},
       {}},
      {"before: the other waits for it and follows it",
       {{"A", {}}, {"B", {}}, {"C", {}}, {"Z", Before("A")}},
       {"B", "C", "Z", "A"},
       {}},
      {"freed together: by key, each followed by what it frees",
       {{"A", {}}, {"C", After("A")}, {"B", After("A")}, {"D", After("B")}},
       {"A", "B", "D", "C"},
       {}},
      {"first and last: before and after every other item",
       {{"M", {}}, {"X", Last()}, {"Y", First()}, {"L", Last().After("X")}, {"N", After("Y")}},
       {"Y", "M", "N", "X", "L"},
       {}},
      {"an unknown key is reported and ignored",
       {{"A", After("Nobody")}, {"B", Before("Gone")}, {"C", {}}},
       {"A", "B", "C"},
       {"A comes after unknown Nobody", "B comes before unknown Gone"}},
      {"a cycle is reported; it and what waits on it go last, by key",
       {{"A", {}}, {"Q", After("P")}, {"P", After("R")}, {"R", After("Q")}, {"S", After("R")}},
       {"A", "P", "Q", "R", "S"},
       {"order cycle (each before the next): P, Q, R, P"}},
      {"an item after itself is a cycle",
       {{"A", After("A")}, {"B", {}}},
       {"B", "A"},
       {"order cycle (each before the next): A, A"}},
      {"a first item after another one is a cycle",
       {{"A", {}}, {"F", First().After("A")}},
       {"A", "F"},
       {"order cycle (each before the next): A, F, A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> problems;
    // This call also fills `problems`, so it has to come before the check of them.
    EXPECT_EQ(Sorted(c.items, problems), c.order);
    EXPECT_EQ(problems, c.problems);
    // The order the items are handed in (their registration, the link order) changes nothing.
    std::vector<Declared> reversed(c.items.rbegin(), c.items.rend());
    std::vector<std::string> reversedProblems;
    EXPECT_EQ(Sorted(reversed, reversedProblems), c.order);
    // Reversed items may meet their faults in another order, as with the two unknown keys, so both
    // lists are sorted before they are compared.
    std::sort(reversedProblems.begin(), reversedProblems.end());
    std::vector<std::string> sortedProblems = c.problems;
    std::sort(sortedProblems.begin(), sortedProblems.end());
    EXPECT_EQ(reversedProblems, sortedProblems);
  }
}

// A new item that only follows others never moves the items that were there before it: how a
// new save participant keeps the order of the save format.
TEST(DeclaredOrderTest, AnItemThatOnlyFollowsOthersKeepsTheOthersOrder) {
  // By key alone HelperModel would come before ZVTime. Here GameModel frees ZVTime, which follows
  // it at once, so HelperModel comes last.
  const std::vector<Declared> today = {
      {"GameModel", Before("ZVTime")}, {"AccountModel", {}}, {"ZVTime", {}}, {"HelperModel", {}}};
  std::vector<std::string> problems;
  const std::vector<std::string> before = Sorted(today, problems);
  // The loop compares against this order, so the test stops here if it is wrong.
  ASSERT_EQ(before,
            (std::vector<std::string>{"AccountModel", "GameModel", "ZVTime", "HelperModel"}));
  for (const Declared& newcomer :
       {Declared{"Aardvark", {}}, Declared{"GlobalModel", After("ZVTime")},
        Declared{"Zebra", After("AccountModel")}, Declared{"Middle", After("GameModel")}}) {
    SCOPED_TRACE(newcomer.key);
    std::vector<Declared> grown = today;
    grown.push_back(newcomer);
    std::vector<std::string> order = Sorted(grown, problems);
    // With the newcomer taken out, what remains must equal the old order: Zebra lands between
    // AccountModel and GameModel, and removing it leaves the four as they were.
    std::erase(order, newcomer.key);
    EXPECT_EQ(order, before);
  }
  // One list gathers the problems of all the sorts above, so this covers the first order and each
  // grown one.
  EXPECT_TRUE(problems.empty());
}

}  // namespace
