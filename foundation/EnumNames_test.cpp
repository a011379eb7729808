/*
 * Checks that the enum macros give matching values and names, at namespace scope and inside a
 * class, and that ParseEnum reads names, numbers and lists. A log capture shows that good texts
 * log nothing and bad ones log an error.
 */
#include "foundation/EnumNames.h"

#include <gtest/gtest.h>

#include "testing/LogCapture.h"

#define FLAG_MEMBERS(X) X(NoFlag, 0) X(Red, 1) X(Blue, 2) X(Green, 4) X(Closed, -1)
ZV_ENUM(TestFlag, FLAG_MEMBERS)
ZV_ENUM_SEQUENTIAL(TestSeason, Spring, Summer, Autumn, Winter)

struct TestHolder {
#define HOLDER_KIND_MEMBERS(X) X(Small, 3) X(Large, 9)
  ZV_NESTED_ENUM(Kind, HOLDER_KIND_MEMBERS)
  ZV_NESTED_ENUM_SEQUENTIAL(Phase, Start, End)
};

namespace {

TEST(EnumNames, OneListGivesValuesAndNames) {
  static_assert(static_cast<int>(TestFlag::Closed) == -1);
  static_assert(static_cast<int>(TestSeason::Winter) == 3);
  static_assert(GetEnumTable<TestSeason>().entries.size() == 4);
  static_assert(GetEnumTable<TestHolder::Kind>().entries[1].name == "Large");
  EXPECT_EQ(GetEnumTable<TestFlag>().typeName, "TestFlag");
  EXPECT_EQ(EnumName(TestFlag::Green), "Green");
  EXPECT_EQ(EnumName(TestSeason::Autumn), "Autumn");
  EXPECT_EQ(EnumName(TestHolder::Kind::Small), "Small");
  EXPECT_EQ(EnumName(TestHolder::Phase::End), "End");
  // 3 is Red | Blue, a value no single member has, so there is no name for it.
  EXPECT_TRUE(EnumName(static_cast<TestFlag>(3)).empty());
}

TEST(EnumNames, Parse) {
  testing_support::LogCapture log;
  struct Case {
    const char* text;
    bool ignoreCase;
    int expected;
  } cases[] = {
      {"Blue", false, 2},      {"blue", true, 2},       {" Green ", false, 4},
      {"Red, Blue", false, 3}, {"Red,Green", false, 5}, {"12", false, 12},
      {"-1", false, -1},       {"+4", false, 4},        {"Red, 8", false, 9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(ParseEnum<TestFlag>(c.text, true, c.ignoreCase, TestFlag::Closed)),
              c.expected)
        << c.text;
  }
  // A failed parse returns Closed, which is -1, just what the "-1" case expects; the empty log is
  // what tells success from failure there.
  EXPECT_TRUE(log.Entries().empty());
  // "BLUE" fails because case counts here, the "Red," texts because of an empty part, and
  // 3000000000 because it exceeds 2147483647.
  for (const char* bad : {"Purple", "BLUE", "Red,", "Red,,Blue", "1.5", "3000000000"}) {
    EXPECT_EQ(ParseEnum<TestFlag>(bad, true, false, TestFlag::Closed), TestFlag::Closed) << bad;
  }
  // One error for each of the six texts: a failure is not cached, and printError is set.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 6);
  EXPECT_TRUE(log.Contains("Non-Crash Exception: Failed to convert <Purple> to TestFlag\n"));
}

}  // namespace
