/*
 * Checks the participant registry through its static interface: registering, replacing,
 * unregistering and sorting. The registry's state lives as long as the process, so the fixture
 * empties it after each test and the next one starts with no participants. Expectations read the
 * visiting order as a list of class names, and tell accessors apart by which of two global
 * instances they return.
 */
#include "foundation/ParticipantRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/LogCapture.h"

namespace {

// An interface of this test's own, so its registry holds only what the test puts there.
struct TestInterface {};
using Registry = ParticipantRegistry<TestInterface>;

TestInterface g_first, g_second;

class ParticipantRegistryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // All() returns a copy that the loop keeps alive, so unregistering inside the loop cannot
    // disturb the iteration.
    for (const auto& entry : Registry::All()) Registry::Unregister(entry.className);
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : Registry::All()) names.push_back(entry.className);
    return names;
  }
  testing_support::LogCapture logs;
};

TEST_F(ParticipantRegistryTest, VisitsInTheDeclaredOrderThenByName) {
  Registry::Register("Zoo", [] { return &g_first; });
  Registry::Register("Clock", [] { return &g_second; });
  Registry::Register(
      "Game", [] { return nullptr; }, SaveOrder::Before("Clock"));
  Registry::Register("Account", [] { return nullptr; });
  // By name alone Clock would precede Game; Game's declaration puts it ahead of Clock.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Account", "Game", "Clock", "Zoo"}));
  EXPECT_TRUE(Registry::OrderProblems().empty());
  EXPECT_EQ(Registry::All().back().instance(), &g_first);
}

TEST_F(ParticipantRegistryTest, ASecondRegistrationIsRefusedAndReplaceKeepsThePlace) {
  Registry::Register("Clock", [] { return &g_first; });
  Registry::Register(
      "Game", [] { return nullptr; }, SaveOrder::Before("Clock"));
  // The refused registration loses its place along with its accessor: had Before("Game") been
  // kept, it would contradict Game's Before("Clock").
  Registry::Register(
      "Clock", [] { return &g_second; }, SaveOrder::Before("Game"));
  EXPECT_TRUE(logs.Contains("Save participant registered twice: Clock"));
  EXPECT_EQ(Registry::All().back().instance(), &g_first);

  Registry::Replace("Game", [] { return &g_second; });  // points elsewhere, stays before Clock
  Registry::Replace("Alarm", [] { return nullptr; });   // not there yet: registered
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alarm", "Game", "Clock"}));
  EXPECT_EQ(Registry::All()[1].instance(), &g_second);
  Registry::Unregister("Game");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alarm", "Clock"}));
}

// Logged once per change of the registrations, not at every save.
TEST_F(ParticipantRegistryTest, AFaultInTheDeclaredOrderIsLoggedOnceAndEveryoneIsStillVisited) {
  Registry::Register(
      "Clock", [] { return nullptr; }, SaveOrder::After("Calendar"));
  Registry::Register("Game", [] { return nullptr; });
  // Calendar is not registered, so Clock's declaration cannot place it and both classes come by
  // name.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Clock", "Game"}));
  // Nothing has changed since Names() sorted, so this call and OrderProblems() read the cached
  // result and log nothing more.
  Registry::All();
  EXPECT_EQ(Registry::OrderProblems(),
            (std::vector<std::string>{"Clock comes after unknown Calendar"}));
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 1);
  EXPECT_TRUE(logs.Contains("Save participant order: Clock comes after unknown Calendar"));
}

}  // namespace
