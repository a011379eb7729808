#include "platform/net/Json.h"
#include "platform/net/JsonRead.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Nested(int depth, char open, char close, const std::string& inner = "1") {
  return std::string(depth, open) + inner + std::string(depth, close);
}

TEST(JsonReadTest, RefusesWhatIsNotExactlyOneValueWithinTheDepth) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
    const char* errorPart;
  } cases[] = {
      {"object", R"({"a":[1,{"b":"x"}]})", true, ""},
      {"at the limit", Nested(platform::kJsonMaxDepth, '[', ']'), true, ""},
      {"one level too deep", Nested(platform::kJsonMaxDepth + 1, '[', ']'), false, "nested deeper"},
      {"deep objects", Nested(100000, '{', '}', ""), false, "nested deeper"},
      {"brackets inside strings do not count",
       "[\"" + std::string(100000, '[') + "\\\"" + std::string(10, '{') + "\"]", true, ""},
      {"trailing garbage", R"({"a":1} x)", false, "parse"},
      {"a NUL and garbage after the value", "{\"a\":1}\0garbage"s, false, "parse"},
      {"empty", "", false, "parse"},
      {"truncated", R"({"a":)", false, "parse"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto value = platform::ReadJson(c.text, &error);
    EXPECT_EQ(value.has_value(), c.accepted) << error;
    if (!c.accepted) {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
  }
}

TEST(JsonReadTest, KeepsTheOrderOfKeys) {
  auto value = platform::ReadJson(R"({"z":1,"a":2})");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->dump(), R"({"z":1,"a":2})");
}

TEST(JsonReadTest, ATableOfTextsReadsInOrderAndRefusesAnyOtherShape) {
  using Entries = std::vector<std::pair<std::string, std::string>>;
  std::string error;
  auto table = platform::ReadJsonTextTable(R"({"B":"two","A":"one","N":null,"I":3,"F":true,"B":"again"})",
                                           &error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(*table, (Entries{{"B", "two"}, {"A", "one"}, {"N", ""}, {"I", "3"}, {"F", "true"},
                             {"B", "again"}}));
  ASSERT_TRUE(platform::ReadJsonTextTable("{}"));
  EXPECT_TRUE(platform::ReadJsonTextTable("{}")->empty());
  struct Case {
    const char* name;
    std::string text;
  } refused[] = {
      {"a list", "[1,2]"},
      {"a scalar", R"("text")"},
      {"a nested object", R"({"A":{"B":"c"}})"},
      {"a nested list", R"({"A":[1]})"},
      {"not JSON", "{not json"},
      {"trailing bytes", R"({"A":"b"} x)"},
      {"a NUL", std::string("{\"A\":\"b\"}\0", 10)},
      {"empty", ""},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(platform::ReadJsonTextTable(c.text, &why));
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
