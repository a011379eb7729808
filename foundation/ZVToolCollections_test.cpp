/*
 * Runs the converters, the row splitter and the random picks on small inputs with known results,
 * many of them empty, malformed or out of range. LogCapture counts the errors logged, which tells
 * a silent fallback from a reported one. Two tests write process-wide state: RandomPicks reseeds
 * the shared generator and leaves it so, while the seed test puts its base back.
 */
#include "foundation/ZVToolCollections.h"

#include <gtest/gtest.h>

#include <set>

#include "testing/LogCapture.h"

using platform::Json;

// The values are out of order, one is negative and two names share 2, so GetRandomEnum has to sort
// and to drop a repeat.
#define ROLL_MEMBERS(X) X(Zero, 0) X(Two, 2) X(Minus, -1) X(One, 1) X(AlsoTwo, 2)
ZV_ENUM(TestRoll, ROLL_MEMBERS)

namespace {

TEST(ZVToolCollections, DictionaryAndListConverters) {
  Json dict = {{"a", "True"}, {"b", 1}, {"c", " false "}, {"d", nullptr}};
  auto bools = ZVTool::ConvertToBoolDictionary(&dict);
  EXPECT_TRUE(bools["a"]);
  // The number 1 is read as the text "1", which does not count as true.
  EXPECT_FALSE(bools["b"]);
  EXPECT_FALSE(bools["c"]);
  // Indexing would add a missing key, but d was not indexed, so a size of 4 shows that the null
  // entry was kept.
  EXPECT_EQ(bools.size(), 4u);
  Json numbers = {{"x", "12"}, {"y", 3.5}, {"z", "nope"}};
  auto ints = ZVTool::ConvertToIntDictionary(&numbers);
  EXPECT_EQ(ints["x"], 12);
  // 3.5 is no integer text, so it gives 0 and is not cut to 3.
  EXPECT_EQ(ints["y"], 0);
  EXPECT_EQ(ints["z"], 0);
  EXPECT_EQ(ZVTool::ConvertToStringDictionary(&numbers)["y"], "3.5");
  Json dates = {{"when", "2024-01-02"}, {"junk", "x"}};
  auto times = ZVTool::ConvertToTimeDictionary(&dates);
  EXPECT_EQ(times["when"], DateTime(2024, 1, 2));
  EXPECT_EQ(times["junk"], DateTime::MinValue);
  EXPECT_TRUE(ZVTool::ConvertToIntDictionary(nullptr).empty());

  Json list = {3, "4", 2.5, nullptr};
  EXPECT_EQ(ZVTool::ConvertToIntList(&list), (std::vector<int>{3, 4, 0, 0}));
  EXPECT_EQ(ZVTool::ConvertToDoubleList(&list), (std::vector<double>{3, 4, 2.5, 0}));
  Json flags = {"true", true, 0, "TRUE "};
  // Letter case and the trailing space do not matter, but the number 0 is read as text and gives
  // false.
  EXPECT_EQ(ZVTool::ConvertToBoolList(&flags), (std::vector<bool>{true, true, false, true}));
  EXPECT_TRUE(ZVTool::ConvertToIntList(nullptr).empty());
}

TEST(ZVToolCollections, DelimitedTexts) {
  EXPECT_EQ(ZVTool::ParseStringToListInt("", ','), (std::vector<int>{0}));
  EXPECT_EQ(ZVTool::ParseStringToListInt("5, 6", ','), (std::vector<int>{5, 6}));
  EXPECT_EQ(ZVTool::ParseStringToListInt("5;x", ';'), (std::vector<int>{5, 0}));
  EXPECT_EQ(ZVTool::ParseStringToListInt("1,,2", ','), (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(ZVTool::ParseStringToListDouble("1.5|2e3", '|'), (std::vector<double>{1.5, 2000}));
  testing_support::LogCapture log;
  // 1e500 is beyond the range of a double, so it has to be read as a ZVDouble directly.
  auto amounts = ZVTool::ParseStringToListZVDouble("1e500|x||7", '|');
  ASSERT_EQ(amounts.size(), 4u);
  EXPECT_TRUE(amounts[0] == ZVDouble(1, 500));
  EXPECT_TRUE(amounts[1].isZero());
  EXPECT_TRUE(amounts[2].isZero());
  EXPECT_TRUE(amounts[3] == ZVDouble(7));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);  // the empty piece logs nothing
}

TEST(ZVToolCollections, CommaSeparatedAndJsonLists) {
  EXPECT_TRUE(ZVTool::ParseCommaSeparatedString<int>("").empty());
  testing_support::LogCapture log;
  // The x is left out here, where ParseStringToListInt would put a 0 in its place.
  EXPECT_EQ(ZVTool::ParseCommaSeparatedString<int>("1,x, 3"), (std::vector<int>{1, 3}));
  EXPECT_EQ(ZVTool::ParseCommaSeparatedString<TestRoll>("Two, Horse"),
            (std::vector<TestRoll>{TestRoll::Two, TestRoll::Zero}));
  log.Clear();
  EXPECT_EQ(ZVTool::ParseJsonToList<int>(R"([1, "x", 3, null])"), (std::vector<int>{1, 0, 3, 0}));
  // Two elements fall back to 0, yet only one error is logged.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
  auto rows = ZVTool::ParseJsonToList<Json>(R"([{"rank": 1}, 5])");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["rank"], 1);
  EXPECT_TRUE(rows[1].is_null());  // none, as for any element that does not convert
  EXPECT_TRUE(ZVTool::ParseJsonToList<int>("").empty());
  EXPECT_TRUE(ZVTool::ParseJsonToList<int>("{broken").empty());
  EXPECT_TRUE(ZVTool::ParseJsonToList<int>(R"({"a":1})").empty());
  log.Clear();
  EXPECT_TRUE(
      ZVTool::ParseJsonToList<Json>(std::string(100000, '[') + std::string(100000, ']')).empty());
  EXPECT_TRUE(log.Contains("nested deeper than 512 levels"));
}

TEST(ZVToolCollections, ParseRow) {
  auto row = ZVTool::ParseRow(R"(a,"b,c",d)");
  EXPECT_EQ(row[0], "a");
  EXPECT_EQ(row[1], "b,c");
  EXPECT_EQ(row[2], "d");
  EXPECT_FALSE(row[3].has_value());
  EXPECT_FALSE(row[249].has_value());
  // The cell after the expected ones must be none, so an empty list means that nothing at all was
  // stored.
  struct Case {
    const char* input;
    std::vector<std::string> cells;
  } cases[] = {
      {"a,,b", {"a", "", "b"}},
      {R"("x")", {"x"}},
      {R"("a,,b")", {"a,b"}},
      {R"("a,b"",c)", {"a,b\"", "c"}},
      {R"(x,"open,never)", {"x"}},
      {R"(say ""hi"")", {"say \"\"hi\"\""}},
      {"\"", {}},
  };
  for (const Case& c : cases) {
    auto cells = ZVTool::ParseRow(c.input);
    for (size_t i = 0; i < c.cells.size(); ++i) EXPECT_EQ(cells[i], c.cells[i]) << c.input;
    EXPECT_FALSE(cells[c.cells.size()].has_value()) << c.input;
  }
  // 300 commas make 301 pieces with the empty last one; index 249 is the last that fits.
  std::string wide;
  for (int i = 0; i < 300; ++i) wide += "v,";
  EXPECT_EQ(ZVTool::ParseRow(wide)[249], "v");
}

