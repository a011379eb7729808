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

}  // namespace
