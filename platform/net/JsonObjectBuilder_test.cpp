/*
 * Checks the builder against plain assignment through operator[] by comparing the serialised
 * texts, which shows key order as well as values. It also covers taking twice and an empty object
 * with reserved room.
 */
#include "platform/net/JsonObjectBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct BuilderCase {
  const char* name;
  std::vector<std::string> keys;
  // The size hint given to the builder; it may be too small or too large without changing the
  // result.
  std::size_t expected;
};

// Each key gets a value of its own (a number, a text or a nested object by turns).
platform::Json ValueFor(std::size_t i) {
  if (i % 3 == 0) return static_cast<int>(i);
  if (i % 3 == 1) return "text " + std::to_string(i);
  return platform::Json{{"nested", i}, {"list", {1, 2, static_cast<int>(i)}}};
}

TEST(JsonObjectBuilderTest, BuildsWhatAssigningEachKeyInTurnBuilds) {
  std::vector<std::string> many;
  // 7919 and 300 share no factor, so the 300 keys are distinct but shuffled: Key0, Key119, Key238,
  // Key57.
  for (int i = 0; i < 300; ++i) many.push_back("Key" + std::to_string((i * 7919) % 300));
  std::vector<std::string> manyRepeated = many;
  // Key17 is already present, and 301 entries are enough to take the sorted search for repeats.
  manyRepeated.push_back("Key17");
  const BuilderCase cases[] = {
      {"empty", {}, 0},
      {"one", {"only"}, 1},
      {"distinct, fewer than expected", {"b", "a", "c"}, 10},
      {"distinct, more than expected", {"z", "y", "x", "w", "v"}, 2},
      {"a repeat keeps the first place and the last value", {"a", "b", "a", "c", "b"}, 5},
      {"the empty key, twice", {"", "x", ""}, 3},
      {"hundreds", many, many.size()},
      {"hundreds and one repeat", manyRepeated, 4},
  };
  for (const BuilderCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Json plain = platform::Json::object();
    JsonObjectBuilder builder(c.expected);
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      // Values follow the position, so a repeat brings a new one: for a, b, a, c, b the object
      // holds a from 2, b from 4 and c from 3.
      plain[c.keys[i]] = ValueFor(i);
      builder.Add(c.keys[i], ValueFor(i));
    }
    const platform::Json built = std::move(builder).Take();
    EXPECT_EQ(built.dump(), plain.dump());
    EXPECT_TRUE(built.is_object());
  }
}

TEST(JsonObjectBuilderTest, TakingLeavesTheBuilderEmptyAndWithRoomGivesAnEmptyObject) {
  JsonObjectBuilder builder(2);
  builder.Add("a", 1);
  EXPECT_EQ(std::move(builder).Take().dump(), R"({"a":1})");
  EXPECT_EQ(std::move(builder).Take().dump(), "{}");
  platform::Json room = JsonObjectBuilder::WithRoom(8);
  EXPECT_EQ(room.dump(), "{}");
  room["k"] = 2;
  EXPECT_EQ(room.dump(), R"({"k":2})");
}

}  // namespace
}  // namespace platform