TEST(ZVToolCollections, RandomPicks) {
  // A fixed seed makes the draws below repeat from run to run with the same standard library.
  ZVTool::SharedRandom().seed(7);
  std::vector<int> list = {1, 2, 3, 4, 5};
  // Asking for 10 of 5 items returns all 5; the multisets compare them without regard to the
  // shuffled order.
  auto all = ZVTool::GetRandomItems(list, 10);
  EXPECT_EQ(std::multiset<int>(all.begin(), all.end()),
            std::multiset<int>(list.begin(), list.end()));
  EXPECT_TRUE(ZVTool::GetRandomItems(list, 0).empty());
  EXPECT_EQ(ZVTool::GetRandomItems(list, 2).size(), 2u);
  std::vector<int> one = {9};
  ZVTool::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{9});
  // Only the value 2 is left, under both of its names, so each draw must return it.
  std::vector<TestRoll> allButOne = {TestRoll::Zero, TestRoll::Minus, TestRoll::One};
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(ZVTool::GetRandomEnum<TestRoll>(&allButOne), TestRoll::Two);
  std::vector<TestRoll> everything = {TestRoll::Zero, TestRoll::Minus, TestRoll::One,
                                      TestRoll::Two};
  // With no candidate left the zero value comes back, even though it is itself on the ignored
  // list.
  EXPECT_EQ(ZVTool::GetRandomEnum<TestRoll>(&everything), TestRoll::Zero);
  std::set<TestRoll> seen;
  for (int i = 0; i < 200; ++i) seen.insert(ZVTool::GetRandomEnum<TestRoll>());
  // Five names but four distinct values, since Two and AlsoTwo compare equal.
  EXPECT_EQ(seen.size(), 4u);
}

// A generator of its own starts alike in every run of one fixed seed, apart from the others.
TEST(ZVToolCollections, OwnGeneratorSeedsFollowAFixedBaseAndTheirSalt) {
  // Salt 0 yields the plain base, which the last line puts back for tests that run later.
  const std::uint32_t base = ZVTool::OwnGeneratorSeed(0);
  ZVTool::FixOwnGeneratorSeeds(7);
  const std::uint32_t first = ZVTool::OwnGeneratorSeed(1);
  EXPECT_NE(first, ZVTool::OwnGeneratorSeed(2)) << "each salt its own seed";
  ZVTool::FixOwnGeneratorSeeds(8);
  EXPECT_NE(ZVTool::OwnGeneratorSeed(1), first) << "another run seed, other seeds";
  ZVTool::FixOwnGeneratorSeeds(7);
  EXPECT_EQ(ZVTool::OwnGeneratorSeed(1), first) << "the same run seed, the same seeds";
  ZVTool::FixOwnGeneratorSeeds(base);
}

}  // namespace
